#include "sperre.h"

#include "dateien.h"
#include "dateifehler.h"
#include "einhaengung.h"
#include "plattform.h"
#include "serverzeit.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>

namespace pages {

namespace {

using plattform::Griff;
using plattform::keinGriff;

QByteArray kodiert(const QString& name) {
    return plattform::kodiere(name);
}

std::atomic<int> g_wartezeit{8000};
std::atomic<bool> g_aktiv{true};

// The longest file name, in bytes, of the file systems a site lives on (ext4, SMB, sshfs; exFAT
// counts 255 UTF-16 units, which a name of at most 255 bytes never exceeds).
constexpr qsizetype namensGrenze = 255;

QString passenderName(const QString& seite, QLatin1StringView endung) {
    QString voll = QStringLiteral(".~") + seite + endung;
    if (kodiert(voll).size() <= namensGrenze)
        return voll;
    // Case-folded, so that on file systems that ignore case (SMB, exFAT) the names of one page
    // written in two ways still meet in one lock.
    const QByteArray hash =
        QCryptographicHash::hash(seite.toCaseFolded().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString schluss = u'~' + QString::fromLatin1(hash) + endung;
    const qsizetype platz = namensGrenze - 2 - kodiert(schluss).size();
    qsizetype n = 0, bytes = 0;
    while (n < seite.size()) {
        const qsizetype schritt =
            seite[n].isHighSurrogate() && n + 1 < seite.size() && seite[n + 1].isLowSurrogate() ? 2 : 1;
        const qsizetype b = kodiert(seite.mid(n, schritt)).size();
        if (bytes + b > platz)
            break;
        bytes += b;
        n += schritt;
    }
    return QStringLiteral(".~") + seite.left(n) + schluss;
}

// Taking a stale lock over goes through this second lock, so that of several writers who all
// find the same dead lock only one removes it, and none removes the fresh lock of the winner.
QString hilfsName(const QString& seite) {
    return passenderName(seite, QLatin1StringView(".lock.rmlock"));
}

// Drawn once: a process that finds this in a lock left it there itself.
const QByteArray& prozessKennung() {
    static const QByteArray kennung = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    return kennung;
}

// The owner as QLockFile records it (process id, program, computer, machine id, boot id), the
// form of the lock files of earlier versions, which are judged alike; a token that tells this
// holder's lock from any other; and the process beyond its id: its start time and a token of
// its own; who counts the process's number, under Wine with the Linux process behind it.
QByteArray eigenerInhalt() {
    static const qint64 nummer = plattform::prozessNummer();
    static const QByteArray programm = plattform::programmVon(nummer).toUtf8();
    static const QByteArray maschine = QSysInfo::machineUniqueId();
    static const QByteArray boot = QSysInfo::bootUniqueId();
    static const QByteArray start = plattform::startzeitVon(nummer);
    static const QByteArray zaehlung = [] {
        QByteArray z = plattform::zaehlung() + '\n';
        if (const auto hintergrund = plattform::linuxHintergrund())
            z += QByteArray::number(hintergrund->first) + '\n' + hintergrund->second + '\n';
        return z;
    }();
    return QByteArray::number(nummer) + '\n' + programm + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' +
           maschine + '\n' + boot + '\n' + QByteArray::number(QRandomGenerator::system()->generate64(), 16) +
           '\n' + start + '\n' + prozessKennung() + '\n' + zaehlung;
}

// The records of the locks this process holds or is taking now. A lock that names this process
// but is none of them was left behind by a release that failed (a share down for longer than
// the wait): no one else will ever remove it while the process runs.
QMutex g_gehaltenSchutz;
QSet<QByteArray> g_gehalten;

void halte(const QByteArray& inhalt, bool ja) {
    const QMutexLocker sperre(&g_gehaltenSchutz);
    if (ja)
        g_gehalten.insert(inhalt);
    else
        g_gehalten.remove(inhalt);
}

bool gehalten(const QByteArray& inhalt) {
    const QMutexLocker sperre(&g_gehaltenSchutz);
    return g_gehalten.contains(inhalt);
}

// Held from the start of the taking on, since the lock is seen by others the moment it has its
// name; let go again unless the taking succeeds.
struct Anmeldung {
    explicit Anmeldung(const QByteArray& i)
        : inhalt(i) {
        halte(inhalt, true);
    }
    ~Anmeldung() {
        if (!behalten)
            halte(inhalt, false);
    }
    Anmeldung(const Anmeldung&) = delete;
    Anmeldung& operator=(const Anmeldung&) = delete;
    const QByteArray inhalt;
    bool behalten = false;
};

QByteArray besitzerPfad(const QByteArray& sperre) {
    return sperre + '/' + SeitenSperre::besitzerName;
}

enum class Lage { Da, Fehlt, Unklar };

// As the server has it now: network file systems keep attributes for seconds.
Lage lage(const QByteArray& pfad) {
    if (const int fehler = plattform::nameDa(pfad); fehler != 0)
        return voruebergehenderFehler(fehler) ? Lage::Unklar : Lage::Fehlt;
    return Lage::Da;
}

// Removes a file; an SMB share refuses while someone reads it, which lasts a moment.
bool entferne(const QByteArray& pfad, int* fehler = nullptr) {
    const int f = mitGeduld(
        [&] {
            const int e = plattform::entferne(pfad);
            return e == ENOENT ? 0 : e;
        },
        belegtOderVoruebergehend);
    if (f != 0 && fehler)
        *fehler = f;
    return f == 0;
}

// What a sync tool leaves in a lock folder it copied: its conflict copies of the owner's file
// ("besitzer.sync-conflict-...", "besitzer (conflicted copy ...)", "besitzer-PC7") and its
// temporary files (Syncthing's ".syncthing.besitzer.tmp", on Windows "~syncthing~besitzer.tmp").
// Removed with the lock: the folder would otherwise stay for good. A temporary file still being
// written only makes the tool fetch that file again.
void raeumeSyncReste(const QByteArray& pfad) {
    const QString ordner = plattform::dekodiere(pfad);
    for (const QString& n : QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const bool kopie = n.startsWith(QLatin1StringView(SeitenSperre::besitzerName)) && n != u"besitzer";
        const bool zwischen =
            (n.startsWith(u".syncthing.") || n.startsWith(u"~syncthing~")) && n.endsWith(u".tmp");
        if (kopie || zwischen)
            entferne(kodiert(ordner + u'/' + n));
    }
}

// Removes a lock folder: the owner's file, then the folder. While another program reads the
// owner's file, an SMB share refuses (EBUSY) and sshfs keeps the file in the folder under a
// .fuse_hidden name; both last a moment. Nothing else inside is ever removed: a folder of that
// name holding anything else is no lock of these programs. False with *fehler left alone: the
// folder, emptied, was taken by another writer's lock meanwhile.
bool entferneSperre(const QByteArray& pfad, int* fehler = nullptr, bool mitBesitzer = true) {
    if (mitBesitzer && !entferne(besitzerPfad(pfad), fehler))
        return false;
    QElapsedTimer uhr;
    uhr.start();
    bool syncGeraeumt = false;
    for (;;) {
        const int f = plattform::entferneOrdner(pfad);
        if (f == 0 || f == ENOENT)
            return true;
        if ((f == ENOTEMPTY || f == EEXIST) && lage(besitzerPfad(pfad)) == Lage::Da)
            return false;
        // A .fuse_hidden file goes within moments; a share's refusal (EINVAL: smbnetfs while the
        // server is still removing the folder) may last seconds.
        const bool voll = f == ENOTEMPTY || f == EEXIST;
        if (voll && !syncGeraeumt && imSyncOrdner()) {
            syncGeraeumt = true;
            raeumeSyncReste(pfad);
            continue;
        }
        if ((!voll && f != EBUSY && f != EINVAL && !voruebergehenderFehler(f)) ||
            uhr.elapsed() > (voll ? 2000 : g_wartezeit.load())) {
            if (fehler)
                *fehler = f;
            return false;
        }
        QThread::msleep(5);
    }
}

// Unklar: the share failed for a moment, or the race for the name was lost in a way that
// looks like a failure; trying again may help.
enum class Anlage { Angelegt, Besetzt, Unklar, Fehler };

constexpr int zufallsZeichen = 6;

QByteArray mitZufall(const QByteArray& praefix) {
    static constexpr char zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray pfad = praefix;
    for (int i = 0; i < zufallsZeichen; ++i)
        pfad += zeichen[QRandomGenerator::global()->bounded(int(sizeof zeichen) - 1)];
    return pfad;
}

// A lock is made complete under a name of its own, its owner's file written and closed inside,
// then renamed to the lock's name. The rename is the exclusive step: a folder is never renamed
// over one that holds a file. Unlike a create, a rename always reaches the server: sshfs
// answers a create of a name it has seen from its cache, and so refuses it for seconds after
// another computer released the lock. No fdatasync: a lock outlives no crash of the computer
// that matters (a reboot makes it stale), and the page write makes itself durable.
class Vorbereitung {
public:
    Vorbereitung(const QString& seite, const QByteArray& inhalt)
        : m_praefix(kodiert(SeitenSperre::vorbereitungsPraefix(seite)))
        , m_inhalt(inhalt) {}
    ~Vorbereitung() {
        if (!m_pfad.isEmpty())
            entferneSperre(m_pfad);
    }
    Vorbereitung(const Vorbereitung&) = delete;
    Vorbereitung& operator=(const Vorbereitung&) = delete;

    // Takes the name ziel; prepares a lock first where none is ready.
    Anlage setzeEin(const QByteArray& ziel) {
        if (m_pfad.isEmpty())
            if (const Anlage a = bereite(); a != Anlage::Angelegt)
                return a;
        const int fehler = plattform::benenneOrdnerUm(m_pfad, ziel);
        if (fehler == 0) {
            m_pfad.clear();
            return Anlage::Angelegt;
        }
        // A lock there (EEXIST, ENOTEMPTY; EBUSY: an SMB share reports a name still being
        // removed so), or a file or link of that name.
        if (fehler == EEXIST || fehler == ENOTEMPTY || fehler == EBUSY || fehler == ENOTDIR ||
            fehler == EISDIR)
            return Anlage::Besetzt;
        // What was prepared went (swept as stale after a very long wait): prepared anew.
        if (fehler == ENOENT && lage(m_pfad) == Lage::Fehlt) {
            m_pfad.clear();
            return Anlage::Unklar;
        }
        // An SFTP server reports an existing name as a plain failure (sshfs: EPERM), an SMB
        // share one still being removed as missing (ENOENT) or as invalid (EINVAL); by the time
        // the name is looked at, its holder may have released it: a race lost, not a failure.
        const Lage l = lage(ziel);
        if (l == Lage::Da)
            return Anlage::Besetzt;
        if (l == Lage::Unklar || voruebergehenderFehler(fehler) || fehler == EPERM || fehler == ENOENT ||
            fehler == EINVAL)
            return Anlage::Unklar;
        return Anlage::Fehler;
    }

private:
    Anlage bereite() {
        // Who may write the site's folder may remove a dead lock, which means removing the owner's
        // file inside the lock's folder: that folder gets the site folder's permissions, whatever
        // the umask.
        const unsigned modus = plattform::sperrModus();
        QByteArray pfad;
        for (int versuch = 0;; ++versuch) {
            pfad = mitZufall(m_praefix);
            const int fehler = plattform::legeOrdnerAn(pfad, modus);
            if (fehler == 0)
                break;
            if (fehler == EEXIST && versuch < 100)
                continue;
            // Not the lock's name: no one else may hold it. A full disk, no write right, the
            // folder gone.
            return voruebergehenderFehler(fehler) ? Anlage::Unklar : Anlage::Fehler;
        }
        plattform::setzeModus(pfad, modus);
        const QByteArray datei = besitzerPfad(pfad);
        Griff fd = keinGriff;
        int fehler = plattform::erzeugeNeu(datei, fd);
        bool geschrieben = fehler == 0 && plattform::schreibeAlles(fd, m_inhalt);
        if (fehler == 0 && !geschrieben)
            fehler = errno;
        if (fd != keinGriff) {
            if (const int beimSchliessen = plattform::schliesse(fd); beimSchliessen != 0 && geschrieben) {
                geschrieben = false;
                fehler = beimSchliessen;
            }
        }
        if (!geschrieben) {
            entferneSperre(pfad);
            return voruebergehenderFehler(fehler) ? Anlage::Unklar : Anlage::Fehler;
        }
        m_pfad = pfad;
        m_fertig.start();
        return Anlage::Angelegt;
    }

    QByteArray m_praefix, m_inhalt;
    QByteArray m_pfad;      // ready to be renamed; empty once it took a name
    QElapsedTimer m_fertig; // since the lock ready at m_pfad was complete
    std::optional<Serverzeit> m_zeit;

public:
    // The server's time, read off the stamp of the lock made ready: the writer's own file in
    // the folder, written just now. None while nothing is ready or the share does not answer.
    const std::optional<Serverzeit>& serverzeit();
};

// A lock as the server has it now: network file systems keep attributes for seconds, and a
// size read from that cache could show a just-filled lock as empty. A lock is a folder with
// its owner's file inside, or, left by an earlier version, a file holding its owner.
struct Blick {
    enum class Art { Fehlt, Ordner, Datei, Anderes, Unbekannt } art = Art::Unbekannt;
    quint64 geraet = 0, knoten = 0;
    qint64 mtimeNs = 0;
    // The owner's record.
    bool besitzerDa = false, lesbar = false;
    qint64 groesse = 0, besitzerMtimeNs = 0;
    QByteArray inhalt;

    bool gleich(const Blick& b) const {
        return art == b.art && geraet == b.geraet && knoten == b.knoten && mtimeNs == b.mtimeNs &&
               besitzerDa == b.besitzerDa && lesbar == b.lesbar && groesse == b.groesse &&
               besitzerMtimeNs == b.besitzerMtimeNs && inhalt == b.inhalt;
    }
    // Since the lock or its owner's record last changed, in the server's time, which stamped
    // both.
    qint64 alterMs(const Serverzeit& zeit) const { return zeit.alterMs(std::max(mtimeNs, besitzerMtimeNs)); }
    // Its writer died before it could name itself.
    bool ohneBesitzer() const {
        return (art == Art::Ordner && !besitzerDa) || (lesbar && inhalt.isEmpty() && groesse == 0);
    }
};

Blick schaue(const QByteArray& pfad) {
    Blick b;
    plattform::Stand s;
    if (const int fehler = plattform::stand(pfad, false, s); fehler != 0) {
        if (fehler == ENOENT)
            b.art = Blick::Art::Fehlt;
        return b;
    }
    b.art = plattform::istOrdner(s.modus)  ? Blick::Art::Ordner
            : plattform::istDatei(s.modus) ? Blick::Art::Datei
                                           : Blick::Art::Anderes;
    b.geraet = s.geraet;
    b.knoten = s.knoten;
    b.mtimeNs = s.geaendertNs;
    if (b.art == Blick::Art::Anderes)
        return b;
    const QByteArray datei = b.art == Blick::Art::Ordner ? besitzerPfad(pfad) : pfad;
    // Never blocks: a FIFO swapped in meanwhile is refused by the type check.
    Griff fd = keinGriff;
    if (const int fehler = plattform::oeffneLesendOhneVerweis(datei, fd); fehler != 0) {
        if (fehler == ENOENT) {
            if (b.art == Blick::Art::Datei)
                b.art = Blick::Art::Fehlt;
        } else {
            b.besitzerDa = true;
            // A share failing for a moment tells nothing about the lock.
            if (voruebergehenderFehler(fehler))
                b.art = Blick::Art::Unbekannt;
        }
        return b;
    }
    b.besitzerDa = true;
    // Through the open file: sshfs answers a look by name from a cache of its own.
    if (plattform::stand(fd, s) == 0 && plattform::istDatei(s.modus)) {
        b.groesse = s.groesse;
        b.besitzerMtimeNs = s.geaendertNs;
        char puffer[4096];
        const qint64 n = plattform::lies(fd, puffer, sizeof puffer);
        if (n >= 0) {
            b.lesbar = true;
            b.inhalt = QByteArray(puffer, n);
        }
    }
    (void)plattform::schliesse(fd);
    return b;
}

const std::optional<Serverzeit>& Vorbereitung::serverzeit() {
    if (!m_zeit && !m_pfad.isEmpty()) {
        const Blick b = schaue(m_pfad);
        if (b.art == Blick::Art::Ordner && b.lesbar && b.inhalt == m_inhalt)
            m_zeit.emplace(b.besitzerMtimeNs, m_fertig);
    }
    return m_zeit;
}

// Removes the lock seen, whatever its form. One without owner is removed only while it is
// empty: an owner's file in it now is a new lock's.
bool entferneSperre(const Blick& b, const QByteArray& pfad, int* fehler = nullptr) {
    if (b.art == Blick::Art::Datei)
        return entferne(pfad, fehler);
    return entferneSperre(pfad, fehler, b.besitzerDa);
}

struct Besitzer {
    qint64 pid = 0;
    QString programm, rechner;
    QByteArray boot, startzeit, prozess; // the last two empty in records of earlier versions
    QByteArray zaehlung;                 // "posix" in records of earlier versions
    qint64 hintergrund = 0;              // under Wine: the Linux process behind the number
    QByteArray hintergrundStart;
};

// Only a whole record counts: a share may deliver a record cut short, and a cut-off computer
// name must not pass for this computer's.
bool lies(const QByteArray& inhalt, Besitzer& b) {
    const QList<QByteArray> z = inhalt.split('\n');
    bool ok = false;
    b.pid = z.value(0).toLongLong(&ok);
    b.programm = QString::fromUtf8(z.value(1));
    b.rechner = QString::fromUtf8(z.value(2));
    b.boot = z.value(4);
    b.startzeit = z.value(6);
    b.prozess = z.value(7);
    b.zaehlung = z.value(8).isEmpty() ? QByteArrayLiteral("posix") : z.value(8);
    b.hintergrund = z.value(9).toLongLong();
    b.hintergrundStart = z.value(10);
    return ok && b.pid > 0 && z.size() > 3 && !b.rechner.isEmpty();
}

bool laeuft(const Besitzer& b) {
    if (plattform::prozessFehlt(b.pid))
        return false;
    // A process id used again by another process, or by another program.
    if (const QByteArray start = plattform::startzeitVon(b.pid);
        !b.startzeit.isEmpty() && !start.isEmpty() && start != b.startzeit)
        return false;
    const QString jetzt = plattform::programmVon(b.pid);
    return jetzt.isEmpty() || b.programm.isEmpty() || jetzt == b.programm;
}

// The same lock seen again, and since when, by this process's own clock: the server's clock,
// which stamps the lock, may be off from ours.
struct Beobachtung {
    Blick blick;
    QElapsedTimer seit;

    qint64 unveraendertMs(const Blick& b) {
        if (!seit.isValid() || !blick.gleich(b)) {
            blick = b;
            seit.start();
        }
        return seit.elapsed();
    }
};

// The computer is told by its name: machines cloned from one image share their machine id.
bool aufDiesemRechner(const Besitzer& b) {
    return b.rechner == QSysInfo::machineHostName();
}

enum class Halter { Laeuft, Weg, Unbekannt };

// Two systems may count processes on one computer, each its own way: Linux, and Windows
// programs under Wine, whose numbers their Wine server counts. A holder counted as this process
// counts is judged by its number; one counted otherwise by the Linux process it is or that is
// behind it: with a Wine server gone its programs went too. Else only the lock's age can tell.
Halter halterHier(const Besitzer& b) {
    static const QByteArray eigene = plattform::zaehlung();
    static const auto hintergrund = plattform::linuxHintergrund();
    const bool gleich =
        b.zaehlung == eigene && (eigene != "wine" || (hintergrund && b.hintergrund == hintergrund->first &&
                                                      b.hintergrundStart == hintergrund->second));
    if (gleich)
        return laeuft(b) ? Halter::Laeuft : Halter::Weg;
    if (b.zaehlung == "posix") {
        if (const std::optional<bool> l = plattform::linuxProzessLaeuft(b.pid, b.startzeit))
            return *l ? Halter::Laeuft : Halter::Weg;
    } else if (b.zaehlung == "wine" && b.hintergrund > 0) {
        if (plattform::linuxProzessLaeuft(b.hintergrund, b.hintergrundStart) == false)
            return Halter::Weg;
    }
    return Halter::Unbekannt;
}

// This process's own lock, which none of its holders holds any longer.
bool eigenerRest(const Blick& b, const Besitzer& besitzer) {
    return besitzer.pid == plattform::prozessNummer() && besitzer.prozess == prozessKennung() &&
           !gehalten(b.inhalt);
}

// Older than the stale time as the server counts; unknown counts as younger.
bool abgelaufen(const Blick& b, Vorbereitung& eigene) {
    const std::optional<Serverzeit>& zeit = eigene.serverzeit();
    return zeit && b.alterMs(*zeit) > SeitenSperre::staleZeitMs;
}

bool verwaist(const Blick& b, Beobachtung& beobachtung, Vorbereitung& eigene) {
    if (b.ohneBesitzer())
        return beobachtung.unveraendertMs(b) >= SeitenSperre::leerZeitMs || abgelaufen(b, eigene);
    Besitzer besitzer;
    if (b.lesbar && lies(b.inhalt, besitzer) && aufDiesemRechner(besitzer)) {
        static const QByteArray boot = QSysInfo::bootUniqueId();
        if (!besitzer.boot.isEmpty() && !boot.isEmpty() && besitzer.boot != boot)
            return true;
        if (eigenerRest(b, besitzer))
            return true;
        if (const Halter h = halterHier(besitzer); h != Halter::Unbekannt)
            return h == Halter::Weg;
        return abgelaufen(b, eigene);
    }
    // Another computer's lock in a folder a sync tool keeps came through the tool, live or not:
    // that computer's writers write their own copy of the folder, never this one.
    if (b.lesbar && !besitzer.rechner.isEmpty() && imSyncOrdner())
        return true;
    // Another computer's, or one that cannot be read: only its age can tell.
    return abgelaufen(b, eigene);
}

// The helper lock is held for a few file operations only; one that stays unchanged for
// longer was left by a writer that died taking a lock over.
bool hilfeVerwaist(const Blick& b, Beobachtung& beobachtung, Vorbereitung& eigene) {
    Besitzer besitzer;
    if (b.lesbar && lies(b.inhalt, besitzer) && aufDiesemRechner(besitzer)) {
        if (eigenerRest(b, besitzer))
            return true;
        if (const Halter h = halterHier(besitzer); h != Halter::Unbekannt)
            return h == Halter::Weg;
    }
    return beobachtung.unveraendertMs(b) >= SeitenSperre::leerZeitMs || abgelaufen(b, eigene);
}

// The first sweep of a page in this process, then one every ten seconds.
bool faelligZumRaeumen(const QString& seite) {
    static QMutex schutz;
    static QHash<QString, QElapsedTimer> zuletzt;
    const QMutexLocker sperre(&schutz);
    QElapsedTimer& uhr = zuletzt[seite];
    if (uhr.isValid() && uhr.elapsed() < 10'000)
        return false;
    uhr.start();
    return true;
}

} // namespace

QString SeitenSperre::sperrName(const QString& seite) {
    return passenderName(seite, QLatin1StringView(".lock"));
}

QString SeitenSperre::vorbereitungsPraefix(const QString& seite) {
    static_assert(zufallsZeichen == 6);
    return passenderName(seite, QLatin1StringView(".lock.neu-XXXXXX")).chopped(zufallsZeichen);
}

SeitenSperre::SeitenSperre(const QString& seite) {
    if (!g_aktiv)
        return;
    if (!istReinerName(seite))
        throw DateiFehler::erstellen(seite);
    pruefeOrdner();
    const QByteArray pfad = kodiert(sperrName(seite));
    const QByteArray hilfe = kodiert(hilfsName(seite));
    const QByteArray inhalt = eigenerInhalt();
    Anmeldung anmeldung(inhalt);
    Beobachtung sperre, hilfsSperre;
    Vorbereitung eigene(seite, inhalt), hilfsweise(seite, inhalt);
    Geduld geduld(g_wartezeit.load());
    QElapsedTimer zuletztGeschaut;
    for (;;) {
        const Anlage a = geduld.miss([&] { return eigene.setzeEin(pfad); });
        if (a == Anlage::Angelegt)
            break;
        // Not "someone else holds it": waiting would not help (full disk, no write right,
        // folder gone).
        if (a == Anlage::Fehler)
            throw DateiFehler::erstellen(seite);
        const bool unklar = a == Anlage::Unklar;
        // The lock is looked at (which means opening its owner's file) at the first refusal and
        // then every so often: what a look can tell, a dead holder, needs no faster answer, and
        // on an SMB share every look at a lock its holder is just moving costs a risk of seconds.
        const bool schauen = !unklar && (!zuletztGeschaut.isValid() || zuletztGeschaut.elapsed() >= 100);
        if (schauen)
            zuletztGeschaut.start();
        const Blick b = schauen ? geduld.miss([&] { return schaue(pfad); }) : Blick{};
        if (b.art == Blick::Art::Anderes) // a link or a device of that name never goes away
            throw DateiFehler::erstellen(seite);
        if ((b.art == Blick::Art::Ordner || b.art == Blick::Art::Datei) && verwaist(b, sperre, eigene)) {
            switch (hilfsweise.setzeEin(hilfe)) {
            case Anlage::Fehler:
                throw DateiFehler::erstellen(seite);
            case Anlage::Unklar:
                break;
            case Anlage::Besetzt: {
                const Blick h = schaue(hilfe);
                if (h.art == Blick::Art::Anderes)
                    throw DateiFehler::erstellen(seite);
                if ((h.art == Blick::Art::Ordner || h.art == Blick::Art::Datei) &&
                    hilfeVerwaist(h, hilfsSperre, eigene))
                    entferneSperre(h, hilfe);
                break;
            }
            case Anlage::Angelegt: {
                // Under the helper lock no one else removes a lock, so the one judged dead is
                // removed only if it is still there unchanged.
                int fehler = 0;
                const bool entfernt = schaue(pfad).gleich(b) && entferneSperre(b, pfad, &fehler);
                entferneSperre(hilfe);
                // A dead lock that this user may not remove, or a folder of that name that
                // holds what is no lock's.
                if (fehler != 0 && fehler != EBUSY && !voruebergehenderFehler(fehler))
                    throw DateiFehler::erstellen(seite);
                if (entfernt)
                    continue;
                break;
            }
            }
        }
        if (geduld.vorbei()) {
            // A share that kept failing is no other program writing the page.
            if (unklar)
                throw DateiFehler::erstellen(seite);
            throw SperrFehler(seite);
        }
        // A page is held for milliseconds: short jittered pauses keep several writers from
        // starving each other.
        QThread::msleep(2 + QRandomGenerator::global()->bounded(8));
    }
    m_pfad = pfad;
    m_inhalt = inhalt;
    // A helper lock left by a writer killed while taking a lock over would otherwise stay:
    // while this lock is held there is no dead one at its place for the helper to guard.
    if (const int fehler = plattform::entferneOrdner(hilfe); fehler != 0 && fehler != ENOENT) {
        const Blick h = schaue(hilfe);
        if (h.art == Blick::Art::Ordner || h.art == Blick::Art::Datei)
            entferneSperre(h, hilfe);
    }
    try {
        // Only the holder may sweep what a killed writer of this page left: no one else is
        // busy with the page now. The folder is read at every lock: on sshfs that read renews
        // the client's cached sizes before the page is read (a forced statx alone does not).
        // The remnants are looked at only once in a while, since one goes only when stale, and
        // each look meets the locks other writers are just making ready or removing, which on
        // an SMB share risks seconds of stall while the page is held.
        raeumeReste(seite, faelligZumRaeumen(seite));
    } catch (...) {
        entferneSperre(m_pfad);
        throw;
    }
    anmeldung.behalten = true;
}

SeitenSperre::~SeitenSperre() {
    if (m_pfad.isEmpty())
        return;
    // Only its own: a lock wrongly judged stale belongs to its new holder now. Left behind after
    // a share's passing failure, it would hold other computers off for the whole stale time.
    QElapsedTimer uhr;
    uhr.start();
    Blick b = schaue(m_pfad);
    while ((b.art == Blick::Art::Unbekannt || (b.art == Blick::Art::Ordner && b.besitzerDa && !b.lesbar)) &&
           uhr.elapsed() < g_wartezeit) {
        QThread::msleep(5);
        b = schaue(m_pfad);
    }
    if (b.art == Blick::Art::Ordner && b.lesbar && b.inhalt == m_inhalt)
        entferneSperre(m_pfad);
    // Left behind, the lock is taken back at this process's next entry into the page.
    halte(m_inhalt, false);
}

void SeitenSperre::setzeWartezeit(int ms) {
    g_wartezeit = ms;
}
int SeitenSperre::wartezeit() {
    return g_wartezeit;
}
void SeitenSperre::setzeAktiv(bool aktiv) {
    g_aktiv = aktiv;
}

} // namespace pages
