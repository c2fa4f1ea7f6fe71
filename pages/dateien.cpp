#include "dateien.h"

#include "dateifehler.h"
#include "einhaengung.h"
#include "serverzeit.h"
#include "sperre.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pages {

namespace {

std::function<void(const QString&)> g_vorDemErsetzen;
std::function<void(const QString&)> g_vorDemAnlegen;
std::atomic<bool> g_ohneHarteLinks{false};

void pruefpunkt(const std::function<void(const QString&)>& aktion, const QString& name) {
    if (aktion)
        aktion(name);
}

QByteArray pfad(const QString& name) {
    return QFile::encodeName(name);
}

constexpr mode_t alleSchreibBits = S_IWUSR | S_IWGRP | S_IWOTH;

struct Stand {
    mode_t modus = 0; // with the type bits
    uid_t besitzer = 0;
    gid_t gruppe = 0;
    qint64 groesse = 0;
    qint64 geaendertMs = 0; // since the epoch
};

// How long a share's passing failure is tried again before it counts: as long as a writer
// waits for a page's lock. smbnetfs answers EIO for three seconds at a time while it is busy.
int geduldMs() {
    return SeitenSperre::wartezeit();
}

// Attributes as the file server has them now: a network file system keeps them in a cache for
// seconds, and a size from there would cut a page that another computer has just made longer.
// Returns 0 or the error number; a share's passing failure is tried again for a while, since
// taken for "no such file" it would let a page be written without the entries it holds.
int frischerStand(int ordner, const char* p, int flags, Stand& s) {
    struct statx x {};
    const int fehler = mitGeduld([&] {
        return ::statx(ordner, p, flags | AT_STATX_FORCE_SYNC,
                       STATX_TYPE | STATX_MODE | STATX_UID | STATX_GID | STATX_SIZE | STATX_MTIME, &x) == 0
                   ? 0
                   : errno;
    });
    if (fehler == 0) {
        s = {mode_t(x.stx_mode), x.stx_uid, x.stx_gid, qint64(x.stx_size),
             qint64(x.stx_mtime.tv_sec) * 1000 + x.stx_mtime.tv_nsec / 1'000'000};
        return 0;
    }
    if (fehler != ENOSYS)
        return fehler;
    struct stat st {};
    if (::fstatat(ordner, p, &st, flags) != 0)
        return errno;
    s = {st.st_mode, st.st_uid, st.st_gid, qint64(st.st_size),
         qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000};
    return 0;
}

int frischerStand(int fd, Stand& s) {
    return frischerStand(fd, "", AT_EMPTY_PATH, s);
}

// Whether anything at all has this name, a symlink included; 0, ENOENT or another error.
int nameBelegt(const QByteArray& p) {
    Stand s;
    return frischerStand(AT_FDCWD, p.constData(), AT_SYMLINK_NOFOLLOW, s);
}

class Deskriptor {
public:
    explicit Deskriptor(int fd)
        : m_fd(fd) {}
    ~Deskriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

constexpr QLatin1StringView restMarke(".zgtmp-");
constexpr int restZufall = 6;
// A file name's bytes on every file system the site may live on.
constexpr qsizetype namensGrenze = 255;

bool istZufallsZeichen(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A temporary copy of this program's: created O_EXCL, never through a symlink, under a name
// no person would give a file. It is removed unless it took the file's name.
class Kopie {
public:
    explicit Kopie(const QString& name)
        : m_name(name) {
        static constexpr char zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        const QByteArray praefix = pages::pfad(restPraefix(name));
        for (int versuch = 0; versuch < 100; ++versuch) {
            QByteArray p = praefix;
            for (int i = 0; i < restZufall; ++i)
                p += zeichen[QRandomGenerator::global()->bounded(int(sizeof zeichen) - 1)];
            const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0) {
                m_fd = fd;
                m_pfad = p;
                return;
            }
            if (errno != EEXIST)
                break;
        }
        throw DateiFehler::erstellen(name);
    }
    ~Kopie() {
        if (m_fd >= 0)
            ::close(m_fd);
        // A share refuses for a moment (EBUSY while someone looks at it, EIO); left behind,
        // the copy would lie in the folder until it is swept as stale.
        if (!m_weg)
            entferneKopie();
    }
    Kopie(const Kopie&) = delete;
    Kopie& operator=(const Kopie&) = delete;

    int fd() const { return m_fd; }
    const QByteArray& pfad() const { return m_pfad; }

    void schreibe(const Stuecke& inhalt) {
        for (const QByteArrayView stueck : inhalt)
            if (!schreibeAlles(m_fd, stueck))
                throw DateiFehler::erstellen(m_name);
    }
    // Close reports write errors of some network file systems.
    void schliesse(bool dauerhaft) {
        // EINVAL: a file system that cannot sync this file at all.
        if (dauerhaft && ::fdatasync(m_fd) != 0 && errno != EINVAL)
            throw DateiFehler::erstellen(m_name);
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0 && errno != EINTR)
            throw DateiFehler::erstellen(m_name);
    }
    // Renames the copy itself over the name itself: a symlink there is replaced, never followed.
    // A share refuses a rename over a file that a reader has open (EBUSY; smbnetfs also EEXIST,
    // which a rename over a file never means otherwise); readers hold a page for moments only.
    // A share's passing failure leaves open whether the rename was carried out, and smbnetfs
    // sends it again once its server process is back, answered then with ENOENT if the first
    // went through. Before that counts as a failure, the copy is removed by its name, so that
    // no rename still on its way can put it in place after the lock is released; a copy gone
    // already took the name, which holds if the file there is what was written.
    int benenneUm(const QByteArray& ziel, const Stuecke& inhalt) {
        const int fehler =
            mitGeduld([&] { return ::rename(m_pfad.constData(), ziel.constData()) == 0 ? 0 : errno; },
                      [](int f) { return f == EEXIST || belegtOderVoruebergehend(f); });
        if (fehler == 0 || (fehler != ENOENT && !voruebergehenderFehler(fehler))) {
            m_weg = fehler == 0;
            return fehler;
        }
        // smbnetfs renames over a file by removing it first: with the file gone, the copy is all
        // there is of it, and it is left in place, never removed here.
        if (nameBelegt(ziel) == ENOENT && ::access(m_pfad.constData(), F_OK) == 0) {
            m_weg = true;
            return fehler;
        }
        const int entfernt = entferneKopie();
        if (entfernt == ENOENT && traegtNamen(inhalt))
            return 0;
        return fehler;
    }

private:
    // 0 or the error number; ENOENT: the copy was no longer there.
    int entferneKopie() {
        const int fehler = mitGeduld([this] { return ::unlink(m_pfad.constData()) == 0 ? 0 : errno; },
                                     belegtOderVoruebergehend);
        m_weg = fehler == 0 || fehler == ENOENT;
        return fehler;
    }
    bool traegtNamen(const Stuecke& inhalt) const {
        try {
            const QByteArray jetzt = leseDatei(m_name);
            qsizetype stelle = 0;
            for (const QByteArrayView stueck : inhalt) {
                if (stueck.size() > jetzt.size() - stelle ||
                    QByteArrayView(jetzt).sliced(stelle, stueck.size()) != stueck)
                    return false;
                stelle += stueck.size();
            }
            return stelle == jetzt.size();
        } catch (const DateiFehler&) {
            return false;
        }
    }

    QString m_name;
    QByteArray m_pfad;
    int m_fd = -1;
    bool m_weg = false; // renamed or removed
};

enum class Art { Datei, Seite };

void ersetzeDatei(const QString& name, const Stuecke& inhalt, Art art) {
    if (!istReinerName(name))
        throw DateiFehler::erstellen(name);
    pruefeOrdner();
    const QByteArray ziel = pfad(name);
    Stand alt;
    const int fehler = frischerStand(AT_FDCWD, ziel.constData(), AT_SYMLINK_NOFOLLOW, alt);
    const bool daGewesen = fehler == 0;
    if (fehler != 0 && fehler != ENOENT)
        throw DateiFehler::erstellen(name);
    // A symlink, a folder, a FIFO or a device is no file of the site. Write protection is what
    // the programs themselves leave: no write bit for anyone. A file of another account that
    // its mode lets others write, or not, is judged alike; the folder decides who may replace it.
    if (daGewesen && (!S_ISREG(alt.modus) || (art == Art::Datei && (alt.modus & alleSchreibBits) == 0)))
        throw DateiFehler::erstellen(name);
    pruefpunkt(g_vorDemErsetzen, name);

    Kopie kopie(name);
    kopie.schreibe(inhalt);
    struct stat neu {};
    if (::fstat(kopie.fd(), &neu) != 0)
        throw DateiFehler::erstellen(name);
    mode_t modus = neu.st_mode & 0777;
    if (daGewesen) {
        // Root may give the file back to its owner; anyone may keep its group if a member.
        bool gruppeGehalten = neu.st_gid == alt.gruppe;
        if (::geteuid() == 0 && (neu.st_uid != alt.besitzer || !gruppeGehalten))
            gruppeGehalten = ::fchown(kopie.fd(), alt.besitzer, alt.gruppe) == 0 || gruppeGehalten;
        else if (!gruppeGehalten)
            gruppeGehalten = ::fchown(kopie.fd(), uid_t(-1), alt.gruppe) == 0;
        modus = alt.modus & 0777;
        // The copy stays in another group (the writer is no member, a share keeps no owners):
        // that group gets no more than everyone had, never what the file granted its own group.
        if (!gruppeGehalten)
            modus &= ~mode_t(S_IRWXG) | mode_t((modus & S_IRWXO) << 3);
    }
    if (art == Art::Seite)
        modus &= ~alleSchreibBits;
    // Without mode bits (exFAT) this does nothing, as the write rule has it.
    if (modus != (neu.st_mode & 0777))
        (void)::fchmod(kopie.fd(), modus);
    kopie.schliesse(true);
    if (kopie.benenneUm(ziel, inhalt) != 0)
        throw DateiFehler::erstellen(name);
}

} // namespace

bool schreibeAlles(int fd, QByteArrayView inhalt) {
    qsizetype geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        const ssize_t n =
            ::write(fd, inhalt.constData() + geschrieben, std::size_t(inhalt.size() - geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) // a full disk, the size limit
            return false;
        geschrieben += n;
    }
    return true;
}

QString restPraefix(const QString& name) {
    QString praefix = QStringLiteral(".~") + name + restMarke;
    if (pfad(praefix).size() + restZufall <= namensGrenze)
        return praefix;
    // A name near the limit: a short hash of it stands in.
    const QByteArray hash = QCryptographicHash::hash(pfad(name), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral(".~") + QString::fromLatin1(hash) + restMarke;
}

namespace {

enum class Rest { Keiner, Kopie, Sperre };

// Removes what passt(name) finds a remnant of, once older than the stale time as the server
// counts (another computer's clock may be off by hours): a temporary copy, or a lock a killed
// writer had made ready but not yet in place (a folder holding the owner's file, and nothing else
// is removed from it). The server's time is taken at the first remnant found, so a folder without
// any costs no write, by a file named as a copy of `probe`. namen, where given, gets every name
// in the folder.
template <typename Passt> bool raeume(Ordnernamen* namen, const QString& probe, Passt passt) {
    DIR* ordner = ::opendir(".");
    if (!ordner)
        return false;
    std::optional<Serverzeit> zeit;
    bool gemessen = false;
    const int d = ::dirfd(ordner);
    while (const dirent* e = ::readdir(ordner)) {
        if (namen)
            namen->insert(QByteArray(e->d_name));
        const Rest art = passt(QByteArrayView(e->d_name));
        Stand s;
        if (art == Rest::Keiner || frischerStand(d, e->d_name, AT_SYMLINK_NOFOLLOW, s) != 0)
            continue;
        if (!std::exchange(gemessen, true))
            zeit = Serverzeit::messen(probe);
        if (!zeit || zeit->alterMs(s.geaendertMs * 1'000'000) <= SeitenSperre::staleZeitMs)
            continue;
        if (art == Rest::Kopie && S_ISREG(s.modus)) {
            ::unlinkat(d, e->d_name, 0);
        } else if (art == Rest::Sperre && S_ISDIR(s.modus)) {
            Deskriptor innen(::openat(d, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (innen.fd() >= 0)
                ::unlinkat(innen.fd(), SeitenSperre::besitzerName, 0);
            ::unlinkat(d, e->d_name, AT_REMOVEDIR);
        }
    }
    ::closedir(ordner);
    return true;
}

bool endetMitZufall(QByteArrayView n) {
    if (n.size() < restZufall)
        return false;
    for (const char c : n.last(restZufall))
        if (!istZufallsZeichen(c))
            return false;
    return true;
}

} // namespace

void raeumeReste(const QString& name, bool schauen) {
    // Between sweeps the folder is read only for what reading it does on a share (renewing the
    // client's cached sizes); a local folder of thousands of pages is not read for nothing.
    if (!istReinerName(name) || (!schauen && !ordnerImNetz()))
        return;
    const QByteArray kopie = pfad(restPraefix(name));
    const QByteArray sperre = pfad(SeitenSperre::vorbereitungsPraefix(name));
    raeume(nullptr, name, [&](QByteArrayView n) {
        if (!schauen || !endetMitZufall(n))
            return Rest::Keiner;
        if (n.size() == kopie.size() + restZufall && n.startsWith(kopie))
            return Rest::Kopie;
        if (n.size() == sperre.size() + restZufall && n.startsWith(sperre))
            return Rest::Sperre;
        return Rest::Keiner;
    });
}

std::optional<Ordnernamen> raeumeAlleReste() {
    const QByteArrayView sperrMarke(SeitenSperre::vorbereitungsMarke);
    Ordnernamen namen;
    // Any copy will do: this sweep takes them all.
    const bool gelesen = raeume(&namen, QStringLiteral("index.html"), [&](QByteArrayView n) {
        if (!n.startsWith(".~") || !endetMitZufall(n))
            return Rest::Keiner;
        const QByteArrayView vorne = n.chopped(restZufall);
        if (vorne.endsWith(QByteArrayView(restMarke.data(), restMarke.size())))
            return Rest::Kopie;
        if (vorne.endsWith(sperrMarke))
            return Rest::Sperre;
        return Rest::Keiner;
    });
    if (!gelesen)
        return std::nullopt;
    return namen;
}

bool istReinerName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

bool voruebergehenderFehler(int fehler) {
    return fehler == EIO || fehler == EAGAIN || fehler == ETIMEDOUT || fehler == ECONNRESET;
}

bool belegtOderVoruebergehend(int fehler) {
    return fehler == EBUSY || voruebergehenderFehler(fehler);
}

int mitGeduld(const std::function<int()>& aufruf, bool (*nochmal)(int)) {
    Geduld geduld(geduldMs());
    int pause = 5;
    for (;;) {
        const int fehler = geduld.miss(aufruf);
        if (fehler == 0 || !nochmal(fehler) || geduld.vorbei())
            return fehler;
        QThread::msleep(pause);
        pause = std::min(pause * 2, 20);
    }
}

bool dateiExistiert(const QString& name) {
    if (!istReinerName(name))
        return false;
    Stand s;
    const int fehler = frischerStand(AT_FDCWD, pfad(name).constData(), 0, s);
    if (voruebergehenderFehler(fehler))
        throw DateiFehler::oeffnen(name);
    return fehler == 0 && !S_ISDIR(s.modus);
}

QByteArray leseDatei(const QString& name, QByteArray puffer) {
    if (!istReinerName(name))
        throw DateiFehler::oeffnen(name);
    const QByteArray p = pfad(name);
    QElapsedTimer uhr;
    uhr.start();
    // Tries for a missing name and for a short read; a share's passing failure is tried again
    // as long as frischerStand does.
    int versuche = 0;
    const auto nochmal = [&](int fehler) {
        if (!voruebergehenderFehler(fehler) || uhr.elapsed() >= geduldMs())
            throw DateiFehler::oeffnen(name);
        QThread::msleep(20);
    };
    for (;;) {
        // Without blocking: a FIFO would wait for a writer, and is refused below at once.
        Deskriptor d(::open(p.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (d.fd() < 0) {
            // A file system that replaces a file in two steps (exFAT's FUSE driver) leaves the
            // name missing for a moment while another program writes it.
            if (errno == ENOENT && ++versuche < 5) {
                QThread::msleep(2 << versuche);
                continue;
            }
            nochmal(errno);
            continue;
        }
        Stand s;
        if (const int fehler = frischerStand(d.fd(), s); fehler != 0) {
            nochmal(fehler);
            continue;
        }
        if (!S_ISREG(s.modus))
            throw DateiFehler::oeffnen(name);
        (void)::fcntl(d.fd(), F_SETFL, ::fcntl(d.fd(), F_GETFL) & ~O_NONBLOCK);
        // One byte more than the size, so the end shows without growing the buffer.
        QByteArray inhalt = std::move(puffer);
        inhalt.resize(qsizetype(s.groesse) + 1);
        qsizetype gelesen = 0;
        int fehler = 0;
        for (;;) {
            if (gelesen == inhalt.size())
                inhalt.resize(inhalt.size() * 2);
            const ssize_t n = ::pread(d.fd(), inhalt.data() + gelesen, std::size_t(inhalt.size() - gelesen),
                                      off_t(gelesen));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                fehler = errno;
                break;
            }
            if (n == 0)
                break;
            gelesen += n;
        }
        // A retry reads into the same memory again.
        if (fehler != 0) {
            puffer = std::move(inhalt);
            nochmal(fehler);
            continue;
        }
        // Shorter than the server says: a cache that has not caught up yet. Read it again.
        if (gelesen >= s.groesse) {
            inhalt.resize(gelesen);
            return inhalt;
        }
        if (++versuche >= 5)
            throw DateiFehler::oeffnen(name);
        puffer = std::move(inhalt);
        QThread::msleep(2 << versuche);
    }
}

namespace {

enum class Angelegt { Nein, Ja, Schreibgeschuetzt };

// Older kernels name an unnamed file by its descriptor for privileged callers only (ENOENT).
std::atomic<bool> g_perDeskriptor{true};

// Gives the unnamed file of fd the name ziel; 0 or the error number.
int verlinke(int fd, const QByteArray& ziel) {
    if (g_perDeskriptor) {
        if (::linkat(fd, "", AT_FDCWD, ziel.constData(), AT_EMPTY_PATH) == 0)
            return 0;
        if (errno != ENOENT)
            return errno;
        g_perDeskriptor = false;
    }
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, ziel.constData(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                                    : errno;
}

// legeAnFallsFehlt once the name was found missing; the file gets the mode given, as far as
// the umask and the way it is created let it (the named road below creates it writable).
Angelegt legeAn(const QString& name, const QByteArray& ziel, const QByteArray& inhalt, mode_t modus) {
    // A link never replaces an existing name. A server may report a failure other than EEXIST
    // when the name exists (two computers creating the page at once): whatever the failure,
    // a name that is there now counts as there.
    if (!g_ohneHarteLinks) {
        // Written unnamed, then given its name by linkat().
        // Its mode binds paths only: the descriptor writes whatever the mode.
        Deskriptor d(::open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, modus));
        if (d.fd() >= 0) {
            if (!schreibeAlles(d.fd(), inhalt))
                throw DateiFehler::erstellen(name);
            if (verlinke(d.fd(), ziel) == 0)
                return (modus & alleSchreibBits) == 0 ? Angelegt::Schreibgeschuetzt : Angelegt::Ja;
            if (nameBelegt(ziel) == 0)
                return Angelegt::Nein;
            // No /proc, or no hard links after all: the named road below.
        }
    }
    Kopie kopie(name);
    kopie.schreibe({inhalt});
    kopie.schliesse(false);
    if (!g_ohneHarteLinks) {
        if (::link(kopie.pfad().constData(), ziel.constData()) == 0)
            return Angelegt::Ja;
        if (nameBelegt(ziel) == 0)
            return Angelegt::Nein;
    }
    // No hard links here (exFAT, some shares): check and rename under the page lock, which
    // every writer of the page holds while it writes.
    const SeitenSperre sperre(name);
    if (const int fehler = nameBelegt(ziel); fehler != ENOENT) {
        if (fehler == 0)
            return Angelegt::Nein;
        throw DateiFehler::erstellen(name);
    }
    pruefpunkt(g_vorDemAnlegen, name);
    if (kopie.benenneUm(ziel, {inhalt}) != 0)
        throw DateiFehler::erstellen(name);
    return Angelegt::Ja;
}

} // namespace

bool legeAnFallsFehlt(const QString& name, const QByteArray& inhalt) {
    if (!istReinerName(name))
        throw DateiFehler::erstellen(name);
    pruefeOrdner();
    const QByteArray ziel = pfad(name);
    if (const int fehler = nameBelegt(ziel); fehler != ENOENT) {
        if (fehler == 0)
            return false;
        throw DateiFehler::erstellen(name);
    }
    return legeAn(name, ziel, inhalt, 0666) != Angelegt::Nein;
}

bool legeSchreibgeschuetztAn(const QString& name, const QByteArray& inhalt, const Ordnernamen* gesehen) {
    if (!istReinerName(name))
        throw DateiFehler::erstellen(name);
    pruefeOrdner();
    const QByteArray ziel = pfad(name);
    // A page that is there without a write bit is done, and the client's attributes may say so:
    // this look comes before every entry, outside the page's lock, and on an SMB share a look
    // by name while another computer replaces the page costs this computer seconds (smbnetfs
    // restarts its server process). Only a page that looks missing or writable is asked after
    // on the server; what is created goes through the lock.
    const bool unbekannt = gesehen && !gesehen->contains(ziel);
    if (struct stat st{}; !unbekannt &&
                          ::fstatat(AT_FDCWD, ziel.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISREG(st.st_mode) && (st.st_mode & alleSchreibBits) == 0)
        return false;
    Stand s;
    const int fehler = unbekannt ? ENOENT : frischerStand(AT_FDCWD, ziel.constData(), AT_SYMLINK_NOFOLLOW, s);
    if (fehler == 0) {
        // A symlink or a folder is no page to protect; a page without a write bit is done.
        if (S_ISREG(s.modus) && (s.modus & alleSchreibBits) != 0)
            setzeSchreibgeschuetzt(name);
        return false;
    }
    if (fehler != ENOENT)
        throw DateiFehler::erstellen(name);
    const Angelegt angelegt = legeAn(name, ziel, inhalt, 0444);
    if (angelegt != Angelegt::Schreibgeschuetzt)
        setzeSchreibgeschuetzt(name);
    return angelegt != Angelegt::Nein;
}

void schreibeDatei(const QString& name, const QByteArray& inhalt) {
    ersetzeDatei(name, {inhalt}, Art::Datei);
}

void schreibeSeitenDatei(const QString& name, const QByteArray& inhalt) {
    ersetzeDatei(name, {inhalt}, Art::Seite);
}

void schreibeSeitenDatei(const QString& name, const Stuecke& inhalt) {
    ersetzeDatei(name, inhalt, Art::Seite);
}

namespace {

// Changes the mode of the regular file of that name itself: opened without following a
// symlink, checked, and changed through that very descriptor.
template <typename Neu> void aendereModus(const QString& name, Neu neu) {
    if (!istReinerName(name))
        return;
    const QByteArray p = pfad(name);
    Deskriptor d(::open(p.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (d.fd() < 0 || ::fstat(d.fd(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    const mode_t modus = neu(st.st_mode & 07777);
    if (modus == (st.st_mode & 07777))
        return;
    // A descriptor opened only as a path takes no fchmod; its /proc name leads to the same file.
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(d.fd());
    if (::chmod(proc.constData(), modus) == 0 || errno != ENOENT)
        return;
    Deskriptor offen(::open(p.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st2 {};
    if (offen.fd() >= 0 && ::fstat(offen.fd(), &st2) == 0 && st2.st_dev == st.st_dev &&
        st2.st_ino == st.st_ino)
        (void)::fchmod(offen.fd(), modus);
}

mode_t aktuelleUmask() {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

} // namespace

void setzeArchiv(const QString& name) {
    const mode_t schreiben = alleSchreibBits & ~aktuelleUmask();
    aendereModus(name, [schreiben](mode_t m) { return m | schreiben | S_IWUSR; });
}

void setzeSchreibgeschuetzt(const QString& name) {
    aendereModus(name, [](mode_t m) { return m & ~alleSchreibBits; });
}

void setzePruefpunkt(Moment moment, std::function<void(const QString&)> aktion) {
    (moment == Moment::VorDemErsetzen ? g_vorDemErsetzen : g_vorDemAnlegen) = std::move(aktion);
}

void setzeOhneHarteLinks(bool ohne) {
    g_ohneHarteLinks = ohne;
}

} // namespace pages
