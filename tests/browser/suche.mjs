// The readers' search in Debian's Chromium, from file:// and from a web server on loopback:
// typing across categories, umlaut spellings, words in any order, ?q=, no result, markup and
// script links in entries shown as text; the newest links and their feed.
// usage: node suche.mjs <suchgenerator> <working folder> [<folder for screenshots>]

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const CHROMIUM = '/usr/bin/chromium';
const FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

const [generator, arbeitArg, bilderArg] = process.argv.slice(2);
if (!generator || !arbeitArg) {
  console.error('usage: node suche.mjs <suchgenerator> <working folder> [<folder for screenshots>]');
  process.exit(2);
}
if (!fs.existsSync(CHROMIUM)) {
  console.error(`FAIL Chromium not found at ${CHROMIUM}: install the Debian package "chromium"`);
  process.exit(1);
}
setTimeout(() => {
  console.error('FAIL search check did not finish within 150 s');
  process.exit(1);
}, 150_000).unref();

const { chromium } = await import('playwright-core');

let fehler = 0;
function pruefe(ok, text, erhalten) {
  if (ok) console.log(`ok   ${text}`);
  else {
    fehler++;
    console.log(`FAIL ${text}` + (erhalten === undefined ? '' : `\n     got: ${JSON.stringify(erhalten)}`));
  }
}
const gleich = (erhalten, erwartet, text) =>
  pruefe(JSON.stringify(erhalten) === JSON.stringify(erwartet), `${text}: ${JSON.stringify(erwartet)}`, erhalten);

const arbeit = path.resolve(arbeitArg);
const site = path.join(arbeit, 'site');
const profil = path.join(arbeit, 'profil');
for (const d of [site, profil]) fs.rmSync(d, { recursive: true, force: true });
fs.mkdirSync(arbeit, { recursive: true });
execFileSync(generator, [site], { stdio: 'inherit' });

// The feed, read by a real feed reader.
const feed = JSON.parse(execFileSync('/usr/bin/python3', [path.join(path.dirname(fileURLToPath(import.meta.url)), 'feed.py'),
  path.join(site, '_neu.atom')], { encoding: 'utf8' }));
pruefe(!feed.bozo && feed.version === 'atom10', 'the feed is well-formed Atom 1.0 to feedparser', feed);
gleich(feed.eintraege.map((e) => e.titel), ['Wetter in Muenchen', 'Skriptlink Turnier',
  'Böse </script><script>window.boese = 1</script> "Zitat" \'x\' <!--', 'Straßenlauf Köln', 'Orgelkonzert im Dom',
  'Chor München'], 'the feed holds every entry, newest first, its description as text');
// feedparser takes an entry's id for its link where it has none.
gleich(feed.eintraege.map((e) => [e.link?.startsWith('urn:') ? null : e.link, e.autor, e.rubrik[0]]).slice(0, 4), [
  ['http://wetter.example/muenchen', 'u1 an PC7', '3 Wetter'],
  [null, 'u1 an PC7', '2 Sport'],
  ['http://boese.example/?a="b"&c=<d>', 'u1 an PC7', '2 Sport'],
  ['http://lauf.example/', 'u1 an PC7', '2 Sport'],
], 'each feed entry with its link (none for a script link), sender and category');
pruefe(new Set(feed.eintraege.map((e) => e.id)).size === 6 && feed.id?.startsWith('urn:uuid:'),
  'the feed and its entries have ids of their own', feed.id);

// The folder served as a plain web server serves it, on loopback only.
const typen = { '.html': 'text/html', '.js': 'text/javascript', '.atom': 'application/atom+xml' };
const server = http.createServer((anfrage, antwort) => {
  const name = decodeURIComponent(new URL(anfrage.url, 'http://x').pathname).slice(1) || 'index.html';
  const datei = path.join(site, name);
  if (!datei.startsWith(site + path.sep) || !fs.existsSync(datei)) {
    antwort.writeHead(404).end();
    return;
  }
  antwort.writeHead(200, { 'Content-Type': typen[path.extname(name)] ?? 'application/octet-stream' });
  antwort.end(fs.readFileSync(datei));
});
await new Promise((fertig) => server.listen(0, '127.0.0.1', fertig));
const orte = {
  'file://': (name, suche = '') => pathToFileURL(path.join(site, name)).href + suche,
  'http://127.0.0.1': (name, suche = '') => `http://127.0.0.1:${server.address().port}/${encodeURI(name)}${suche}`,
};

async function treffer(page) {
  return page.evaluate(() => [...document.querySelectorAll('#ergebnis h2')].map((h) => {
    const eintraege = [];
    for (let ul = h.nextElementSibling; ul && ul.tagName === 'UL'; ul = ul.nextElementSibling)
      for (const li of ul.children) eintraege.push(li.firstChild.textContent);
    return [h.textContent, ...eintraege];
  }));
}
async function tippe(page, text) {
  await page.fill('#q', text);
  return treffer(page);
}
const anzahl = (page) => page.locator('#anzahl').textContent();

const context = await chromium.launchPersistentContext(profil, {
  executablePath: CHROMIUM, headless: true, args: FLAGS, viewport: { width: 900, height: 600 }, timeout: 30_000,
  locale: 'de-DE',
});
try {
  context.setDefaultTimeout(15_000);
  const page = context.pages()[0] ?? (await context.newPage());
  const dialoge = [];
  const skriptFehler = [];
  page.on('dialog', (d) => {
    dialoge.push(d.message());
    d.dismiss().catch(() => {});
  });
  page.on('pageerror', (e) => skriptFehler.push(String(e)));

  for (const [ort, url] of Object.entries(orte)) {
    await page.goto(url('_suche.html', '?q=muenchen'));
    await page.waitForSelector('body[data-bereit]');
    const muenchen = [['1 Musik', 'Chor München'], ['3 Wetter', 'Wetter in Muenchen']];
    gleich(await treffer(page), muenchen, `${ort}: ?q=muenchen fills the field and finds both spellings, by category`);
    gleich(await page.inputValue('#q'), 'muenchen', `${ort}: the field holds the query of the address`);
    for (const q of ['MÜNCHEN', 'Munchen', 'münchen'])
      gleich(await tippe(page, q), muenchen, `${ort}: "${q}" finds the same`);
    gleich(await anzahl(page), '2 Treffer in 2 Rubriken', `${ort}: the count is said`);
    gleich(await tippe(page, 'köln STRASSEN'), [['2 Sport', 'Straßenlauf Köln']],
      `${ort}: words in any order, ß as ss`);
    gleich(await tippe(page, 'example'), [['1 Musik', 'Chor München', 'Orgelkonzert im Dom'],
      ['2 Sport', 'Böse </script><script>window.boese = 1</script> "Zitat" \'x\' <!--', 'Straßenlauf Köln'],
      ['3 Wetter', 'Wetter in Muenchen']], `${ort}: links are searched, across categories`);
    gleich(await tippe(page, 'wetter dom'), [], `${ort}: every word must be found in one entry`);
    gleich(await tippe(page, 'sport turnier'), [['2 Sport', 'Skriptlink Turnier']],
      `${ort}: category names are searched too`);
    gleich(await tippe(page, 'xyzzy'), [], `${ort}: no result`);
    gleich(await anzahl(page), 'Keine Treffer', `${ort}: no result is said`);

    await tippe(page, 'zitat');
    const boese = await page.evaluate(() => {
      const a = document.querySelector('#ergebnis li > a');
      return { text: a.textContent, href: a.getAttribute('href'), title: a.title };
    });
    gleich(boese, { text: 'Böse </script><script>window.boese = 1</script> "Zitat" \'x\' <!--',
      href: 'http://boese.example/?a="b"&c=<d>', title: 'Absender: u1 an PC7 15.12.2026 09:13:00' },
    `${ort}: markup in an entry shows as text, its link as it is`);
    await tippe(page, 'skriptlink');
    gleich(await page.evaluate(() => [...document.querySelectorAll('#ergebnis li')].map((li) => li.firstChild.tagName)),
      ['SPAN'], `${ort}: a script link is shown as text, not as a link`);
    gleich(await page.evaluate(() => [window.boese ?? null, [...document.scripts].filter((s) => !s.src).length]),
      [null, 1], `${ort}: no script of an entry ran or was added`);

    // Keyboard and screen reader: a label for the field, the count in a live region.
    gleich(await page.evaluate(() => [document.querySelector('label[for=q]')?.textContent,
      document.getElementById('anzahl').getAttribute('aria-live'), document.activeElement?.id]),
    ['Suchbegriffe', 'polite', 'q'], `${ort}: the field has its label and focus, the count is announced`);
    if (ort.startsWith('http')) {
      await tippe(page, 'chor');
      pruefe(new URL(page.url()).searchParams.get('q') === 'chor', `${ort}: the address keeps the search`, page.url());
    }

    // From the overview's line.
    await page.goto(url('index.html'));
    await page.fill('input[name=q]', 'orgel');
    await page.press('input[name=q]', 'Enter');
    await page.waitForSelector('body[data-bereit]');
    gleich(await treffer(page), [['1 Musik', 'Orgelkonzert im Dom']], `${ort}: the overview's field leads to the results`);

    await page.goto(url('_neu.html'));
    gleich(await page.$$eval('li > a:first-child, li > span:first-child', (as) => as.map((a) => a.textContent)).then(
      (l) => l.slice(0, 2)), ['Wetter in Muenchen', 'Skriptlink Turnier'], `${ort}: _neu.html shows the newest first`);
    gleich(await page.evaluate(() => window.boese ?? null), null, `${ort}: _neu.html runs nothing of an entry`);
  }

  if (bilderArg) {
    await page.goto(orte['file://']('_suche.html', '?q=m%C3%BCnchen'));
    await page.waitForSelector('body[data-bereit]');
    await page.mouse.move(890, 590);
    await page.screenshot({ path: path.join(path.resolve(bilderArg), 'suche.png') });
  }
  gleich(dialoge, [], 'no dialog opened');
  gleich(skriptFehler, [], 'no script error');
} finally {
  await context.close();
}

// An English reader gets English texts.
const englisch = await chromium.launchPersistentContext(profil, {
  executablePath: CHROMIUM, headless: true, args: FLAGS, viewport: { width: 900, height: 600 }, locale: 'en-US',
});
try {
  const page = englisch.pages()[0] ?? (await englisch.newPage());
  await page.goto(orte['file://']('_suche.html', '?q=chor'));
  await page.waitForSelector('body[data-bereit]');
  gleich([await page.locator('label[for=q]').textContent(), await anzahl(page), await page.title()],
    ['Search terms', '1 result in 1 category', 'Search the links'], 'English for an English browser');
  if (bilderArg) {
    await page.goto(orte['file://']('_suche.html', '?q=stra%C3%9Fe%20k%C3%B6ln'));
    await page.waitForSelector('body[data-bereit]');
    await page.screenshot({ path: path.join(path.resolve(bilderArg), 'suche-englisch.png') });
  }
} finally {
  await englisch.close();
  server.close();
  fs.rmSync(profil, { recursive: true, force: true });
}

if (fehler > 0) {
  console.log(`${fehler} check(s) failed`);
  process.exit(1);
}
console.log('all search checks passed');
