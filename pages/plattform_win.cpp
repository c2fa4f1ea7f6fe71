#include "plattform.h"

#include <QLocale>

#include <cerrno>
#include <ctime>
#include <sys/stat.h>

#include <windows.h>

namespace pages::plattform {

namespace {

HANDLE handle(Griff griff) {
    return reinterpret_cast<HANDLE>(griff);
}

Griff griffVon(HANDLE h) {
    return h == INVALID_HANDLE_VALUE ? keinGriff : reinterpret_cast<Griff>(h);
}

// The wide-character name: the narrow calls would take the ANSI code page.
std::wstring breit(const QByteArray& pfad) {
    return QString::fromUtf8(pfad).toStdWString();
}

// Windows' failures as the POSIX numbers the code above judges. A share's or network's failure
// counts as passing (EIO), a file another program holds open as busy (EBUSY).
int fehlerNummer(DWORD code) {
    switch (code) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_DELETE_PENDING:
        return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_BUSY:
        return EBUSY;
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_BAD_NETPATH:
    case ERROR_NETWORK_BUSY:
    case ERROR_BAD_NET_RESP:
    case ERROR_SEM_TIMEOUT:
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_HOST_UNREACHABLE:
    case ERROR_VC_DISCONNECTED:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_CONNECTION_ABORTED:
    case ERROR_NO_SYSTEM_RESOURCES:
        return EIO;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
        return ENOTSUP;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_INVALID_PARAMETER:
    case ERROR_INVALID_NAME:
        return EINVAL;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
    default:
        return EACCES;
    }
}

int letzterFehler() {
    return fehlerNummer(GetLastError());
}

constexpr unsigned verweisModus = 0xA000; // neither a file nor a folder

qint64 nanosekunden(const FILETIME& zeit) {
    // 100 ns steps since 1601.
    const qint64 schritte = qint64((quint64(zeit.dwHighDateTime) << 32) | zeit.dwLowDateTime);
    return (schritte - 116'444'736'000'000'000) * 100;
}

unsigned modusAus(DWORD attribute, bool folgen) {
    if (!folgen && (attribute & FILE_ATTRIBUTE_REPARSE_POINT))
        return verweisModus;
    if (attribute & FILE_ATTRIBUTE_DIRECTORY)
        return S_IFDIR | 0777;
    return S_IFREG | ((attribute & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666);
}

Stand standAus(const BY_HANDLE_FILE_INFORMATION& info, bool folgen) {
    Stand s;
    s.modus = modusAus(info.dwFileAttributes, folgen);
    s.groesse = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    s.geaendertNs = nanosekunden(info.ftLastWriteTime);
    s.geraet = info.dwVolumeSerialNumber;
    s.knoten = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return s;
}

// By name, without opening the file: where another program holds it so that it cannot be opened
// even for its attributes. No identity then.
int standAusEintrag(const std::wstring& name, bool folgen, Stand& s) {
    WIN32_FILE_ATTRIBUTE_DATA daten{};
    if (!GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &daten))
        return letzterFehler();
    s = {};
    s.modus = modusAus(daten.dwFileAttributes, folgen);
    s.groesse = qint64((quint64(daten.nFileSizeHigh) << 32) | daten.nFileSizeLow);
    s.geaendertNs = nanosekunden(daten.ftLastWriteTime);
    return 0;
}

constexpr DWORD alleTeilen = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

class Handle {
public:
    explicit Handle(HANDLE h)
        : m_h(h) {}
    ~Handle() {
        if (m_h != INVALID_HANDLE_VALUE)
            CloseHandle(m_h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE h() const { return m_h; }
    bool gueltig() const { return m_h != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_h;
};

bool istVerweis(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info{};
    return !GetFileInformationByHandle(h, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The read-only attribute of the file the handle holds (opened with the attribute rights).
bool setzeNurLesen(HANDLE h, bool nurLesen) {
    FILE_BASIC_INFO info{};
    if (!GetFileInformationByHandleEx(h, FileBasicInfo, &info, sizeof info))
        return false;
    const DWORD neu = nurLesen ? (info.FileAttributes | FILE_ATTRIBUTE_READONLY)
                               : (info.FileAttributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    if (neu == info.FileAttributes)
        return true;
    info.FileAttributes = neu == 0 ? FILE_ATTRIBUTE_NORMAL : neu;
    return SetFileInformationByHandle(h, FileBasicInfo, &info, sizeof info);
}

// A regular file's read-only attribute cleared by name, never behind a link; whether it was set.
bool hebeNurLesenAuf(const std::wstring& name) {
    const DWORD a = GetFileAttributesW(name.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_READONLY) ||
        (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return false;
    return SetFileAttributesW(name.c_str(), (a & ~DWORD(FILE_ATTRIBUTE_READONLY)) | FILE_ATTRIBUTE_NORMAL);
}

bool gibtEsBreit(const std::wstring& name) {
    return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

QByteArray kodiere(const QString& name) {
    return name.toUtf8();
}

QString dekodiere(QByteArrayView pfad) {
    return QString::fromUtf8(pfad);
}

bool istDatei(unsigned modus) {
    return (modus & S_IFMT) == S_IFREG;
}

bool istOrdner(unsigned modus) {
    return (modus & S_IFMT) == S_IFDIR;
}

int stand(const QByteArray& pfad, bool folgen, Stand& s) {
    const std::wstring name = breit(pfad);
    // Opened for its attributes only: that asks the server, where a look by name may be answered
    // from the client's cache.
    Handle h(CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, alleTeilen, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | (folgen ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr));
    if (!h.gueltig()) {
        const DWORD code = GetLastError();
        if (code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION)
            return standAusEintrag(name, folgen, s);
        return fehlerNummer(code);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h.h(), &info))
        return letzterFehler();
    s = standAus(info, folgen);
    return 0;
}

int stand(Griff griff, Stand& s) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle(griff), &info))
        return letzterFehler();
    s = standAus(info, true);
    return 0;
}

int nameDa(const QByteArray& pfad) {
    return GetFileAttributesW(breit(pfad).c_str()) != INVALID_FILE_ATTRIBUTES ? 0 : letzterFehler();
}

int gecachterStand(const QByteArray& pfad, bool folgen, Stand& s) {
    return standAusEintrag(breit(pfad), folgen, s);
}

int oeffneLesend(const QByteArray& pfad, Griff& griff) {
    griff = griffVon(CreateFileW(breit(pfad).c_str(), GENERIC_READ, alleTeilen, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    return griff == keinGriff ? letzterFehler() : 0;
}

int oeffneLesendOhneVerweis(const QByteArray& pfad, Griff& griff) {
    griff = griffVon(CreateFileW(breit(pfad).c_str(), GENERIC_READ, alleTeilen, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (griff == keinGriff)
        return letzterFehler();
    if (istVerweis(handle(griff))) {
        CloseHandle(handle(griff));
        griff = keinGriff;
        return ELOOP;
    }
    return 0;
}

void macheBlockierend(Griff) {}

qint64 liesAb(Griff griff, char* ziel, qint64 n, qint64 stelle) {
    OVERLAPPED wo{};
    wo.Offset = DWORD(quint64(stelle) & 0xFFFFFFFF);
    wo.OffsetHigh = DWORD(quint64(stelle) >> 32);
    DWORD gelesen = 0;
    const DWORD menge = DWORD(std::min<qint64>(n, 1 << 30));
    if (ReadFile(handle(griff), ziel, menge, &gelesen, &wo))
        return gelesen;
    const DWORD code = GetLastError();
    return code == ERROR_HANDLE_EOF ? 0 : -fehlerNummer(code);
}

qint64 lies(Griff griff, char* ziel, qint64 n) {
    DWORD gelesen = 0;
    if (ReadFile(handle(griff), ziel, DWORD(std::min<qint64>(n, 1 << 30)), &gelesen, nullptr))
        return gelesen;
    const DWORD code = GetLastError();
    return code == ERROR_HANDLE_EOF ? 0 : -fehlerNummer(code);
}

int erzeugeNeu(const QByteArray& pfad, Griff& griff) {
    // CREATE_NEW fails for any name that is there, a link included.
    griff =
        griffVon(CreateFileW(breit(pfad).c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, alleTeilen, nullptr,
                             CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    return griff == keinGriff ? letzterFehler() : 0;
}

bool schreibeAlles(Griff griff, QByteArrayView inhalt) {
    qsizetype geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        DWORD n = 0;
        const DWORD menge = DWORD(std::min<qsizetype>(inhalt.size() - geschrieben, 1 << 30));
        if (!WriteFile(handle(griff), inhalt.constData() + geschrieben, menge, &n, nullptr) || n == 0) {
            errno = n == 0 && GetLastError() == ERROR_SUCCESS ? ENOSPC : letzterFehler();
            return false;
        }
        geschrieben += n;
    }
    return true;
}

int sichere(Griff griff) {
    if (FlushFileBuffers(handle(griff)))
        return 0;
    // A handle opened for reading cannot flush: as a file system that cannot sync.
    return GetLastError() == ERROR_ACCESS_DENIED ? EINVAL : letzterFehler();
}

int schliesse(Griff griff) {
    return CloseHandle(handle(griff)) ? 0 : letzterFehler();
}

int benenneUm(const QByteArray& alt, const QByteArray& neu) {
    const std::wstring von = breit(alt), nach = breit(neu);
    // Windows refuses to replace a read-only file (the state of every page): the attribute is
    // cleared first, and set again where the copy did not take the name.
    const bool warGeschuetzt = hebeNurLesenAuf(nach);
    if (MoveFileExW(von.c_str(), nach.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    const DWORD code = GetLastError();
    if (warGeschuetzt) {
        const DWORD a = GetFileAttributesW(nach.c_str());
        if (a != INVALID_FILE_ATTRIBUTES)
            SetFileAttributesW(nach.c_str(), a | FILE_ATTRIBUTE_READONLY);
    }
    // A file that a reader holds open cannot be replaced: that lasts a moment.
    if (code == ERROR_ACCESS_DENIED && gibtEsBreit(nach) && gibtEsBreit(von))
        return EBUSY;
    return fehlerNummer(code);
}

int benenneOrdnerUm(const QByteArray& alt, const QByteArray& neu) {
    const std::wstring von = breit(alt), nach = breit(neu);
    if (MoveFileExW(von.c_str(), nach.c_str(), 0))
        return 0;
    const DWORD code = GetLastError();
    if (code == ERROR_ACCESS_DENIED && gibtEsBreit(nach))
        return EEXIST;
    return fehlerNummer(code);
}

int entferne(const QByteArray& pfad) {
    const std::wstring name = breit(pfad);
    if (DeleteFileW(name.c_str()))
        return 0;
    DWORD code = GetLastError();
    if (code == ERROR_ACCESS_DENIED && hebeNurLesenAuf(name)) {
        if (DeleteFileW(name.c_str()))
            return 0;
        code = GetLastError();
    }
    // Held open by another program, or being removed.
    if (code == ERROR_ACCESS_DENIED && gibtEsBreit(name))
        return EBUSY;
    return fehlerNummer(code);
}

int entferneOrdner(const QByteArray& pfad) {
    return RemoveDirectoryW(breit(pfad).c_str()) ? 0 : letzterFehler();
}

int legeOrdnerAn(const QByteArray& pfad, unsigned) {
    return CreateDirectoryW(breit(pfad).c_str(), nullptr) ? 0 : letzterFehler();
}

int verlinke(const QByteArray& alt, const QByteArray& neu) {
    return CreateHardLinkW(breit(neu).c_str(), breit(alt).c_str(), nullptr) ? 0 : letzterFehler();
}

bool gibtEs(const QByteArray& pfad) {
    return gibtEsBreit(breit(pfad));
}

Unbenannt legeUnbenanntAn(const QByteArray&, QByteArrayView, unsigned) {
    return Unbenannt::GehtNicht;
}

bool uebernimmRechte(Griff kopie, const Stand*, bool seite) {
    // No owners or mode bits to keep: a page is left read-only, any other file writable.
    return setzeNurLesen(handle(kopie), seite);
}

void setzeSchreibbar(const QByteArray& pfad, bool schreibbar) {
    Handle h(CreateFileW(breit(pfad).c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, alleTeilen,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                         nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!h.gueltig() || !GetFileInformationByHandle(h.h(), &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return;
    (void)setzeNurLesen(h.h(), !schreibbar);
}

int wechsleOrdner(const QString& ordner) {
    const std::wstring name = ordner.toStdWString();
    if (SetCurrentDirectoryW(name.c_str()))
        return 0;
    const DWORD code = GetLastError();
    // Windows names a file where a folder is wanted as a missing path or an invalid name.
    const DWORD a = GetFileAttributesW(name.c_str());
    if (a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY))
        return ENOTDIR;
    return fehlerNummer(code);
}

bool liesOrdner(const std::function<void(QByteArrayView)>& name) {
    WIN32_FIND_DATAW daten{};
    const HANDLE suche = FindFirstFileExW(L"*", FindExInfoBasic, &daten, FindExSearchNameMatch, nullptr,
                                          FIND_FIRST_EX_LARGE_FETCH);
    if (suche == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    do
        name(QString::fromWCharArray(daten.cFileName).toUtf8());
    while (FindNextFileW(suche, &daten));
    FindClose(suche);
    return true;
}

void entferneReste(const QByteArray& ordner, const char* datei) {
    const std::wstring name = breit(ordner);
    const DWORD a = GetFileAttributesW(name.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY) || (a & FILE_ATTRIBUTE_REPARSE_POINT))
        return;
    (void)entferne(ordner + '\\' + datei);
    RemoveDirectoryW(name.c_str());
}

unsigned sperrModus() {
    return 0777;
}

void setzeModus(const QByteArray&, unsigned) {}

qint64 prozessNummer() {
    return qint64(GetCurrentProcessId());
}

QString programmVon(qint64 prozess) {
    if (prozess <= 0 || prozess > 0xFFFFFFFF)
        return {};
    const HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(prozess));
    if (!h)
        return {};
    wchar_t puffer[MAX_PATH * 4];
    DWORD n = DWORD(std::size(puffer));
    const bool ok = QueryFullProcessImageNameW(h, 0, puffer, &n);
    CloseHandle(h);
    if (!ok)
        return {};
    const QString pfad = QString::fromWCharArray(puffer, int(n));
    return pfad.mid(pfad.lastIndexOf(u'\\') + 1);
}

QByteArray startzeitVon(qint64 prozess) {
    if (prozess <= 0 || prozess > 0xFFFFFFFF)
        return {};
    const HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(prozess));
    if (!h)
        return {};
    FILETIME start{}, ende{}, kern{}, nutzer{};
    const bool ok = GetProcessTimes(h, &start, &ende, &kern, &nutzer);
    CloseHandle(h);
    if (!ok)
        return {};
    return QByteArray::number((quint64(start.dwHighDateTime) << 32) | start.dwLowDateTime);
}

bool prozessFehlt(qint64 prozess) {
    if (prozess <= 0 || prozess > 0xFFFFFFFF)
        return true;
    const HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(prozess));
    if (!h)
        return GetLastError() == ERROR_INVALID_PARAMETER; // no such process; else one we may not see
    // An ended process keeps its number while a handle to it is open.
    const bool beendet = WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
    CloseHandle(h);
    return beendet;
}

namespace {

bool unterWine() {
    static const bool ja = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return ja;
}

// A Linux process's stat file through Wine's path to the Linux file system; empty where it
// cannot be read, and gone whether the process is gone.
QByteArray linuxStat(const QByteArray& prozess, bool& weg) {
    const std::wstring name =
        L"\\\\?\\unix\\proc\\" + QString::fromLatin1(prozess).toStdWString() + L"\\stat";
    weg = false;
    const HANDLE h = CreateFileW(name.c_str(), GENERIC_READ, alleTeilen, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        weg = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
        return {};
    }
    char puffer[4096];
    DWORD n = 0;
    const bool ok = ReadFile(h, puffer, sizeof puffer, &n, nullptr);
    CloseHandle(h);
    return ok ? QByteArray(puffer, qsizetype(n)) : QByteArray();
}

} // namespace

QByteArray zaehlung() {
    return unterWine() ? QByteArrayLiteral("wine") : QByteArrayLiteral("windows");
}

std::optional<std::pair<qint64, QByteArray>> linuxHintergrund() {
    static const std::optional<std::pair<qint64, QByteArray>> hintergrund =
        []() -> std::optional<std::pair<qint64, QByteArray>> {
        if (!unterWine())
            return std::nullopt;
        bool weg = false;
        const QByteArray zeile = linuxStat("self", weg);
        bool ok = false;
        const qint64 nummer = zeile.left(zeile.indexOf(' ')).toLongLong(&ok);
        const QByteArray start = startAusStat(zeile);
        if (!ok || nummer <= 0 || start.isEmpty())
            return std::nullopt;
        return std::pair{nummer, start};
    }();
    return hintergrund;
}

std::optional<bool> linuxProzessLaeuft(qint64 nummer, const QByteArray& start) {
    if (!unterWine() || nummer <= 0)
        return std::nullopt;
    bool weg = false;
    const QByteArray zeile = linuxStat(QByteArray::number(nummer), weg);
    if (weg)
        return false;
    if (zeile.isEmpty())
        return std::nullopt;
    const QByteArray jetzt = startAusStat(zeile);
    return start.isEmpty() || jetzt.isEmpty() || jetzt == start;
}

QString anmeldeName() {
    wchar_t puffer[257];
    DWORD n = DWORD(std::size(puffer));
    if (!GetUserNameW(puffer, &n) || n == 0)
        return {};
    return QString::fromWCharArray(puffer, int(n) - 1);
}

QString rechnerName() {
    wchar_t puffer[256];
    DWORD n = DWORD(std::size(puffer));
    if (!GetComputerNameExW(ComputerNameDnsHostname, puffer, &n))
        return {};
    return QString::fromWCharArray(puffer, int(n));
}

namespace {

bool ortszeitTm(qint64 sekunden, std::tm& tm) {
    static const bool gelesen = [] {
        _tzset();
        return true;
    }();
    const __time64_t t = sekunden;
    return gelesen && _localtime64_s(&tm, &t) == 0;
}

SYSTEMTIME systemzeit(QDate d, QTime t) {
    SYSTEMTIME st{};
    st.wYear = WORD(d.year());
    st.wMonth = WORD(d.month());
    st.wDay = WORD(d.day());
    st.wDayOfWeek = WORD(d.dayOfWeek() % 7);
    st.wHour = WORD(t.hour());
    st.wMinute = WORD(t.minute());
    st.wSecond = WORD(t.second());
    return st;
}

} // namespace

std::optional<std::pair<QDate, QTime>> ortszeit(qint64 sekunden) {
    std::tm tm{};
    if (!ortszeitTm(sekunden, tm))
        return std::nullopt;
    return std::pair{QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                     QTime(tm.tm_hour, tm.tm_min, tm.tm_sec)};
}

std::optional<qint64> versatz(qint64 sekunden) {
    std::tm tm{};
    if (!ortszeitTm(sekunden, tm))
        return std::nullopt;
    const __time64_t alsUtc = _mkgmtime64(&tm);
    if (alsUtc == -1)
        return std::nullopt;
    return qint64(alsUtc) - sekunden;
}

// Windows always has the user's regional format.
std::optional<QString> regionalerStempel(QDate d, QTime t, bool mitZeit) {
    if (d.year() < 1601 || d.year() > 30827)
        return std::nullopt;
    const SYSTEMTIME st = systemzeit(d, t);
    wchar_t datum[128], zeit[128];
    const int nd = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, datum,
                                   int(std::size(datum)), nullptr);
    if (nd <= 0)
        return std::nullopt;
    QString stempel = QString::fromWCharArray(datum, nd - 1);
    if (!mitZeit)
        return stempel;
    const int nz = GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &st, nullptr, zeit, int(std::size(zeit)));
    if (nz <= 0)
        return std::nullopt;
    return stempel + u' ' + QString::fromWCharArray(zeit, nz - 1);
}

std::optional<std::pair<QDate, QTime>> regionalGelesen(QStringView stempel) {
    // Qt's system locale reads the same user settings that the two calls above format with.
    static const QLocale ort = QLocale::system();
    static const QString datum = ort.dateFormat(QLocale::ShortFormat);
    static const QString zeit = ort.timeFormat(QLocale::LongFormat);
    const QString text = stempel.toString();
    if (const QDateTime z = ort.toDateTime(text, datum + u' ' + zeit); z.isValid())
        return std::pair{z.date(), z.time()};
    if (const QDate d = ort.toDate(text, datum); d.isValid())
        return std::pair{d, QTime(0, 0)};
    return std::nullopt;
}

} // namespace pages::plattform
