// Opens the site that the programs wrote in Debian's Chromium and checks what a reader sees.
// usage: node pruefe.mjs <seitengenerator> <working folder>
// Drives /usr/bin/chromium through playwright-core; no other browser is ever fetched.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const CHROMIUM = '/usr/bin/chromium';
const FLAGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];
const ABSENDER = 'Absender: u1 an PC7 15.12.2026 09:05:00';

const [generator, arbeitArg] = process.argv.slice(2);
if (!generator || !arbeitArg) {
  console.error('usage: node pruefe.mjs <seitengenerator> <working folder>');
  process.exit(2);
}
if (!fs.existsSync(CHROMIUM)) {
  console.error(`FAIL Chromium not found at ${CHROMIUM}: install the Debian package "chromium" (apt-get install chromium)`);
  process.exit(1);
}
// Bounded whatever the browser does.
setTimeout(() => {
  console.error('FAIL browser check did not finish within 120 s');
  process.exit(1);
}, 120_000).unref();

const { chromium } = await import('playwright-core');

let fehler = 0;
function pruefe(ok, text, erhalten) {
  if (ok) {
    console.log(`ok   ${text}`);
  } else {
    fehler++;
    console.log(`FAIL ${text}` + (erhalten === undefined ? '' : `\n     got: ${JSON.stringify(erhalten)}`));
  }
}
const gleich = (erhalten, erwartet, text) =>
  pruefe(JSON.stringify(erhalten) === JSON.stringify(erwartet), `${text}: ${JSON.stringify(erwartet)}`, erhalten);
// The order of entries is the page code's business; here only what each entry shows counts.
const nachText = (eintraege) => [...eintraege].sort((a, b) => (a.text < b.text ? -1 : a.text > b.text ? 1 : 0));

const arbeit = path.resolve(arbeitArg);
const site = path.join(arbeit, 'site');
const profil = path.join(arbeit, 'profil');
for (const d of [site, profil]) {
  // Pages end read-only; the folder itself stays writable, so removing works.
  fs.rmSync(d, { recursive: true, force: true });
}
fs.mkdirSync(arbeit, { recursive: true });
execFileSync(generator, [site], { stdio: 'inherit' });

// A control page with a real script: shows that scripts do run in this browser, so an inert
// description means the page kept it as text.
const kontrolle = path.join(arbeit, 'kontrolle.html');
fs.writeFileSync(kontrolle, '<html><body><script>window.skriptLief = "kontrolle";</script></body></html>');

const rubriken = new TextDecoder('windows-1252')
  .decode(fs.readFileSync(path.join(site, '_rubriken.txt')))
  .split('\r\n')
  .filter((z) => z !== '');
const url = (name) => pathToFileURL(path.join(site, name)).href;

const context = await chromium.launchPersistentContext(profil, {
  executablePath: CHROMIUM,
  headless: true,
  args: FLAGS,
  viewport: { width: 900, height: 600 },
  timeout: 30_000,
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

  await page.goto(pathToFileURL(kontrolle).href);
  gleich(await page.evaluate(() => window.skriptLief), 'kontrolle', 'scripts run in this browser (control page)');

  // Overview: every category, in the list's order, each leading to its page and back.
  await page.goto(url('index.html'));
  const links = await page.$$eval('body a', (as) => as.map((a) => a.textContent));
  gleich(links, rubriken, 'index.html lists every category in order');
  for (const name of rubriken) {
    await page.goto(url('index.html'));
    await page.getByRole('link', { name, exact: true }).click();
    await page.waitForLoadState('load');
    const ziel = page.url();
    const datei = ziel.startsWith('file:') ? fileURLToPath(ziel) : ziel;
    pruefe(datei === path.join(site, `${name}.html`) && fs.existsSync(datei), `"${name}" leads to its page`, ziel);
    const zurueck = page.getByRole('link', { name: 'Zurück zur Übersicht!', exact: true });
    pruefe((await zurueck.count()) === 1, `"${name}": "Zurück zur Übersicht!" renders as those letters`,
      await page.locator('body').innerText());
    if ((await zurueck.count()) === 1) {
      await zurueck.click();
      await page.waitForLoadState('load');
      pruefe(page.url() === url('index.html'), `"${name}": "Zurück zur Übersicht!" leads to the overview`, page.url());
    }
  }

  // Groups: one extra "<br>" before "2 Software" only, and it shows as space on the screen.
  await page.goto(url('index.html'));
  const gruppen = await page.evaluate(() => {
    const aus = [];
    let br = 0;
    let oben = null;
    for (const k of document.body.childNodes) {
      if (k.nodeName === 'BR') br++;
      if (k.nodeName !== 'A') continue;
      const y = k.getBoundingClientRect().top;
      if (oben !== null) aus.push({ vor: k.textContent, br, abstand: Math.round(y - oben) });
      oben = y;
      br = 0;
    }
    return aus;
  });
  gleich(gruppen.filter((g) => g.br !== 1).map((g) => [g.vor, g.br]), [['2 Software', 2]],
    'a "<br>" separates the numbered groups, nowhere else');
  const normal = gruppen.find((g) => g.vor === '1 Wetter')?.abstand;
  const luecke = gruppen.find((g) => g.vor === '2 Software')?.abstand;
  pruefe(normal > 0 && luecke > 1.5 * normal, 'the separator shows as a gap between the groups', { normal, luecke });

  // A category page with entries: description as a link to its target, sender as title.
  await page.goto(url('Küche.html'));
  const eintraege = await page.$$eval('li > a', (as) =>
    as.map((a) => ({ text: a.textContent, href: a.href, title: a.title })));
  gleich(nachText(eintraege), nachText([
    { text: 'Grüße aus der Küche für 5 €', href: 'https://www.example.org/rezepte?sorte=k%C3%A4se&seite=2', title: ABSENDER },
    { text: 'Łódź: Pierogi', href: 'https://www.example.org/polen', title: ABSENDER },
    { text: 'Suche nach Titel', href: 'https://www.example.org/suche?title=', title: ABSENDER },
  ]), 'Küche: each entry shows its description as a link to its target, sender as title');
  const titel = await page.title();
  pruefe(titel.includes('Küche'), 'Küche: the page title names the category', titel);
  await page.mouse.move(890, 590); // no hover colour in the picture
  const bild = path.join(arbeit, 'kueche.png');
  await page.screenshot({ path: bild });
  console.log(`     screenshot: ${bild}`);

  // The page with hostile descriptions, last rewritten by the editor.
  await page.goto(url('C# Tipps.html'));
  const tipps = await page.$$eval('li > a', (as) => as.map((a) => ({ text: a.textContent, title: a.title })));
  gleich(nachText(tipps), nachText([
    { text: '"><img src=x onerror="window.skriptLief = 2"> auch Text', title: ABSENDER },
    { text: "<script>window.skriptLief = 1; document.title = 'XSS';</script> bleibt Text", title: ABSENDER },
  ]), 'C# Tipps: markup in descriptions shows as text; the entry the editor deleted is gone');
  gleich(await page.evaluate(() => document.querySelectorAll('script, img').length), 0,
    'C# Tipps: no script or image element in the page');
  gleich(await page.evaluate(() => window.skriptLief ?? null), null, 'C# Tipps: no script ran');
  pruefe(!(await page.title()).includes('XSS'), 'C# Tipps: the title was not changed by a script', await page.title());
  gleich(dialoge, [], 'no dialog opened on any page');
  gleich(skriptFehler, [], 'no script error on any page');
} finally {
  await context.close();
  fs.rmSync(profil, { recursive: true, force: true });
}

if (fehler > 0) {
  console.log(`${fehler} check(s) failed`);
  process.exit(1);
}
console.log('all browser checks passed');
