#include "dateien.h"

#include "dateifehler.h"
#include "einhaengung.h"
#include "plattform.h"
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
#include <utility>

namespace pages {

namespace {

using plattform::alleSchreibBits;
using plattform::Griff;
using plattform::istDatei;
using plattform::istOrdner;
using plattform::keinGriff;
using Dateistand = plattform::Stand;

std::function<void(const QString&)> g_vorDemErsetzen;
std::function<void(const QString&)> g_vorDemAnlegen;
std::atomic<bool> g_ohneHarteLinks{false};

void pruefpunkt(const std::function<void(const QString&)>& aktion, const QString& name) {
    if (aktion)
        aktion(name);
}

QByteArray pfad(const QString& name) {
    return plattform::kodiere(name);
}

// How long a share's passing failure is tried again before it counts: as long as a writer
// waits for a page's lock. smbnetfs answers EIO for three seconds at a time while it is busy.
int geduldMs() {
    return SeitenSperre::wartezeit();
}

// Attributes as the file server has them now: a network file system keeps them in a cache for
// seconds, and a size from there would cut a page that another computer has just made longer.
// Returns 0 or the error number; a share's passing failure is tried again for a while, since
// taken for "no such file" it would let a page be written without the entries it holds.
int frischerStand(const QByteArray& p, bool folgen, Dateistand& s) {
    return mitGeduld([&] { return plattform::stand(p, folgen, s); });
}

int frischerStand(Griff griff, Dateistand& s) {
    return mitGeduld([&] { return plattform::stand(griff, s); });
}

// Whether anything at all has this name, a symlink included; 0, ENOENT or another error.
int nameBelegt(const QByteArray& p) {
    Dateistand s;
    return frischerStand(p, false, s);
}

class Deskriptor {
public:
    Deskriptor() = default;
    ~Deskriptor() {
        if (m_griff != keinGriff)
            (void)plattform::schliesse(m_griff);
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    Griff& griff() { return m_griff; }
    Griff fd() const { return m_griff; }

private:
    Griff m_griff = keinGriff;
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
            Griff griff = keinGriff;
            const int fehler = plattform::erzeugeNeu(p, griff);
            if (fehler == 0) {
                m_fd = griff;
                m_pfad = p;
                return;
            }
            if (fehler != EEXIST)
                break;
        }
        throw DateiFehler::erstellen(name);
    }
    ~Kopie() {
        if (m_fd != keinGriff)
            (void)plattform::schliesse(m_fd);
        // A share refuses for a moment (EBUSY while someone looks at it, EIO); left behind,
        // the copy would lie in the folder until it is swept as stale.
        if (!m_weg)
            entferneKopie();
    }
    Kopie(const Kopie&) = delete;
    Kopie& operator=(const Kopie&) = delete;

    Griff fd() const { return m_fd; }
    const QByteArray& pfad() const { return m_pfad; }

    void schreibe(const Stuecke& inhalt) {
        for (const QByteArrayView stueck : inhalt)
            if (!plattform::schreibeAlles(m_fd, stueck))
                throw DateiFehler::erstellen(m_name);
    }
    // Close reports write errors of some network file systems.
    void schliesse(bool dauerhaft) {
        // EINVAL: a file system that cannot sync this file at all.
        if (const int fehler = dauerhaft ? plattform::sichere(m_fd) : 0; fehler != 0 && fehler != EINVAL)
            throw DateiFehler::erstellen(m_name);
        const Griff fd = std::exchange(m_fd, keinGriff);
        if (const int fehler = plattform::schliesse(fd); fehler != 0 && fehler != EINTR)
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
        const int fehler = mitGeduld([&] { return plattform::benenneUm(m_pfad, ziel); },
                                     [](int f) { return f == EEXIST || belegtOderVoruebergehend(f); });
        if (fehler == 0 || (fehler != ENOENT && !voruebergehenderFehler(fehler))) {
            m_weg = fehler == 0;
            return fehler;
        }
        // smbnetfs renames over a file by removing it first: with the file gone, the copy is all
        // there is of it, and it is left in place, never removed here.
        if (nameBelegt(ziel) == ENOENT && plattform::gibtEs(m_pfad)) {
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
        const int fehler =
            mitGeduld([this] { return plattform::entferne(m_pfad); }, belegtOderVoruebergehend);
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
    Griff m_fd = keinGriff;
    bool m_weg = false; // renamed or removed
};

enum class Art { Datei, Seite };

void ersetzeDatei(const QString& name, const Stuecke& inhalt, Art art) {
    if (!istReinerName(name))
        throw DateiFehler::erstellen(name);
    pruefeOrdner();
    const QByteArray ziel = pfad(name);
    Dateistand alt;
    const int fehler = frischerStand(ziel, false, alt);
    const bool daGewesen = fehler == 0;
    if (fehler != 0 && fehler != ENOENT)
        throw DateiFehler::erstellen(name);
    // A symlink, a folder, a FIFO or a device is no file of the site. Write protection is what
    // the programs themselves leave: no write bit for anyone. A file of another account that
    // its mode lets others write, or not, is judged alike; the folder decides who may replace it.
    if (daGewesen && (!istDatei(alt.modus) || (art == Art::Datei && (alt.modus & alleSchreibBits) == 0)))
        throw DateiFehler::erstellen(name);
    pruefpunkt(g_vorDemErsetzen, name);

    Kopie kopie(name);
    kopie.schreibe(inhalt);
    if (!plattform::uebernimmRechte(kopie.fd(), daGewesen ? &alt : nullptr, art == Art::Seite))
        throw DateiFehler::erstellen(name);
    kopie.schliesse(true);
    if (kopie.benenneUm(ziel, inhalt) != 0)
        throw DateiFehler::erstellen(name);
}

} // namespace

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
    std::optional<Serverzeit> zeit;
    bool gemessen = false;
    return plattform::liesOrdner([&](QByteArrayView n) {
        if (namen)
            namen->insert(n.toByteArray());
        const Rest art = passt(n);
        if (art == Rest::Keiner)
            return;
        const QByteArray name = n.toByteArray();
        Dateistand s;
        if (frischerStand(name, false, s) != 0)
            return;
        if (!std::exchange(gemessen, true))
            zeit = Serverzeit::messen(probe);
        // By the millisecond, as the stamps of the copies were always judged.
        if (!zeit || zeit->alterMs(s.geaendertNs / 1'000'000 * 1'000'000) <= SeitenSperre::staleZeitMs)
            return;
        if (art == Rest::Kopie && istDatei(s.modus))
            (void)plattform::entferne(name);
        else if (art == Rest::Sperre && istOrdner(s.modus))
            plattform::entferneReste(name, SeitenSperre::besitzerName);
    });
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
    Dateistand s;
    const int fehler = frischerStand(pfad(name), true, s);
    if (voruebergehenderFehler(fehler))
        throw DateiFehler::oeffnen(name);
    return fehler == 0 && !istOrdner(s.modus);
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
        Deskriptor d;
        if (const int offen = plattform::oeffneLesend(p, d.griff()); offen != 0) {
            // A file system that replaces a file in two steps (exFAT's FUSE driver) leaves the
            // name missing for a moment while another program writes it.
            if (offen == ENOENT && ++versuche < 5) {
                QThread::msleep(2 << versuche);
                continue;
            }
            nochmal(offen);
            continue;
        }
        Dateistand s;
        if (const int fehler = frischerStand(d.fd(), s); fehler != 0) {
            nochmal(fehler);
            continue;
        }
        if (!istDatei(s.modus))
            throw DateiFehler::oeffnen(name);
        plattform::macheBlockierend(d.fd());
        // One byte more than the size, so the end shows without growing the buffer.
        QByteArray inhalt = std::move(puffer);
        inhalt.resize(qsizetype(s.groesse) + 1);
        qsizetype gelesen = 0;
        int fehler = 0;
        for (;;) {
            if (gelesen == inhalt.size())
                inhalt.resize(inhalt.size() * 2);
            const qint64 n =
                plattform::liesAb(d.fd(), inhalt.data() + gelesen, inhalt.size() - gelesen, gelesen);
            if (n < 0) {
                fehler = int(-n);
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

// legeAnFallsFehlt once the name was found missing; the file gets the mode given, as far as
// the umask and the way it is created let it (the named road below creates it writable).
Angelegt legeAn(const QString& name, const QByteArray& ziel, const QByteArray& inhalt, unsigned modus) {
    // A link never replaces an existing name. A server may report a failure other than EEXIST
    // when the name exists (two computers creating the page at once): whatever the failure,
    // a name that is there now counts as there.
    if (!g_ohneHarteLinks) {
        switch (plattform::legeUnbenanntAn(ziel, inhalt, modus)) {
        case plattform::Unbenannt::Schreibfehler:
            throw DateiFehler::erstellen(name);
        case plattform::Unbenannt::Verlinkt:
            return (modus & alleSchreibBits) == 0 ? Angelegt::Schreibgeschuetzt : Angelegt::Ja;
        case plattform::Unbenannt::NichtVerlinkt:
            if (nameBelegt(ziel) == 0)
                return Angelegt::Nein;
            // No /proc, or no hard links after all: the named road below.
            break;
        case plattform::Unbenannt::GehtNicht:
            break;
        }
    }
    Kopie kopie(name);
    kopie.schreibe({inhalt});
    kopie.schliesse(false);
    if (!g_ohneHarteLinks) {
        if (plattform::verlinke(kopie.pfad(), ziel) == 0)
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
    if (Dateistand st; !unbekannt && plattform::gecachterStand(ziel, false, st) == 0 && istDatei(st.modus) &&
                       (st.modus & alleSchreibBits) == 0)
        return false;
    Dateistand s;
    const int fehler = unbekannt ? ENOENT : frischerStand(ziel, false, s);
    if (fehler == 0) {
        // A symlink or a folder is no page to protect; a page without a write bit is done.
        if (istDatei(s.modus) && (s.modus & alleSchreibBits) != 0)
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

void setzeArchiv(const QString& name) {
    if (istReinerName(name))
        plattform::setzeSchreibbar(pfad(name), true);
}

void setzeSchreibgeschuetzt(const QString& name) {
    if (istReinerName(name))
        plattform::setzeSchreibbar(pfad(name), false);
}

void setzePruefpunkt(Moment moment, std::function<void(const QString&)> aktion) {
    (moment == Moment::VorDemErsetzen ? g_vorDemErsetzen : g_vorDemAnlegen) = std::move(aktion);
}

void setzeOhneHarteLinks(bool ohne) {
    g_ohneHarteLinks = ohne;
}

} // namespace pages
