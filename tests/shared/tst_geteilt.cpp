// A site shared the way people share it: one folder on a server, used from two computers at
// once, and a site on a USB stick. geteilt.sh provides the server and the mounts or the stick
// and names them in the environment:
//   ZEIGERLE_ART       what the folder is on, for the figures
//   ZEIGERLE_SERVER    the shared folder as the server holds it, read here without any client cache
//   ZEIGERLE_ORDNER_A  that folder through computer PC-A's mount, ZEIGERLE_ORDNER_B through PC-B's
//   ZEIGERLE_STICK     a folder on the stick
// Each computer's programs run with a host name and a machine id of their own (UTS and mount
// namespaces), so the page lock sees two computers.
#include "abgleich.h"
#include "seite.h"
#include "sperre.h"
#include "testdateien.h"
#include "testprozess.h"
#include "testseiten.h"
#include "zeilenliste.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QString& stempel = testhilfe::festerStempel;
constexpr int jeSchreiber = 25;
const QStringList praefixe{"a0", "a1", "b0", "b1"}; // a: PC-A, b: PC-B

QByteArray lies(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct Rechner {
    QString name; // host name; empty: this computer as it is
    QString ordner;
};

// A computer is known by its host name and, to Qt's lock file, by its machine id: each gets
// both of its own, in namespaces that see the same mounts.
const QString alsRechner = QStringLiteral("hostname \"$0\" || exit 1\n"
                                          "for f in /etc/machine-id /var/lib/dbus/machine-id; do\n"
                                          "    [ ! -e \"$f\" ] || mount --bind \"$1\" \"$f\" || exit 1\n"
                                          "done\n"
                                          "shift\n"
                                          "exec \"$@\"");

QString maschinenKennung(const QString& rechner) {
    static QTemporaryDir ordner;
    QString pfad = ordner.filePath(rechner);
    QFile f(pfad);
    if (!f.exists() && f.open(QIODevice::WriteOnly))
        f.write(QCryptographicHash::hash(rechner.toUtf8(), QCryptographicHash::Md5).toHex() + "\n");
    return pfad;
}

// zeigerle_last on a computer, optionally behind a tool that runs it (strace).
std::unique_ptr<QProcess> starte(const Rechner& rechner, const QStringList& argumente,
                                 const QStringList& davor = {}) {
    auto p = std::make_unique<QProcess>();
    QStringList befehl = davor + QStringList{ZEIGERLE_LAST} + argumente + QStringList{"--stempel", stempel};
    if (!rechner.name.isEmpty())
        befehl = QStringList{"unshare", "-u", "-m",       "--propagation", "private",
                             "sh",      "-c", alsRechner, rechner.name,    maschinenKennung(rechner.name)} +
                 befehl;
    p->start(befehl.first(), befehl.mid(1));
    return p;
}

using testhilfe::Ende;

using testhilfe::warte;

Ende fuehreAus(const Rechner& rechner, const QStringList& argumente, const QStringList& davor = {}) {
    const auto p = starte(rechner, argumente, davor);
    return warte(*p, 120'000);
}

using testhilfe::altere;

// A lock counts its age from the younger of its folder and its owner's file.
bool altereSperre(const QString& pfad, int ms) {
    return altere(pfad + "/" + pages::SeitenSperre::besitzerName, ms) && altere(pfad, ms);
}

// The test's own folders are made on the server, not through a mount: a share's passing
// failure there is none of the programs' and must not fail a run. Open to every account, as
// the SMB guest is one of its own; used once both computers see it.
bool legeOrdnerAn(const QString& server, const QString& name, const QStringList& mounts) {
    const QByteArray pfad = QFile::encodeName(server + "/" + name);
    if (::mkdir(pfad.constData(), 0777) != 0 || ::chmod(pfad.constData(), 0777) != 0)
        return false;
    QElapsedTimer uhr;
    uhr.start();
    for (const QString& m : mounts)
        while (!QFileInfo(m + "/" + name).isDir())
            if (uhr.elapsed() > 30'000)
                return false;
            else
                QThread::msleep(50);
    return true;
}

QStringList inhalt(const QString& ordner) {
    QStringList n = testhilfe::ordnerinhalt(ordner);
    n.sort();
    return n;
}

// What the lock and the client leave when they leave something.
QStringList sperrReste(const QString& ordner) {
    QStringList reste;
    for (const QString& n : inhalt(ordner))
        if (n.contains(u".lock") || n.startsWith(u".fuse_hidden"))
            reste << n;
    return reste;
}

// Distinct lines, each with how often it came.
QString gezaehlt(const QStringList& zeilen) {
    QMap<QString, int> anzahl;
    for (const QString& z : zeilen)
        if (!z.trimmed().isEmpty())
            ++anzahl[z.trimmed()];
    QStringList teile;
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
        teile << QStringLiteral("%1x \"%2\"").arg(it.value()).arg(it.key());
    return teile.isEmpty() ? QStringLiteral("none") : teile.join(u", ");
}

} // namespace

class TstGeteilt : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void zweiRechner();
    void fremdeSperre();
    void stick();
    void stickGrossKlein();
    void syncthingZugleich();
    void syncthingImTakt();
    void syncthingSperre();

private:
    struct Befund {
        int vorhanden = 0, doppelt = 0, zerrissen = 0;
    };
    bool syncOrdner();
    // Runs the programs' merge on both computers (as their next start does) until neither
    // holds a conflict copy and the two are in sync; how many rounds that took, -1 if never.
    int abgleichen(const QString& name);
    struct Stand {
        QByteArray a, b;    // the page on each computer
        QStringList kopien; // conflict copies left, on either
        QStringList reste;  // the programs' locks and hidden copies left, on either
        // Syncthing's own temporary files, which it removes itself.
        QStringList syncthing;
    };
    Stand stand(const QString& name) const;
    // The writers' entries ("a 0003", "b 0011") on a page, each once and whole.
    static Befund pruefeSync(const QByteArray& seite);
    bool netzOrdner();
    Befund pruefeSeite(const QByteArray& seite) const;

    QString m_art, m_server;
    Rechner m_a, m_b;
    QByteArray m_nachSchreiber, m_nachEditor; // the page after all entries, last written by either
    QSet<QString> m_eintraege, m_rahmen;      // its entry lines, and its other lines
};

void TstGeteilt::initTestCase() {
    m_art = qEnvironmentVariable("ZEIGERLE_ART", "local disk");
    m_server = qEnvironmentVariable("ZEIGERLE_SERVER");
    m_a = {"PC-A", qEnvironmentVariable("ZEIGERLE_ORDNER_A")};
    m_b = {"PC-B", qEnvironmentVariable("ZEIGERLE_ORDNER_B")};
    // The pages a run must end with, written one writer after the other on the local disk.
    QTemporaryDir lokal;
    const Rechner hier{QString(), lokal.path()};
    for (const QString& p : praefixe)
        QCOMPARE(fuehreAus(hier, {"eintragen", lokal.path(), "Musik", p, QString::number(jeSchreiber)}).code,
                 0);
    m_nachSchreiber = lies(lokal.filePath("Musik.html"));
    QCOMPARE(fuehreAus(hier, {"speichern", lokal.path(), "Musik.html", "1"}).code, 0);
    m_nachEditor = lies(lokal.filePath("Musik.html"));
    QVERIFY(m_nachEditor != m_nachSchreiber);
    for (const QByteArray& seite : {m_nachSchreiber, m_nachEditor})
        for (const QString& z : pages::zeilenAusBytes(seite))
            (pages::istEintrag(z) ? m_eintraege : m_rahmen).insert(z);
    QCOMPARE(m_eintraege.size(), jeSchreiber * praefixe.size());
}

bool TstGeteilt::netzOrdner() {
    return !m_server.isEmpty() && !m_a.ordner.isEmpty() && !m_b.ordner.isEmpty();
}

TstGeteilt::Befund TstGeteilt::pruefeSeite(const QByteArray& seite) const {
    Befund b;
    QHash<QString, int> anzahl;
    for (const QString& z : pages::zeilenAusBytes(seite)) {
        if (m_eintraege.contains(z))
            ++anzahl[z];
        else if (!m_rahmen.contains(z))
            ++b.zerrissen;
    }
    b.vorhanden = int(anzahl.size());
    for (const int n : anzahl)
        b.doppelt += n > 1;
    return b;
}

// Two writers on each computer and the editor re-saving the page on PC-A, into a new folder
// each run: every entry is there once, every line whole, no error, nothing left behind.
void TstGeteilt::zweiRechner() {
    if (!netzOrdner())
        QSKIP("needs a server and two mounts (run through geteilt.sh)");
    constexpr int laeufe = 10;
    const int alle = jeSchreiber * int(praefixe.size());
    int summeVorhanden = 0, summeAbgewiesen = 0, schlechteLaeufe = 0, lauf = 0;
    QElapsedTimer gesamt;
    gesamt.start();
    // A healthy run takes seconds; one whose writers wait out the lock at every entry takes
    // minutes, and once a run has failed, more of them only cost time.
    while (lauf < laeufe && !(schlechteLaeufe > 0 && gesamt.elapsed() > 180'000)) {
        ++lauf;
        const QString name = QStringLiteral("lauf%1").arg(lauf);
        QVERIFY(legeOrdnerAn(m_server, name, {m_a.ordner, m_b.ordner}));
        std::vector<std::unique_ptr<QProcess>> schreiber;
        for (const QString& p : praefixe) {
            const Rechner& r = p.startsWith(u'a') ? m_a : m_b;
            schreiber.push_back(starte(r, {"eintragen", r.ordner + "/" + name, "Musik", p,
                                           QString::number(jeSchreiber), "--weiter"}));
        }
        const auto laufen = [&] {
            for (auto& p : schreiber)
                if (p->state() != QProcess::NotRunning)
                    return true;
            return false;
        };
        // The editor loads the page first, so it starts once there is one.
        const QString seite = m_server + "/" + name + "/Musik.html";
        QElapsedTimer uhr;
        uhr.start();
        while (!QFile::exists(seite) && laufen() && uhr.elapsed() < 60'000)
            schreiber.front()->waitForFinished(10);
        // Its stop sign on the local disk: the share is what is tested, not the test's controls.
        QTemporaryDir steuerung;
        const QString stop = steuerung.filePath("stop");
        std::unique_ptr<QProcess> editor;
        // A pause between its saves: saving again the moment it lets go, it takes the lock back
        // before the writers' next tries, and under load can keep one from its page past its wait.
        // A person saves far more seldom.
        if (QFile::exists(seite))
            editor = starte(m_a, {"speichern", m_a.ordner + "/" + name, "Musik.html", "1000000", "--stop",
                                  stop, "--pause", "20"});

        int abgewiesen = 0, kaputt = 0;
        QStringList meldungen;
        for (auto& p : schreiber) {
            const Ende e = warte(*p, std::max(1'000, 90'000 - int(uhr.elapsed())));
            meldungen += e.fehler.split(u'\n');
            const QStringList zahlen = e.aus.split(u' ');
            if (e.aus.startsWith(u"entered") && zahlen.size() == 4)
                abgewiesen += zahlen[3].toInt();
            kaputt += e.code != 0;
        }
        QString editorBericht = QStringLiteral("not started: no page");
        if (editor) {
            QVERIFY(QFile(stop).open(QIODevice::WriteOnly));
            const Ende e = warte(*editor, 60'000);
            meldungen += e.fehler.split(u'\n');
            editorBericht = e.aus.trimmed();
            kaputt += e.code != 0;
        }

        const QByteArray jetzt = lies(seite);
        const Befund b = QFile::exists(seite) ? pruefeSeite(jetzt) : Befund{};
        QStringList reste = inhalt(m_server + "/" + name);
        reste.removeAll("Musik.html");
        const bool gut =
            kaputt == 0 && reste.isEmpty() && (jetzt == m_nachSchreiber || jetzt == m_nachEditor);
        schlechteLaeufe += !gut;
        summeVorhanden += b.vorhanden;
        summeAbgewiesen += abgewiesen;
        qInfo("%s, run %d: entries %d/%d, duplicated %d, torn lines %d, refused %d; editor: %s; left behind: "
              "%s; messages: %s",
              qPrintable(m_art), lauf, b.vorhanden, alle, b.doppelt, b.zerrissen, abgewiesen,
              qPrintable(editorBericht),
              qPrintable(reste.isEmpty() ? QStringLiteral("nothing") : reste.join(u' ')),
              qPrintable(gezaehlt(meldungen)));
    }
    qInfo("%s, 2 computers, 2 writers each and an editor, %d runs: entries %d/%d, refused %d, runs with a "
          "fault %d",
          qPrintable(m_art), lauf, summeVorhanden, lauf * alle, summeAbgewiesen, schlechteLaeufe);
    QCOMPARE(schlechteLaeufe, 0);
}

// A writer of PC-B killed while it holds the lock: PC-A respects the lock until it is stale,
// then takes it over, whether PC-A's clock is right or off by an hour (libfaketime).
void TstGeteilt::fremdeSperre() {
    if (!netzOrdner())
        QSKIP("needs a server and two mounts (run through geteilt.sh)");
    const QString name = QStringLiteral("sperre");
    QVERIFY(legeOrdnerAn(m_server, name, {m_a.ordner, m_b.ordner}));
    const QString a = m_a.ordner + "/" + name, b = m_b.ordner + "/" + name;
    const QString seite = m_server + "/" + name + "/Musik.html";
    const QString sperre = pages::SeitenSperre::sperrName("Musik.html");
    Ende e = fuehreAus(m_b, {"eintragen", b, "Musik", "alt", "1"});
    QVERIFY2(e.code == 0, qPrintable(e.fehler));
    const QByteArray vorher = lies(seite);

    // The lock takes its place by the first rename, the page's replacement by the second.
    e = fuehreAus(m_b, {"eintragen", b, "Musik", "neu", "1"},
                  {"strace", "-f", "-qq", "-o", "/dev/null", "-e",
                   "inject=rename,renameat,renameat2:signal=SIGKILL:when=2"});
    QVERIFY2(e.getoetet, qPrintable(e.fehler));
    QVERIFY2(QFile::exists(m_server + "/" + name + "/" + sperre),
             qPrintable("the killed writer left no lock: " + inhalt(m_server + "/" + name).join(u' ')));
    QCOMPARE(lies(seite), vorher);

    const QString faketime = QStandardPaths::findExecutable("faketime");
    QVERIFY2(!faketime.isEmpty(), "faketime is missing (Debian package faketime)");
    const auto uhr = [&](const QString& versatz) {
        return versatz.isEmpty()
                   ? QStringList{}
                   : QStringList{"env", "NO_FAKE_STAT=1", "FAKETIME_DONT_FAKE_MONOTONIC=1", faketime,
                                 "-f",  versatz};
    };
    const QStringList kurz{"eintragen", a, "Musik", "neu", "1", "--wartezeit", "2000"};
    for (const QString& versatz : {QString(), QStringLiteral("+1h")}) {
        e = fuehreAus(m_a, kurz, uhr(versatz));
        QVERIFY2(e.code == 2,
                 qPrintable(QStringLiteral("a fresh lock of PC-B, PC-A's clock %1: exit code %2, %3")
                                .arg(versatz, QString::number(e.code), e.fehler)));
    }
    QVERIFY2(altereSperre(a + "/" + sperre, pages::SeitenSperre::staleZeitMs - 10'000), strerror(errno));
    for (const QString& versatz : {QString(), QStringLiteral("+90s")}) {
        e = fuehreAus(m_a, kurz, uhr(versatz));
        QVERIFY2(
            e.code == 2,
            qPrintable(QStringLiteral("a lock of PC-B 10 s short of stale, PC-A's clock %1: exit code %2, %3")
                           .arg(versatz, QString::number(e.code), e.fehler)));
    }
    QCOMPARE(lies(seite), vorher);

    QVERIFY2(altereSperre(a + "/" + sperre, pages::SeitenSperre::staleZeitMs + 5'000), strerror(errno));
    e = fuehreAus(m_a, {"eintragen", a, "Musik", "neu", "1"}, uhr("-1h"));
    QVERIFY2(e.code == 0,
             qPrintable(QStringLiteral("a stale lock of PC-B, PC-A's clock -1h: exit code %1, %2")
                            .arg(e.code)
                            .arg(e.fehler)));
    const QStringList zeilen = pages::zeilenAusBytes(lies(seite));
    int eintraege = 0;
    for (const QString& z : zeilen)
        eintraege += pages::istEintrag(z);
    QCOMPARE(eintraege, 2);
    QVERIFY2(sperrReste(m_server + "/" + name).isEmpty(),
             qPrintable(sperrReste(m_server + "/" + name).join(u' ')));
    qInfo("%s: the lock of a writer killed on PC-B held PC-A off when fresh (PC-A's clock right and 1 h "
          "ahead) and 10 s short of stale (right and 90 s ahead), and was taken over 5 s past stale (1 h "
          "behind)",
          qPrintable(m_art));
}

// Start-up, entries into two pages (one with a non-ASCII name) and an editor save leave on the
// stick exactly the files they leave on the local disk.
void TstGeteilt::stick() {
    const QString stick = qEnvironmentVariable("ZEIGERLE_STICK");
    if (stick.isEmpty())
        QSKIP("needs a folder on a stick (run through geteilt.sh)");
    QTemporaryDir lokal;
    for (const QString& ordner : {lokal.path(), stick}) {
        QFile rubriken(ordner + "/_rubriken.txt");
        QVERIFY(rubriken.open(QIODevice::WriteOnly));
        rubriken.write("Musik\r\n\r\n2 Software\r\nB\xFC"
                       "cher\r\n1 Nachrichten\r\n");
        rubriken.close();
        const Rechner hier{QString(), ordner};
        for (const QStringList& befehl : {QStringList{"start", ordner},
                                          {"eintragen", ordner, "Musik", "m", "3"},
                                          {"eintragen", ordner, QStringLiteral("B\u00fccher"), "b", "2"},
                                          {"eintragen", ordner, "2 Software", "s", "1"},
                                          {"speichern", ordner, "Musik.html", "1"},
                                          {"start", ordner}}) {
            const Ende e = fuehreAus(hier, befehl);
            QVERIFY2(e.code == 0, qPrintable(QStringLiteral("%1 on %2: exit code %3, %4")
                                                 .arg(befehl.join(u' '), ordner)
                                                 .arg(e.code)
                                                 .arg(e.fehler)));
        }
    }
    const QStringList namen = inhalt(lokal.path());
    QCOMPARE(inhalt(stick), namen);
    for (const QString& n : namen)
        QVERIFY2(lies(stick + "/" + n) == lies(lokal.filePath(n)), qPrintable(n));
    qInfo("%s: start-up, 6 entries into 3 pages and an editor save left the same %d files as on the local "
          "disk, byte for byte",
          qPrintable(m_art), int(namen.size()));
}

// Bookmark folders whose names differ only in letter case are one category on the stick, whose
// names ignore case, and stay apart on the local disk.
void TstGeteilt::stickGrossKlein() {
    const QString stick = qEnvironmentVariable("ZEIGERLE_STICK");
    if (stick.isEmpty())
        QSKIP("needs a folder on a stick (run through geteilt.sh)");
    QTemporaryDir lokal, aussen;
    const QString datei = aussen.filePath("lesezeichen.html");
    QFile f(datei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n");
    int n = 0;
    for (const char* ordner : {"musik", "Neu", "MUSIK", "Musik", "NEU"})
        f.write(QByteArray("<DT><H3>") + ordner + "</H3><DL><p><DT><A HREF=\"http://x.example/" +
                QByteArray::number(n++) + "\">x</A></DL><p>\n");
    f.write("</DL><p>\n");
    f.close();
    const QString aufStick = stick + "/gross-klein";
    QVERIFY(QDir().mkpath(aufStick));
    for (const QString& ordner : {lokal.path(), aufStick}) {
        QFile rubriken(ordner + "/_rubriken.txt");
        QVERIFY(rubriken.open(QIODevice::WriteOnly));
        rubriken.write("Musik\r\n");
        rubriken.close();
        const Rechner hier{QString(), ordner};
        for (const QStringList& befehl : {QStringList{"start", ordner}, {"einfuehren", ordner, datei}}) {
            const Ende e = fuehreAus(hier, befehl);
            QVERIFY2(e.code == 0, qPrintable(QStringLiteral("%1 on %2: exit code %3, %4")
                                                 .arg(befehl.join(u' '), ordner)
                                                 .arg(e.code)
                                                 .arg(e.fehler)));
        }
    }
    QCOMPARE(lies(aufStick + "/_rubriken.txt"), "Musik\r\nNeu\r\n");
    QCOMPARE(lies(aufStick + "/Musik.html").count("<li>"), 3);
    QCOMPARE(lies(aufStick + "/Neu.html").count("<li>"), 2);
    QCOMPARE(lies(aufStick + "/index.html").count(".html\">"), 2);
    QCOMPARE(lies(lokal.filePath("_rubriken.txt")).count("\r\n"), 5);
    qInfo("%s: five folders in two spellings each became 2 categories on the stick, 5 on the local disk",
          qPrintable(m_art));
}

// The folder kept in step by two Syncthing instances on loopback (geteilt.sh syncthing).
bool TstGeteilt::syncOrdner() {
    return m_art == u"Syncthing" && !m_a.ordner.isEmpty() && !m_b.ordner.isEmpty();
}

namespace {

bool imGleichen() {
    QProcess p;
    p.start(qEnvironmentVariable("ZEIGERLE_IMGLEICHEN"), {});
    const bool ok = p.waitForFinished(330'000) && p.exitCode() == 0;
    if (!ok)
        qWarning("%s", p.readAllStandardError().constData());
    return ok;
}

// A run's folder, made on PC-A with its category list and synced to PC-B.
bool legeSyncOrdnerAn(const QString& a, const QString& b, const QString& name) {
    if (!QDir(a).mkdir(name))
        return false;
    QFile liste(a + "/" + name + "/_rubriken.txt");
    if (!liste.open(QIODevice::WriteOnly) || liste.write("Musik\r\n") != 7)
        return false;
    liste.close();
    return imGleichen() && QFile::exists(b + "/" + name + "/_rubriken.txt");
}

} // namespace

TstGeteilt::Befund TstGeteilt::pruefeSync(const QByteArray& seite) {
    static const QRegularExpression eigen(QStringLiteral("^[ab] \\d{4}$"));
    Befund b;
    QHash<QString, int> anzahl;
    for (const QString& z : pages::zeilenAusBytes(seite)) {
        if (!pages::istEintrag(z)) {
            b.zerrissen += z.contains(u"<li>");
            continue;
        }
        const pages::Eintrag e = pages::zerlegeEintrag(z);
        if (e.link.isEmpty() || !z.endsWith(u"</a><br>"))
            ++b.zerrissen;
        else if (eigen.match(e.beschreibung).hasMatch())
            ++anzahl[z];
    }
    b.vorhanden = int(anzahl.size());
    for (const int n : anzahl)
        b.doppelt += n > 1;
    return b;
}

TstGeteilt::Stand TstGeteilt::stand(const QString& name) const {
    Stand s;
    s.a = lies(m_a.ordner + "/" + name + "/Musik.html");
    s.b = lies(m_b.ordner + "/" + name + "/Musik.html");
    for (const QString& ordner : {m_a.ordner, m_b.ordner}) {
        const QStringList namen = inhalt(ordner + "/" + name);
        const QMap<QString, QList<abgleich::Fund>> fund = abgleich::kopienImOrdner(namen, {"Musik"});
        for (const QList<abgleich::Fund>& l : fund)
            for (const abgleich::Fund& f : l)
                s.kopien << f.kopie;
        for (const QString& n : namen)
            if (n.startsWith(u".~"))
                s.reste << n;
            else if (n.startsWith(u".syncthing."))
                s.syncthing << n;
    }
    return s;
}

int TstGeteilt::abgleichen(const QString& name) {
    for (int runde = 0; runde < 6; ++runde) {
        if (!imGleichen())
            return -1;
        const Stand s = stand(name);
        if (s.kopien.isEmpty() && s.a == s.b)
            return runde;
        for (const Rechner* r : {&m_a, &m_b})
            if (fuehreAus(*r, {"start", r->ordner + "/" + name}).code != 0)
                return -1;
    }
    return -1;
}

// One writer on each computer, entering at once: every page ends with its own entries and the
// other's sit in conflict copies, until the programs merge them. After that, and after sync
// settled, both computers' pages are the same and hold every entry once, with no copy left.
void TstGeteilt::syncthingZugleich() {
    if (!syncOrdner())
        QSKIP("needs two folders kept in step by Syncthing (run through geteilt.sh syncthing)");
    constexpr int laeufe = 2, jeRechner = 25;
    int schlecht = 0;
    for (int lauf = 1; lauf <= laeufe; ++lauf) {
        const QString name = QStringLiteral("zugleich%1").arg(lauf);
        QVERIFY(legeSyncOrdnerAn(m_a.ordner, m_b.ordner, name));
        std::vector<std::unique_ptr<QProcess>> schreiber;
        for (const Rechner* r : {&m_a, &m_b})
            schreiber.push_back(starte(*r, {"eintragen", r->ordner + "/" + name, "Musik",
                                            r->name.right(1).toLower(), QString::number(jeRechner)}));
        int kaputt = 0;
        for (auto& p : schreiber)
            kaputt += warte(*p, 120'000).code != 0;
        QVERIFY(imGleichen());
        const int kopienVorher = int(stand(name).kopien.size());
        const int runden = abgleichen(name);
        const Stand s = stand(name);
        const Befund b = pruefeSync(s.a);
        const bool gut = kaputt == 0 && runden >= 0 && s.a == s.b && b.vorhanden == 2 * jeRechner &&
                         b.doppelt == 0 && b.zerrissen == 0 && s.kopien.isEmpty() && s.reste.isEmpty();
        schlecht += !gut;
        qInfo("Syncthing, writers on both computers at once, run %d: entries %d/%d, duplicated %d, torn %d; "
              "conflict copies before the merge %d, after %s; merge rounds %d; left behind: %s; Syncthing's "
              "temporary files: %d",
              lauf, b.vorhanden, 2 * jeRechner, b.doppelt, b.zerrissen, kopienVorher,
              qPrintable(s.kopien.isEmpty() ? QStringLiteral("none") : s.kopien.join(u' ')), runden,
              qPrintable(s.reste.isEmpty() ? QStringLiteral("nothing") : s.reste.join(u' ')),
              int(s.syncthing.size()));
    }
    QCOMPARE(schlecht, 0);
}

// At a person's pace on both computers, while the editor on PC-B corrects one of PC-A's
// entries and deletes another: after the merge every entry is there once, the correction
// stands, and neither the deleted entry nor the uncorrected one comes back.
void TstGeteilt::syncthingImTakt() {
    if (!syncOrdner())
        QSKIP("needs two folders kept in step by Syncthing (run through geteilt.sh syncthing)");
    constexpr int jeRechner = 12;
    const QString name = QStringLiteral("imtakt");
    QVERIFY(legeSyncOrdnerAn(m_a.ordner, m_b.ordner, name));
    // Two entries of PC-A's to correct and to delete, on both computers before the run.
    QCOMPARE(fuehreAus(m_a, {"eintragen", m_a.ordner + "/" + name, "Musik", "vorab", "2"}).code, 0);
    QVERIFY(imGleichen());
    std::vector<std::unique_ptr<QProcess>> schreiber;
    for (const Rechner* r : {&m_a, &m_b})
        schreiber.push_back(
            starte(*r, {"eintragen", r->ordner + "/" + name, "Musik", r->name.right(1).toLower(),
                        QString::number(jeRechner), "--pause", "900"}));
    QThread::msleep(3000);
    const QString b = m_b.ordner + "/" + name;
    const Ende korrektur = fuehreAus(m_b, {"korrigieren", b, "Musik.html", "vorab 0000", "vorab korrigiert"});
    QThread::msleep(2500);
    const Ende loeschung = fuehreAus(m_b, {"korrigieren", b, "Musik.html", "vorab 0001"});
    int kaputt = 0;
    for (auto& p : schreiber)
        kaputt += warte(*p, 120'000).code != 0;
    const int kopienVorher = int(stand(name).kopien.size());
    const int runden = abgleichen(name);
    const Stand s = stand(name);
    QStringList beschreibungen;
    for (const QString& z : pages::zeilenAusBytes(s.a))
        if (pages::istEintrag(z))
            beschreibungen << pages::zerlegeEintrag(z).beschreibung;
    int eigene = 0;
    for (const QString& t : beschreibungen)
        eigene += t.startsWith(u"a ") || t.startsWith(u"b ");
    qInfo(
        "Syncthing at a person's pace, %d entries a computer, the editor on PC-B: correction %s, deletion "
        "%s; entries %d/%d, corrected %d, uncorrected %d, deleted back %d; conflict copies before the merge "
        "%d, after %d; merge rounds %d",
        jeRechner, qPrintable(korrektur.aus.trimmed()), qPrintable(loeschung.aus.trimmed()), eigene,
        2 * jeRechner, int(beschreibungen.count("vorab korrigiert")), int(beschreibungen.count("vorab 0000")),
        int(beschreibungen.count("vorab 0001")), kopienVorher, int(s.kopien.size()), runden);
    QCOMPARE(kaputt, 0);
    QCOMPARE(korrektur.code, 0);
    QCOMPARE(loeschung.code, 0);
    QVERIFY(runden >= 0);
    QCOMPARE(s.a, s.b);
    QCOMPARE(eigene, 2 * jeRechner);
    QCOMPARE(beschreibungen.size(), 2 * jeRechner + 1);
    QCOMPARE(beschreibungen.count("vorab korrigiert"), 1);
    QVERIFY(s.kopien.isEmpty());
    QVERIFY2(s.reste.isEmpty(), qPrintable(s.reste.join(u' ')));
}

// The lock of a writer on PC-A that died holding it reaches PC-B: there it holds no writer off,
// as PC-A's writers write PC-A's copy of the folder. PC-B's entry goes through at once.
void TstGeteilt::syncthingSperre() {
    if (!syncOrdner())
        QSKIP("needs two folders kept in step by Syncthing (run through geteilt.sh syncthing)");
    const QString name = QStringLiteral("sperre");
    QVERIFY(legeSyncOrdnerAn(m_a.ordner, m_b.ordner, name));
    const QString sperre = pages::SeitenSperre::sperrName("Musik.html");
    const QString a = m_a.ordner + "/" + name + "/" + sperre;
    QVERIFY(QDir().mkdir(a));
    {
        QFile besitzer(a + "/" + pages::SeitenSperre::besitzerName);
        QVERIFY(besitzer.open(QIODevice::WriteOnly));
        besitzer.write("999999\nzeigerle_last\nPC-A\n0123456789abcdef\n");
    }
    QVERIFY(imGleichen());
    QVERIFY(QFileInfo(m_b.ordner + "/" + name + "/" + sperre).isDir());
    QElapsedTimer uhr;
    uhr.start();
    const Ende e = fuehreAus(m_b, {"eintragen", m_b.ordner + "/" + name, "Musik", "b", "1"});
    const qint64 dauer = uhr.elapsed();
    qInfo("Syncthing: PC-A's dead lock on PC-B: entry %s after %lld ms %s",
          e.code == 0 ? "written" : "refused", dauer, qPrintable(e.fehler.trimmed()));
    QCOMPARE(e.code, 0);
    QVERIFY(dauer < 5'000);
    QVERIFY(imGleichen());
    // PC-A's own start takes the dead lock of its own computer over; nothing is left anywhere.
    QCOMPARE(fuehreAus(m_a, {"start", m_a.ordner + "/" + name}).code, 0);
    QVERIFY(imGleichen());
    const Stand s = stand(name);
    QCOMPARE(s.a, s.b);
    QVERIFY(s.a.contains(">b 0000</a>"));
    QVERIFY2(s.reste.isEmpty(), qPrintable(s.reste.join(u' ')));
}

QTEST_GUILESS_MAIN(TstGeteilt)
#include "tst_geteilt.moc"
