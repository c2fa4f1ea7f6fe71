/*
 * Holds the readers' search page as one raw string and hands it out with CR LF line ends. Its
 * script picks German or English texts from the browser's language. When _suche.js runs, it calls
 * zeigerleRubriken with the categories, which loads _suchdaten.js (whose lines reach zeigerleDaten
 * through zeigerleSammlung) and afterwards loads the own script of each category whose mark is
 * missing or differs. A counter of pending scripts is counted down on load and error alike, and
 * the search runs in full once it reaches zero. Each entry's description, link and category name
 * are folded once; a hit must contain every typed word, and at most 500 hits are shown, grouped by
 * category in list order.
 */
#include "suchseite.h"

namespace suche {

namespace {

// Plain ASCII: German letters as references in the markup and as \u escapes in the script, so
// the page reads alike in every code page.
constexpr const char* seite = R"ZGHTML(<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="windows-1252">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Links suchen</title>
<style type="text/css">
body {font-family:sans-serif; margin:1em; max-width:60em;}
a:link    {text-decoration:none; font-weight:bold;   color:#000088;}
a:visited {text-decoration:none; font-weight:normal; color:#000088;}
a:hover   {text-decoration:none; background-color:#FFFF00;}
#q {font-size:1.2em; width:100%; max-width:30em; padding:0.2em;}
h2 {font-size:1.1em; margin:1em 0 0.3em 0;}
.gruppe {content-visibility:auto;}
ul {margin:0; padding-left:1.5em;}
.absender {color:#555555; font-size:0.85em;}
</style>
</head>
<body>
<p><a href="index.html" id="zurueck"><b>Zur&uuml;ck zur &Uuml;bersicht!</b></a> &middot; <a href="_neu.html" id="neu">Die neuesten Links</a></p>
<h1 id="titel">Links suchen</h1>
<form id="form" role="search" action="_suche.html" method="get">
<label for="q" id="beschriftung">Suchbegriffe</label><br>
<input id="q" name="q" type="search" autocomplete="off" autofocus>
</form>
<p id="anzahl" role="status" aria-live="polite"></p>
<div id="ergebnis"></div>
<noscript><p>Die Suche braucht JavaScript.</p></noscript>
<script>
(function () {
  'use strict';
  var GRENZE = 500;
  var englisch = /^en\b/i.test(navigator.language || '');
  var T = englisch ? {
    titel: 'Search the links', beschriftung: 'Search terms', zurueck: 'Back to the overview!',
    neu: 'The newest links', laden: 'Loading the links \u2026', keine: 'No results',
    aus: 'This site has no search.',
    anzahl: function (n, g) {
      return n + (n === 1 ? ' result in ' : ' results in ') + g + (g === 1 ? ' category' : ' categories');
    },
    mehr: function (n) { return 'the first ' + n + ' are shown'; }
  } : {
    titel: 'Links suchen', beschriftung: 'Suchbegriffe', zurueck: 'Zur\u00fcck zur \u00dcbersicht!',
    neu: 'Die neuesten Links', laden: 'Die Links werden geladen \u2026', keine: 'Keine Treffer',
    aus: 'Diese Seiten haben keine Suche.',
    anzahl: function (n, g) { return n + ' Treffer in ' + g + (g === 1 ? ' Rubrik' : ' Rubriken'); },
    mehr: function (n) { return 'die ersten ' + n + ' werden gezeigt'; }
  };
  var rubriken = [];
  var nachName = Object.create(null);
  // Each category's entries, at its place in the list, whatever order their scripts arrive in.
  var eintraege = [];
  var geladen = 0;
  // The last search and its results: a query that only adds letters or words finds a part of them.
  var zuletzt = null;
  var offen = 0;
  var fertig = false;
  var feld, anzahl, ergebnis;

  // Letter case, accents and the German umlauts in either spelling fold alike: "M\u00fcnchen",
  // "Muenchen" and "Munchen" all read "munchen"; "\u00df" reads "ss".
  function falten(s) {
    s = s.toLowerCase();
    if (/[^\x00-\x7f]/.test(s))
      s = s.replace(/\u00df/g, 'ss').normalize('NFD').replace(/[\u0300-\u036f]/g, '');
    return s.replace(/([aou])e/g, '$1');
  }

  // As a browser reads an href: blanks and control characters do not count.
  function istSkript(link) {
    return /^(javascript|vbscript|data):/i.test(link.replace(/[\x00-\x20\x7f]/g, ''));
  }

  function finden(gefaltet, woerter) {
    var treffer = [];
    var gruppen = 0;
    var letzte = -1;
    var pruefe = function (e) {
      for (var j = 0; j < woerter.length; j++)
        if (e.h.indexOf(woerter[j]) < 0)
          return;
      treffer.push(e);
      if (e.r !== letzte) {
        gruppen++;
        letzte = e.r;
      }
    };
    if (zuletzt && zuletzt.geladen === geladen && gefaltet.lastIndexOf(zuletzt.text, 0) === 0) {
      zuletzt.treffer.forEach(pruefe);
    } else {
      for (var r = 0; r < eintraege.length; r++)
        if (eintraege[r])
          eintraege[r].forEach(pruefe);
    }
    return {treffer: treffer, gruppen: gruppen};
  }

  function suchen() {
    var gefaltet = falten(feld.value);
    var woerter = gefaltet.split(/\s+/).filter(Boolean);
    ergebnis.textContent = '';
    if (!woerter.length) {
      zuletzt = null;
      anzahl.textContent = fertig ? '' : T.laden;
      return;
    }
    var gefunden = finden(gefaltet, woerter);
    var treffer = gefunden.treffer;
    var gruppen = gefunden.gruppen;
    zuletzt = {text: gefaltet, geladen: geladen, treffer: treffer};
    var teil = document.createDocumentFragment();
    var liste = null;
    var gruppe = null;
    // A group out of sight is laid out only once the reader scrolls to it, so hundreds of
    // results cost a keystroke no more than a screenful; until then it holds about its height.
    var schliessen = function () {
      if (gruppe)
        gruppe.style.containIntrinsicSize = 'auto ' + (2.6 + 1.2 * liste.childElementCount) + 'em';
    };
    var letzte = -1;
    for (var k = 0; k < treffer.length && k < GRENZE; k++) {
      var t = treffer[k];
      if (t.r !== letzte) {
        letzte = t.r;
        schliessen();
        gruppe = document.createElement('section');
        gruppe.className = 'gruppe';
        teil.appendChild(gruppe);
        var kopf = document.createElement('h2');
        var rubrik = document.createElement('a');
        rubrik.setAttribute('href', rubriken[t.r][1]);
        rubrik.textContent = rubriken[t.r][0];
        kopf.appendChild(rubrik);
        gruppe.appendChild(kopf);
        liste = document.createElement('ul');
        gruppe.appendChild(liste);
      }
      var punkt = document.createElement('li');
      var ziel = document.createElement(istSkript(t.l) ? 'span' : 'a');
      if (ziel.tagName === 'A')
        ziel.setAttribute('href', t.l);
      ziel.title = 'Absender: ' + t.a;
      ziel.textContent = t.b;
      punkt.appendChild(ziel);
      var wer = document.createElement('span');
      wer.className = 'absender';
      wer.textContent = ' ' + t.a;
      punkt.appendChild(wer);
      liste.appendChild(punkt);
    }
    schliessen();
    ergebnis.appendChild(teil);
    var text = treffer.length ? T.anzahl(treffer.length, gruppen) : T.keine;
    if (treffer.length > GRENZE)
      text += '; ' + T.mehr(GRENZE);
    anzahl.textContent = fertig ? text : text + ' \u2013 ' + T.laden;
  }

  // The address keeps the search, so that it can be bookmarked; a browser that refuses to
  // change the address of a file keeps the old one.
  function merken() {
    try {
      var adresse = new URL(location.href);
      if (feld.value)
        adresse.searchParams.set('q', feld.value);
      else
        adresse.searchParams.delete('q');
      history.replaceState(null, '', adresse.href);
    } catch (e) {
    }
  }

  function bereit() {
    fertig = true;
    window.zeigerleBereit = performance.now();
    document.body.setAttribute('data-bereit', String(eintraege.length));
    suchen();
    // The browser compiles the scan on its first run: that run is made now, while the reader
    // has not typed yet, and not on the first letter.
    if (!zuletzt)
      setTimeout(function () {
        finden('e', ['e']);
      }, 0);
  }

  function eineGeladen() {
    if (--offen === 0)
      bereit();
  }

  function skriptLaden(src) {
    var skript = document.createElement('script');
    skript.src = src;
    // As they come, which is faster from a folder than in order; the results keep the
    // overview's order all the same.
    skript.async = true;
    skript.onload = skript.onerror = eineGeladen;
    offen++;
    document.head.appendChild(skript);
  }

  // Every category's data from one file, then the own script of each category that moved past
  // it (another mark in the list, or none): from a folder each file costs its own time.
  window.zeigerleRubriken = function (liste) {
    rubriken = liste;
    for (var i = 0; i < liste.length; i++)
      nachName[liste[i][0]] = i;
    var sammlung = document.createElement('script');
    sammlung.src = '_suchdaten.js';
    sammlung.async = true;
    sammlung.onload = sammlung.onerror = function () {
      for (var j = 0; j < liste.length; j++)
        if (!liste[j][3] || !eintraege[j] || eintraege[j].zeichen !== liste[j][3])
          skriptLaden(liste[j][2]);
      eineGeladen();
    };
    offen++;
    document.head.appendChild(sammlung);
  };

  // zeichen: the mark of the script the collection holds; a category's own script has none and
  // comes after the collection.
  window.zeigerleDaten = function (name, liste, zeichen) {
    var r = nachName[name];
    if (r === undefined)
      return;
    var rubrik = '\n' + falten(name);
    var je = [];
    for (var i = 0; i < liste.length; i++) {
      var e = liste[i];
      je.push({r: r, b: e[0], l: e[1], a: e[2], h: falten(e[0] + '\n' + e[1]) + rubrik});
    }
    je.zeichen = zeichen;
    eintraege[r] = je;
    geladen++;
  };

  // The collection's line of a category: its entries as JSON text, which a browser reads faster
  // than the same as script.
  window.zeigerleSammlung = function (name, text, zeichen) {
    window.zeigerleDaten(name, JSON.parse(text), zeichen);
  };

  window.zeigerleOhneListe = function () {
    fertig = true;
    anzahl.textContent = T.aus;
  };

  feld = document.getElementById('q');
  anzahl = document.getElementById('anzahl');
  ergebnis = document.getElementById('ergebnis');
  document.documentElement.lang = englisch ? 'en' : 'de';
  document.title = T.titel;
  document.getElementById('titel').textContent = T.titel;
  document.getElementById('beschriftung').textContent = T.beschriftung;
  document.getElementById('neu').textContent = T.neu;
  document.getElementById('zurueck').firstChild.textContent = T.zurueck;
  document.getElementById('form').addEventListener('submit', function (e) { e.preventDefault(); });
  var gesucht = new URLSearchParams(location.search).get('q');
  if (gesucht)
    feld.value = gesucht;
  feld.addEventListener('input', function () {
    merken();
    suchen();
  });
  suchen();
})();
</script>
<script src="_suche.js" onerror="zeigerleOhneListe()"></script>
</body>
</html>
)ZGHTML";

} // namespace

// Every call gives the same bytes. auffrischen passes them to schreibeFallsAnders, which compares
// them with the file on disk, so _suche.html is rewritten only where it differs from this page.
// anschalten writes it before the list script that switches the search on.
QByteArray suchSeite() {
    // Copies the literal up to its closing NUL. The raw string begins right after the opening
    // delimiter and ends just before ")ZGHTML", so the bytes run from "<!DOCTYPE html>" through
    // the line break after "</html>", with no blank line in front.
    QByteArray aus(seite);
    aus.replace("\n", "\r\n");
    return aus;
}

} // namespace suche
