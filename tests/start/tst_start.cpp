// The command line and the change into the site folder, without a window. Runs as an ordinary
// user, so a folder without entry rights is really refused.

#include "befehlszeile.h"
#include "dateifehler.h"
#include "sprache.h"
#include "testdateien.h"
#include "testordner.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

const start::Programm programm{"zeigerle", "Trägt Links ein."};

} // namespace

// Exercises the start-up helpers in turn: choosing the language, reading the command line,
// changing into a folder and accepting it as the site; the last two change the process's current
// folder and put it back.
class TstStart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sprache_data();
    void sprache();
    void aufruf_data();
    void aufruf();
    void eigenerSchalter();
    void ordnerBetreten_data();
    void ordnerBetreten();
    void seiteAnnehmen_data();
    void seiteAnnehmen();

private:
    // Scratch settings folder that lives for the whole test case, so remembered folders are
    // written here rather than into the running user's own configuration.
    QTemporaryDir m_einstellungen;
};

void TstStart::initTestCase() {
    QVERIFY(m_einstellungen.isValid());
    // Set before anything reads settings, since Qt looks up the configuration location through
    // this variable on Linux.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_einstellungen.path()));
    // The suite's German user, with Qt's own texts of the command line in German too.
    QCOMPARE(start::spracheLaden(), QStringLiteral("de"));
}

// The rows pin the rule: the first preference whose language is German or English wins, whatever
// its region; when none is, or the list is empty or "C", English is chosen, e.g. {"fr", "de"}
// gives "de" but {"en-GB", "de"} gives "en".
void TstStart::sprache_data() {
    QTest::addColumn<QStringList>("sprachen"); // the user's, first preference first
    QTest::addColumn<QString>("sprache");

    QTest::newRow("amerikanisch") << QStringList{"en-US", "en-Latn-US", "en"} << "en";
    QTest::newRow("britisch") << QStringList{"en-GB"} << "en";
    QTest::newRow("deutsch") << QStringList{"de-DE", "de"} << "de";
    QTest::newRow("schweizerisch") << QStringList{"de-CH"} << "de";
    QTest::newRow("C") << QStringList{"C"} << "en";
    QTest::newRow("franzoesisch") << QStringList{"fr-FR", "fr"} << "en";
    QTest::newRow("franzoesisch, dann englisch") << QStringList{"fr", "en"} << "en";
    QTest::newRow("franzoesisch, dann deutsch") << QStringList{"fr", "de"} << "de";
    QTest::newRow("deutsch vor englisch") << QStringList{"de", "en"} << "de";
    QTest::newRow("englisch vor deutsch") << QStringList{"en-GB", "de"} << "en";
    QTest::newRow("keine") << QStringList{} << "en";
}

void TstStart::sprache() {
    QFETCH(QStringList, sprachen);
    QFETCH(QString, sprache);
    QCOMPARE(start::spracheFuer(sprachen), sprache);
}

// Exit code 0 is expected for help and version and 2 for faulty calls; ausgabe and meldung are
// substrings looked for in what is printed normally and as an error.
void TstStart::aufruf_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("ende"); // -1: the program goes on
    QTest::addColumn<QString>("ordner");
    QTest::addColumn<bool>("waehlen");
    QTest::addColumn<QString>("ausgabe"); // contained in it
    QTest::addColumn<QString>("meldung"); // contained in it

    QTest::newRow("ohne Ordner") << QStringList{} << -1 << "" << false << ""
                                 << "";
    QTest::newRow("Ordner") << QStringList{"/srv/seite"} << -1 << "/srv/seite" << false << ""
                            << "";
    // "--" ends the options, so "-seite" is taken as the folder and not as an unknown switch.
    QTest::newRow("Ordner mit Minus") << QStringList{"--", "-seite"} << -1 << "-seite" << false << ""
                                      << "";
    QTest::newRow("waehlen") << QStringList{"--ordner-waehlen"} << -1 << "" << true << ""
                             << "";
    QTest::newRow("Hilfe") << QStringList{"--help"} << 0 << "" << false
                           << " [Optionen] [ORDNER]\nTrägt Links ein.\n\nOptionen:\n  -h, --help  "
                           << "";
    QTest::newRow("Hilfe waehlen") << QStringList{"--help"} << 0 << "" << false
                                   << "  --ordner-waehlen  Fragt im Ordnerdialog"
                                   << "";
    // A help switch wins over a folder given beside it: help is printed, the program exits and no
    // folder is taken.
    QTest::newRow("Hilfe kurz") << QStringList{"-h", "/srv"} << 0 << "" << false << "Trägt Links ein."
                                << "";
    QTest::newRow("Version") << QStringList{"--version"} << 0 << "" << false << "zeigerle 1.0\n"
                             << "";
    QTest::newRow("unbekannt") << QStringList{"--bla"} << 2 << "" << false << ""
                               << "zeigerle: Unbekannte Option „bla“.\nMehr dazu: zeigerle --help\n";
    QTest::newRow("zwei Ordner") << QStringList{"a", "b"} << 2 << "" << false << ""
                                 << "zeigerle: Nur ein Ordner, bitte.\n";
    QTest::newRow("Ordner und waehlen") << QStringList{"a", "--ordner-waehlen"} << 2 << "" << false << ""
                                        << "Entweder ein Ordner oder --ordner-waehlen.";
}

void TstStart::aufruf() {
    QFETCH(QStringList, argumente);
    QFETCH(int, ende);
    QFETCH(QString, ordner);
    QFETCH(bool, waehlen);
    QFETCH(QString, ausgabe);
    QFETCH(QString, meldung);

    // The program's own name is put in front as the first argument, as the system passes it.
    const start::Aufruf a = start::befehlszeile(QStringList{"zeigerle"} + argumente, programm);
    // value_or(-1) turns "goes on" into the table's -1.
    QCOMPARE(a.ende.value_or(-1), ende);
    QVERIFY2(a.ausgabe.contains(ausgabe), qPrintable(a.ausgabe));
    QVERIFY2(a.meldung.contains(meldung), qPrintable(a.meldung));
    // contains() with an empty string always holds, so these two lines check that an empty
    // expectation really means nothing was printed.
    QCOMPARE(a.ausgabe.isEmpty(), ausgabe.isEmpty());
    QCOMPARE(a.meldung.isEmpty(), meldung.isEmpty());
    // Folder and choice are only checked when the program goes on; after an exit their values are
    // not part of the result.
    if (!a.ende) {
        QCOMPARE(a.ordner, ordner);
        QCOMPARE(a.ordnerWaehlen, waehlen);
    }
}

// A switch only one program knows: the other refuses it.
void TstStart::eigenerSchalter() {
    const start::Programm mit{"zeigerle", "Trägt Links ein.", {{"ohne-titelabruf", "Holt keine Titel."}}};
    start::Aufruf a = start::befehlszeile({"zeigerle", "--ohne-titelabruf", "/srv/seite"}, mit);
    QVERIFY(!a.ende);
    QCOMPARE(a.schalter, QStringList{"ohne-titelabruf"});
    QCOMPARE(a.ordner, QStringLiteral("/srv/seite"));
    QVERIFY(start::befehlszeile({"zeigerle"}, mit).schalter.isEmpty());
    a = start::befehlszeile({"zeigerle", "--help"}, mit);
    QVERIFY2(a.ausgabe.contains("--ohne-titelabruf") && a.ausgabe.contains("Holt keine Titel."),
             qPrintable(a.ausgabe));
    // The same switch given to a program that does not declare it is a faulty call.
    QCOMPARE(start::befehlszeile({"_ZeigerleEditor", "--ohne-titelabruf"}, programm).ende,
             start::aufrufFehler);
}

// grund holds a %1 that is filled with the full path of the tried folder before comparing.
void TstStart::ordnerBetreten_data() {
    QTest::addColumn<QString>("name");  // inside the scratch folder
    QTest::addColumn<QString>("grund"); // empty: entered

    QTest::newRow("Ordner") << "seite"
                            << "";
    QTest::newRow("fehlt") << "fehlt"
                           << "Den Ordner „%1“ gibt es nicht.";
    QTest::newRow("Datei") << "datei"
                           << "„%1“ ist kein Ordner.";
    QTest::newRow("ohne Rechte") << "zu"
                                 << "In den Ordner „%1“ darf dieser Benutzer nicht wechseln.";
}

void TstStart::ordnerBetreten() {
    QFETCH(QString, name);
    QFETCH(QString, grund);
    // Skipped for root, since root may enter a folder even without its execute right.
    if (name == u"zu" && Testordner::istRoot())
        QSKIP("root enters every folder; runs as an ordinary user through unprivilegiert.sh");
#ifdef Q_OS_WIN
    if (name == u"zu")
        QSKIP("a folder's rights are an access list on Windows, which QFile::setPermissions leaves alone");
#endif

    QTemporaryDir ort;
    QDir d(ort.path());
    QVERIFY(d.mkdir("seite") && d.mkdir("zu"));
    Testordner::schreibe(d.filePath("datei"), "x");
    // Without the owner's execute right an ordinary user cannot change into "zu"; this is done in
    // every row, the other rows leave that folder alone.
    QVERIFY(QFile::setPermissions(d.filePath("zu"), QFile::ReadOwner | QFile::WriteOwner));
    const QString vorher = QDir::currentPath();
    const QString letzter = start::letzterOrdner();
    const QString pfad = d.filePath(name);

    const std::optional<QString> ergebnis = start::ordnerBetreten(pfad);
    if (grund.isEmpty()) {
        QVERIFY2(!ergebnis, qPrintable(ergebnis.value_or(QString())));
        // Compared with the canonical path, because the current folder is reported with symbolic
        // links resolved and the scratch path may contain some.
        QCOMPARE(QDir::currentPath(), QFileInfo(pfad).canonicalFilePath());
        // Put back so later rows and tests, and the removal of the scratch folder, do not run from
        // inside it.
        QDir::setCurrent(vorher);
    } else {
        QCOMPARE(ergebnis.value_or(QString()), grund.arg(pfad));
        QCOMPARE(QDir::currentPath(), vorher);
    }
    // Remembered only once it is known to be the site (seiteAnnehmen).
    QCOMPARE(start::letzterOrdner(), letzter);
    // Execute right given back so the scratch folder and "zu" inside it can be removed when ort
    // goes out of scope.
    QFile::setPermissions(d.filePath("zu"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The rows pin the rule: a folder that already holds a category list is accepted without a
// question, even read-only; otherwise the user is asked, and "Ja" creates an empty list, which
// fails in a read-only folder.
void TstStart::seiteAnnehmen_data() {
    QTest::addColumn<bool>("seite");      // the folder holds a category list
    QTest::addColumn<bool>("ja");         // the answer, where it is asked
    QTest::addColumn<bool>("schreibbar"); // the folder
    QTest::addColumn<bool>("angenommen");

    QTest::newRow("a site") << true << false << true << true;
    QTest::newRow("a site, read-only") << true << false << false << true;
    QTest::newRow("no site, Ja") << false << true << true << true;
    QTest::newRow("no site, Nein") << false << false << true << false;
    QTest::newRow("no site, Ja, read-only") << false << true << false << false;
}

void TstStart::seiteAnnehmen() {
    QFETCH(bool, seite);
    QFETCH(bool, ja);
    QFETCH(bool, schreibbar);
    QFETCH(bool, angenommen);
    if (!schreibbar && Testordner::istRoot())
        QSKIP("root writes into every folder; runs as an ordinary user through unprivilegiert.sh");
#ifdef Q_OS_WIN
    if (!schreibbar)
        QSKIP("a folder's rights are an access list on Windows, which QFile::setPermissions leaves alone");
#endif

    QTemporaryDir ort;
    const QString vorher = QDir::currentPath();
    // An empty optional means the folder was entered; the rest of the test works with relative
    // names inside it.
    QVERIFY(start::ordnerBetreten(ort.path()) == std::nullopt);
    const QString hier = QDir::currentPath();
    // Content written byte for byte, so it can later be checked that accepting an existing site
    // leaves the list untouched.
    const QByteArray liste("Musik\r\n");
    if (seite)
        Testordner::schreibe("_rubriken.txt", liste);
    if (!schreibbar)
        QVERIFY(QFile::setPermissions(hier, QFile::ReadOwner | QFile::ExeOwner));
    const QString letzter = start::letzterOrdner();

    QStringList fragen;
    bool fehler = false;
    bool ergebnis = false;
    try {
        // Every question asked is recorded, and the row's answer is given to each.
        ergebnis = start::seiteAnnehmen([&](const QString& frage) {
            fragen << frage;
            return ja;
        });
    } catch (const pages::DateiFehler& f) {
        fehler = true;
        QCOMPARE(f.text(), QStringLiteral("Datei _rubriken.txt kann nicht erstellt werden"));
    }
    // Rights given back before any comparison, since a failing comparison leaves the function and
    // the scratch folder must still be removable.
    QFile::setPermissions(hier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(ergebnis, angenommen);
    // Only the case "no site, Ja, read-only" may throw, because only there a new list has to be
    // written.
    QCOMPARE(fehler, !seite && ja && !schreibbar);
    QCOMPARE(fragen,
             seite ? QStringList{}
                   : QStringList{u"Im Ordner „%1“ gibt es noch keine Linksammlung (keine _rubriken.txt).\n"
                                 u"Hier eine neue anlegen? Die Rubriken stehen dann in _rubriken.txt, "
                                 u"eine je Zeile."_qs.arg(hier)});
    // The folder is remembered only when it was accepted; otherwise the earlier value stays.
    QCOMPARE(start::letzterOrdner(), angenommen ? hier : letzter);
    const QStringList dateien = testhilfe::ordnerinhalt();
    // An accepted folder holds just the list: the existing one unchanged, or a newly created empty
    // one.
    QCOMPARE(dateien, angenommen ? QStringList{"_rubriken.txt"} : QStringList{});
    if (angenommen)
        QCOMPARE(Testordner::lies("_rubriken.txt"), seite ? liste : QByteArray());
    QDir::setCurrent(vorher);
}

// Runs with a QCoreApplication only, so no window system is needed.
QTEST_GUILESS_MAIN(TstStart)
#include "tst_start.moc"
