// What the file code finds in a shared folder besides the pages, and what it does with it:
// people's backups stay, symlinks are never written through, FIFOs, devices and folders named
// like a page are refused at once; and a folder without hard links gets its placeholders
// without ever replacing a page that another program has just filled.
#include "dateien.h"
#include "dateifehler.h"
#include "seite.h"
#include "sperre.h"
#include "testdateien.h"
#include "testordner.h"
#include "testprozess.h"
#include "testseiten.h"
#include "zeilenliste.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace pages;

namespace {

const QString& stempel = testhilfe::festerStempel;

QString erstellen(const QString& n) {
    return QStringLiteral("Datei %1 kann nicht erstellt werden").arg(n);
}
QString oeffnen(const QString& n) {
    return QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(n);
}

struct Ergebnis {
    bool fertig;
    int code;
    QString meldung;
};

// With a deadline: a program that waits on a FIFO fails the row instead of holding up the suite.
Ergebnis lauf(const QStringList& argumente) {
    const testhilfe::Ende e =
        testhilfe::fuehreAus(QStringList{testhilfe::lastProgramm()} + argumente, 10'000);
    return {e.fertig, e.code, e.fehler.trimmed()};
}

// The three things that touch pages: the start-up, an entry, the editor's load and save.
QStringList befehl(const QString& was, const QString& ordner, const QString& seite) {
    const QString rubrik = seite.chopped(5);
    if (was == u"start")
        return {"start", ordner, "--stempel", stempel};
    if (was == u"eintragen")
        return {"eintragen", ordner, rubrik, "neu", "1", "--stempel", stempel};
    return {"speichern", ordner, seite, "1", "--stempel", stempel};
}

void setzeAlt(const QString& name) {
    QVERIFY(testhilfe::altere(name, 3'600'000));
}

struct Art {
    mode_t typ;
    mode_t modus;
};
Art artVon(const QString& name) {
    struct stat st {};
    if (::lstat(QFile::encodeName(name).constData(), &st) != 0)
        return {0, 0};
    return {st.st_mode & S_IFMT, st.st_mode & 07777};
}

} // namespace

class TstDateiwege : public QObject {
    Q_OBJECT
private slots:
    void sicherungenBleiben();
    void symlinks_data();
    void symlinks();
    void symlinkImLetztenMoment_data();
    void symlinkImLetztenMoment();
    void keineDatei_data();
    void keineDatei();
    void keineDateiSchreiben_data();
    void keineDateiSchreiben();
    void ohneHarteLinks();
    void platzhalterUeberGefuellterSeite();
    void veralteterOrdnerblick_data();
    void veralteterOrdnerblick();
};

void TstDateiwege::sicherungenBleiben() {
    Testordner ordner;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    const QStringList sicherungen{"Musik.html.backup", "Musik.html.orig12", "_rubriken.txt.sicher",
                                  "index.html.AbC123"};
    // Old enough for any sweep, so only their names can save them.
    for (const QString& n : sicherungen) {
        Testordner::schreibe(n, n.toUtf8());
        setzeAlt(n);
    }
    const QString rest = restPraefix("Musik.html") + "AbC123"; // a killed writer's, an hour ago
    Testordner::schreibe(rest, "halb");
    setzeAlt(rest);

    for (const char* was : {"start", "eintragen", "speichern", "eintragen"}) {
        const Ergebnis e = lauf(befehl(was, ordner.pfad(), "Musik.html"));
        QVERIFY2(e.fertig && e.code == 0, qPrintable(QString(was) + ": " + e.meldung));
        for (const QString& n : sicherungen)
            QCOMPARE(Testordner::lies(n), n.toUtf8());
    }
    QVERIFY(!QFile::exists(rest));
    QVERIFY(Testordner::lies("Musik.html").contains(">neu 0000</a>"));
}

void TstDateiwege::symlinks_data() {
    QTest::addColumn<QString>("link");    // the name in the folder that is a symlink
    QTest::addColumn<bool>("zielDa");     // whether the file outside exists
    QTest::addColumn<QString>("was");     // start, eintragen, speichern
    QTest::addColumn<QString>("meldung"); // empty: goes through without touching the target
    QTest::newRow("Seite nach draußen, Start") << "Musik.html" << true << "start" << QString();
    QTest::newRow("Seite nach draußen, Eintrag")
        << "Musik.html" << true << "eintragen" << erstellen("Musik.html");
    QTest::newRow("Seite nach draußen, Editor")
        << "Musik.html" << true << "speichern" << erstellen("Musik.html");
    QTest::newRow("Seite ins Leere, Start") << "Musik.html" << false << "start" << QString();
    QTest::newRow("Seite ins Leere, Eintrag")
        << "Musik.html" << false << "eintragen" << erstellen("Musik.html");
    QTest::newRow("Übersicht nach draußen") << "index.html" << true << "start" << erstellen("index.html");
    QTest::newRow("Übersicht ins Leere") << "index.html" << false << "start" << erstellen("index.html");
    QTest::newRow("Rubrikenliste nach draußen")
        << "_rubriken.txt" << true << "start" << erstellen("_rubriken.txt");
}

void TstDateiwege::symlinks() {
    QFETCH(QString, link);
    QFETCH(bool, zielDa);
    QFETCH(QString, was);
    QFETCH(QString, meldung);
    QTemporaryDir draussen;
    QVERIFY(QFile::setPermissions(draussen.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther));
    const QString ziel = draussen.filePath("ziel");
    // A list that the start-up would rewrite, sorted.
    const QByteArray fremd =
        link == u"_rubriken.txt" ? QByteArray("Musik\r\n\r\nA\r\n") : QByteArray("fremd\r\n");
    Testordner ordner;
    if (link != u"_rubriken.txt")
        Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    if (zielDa) {
        Testordner::schreibe(ziel, fremd);
        QVERIFY(QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    }
    QVERIFY(QFile::link(ziel, link));

    const Ergebnis e = lauf(befehl(was, ordner.pfad(), "Musik.html"));
    qInfo("%s: exit %d, the user sees \"%s\"", QTest::currentDataTag(), e.code, qPrintable(e.meldung));
    QVERIFY(e.fertig);
    QCOMPARE(e.code, meldung.isEmpty() ? 0 : 2);
    QCOMPARE(e.meldung, meldung);
    // Nothing outside was written, created or changed in its mode; the link is still the link.
    QCOMPARE(testhilfe::ordnerinhalt(draussen.path()), zielDa ? QStringList{"ziel"} : QStringList{});
    if (zielDa) {
        QCOMPARE(Testordner::lies(ziel), fremd);
        QCOMPARE(artVon(ziel).modus, mode_t(0604));
    }
    QCOMPARE(QFileInfo(link).symLinkTarget(), ziel);
}

void TstDateiwege::symlinkImLetztenMoment_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Seite") << "Musik.html";
    QTest::newRow("Rubrikenliste") << "_rubriken.txt";
}

// Swapped in after the name was checked: the write must still not go through it.
void TstDateiwege::symlinkImLetztenMoment() {
    QFETCH(QString, name);
    QTemporaryDir draussen;
    const QString ziel = draussen.filePath("ziel");
    Testordner::schreibe(ziel, "fremd\r\n");
    Testordner ordner;
    Testordner::schreibe(name, "alt\r\n");
    int getauscht = 0;
    setzePruefpunkt(Moment::VorDemErsetzen, [&](const QString& n) {
        QVERIFY(QFile::remove(n));
        QVERIFY(QFile::link(ziel, n));
        ++getauscht;
    });
    Zeilenliste z;
    z.add("neu");
    try {
        if (name.endsWith(".html"))
            speichereSeite(z, name);
        else
            z.save(name);
    } catch (const DateiFehler&) {
        // Refusing is as sound as replacing the link; writing through it is not.
    }
    setzePruefpunkt(Moment::VorDemErsetzen, {});
    QCOMPARE(getauscht, 1);
    QCOMPARE(Testordner::lies(ziel), QByteArray("fremd\r\n"));
    QCOMPARE(testhilfe::ordnerinhalt(draussen.path()), QStringList{"ziel"});
    if (!QFileInfo(name).isSymLink())
        QCOMPARE(Testordner::lies(name), QByteArray("neu\r\n"));
}

enum class Sonderdatei { Fifo, Geraet, Ordner };
Q_DECLARE_METATYPE(Sonderdatei)

namespace {

void legeAn(Sonderdatei art, const QString& name) {
    const QByteArray p = QFile::encodeName(name);
    switch (art) {
    case Sonderdatei::Fifo:
        QVERIFY(::mkfifo(p.constData(), 0644) == 0);
        break;
    case Sonderdatei::Geraet: // a device a user can make: a link to one, read through
        QVERIFY(QFile::link("/dev/zero", name));
        break;
    case Sonderdatei::Ordner:
        QVERIFY(QDir().mkdir(name));
        break;
    }
}

mode_t typVon(Sonderdatei art) {
    return art == Sonderdatei::Fifo ? S_IFIFO : art == Sonderdatei::Geraet ? S_IFLNK : S_IFDIR;
}

} // namespace

void TstDateiwege::keineDatei_data() {
    QTest::addColumn<Sonderdatei>("art");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("was");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("FIFO-Seite, Editor") << Sonderdatei::Fifo << "fifo.html"
                                        << "speichern" << oeffnen("fifo.html");
    QTest::newRow("FIFO-Seite, Eintrag") << Sonderdatei::Fifo << "fifo.html"
                                         << "eintragen" << oeffnen("fifo.html");
    QTest::newRow("FIFO-Seite, Start") << Sonderdatei::Fifo << "fifo.html"
                                       << "start" << QString();
    QTest::newRow("FIFO-Rubrikenliste, Start") << Sonderdatei::Fifo << "_rubriken.txt"
                                               << "start" << oeffnen("_rubriken.txt");
    QTest::newRow("Gerät, Editor") << Sonderdatei::Geraet << "null.html"
                                   << "speichern" << oeffnen("null.html");
    QTest::newRow("Gerät, Eintrag") << Sonderdatei::Geraet << "null.html"
                                    << "eintragen" << oeffnen("null.html");
    QTest::newRow("Ordner, Editor") << Sonderdatei::Ordner << "ordner.html"
                                    << "speichern" << oeffnen("ordner.html");
    QTest::newRow("Ordner, Eintrag") << Sonderdatei::Ordner << "ordner.html"
                                     << "eintragen" << erstellen("ordner.html");
}

void TstDateiwege::keineDatei() {
    QFETCH(Sonderdatei, art);
    QFETCH(QString, name);
    QFETCH(QString, was);
    QFETCH(QString, meldung);
    Testordner ordner;
    const QString seite = name == u"_rubriken.txt" ? QStringLiteral("fifo.html") : name;
    if (name != u"_rubriken.txt")
        Testordner::schreibe("_rubriken.txt", seite.chopped(5).toUtf8() + "\r\n");
    legeAn(art, name);
    const Ergebnis e = lauf(befehl(was, ordner.pfad(), seite));
    qInfo("%s: exit %d, the user sees \"%s\"", QTest::currentDataTag(), e.code, qPrintable(e.meldung));
    QVERIFY2(e.fertig, "waits on it");
    QCOMPARE(e.code, meldung.isEmpty() ? 0 : 2);
    QCOMPARE(e.meldung, meldung);
    QCOMPARE(artVon(name).typ, typVon(art));
}

void TstDateiwege::keineDateiSchreiben_data() {
    QTest::addColumn<Sonderdatei>("art");
    QTest::addColumn<bool>("seite"); // a page's write rule, or a plain file's
    QTest::newRow("FIFO, Seite") << Sonderdatei::Fifo << true;
    QTest::newRow("FIFO, Datei") << Sonderdatei::Fifo << false;
    QTest::newRow("Gerät, Seite") << Sonderdatei::Geraet << true;
    QTest::newRow("Ordner, Datei") << Sonderdatei::Ordner << false;
}

void TstDateiwege::keineDateiSchreiben() {
    QFETCH(Sonderdatei, art);
    QFETCH(bool, seite);
    Testordner ordner;
    legeAn(art, "x.html");
    ::alarm(10); // a write that waits on the FIFO ends the test
    Zeilenliste z;
    z.add("neu");
    try {
        if (seite)
            speichereSeite(z, "x.html");
        else
            z.save("x.html");
        QFAIL("written over something that is not a file");
    } catch (const DateiFehler& f) {
        QCOMPARE(f.text(), erstellen("x.html"));
    }
    ::alarm(0);
    QCOMPARE(artVon("x.html").typ, typVon(art));
    QCOMPARE(testhilfe::ordnerinhalt(), QStringList{"x.html"});
}

// exFAT and some shares: neither O_TMPFILE nor link(). The page lock takes their place.
void TstDateiwege::ohneHarteLinks() {
    Testordner ordner;
    setzeOhneHarteLinks(true);
    QVERIFY(legeAnFallsFehlt("Musik.html", "platzhalter\r\n"));
    QVERIFY(!legeAnFallsFehlt("Musik.html", "anders\r\n"));
    QVERIFY(QFile::link("/nirgends/x", "Sport.html"));
    QVERIFY(!legeAnFallsFehlt("Sport.html", "platzhalter\r\n")); // a dangling link is a name too
    setzeOhneHarteLinks(false);
    QCOMPARE(Testordner::lies("Musik.html"), QByteArray("platzhalter\r\n"));
    QVERIFY(QFileInfo("Sport.html").isSymLink());
    QCOMPARE(testhilfe::ordnerinhalt(), (QStringList{"Musik.html", "Sport.html"}));
}

// At the moment between "no page there" and creating the placeholder, another program enters a
// link into that page. Its entry must survive: it waits for the lock, or the placeholder never
// lands over its page. Without the lock the placeholder replaces the page every time.
void TstDateiwege::platzhalterUeberGefuellterSeite() {
    Testordner ordner;
    setzeOhneHarteLinks(true);
    QProcess schreiber;
    QElapsedTimer uhr;
    setzePruefpunkt(Moment::VorDemAnlegen, [&](const QString&) {
        uhr.start();
        schreiber.start(testhilfe::lastProgramm(),
                        {"eintragen", ordner.pfad(), "Musik", "neu", "1", "--stempel", stempel,
                         "--ohne-harte-links", "--wartezeit", "30000"});
        QVERIFY(schreiber.waitForStarted());
        // Long enough for a writer that is not held up to finish its entry.
        schreiber.waitForFinished(1500);
    });
    const bool angelegt = legeAnFallsFehlt("Musik.html", "platzhalter\r\n");
    setzePruefpunkt(Moment::VorDemAnlegen, {});
    setzeOhneHarteLinks(false);
    QVERIFY(angelegt);
    QVERIFY(schreiber.state() == QProcess::NotRunning || schreiber.waitForFinished(30'000));
    QCOMPARE(schreiber.exitCode(), 0);
    qInfo("the other writer finished %lld ms after the check", uhr.elapsed());
    QVERIFY2(Testordner::lies("Musik.html").contains(">neu 0000</a>"), "the placeholder replaced an entry");
}

// The start-up creates its placeholders from what its sweep saw in the folder, and the folder
// changes in between: whatever is there when the page is created stays as it is, and a page
// that went away since is created after all.
void TstDateiwege::veralteterOrdnerblick_data() {
    QTest::addColumn<QString>("jetzt");  // what the name is when the page is created
    QTest::addColumn<bool>("gesehen");   // whether the sweep saw the name
    QTest::addColumn<bool>("ohneLinks"); // a folder without hard links
    for (const bool ohneLinks : {false, true}) {
        const char* weg = ohneLinks ? ", ohne harte Links" : "";
        QTest::addRow("neue Seite, nicht gesehen%s", weg) << "seite" << false << ohneLinks;
        QTest::addRow("geschützte Seite, nicht gesehen%s", weg) << "geschuetzt" << false << ohneLinks;
        QTest::addRow("Symlink, nicht gesehen%s", weg) << "symlink" << false << ohneLinks;
        QTest::addRow("Ordner, nicht gesehen%s", weg) << "ordner" << false << ohneLinks;
        QTest::addRow("weg seit dem Blick%s", weg) << "nichts" << true << ohneLinks;
        QTest::addRow("fehlt%s", weg) << "nichts" << false << ohneLinks;
    }
}

void TstDateiwege::veralteterOrdnerblick() {
    QFETCH(QString, jetzt);
    QFETCH(bool, gesehen);
    QFETCH(bool, ohneLinks);
    Testordner ordner;
    QTemporaryDir draussen;
    const QString ziel = draussen.filePath("ziel.html");
    Testordner::schreibe(ziel, "draussen");
    if (jetzt == u"seite" || jetzt == u"geschuetzt")
        Testordner::schreibe("Musik.html", "eintrag");
    if (jetzt == u"geschuetzt")
        QVERIFY(QFile::setPermissions("Musik.html", QFile::ReadOwner | QFile::ReadGroup));
    if (jetzt == u"symlink")
        QVERIFY(QFile::link(ziel, "Musik.html"));
    if (jetzt == u"ordner")
        QVERIFY(QDir().mkdir("Musik.html"));
    const Ordnernamen blick = gesehen ? Ordnernamen{"Musik.html"} : Ordnernamen{};
    setzeOhneHarteLinks(ohneLinks);
    const bool angelegt = legeSchreibgeschuetztAn("Musik.html", "platzhalter\r\n", &blick);
    setzeOhneHarteLinks(false);
    QCOMPARE(angelegt, jetzt == u"nichts");
    if (jetzt == u"nichts" || jetzt == u"seite" || jetzt == u"geschuetzt") {
        QCOMPARE(Testordner::lies("Musik.html"),
                 QByteArray(jetzt == u"nichts" ? "platzhalter\r\n" : "eintrag"));
        QVERIFY(Testordner::istSchreibgeschuetzt("Musik.html"));
    }
    QCOMPARE(QFileInfo("Musik.html").isSymLink(), jetzt == u"symlink");
    QCOMPARE(QFileInfo("Musik.html").isDir(), jetzt == u"ordner");
    QCOMPARE(Testordner::lies(ziel), QByteArray("draussen"));
    QVERIFY(!Testordner::istSchreibgeschuetzt(ziel));
    // Nothing of the file code's own is left behind.
    QCOMPARE(testhilfe::ordnerinhalt(), QStringList{"Musik.html"});
}

QTEST_GUILESS_MAIN(TstDateiwege)
#include "tst_dateiwege.moc"
