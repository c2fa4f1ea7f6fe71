#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QSet>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace pages {

// Every file of the site is a bare name in the working folder. A name with a path separator,
// a control character, or "." / ".." is refused, so nothing outside the folder is touched.
bool istReinerName(const QString& name);

// True for an existing file, false for a missing one, a folder or a refused name. Asks the
// file server, not a cache: a network folder may hold a page another computer just created.
// Raises "kann nicht geöffnet werden" when the server keeps failing to answer.
bool dateiExistiert(const QString& name);

// Failures that a network share gives for a moment (smbnetfs: EIO while the server is busy);
// the file code tries again for a while before it reports them.
bool voruebergehenderFehler(int fehler);
// That, or a file another program has open for a moment (an SMB share refuses then: EBUSY).
bool belegtOderVoruebergehend(int fehler);

// How long a writer has waited, without the time its own share held its calls up: smbnetfs holds
// every call of a computer for seconds while it restarts its server process, which is no other
// writer holding the page. Of such stalls at most twice the wait is forgiven, so that a share
// that keeps stalling still ends in the message.
class Geduld {
public:
    explicit Geduld(qint64 ms)
        : m_ms(ms) {
        m_uhr.start();
    }
    // Runs a file call; one that took longer than a call takes on any working file system was
    // held up by the share.
    template <typename Aufruf> auto miss(Aufruf&& aufruf) {
        QElapsedTimer dauer;
        dauer.start();
        auto ergebnis = aufruf();
        if (dauer.elapsed() > stockungMs)
            m_nachsicht += dauer.elapsed();
        return ergebnis;
    }
    bool vorbei() const { return m_uhr.elapsed() - std::min(m_nachsicht, 2 * m_ms) >= m_ms; }

    static constexpr qint64 stockungMs = 250;

private:
    QElapsedTimer m_uhr;
    qint64 m_ms, m_nachsicht = 0;
};

// Runs the call (0 or an error number) again while its failure is one that `nochmal` accepts,
// for as long as a writer waits for a page's lock (Geduld), with short pauses; returns its last
// result.
int mitGeduld(const std::function<int()>& aufruf, bool (*nochmal)(int) = voruebergehenderFehler);

// A file's content in pieces, one after the other: a page written from the bytes it was read
// from, without a copy of the whole.
using Stuecke = std::vector<QByteArrayView>;

// Whole file, up to its end as the file server has it now; raises "kann nicht geöffnet
// werden", also at once for anything that is not a regular file (a FIFO, a device, a folder),
// and when the file cannot be read to the size the server reports. Follows a symlink. Read into
// the memory of `puffer` where that is large enough and held by nothing else.
QByteArray leseDatei(const QString& name, QByteArray puffer = {});

// The one way any file is written: the new content is complete on disk in a copy of its own
// before it takes the old file's name, so a failed write leaves the old file as it was. The
// write does not depend on who owns the old file or on its write bits; the new file keeps the
// old one's group and, where the writer may set them, its owner and mode. Only regular files
// in the folder itself are replaced, never through a symlink. Raises "kann nicht erstellt
// werden" for a refused name, a symlink or anything else that is not a regular file, a file
// without a write bit for anyone (the state the programs' own write protection leaves), or
// any failure of the write.
void schreibeDatei(const QString& name, const QByteArray& inhalt);
// The same for a page, whose write rule lifts the write protection anyway: the page is
// written whatever its write bits, and is left without any (where the file system has them).
void schreibeSeitenDatei(const QString& name, const QByteArray& inhalt);
void schreibeSeitenDatei(const QString& name, const Stuecke& inhalt);

// Creates the file with this content only if no file of that name exists (a symlink counts
// as one), in one atomic step: a file another program has just written is never replaced, and
// no half-written file is ever seen. Where the file system has no hard links (exFAT, some
// network shares) the step is taken under the page lock instead. Returns whether it created
// the file; raises "kann nicht erstellt werden".
bool legeAnFallsFehlt(const QString& name, const QByteArray& inhalt);
// The names a look at the folder found there (raeumeAlleReste).
using Ordnernamen = QSet<QByteArray>;

// legeAnFallsFehlt, then setzeSchreibgeschuetzt, as every category page gets at each start and
// entry; a page that exists without a write bit costs one look only, and a page created here
// is created read-only where the file system allows. A name that gesehen does not hold is
// created without that look first: the create never replaces a file, so a page made since the
// folder was read only costs more.
bool legeSchreibgeschuetztAn(const QString& name, const QByteArray& inhalt,
                             const Ordnernamen* gesehen = nullptr);

// A writer killed in the middle of a write leaves its temporary copy beside the file, under a
// hidden name that marks it as this program's (".~Musik.html.zgtmp-AbC123"); one killed while
// it waits for a page's lock leaves the lock it had made ready (SeitenSperre). Removes such
// remnants once they are older than the page lock's stale time by the file server's clock
// (Serverzeit; another computer's clock may be off by hours), when no live writer can still
// be busy with them: those of one file (the page lock does so for its page), or every one in
// the folder (at a program's start), which returns the names it found there (none where the
// folder cannot be read). No other file is ever removed. With `schauen` false the folder is
// only read through: on sshfs that renews the client's cached sizes of every file in it.
void raeumeReste(const QString& name, bool schauen = true);
std::optional<Ordnernamen> raeumeAlleReste();
// The name a temporary copy of this file starts with.
QString restPraefix(const QString& name);

// The two attribute states of a page; results are ignored, as a missing file stays missing.
// "Archiv" makes the file writable again as the umask allows, "schreibgeschützt" clears every
// write bit. Only a regular file in the folder itself is changed, never one behind a symlink.
void setzeArchiv(const QString& name);
void setzeSchreibgeschuetzt(const QString& name);

// Test-only: a function run at a moment of the write where another program may act, with
// the file's name; and a folder treated as one without hard links.
enum class Moment {
    VorDemErsetzen, // the name was checked, the copy is about to be written and renamed
    VorDemAnlegen,  // without hard links: the name was found missing, the copy is about to take it
};
void setzePruefpunkt(Moment moment, std::function<void(const QString&)> aktion);
void setzeOhneHarteLinks(bool ohne);

} // namespace pages
