<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>TForm1</name>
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
        <source>Die Seite %1 wird gerade von einem anderen Programm geschrieben. Es wurde nichts gespeichert. Bitte gleich noch einmal versuchen!</source>
        <translation>The page %1 is being written by another program right now. Nothing was saved. Please try again in a moment!</translation>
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
</context>
</TS>
