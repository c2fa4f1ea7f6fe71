// The editor's "Datei" menu with browser bookmarks: the real window, its file dialog and
// choices answered through the seams, the site in a temporary folder compared byte for byte.
// Runs in UTC, so that ADD_DATE and the stamps convert the same everywhere.

#include "dateifehler.h"
#include "editorfenster.h"
#include "netzwerknamen.h"
#include "sperre.h"
#include "sprache.h"
#include "testordner.h"
#include "testseiten.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>

#include <optional>

using Antworten = QList<std::optional<QString>>;
using Dateien = QMap<QString, QByteArray>;
// Registering both aliases as metatypes lets QTest data columns hold them, because addColumn and
// QFETCH only accept types known to the meta-type system.
Q_DECLARE_METATYPE(Antworten)
Q_DECLARE_METATYPE(Dateien)

namespace {

// The two options of the import's first choice box; importieren compares the offered list to
// exactly these strings, so their wording must match the editor's.
const QString ordnerweise = QStringLiteral("Jeder Ordner in die Rubrik seines Namens");
const QString alleInEine = QStringLiteral("Alle in eine Rubrik");
// The sender text the import is expected to write. It only reads "u2 an PC8" because
// LesezeichenEditor installs that user and machine as the name source.
const QString importeur = QStringLiteral("Absender: u2 an PC8");

// Bach and Oper are already on the site's page "1 Musik". The browser file holds Bach again, with
// its link in other letter case and with the default port spelled out.
const QString bach = zeigerleEintrag(QStringLiteral("Bach für Söhne"), "https://bach.example/");
const QString oper = adminEintrag("Oper", "https://oper.example/?a=1&b=2", adminAbsender);

// Builds an entry line as the import writes it: the fixed sender, one space, then the entry's own
// stamp.
QString importiert(const QString& beschreibung, const QString& link, const QString& stempel) {
    return pages::eintragszeile(beschreibung, link, importeur + u' ' + stempel);
}

// A page that the import wrote at the fixed time.
QByteArray importSeite(const QString& rubrik, const QStringList& eintraege) {
    // The page itself carries festerStempel, while each entry line keeps the stamp it was given.
    return testhilfe::unterseite(eintraege, {editor::anwendungsTitel, importeur, rubrik, festerStempel});
}

// The index belongs to no category, so its category field is an empty string.
QByteArray indexSeite(const QStringList& rubriken) {
    return testhilfe::indexseite(rubriken, {editor::anwendungsTitel, importeur, QString(), festerStempel});
}

// Chor's stamp comes from its ADD_DATE. Its DD note is not part of the expected entry line.
const QString chor = importiert("Chor", "https://chor.example/", "02.11.2026 07:30:15");
// The links of "1 Musik" after a folder-by-folder import. Chor has joined, and the Bach duplicate
// was not added a second time.
const QStringList musikDanach{"https://bach.example/", "https://chor.example/",
                              "https://oper.example/?a=1&b=2"};

// The files that the file below, imported folder by folder, leaves changed.
Dateien ordnerweiseGeschrieben() {
    // Lose lies outside every folder, so it lands in the category named by the second answer, "3
    // Neu".
    const QString lose = importiert("Lose", "https://lose.example/", "01.11.2026 12:00:00");
    // Wein's title is only blanks, so its link stands in as the description. It has no ADD_DATE,
    // so it gets festerStempel.
    const QString wein = importiert("http://wein.example/", "http://wein.example/", festerStempel);
    // The new categories are appended after the old ones, and the nested folder is named "Küche -
    // Wein" by joining its path. The category file is compared as Latin-1 bytes. "2 Kunst" stays
    // untouched, so it is not in this map, and no "Küche" page exists because that folder holds
    // only the bookmarklet directly.
    return {{pages::rubrikenDatei, u"1 Musik\r\n2 Kunst\r\n3 Neu\r\nKüche - Wein\r\n"_qs.toLatin1()},
            {pages::indexSeite, indexSeite({"1 Musik", "2 Kunst", "3 Neu", u"Küche - Wein"_qs})},
            {"1 Musik.html", importSeite("1 Musik", {bach, chor, oper})},
            {"3 Neu.html", importSeite("3 Neu", {lose})},
            {u"Küche - Wein.html"_qs, importSeite(u"Küche - Wein"_qs, {wein})}};
}

// As a browser exports it: a bookmark outside any folder, a duplicate of a link the site holds
// (written otherwise), a nested folder, a title of blanks, a bookmarklet.
const QByteArray browserDatei =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
    "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n"
    "    <DT><A HREF=\"https://lose.example/\" ADD_DATE=\"1793534400\">Lose</A>\n"
    "    <DT><H3 ADD_DATE=\"1793534400\">1 Musik</H3>\n    <DL><p>\n"
    "        <DT><A HREF=\"HTTPS://Bach.example:443/\" ADD_DATE=\"1793534400\">"
    "Bach doppelt</A>\n"
    "        <DT><A HREF=\"https://chor.example/\" ADD_DATE=\"1793604615\">Chor</A>\n"
    "        <DD>Probe dienstags\n"
    "    </DL><p>\n"
    "    <DT><H3>K\xC3\xBC"
    "che</H3>\n    <DL><p>\n"
    "        <DT><H3>Wein</H3>\n        <DL><p>\n"
    "            <DT><A HREF=\"http://wein.example/\">  </A>\n"
    "        </DL><p>\n"
    "        <DT><A HREF=\"javascript:alert(1)\">Skript</A>\n"
    "    </DL><p>\n"
    "</DL><p>\n";

// The editor as user u2 on PC8, who imports.
class LesezeichenEditor : public Editor {
public:
    // Every LesezeichenEditor makes the import's sender read as u2 on PC8. Without this, the
    // expected sender text would depend on the machine the tests run on.
    LesezeichenEditor() {
        pages::setzeNamenQuelle([](QString& benutzer, QString& rechner) {
            benutzer = QStringLiteral("u2");
            rechner = QStringLiteral("PC8");
        });
    }
    // Installs an empty source again, so later tests in the process do not inherit the fixed
    // names.
    ~LesezeichenEditor() { pages::setzeNamenQuelle({}); }

    // Looks up the action by its object name and triggers it the same way a menu click would.
    void ausloesen(const char* aktion) const { w<QAction>(QString::fromLatin1(aktion))->trigger(); }
};

// A site folder "site" inside the test folder, so that the bookmark files lie beside it:
// two categories, one page with two entries, one with none.
struct Site {
    // The folder member is built before the constructor body runs. daneben expects its path to be
    // the folder that was current at that moment: files written as "../name" from inside site are
    // later found at ordner.pfad()/name.
    Testordner ordner;
    Site() {
        QDir().mkdir("site");
        // From here on, relative paths and ordnerInhalt see only the site. A bookmark file written
        // one level up therefore never shows up in a snapshot.
        QDir::setCurrent("site");
        Testordner::schreibe(pages::rubrikenDatei, "1 Musik\r\n2 Kunst\r\n");
        Testordner::schreibe("1 Musik.html", zeigerleSeite({bach, oper}, "1 Musik"));
        Testordner::schreibe("2 Kunst.html", zeigerleSeite({}, "2 Kunst"));
    }
    QString daneben(const QString& name) const { return ordner.pfad() + u'/' + name; }
};

// Snapshots every file in the current folder, hidden and system files included, as name to bytes.
// Comparing two snapshots catches any file that was added, removed or changed; subfolders are not
// listed.
Dateien ordnerInhalt() {
    Dateien inhalt;
    for (const QString& n : QDir().entryList(QDir::Files | QDir::Hidden | QDir::System))
        inhalt[n] = Testordner::lies(n);
    return inhalt;
}

} // namespace

// QTest runs these slots in declaration order. Each test builds its own Site and editor, so no
// files carry over from one test to the next.
class TstEditorLesezeichen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void menue();
    void exportieren_data();
    void exportieren();
    void importieren_data();
    void importieren();
    void nichtsGeschrieben_data();
    void nichtsGeschrieben();
    void gesperrteSeite();
};

// Checks the environment instead of setting it, so a run that is not in UTC or not in German fails
// here, before any comparison of stamps or texts.
void TstEditorLesezeichen::initTestCase() {
    // This epoch value must read 09:05 for Oper's ADD_DATE and its "09:05:00" stamp in exportieren
    // to agree, and that holds only in UTC.
    QCOMPARE(QDateTime::fromSecsSinceEpoch(1797325500).time(), QTime(9, 5, 0)); // runs in UTC
    // The messages, the menu texts and Qt's own button labels checked below are all the German
    // ones.
    QCOMPARE(start::spracheLaden(), QStringLiteral("de"));
}

// "Datei" comes first in the bar, before the link check and the help, and the form keeps its place.
void TstEditorLesezeichen::menue() {
    // The site is created before the editor, so the editor starts inside the site folder.
    Site site;
    LesezeichenEditor e;
    QVERIFY(e.starte());
    const QList<QAction*> menues = e.w<QMenuBar>("Menueleiste")->actions();
    // Exactly three menus, in a fixed order: Datei, Links, Hilfe.
    QCOMPARE(menues.size(), 3);
    QCOMPARE(menues[0]->menu()->objectName(), QStringLiteral("M_Datei"));
    QCOMPARE(menues[0]->text(), QStringLiteral("&Datei"));
    QCOMPARE(menues[1]->menu()->objectName(), QStringLiteral("M_Links"));
    QCOMPARE(menues[2]->menu()->objectName(), QStringLiteral("M_Hilfe"));
    QStringList eintraege;
    for (const QAction* a : menues[0]->menu()->actions())
        eintraege << a->objectName() + u' ' + a->text();
    // Separators have an empty object name and an empty text, so each one appears in this list as
    // a single space.
    QCOMPARE(eintraege, (QStringList{u"A_LesezeichenExportieren Als Lesezeichen &exportieren…"_qs,
                                     u"A_LesezeichenImportieren Lesezeichen &importieren…"_qs, u" "_qs,
                                     u"A_Suche &Suche für die Leser"_qs, u" "_qs, u"A_Beenden &Beenden"_qs}));
    // The choice boxes are Qt's own; their buttons speak German too.
    const QDialogButtonBox knoepfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The Cancel button reads "Abbrechen" only if spracheLaden has also loaded Qt's own
    // translation.
    QCOMPARE(knoepfe.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

void TstEditorLesezeichen::exportieren_data() {
    QTest::addColumn<QString>("was"); // the choice of pages
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QString>("nachricht"); // %1: the path
    // The header is identical in every row; only the categories after it differ.
    const QByteArray kopf = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                            "<TITLE>Zeigerle</TITLE>\n<H1>Zeigerle</H1>\n<DL><p>\n";
    // Umlauts are written as UTF-8 bytes, and "&" in a link becomes "&amp;". Each entry's sender
    // and stamp go into a DD line, and the stamp becomes ADD_DATE; for example, Oper's 09:05:00 is
    // written as 1797325500.
    const QByteArray musik =
        "    <DT><H3>1 Musik</H3>\n    <DL><p>\n"
        "        <DT><A HREF=\"https://bach.example/\" ADD_DATE=\"1797271200\">"
        "Bach f\xC3\xBCr S\xC3\xB6hne</A>\n"
        "        <DD>Absender: u1 an PC7 14.12.2026 18:00:00\n"
        "        <DT><A HREF=\"https://oper.example/?a=1&amp;b=2\" ADD_DATE=\"1797325500\">"
        "Oper</A>\n"
        "        <DD>Absender: ADMIN 15.12.2026 09:05:00\n"
        "    </DL><p>\n";
    // An empty category is still exported, as a DL without entries. The count therefore reads 2
    // links from 2 categories.
    QTest::newRow("die ganze Site") << "Alle Rubriken"
                                    << kopf + musik +
                                           "    <DT><H3>2 Kunst</H3>\n    <DL><p>\n    </DL><p>\n</DL><p>\n"
                                    << "2 Links aus 2 Rubriken nach %1 exportiert.";
    QTest::newRow("eine Seite") << "1 Musik" << kopf + musik + "</DL><p>\n"
                                << "2 Links aus 1 Rubrik nach %1 exportiert.";
    // With no links on the page, the message uses "0 Links", in the plural.
    QTest::newRow("leere Seite") << "2 Kunst"
                                 << kopf + "    <DT><H3>2 Kunst</H3>\n    <DL><p>\n    </DL><p>\n</DL><p>\n"
                                 << "0 Links aus 1 Rubrik nach %1 exportiert.";
}

void TstEditorLesezeichen::exportieren() {
    QFETCH(QString, was);
    QFETCH(QByteArray, datei);
    QFETCH(QString, nachricht);
    Site site;
    const Dateien vorher = ordnerInhalt();
    LesezeichenEditor e;
    QVERIFY(e.starte());
    // Export asks only one choice, which of the pages to export, so a single answer is queued.
    e.auswahlAntworten = {was};
    // The target file lies beside the site, so writing it leaves the site's snapshot unchanged.
    e.dateiAntwort = site.daneben("lesezeichen.html");
    e.ausloesen("A_LesezeichenExportieren");

    QCOMPARE(e.auswahlen.size(), 1);
    // "Alle Rubriken" comes first, followed by the categories in the order of the category file.
    QCOMPARE(e.auswahlen[0].moeglichkeiten, (QStringList{"Alle Rubriken", "1 Musik", "2 Kunst"}));
    QCOMPARE(e.dateiDialoge.size(), 1);
    QCOMPARE(e.dateiDialoge[0].art, gui::DateiDialog::Art::Speichern);
    // The written file must match byte for byte, line endings and escapes included.
    QCOMPARE(Testordner::lies(e.dateiAntwort), datei);
    QCOMPARE(e.texte(), QStringList{nachricht.arg(e.dateiAntwort)});
    // Export must not touch any file of the site.
    QCOMPARE(ordnerInhalt(), vorher);
}

void TstEditorLesezeichen::importieren_data() {
    QTest::addColumn<Antworten>("antworten");
    QTest::addColumn<QString>("bilanz");
    QTest::addColumn<Dateien>("geschrieben"); // the files that changed, as they are afterwards
    QTest::addColumn<QStringList>("links");   // of the page loaded in the editor afterwards
    QTest::addColumn<QString>("zweitesMal");  // the figures of the same import once more

    const QString lose = importiert("Lose", "https://lose.example/", "01.11.2026 12:00:00");
    const QString wein = importiert("http://wein.example/", "http://wein.example/", festerStempel);
    // Counted from browserDatei: Chor, Lose and Wein are new, 3 links in 1 Musik, 3 Neu and Küche
    // - Wein, of which 2 categories are new. Bach doppelt counts as the 1 duplicate, and the
    // bookmarklet is the 1 not importable. On the second run all 4 importable bookmarks are
    // duplicates.
    QTest::newRow("Ordner für Ordner")
        << Antworten{ordnerweise, QStringLiteral("3 Neu")}
        << "3 neue Links in 3 Rubriken (davon 2 neue Rubriken), 1 Dublette übersprungen, 1 nicht importierbar"
        << ordnerweiseGeschrieben() << musikDanach
        << "0 neue Links in 0 Rubriken (davon 0 neue Rubriken), 4 Dubletten übersprungen, 1 nicht "
           "importierbar";
    // Into the existing "2 Kunst", Bach doppelt is not a duplicate, because that page does not
    // hold Bach. It is imported with its link exactly as written. The expected order puts Lose
    // last, although the browser lists it first.
    QTest::newRow("alle in eine")
        << Antworten{alleInEine, QStringLiteral("2 Kunst")}
        << "4 neue Links in 1 Rubrik (davon 0 neue Rubriken), 0 Dubletten übersprungen, 1 nicht importierbar"
        << Dateien{{"2 Kunst.html",
                    importSeite("2 Kunst", {importiert("Bach doppelt", "HTTPS://Bach.example:443/",
                                                       "01.11.2026 12:00:00"),
                                            chor, wein, lose})}}
        << QStringList{"https://bach.example/", "https://oper.example/?a=1&b=2"}
        << "0 neue Links in 0 Rubriken (davon 0 neue Rubriken), 4 Dubletten übersprungen, 1 nicht "
           "importierbar";
    // A name that is not in the list creates a new category. It is appended to the category file
    // and to the index, and its page is written.
    QTest::newRow("alle in eine neue")
        << Antworten{alleInEine, QStringLiteral("Aus dem Browser")}
        << "4 neue Links in 1 Rubrik (davon 1 neue Rubrik), 0 Dubletten übersprungen, 1 nicht importierbar"
        << Dateien{{pages::rubrikenDatei, "1 Musik\r\n2 Kunst\r\nAus dem Browser\r\n"},
                   {pages::indexSeite, indexSeite({"1 Musik", "2 Kunst", "Aus dem Browser"})},
                   {"Aus dem Browser.html",
                    importSeite("Aus dem Browser", {importiert("Bach doppelt", "HTTPS://Bach.example:443/",
                                                               "01.11.2026 12:00:00"),
                                                    chor, wein, lose})}}
        << QStringList{"https://bach.example/", "https://oper.example/?a=1&b=2"}
        << "0 neue Links in 0 Rubriken (davon 0 neue Rubriken), 4 Dubletten übersprungen, 1 nicht "
           "importierbar";
}

// With a page loaded: the figures asked before and told after, the files as the import leaves
// them, the loaded page and the selector up to date; the same file once more writes nothing.
void TstEditorLesezeichen::importieren() {
    QFETCH(Antworten, antworten);
    QFETCH(QString, bilanz);
    QFETCH(Dateien, geschrieben);
    QFETCH(QStringList, links);
    QFETCH(QString, zweitesMal);
    Site site;
    // The bookmark file lies one level up, beside the site, so it stays out of every snapshot.
    Testordner::schreibe("../bookmarks.html", browserDatei);
    // The expected folder is the snapshot from before the import, with the row's changed files
    // laid over it.
    Dateien erwartet = ordnerInhalt();
    for (auto it = geschrieben.cbegin(); it != geschrieben.cend(); ++it)
        erwartet[it.key()] = it.value();

    LesezeichenEditor e;
    QVERIFY(e.starte());
    // A page is loaded so the test can check that the editor reloads it after the import.
    e.waehle("1 Musik.html");
    e.dateiAntwort = site.daneben("bookmarks.html");
    e.auswahlAntworten = antworten;
    e.ausloesen("A_LesezeichenImportieren");

    QCOMPARE(e.dateiDialoge.size(), 1);
    QCOMPARE(e.dateiDialoge[0].art, gui::DateiDialog::Art::Oeffnen);
    // Exactly two choices are asked: first the kind of import, then the category.
    QCOMPARE(e.auswahlen.size(), 2);
    QCOMPARE(e.auswahlen[0].moeglichkeiten, (QStringList{ordnerweise, alleInEine}));
    QCOMPARE(e.auswahlen[1].moeglichkeiten, (QStringList{"1 Musik", "2 Kunst"}));
    // The category choice must also accept a new name, which the "neu" flag records.
    QVERIFY(e.auswahlen[1].neu);
    // The figures are shown twice: first in the question before writing, then in the report after
    // it.
    QCOMPARE(e.texte(), (QStringList{bilanz + ".\nJetzt importieren?", "Importiert: " + bilanz + "."}));
    QCOMPARE(e.dialoge[0].art, gui::Dialog::Art::Frage);
    QCOMPARE(ordnerInhalt(), erwartet);
    // The loaded "1 Musik" shows its links as they are after the import.
    QCOMPARE(e.spalte(e.links()), links);
    // Every page the import wrote, except the index, must appear in the file selector.
    for (auto it = geschrieben.cbegin(); it != geschrieben.cend(); ++it)
        if (it.key().endsWith(".html") && it.key() != pages::indexSeite)
            QVERIFY2(e.dateien()->findText(it.key()) >= 0, qPrintable(it.key()));

    // The recorded dialogs are cleared so that texte() holds only the second run's messages.
    e.dialoge.clear();
    e.auswahlAntworten = antworten;
    e.ausloesen("A_LesezeichenImportieren");
    // A second identical import asks no question; it only reports that there is nothing to import.
    QCOMPARE(e.texte(), QStringList{"Nichts zu importieren: " + zweitesMal + "."});
    QCOMPARE(ordnerInhalt(), erwartet);
}

// Cancelled at each step, refused, or no bookmark file: the folder stays as it was.
void TstEditorLesezeichen::nichtsGeschrieben_data() {
    QTest::addColumn<QByteArray>("datei"); // empty: the file dialog is cancelled
    QTest::addColumn<Antworten>("antworten");
    QTest::addColumn<bool>("ja");
    QTest::addColumn<QStringList>("texte"); // %1: the file's path
    // The empty byte array also serves as the signal that the file dialog is answered with an
    // empty path.
    QTest::newRow("keine Datei gewählt") << QByteArray() << Antworten{} << true << QStringList{};
    // With no answers queued, the very first choice counts as cancelled.
    QTest::newRow("Art abgebrochen") << browserDatei << Antworten{} << true << QStringList{};
    QTest::newRow("Rubrik abgebrochen") << browserDatei << Antworten{alleInEine} << true << QStringList{};
    // A category name made only of blanks ends the import without any message.
    QTest::newRow("Rubrik leer") << browserDatei << Antworten{ordnerweise, QString(" ")} << true
                                 << QStringList{};
    // The preview question is shown, and answering no writes nothing.
    QTest::newRow("Nein") << browserDatei << Antworten{ordnerweise, QStringLiteral("3 Neu")} << false
                          << QStringList{"3 neue Links in 3 Rubriken (davon 2 neue Rubriken), 1 Dublette "
                                         "übersprungen, 1 nicht importierbar.\nJetzt importieren?"};
    // "index" is refused as a category name, and the message says why.
    QTest::newRow("Rubrik taugt nicht")
        << browserDatei << Antworten{alleInEine, QStringLiteral("index")} << true
        << QStringList{"„index“ kann keine Rubrik sein: der Name taugt nicht als Dateiname einer Seite."};
    // A file that lacks the bookmark doctype is rejected with its path in the message.
    QTest::newRow("eine Webseite") << QByteArray(
                                          "<!DOCTYPE html>\n<html><head><title>Lesezeichen</title></head>\n"
                                          "<body><a href=\"https://a.example/\">A</a></body></html>\n")
                                   << Antworten{ordnerweise} << true
                                   << QStringList{
                                          "Datei %1 ist keine Lesezeichendatei (sie beginnt nicht mit "
                                          "<!DOCTYPE NETSCAPE-Bookmark-file-1>)"};
}

void TstEditorLesezeichen::nichtsGeschrieben() {
    QFETCH(QByteArray, datei);
    QFETCH(Antworten, antworten);
    QFETCH(bool, ja);
    QFETCH(QStringList, texte);
    Site site;
    if (!datei.isEmpty())
        Testordner::schreibe("../bookmarks.html", datei);
    const Dateien vorher = ordnerInhalt();
    LesezeichenEditor e;
    QVERIFY(e.starte());
    // An empty path answers the file dialog the way Cancel would.
    e.dateiAntwort = datei.isEmpty() ? QString() : site.daneben("bookmarks.html");
    e.auswahlAntworten = antworten;
    // The yes/no answer given to the preview question.
    e.antwort = ja;
    e.ausloesen("A_LesezeichenImportieren");
    // The path is substituted only here, because the file dialog's answer is known only at this
    // point.
    for (QString& t : texte)
        t.replace(QStringLiteral("%1"), e.dateiAntwort);
    QCOMPARE(e.texte(), texte);
    QCOMPARE(ordnerInhalt(), vorher);
}

// A page held by another program stops the import there: what was written stays, the editor
// shows it, and the same import again adds the rest, ending as one import without the lock.
void TstEditorLesezeichen::gesperrteSeite() {
    Site site;
    Testordner::schreibe("../bookmarks.html", browserDatei);
    Dateien erwartet = ordnerInhalt();
    const Dateien geschrieben = ordnerweiseGeschrieben();
    for (auto it = geschrieben.cbegin(); it != geschrieben.cend(); ++it)
        erwartet[it.key()] = it.value();
    LesezeichenEditor e;
    QVERIFY(e.starte());
    e.waehle("1 Musik.html");
    e.dateiAntwort = site.daneben("bookmarks.html");
    e.auswahlAntworten = {ordnerweise, QStringLiteral("3 Neu")};
    // The lock's waiting time is global, so the old value is kept and restored after the import.
    const int wartezeit = pages::SeitenSperre::wartezeit();
    // A short wait makes the import give up on the locked page quickly, instead of stalling the
    // test.
    pages::SeitenSperre::setzeWartezeit(100);
    {
        // The lock stands for another program holding "1 Musik.html". It is released when the
        // block ends, right after the import.
        const pages::SeitenSperre anderer("1 Musik.html");
        e.ausloesen("A_LesezeichenImportieren");
    }
    pages::SeitenSperre::setzeWartezeit(wartezeit);
    // The first dialog is the preview question; the second is the error about the locked page.
    QCOMPARE(e.dialoge.size(), 2);
    QCOMPARE(e.dialoge[1].art, gui::Dialog::Art::Fehler);
    QCOMPARE(e.dialoge[1].text, gui::fehlerText(pages::SperrFehler("1 Musik.html").text()));
    // "3 Neu.html" is already written in its final form, while "1 Musik.html" keeps its old
    // content.
    QCOMPARE(Testordner::lies("3 Neu.html"), geschrieben["3 Neu.html"]);
    QCOMPARE(Testordner::lies("1 Musik.html"), zeigerleSeite({bach, oper}, "1 Musik"));
    QVERIFY(e.dateien()->findText(u"Küche - Wein.html"_qs) >= 0);

    e.dialoge.clear();
    e.auswahlAntworten = {ordnerweise, QStringLiteral("3 Neu")};
    e.ausloesen("A_LesezeichenImportieren");
    // Entry 0 is the question, so the report is read at index 1. These figures differ from an
    // uninterrupted run, yet the files afterwards must equal those of a single import without the
    // lock.
    QCOMPARE(e.texte().value(1), "Importiert: 2 neue Links in 2 Rubriken (davon 0 neue Rubriken), 2 "
                                 "Dubletten übersprungen, 1 nicht importierbar.");
    QCOMPARE(ordnerInhalt(), erwartet);
    // The loaded page now shows Chor, which was added on the second run.
    QCOMPARE(e.spalte(e.links()), musikDanach);
}

QTEST_MAIN(TstEditorLesezeichen)
#include "tst_editor_lesezeichen.moc"
