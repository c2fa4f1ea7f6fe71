#include "plattform.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace pages::plattform {

namespace {

int fd(Griff griff) {
    return int(griff);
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

int standAusStat(int ordner, const char* p, int flags, Stand& s) {
    struct stat st {};
    if (::fstatat(ordner, p, &st, flags) != 0)
        return errno;
    s = {st.st_mode,
         st.st_uid,
         st.st_gid,
         qint64(st.st_size),
         qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
         (quint64(major(st.st_dev)) << 32) | minor(st.st_dev),
         st.st_ino};
    return 0;
}

int standBei(int ordner, const char* p, int flags, Stand& s) {
    struct statx x {};
    if (::statx(ordner, p, flags | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &x) == 0) {
        s = {x.stx_mode,
             x.stx_uid,
             x.stx_gid,
             qint64(x.stx_size),
             qint64(x.stx_mtime.tv_sec) * 1'000'000'000 + x.stx_mtime.tv_nsec,
             (quint64(x.stx_dev_major) << 32) | x.stx_dev_minor,
             x.stx_ino};
        return 0;
    }
    if (errno != ENOSYS)
        return errno;
    return standAusStat(ordner, p, flags, s);
}

mode_t aktuelleUmask() {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

// Older kernels name an unnamed file by its descriptor for privileged callers only (ENOENT).
std::atomic<bool> g_perDeskriptor{true};

// Gives the unnamed file of fd the name ziel; 0 or the error number.
int verlinkeDeskriptor(int fd, const QByteArray& ziel) {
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

} // namespace

QByteArray kodiere(const QString& name) {
    return QFile::encodeName(name);
}

QString dekodiere(QByteArrayView pfad) {
    return QFile::decodeName(pfad.toByteArray());
}

bool istDatei(unsigned modus) {
    return S_ISREG(modus);
}

bool istOrdner(unsigned modus) {
    return S_ISDIR(modus);
}

int stand(const QByteArray& pfad, bool folgen, Stand& s) {
    return standBei(AT_FDCWD, pfad.constData(), folgen ? 0 : AT_SYMLINK_NOFOLLOW, s);
}

int stand(Griff griff, Stand& s) {
    return standBei(fd(griff), "", AT_EMPTY_PATH, s);
}

int nameDa(const QByteArray& pfad) {
    struct statx x {};
    return ::statx(AT_FDCWD, pfad.constData(), AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC, 0, &x) == 0 ? 0
                                                                                                      : errno;
}

int gecachterStand(const QByteArray& pfad, bool folgen, Stand& s) {
    return standAusStat(AT_FDCWD, pfad.constData(), folgen ? 0 : AT_SYMLINK_NOFOLLOW, s);
}

int oeffneLesend(const QByteArray& pfad, Griff& griff) {
    griff = ::open(pfad.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    return griff < 0 ? errno : 0;
}

int oeffneLesendOhneVerweis(const QByteArray& pfad, Griff& griff) {
    griff = ::open(pfad.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    return griff < 0 ? errno : 0;
}

void macheBlockierend(Griff griff) {
    (void)::fcntl(fd(griff), F_SETFL, ::fcntl(fd(griff), F_GETFL) & ~O_NONBLOCK);
}

qint64 liesAb(Griff griff, char* ziel, qint64 n, qint64 stelle) {
    for (;;) {
        const ssize_t gelesen = ::pread(fd(griff), ziel, std::size_t(n), off_t(stelle));
        if (gelesen >= 0)
            return gelesen;
        if (errno != EINTR)
            return -errno;
    }
}

qint64 lies(Griff griff, char* ziel, qint64 n) {
    for (;;) {
        const ssize_t gelesen = ::read(fd(griff), ziel, std::size_t(n));
        if (gelesen >= 0)
            return gelesen;
        if (errno != EINTR)
            return -errno;
    }
}

int erzeugeNeu(const QByteArray& pfad, Griff& griff) {
    do
        griff = ::open(pfad.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    while (griff < 0 && errno == EINTR);
    return griff < 0 ? errno : 0;
}

bool schreibeAlles(Griff griff, QByteArrayView inhalt) {
    qsizetype geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        const ssize_t n =
            ::write(fd(griff), inhalt.constData() + geschrieben, std::size_t(inhalt.size() - geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) // a full disk, the size limit
            return false;
        geschrieben += n;
    }
    return true;
}

int sichere(Griff griff) {
    return ::fdatasync(fd(griff)) == 0 ? 0 : errno;
}

int schliesse(Griff griff) {
    return ::close(fd(griff)) == 0 ? 0 : errno;
}

int benenneUm(const QByteArray& alt, const QByteArray& neu) {
    return ::rename(alt.constData(), neu.constData()) == 0 ? 0 : errno;
}

int benenneOrdnerUm(const QByteArray& alt, const QByteArray& neu) {
    return ::rename(alt.constData(), neu.constData()) == 0 ? 0 : errno;
}

int entferne(const QByteArray& pfad) {
    return ::unlink(pfad.constData()) == 0 ? 0 : errno;
}

int entferneOrdner(const QByteArray& pfad) {
    return ::rmdir(pfad.constData()) == 0 ? 0 : errno;
}

int legeOrdnerAn(const QByteArray& pfad, unsigned modus) {
    return ::mkdir(pfad.constData(), mode_t(modus)) == 0 ? 0 : errno;
}

int verlinke(const QByteArray& alt, const QByteArray& neu) {
    return ::link(alt.constData(), neu.constData()) == 0 ? 0 : errno;
}

bool gibtEs(const QByteArray& pfad) {
    return ::access(pfad.constData(), F_OK) == 0;
}

Unbenannt legeUnbenanntAn(const QByteArray& ziel, QByteArrayView inhalt, unsigned modus) {
    // Its mode binds paths only: the descriptor writes whatever the mode.
    Deskriptor d(::open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode_t(modus)));
    if (d.fd() < 0)
        return Unbenannt::GehtNicht;
    if (!schreibeAlles(d.fd(), inhalt))
        return Unbenannt::Schreibfehler;
    return verlinkeDeskriptor(d.fd(), ziel) == 0 ? Unbenannt::Verlinkt : Unbenannt::NichtVerlinkt;
}

bool uebernimmRechte(Griff kopie, const Stand* alt, bool seite) {
    struct stat neu {};
    if (::fstat(fd(kopie), &neu) != 0)
        return false;
    mode_t modus = neu.st_mode & 0777;
    if (alt) {
        // Root may give the file back to its owner; anyone may keep its group if a member.
        bool gruppeGehalten = neu.st_gid == alt->gruppe;
        if (::geteuid() == 0 && (neu.st_uid != alt->besitzer || !gruppeGehalten))
            gruppeGehalten = ::fchown(fd(kopie), alt->besitzer, alt->gruppe) == 0 || gruppeGehalten;
        else if (!gruppeGehalten)
            gruppeGehalten = ::fchown(fd(kopie), uid_t(-1), alt->gruppe) == 0;
        modus = alt->modus & 0777;
        // The copy stays in another group (the writer is no member, a share keeps no owners):
        // that group gets no more than everyone had, never what the file granted its own group.
        if (!gruppeGehalten)
            modus &= ~mode_t(S_IRWXG) | mode_t((modus & S_IRWXO) << 3);
    }
    if (seite)
        modus &= ~mode_t(alleSchreibBits);
    // Without mode bits (exFAT) this does nothing, as the write rule has it.
    if (modus != (neu.st_mode & 0777))
        (void)::fchmod(fd(kopie), modus);
    return true;
}

void setzeSchreibbar(const QByteArray& p, bool schreibbar) {
    const mode_t schreiben = schreibbar ? (alleSchreibBits & ~aktuelleUmask()) | S_IWUSR : 0;
    Deskriptor d(::open(p.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (d.fd() < 0 || ::fstat(d.fd(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    const mode_t alt = st.st_mode & 07777;
    const mode_t modus = schreibbar ? alt | schreiben : alt & ~mode_t(alleSchreibBits);
    if (modus == alt)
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

int wechsleOrdner(const QString& ordner) {
    return ::chdir(QFile::encodeName(ordner).constData()) == 0 ? 0 : errno;
}

bool liesOrdner(const std::function<void(QByteArrayView)>& name) {
    DIR* ordner = ::opendir(".");
    if (!ordner)
        return false;
    while (const dirent* e = ::readdir(ordner))
        name(QByteArrayView(e->d_name));
    ::closedir(ordner);
    return true;
}

void entferneReste(const QByteArray& ordner, const char* datei) {
    Deskriptor innen(::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (innen.fd() >= 0)
        ::unlinkat(innen.fd(), datei, 0);
    ::rmdir(ordner.constData());
}

unsigned sperrModus() {
    struct stat st {};
    return ::stat(".", &st) == 0 ? (st.st_mode & 0777) | S_IRWXU : 0777;
}

void setzeModus(const QByteArray& pfad, unsigned modus) {
    if ((modus & aktuelleUmask()) != 0)
        (void)::chmod(pfad.constData(), mode_t(modus));
}

qint64 prozessNummer() {
    return ::getpid();
}

QString programmVon(qint64 prozess) {
    char ziel[PATH_MAX];
    const QByteArray link = "/proc/" + QByteArray::number(prozess) + "/exe";
    const ssize_t n = ::readlink(link.constData(), ziel, sizeof ziel);
    if (n <= 0)
        return {};
    QByteArray pfad(ziel, n);
    if (pfad.endsWith(" (deleted)")) // the program was updated while it runs
        pfad.chop(10);
    return QFile::decodeName(pfad.mid(pfad.lastIndexOf('/') + 1));
}

// In clock ticks after boot.
QByteArray startzeitVon(qint64 prozess) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(prozess));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    return startAusStat(stat.read(4096));
}

bool prozessFehlt(qint64 prozess) {
    return prozess > INT_MAX || (::kill(pid_t(prozess), 0) != 0 && errno == ESRCH);
}

QByteArray zaehlung() {
    return QByteArrayLiteral("posix");
}

std::optional<std::pair<qint64, QByteArray>> linuxHintergrund() {
    return std::nullopt;
}

std::optional<bool> linuxProzessLaeuft(qint64 nummer, const QByteArray& start) {
    if (nummer <= 0 || prozessFehlt(nummer))
        return false;
    const QByteArray jetzt = startzeitVon(nummer);
    return start.isEmpty() || jetzt.isEmpty() || jetzt == start;
}

QString anmeldeName() {
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* wert = std::getenv(variable); wert && *wert)
            return QString::fromLocal8Bit(wert);
    return {};
}

QString rechnerName() {
    char puffer[HOST_NAME_MAX + 1] = {};
    if (::gethostname(puffer, sizeof puffer - 1) != 0)
        return {};
    return QString::fromLocal8Bit(puffer);
}

namespace {

// A local time of the zone read once: QDateTime's local time asks the system for its zone at
// every conversion (without TZ set, a look at /etc/localtime each), localtime_r only at its first.
bool ortszeitTm(std::time_t t, std::tm& tm) {
    static const bool gelesen = [] {
        ::tzset();
        return true;
    }();
    return gelesen && ::localtime_r(&t, &tm) != nullptr;
}

QString zeitLocaleName() {
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* wert = std::getenv(var);
        if (wert && *wert)
            return QString::fromLocal8Bit(wert);
    }
    return {};
}

bool istOhneRegion(const QString& name) {
    return name.isEmpty() || name == u"C" || name == u"POSIX" || name.startsWith(u"C.");
}

// Null when the user set no regional locale or it is not installed.
locale_t zeitLocale() {
    static const locale_t loc = [] {
        if (istOhneRegion(zeitLocaleName()))
            return locale_t(nullptr);
        return ::newlocale(LC_TIME_MASK, "", locale_t(nullptr));
    }();
    return loc;
}

QString formatiere(const char* format, const std::tm& tm, locale_t loc) {
    char puffer[128];
    const std::size_t n = ::strftime_l(puffer, sizeof puffer, format, &tm, loc);
    return QString::fromLocal8Bit(puffer, static_cast<qsizetype>(n));
}

} // namespace

std::optional<std::pair<QDate, QTime>> ortszeit(qint64 sekunden) {
    std::tm tm{};
    if (!ortszeitTm(std::time_t(sekunden), tm))
        return std::nullopt;
    return std::pair{QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                     QTime(tm.tm_hour, tm.tm_min, tm.tm_sec)};
}

std::optional<qint64> versatz(qint64 sekunden) {
    std::tm tm{};
    if (!ortszeitTm(std::time_t(sekunden), tm))
        return std::nullopt;
    return qint64(tm.tm_gmtoff);
}

std::optional<QString> regionalerStempel(QDate d, QTime t, bool mitZeit) {
    const locale_t loc = zeitLocale();
    if (!loc)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = d.year() - 1900;
    tm.tm_mon = d.month() - 1;
    tm.tm_mday = d.day();
    tm.tm_wday = d.dayOfWeek() % 7;
    tm.tm_yday = d.dayOfYear() - 1;
    tm.tm_hour = t.hour();
    tm.tm_min = t.minute();
    tm.tm_sec = t.second();
    tm.tm_isdst = -1;
    const QString datum = formatiere("%x", tm, loc);
    return mitZeit ? datum + u' ' + formatiere("%X", tm, loc) : datum;
}

std::optional<std::pair<QDate, QTime>> regionalGelesen(QStringView stempel) {
    const locale_t loc = zeitLocale();
    if (!loc)
        return std::nullopt;
    const QByteArray text = stempel.toLocal8Bit();
    for (const char* format : {"%x %X", "%x"}) {
        std::tm tm{};
        tm.tm_mday = 1;
        const char* ende = ::strptime_l(text.constData(), format, &tm, loc);
        if (!ende || *ende != '\0')
            continue;
        const QDate datum(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
        const QTime zeit(tm.tm_hour, tm.tm_min, tm.tm_sec);
        if (datum.isValid() && zeit.isValid())
            return std::pair{datum, zeit};
    }
    return std::nullopt;
}

} // namespace pages::plattform
