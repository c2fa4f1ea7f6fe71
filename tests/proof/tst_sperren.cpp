// Locks that outlive their writer: one of a killed writer on this computer is taken over at
// once; a fresh one from another computer sharing the folder is respected until it is stale,
// however far this computer's clock is off.
#include "dateien.h"
#include "dateifehler.h"
#include "seite.h"
#include "sperre.h"
#include "testdateien.h"
#include "testordner.h"
#include "testprozess.h"
#include "zeilenliste.h"

#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QtTest>

#include <memory>
#include <vector>

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

enum class Form { Ordner, OhneBesitzer, Datei };
Q_DECLARE_METATYPE(Form)

namespace {

const QByteArray altSeite =
    "<html>\r\n<body>\r\nEs wurde noch kein Link eingetragen!\r\n</body>\r\n</html>\r\n";

struct Lauf {
    int code; // -1: killed
    QString fehler;
};

Lauf eintragen(const QString& ordner, const QStringList& vorher = {}, int wartezeit = 1500,
               const QString& rubrik = QStringLiteral("Musik"), int anzahl = 1,
               const QString& praefix = "neu") {
    QStringList befehl = vorher;
    befehl << ZEIGERLE_LAST << "eintragen" << ordner << rubrik << praefix << QString::number(anzahl)
           << "--wartezeit" << QString::number(wartezeit);
    const testhilfe::Ende e = testhilfe::fuehreAus(befehl);
    return {e.code, e.letzteZeile()};
}

void altere(const QString& name, int sekunden) {
    QVERIFY(testhilfe::altere(name, qint64(sekunden) * 1000));
}

// A lock as a writer leaves it: a folder with its owner's record, or a folder whose writer died
// before writing one; or the lock file of an earlier version.
void legeSperre(const QString& name, const QByteArray& besitzer, int alterSekunden,
                Form form = Form::Ordner) {
    if (form == Form::Datei) {
        Testordner::schreibe(name, besitzer);
    } else {
        QVERIFY(QDir().mkdir(name));
        if (form == Form::Ordner) {
            Testordner::schreibe(name + "/" + pages::SeitenSperre::besitzerName, besitzer);
            altere(name + "/" + pages::SeitenSperre::besitzerName, alterSekunden);
        }
    }
    altere(name, alterSekunden);
}

// Another computer's writer: its process id means nothing here.
const QByteArray fremderBesitzer = "4242\nzeigerle\nanderer-pc\n0123456789abcdef\n";

// A program whose clock is off by versatz (libfaketime's form: "+90s", "-1h"; empty: none). The
// files' times stay the server's, as on a computer whose clock is wrong.
QStringList mitUhr(const QString& versatz) {
    if (versatz.isEmpty())
        return {};
    const QString faketime = QStandardPaths::findExecutable("faketime");
    if (faketime.isEmpty())
        qFatal("faketime is missing (Debian package faketime)");
    return {"env", "NO_FAKE_STAT=1", "FAKETIME_DONT_FAKE_MONOTONIC=1", faketime, "-f", versatz};
}

// The clocks a computer sharing a folder may have: a minute and a half off, an hour off.
const QStringList versaetze{"+90s", "-90s", "+1h", "-1h"};

// Nothing but the page: no lock, no helper lock, no copy left.
QStringList alles() {
    return testhilfe::ordnerinhalt();
}

} // namespace

class TstSperren : public QObject {
    Q_OBJECT
private slots:
    void sperreEinesGetoetetenSchreibers_data();
    void sperreEinesGetoetetenSchreibers();
    void fremdeSperre_data();
    void fremdeSperre();
    void toteSperreVonVielenZugleich();
    void gehalteneSperreIstGeschlossen();
    void langeNamen_data();
    void langeNamen();
    void sperreNichtAnlegbar_data();
    void sperreNichtAnlegbar();
    void wackelndeFreigabe_data();
    void wackelndeFreigabe();
    void eigeneSperreNachAusfall();
    void resteBeiFalscherUhr_data();
    void resteBeiFalscherUhr();
    void sperreEinesLaufendenProzesses_data();
    void sperreEinesLaufendenProzesses();
};

void TstSperren::sperreEinesGetoetetenSchreibers_data() {
    QTest::addColumn<bool>("leereHilfssperre");
    QTest::newRow("Sperre") << false;
    // Killed while taking another stale lock over: the helper lock, left empty.
    QTest::newRow("mit leerer Hilfssperre") << true;
}

void TstSperren::sperreEinesGetoetetenSchreibers() {
    QFETCH(bool, leereHilfssperre);
    const QString strace = testhilfe::strace();
    QVERIFY2(!strace.isEmpty(), testhilfe::straceFehlt);
    Testordner ordner;
    Testordner::schreibe("Musik.html", altSeite);
    // Killed while it holds the page lock, just before the page takes its new place: the first
    // rename puts the lock in place, the second the page.
    QCOMPARE(eintragen(ordner.pfad(),
                       {strace, "-f", "-qq", "-o", "/dev/null", "-e", "inject=rename:signal=SIGKILL:when=2"})
                 .code,
             -1);
    const QString sperre = pages::SeitenSperre::sperrName("Musik.html");
    QVERIFY(QFileInfo::exists(sperre + "/" + pages::SeitenSperre::besitzerName));
    QCOMPARE(Testordner::lies("Musik.html"), altSeite);
    if (leereHilfssperre)
        legeSperre(sperre + ".rmlock", {}, 5, Form::OhneBesitzer);
    // A helper lock without owner is taken over once it has stayed so for a while.
    QCOMPARE(eintragen(ordner.pfad(), {}, 3 * pages::SeitenSperre::leerZeitMs).code, 0);
    QVERIFY(Testordner::lies("Musik.html").contains(">neu 0000</a>"));
    // The killed writer's copy stays until it is stale.
    QVERIFY(!QFileInfo::exists(sperre));
    QVERIFY(!QFileInfo::exists(sperre + ".rmlock"));
}

void TstSperren::fremdeSperre_data() {
    QTest::addColumn<int>("alter");
    QTest::addColumn<Form>("form");
    QTest::addColumn<bool>("sftp"); // the server reports the existing name as a plain failure
    QTest::addColumn<bool>("uebernommen");
    QTest::addColumn<QString>("versatz");       // of this computer's clock
    QTest::addColumn<QStringList>("syncReste"); // beside the lock: a sync tool keeps the folder
    const int stale = pages::SeitenSperre::staleZeitMs / 1000;
    QTest::newRow("frisch") << 5 << Form::Ordner << false << false << QString() << QStringList();
    // A sync tool brought the lock: its writer writes its own copy of the folder. Inside, what
    // the tool leaves in a folder it copies goes with the lock.
    QTest::newRow("frisch, von Syncthing gebracht")
        << 5 << Form::Ordner << false << true << QString() << QStringList{".stfolder/"};
    QTest::newRow("frisch, von Syncthing gebracht, mit dessen Resten")
        << 5 << Form::Ordner << false << true << QString()
        << QStringList{".stfolder/", "L/besitzer.sync-conflict-20261217-101010-ABCDEFG",
                       "L/.syncthing.besitzer.tmp"};
    QTest::newRow("frisch, von Nextcloud gebracht")
        << 5 << Form::Ordner << false << true << QString() << QStringList{"._sync_0123abcd.db"};
    QTest::newRow("frisch, von Dropbox gebracht")
        << 5 << Form::Ordner << false << true << QString() << QStringList{".dropbox"};

    QTest::newRow("frisch, das Anlegen scheitert wie über SFTP")
        << 5 << Form::Ordner << true << false << QString() << QStringList();
    QTest::newRow("knapp vor der Frist")
        << stale - 10 << Form::Ordner << false << false << QString() << QStringList();
    QTest::newRow("älter als die Frist")
        << stale + 30 << Form::Ordner << false << true << QString() << QStringList();
    QTest::newRow("Sperrdatei einer früheren Version, frisch")
        << 5 << Form::Datei << false << false << QString() << QStringList();
    QTest::newRow("Sperrdatei einer früheren Version, alt")
        << stale + 30 << Form::Datei << false << true << QString() << QStringList();
    QTest::newRow("frisch, ohne Besitzer")
        << 5 << Form::OhneBesitzer << false << true << QString() << QStringList();
    // The lock's age is the server's: its clock stamped the lock.
    for (const QString& v : versaetze) {
        QTest::addRow("frisch, Uhr %s", qPrintable(v))
            << 5 << Form::Ordner << false << false << v << QStringList();
        QTest::addRow("knapp vor der Frist, Uhr %s", qPrintable(v))
            << stale - 10 << Form::Ordner << false << false << v << QStringList();
        QTest::addRow("älter als die Frist, Uhr %s", qPrintable(v))
            << stale + 30 << Form::Ordner << false << true << v << QStringList();
    }
}

void TstSperren::fremdeSperre() {
    QFETCH(int, alter);
    QFETCH(Form, form);
    QFETCH(bool, sftp);
    QFETCH(bool, uebernommen);
    QFETCH(QString, versatz);
    QFETCH(QStringList, syncReste);
    Testordner ordner;
    Testordner::schreibe("Musik.html", altSeite);
    const QString sperre = pages::SeitenSperre::sperrName("Musik.html");
    legeSperre(sperre, fremderBesitzer, alter, form);
    QStringList marken;
    for (QString r : syncReste) {
        if (r.startsWith(u"L/"))
            r = sperre + r.mid(1);
        else
            marken << r.chopped(r.endsWith(u'/'));
        if (r.endsWith(u'/'))
            QVERIFY(QDir().mkdir(r.chopped(1)));
        else
            Testordner::schreibe(r, "x");
    }
    if (!syncReste.isEmpty())
        altere(sperre, alter);
    QStringList vorher = mitUhr(versatz);
    if (sftp) {
        const QString strace = testhilfe::strace();
        QVERIFY2(!strace.isEmpty(), testhilfe::straceFehlt);
        // sshfs gives EPERM for a name that exists on the server.
        vorher = {strace, "-f", "-qq", "-o", "/dev/null", "-e", "inject=rename:error=EPERM"};
    }
    // One without owner is taken over once it has stayed so for a while.
    const Lauf lauf = eintragen(ordner.pfad(), vorher,
                                form == Form::OhneBesitzer ? 3 * pages::SeitenSperre::leerZeitMs : 1500);
    const int code = lauf.code;
    const QString& fehler = lauf.fehler;
    qInfo("lock of another computer, %d s old: exit %d %s", alter, code, qPrintable(fehler));
    if (uebernommen) {
        QCOMPARE(code, 0);
        QVERIFY(Testordner::lies("Musik.html").contains(">neu 0000</a>"));
        QStringList bleibt = marken + QStringList{"Musik.html"};
        bleibt.sort();
        QCOMPARE(alles(), bleibt);
    } else {
        QCOMPARE(code, 2);
        QVERIFY(
            fehler.startsWith("Die Seite Musik.html wird gerade von einem anderen Programm geschrieben."));
        QCOMPARE(Testordner::lies("Musik.html"), altSeite);
        QVERIFY(QFileInfo::exists(sperre));
    }
}

void TstSperren::toteSperreVonVielenZugleich() {
    // Several writers find the lock of a dead writer at the same moment: one takes it over, the
    // others wait their turn. Two holders at once would lose an entry.
    constexpr int runden = 20, schreiber = 4, jeSchreiber = 3;
    Testordner ordner;
    Testordner::schreibe("Musik.html", altSeite);
    QProcess tot;
    tot.start("true");
    QVERIFY(tot.waitForStarted());
    const QByteArray totePid = QByteArray::number(tot.processId());
    QVERIFY(tot.waitForFinished());
    const QString sperre = pages::SeitenSperre::sperrName("Musik.html");
    const QByteArray toteSperre = totePid + "\nzeigerle_last\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    for (int r = 0; r < runden; ++r) {
        legeSperre(sperre, toteSperre, 0);
        std::vector<std::unique_ptr<QProcess>> prozesse;
        for (int s = 0; s < schreiber; ++s) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(ZEIGERLE_LAST,
                     {"eintragen", ordner.pfad(), "Musik", QStringLiteral("r%1s%2").arg(r).arg(s),
                      QString::number(jeSchreiber), "--wartezeit", "8000"});
            prozesse.push_back(std::move(p));
        }
        for (auto& p : prozesse) {
            QVERIFY(p->waitForFinished(60'000));
            QCOMPARE(p->exitCode(), 0);
        }
    }
    pages::Zeilenliste seite;
    seite.load("Musik.html");
    QSet<QString> gefunden;
    int eintraege = 0;
    for (const QString& zeile : seite.zeilen())
        if (pages::istEintrag(zeile)) {
            gefunden.insert(pages::zerlegeEintrag(zeile).beschreibung);
            ++eintraege;
        }
    qInfo("%d rounds of %d writers on a dead lock: entries %d of %d", runden, schreiber, int(gefunden.size()),
          runden * schreiber * jeSchreiber);
    QCOMPARE(eintraege, runden * schreiber * jeSchreiber);
    QCOMPARE(gefunden.size(), runden * schreiber * jeSchreiber);
    QCOMPARE(alles(), QStringList{"Musik.html"});
}

void TstSperren::gehalteneSperreIstGeschlossen() {
    // An SMB share refuses to remove a file that is open: the lock stays closed while held.
    Testordner ordner;
    const QString sperre = pages::SeitenSperre::sperrName("Musik.html");
    const QString besitzer = sperre + "/" + pages::SeitenSperre::besitzerName;
    const pages::SeitenSperre gehalten("Musik.html");
    QVERIFY(QFileInfo(sperre).isDir());
    for (const QString& fd : QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System)) {
        char wohin[4096];
        const ssize_t n =
            ::readlink(QFile::encodeName("/proc/self/fd/" + fd).constData(), wohin, sizeof wohin);
        const QString offen = n < 0 ? QString() : QFile::decodeName(QByteArray(wohin, n));
        QVERIFY2(offen != QFileInfo(sperre).absoluteFilePath() &&
                     offen != QFileInfo(besitzer).absoluteFilePath(),
                 "the lock is held open");
    }
    // Its owner in the form of the lock files of earlier versions, whose locks are judged alike.
    QLockFile alt(besitzer);
    qint64 pid = 0;
    QString rechner, programm;
    QVERIFY(alt.getLockInfo(&pid, &rechner, &programm));
    QCOMPARE(pid, QCoreApplication::applicationPid());
    QCOMPARE(rechner, QSysInfo::machineHostName());
    QCOMPARE(programm, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

void TstSperren::langeNamen_data() {
    QTest::addColumn<QString>("rubrik");
    // The page's name fits the file system's 255 bytes, ".~<page>.lock" does not.
    for (int n = 246; n <= 250; ++n)
        QTest::addRow("%d Zeichen", n) << QStringLiteral("Rubrik %1 ").arg(n).leftJustified(n, u'x');
    QTest::newRow("250 Bytes in 125 Umlauten") << QString(125, u'ü');
}

void TstSperren::langeNamen() {
    QFETCH(QString, rubrik);
    Testordner ordner;
    const QString seite = rubrik + ".html";
    QCOMPARE_LE(QFile::encodeName(seite).size(), 255);
    const QString sperre = pages::SeitenSperre::sperrName(seite);
    QCOMPARE_LE(QFile::encodeName(sperre).size(), 255);
    QVERIFY(sperre.startsWith(".~") && sperre.endsWith(".lock"));

    const Lauf lauf = eintragen(ordner.pfad(), {}, 1500, rubrik);
    QCOMPARE(lauf.fehler, QString());
    QCOMPARE(lauf.code, 0);
    QVERIFY(Testordner::lies(seite).contains(">neu 0000</a>"));
    QCOMPARE(alles(), QStringList{seite});

    // A name that differs only where the lock's name is cut has a lock of its own.
    const QString aehnlich = rubrik.chopped(1) + u'Q' + ".html";
    QVERIFY(pages::SeitenSperre::sperrName(aehnlich) != sperre);
    const int alt = pages::SeitenSperre::wartezeit();
    pages::SeitenSperre::setzeWartezeit(100);
    {
        const pages::SeitenSperre gehalten(seite);
        QVERIFY(QFileInfo::exists(sperre));
        QVERIFY_THROWS_EXCEPTION(pages::SperrFehler, pages::SeitenSperre{seite});
        const pages::SeitenSperre auchGehalten(aehnlich);
    }
    pages::SeitenSperre::setzeWartezeit(alt);
    QCOMPARE(alles(), QStringList{seite});
}

enum class Hindernis { OrdnerWeg, FremderOrdner, LinkAlsSperre };
Q_DECLARE_METATYPE(Hindernis)

void TstSperren::sperreNichtAnlegbar_data() {
    // Full disk and a folder without write right: tst_fehler, as an ordinary user.
    QTest::addColumn<Hindernis>("hindernis");
    QTest::newRow("Ordner gelöscht") << Hindernis::OrdnerWeg;
    // Taken for a lock without owner, but never emptied: what it holds is no lock's.
    QTest::newRow("Ordner mit fremdem Inhalt unter dem Namen der Sperre") << Hindernis::FremderOrdner;
    QTest::newRow("Link unter dem Namen der Sperre") << Hindernis::LinkAlsSperre;
}

void TstSperren::sperreNichtAnlegbar() {
    // Not "someone else holds it": the file error comes at once, without waiting for the lock.
    QFETCH(Hindernis, hindernis);
    Testordner ordner;
    const QString sperre = pages::SeitenSperre::sperrName("Musik.html");
    switch (hindernis) {
    case Hindernis::OrdnerWeg:
        QVERIFY(QDir().mkdir("weg") && QDir::setCurrent("weg") && QDir(ordner.pfad()).rmdir("weg"));
        break;
    case Hindernis::FremderOrdner:
        QVERIFY(QDir().mkdir(sperre));
        Testordner::schreibe(sperre + "/notiz.txt", "meins");
        break;
    case Hindernis::LinkAlsSperre:
        QVERIFY(QFile::link(ordner.pfad() + "/../anderswo", sperre));
        break;
    }
    constexpr int wartezeit = 10'000;
    const int alt = pages::SeitenSperre::wartezeit();
    pages::SeitenSperre::setzeWartezeit(wartezeit);
    QElapsedTimer uhr;
    uhr.start();
    QString text;
    try {
        const pages::SeitenSperre s("Musik.html");
    } catch (const pages::DateiFehler& f) {
        text = f.text();
    }
    const qint64 dauer = uhr.elapsed();
    pages::SeitenSperre::setzeWartezeit(alt);
    QDir::setCurrent(ordner.pfad());
    qInfo("%s: \"%s\" after %lld ms", QTest::currentDataTag(), qPrintable(text), dauer);
    QCOMPARE(text, pages::DateiFehler::erstellen("Musik.html").text());
    QCOMPARE_LT(dauer, wartezeit);
    QVERIFY(!QFileInfo::exists(ordner.pfad() + "/../anderswo"));
    if (hindernis == Hindernis::FremderOrdner)
        QCOMPARE(Testordner::lies(sperre + "/notiz.txt"), QByteArray("meins"));
}

void TstSperren::wackelndeFreigabe_data() {
    // smbnetfs answers EIO for a moment while the server is busy. An SFTP server answers a
    // rename over a lock with a plain failure (sshfs: EPERM); under contention the holder is gone
    // by the time the name is looked at, more than once.
    QTest::addColumn<QString>("eingriff");
    QTest::addColumn<bool>("geht");
    QTest::newRow("EIO für einen Moment") << "inject=rename:error=EIO:when=1..3" << true;
    QTest::newRow("EIO auf Dauer") << "inject=rename:error=EIO" << false;
    QTest::newRow("EPERM dreimal, der Halter ist jeweils schon fort")
        << "inject=rename:error=EPERM:when=1..3" << true;
    QTest::newRow("EPERM auf Dauer") << "inject=rename:error=EPERM" << false;
    // smbnetfs reports a rename onto a lock being removed as ENOENT.
    QTest::newRow("ENOENT dreimal, die Sperre geht gerade fort")
        << "inject=rename:error=ENOENT:when=1..3" << true;
    QTest::newRow("ENOENT auf Dauer") << "inject=rename:error=ENOENT" << false;
    // ... and, as the server is removing it, as EINVAL; so also the holder's removal of it.
    QTest::newRow("EINVAL dreimal, die Sperre geht gerade fort")
        << "inject=rename:error=EINVAL:when=1..3" << true;
    QTest::newRow("EINVAL auf Dauer") << "inject=rename:error=EINVAL" << false;
    QTest::newRow("EINVAL beim Freigeben") << "inject=rmdir:error=EINVAL:when=2" << true;
}

void TstSperren::wackelndeFreigabe() {
    QFETCH(QString, eingriff);
    QFETCH(bool, geht);
    const QString strace = testhilfe::strace();
    QVERIFY2(!strace.isEmpty(), testhilfe::straceFehlt);
    Testordner ordner;
    Testordner::schreibe("Musik.html", altSeite);
    // An entry's first renames are the lock's, until it is in place.
    const Lauf lauf = eintragen(ordner.pfad(), {strace, "-f", "-qq", "-o", "/dev/null", "-e", eingriff});
    qInfo("%s: exit %d %s", QTest::currentDataTag(), lauf.code, qPrintable(lauf.fehler));
    if (geht) {
        QCOMPARE(lauf.code, 0);
        QVERIFY(Testordner::lies("Musik.html").contains(">neu 0000</a>"));
    } else {
        // Not another program's lock: the file error, after the wait.
        QCOMPARE(lauf.code, 2);
        QCOMPARE(lauf.fehler, pages::DateiFehler::erstellen("Musik.html").text());
        QCOMPARE(Testordner::lies("Musik.html"), altSeite);
    }
    QCOMPARE(alles(), QStringList{"Musik.html"});
}

void TstSperren::eigeneSperreNachAusfall() {
    // The release of the first entry's lock meets a share that fails every removal (unlink) for
    // longer than the wait, so the lock stays; then the share is back. The release tries again
    // every 20 ms for the whole wait, about 75 times in 1.5 s: 100 failures outlast it, and end
    // within the next wait, while the program's next entry takes its own lock back.
    const QString strace = testhilfe::strace();
    QVERIFY2(!strace.isEmpty(), testhilfe::straceFehlt);
    Testordner ordner;
    Testordner::schreibe("Musik.html", altSeite);
    constexpr int eintraege = 4;
    QProcess p;
    p.start(strace, {"-f", "-qq", "-o", "/dev/null", "-e", "inject=unlink:error=EIO:when=1..100",
                     ZEIGERLE_LAST, "eintragen", ordner.pfad(), "Musik", "neu", QString::number(eintraege),
                     "--weiter", "--wartezeit", "1500"});
    QVERIFY(p.waitForFinished(120'000));
    const QString ausgabe = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    const QString meldungen = QString::fromUtf8(p.readAllStandardError()).trimmed();
    qInfo("a share failing 100 removals from the first release on: %s%s", qPrintable(ausgabe),
          qPrintable(meldungen.isEmpty() ? QString() : "; " + meldungen.split(u'\n').last()));
    QCOMPARE(ausgabe, QStringLiteral("entered %1, refused 0").arg(eintraege));
    QCOMPARE(p.exitCode(), 0);
    const QByteArray seite = Testordner::lies("Musik.html");
    for (int i = 0; i < eintraege; ++i)
        QVERIFY(seite.contains(QStringLiteral(">neu %1</a>").arg(i, 4, 10, QChar(u'0')).toUtf8()));
    QCOMPARE(alles(), QStringList{"Musik.html"});
}

enum class Halter { Laeuft, IdNeuVergeben, FruehereVersion, WineLaeuft, WineServerWeg, Windows };
Q_DECLARE_METATYPE(Halter)

void TstSperren::resteBeiFalscherUhr_data() {
    QTest::addColumn<QString>("versatz");
    QTest::addColumn<QString>("befehl"); // the start-up sweeps every remnant, an entry its page's
    for (const QString& v : versaetze)
        for (const char* befehl : {"start", "eintragen"})
            QTest::addRow("%s, Uhr %s", befehl, qPrintable(v)) << v << QString::fromLatin1(befehl);
}

void TstSperren::resteBeiFalscherUhr() {
    // Another computer's copy being written and its lock being made ready are seconds old by the
    // server's clock, which stamped them: they stay, whatever this computer's clock says. A killed
    // writer's, past the stale time, go.
    QFETCH(QString, versatz);
    QFETCH(QString, befehl);
    Testordner ordner;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    Testordner::schreibe("Musik.html", altSeite);
    const int stale = pages::SeitenSperre::staleZeitMs / 1000;
    const QString kopie = pages::restPraefix("Musik.html"),
                  bereit = pages::SeitenSperre::vorbereitungsPraefix("Musik.html");
    legeSperre(bereit + "Frisch", fremderBesitzer, 5);
    legeSperre(bereit + "AltAlt", fremderBesitzer, stale + 30);
    Testordner::schreibe(kopie + "Frisch", "x");
    altere(kopie + "Frisch", 5);
    Testordner::schreibe(kopie + "AltAlt", "x");
    altere(kopie + "AltAlt", stale + 30);
    QProcess p;
    const QStringList befehlszeile = mitUhr(versatz) + QStringList{ZEIGERLE_LAST, befehl, ordner.pfad()} +
                                     (befehl == u"start" ? QStringList{} : QStringList{"Musik", "neu", "1"});
    p.start(befehlszeile.first(), befehlszeile.mid(1));
    QVERIFY(p.waitForFinished(60'000));
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
    QCOMPARE(p.exitCode(), 0);
    QStringList erwartet{kopie + "Frisch", bereit + "Frisch", "Musik.html"};
    if (befehl == u"start")
        erwartet << "_rubriken.txt"
                 << "index.html";
    else
        erwartet << "_rubriken.txt";
    QStringList da = alles();
    da.sort();
    erwartet.sort();
    QCOMPARE(da, erwartet);
}

void TstSperren::sperreEinesLaufendenProzesses_data() {
    QTest::addColumn<Halter>("halter");
    QTest::addColumn<bool>("uebernommen");
    QTest::newRow("Halter läuft") << Halter::Laeuft << false;
    // The holder died and its process id went to a process of the same program.
    QTest::newRow("Prozessnummer neu vergeben") << Halter::IdNeuVergeben << true;
    // Without start time and token: judged by process id and program, as before.
    QTest::newRow("Sperre einer früheren Version") << Halter::FruehereVersion << false;
    // Windows programs under Wine on this computer: their number is none of Linux's, but the Wine
    // server behind it is a Linux process; with it gone its programs are gone. A number of
    // Windows itself only its age can judge.
    QTest::newRow("Wine, Server läuft") << Halter::WineLaeuft << false;
    QTest::newRow("Wine, Server beendet") << Halter::WineServerWeg << true;
    QTest::newRow("Windows des Rechners") << Halter::Windows << false;
}

void TstSperren::sperreEinesLaufendenProzesses() {
    QFETCH(Halter, halter);
    QFETCH(bool, uebernommen);
    Testordner ordner;
    Testordner::schreibe("Musik.html", altSeite);
    QProcess schlaefer;
    schlaefer.start("sleep", {"60"});
    QVERIFY(schlaefer.waitForStarted());
    const QByteArray schlaeferPid = QByteArray::number(schlaefer.processId());
    QFile stat("/proc/" + schlaeferPid + "/stat");
    QVERIFY(stat.open(QIODevice::ReadOnly));
    const QByteArray zeile = stat.readAll();
    QByteArray start = zeile.mid(zeile.lastIndexOf(')') + 2).split(' ').value(19);
    QVERIFY(!start.isEmpty());
    if (halter == Halter::IdNeuVergeben)
        start = QByteArray::number(start.toLongLong() - 100);
    // A number no Linux process has now: the other system's, or a dead server's.
    QProcess tot;
    tot.start("true");
    QVERIFY(tot.waitForStarted());
    const QByteArray totePid = QByteArray::number(tot.processId());
    QVERIFY(tot.waitForFinished());
    const bool andereZaehlung =
        halter == Halter::WineLaeuft || halter == Halter::WineServerWeg || halter == Halter::Windows;
    const QByteArray pid = andereZaehlung ? totePid : schlaeferPid;
    QByteArray besitzer = pid + "\nsleep\n" + QSysInfo::machineHostName().toUtf8() + "\n" +
                          QSysInfo::machineUniqueId() + "\n" + QSysInfo::bootUniqueId() + "\n";
    if (halter != Halter::FruehereVersion)
        besitzer += "0123abcd\n" + start + "\n4567cdef\n";
    if (halter == Halter::WineLaeuft)
        besitzer += "wine\n" + schlaeferPid + '\n' + start + '\n';
    else if (halter == Halter::WineServerWeg)
        besitzer += "wine\n" + totePid + '\n' + start + '\n';
    else if (halter == Halter::Windows)
        besitzer += "windows\n";
    const QString sperre = pages::SeitenSperre::sperrName("Musik.html");
    legeSperre(sperre, besitzer, 0);
    const Lauf lauf = eintragen(ordner.pfad());
    schlaefer.kill();
    schlaefer.waitForFinished();
    qInfo("%s: exit %d %s", QTest::currentDataTag(), lauf.code, qPrintable(lauf.fehler));
    QCOMPARE(lauf.code, uebernommen ? 0 : 2);
    QCOMPARE(Testordner::lies("Musik.html").contains(">neu 0000</a>"), uebernommen);
    QCOMPARE(QFileInfo::exists(sperre), !uebernommen);
}

QTEST_GUILESS_MAIN(TstSperren)
#include "tst_sperren.moc"
