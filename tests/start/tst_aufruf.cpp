// Both programs started as a user starts them, on the offscreen platform: the site folder on
// the command line, help, version and wrong calls. The window probe (fensterprobe.cpp) reports
// the window and ends each program once its start-up has run.

#include "testdateien.h"
#include "testordner.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Lauf {
    int status = -1;
    QString ausgabe, meldung;
};

// antwort: the button the probe presses in every box that has it.
Lauf starte(const QString& programm, const QStringList& argumente, const QString& ordner,
            const QString& einstellungen, const QString& sprache, bool bildschirm = true,
            const QString& antwort = {}) {
    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    if (!sprache.isEmpty()) {
        umgebung.remove("LC_ALL");
        umgebung.insert("LANG", sprache);
    }
    if (!bildschirm)
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            umgebung.remove(name);
    umgebung.insert("LD_PRELOAD", ZEIGERLE_FENSTERPROBE);
    // In the sanitizer build the probe comes before the sanitizer's runtime; that is fine here.
    umgebung.insert("ASAN_OPTIONS", umgebung.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    umgebung.insert("XDG_CONFIG_HOME", einstellungen);
    // Qt warns on stderr where it is missing; a scratch folder has the 0700 it asks for.
    umgebung.insert("XDG_RUNTIME_DIR", einstellungen);
    if (!antwort.isEmpty())
        umgebung.insert("FENSTERPROBE_ANTWORT", antwort);
    p.setProcessEnvironment(umgebung);
    p.setWorkingDirectory(ordner);
    p.start(programm, argumente);
    if (!p.waitForFinished(60'000)) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

class TstAufruf : public QObject {
    Q_OBJECT

private slots:
    void aufruf_data();
    void aufruf();
    void ohneBildschirm_data();
    void ohneBildschirm();
    void ohneSeite_data();
    void ohneSeite();
};

void TstAufruf::aufruf_data() {
    QTest::addColumn<QString>("programm");
    QTest::addColumn<QStringList>("argumente"); // "SEITE" stands for the site folder
    QTest::addColumn<bool>("inSeite");          // started in the site folder, else elsewhere
    QTest::addColumn<QString>("sprache");       // LANG; empty: the suite's German user
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("ausgabe"); // contained in standard output
    QTest::addColumn<QString>("meldung"); // contained in standard error

    const QString en = "en_US.UTF-8";
    const QString zeigerle = ZEIGERLE_PROGRAMM;
    const QString editor = ZEIGERLE_EDITOR;
    // Both windows have their icon at every size drawn, from the program itself.
    const QString symbol = "symbol 16 22 24 32 48 64 128 256\n";
    const QString zeigerleFenster =
        "fenster TForm1 \"Zeigerle 1.0\" 784x174 visible\n" + symbol + "auswahl CB_rubrik 2\n";
    // The editor's form is 965 x 322; its menu bar above adds 18 on the offscreen platform.
    const QString editorFenster =
        "fenster TForm1 \"ZeigerleEditor 1.0\" 965x340 visible\n" + symbol + "auswahl CB_dateien 1\n";

    QTest::newRow("zeigerle im Ordner")
        << zeigerle << QStringList{} << true << "" << 0 << zeigerleFenster << "";
    QTest::newRow("zeigerle Ordner") << zeigerle << QStringList{"SEITE"} << false << "" << 0
                                     << zeigerleFenster << "";
    QTest::newRow("zeigerle englisch")
        << zeigerle << QStringList{"SEITE"} << false << en << 0 << zeigerleFenster << "";
    QTest::newRow("Editor Ordner") << editor << QStringList{"SEITE"} << false << "" << 0 << editorFenster
                                   << "";
    QTest::newRow("zeigerle fehlt") << zeigerle << QStringList{"SEITE/fehlt"} << false << "" << 2 << ""
                                    << "zeigerle: Den Ordner „SEITE/fehlt“ gibt es nicht.\n";
    QTest::newRow("Editor fehlt englisch") << editor << QStringList{"SEITE/fehlt"} << false << en << 2 << ""
                                           << "_ZeigerleEditor: The folder “SEITE/fehlt” does not exist.\n";
    QTest::newRow("Hilfe") << zeigerle << QStringList{"--help"} << false << "" << 0
                           << " [Optionen] [ORDNER]\nTrägt Links in die Seiten einer Linksammlung ein.\n\n"
                              "Optionen:\n"
                           << "";
    // Every language other than German gets the English texts, the C locale too.
    for (const char* andere : {"C.UTF-8", "fr_FR.UTF-8"})
        QTest::addRow("Hilfe %s", andere)
            << zeigerle << QStringList{"--help"} << false << andere << 0
            << " [options] [FOLDER]\nEnters links into the pages of a link collection.\n\nOptions:\n"
            << "";
    QTest::newRow("Hilfe englisch")
        << editor << QStringList{"--help"} << false << en << 0
        << " [options] [FOLDER]\nEdits the entries on the pages of a link collection.\n\nOptions:\n"
           "  -h, --help        Shows this help.\n"
        << "";
    QTest::newRow("Version") << editor << QStringList{"--version"} << false << "" << 0
                             << "_ZeigerleEditor 1.0\n"
                             << "";
    QTest::newRow("unbekannt englisch") << zeigerle << QStringList{"-x"} << false << en << 2 << ""
                                        << "zeigerle: Unknown option 'x'.\nMore: zeigerle --help\n";
    QTest::newRow("zwei Ordner") << zeigerle << QStringList{"SEITE", "SEITE"} << false << "" << 2 << ""
                                 << "Nur ein Ordner";
}

void TstAufruf::aufruf() {
    QFETCH(QString, programm);
    QFETCH(QStringList, argumente);
    QFETCH(bool, inSeite);
    QFETCH(QString, sprache);
    QFETCH(int, status);
    QFETCH(QString, ausgabe);
    QFETCH(QString, meldung);

    QTemporaryDir einstellungen, seite, anderswo;
    Testordner::schreibe(seite.filePath("_rubriken.txt"), "Musik\r\nSport\r\n");
    Testordner::schreibe(seite.filePath("Sport.html"), "");
    argumente.replaceInStrings("SEITE", seite.path());
    const Lauf lauf =
        starte(programm, argumente, inSeite ? seite.path() : anderswo.path(), einstellungen.path(), sprache);

    QVERIFY2(lauf.meldung.contains(meldung.replace("SEITE", seite.path())), qPrintable(lauf.meldung));
    QCOMPARE(lauf.meldung.isEmpty(), meldung.isEmpty());
    QVERIFY2(lauf.ausgabe.contains(ausgabe), qPrintable(lauf.ausgabe));
    QCOMPARE(lauf.ausgabe.isEmpty(), ausgabe.isEmpty());
    QCOMPARE(lauf.status, status);
    QCOMPARE(QDir(anderswo.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    // zeigerle's start-up wrote the site where it was told to, and nowhere else.
    const bool gestartet = ausgabe.startsWith("fenster TForm1 \"Zeigerle 1.0\"");
    QCOMPARE(QFile::exists(seite.filePath("index.html")), gestartet);
    QCOMPARE(QFile::exists(seite.filePath("Musik.html")), gestartet);
}

// Without a display the program says so in the user's language, and how to get one.
void TstAufruf::ohneBildschirm_data() {
    QTest::addColumn<QString>("sprache");
    QTest::addColumn<QString>("meldung");
    const QString zeigen = "Xvfb :1 & DISPLAY=:1 zeigerle\n";
    QTest::newRow("deutsch")
        << ""
        << u"zeigerle braucht einen Bildschirm für sein Fenster, aber keiner ist eingestellt "
           "(weder DISPLAY noch WAYLAND_DISPLAY).\nStarten in einer Desktop-Sitzung, über "
           "„ssh -X“ oder auf einem virtuellen Bildschirm:\n    "_qs +
               zeigen;
    for (const char* andere : {"en_US.UTF-8", "C.UTF-8"})
        QTest::newRow(andere)
            << andere
            << "zeigerle needs a display to open its window, and none is set (neither DISPLAY "
               "nor WAYLAND_DISPLAY).\nStart it from a desktop session, over \"ssh -X\", or on "
               "a virtual display:\n    " +
                   zeigen;
}

void TstAufruf::ohneBildschirm() {
    QFETCH(QString, sprache);
    QFETCH(QString, meldung);
    QTemporaryDir einstellungen, seite;
    Testordner::schreibe(seite.filePath("_rubriken.txt"), "Musik\r\n");
    const Lauf lauf = starte(ZEIGERLE_PROGRAMM, {}, seite.path(), einstellungen.path(), sprache, false);
    QCOMPARE(lauf.status, 1);
    QCOMPARE(lauf.meldung, meldung);
    QCOMPARE(lauf.ausgabe, QString());
}

void TstAufruf::ohneSeite_data() {
    QTest::addColumn<QString>("programm");
    QTest::addColumn<bool>("argument"); // the folder on the command line, else started in it
    QTest::addColumn<bool>("englisch");
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<QString>("ausgabe");     // contained in standard output; "LEER" is the folder
    QTest::addColumn<QStringList>("dateien"); // what the folder holds afterwards

    const QString zeigerle = ZEIGERLE_PROGRAMM;
    const QString editor = ZEIGERLE_EDITOR;
    const QString frage =
        u"box \"Achtung !!!\" \"Im Ordner „LEER“ gibt es noch keine Linksammlung (keine "
        u"_rubriken.txt). Hier eine neue anlegen? Die Rubriken stehen dann in _rubriken.txt, "
        u"eine je Zeile.\"\n"_qs;
    const QString fenster = "fenster TForm1 \"Zeigerle 1.0\" 784x174 visible\n";
    const QStringList seite{"_rubriken.txt", "index.html"};

    QTest::newRow("zeigerle, Ja") << zeigerle << true << false << "Ja" << frage + fenster << seite;
    QTest::newRow("zeigerle, Nein") << zeigerle << true << false << "Nein" << frage << QStringList{};
    QTest::newRow("zeigerle englisch, No")
        << zeigerle << true << true << "No"
        << u"box \"Attention !!!\" \"The folder “LEER” holds no link collection yet (no _rubriken.txt). "
           u"Make a new one here? Its categories then go into _rubriken.txt, one per line.\"\n"_qs
        << QStringList{};
    QTest::newRow("Editor, Ja") << editor << true << false << "Ja"
                                << frage + "fenster TForm1 \"ZeigerleEditor 1.0\""
                                << QStringList{"_rubriken.txt"};
    QTest::newRow("Editor, Nein") << editor << true << false << "Nein" << frage << QStringList{};
    // Started in the folder: no question, the first start of a site as it always was.
    QTest::newRow("zeigerle im Ordner")
        << zeigerle << false << false << ""
        << "box \"Zeigerle 1.0\" \"Datei _rubriken.txt fehlt!\"\n" + fenster << seite;
}

void TstAufruf::ohneSeite() {
    QFETCH(QString, programm);
    QFETCH(bool, argument);
    QFETCH(bool, englisch);
    QFETCH(QString, antwort);
    QFETCH(QString, ausgabe);
    QFETCH(QStringList, dateien);

    QTemporaryDir einstellungen, leer, anderswo;
    const QString ordner = QFileInfo(leer.path()).canonicalFilePath();
    const Lauf lauf =
        starte(programm, argument ? QStringList{ordner} : QStringList{}, argument ? anderswo.path() : ordner,
               einstellungen.path(), englisch ? u"en_US.UTF-8"_qs : QString(), true, antwort);

    QCOMPARE(lauf.status, 0);
    QVERIFY2(lauf.ausgabe.contains(ausgabe.replace("LEER", ordner)), qPrintable(lauf.ausgabe));
    QCOMPARE(lauf.ausgabe.contains("Achtung") || lauf.ausgabe.contains("Attention"), argument);
    QCOMPARE(testhilfe::ordnerinhalt(ordner), dateien);
    if (!dateien.isEmpty())
        QCOMPARE(QFileInfo(leer.filePath("_rubriken.txt")).size(), 0);
    if (dateien.contains("index.html"))
        QVERIFY(Testordner::istSchreibgeschuetzt(leer.filePath("index.html")));
    QCOMPARE(QDir(anderswo.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    // The folder is remembered once it is a site the user chose; a bare start never was.
    const QSettings gemerkt(einstellungen.filePath("zeigerle/zeigerle.conf"), QSettings::IniFormat);
    QCOMPARE(gemerkt.value("letzterOrdner").toString(), argument && !dateien.isEmpty() ? ordner : QString());
}

QTEST_GUILESS_MAIN(TstAufruf)
#include "tst_aufruf.moc"
