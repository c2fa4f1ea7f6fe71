// The readers' search on a large site, from file:// in headless Chromium (Debian's, through the
// browser test's playwright-core): the search page's ready time, the time of each keystroke's
// results, the browser's memory, and the data's size against the pages'.
// usage: node bench/bench_suche.mjs <suchgenerator> <working folder> <node_modules> [<entries> <categories>]...
// e.g.   node bench/bench_suche.mjs build/tests/browser/suchgenerator /tmp/suchbank \
//             build/tests/browser/node_modules 100000 1000 1000000 1000

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [generator, arbeitArg, module, ...groessen] = process.argv.slice(2);
if (!generator || !arbeitArg || !module || groessen.length % 2) {
  console.error('usage: node bench_suche.mjs <suchgenerator> <working folder> <node_modules> [<entries> <categories>]...');
  process.exit(2);
}
const { chromium } = createRequire(path.join(path.resolve(module), 'x.js'))('playwright-core');
const FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--enable-precise-memory-info', '--js-flags=--expose-gc'];
const laeufe = groessen.length ? groessen : ['100000', '1000'];
const median = (w) => [...w].sort((a, b) => a - b)[Math.floor(w.length / 2)];
// What a reader types, a letter at a time: a short query matches much, a long one little.
const eingaben = ['m', 'mu', 'mue', 'muen', 'muenc', 'muench', 'muenche', 'muenchen', 'muenchen ', 'muenchen s',
  'muenchen st', 'muenchen str', 'muenchen stra', 'muenchen stras', 'muenchen strass', 'muenchen strasse'];

for (let i = 0; i < laeufe.length; i += 2) {
  const [n, k] = [Number(laeufe[i]), Number(laeufe[i + 1])];
  const site = path.join(path.resolve(arbeitArg), `site-${n}-${k}`);
  fs.rmSync(site, { recursive: true, force: true });
  const t0 = Date.now();
  execFileSync(generator, [site, String(n), String(k)], { stdio: 'inherit' });
  const erzeugt = Date.now() - t0;
  let seiten = 0, daten = 0, schlimmste = 0;
  for (const name of fs.readdirSync(site)) {
    if (!name.startsWith('_suche-')) continue; // each category's own, the collection beside them
    const d = fs.statSync(path.join(site, name)).size;
    const s = fs.statSync(path.join(site, name.slice(7, -3) + '.html')).size;
    seiten += s;
    daten += d;
    schlimmste = Math.max(schlimmste, d / s);
  }
  // The floor: the same scripts loaded as fast as they come, the collection's JSON read, by a page
// that keeps nothing of them.
  fs.writeFileSync(path.join(site, '_boden.html'), `<!DOCTYPE html><html><body><script>
var offen = 0;
function fertig() { if (--offen === 0) { window.zeigerleBereit = performance.now(); document.body.setAttribute('data-bereit', '1'); } }
function zeigerleDaten() {}
function zeigerleSammlung(n, text) { JSON.parse(text); }
function laden(src) { var s = document.createElement('script'); s.src = src; s.async = true; s.onload = s.onerror = fertig;
  offen++; document.head.appendChild(s); }
function zeigerleRubriken(l) { offen++; var s = document.createElement('script'); s.src = '_suchdaten.js'; s.async = true;
  s.onload = s.onerror = function () { for (var i = 0; i < l.length; i++) if (l[i][4] !== 1 || !l[i][3]) laden(l[i][2]); fertig(); };
  document.head.appendChild(s); }
</script><script src="_suche.js"></script></body></html>`);
  const profil = path.join(path.resolve(arbeitArg), 'profil');
  fs.rmSync(profil, { recursive: true, force: true });
  const context = await chromium.launchPersistentContext(profil, {
    executablePath: '/usr/bin/chromium', headless: true, args: FLAGS, locale: 'de-DE', viewport: { width: 900, height: 600 },
  });
  const page = context.pages()[0] ?? (await context.newPage());
  const laden = async (name) => {
    await page.goto(pathToFileURL(path.join(site, name)).href, { timeout: 120_000 });
    await page.waitForSelector('body[data-bereit]', { state: 'attached', timeout: 120_000 });
    return page.evaluate(() => window.zeigerleBereit);
  };
  // A reader comes from the overview: the browser's own start is no part of the page's time.
  await page.goto(pathToFileURL(path.join(site, 'index.html')).href, { timeout: 120_000 });
  // The page and its floor in turns, in alternating order, the first round counted.
  const bereitZeiten = [], bodenZeiten = [];
  for (let w = 0; w < 6; w++) {
    const paar = w % 2 ? ['_boden.html', '_suche.html'] : ['_suche.html', '_boden.html'];
    for (const name of paar)
      (name === '_suche.html' ? bereitZeiten : bodenZeiten).push(await laden(name));
  }
  const bereit = median(bereitZeiten), boden = median(bodenZeiten);
  const zeiten = await page.evaluate((eingaben) => {
    const feld = document.getElementById('q');
    const aus = [];
    for (let runde = 0; runde < 5; runde++)
      for (const e of eingaben) {
        const t = performance.now();
        feld.value = e;
        feld.dispatchEvent(new Event('input'));
        void document.body.offsetHeight; // the results laid out
        aus.push(performance.now() - t);
      }
    return aus;
  }, eingaben);
  // What the page keeps, not what it has yet to collect.
  const speicher = await page.evaluate(() => { gc(); return performance.memory.usedJSHeapSize; });
  await context.close();
  console.log(`${n} entries in ${k} categories (generated in ${erzeugt} ms): ` +
    `ready ${bereit.toFixed(0)} ms (median of 6 in turns with the floor, first ${bereitZeiten[0].toFixed(0)} ms, ` +
    `from navigation start; floor, the scripts loaded alone, ${boden.toFixed(0)} ms, first ` +
    `${bodenZeiten[0].toFixed(0)} ms), ` +
    `keystroke median ${median(zeiten).toFixed(1)} ms, max ${Math.max(...zeiten).toFixed(1)} ms, ` +
    `JS heap ${(speicher / 1048576).toFixed(0)} MiB; ` +
    `data ${(daten / 1048576).toFixed(1)} MiB of pages ${(seiten / 1048576).toFixed(1)} MiB ` +
    `(${(daten / seiten).toFixed(2)} x, at most ${schlimmste.toFixed(2)} x a page), the collection ` +
    `${(fs.statSync(path.join(site, '_suchdaten.js')).size / 1048576).toFixed(1)} MiB`);
}
