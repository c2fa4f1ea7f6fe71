#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

// The operating system beneath the safe write, the page lock, the stamps and the sender's names:
// one side for POSIX systems, one for Windows. Failures are POSIX error numbers on both (Windows'
// own codes are translated), so the code above judges one set of them.
namespace pages::plattform {

// An open file: a descriptor, or on Windows a handle.
using Griff = std::intptr_t;
inline constexpr Griff keinGriff = -1;

// A file name as the calls below take it: the system's encoding (POSIX), or UTF-8 that each call
// turns into the wide characters (Windows; its narrow calls would take the ANSI code page).
QByteArray kodiere(const QString& name);
QString dekodiere(QByteArrayView pfad);

// A file's attributes. modus holds POSIX type and mode bits; on Windows S_IFREG or S_IFDIR with
// 0444 or 0666 by the read-only attribute, and a reparse point (a link) counts as neither.
struct Stand {
    unsigned modus = 0;
    quint32 besitzer = 0, gruppe = 0;
    qint64 groesse = 0;
    qint64 geaendertNs = 0;         // since the epoch
    quint64 geraet = 0, knoten = 0; // on Windows the volume's serial number and the file index
};
inline constexpr unsigned alleSchreibBits = 0222;
bool istDatei(unsigned modus);
bool istOrdner(unsigned modus);

// As the file server has it now, not from a cache; 0 or the error number. folgen: through a
// symlink, else the link itself.
int stand(const QByteArray& pfad, bool folgen, Stand& s);
int stand(Griff griff, Stand& s);
// Whether the name is there (the link itself), asking for no attribute: a kernel may answer that
// from its cache, where a full look goes to the server, on an SMB share at the risk of a stall.
int nameDa(const QByteArray& pfad);
// As the client may have it cached: cheap, and enough where a stale answer only costs the look
// as the server has it. On Windows without the identity.
int gecachterStand(const QByteArray& pfad, bool folgen, Stand& s);

// For reading, without blocking (a FIFO would wait for a writer) and following a symlink.
int oeffneLesend(const QByteArray& pfad, Griff& griff);
// The same, never through a symlink.
int oeffneLesendOhneVerweis(const QByteArray& pfad, Griff& griff);
// Reads block again, once the file is known to be a regular one.
void macheBlockierend(Griff griff);
// Up to n bytes from the offset: their number, or minus the error number.
qint64 liesAb(Griff griff, char* ziel, qint64 n, qint64 stelle);
qint64 lies(Griff griff, char* ziel, qint64 n);
// A new file only if the name is free, never through a symlink (EEXIST otherwise).
int erzeugeNeu(const QByteArray& pfad, Griff& griff);
// The whole content, however the system splits the write; false at a failure (a full disk, the
// size limit), with the error in errno.
bool schreibeAlles(Griff griff, QByteArrayView inhalt);
// Written through to the disk; 0 or the error number (EINVAL: a file system that cannot).
int sichere(Griff griff);
// 0 or the error number; some network file systems report write errors only here.
int schliesse(Griff griff);

// Gives the file a new name, replacing a file there, a read-only one included.
int benenneUm(const QByteArray& alt, const QByteArray& neu);
// Renames a folder; never over anything that is there (EEXIST, ENOTEMPTY).
int benenneOrdnerUm(const QByteArray& alt, const QByteArray& neu);
// Removes a file, a read-only one included.
int entferne(const QByteArray& pfad);
int entferneOrdner(const QByteArray& pfad);
// A folder of the given mode, exclusively.
int legeOrdnerAn(const QByteArray& pfad, unsigned modus);
// A second name of the file; fails where the file system has no hard links.
int verlinke(const QByteArray& alt, const QByteArray& neu);
bool gibtEs(const QByteArray& pfad);

// A file written without a name and then given one, never replacing a file there; where the
// system cannot (GehtNicht) the caller writes a named copy instead.
enum class Unbenannt { GehtNicht, Schreibfehler, Verlinkt, NichtVerlinkt };
Unbenannt legeUnbenanntAn(const QByteArray& ziel, QByteArrayView inhalt, unsigned modus);

// The copy about to replace a file gets the old one's owner, group and mode as far as the writer
// may set them (alt: the replaced file's, null for a new one), without any write bit for a page.
// False where the copy's own attributes cannot be read.
bool uebernimmRechte(Griff kopie, const Stand* alt, bool seite);
// A regular file's write permission, changed on that file itself, never behind a symlink:
// writable as the umask allows, or without any write bit (Windows: the read-only attribute).
void setzeSchreibbar(const QByteArray& pfad, bool schreibbar);

// Makes the folder the working folder; 0 or the error number.
int wechsleOrdner(const QString& ordner);
// Every name in the working folder, "." and ".." included; false where it cannot be read.
bool liesOrdner(const std::function<void(QByteArrayView)>& name);
// Removes a lock folder a killed writer left: its owner's file (datei) inside, then the folder,
// never through a symlink of that name.
void entferneReste(const QByteArray& ordner, const char* datei);
// The mode a lock folder gets: the working folder's, with everything for its owner.
unsigned sperrModus();
// Whether the mode given to a new folder loses bits to the umask (POSIX); then set it again.
void setzeModus(const QByteArray& pfad, unsigned modus);

// This process, and another by its number: its program's file name, a token of when it started
// (so that the number names one process, not one that took it over since), whether it is gone.
qint64 prozessNummer();
QString programmVon(qint64 prozess);
QByteArray startzeitVon(qint64 prozess);
bool prozessFehlt(qint64 prozess);

// Who counts this process's number: "posix"; "windows"; or "wine", Windows under Wine, where one
// Wine server counts the numbers of the Windows programs it serves and the Linux programs of the
// same computer count their own.
QByteArray zaehlung();
// Under Wine the Linux process behind this process's number (its number and start token): the
// Wine server, through which Wine opens files, or the process itself. None elsewhere.
std::optional<std::pair<qint64, QByteArray>> linuxHintergrund();
// Whether a Linux process of this computer runs, by its number and start token (none where this
// process cannot look: Windows itself).
std::optional<bool> linuxProzessLaeuft(qint64 nummer, const QByteArray& start);
// The start token in a line of a Linux process's stat file.
QByteArray startAusStat(QByteArrayView zeile);

// The effective user's login name and the computer's name, empty where unknown.
QString anmeldeName();
QString rechnerName();

// The local date and time of a moment, and the zone's offset from UTC there in seconds, by the
// zone read once for all.
std::optional<std::pair<QDate, QTime>> ortszeit(qint64 sekunden);
std::optional<qint64> versatz(qint64 sekunden);
// Date in the user's short date format, a blank and the time in the long time format (only the
// date with mitZeit false); none where the user set no regional format.
std::optional<QString> regionalerStempel(QDate datum, QTime zeit, bool mitZeit);
// A whole stamp in those formats, with or without its time.
std::optional<std::pair<QDate, QTime>> regionalGelesen(QStringView stempel);

} // namespace pages::plattform
