#include "seite.h"
#include "testflotte.h"
#include "testordner.h"
#include "testseiten.h"
#include "zeilenliste.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

namespace {

struct Lauf {
    int code = -1;
    QString out;
    QString err;
};

// Runs the program while this test's event loop keeps the fleet answering; lang, where given,
// is the user's LANG in place of the suite's German.
Lauf pflege(const QStringList& argumente, const QString& lang = {}) {
    QProcess p;
    if (!lang.isEmpty()) {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.remove("LC_ALL");
        umgebung.insert("LANG", lang);
        p.setProcessEnvironment(umgebung);
    }
    QSignalSpy fertig(&p, &QProcess::finished);
    p.start(QStringLiteral(ZEIGERLE_PFLEGE), argumente);
    if (!fertig.wait(20'000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray seite(const QList<std::pair<QString, QString>>& eintraege) {
    QStringList z;
    for (const auto& [beschreibung, link] : eintraege)
        z << testhilfe::eintragVon(beschreibung, link, QStringLiteral("u1 an PC7 14.12.2026 18:00:00"));
    return testhilfe::unterseite(z, {"Zeigerle 1.0", "Absender: u1 an PC7", "R", "x"});
}

} // namespace

class TstPflege : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void allePruefen();
    void eineSeite_data();
    void eineSeite();
    void json();
    void aufrufe_data();
    void aufrufe();
    void sprachen_data();
    void sprachen();

private:
    Testflotte m_flotte;
    QString m_gut, m_tot, m_alt, m_neu;
    int m_totHost = -1;
};

void TstPflege::initTestCase() {
    const int h = m_flotte.neuerHost([](const QByteArray&, const QByteArray& pfad, int) {
        if (pfad == "/alt")
            return Skriptantwort{301, {"Location: /neu"}};
        return Skriptantwort{pfad == "/weg" ? 404 : 200};
    });
    QVERIFY(h >= 0);
    m_gut = m_flotte.url(h, "/gut");
    m_alt = m_flotte.url(h, "/alt");
    m_neu = m_flotte.url(h, "/neu");
    m_totHost = m_flotte.neuerHost(immer(404));
    m_tot = m_flotte.url(m_totHost, "/weg");
}

void TstPflege::allePruefen() {
    Testordner ordner;
    QDir().mkdir("site");
    Testordner::schreibe("site/_rubriken.txt", "Musik\r\nSport\r\nNoch leer\r\n");
    Testordner::schreibe(
        "site/Musik.html",
        seite({{"Apfel", m_gut}, {"Birne", m_tot}, {"Kirsche", m_alt}, {"Post", "mailto:post@example.org"}}));
    Testordner::schreibe("site/Sport.html", seite({{"Ball", "http://weg.invalid/"}, {"Tor", m_tot}}));
    const QByteArray vorher = Testordner::lies("site/Musik.html");

    // From elsewhere, as cron starts it.
    const Lauf l = pflege({"pruefen", "--ordner", ordner.pfad() + "/site", "--pause", "100"});
    QCOMPARE(l.code, 1);
    QCOMPARE(l.err, QString());
    const QStringList zeilen = l.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(zeilen,
             (QStringList{
                 "Musik.html\ttot\t404\t" + m_tot + "\t" + m_tot,
                 "Musik.html\tumgezogen\t200\t" + m_alt + "\t" + m_neu,
                 "Sport.html\ttot (unbekannter Host)\t-\thttp://weg.invalid/\thttp://weg.invalid/",
                 "Sport.html\ttot\t404\t" + m_tot + "\t" + m_tot,
                 u"6 Links auf 2 Seiten: 1 in Ordnung, 1 umgezogen, 3 tot, 0 unklar, 1 nicht prüfbar"_qs}));
    // The link on two pages was asked once; nothing was written.
    QCOMPARE(m_flotte.ankuenfte(m_totHost).size(), 2);
    QCOMPARE(Testordner::lies("site/Musik.html"), vorher);
    QCOMPARE(QDir("site").entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void TstPflege::eineSeite_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Rubrik") << "Gut";
    QTest::newRow("Datei") << "Gut.html";
}

void TstPflege::eineSeite() {
    QFETCH(QString, name);
    Testordner ordner;
    Testordner::schreibe("Gut.html", seite({{"Apfel", m_gut}, {"Post", "mailto:post@example.org"}}));
    Testordner::schreibe("Schlecht.html", seite({{"Birne", m_tot}}));
    const Lauf l = pflege({"pruefen", name, "--pause", "100"});
    QCOMPARE(l.err, QString());
    QCOMPARE(l.out, u"2 Links auf 1 Seite: 1 in Ordnung, 0 umgezogen, 0 tot, 0 unklar, 1 nicht prüfbar\n"_qs);
    QCOMPARE(l.code, 0);
}

void TstPflege::json() {
    Testordner ordner;
    Testordner::schreibe("Musik.html", seite({{"Apfel", m_gut}, {"Kirsche", m_alt}, {"Birne", m_tot}}));
    const Lauf l = pflege({"pruefen", "Musik", "--json", "--pause", "100"});
    QCOMPARE(l.code, 1);
    QJsonParseError fehler;
    const QJsonObject o = QJsonDocument::fromJson(l.out.toUtf8(), &fehler).object();
    QCOMPARE(fehler.error, QJsonParseError::NoError);
    const QJsonArray links = o["links"].toArray();
    QCOMPARE(links.size(), 3);
    QCOMPARE(links[0].toObject()["ergebnis"].toString(), "in Ordnung");
    const QJsonObject kirsche = links[1].toObject();
    QCOMPARE(kirsche["seite"].toString(), "Musik.html");
    QCOMPARE(kirsche["zeile"].toInt(), 1);
    QCOMPARE(kirsche["beschreibung"].toString(), "Kirsche");
    QCOMPARE(kirsche["link"].toString(), m_alt);
    QCOMPARE(kirsche["ergebnis"].toString(), "umgezogen");
    QCOMPARE(kirsche["status"].toInt(), 200);
    QCOMPARE(kirsche["neuerLink"].toString(), m_neu);
    QCOMPARE(links[2].toObject()["status"].toInt(), 404);
    QCOMPARE(o["anzahl"].toObject()["tot"].toInt(), 1);
    QCOMPARE(o["seiten"].toInt(), 1);
}

void TstPflege::aufrufe_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("ohne Befehl") << QStringList{} << 2 << ""
                                 << "Aufruf: zeigerle-pflege BEFEHL";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << u"pruefen   prüft die Links"_qs << "";
    QTest::newRow("pruefen --help") << QStringList{"pruefen", "--help"} << 0
                                    << "Exit-Status: 0 kein toter Link"
                                    << "";
    QTest::newRow("unbekannter Befehl") << QStringList{"loeschen"} << 2 << ""
                                        << "unbekannter Befehl \"loeschen\"";
    QTest::newRow("unbekannte Option") << QStringList{"pruefen", "--bunt"} << 2 << ""
                                       << "unbekanntes Argument \"--bunt\"";
    QTest::newRow("zwei Seiten") << QStringList{"pruefen", "Post", "Post"} << 2 << ""
                                 << "unbekanntes Argument \"Post\"";
    QTest::newRow("Pause ohne Zahl") << QStringList{"pruefen", "--pause", "kurz"} << 2 << ""
                                     << "--pause braucht";
    QTest::newRow("Ordner fehlt") << QStringList{"pruefen", "--ordner", "/nirgends/da"} << 2 << ""
                                  << "Ordner /nirgends/da nicht gefunden";
    QTest::newRow("Seite fehlt") << QStringList{"pruefen", "Fehlt"} << 2 << ""
                                 << u"Datei Fehlt.html kann nicht geöffnet werden"_qs;
    QTest::newRow("ohne Rubrikenliste")
        << QStringList{"pruefen"} << 2 << "" << u"Datei _rubriken.txt kann nicht geöffnet werden"_qs;
    QTest::newRow("nur nicht Prüfbares")
        << QStringList{"pruefen", "Post"} << 0
        << u"1 Link auf 1 Seite: 0 in Ordnung, 0 umgezogen, 0 tot, 0 unklar, 1 nicht prüfbar"_qs << "";
}

void TstPflege::aufrufe() {
    QFETCH(QStringList, argumente);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    Testordner ordner;
    Testordner::schreibe("Post.html", seite({{"Post", "mailto:post@example.org"}}));
    const Lauf l = pflege(argumente);
    QCOMPARE(l.code, code);
    QVERIFY2(out.isEmpty() ? l.out.isEmpty() : l.out.contains(out), qPrintable(l.out));
    QVERIFY2(err.isEmpty() ? l.err.isEmpty() : l.err.contains(err), qPrintable(l.err));
}

// German for German users, English for everyone else: help, messages, report and summary.
void TstPflege::sprachen_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out"); // contained in it
    QTest::addColumn<QString>("err"); // contained in it

    QTest::newRow("Hilfe deutsch") << "de_DE.UTF-8" << QStringList{"--help"} << 0
                                   << u"Aufruf: zeigerle-pflege BEFEHL [OPTIONEN]\n\nBefehle:\n"
                                      "  pruefen   prüft die Links einer Seite oder aller Seiten\n"_qs
                                   << "";
    for (const char* lang : {"en_US.UTF-8", "C.UTF-8", "fr_FR.UTF-8"})
        QTest::addRow("Hilfe %s", lang) << lang << QStringList{"--help"} << 0
                                        << "Usage: zeigerle-pflege COMMAND [OPTIONS]\n\nCommands:\n"
                                           "  pruefen   checks the links of one page or of all pages\n"
                                        << "";
    const QString en = "en_US.UTF-8";
    QTest::newRow("pruefen --help") << en << QStringList{"pruefen", "--help"} << 0
                                    << "Exit status: 0 no dead link, 1 at least one dead link, 2 error.\n"
                                    << "";
    QTest::newRow("export --help") << en << QStringList{"export", "--help"} << 0
                                   << "Usage: zeigerle-pflege export FILE [--rubrik CATEGORY]"
                                   << "";
    QTest::newRow("import --help")
        << en << QStringList{"import", "--help"} << 0
        << "Usage: zeigerle-pflege import FILE [--in CATEGORY | --ohne-ordner CATEGORY]"
        << "";
    QTest::newRow("ohne Befehl") << en << QStringList{} << 2 << ""
                                 << "Usage: zeigerle-pflege COMMAND";
    QTest::newRow("unbekannter Befehl") << en << QStringList{"loeschen"} << 2 << ""
                                        << "zeigerle-pflege: unknown command \"loeschen\"\n";
    QTest::newRow("unbekannte Option") << en << QStringList{"pruefen", "--bunt"} << 2 << ""
                                       << "zeigerle-pflege: unknown argument \"--bunt\"\n\nUsage: ";
    QTest::newRow("Ordner fehlt") << en << QStringList{"pruefen", "--ordner", "/nirgends/da"} << 2 << ""
                                  << "zeigerle-pflege: folder /nirgends/da not found\n";
    QTest::newRow("Seite fehlt") << en << QStringList{"pruefen", "Fehlt"} << 2 << ""
                                 << "zeigerle-pflege: Cannot open the file Fehlt.html";
    QTest::newRow("Bericht") << en << QStringList{"pruefen", "Post"} << 1
                             << "Post.html\tdead (file missing)\t-\tfehlt.pdf\t"
                             << "";
    QTest::newRow("Zusammenfassung")
        << en << QStringList{"pruefen", "Post"} << 1
        << "2 links on 1 page: 0 OK, 0 moved, 1 dead, 0 unclear, 1 not checkable\n"
        << "";
    QTest::newRow("export ohne Datei") << en << QStringList{"export"} << 2 << ""
                                       << "zeigerle-pflege: no file given\n";
}

void TstPflege::sprachen() {
    QFETCH(QString, lang);
    QFETCH(QStringList, argumente);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    Testordner ordner;
    Testordner::schreibe("Post.html", seite({{"Post", "mailto:post@example.org"}, {"Fehlt", "fehlt.pdf"}}));
    const Lauf l = pflege(argumente, lang);
    QCOMPARE(l.code, code);
    QVERIFY2(out.isEmpty() ? l.out.isEmpty() : l.out.contains(out), qPrintable(l.out));
    QVERIFY2(err.isEmpty() ? l.err.isEmpty() : l.err.contains(err), qPrintable(l.err));
}

QTEST_GUILESS_MAIN(TstPflege)
#include "tst_pflege.moc"
