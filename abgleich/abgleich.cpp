#include "abgleich.h"

#include "codepage.h"
#include "dateien.h"
#include "dateifehler.h"
#include "ordnerliste.h"
#include "ordnerwache.h"
#include "plattform.h"
#include "rubrikenliste.h"
#include "seite.h"
#include "sperre.h"
#include "website.h"
#include "zeilenliste.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
#include <optional>

namespace abgleich {

namespace {

QStringList ordnerNamen() {
    return pages::ordnerNamen(true);
}

QStringList listenRubriken() {
    if (!pages::dateiExistiert(pages::rubrikenDatei))
        return {};
    return pages::tauglicheRubriken(pages::leseRubrikenliste(pages::rubrikenDatei).zeilen);
}

// A copy may only go once what it held is on disk, even where nothing had to be written.
void macheDauerhaft(const QString& name) {
    pages::plattform::Griff fd = pages::plattform::keinGriff;
    if (pages::plattform::oeffneLesendOhneVerweis(pages::plattform::kodiere(name), fd) != 0)
        throw pages::DateiFehler::oeffnen(name);
    const int fehler = pages::plattform::sichere(fd);
    (void)pages::plattform::schliesse(fd);
    if (fehler != 0 && fehler != EINVAL)
        throw pages::DateiFehler::erstellen(name);
}

// A copy that cannot go now is merged again next time, which adds nothing.
void entferne(const QString& name) {
    const QByteArray pfad = pages::plattform::kodiere(name);
    pages::mitGeduld(
        [&] {
            const int fehler = pages::plattform::entferne(pfad);
            return fehler == ENOENT ? 0 : fehler;
        },
        pages::belegtOderVoruebergehend);
}

void entferneAlle(const QList<Fund>& kopien) {
    for (const Fund& f : kopien)
        entferne(f.kopie);
}

// A page's lines as its file holds them: those before its first entry, the entries, the other
// lines after the first entry.
struct Teile {
    QList<QByteArrayView> kopf, eintraege, rest;
};

Teile teile(QByteArrayView datei) {
    Teile t;
    bool imKopf = true;
    const QByteArray platzhalter = pages::inCodepage(pages::platzhalterZeile);
    pages::jedeZeile(datei, [&](const char* p, const char* q) {
        const QByteArrayView zeile(p, q - p);
        if (zeile.startsWith("<li>")) {
            imKopf = false;
            t.eintraege.append(zeile);
        } else if (zeile == QByteArrayView(platzhalter)) {
            imKopf = false;
        } else {
            (imKopf ? t.kopf : t.rest).append(zeile);
        }
    });
    return t;
}

// The page's order; lines that compare equal by their bytes, so that the result is the same
// whichever file held which line.
bool vorher(QByteArrayView a, QByteArrayView b) {
    const int v = pages::vergleicheBytes(a, b);
    return v != 0 ? v < 0 : a < b;
}

std::optional<QByteArray> lies(const QString& name) {
    try {
        return pages::leseDatei(name);
    } catch (const pages::DateiFehler&) {
        return std::nullopt;
    }
}

Ergebnis rubrikenAbgleichen(const QList<Fund>& kopien) {
    const pages::SeitenSperre sperre(pages::rubrikenDatei);
    pages::Rubrikenliste liste = pages::leseRubrikenliste(pages::rubrikenDatei);
    QSet<QString> da;
    for (const QString& z : liste.zeilen)
        da.insert(z.trimmed());
    Ergebnis e;
    QList<Fund> weg;
    for (const Fund& f : kopien) {
        const std::optional<QByteArray> bytes = lies(f.kopie);
        if (!bytes)
            continue;
        for (const QString& z : pages::rubrikenAusBytes(*bytes).zeilen)
            if (!z.trimmed().isEmpty() && !da.contains(z.trimmed())) {
                da.insert(z.trimmed());
                liste.zeilen.append(z);
                ++e.dazu;
            }
        weg.append(f);
    }
    if (e.dazu > 0)
        pages::schreibeDatei(pages::rubrikenDatei, pages::rubrikenZuBytes(liste));
    else
        macheDauerhaft(pages::rubrikenDatei);
    entferneAlle(weg);
    e.kopien = int(weg.size());
    return e;
}

Ergebnis loeschlisteAbgleichen(const QList<Fund>& kopien) {
    const pages::SeitenSperre sperre(loeschDatei);
    Loeschliste liste = Loeschliste::lies();
    Ergebnis e;
    QList<Fund> weg;
    bool neu = false;
    for (const Fund& f : kopien)
        if (const std::optional<QByteArray> bytes = lies(f.kopie)) {
            neu = liste.vereinige(Loeschliste(*bytes)) || neu;
            weg.append(f);
        }
    if (neu)
        pages::schreibeDatei(loeschDatei, liste.bytes());
    else
        macheDauerhaft(loeschDatei);
    entferneAlle(weg);
    e.kopien = int(weg.size());
    return e;
}

QSet<QByteArray> eintragsMenge(QByteArrayView datei) {
    QSet<QByteArray> menge;
    for (const QByteArrayView z : teile(datei).eintraege)
        menge.insert(z.toByteArray());
    return menge;
}

// Set by einschalten: the link entry's hooks, which live in the page library.
void alleFuerStart() {
    alleAbgleichen();
}

} // namespace

QMap<QString, QList<Fund>> kopienImOrdner(const QStringList& namen, const QStringList& rubriken) {
    const QSet<QString> da(namen.cbegin(), namen.cend());
    QSet<QString> seiten;
    for (const QString& r : rubriken)
        seiten.insert(pages::seitenName(r));
    const auto unsere = [&](const QString& original) {
        return original == pages::indexSeite || original == pages::rubrikenDatei || original == loeschDatei ||
               seiten.contains(original);
    };
    QMap<QString, QList<Fund>> fund;
    for (const QString& name : namen) {
        if (name.startsWith(u".~") || unsere(name))
            continue;
        for (const Kopiename& k : originaleVon(name))
            if (da.contains(k.original) && unsere(k.original)) {
                fund[k.original].append({name, k.werkzeug});
                break;
            }
    }
    for (QList<Fund>& l : fund)
        std::sort(l.begin(), l.end(), [](const Fund& a, const Fund& b) { return a.kopie < b.kopie; });
    return fund;
}

Ergebnis seiteAbgleichen(const QString& seite, const QList<Fund>& kopien, const Loeschliste& geloescht) {
    Ergebnis e;
    if (!pages::dateiExistiert(seite))
        return e;
    const QByteArray datei = pages::leseDatei(seite);
    const Teile t = teile(datei);
    QSet<QByteArrayView> da;
    QList<QByteArrayView> eintraege;
    for (const QByteArrayView z : t.eintraege) {
        // The page's own lines stay as often as it holds them.
        if (geloescht.enthaelt(seite, z))
            ++e.entfernt;
        else
            eintraege.append(z);
        da.insert(z);
    }
    QList<QByteArray> gelesen;
    QList<Fund> weg;
    gelesen.reserve(kopien.size());
    for (const Fund& f : kopien) {
        std::optional<QByteArray> bytes = lies(f.kopie);
        if (!bytes)
            continue;
        gelesen.append(std::move(*bytes));
        const Teile k = teile(gelesen.back());
        if (f.werkzeug == Werkzeug::OneDrive &&
            std::none_of(k.eintraege.cbegin(), k.eintraege.cend(),
                         [&](QByteArrayView z) { return da.contains(z); }))
            continue;
        for (const QByteArrayView z : k.eintraege)
            if (!da.contains(z) && !geloescht.enthaelt(seite, z)) {
                da.insert(z);
                eintraege.append(z);
                ++e.dazu;
            }
        weg.append(f);
    }
    if (e.dazu > 0 || e.entfernt > 0) {
        std::stable_sort(eintraege.begin(), eintraege.end(), vorher);
        QByteArray aus;
        aus.reserve(datei.size() + 4096);
        const auto zeile = [&aus](QByteArrayView z) {
            aus.append(z);
            aus.append("\r\n");
        };
        for (const QByteArrayView z : t.kopf)
            zeile(z);
        if (eintraege.isEmpty())
            zeile(pages::inCodepage(pages::platzhalterZeile));
        for (const QByteArrayView z : eintraege)
            zeile(z);
        for (const QByteArrayView z : t.rest)
            zeile(z);
        pages::speichereSeite(aus, seite);
    } else if (!weg.isEmpty()) {
        macheDauerhaft(seite);
    }
    entferneAlle(weg);
    e.kopien = int(weg.size());
    return e;
}

namespace {

// Whether the folder holds a copy of the page or a deletion list: read without the lock.
// What the look before an entry needs of the folder: the names that may be a sync tool's copy
// of some file, and whether the deletion record is there. Read once, then kept current by the
// folder's watch where there is one, so that an entry into a local folder of thousands of pages
// does not read the whole folder each time; on a share it is read at every look.
class Ordnerblick {
public:
    struct Stand {
        QStringList kandidaten;
        bool mitListe = false;
    };

    Stand jetzt() {
        const std::lock_guard schutz(m_schutz);
        pages::plattform::Stand st;
        const bool hier = pages::plattform::gecachterStand(".", true, st) == 0;
        const auto ordner = std::pair{st.geraet, st.knoten};
        std::optional<QSet<QString>> geaendert;
        if (hier && m_wache && ordner == m_ordner)
            geaendert = m_wache->geaendert();
        if (!geaendert) {
            // Watched before the folder is read, so that nothing between the two passes unseen.
            m_wache = std::make_unique<pages::Ordnerwache>();
            if (!hier || !m_wache->wacht())
                m_wache.reset();
            m_ordner = ordner;
            m_kandidaten.clear();
            m_mitListe = false;
            for (const QString& n : ordnerNamen())
                merke(n, true);
        } else {
            for (const QString& n : *geaendert)
                merke(n, istDatei(n));
        }
        return {m_kandidaten.values(), m_mitListe};
    }

private:
    static bool istDatei(const QString& name) {
        pages::plattform::Stand st;
        return pages::plattform::gecachterStand(pages::plattform::kodiere(name), true, st) == 0 &&
               pages::plattform::istDatei(st.modus);
    }
    void merke(const QString& name, bool da) {
        if (name == loeschDatei)
            m_mitListe = da;
        else if (name.startsWith(u".~") || originaleVon(name).isEmpty())
            return;
        else if (da)
            m_kandidaten.insert(name);
        else
            m_kandidaten.remove(name);
    }

    std::mutex m_schutz;
    std::unique_ptr<pages::Ordnerwache> m_wache;
    std::pair<quint64, quint64> m_ordner;
    QSet<QString> m_kandidaten;
    bool m_mitListe = false;
};

Ordnerblick& ordnerblick() {
    static Ordnerblick blick;
    return blick;
}

struct Lage {
    QStringList namen; // where a copy may be there
    bool kandidat = false, mitListe = false;
};

Lage lage(const QString& seite) {
    Lage l;
    const Ordnerblick::Stand stand = ordnerblick().jetzt();
    l.mitListe = stand.mitListe;
    // The category list is read only where a name may be a copy of this page.
    // A copy's name holds the page's name with the tool's mark before its extension: only names
    // that start and end as the page's are taken apart.
    const qsizetype punkt = seite.lastIndexOf(u'.');
    const QStringView stamm = QStringView(seite).left(std::max<qsizetype>(punkt, 0));
    const QStringView endung = QStringView(seite).mid(std::max<qsizetype>(punkt, 0));
    l.kandidat = std::any_of(stand.kandidaten.cbegin(), stand.kandidaten.cend(), [&](const QString& n) {
        if (n.startsWith(u".~") || n.size() <= seite.size() || !n.startsWith(stamm) || !n.endsWith(endung))
            return false;
        const QList<Kopiename> k = originaleVon(n);
        return std::any_of(k.cbegin(), k.cend(), [&](const Kopiename& o) { return o.original == seite; });
    });
    if (l.kandidat)
        l.namen = ordnerNamen();
    return l;
}

bool zuTun(const QString& seite) {
    const Lage l = lage(seite);
    return l.kandidat || l.mitListe;
}

} // namespace

Ergebnis vorDemEintrag(const QString& seite) {
    const Lage l = lage(seite);
    const QStringList& namen = l.namen;
    const bool kandidat = l.kandidat, mitListe = l.mitListe;
    if (!kandidat && !mitListe)
        return {};
    const QList<Fund> kopien =
        kandidat ? kopienImOrdner(namen, listenRubriken()).value(seite) : QList<Fund>();
    const Loeschliste geloescht = mitListe ? Loeschliste::lies() : Loeschliste();
    if (kopien.isEmpty() && !geloescht.nennt(seite))
        return {};
    return seiteAbgleichen(seite, kopien, geloescht);
}

Ergebnis vorDemLaden(const QString& seite) {
    // The lock only where there is something to merge: a folder this user may only read loads.
    if (!pages::istReinerName(seite) || !zuTun(seite))
        return {};
    const pages::SeitenSperre sperre(seite);
    return vorDemEintrag(seite);
}

Ergebnis alleAbgleichen() {
    Ergebnis e;
    const QStringList namen = ordnerNamen();
    const QStringList rubriken = listenRubriken();
    QMap<QString, QList<Fund>> fund = kopienImOrdner(namen, rubriken);
    if (const QList<Fund> k = fund.take(pages::rubrikenDatei); !k.isEmpty())
        e += rubrikenAbgleichen(k);
    if (const QList<Fund> k = fund.take(loeschDatei); !k.isEmpty())
        e += loeschlisteAbgleichen(k);
    if (const QList<Fund> k = fund.take(pages::indexSeite); !k.isEmpty()) {
        macheDauerhaft(pages::indexSeite);
        entferneAlle(k);
        e.kopien += int(k.size());
    }
    const Loeschliste geloescht = Loeschliste::lies();
    QStringList seiten = fund.keys();
    for (const QString& r : rubriken)
        if (const QString s = pages::seitenName(r); geloescht.nennt(s) && !fund.contains(s))
            seiten.append(s);
    for (const QString& s : seiten) {
        const pages::SeitenSperre sperre(s);
        e += seiteAbgleichen(s, fund.value(s), geloescht);
    }
    return e;
}

void merkeEntfernte(const QString& seite, QByteArrayView vorher, QByteArrayView nachher) {
    const QSet<QByteArray> bleiben = eintragsMenge(nachher);
    QList<QByteArrayView> weg;
    for (const QByteArrayView z : teile(vorher).eintraege)
        if (!bleiben.contains(z.toByteArray()))
            weg.append(z);
    if (weg.isEmpty())
        return;
    const pages::SeitenSperre sperre(loeschDatei);
    Loeschliste liste = Loeschliste::lies();
    bool neu = false;
    for (const QByteArrayView z : weg)
        neu = liste.fuegeHinzu(seite, z) || neu;
    if (neu)
        pages::schreibeDatei(loeschDatei, liste.bytes());
}

void einschalten() {
    pages::Website::setzeAbgleich({alleFuerStart,
                                   [](const QString& seite) {
                                       const Ergebnis e = vorDemEintrag(seite);
                                       return e.dazu > 0 || e.entfernt > 0;
                                   },
                                   merkeEntfernte});
}

} // namespace abgleich
