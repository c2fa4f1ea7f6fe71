<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>ErgebnisFenster</name>
    <message>
        <source>Status: %1</source>
        <translation>Status: %1</translation>
    </message>
    <message>
        <source>Endadresse: %1</source>
        <translation>Final address: %1</translation>
    </message>
    <message>
        <source>Neuer Link: %1</source>
        <translation>New link: %1</translation>
    </message>
    <message>
        <source>Linkprüfung – %1</source>
        <translation>Link check – %1</translation>
    </message>
    <message>
        <source>Nur tote</source>
        <translation>Dead only</translation>
    </message>
    <message>
        <source>Seite</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Ergebnis</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Endadresse</source>
        <translation>Final address</translation>
    </message>
    <message>
        <source>Neuen Link übernehmen</source>
        <translation>Take over new link</translation>
    </message>
    <message>
        <source>Trägt die neue Adresse eines umgezogenen Links ein, wie eine Korrektur im Editor</source>
        <translation>Enters the new address of a moved link, as a correction in the editor does</translation>
    </message>
    <message>
        <source>Doppelklick zeigt den Eintrag im Editor.</source>
        <translation>Double-click shows the entry in the editor.</translation>
    </message>
    <message>
        <source>umgezogen, übernommen</source>
        <translation>moved, taken over</translation>
    </message>
</context>
<context>
    <name>LesezeichenImEditor</name>
    <message>
        <source>Lesezeichen (*.html *.htm);;Alle Dateien (*)</source>
        <translation>Bookmarks (*.html *.htm);;All files (*)</translation>
    </message>
    <message>
        <source>Übersprungen, kein Name für eine Rubrik: Ordner „%1“</source>
        <translation>Skipped, no name for a category: folder “%1”</translation>
    </message>
    <message>
        <source>… und %1 weitere Ordner</source>
        <translation>… and %1 more folders</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Als Lesezeichen &amp;exportieren…</source>
        <translation>&amp;Export as bookmarks…</translation>
    </message>
    <message>
        <source>Lesezeichen &amp;importieren…</source>
        <translation>&amp;Import bookmarks…</translation>
    </message>
    <message>
        <source>Als Lesezeichen exportieren</source>
        <translation>Export as bookmarks</translation>
    </message>
    <message>
        <source>Alle Rubriken</source>
        <translation>All categories</translation>
    </message>
    <message>
        <source>Welche Seiten?</source>
        <translation>Which pages?</translation>
    </message>
    <message>
        <source>%1 aus %2 nach %3 exportiert.</source>
        <translation>%1 from %2 exported to %3.</translation>
    </message>
    <message>
        <source>Lesezeichen importieren</source>
        <translation>Import bookmarks</translation>
    </message>
    <message>
        <source>Jeder Ordner in die Rubrik seines Namens</source>
        <translation>Each folder into the category of its name</translation>
    </message>
    <message>
        <source>Alle in eine Rubrik</source>
        <translation>All into one category</translation>
    </message>
    <message>
        <source>Wohin sollen die Lesezeichen?</source>
        <translation>Where should the bookmarks go?</translation>
    </message>
    <message>
        <source>In welche Rubrik? Ein neuer Name legt sie an.</source>
        <translation>Into which category? A new name creates it.</translation>
    </message>
    <message>
        <source>Nichts zu importieren: %1</source>
        <translation>Nothing to import: %1</translation>
    </message>
    <message>
        <source>Jetzt importieren?</source>
        <translation>Import now?</translation>
    </message>
    <message>
        <source>Importiert: %1.</source>
        <translation>Imported: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n Link(s)</source>
        <translation>
            <numerusform>%n link</numerusform>
            <numerusform>%n links</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Rubrik(en)</source>
        <translation>
            <numerusform>%n category</numerusform>
            <numerusform>%n categories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Lesezeichen liegt/liegen in keinem Ordner. In welche Rubrik soll es/sollen sie? Ein neuer Name legt sie an.</source>
        <translation>
            <numerusform>%n bookmark is in no folder. Into which category should it go? A new name creates it.</numerusform>
            <numerusform>%n bookmarks are in no folder. Into which category should they go? A new name creates it.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LinkpruefungImEditor</name>
    <message>
        <source>&amp;Links</source>
        <translation>&amp;Links</translation>
    </message>
    <message>
        <source>&amp;Diese Seite prüfen</source>
        <translation>Check &amp;this page</translation>
    </message>
    <message>
        <source>&amp;Alle Seiten prüfen</source>
        <translation>Check &amp;all pages</translation>
    </message>
    <message>
        <source>Bitte zuerst eine Datei wählen!</source>
        <translation>Please choose a file first!</translation>
    </message>
    <message>
        <source>Linkprüfung – %1</source>
        <translation>Link check – %1</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Die Links werden geprüft …</source>
        <translation>Checking the links …</translation>
    </message>
    <message>
        <source>Rechner: %1</source>
        <translation>Host: %1</translation>
    </message>
    <message>
        <source>Abgebrochen nach %1 von %2 Links. </source>
        <translation>Cancelled after %1 of %2 links. </translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; steht nicht mehr auf der Seite %2.</source>
        <translation>The entry &quot;%1&quot; is no longer on the page %2.</translation>
    </message>
</context>
<context>
    <name>ProgrammImEditor</name>
    <message>
        <source>&amp;Beenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Hilfeseite</source>
        <translation>&amp;Help page</translation>
    </message>
    <message>
        <source>Ü&amp;ber %1 …</source>
        <translation>&amp;About %1 …</translation>
    </message>
    <message>
        <source>%1, Version %2
Bearbeitet die Einträge auf den Seiten einer Linksammlung.

© 2026 Zeigerle-Team. Alle Rechte vorbehalten; unter welchen Bedingungen das Programm kopiert und weitergegeben werden darf, bestimmt sein Eigentümer.

Mit Qt %3.</source>
        <translation>%1, version %2
Edits the entries on the pages of a link collection.

© 2026 Zeigerle-Team. All rights reserved; the terms under which the program may be copied and passed on are set by its owner.

Built with Qt %3.</translation>
    </message>
</context>
<context>
    <name>SucheImEditor</name>
    <message>
        <source>&amp;Suche für die Leser</source>
        <translation>&amp;Search for the readers</translation>
    </message>
    <message>
        <source>Die Seiten bekommen eine Suchseite und die neuesten Links, für jeden, der sie liest, aus dem Ordner oder von einem Webserver.</source>
        <translation>The pages get a search page and the newest links, for everyone who reads them, from the folder or from a web server.</translation>
    </message>
    <message>
        <source>Die Rubrik „%1“ hat den Namen einer Seite der Suche. Benennen Sie sie in _rubriken.txt um, dann lässt sich die Suche anschalten.</source>
        <translation>The category “%1” has the name of one of the search&apos;s pages. Rename it in _rubriken.txt, then the search can be switched on.</translation>
    </message>
    <message>
        <source>Die Suche ist angeschaltet: Die Übersicht führt zur Suchseite %1 und zu den neuesten Links.</source>
        <translation>The search is on: the overview leads to the search page %1 and to the newest links.</translation>
    </message>
</context>
<context>
    <name>editor::TForm1</name>
    <message>
        <source>1. Wähle eine Datei!</source>
        <translation>1. Choose a file!</translation>
    </message>
    <message>
        <source>Vor einer Aktion:</source>
        <translation>Before an action:</translation>
    </message>
    <message>
        <source>Rückfragen</source>
        <translation>Ask first</translation>
    </message>
    <message>
        <source>2. Wähle einen Link zur Bearbeitung ...</source>
        <translation>2. Choose a link to edit ...</translation>
    </message>
    <message>
        <source>...oder eine Beschreibung ...</source>
        <translation>...or a description ...</translation>
    </message>
    <message>
        <source>... oder einen Absender!</source>
        <translation>... or a sender!</translation>
    </message>
    <message>
        <source>3. Editiere bei Bedarf den Link!</source>
        <translation>3. Edit the link if needed!</translation>
    </message>
    <message>
        <source>4. Editiere bei Bedarf die Beschreibung!</source>
        <translation>4. Edit the description if needed!</translation>
    </message>
    <message>
        <source>5. Entscheide, was zu tun ist!</source>
        <translation>5. Decide what to do!</translation>
    </message>
    <message>
        <source>Testen</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Ruft ausgewählten/editierten Link auf</source>
        <translation>Opens the selected/edited link</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Löscht ausgewählten Link, speichert in Datei und öffnet die Datei neu!</source>
        <translation>Deletes the selected link, saves the file and opens it again!</translation>
    </message>
    <message>
        <source>Eintragen</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Speichert Datei inkl. eventueller Änderungen (bei 3. und 4.) ab und öffnet sie neu</source>
        <translation>Saves the file with any changes (made in 3. and 4.) and opens it again</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Die Seite %1 wurde inzwischen von einem anderen Programm geändert. Es wurde nichts gespeichert; die Seite wird neu geladen. Bitte die Änderung noch einmal eintragen!</source>
        <translation>The page %1 was changed by another program in the meantime. Nothing was saved; the page is loaded again. Please make the change once more!</translation>
    </message>
    <message>
        <source>Link wird HINZUGEFÜGT!<byte value="xd"/>Hinzufügen und speichern?</source>
        <translation>Link will be ADDED!<byte value="xd"/>Add and save?</translation>
    </message>
    <message>
        <source>Link wird KORRIGIERT!<byte value="xd"/>Korrigieren und Speichern?</source>
        <translation>Link will be CORRECTED!<byte value="xd"/>Correct and save?</translation>
    </message>
    <message>
        <source>Link wirklich löschen?</source>
        <translation>Really delete the link?</translation>
    </message>
</context>
<context>
    <name>gui</name>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Achtung !!!</source>
        <translation>Attention !!!</translation>
    </message>
    <message>
        <source>Ordner der Seite wählen</source>
        <translation>Choose the site folder</translation>
    </message>
    <message>
        <source>%1 braucht einen Bildschirm für sein Fenster, aber keiner ist eingestellt (weder DISPLAY noch WAYLAND_DISPLAY).
Starten in einer Desktop-Sitzung, über „ssh -X“ oder auf einem virtuellen Bildschirm:
    Xvfb :1 &amp; DISPLAY=:1 %1
</source>
        <translation>%1 needs a display to open its window, and none is set (neither DISPLAY nor WAYLAND_DISPLAY).
Start it from a desktop session, over &quot;ssh -X&quot;, or on a virtual display:
    Xvfb :1 &amp; DISPLAY=:1 %1
</translation>
    </message>
    <message>
        <source>Die Hilfeseite %1 fehlt im Ordner %2.</source>
        <translation>The help page %1 is missing in the folder %2.</translation>
    </message>
</context>
<context>
    <name>lesezeichen</name>
    <message>
        <source>Datei %1 ist zu groß für eine Lesezeichendatei (%2 MB; höchstens %3 MB)</source>
        <translation>The file %1 is too large for a bookmark file (%2 MB; at most %3 MB)</translation>
    </message>
    <message>
        <source>Datei %1 ist keine Lesezeichendatei (sie beginnt nicht mit &lt;!DOCTYPE NETSCAPE-Bookmark-file-1&gt;)</source>
        <translation>The file %1 is no bookmark file (it does not start with &lt;!DOCTYPE NETSCAPE-Bookmark-file-1&gt;)</translation>
    </message>
    <message>
        <source>Bitte eine Rubrik wählen, in die alle Lesezeichen kommen!</source>
        <translation>Please choose a category for all the bookmarks!</translation>
    </message>
    <message>
        <source>„%1“ kann keine Rubrik sein: der Name taugt nicht als Dateiname einer Seite</source>
        <translation>“%1” cannot be a category: the name does not do as the file name of a page</translation>
    </message>
    <message>
        <source>%1 in %2 (davon %3), %4, %5 nicht importierbar</source>
        <translation>%1 in %2 (%3 of them new), %4, %5 not importable</translation>
    </message>
    <message numerus="yes">
        <source>%n neue(r) Link(s)</source>
        <translation>
            <numerusform>%n new link</numerusform>
            <numerusform>%n new links</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Rubrik(en)</source>
        <translation>
            <numerusform>%n category</numerusform>
            <numerusform>%n categories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n neue Rubrik(en)</source>
        <translation>
            <numerusform>%n</numerusform>
            <numerusform>%n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Dublette(n) übersprungen</source>
        <translation>
            <numerusform>%n duplicate skipped</numerusform>
            <numerusform>%n duplicates skipped</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>linkentry</name>
    <message>
        <source>%1 an %2</source>
        <translation>%1 on %2</translation>
    </message>
</context>
<context>
    <name>linkentry::TForm1</name>
    <message>
        <source>Füge hier den vollständigen Link ein (z.B. aus Browseradresszeile kopieren oder Pfad zur lokalen Datei angeben) ! </source>
        <translation>Paste the full link here (e.g. copied from the browser&apos;s address bar, or the path of a local file) ! </translation>
    </message>
    <message>
        <source>Beschreibe den Inhalt der Internetseite (Einträger werden sortiert! Eventuell numerieren?):</source>
        <translation>Describe the content of the web page (entries are sorted! Number them, perhaps?):</translation>
    </message>
    <message>
        <source>Hier bitte eine Rubrik auswählen!</source>
        <translation>Please pick a category here!</translation>
    </message>
    <message>
        <source>So sieht es dann aus. Teste die Funktion durch Anklicken des Links!</source>
        <translation>This is how it will look. Test it by clicking the link!</translation>
    </message>
    <message>
        <source>Link eintragen!</source>
        <translation>Enter link!</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Dieser Link steht schon in der Rubrik »%1« als »%2« (Absender: %3). Trotzdem eintragen?</source>
        <translation>This link is already in the category »%1« as »%2« (sender: %3). Enter it anyway?</translation>
    </message>
    <message>
        <source>Dieser Link steht schon in der Rubrik »%1« als »%2« (Absender: %3) und in einer weiteren Rubrik. Trotzdem eintragen?</source>
        <translation>This link is already in the category »%1« as »%2« (sender: %3) and in one more category. Enter it anyway?</translation>
    </message>
    <message>
        <source>Dieser Link steht schon in der Rubrik »%1« als »%2« (Absender: %3) und in %4 weiteren Rubriken. Trotzdem eintragen?</source>
        <translation>This link is already in the category »%1« as »%2« (sender: %3) and in %4 more categories. Enter it anyway?</translation>
    </message>
    <message>
        <source>Absender: %1 an %2</source>
        <translation>Sender: %1 on %2</translation>
    </message>
    <message>
        <source>Fehlerhafte Netzwerkanmeldung!</source>
        <translation>Faulty network login!</translation>
    </message>
    <message>
        <source>Datei _rubriken.txt fehlt!</source>
        <translation>The file _rubriken.txt is missing!</translation>
    </message>
    <message>
        <source>Bitte alle Felder ausfüllen!</source>
        <translation>Please fill in all fields!</translation>
    </message>
    <message>
        <source>Link wurde eingetragen. Danke!</source>
        <translation>The link has been entered. Thank you!</translation>
    </message>
    <message>
        <source>Besuche meine HP!</source>
        <translation>Visit my homepage!</translation>
    </message>
</context>
<context>
    <name>linkpruefung</name>
    <message>
        <source>1 Link</source>
        <translation>1 link</translation>
    </message>
    <message>
        <source>%1 Links</source>
        <translation>%1 links</translation>
    </message>
    <message>
        <source>1 Seite</source>
        <translation>1 page</translation>
    </message>
    <message>
        <source>%1 Seiten</source>
        <translation>%1 pages</translation>
    </message>
    <message>
        <source>%1 auf %2: %3</source>
        <translation>%1 on %2: %3</translation>
    </message>
    <message>
        <source>in Ordnung</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>umgezogen</source>
        <translation>moved</translation>
    </message>
    <message>
        <source>tot</source>
        <translation>dead</translation>
    </message>
    <message>
        <source>unklar</source>
        <translation>unclear</translation>
    </message>
    <message>
        <source>nicht prüfbar</source>
        <translation>not checkable</translation>
    </message>
    <message>
        <source>leer</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>ungültige Adresse</source>
        <translation>invalid address</translation>
    </message>
    <message>
        <source>Windows-Pfad</source>
        <translation>Windows path</translation>
    </message>
    <message>
        <source>Datei auf anderem Rechner</source>
        <translation>file on another computer</translation>
    </message>
    <message>
        <source>Netzwerkpfad</source>
        <translation>network path</translation>
    </message>
    <message>
        <source>Datei fehlt</source>
        <translation>file missing</translation>
    </message>
    <message>
        <source>unbekannter Host</source>
        <translation>unknown host</translation>
    </message>
    <message>
        <source>Namensauflösung fehlgeschlagen</source>
        <translation>name lookup failed</translation>
    </message>
    <message>
        <source>Verbindung abgelehnt</source>
        <translation>connection refused</translation>
    </message>
    <message>
        <source>TLS-Fehler: %1</source>
        <translation>TLS error: %1</translation>
    </message>
    <message>
        <source>Zeitüberschreitung</source>
        <translation>timeout</translation>
    </message>
    <message>
        <source>keine Antwort</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>Umleitungsschleife</source>
        <translation>redirect loop</translation>
    </message>
    <message>
        <source>zu viele Umleitungen</source>
        <translation>too many redirects</translation>
    </message>
    <message>
        <source>Umleitung ohne Ziel</source>
        <translation>redirect without a target</translation>
    </message>
    <message>
        <source>Umleitung auf nicht prüfbare Adresse</source>
        <translation>redirect to an address that cannot be checked</translation>
    </message>
    <message>
        <source>Retry-After %1 s</source>
        <translation>Retry-After %1 s</translation>
    </message>
    <message>
        <source>TLS-Fehler</source>
        <translation>TLS error</translation>
    </message>
</context>
<context>
    <name>pflege</name>
    <message>
        <source>Aufruf: zeigerle-pflege export DATEI [--rubrik RUBRIK] [--ordner ORDNER]

Schreibt die Seiten als Lesezeichendatei (das Format, das jeder Browser
importiert): ein Lesezeichen-Ordner je Rubrik in der Reihenfolge von
_rubriken.txt, darin die Einträge der Seite mit Beschreibung, Datum und
Absender. Mit --rubrik nur diese eine Seite.

  --rubrik RUBRIK  nur diese Rubrik
  --ordner ORDNER  der Ordner der Seiten (sonst der aktuelle)

Exit-Status: 0 geschrieben, 2 Fehler.
</source>
        <translation>Usage: zeigerle-pflege export FILE [--rubrik CATEGORY] [--ordner FOLDER]

Writes the pages as a bookmark file (the format every browser imports): one
bookmark folder per category in the order of _rubriken.txt, holding the
page&apos;s entries with description, date and sender. With --rubrik only that
one page.

  --rubrik CATEGORY  only this category
  --ordner FOLDER    the folder of the pages (else the current one)

Exit status: 0 written, 2 error.
</translation>
    </message>
    <message>
        <source>Aufruf: zeigerle-pflege import DATEI [--in RUBRIK | --ohne-ordner RUBRIK] [--ja]
                             [--ordner ORDNER]

Übernimmt die Lesezeichen einer Lesezeichendatei (aus Firefox, Chrome, Edge,
Safari oder einem Lesezeichen-Manager exportiert) in die Seiten: jeder Ordner
in die Rubrik seines Namens (Unterordner als &quot;Eltern - Kind&quot;); fehlende
Rubriken werden angelegt. Links, die die Seite schon hat, werden übersprungen,
ebenso alles, was kein http-, https-, ftp- oder file-Link ist.

Zuerst wird gezeigt, was geschehen würde, und gefragt; ohne &quot;j&quot; wird nichts
geschrieben.

  --in RUBRIK           alle Lesezeichen in diese eine Rubrik
  --ohne-ordner RUBRIK  die Rubrik für Lesezeichen, die in keinem Ordner liegen
  --ja                  nicht fragen
  --ordner ORDNER       der Ordner der Seiten (sonst der aktuelle)

Exit-Status: 0 importiert (oder nichts zu tun), 1 nicht bestätigt, nichts
geschrieben, 2 Fehler.
</source>
        <translation>Usage: zeigerle-pflege import FILE [--in CATEGORY | --ohne-ordner CATEGORY] [--ja]
                             [--ordner FOLDER]

Takes the bookmarks of a bookmark file (exported from Firefox, Chrome, Edge,
Safari or a bookmark manager) into the pages: each folder into the category
of its name (subfolders as &quot;Parent - Child&quot;); missing categories are added.
Links the page already has are skipped, and so is everything that is no
http, https, ftp or file link.

First it shows what would happen and asks; without &quot;y&quot; nothing is written.

  --in CATEGORY           all bookmarks into this one category
  --ohne-ordner CATEGORY  the category for bookmarks that lie in no folder
  --ja                    do not ask
  --ordner FOLDER         the folder of the pages (else the current one)

Exit status: 0 imported (or nothing to do), 1 not confirmed, nothing
written, 2 error.
</translation>
    </message>
    <message>
        <source>%1 ohne Wert</source>
        <translation>%1 without a value</translation>
    </message>
    <message>
        <source>unbekanntes Argument &quot;%1&quot;</source>
        <translation>unknown argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>keine Datei angegeben</source>
        <translation>no file given</translation>
    </message>
    <message>
        <source>Ordner %1 nicht gefunden</source>
        <translation>folder %1 not found</translation>
    </message>
    <message>
        <source>keine Rubrik &quot;%1&quot; in _rubriken.txt</source>
        <translation>no category &quot;%1&quot; in _rubriken.txt</translation>
    </message>
    <message>
        <source>%1 in %2 nach %3 exportiert.</source>
        <translation>Exported %1 in %2 to %3.</translation>
    </message>
    <message>
        <source>Importieren? [j/N] </source>
        <translation>Import? [y/N] </translation>
    </message>
    <message>
        <source>--in und --ohne-ordner schließen sich aus</source>
        <translation>--in and --ohne-ordner exclude each other</translation>
    </message>
    <message>
        <source>Aus %1: %2.</source>
        <translation>From %1: %2.</translation>
    </message>
    <message>
        <source>kein Name für eine Rubrik, übersprungen: Ordner &quot;%1&quot;</source>
        <translation>no name for a category, skipped: folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Nichts zu importieren.</source>
        <translation>Nothing to import.</translation>
    </message>
    <message>
        <source>Nichts geschrieben.</source>
        <translation>Nothing written.</translation>
    </message>
    <message>
        <source>Importiert: %1.</source>
        <translation>Imported: %1.</translation>
    </message>
    <message>
        <source>schreibt die Seiten als Lesezeichendatei für Browser</source>
        <translation>writes the pages as a bookmark file for browsers</translation>
    </message>
    <message>
        <source>übernimmt die Lesezeichen eines Browsers in die Seiten</source>
        <translation>takes a browser&apos;s bookmarks into the pages</translation>
    </message>
    <message>
        <source>%1 %2 – Werkzeuge für die Zeigerle-Seiten</source>
        <translation>%1 %2 – tools for the Zeigerle pages</translation>
    </message>
    <message>
        <source>Aufruf: %1 BEFEHL [OPTIONEN]</source>
        <translation>Usage: %1 COMMAND [OPTIONS]</translation>
    </message>
    <message>
        <source>Befehle:</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <source>%1 BEFEHL --help zeigt die Optionen eines Befehls.</source>
        <translation>%1 COMMAND --help shows the options of a command.</translation>
    </message>
    <message>
        <source>unbekannter Befehl &quot;%1&quot;</source>
        <translation>unknown command &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Aufruf: zeigerle-pflege pruefen [SEITE] [--ordner ORDNER] [--json]
                              [--pause MS] [--zeitlimit S]

Prüft die Links einer Seite (SEITE: die Rubrik oder ihre Datei, &quot;Musik&quot; oder
&quot;Musik.html&quot;) oder, ohne SEITE, aller Seiten, die _rubriken.txt nennt. Web-
Adressen werden angefragt (HEAD, wo nötig GET), Datei-Links und Pfade darauf
geprüft, ob die Datei da ist; mailto:, javascript: und Ähnliches nicht. Es wird
nichts geändert.

Für jeden Link, der nicht in Ordnung ist, eine Zeile, durch Tabulatoren
getrennt: Seite, Ergebnis, Status, Link, Endadresse (bei &quot;umgezogen&quot; der neue
Link); zuletzt eine Zusammenfassung. &quot;tot&quot; heißt: 404 oder 410 auf GET,
unbekannter Host oder zweimal abgelehnte Verbindung, fehlende Datei. &quot;unklar&quot;
ist nie ein Beweis für einen toten Link.

  --ordner ORDNER  der Ordner der Seiten (sonst der aktuelle)
  --json           alle Einträge mit Ergebnis als JSON
  --pause MS       Pause zwischen zwei Anfragen an einen Host (1000)
  --zeitlimit S    Zeitlimit jeder Anfrage in Sekunden (10)

Exit-Status: 0 kein toter Link, 1 mindestens ein toter Link, 2 Fehler.
</source>
        <translation>Usage: zeigerle-pflege pruefen [PAGE] [--ordner FOLDER] [--json]
                              [--pause MS] [--zeitlimit S]

Checks the links of one page (PAGE: the category or its file, &quot;Musik&quot; or
&quot;Musik.html&quot;) or, without PAGE, of every page that _rubriken.txt names. Web
addresses are asked (HEAD, where needed GET), file links and paths are
checked for whether the file is there; mailto:, javascript: and the like are
not. Nothing is changed.

For each link that is not in order, one line, separated by tabs: page,
result, status, link, final address (for &quot;moved&quot; the new link); a summary
last. &quot;dead&quot; means: 404 or 410 on GET, unknown host or a connection refused
twice, a missing file. &quot;unclear&quot; is never proof of a dead link.

  --ordner FOLDER  the folder of the pages (else the current one)
  --json           every entry with its result as JSON (German keys and values)
  --pause MS       pause between two requests to one host (1000)
  --zeitlimit S    time limit of each request in seconds (10)

Exit status: 0 no dead link, 1 at least one dead link, 2 error.
</translation>
    </message>
    <message>
        <source>--ordner ohne Ordner</source>
        <translation>--ordner without a folder</translation>
    </message>
    <message>
        <source>--pause braucht Millisekunden</source>
        <translation>--pause needs milliseconds</translation>
    </message>
    <message>
        <source>--zeitlimit braucht Sekunden</source>
        <translation>--zeitlimit needs seconds</translation>
    </message>
    <message>
        <source>prüft die Links einer Seite oder aller Seiten</source>
        <translation>checks the links of one page or of all pages</translation>
    </message>
    <message numerus="yes">
        <source>%n Link(s)</source>
        <translation>
            <numerusform>%n link</numerusform>
            <numerusform>%n links</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Rubrik(en)</source>
        <translation>
            <numerusform>%n category</numerusform>
            <numerusform>%n categories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Lesezeichen liegt/liegen in keinem Ordner: --ohne-ordner RUBRIK nennt die Rubrik dafür, --in RUBRIK nimmt alle in eine Rubrik</source>
        <translation>
            <numerusform>%n bookmark lies in no folder: --ohne-ordner CATEGORY names the category for it, --in CATEGORY takes all into one category</numerusform>
            <numerusform>%n bookmarks lie in no folder: --ohne-ordner CATEGORY names the category for them, --in CATEGORY takes all into one category</numerusform>
        </translation>
    </message>
    <message>
        <source>Aufruf: zeigerle-pflege abgleichen [--ordner ORDNER]

Führt die Konfliktkopien, die Syncthing, Nextcloud, ownCloud, Dropbox und
OneDrive neben die Seiten, _rubriken.txt und _geloescht.txt legen, in diese
zurück und entfernt sie danach; Einträge, die _geloescht.txt nennt, kommen
nicht wieder. Die Programme tun das selbst bei jedem Eintrag; für Ordner, in die
lange niemand einträgt, etwa stündlich aus cron.

  --ordner ORDNER  der Ordner der Seiten (sonst der aktuelle)

Exit-Status: 0 erledigt, 2 Fehler.
</source>
        <translation>Usage: zeigerle-pflege abgleichen [--ordner FOLDER]

Merges the conflict copies that Syncthing, Nextcloud, ownCloud, Dropbox and
OneDrive leave beside the pages, _rubriken.txt and _geloescht.txt back into
them and removes them afterwards; entries that _geloescht.txt names do not come
back. The programs do so themselves at every entry; for folders that nobody
enters into for a long time, run it from cron, hourly for instance.

  --ordner FOLDER  the folder of the pages (else the current one)

Exit status: 0 done, 2 error.
</translation>
    </message>
    <message>
        <source>Konfliktkopien zurückgeführt: %1; Einträge dazu: %2; gelöschte Einträge entfernt: %3</source>
        <translation>conflict copies merged: %1; entries added: %2; deleted entries removed: %3</translation>
    </message>
    <message>
        <source>Konfliktkopien der Sync-Programme in die Seiten zurückführen</source>
        <translation>merges the sync tools&apos; conflict copies back into the pages</translation>
    </message>
    <message>
        <source>an oder aus fehlt</source>
        <translation>on or off is missing</translation>
    </message>
    <message>
        <source>Die Suche ist ausgeschaltet.</source>
        <translation>The search is off.</translation>
    </message>
    <message>
        <source>Die Rubrik &quot;%1&quot; hat den Namen einer Seite der Suche; benennen Sie sie um, bevor Sie die Suche anschalten.</source>
        <translation>The category &quot;%1&quot; has the name of one of the search&apos;s pages; rename it before you switch the search on.</translation>
    </message>
    <message>
        <source>Die Suche ist angeschaltet: %1</source>
        <translation>The search is on: %1</translation>
    </message>
    <message>
        <source>die Suche für die Leser an- oder ausschalten</source>
        <translation>switch the readers&apos; search on or off</translation>
    </message>
    <message>
        <source>Aufruf: zeigerle-pflege suche an|aus [--ordner ORDNER]

Schaltet die Suche für die Leser der Seiten an oder aus. Mit &quot;an&quot; bekommt der
Ordner die Suchseite _suche.html, die neuesten Links (_neu.html, _neu.atom) und
zu jeder Rubrik ihre Suchdaten (_suche-RUBRIK.js); die Übersicht bekommt eine
Zeile mit einem Suchfeld. Die Programme halten sie bei jedem Eintrag aktuell.
Mit &quot;aus&quot; gehen diese Dateien und die Zeile wieder; die Seiten bleiben, wie sie
sind.

  --ordner ORDNER  der Ordner der Seiten (sonst der aktuelle)

Exit-Status: 0 erledigt, 2 Fehler.
</source>
        <translation>Usage: zeigerle-pflege suche an|aus [--ordner FOLDER]

Switches the search for the readers of the pages on (an) or off (aus). With
&quot;an&quot; the folder gets the search page _suche.html, the newest links
(_neu.html, _neu.atom) and for every category its search data
(_suche-CATEGORY.js); the overview gets a line with a search field. The
programs keep them current at every entry. With &quot;aus&quot; these files and the
line go again; the pages stay as they are.

  --ordner FOLDER  the folder of the pages (else the current one)

Exit status: 0 done, 2 error.
</translation>
    </message>
</context>
<context>
    <name>seiten</name>
    <message>
        <source>Datei %1 kann nicht erstellt werden</source>
        <translation>Cannot create the file %1</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht geöffnet werden</source>
        <translation>Cannot open the file %1</translation>
    </message>
    <message>
        <source>In %1 wird nichts geschrieben: Dieser Ordner ist über davfs2 eingehängt; schreiben mehrere Computer hinein, gehen Einträge verloren; nutzen Sie stattdessen eine SMB-Freigabe oder SFTP (sshfs).</source>
        <translation>Nothing is written to %1: this folder is mounted through davfs2; several computers writing it lose entries; use an SMB share or SFTP (sshfs) instead.</translation>
    </message>
    <message>
        <source>Die Seite %1 wird gerade von einem anderen Programm geschrieben. Es wurde nichts gespeichert. Bitte gleich noch einmal versuchen!</source>
        <translation>The page %1 is being written by another program right now. Nothing was saved. Please try again in a moment!</translation>
    </message>
    <message>
        <source>Dieser Link kann nicht eingetragen werden: Skript-Links sind nicht erlaubt.</source>
        <translation>This link cannot be entered: script links are not allowed.</translation>
    </message>
    <message>
        <source>Dieser Link kann nicht geöffnet werden: Skript-Links sind nicht erlaubt.</source>
        <translation>This link cannot be opened: script links are not allowed.</translation>
    </message>
    <message>
        <source>%1 und %2 weitere</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>Diese Rubriken werden übergangen, weil ihr Name nicht als Dateiname taugt: %1.</source>
        <translation>These categories are skipped because their names cannot be file names: %1.</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
</context>
<context>
    <name>start</name>
    <message>
        <source>Mehr dazu: %1 --help</source>
        <translation>More: %1 --help</translation>
    </message>
    <message>
        <source>Zeigt diese Hilfe.</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>Zeigt die Version.</source>
        <translation>Shows the version.</translation>
    </message>
    <message>
        <source>Fragt im Ordnerdialog nach dem Ordner der Seite, vorgeschlagen ist der zuletzt benutzte.</source>
        <translation>Asks for the site folder in the folder dialog, preset with the one used last.</translation>
    </message>
    <message>
        <source>ORDNER</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>Ordner der Seite; ohne ihn das Arbeitsverzeichnis.</source>
        <translation>The site folder; without it, the working directory.</translation>
    </message>
    <message>
        <source>[ORDNER]</source>
        <translation>[FOLDER]</translation>
    </message>
    <message>
        <source>Nur ein Ordner, bitte.</source>
        <translation>One folder only, please.</translation>
    </message>
    <message>
        <source>Entweder ein Ordner oder --ordner-waehlen.</source>
        <translation>Either a folder or --ordner-waehlen.</translation>
    </message>
    <message>
        <source>Den Ordner „%1“ gibt es nicht.</source>
        <translation>The folder “%1” does not exist.</translation>
    </message>
    <message>
        <source>„%1“ ist kein Ordner.</source>
        <translation>“%1” is not a folder.</translation>
    </message>
    <message>
        <source>In den Ordner „%1“ darf dieser Benutzer nicht wechseln.</source>
        <translation>This user may not enter the folder “%1”.</translation>
    </message>
    <message>
        <source>In den Ordner „%1“ lässt sich nicht wechseln: %2</source>
        <translation>Cannot enter the folder “%1”: %2</translation>
    </message>
    <message>
        <source>Trägt Links in die Seiten einer Linksammlung ein.</source>
        <translation>Enters links into the pages of a link collection.</translation>
    </message>
    <message>
        <source>Bearbeitet die Einträge auf den Seiten einer Linksammlung.</source>
        <translation>Edits the entries on the pages of a link collection.</translation>
    </message>
    <message>
        <source>Holt zu einem Link nie den Titel der Seite aus dem Netz.</source>
        <translation>Never fetches the title of a linked page from the network.</translation>
    </message>
    <message>
        <source>Im Ordner „%1“ gibt es noch keine Linksammlung (keine _rubriken.txt).</source>
        <translation>The folder “%1” holds no link collection yet (no _rubriken.txt).</translation>
    </message>
    <message>
        <source>Hier eine neue anlegen? Die Rubriken stehen dann in _rubriken.txt, eine je Zeile.</source>
        <translation>Make a new one here? Its categories then go into _rubriken.txt, one per line.</translation>
    </message>
</context>
</TS>
