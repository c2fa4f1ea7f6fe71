#include "website.h"

#include "dateien.h"
#include "dateifehler.h"
#include "einhaengung.h"
#include "ordnerliste.h"
#include "ordnerwache.h"
#include "sperre.h"
#include "text.h"
#include "zeitstempel.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace pages {

namespace {
Website::Abgleich& abgleichHaken() {
    static Website::Abgleich haken;
    return haken;
}

Website::Suche& sucheHaken() {
    static Website::Suche haken;
    return haken;
}

// Asked before a page's lock is taken: the look may go to a file server, and another
// computer waits for that lock.
bool sucheAn() {
    return sucheHaken().an && sucheHaken().seite && sucheHaken().an();
}

// Declared before the page's lock, so it runs once the lock is given back: what the search does
// then may take a while, and nobody need wait for it. A write that failed leaves it out.
class NachDerSperre {
public:
    explicit NachDerSperre(bool suche)
        : m_suche(suche)
        , m_ausnahmen(std::uncaught_exceptions()) {}
    NachDerSperre(const NachDerSperre&) = delete;
    NachDerSperre& operator=(const NachDerSperre&) = delete;
    ~NachDerSperre() {
        if (!m_suche || std::uncaught_exceptions() > m_ausnahmen || !sucheHaken().danach)
            return;
        try {
            sucheHaken().danach();
        } catch (...) {
            // What it keeps is made again by the next writer.
        }
    }

private:
    bool m_suche;
    int m_ausnahmen;
};
} // namespace

struct Website::Vorbereitung {
    QStringList rubriken;
    Ordnerwache wache; // begun before the first look
    QHash<QString, QString>
        rubrikDerSeite;      // page name -> category, for every category with a page of its own
    QSet<QString> nachsehen; // categories whose page was missing, writable or no plain file
    bool fertig = false;
};

struct Website::Listen {
    Zeilenliste unsort{Zeilenliste::Art::Unsortiert};
    Zeilenliste sort{Zeilenliste::Art::Sortiert};
};

void Website::jedes(qsizetype n, const std::function<void(qsizetype)>& arbeit) {
    constexpr qsizetype faeden = 8;
    if (n < 2 * faeden || !ordnerImNetz()) {
        for (qsizetype i = 0; i < n; ++i)
            arbeit(i);
        return;
    }
    std::atomic<qsizetype> naechste{0};
    std::atomic<bool> gescheitert{false};
    std::mutex schutz;
    std::exception_ptr fehler;
    {
        std::vector<std::jthread> laeufe;
        for (qsizetype t = 0; t < faeden; ++t)
            laeufe.emplace_back([&] {
                for (qsizetype i = 0; !gescheitert && (i = naechste++) < n;) {
                    try {
                        arbeit(i);
                    } catch (...) {
                        const std::lock_guard sperre(schutz);
                        if (!fehler)
                            fehler = std::current_exception();
                        gescheitert = true;
                    }
                }
            });
    }
    if (fehler)
        std::rethrow_exception(fehler);
}

Website::Website()
    : m_eigene(std::make_unique<Listen>())
    , m_unsort(m_eigene->unsort)
    , m_sort(m_eigene->sort) {}

Website::Website(Zeilenliste& unsort, Zeilenliste& sort)
    : m_unsort(unsort)
    , m_sort(sort) {}

Website::~Website() = default;

void Website::eintragAbwarten() {
    if (m_vorbereiter.joinable())
        m_vorbereiter.join();
}

void Website::eintragVorbereiten(const QStringList& rubriken) {
    if (m_vorbereiter.joinable()) {
        m_vorbereiter.request_stop();
        m_vorbereiter.join();
    }
    m_vorbereitung = std::make_unique<Vorbereitung>();
    if (!m_vorbereitung->wache.wacht()) {
        m_vorbereitung.reset();
        return;
    }
    m_vorbereitung->rubriken = rubriken;
    m_vorbereiter = std::jthread([v = m_vorbereitung.get()](const std::stop_token& halt) {
        for (const QString& rubrik : tauglicheRubriken(v->rubriken)) {
            if (halt.stop_requested())
                return;
            const QString seite = seitenName(rubrik);
            v->rubrikDerSeite.insert(seite, rubrik);
            if (!seiteFertig(seite))
                v->nachsehen.insert(rubrik);
        }
        v->fertig = true;
    });
}

Rubrikenliste Website::rubrikenLesen() {
    Rubrikenliste liste = leseRubrikenliste(rubrikenDatei);
    sortiere(liste.zeilen);
    return liste;
}

QStringList Website::rubrikenFallsDa() {
    if (!dateiExistiert(rubrikenDatei))
        return {};
    return leseRubrikenliste(rubrikenDatei).zeilen;
}

void Website::rubrikenBereinigen(Rubrikenliste& rubriken) {
    m_sort.clear();
    for (const QString& zeile : rubriken.zeilen)
        if (!trimmenSicht(zeile).isEmpty())
            m_sort.add(zeile);
    Rubrikenliste neu{m_sort.zeilen(), rubriken.utf8, rubriken.bom};
    schreibeDatei(rubrikenDatei, rubrikenZuBytes(neu));
    // The file reads back as exactly these lines, already in order: a list of megabytes need
    // not be read and decoded a second time.
    rubriken = std::move(neu);
}

void Website::rubrikenNeuSchreiben(Rubrikenliste& rubriken) {
    const SeitenSperre sperre(rubrikenDatei);
    if (dateiExistiert(rubrikenDatei))
        rubriken = rubrikenLesen();
    rubrikenBereinigen(rubriken);
}

QStringList Website::seitenRubriken(const QStringList& rubriken) {
    QStringList taugliche;
    QSet<QString> gesehen;
    for (const QString& r : rubriken) {
        if (trimmenSicht(r).isEmpty() || gesehen.contains(r) || !rubrikTaugt(r))
            continue;
        gesehen.insert(r);
        taugliche << r;
    }
    return taugliche;
}

QStringList Website::seitenRubrikenDerListe() {
    return seitenRubriken(leseRubrikenliste(rubrikenDatei).zeilen);
}

QStringList Website::rubrikenMitSeite(const QStringList& rubriken) {
    const QStringList namen = ordnerNamen(false);
    const QSet<QString> imOrdner(namen.begin(), namen.end());
    // Where names ignore letter case (a USB stick, an SMB share) a page may be listed in
    // another case than its category's; the file server is asked about those alone. Folded
    // only once a page is not listed as named.
    std::optional<QSet<QString>> gefaltet;
    const auto inAndererSchreibung = [&](const QString& seite) {
        if (!gefaltet) {
            gefaltet.emplace();
            for (const QString& n : namen)
                gefaltet->insert(n.toCaseFolded());
        }
        return gefaltet->contains(seite.toCaseFolded()) && QFileInfo::exists(seite);
    };
    QStringList mit;
    for (const QString& rubrik : seitenRubriken(rubriken)) {
        const QString seite = seitenName(rubrik);
        if (imOrdner.contains(seite) || inAndererSchreibung(seite))
            mit << rubrik;
    }
    return mit;
}

QStringList Website::seitenImOrdner() {
    const bool suche = vielleichtDa(suchListe) && dateiExistiert(suchListe);
    QStringList namen;
    QDirIterator it(QDir::currentPath(), {QStringLiteral("*.html")},
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (!name.endsWith(u".html", Qt::CaseInsensitive))
            continue;
        if (name == indexSeite || name == hilfeSeite || (suche && (name == suchSeite || name == neuSeite)))
            continue;
        namen << name;
    }
    return namen;
}

Seitenbild Website::lesen(const QString& seite) {
    QByteArray bytes = leseDatei(seite, pufferNehmen());
    // A small page shown for long must not hold the large buffer kept for a large one.
    if (bytes.capacity() >= (1 << 20) && bytes.size() < bytes.capacity() / 4) {
        QByteArray klein(bytes.constData(), bytes.size());
        pufferZurueckgeben(std::move(bytes));
        return Seitenbild(std::move(klein));
    }
    return Seitenbild(std::move(bytes));
}

QList<Eintrag> Website::eintraege(const QString& seite) {
    const Seitenbild bild(leseDatei(seite));
    QList<Eintrag> alle;
    alle.reserve(bild.eintraege());
    for (qsizetype i = 0; i < bild.eintraege(); ++i)
        alle.append(bild.eintrag(i));
    return alle;
}

QStringList Website::start(const Startanzeige& anzeige) {
    resteRaeumen();
    Rubrikenliste gelesen;
    if (dateiExistiert(rubrikenDatei))
        gelesen = rubrikenLesen();
    else if (anzeige.listeFehlt)
        anzeige.listeFehlt();
    // Offered as read, so that a list that cannot be rewritten is still offered; a name that
    // cannot be a page is never offered, and said so before the rewrite may fail.
    QStringList uebergangen;
    const QStringList gezeigt = tauglicheRubriken(gelesen.zeilen, &uebergangen);
    if (anzeige.anbieten)
        anzeige.anbieten(gezeigt, uebergangen);
    // Read again for the rewrite: an import may have added categories while a message was up.
    rubrikenNeuSchreiben(gelesen);
    QStringList bereinigt = tauglicheRubriken(gelesen.zeilen);
    if (bereinigt != gezeigt && anzeige.anbieten)
        anzeige.anbieten(bereinigt, {});
    const QString rubrik = anzeige.rubrik ? anzeige.rubrik() : QString();
    indexSeiteSchreiben(bereinigt, rubrik);
    unterseitenAnlegen(bereinigt, rubrik);
    if (sucheHaken().start)
        sucheHaken().start(bereinigt);
    return bereinigt;
}

void Website::resteRaeumen() {
    // The start-up's first step in the folder: on a mount that loses entries it says so, and
    // neither it nor anything later writes there.
    pruefeOrdner();
    m_gesehen = raeumeAlleReste();
    if (abgleichHaken().start)
        abgleichHaken().start();
}

void Website::seitenKopf(KopfArt art, const QString& rubrik) {
    KopfDaten daten;
    daten.titel = sitzung.titel;
    daten.absenderText = sitzung.absenderText;
    daten.rubrik = rubrik;
    daten.stempel = zeitstempel();
    if (art == KopfArt::Index) {
        daten.logoJpg = dateiExistiert(logoJpg);
        daten.logoGif = dateiExistiert(logoGif);
    }
    m_unsort.clear();
    m_unsort.addAll(pages::seitenKopf(art, daten));
}

void Website::seitenFuss() {
    m_unsort.addAll(pages::seitenFuss());
}

void Website::indexSeiteSchreiben(const QStringList& rubriken, const QString& rubrik) {
    seitenKopf(KopfArt::Index, rubrik);
    if (sucheHaken().uebersicht)
        m_unsort.addAll(sucheHaken().uebersicht());
    const QStringList taugliche = tauglicheRubriken(rubriken);
    m_unsort.addAll(uebersichtZeilen(taugliche));
    seitenFuss();
    speichereSeite(m_unsort, indexSeite);
    if (sucheHaken().liste)
        sucheHaken().liste(taugliche);
}

QStringList Website::zuSehendeRubriken(const QStringList& rubriken) {
    eintragAbwarten();
    // Used once; freed only by the next preparation, as freeing thousands of names is work the
    // press need not wait for.
    Vorbereitung* v = m_vorbereitung.get();
    if (!v || !v->fertig || v->rubriken != rubriken)
        return tauglicheRubriken(rubriken);
    v->fertig = false;
    const std::optional<QSet<QString>> geaendert = v->wache.geaendert();
    if (!geaendert)
        return tauglicheRubriken(rubriken);
    QSet<QString> namen = v->nachsehen;
    for (const QString& name : *geaendert) {
        if (const auto r = v->rubrikDerSeite.constFind(name); r != v->rubrikDerSeite.cend())
            namen.insert(*r);
        else if (name.endsWith(u".html", Qt::CaseInsensitive))
            return tauglicheRubriken(rubriken); // a page in another letter case, where names ignore it
    }
    return namen.values();
}

void Website::unterseitenAnlegen(const QStringList& rubriken, const QString& rubrik) {
    const std::optional<Ordnernamen> gesehen = std::exchange(m_gesehen, std::nullopt);
    seitenKopf(KopfArt::Unter, rubrik);
    m_unsort.add(platzhalterZeile);
    seitenFuss();
    // Created only where no page exists at that very moment, in one atomic step, so a page
    // that another program has just filled is never replaced by a placeholder. Page writes do
    // not depend on the write bit, so setting it here cannot refuse a concurrent save.
    const QByteArray platzhalter = zeilenZuBytes(m_unsort.zeilen());
    const QStringList namen = zuSehendeRubriken(rubriken);
    jedes(namen.size(), [&](qsizetype i) {
        legeSchreibgeschuetztAn(seitenName(namen[i]), platzhalter, gesehen ? &*gesehen : nullptr);
    });
    m_unsort.clear();
    m_sort.clear();
}

void Website::linkEintragen(const QStringList& rubriken, const QString& rubrik, const QString& link,
                            const QString& beschreibung) {
    if (istSkriptLink(link))
        throw Abweisung::skriptLinkEintragen();
    // The overview or the help page is no category's to fill.
    if (!rubrikTaugt(rubrik))
        throw DateiFehler::erstellen(seitenName(rubrik));
    unterseitenAnlegen(rubriken, rubrik);
    ergaenzen(rubrik, [&](const Eintragsseite&) {
        return QStringList{eintragszeile(beschreibung, link, sitzung.absenderText + u' ' + zeitstempel())};
    });
}

qsizetype Website::seiteErgaenzen(const QString& rubrik,
                                  const std::function<QStringList(const QStringList&)>& neue) {
    return ergaenzen(rubrik, [&](const Eintragsseite& alt) { return neue(alt.sortiert()); });
}

qsizetype Website::ergaenzen(const QString& rubrik,
                             const std::function<QStringList(const Eintragsseite&)>& neue) {
    const QString seite = seitenName(rubrik);
    if (!rubrikTaugt(rubrik) || (sucheHaken().eigen && sucheHaken().eigen(rubrik)))
        throw DateiFehler::erstellen(seite);
    const bool suche = sucheAn();
    const NachDerSperre danach(suche);
    // Read, merge and write as one step, so that no entry of a concurrent writer is lost.
    const SeitenSperre sperre(seite);
    const bool abgeglichen = abgleichHaken().seite && abgleichHaken().seite(seite);
    m_unsort.clear();
    m_sort.clear();
    // Read into a buffer kept from the entry before: fresh memory of a large page's size costs
    // more than reading the page.
    Eintragsseite alt =
        dateiExistiert(seite) ? Eintragsseite(leseDatei(seite, pufferNehmen())) : Eintragsseite();
    const QStringList dazu = neue(alt);
    if (!dazu.isEmpty()) {
        seitenKopf(KopfArt::Unter, rubrik);
        const Seitenbytes inhalt = alt.mit(m_unsort.zeilen(), dazu, pages::seitenFuss());
        m_unsort.clear();
        speichereSeite(inhalt.stuecke, seite);
        if (suche) {
            // Into a kept buffer: fresh memory of the page's size costs more than the copy.
            QByteArray ganz = pufferNehmen();
            ganz.resize(0);
            for (const QByteArrayView stueck : inhalt.stuecke)
                ganz.append(stueck);
            sucheHaken().seite(rubrik, ganz);
            pufferZurueckgeben(std::move(ganz));
        }
    } else if (abgeglichen && suche) {
        sucheHaken().seite(rubrik, leseDatei(seite));
    }
    pufferZurueckgeben(alt.hergeben());
    return dazu.size();
}

namespace {

// Asks the file server, not a cache, as a network folder may hold another computer's entry.
bool unveraendert(const QString& name, const Stand& stand) {
    if (name != stand.name)
        return !dateiExistiert(name);
    if (!dateiExistiert(name))
        return false;
    QByteArray jetzt = leseDatei(name, pufferNehmen());
    if (stand.bytes) {
        // Other bytes may still read as the same lines (line ends, NULs).
        const bool gleich = jetzt == *stand.bytes || zeilenAusBytes(jetzt) == zeilenAusBytes(*stand.bytes);
        pufferZurueckgeben(std::move(jetzt));
        return gleich;
    }
    if (jetzt == zeilenZuBytes(stand.zeilen) && ueberstehenRundreise(stand.zeilen)) {
        // Lines that write back exactly are equal exactly when their bytes are.
        return true;
    }
    return zeilenAusBytes(jetzt) == stand.zeilen;
}

} // namespace

namespace {

// Under the page's lock. What the save deletes or corrects is remembered first, so that no older
// conflict copy brings it back; after the write the page's copies are merged into it, and stand
// then holds the page as merged.
void speichereMitAbgleich(const QString& name, const QByteArray& inhalt, Stand& stand, Stand neu,
                          bool suche) {
    const Website::Abgleich& haken = abgleichHaken();
    if (haken.vorDemSpeichern && stand.name == name)
        haken.vorDemSpeichern(name, stand.bytes ? *stand.bytes : zeilenZuBytes(stand.zeilen), inhalt);
    speichereSeite(inhalt, name);
    stand = std::move(neu);
    if (haken.seite && haken.seite(name))
        stand = {name, {}, leseDatei(name)};
    if (suche && name.endsWith(u".html", Qt::CaseInsensitive))
        sucheHaken().seite(name.chopped(5), stand.bytes ? *stand.bytes : inhalt);
}

} // namespace

Speicherung Website::speichern(const QString& name, const QByteArray& inhalt, Stand& stand) {
    const bool suche = sucheAn();
    const NachDerSperre danach(suche);
    const SeitenSperre sperre(name);
    if (!unveraendert(name, stand))
        return Speicherung::InzwischenGeaendert;
    speichereMitAbgleich(name, inhalt, stand, {name, {}, inhalt}, suche);
    return Speicherung::Geschrieben;
}

Speicherung Website::speichern(const QString& name, const Zeilenliste& seite, Stand& stand) {
    const bool suche = sucheAn();
    const NachDerSperre danach(suche);
    const SeitenSperre sperre(name);
    if (!unveraendert(name, stand))
        return Speicherung::InzwischenGeaendert;
    const QByteArray inhalt = zeilenZuBytes(seite.zeilen());
    // As a later read will see it, so the next save compares like with like.
    speichereMitAbgleich(
        name, inhalt, stand,
        {name, ueberstehenRundreise(seite.zeilen()) ? seite.zeilen() : zeilenAusBytes(inhalt), inhalt},
        suche);
    return Speicherung::Geschrieben;
}

void Website::setzeAbgleich(Abgleich abgleich) {
    abgleichHaken() = std::move(abgleich);
}

void Website::setzeSuche(Suche suche) {
    sucheHaken() = std::move(suche);
}

} // namespace pages
