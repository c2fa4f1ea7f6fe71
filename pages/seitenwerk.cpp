#include "seitenwerk.h"

#include "dateien.h"
#include "dateifehler.h"
#include "einhaengung.h"
#include "sperre.h"
#include "text.h"
#include "zeitstempel.h"

#include <utility>

namespace pages {

using pages::KopfArt;

Seitenwerk::Seitenwerk(pages::Zeilenliste& unsort, pages::Zeilenliste& sort)
    : m_unsort(unsort)
    , m_sort(sort) {}

void Seitenwerk::seitenKopf(KopfArt art, const QString& rubrik) {
    pages::KopfDaten daten;
    daten.titel = sitzung.titel;
    daten.absenderText = sitzung.absenderText;
    daten.rubrik = rubrik;
    daten.stempel = pages::zeitstempel();
    if (art == KopfArt::Index) {
        daten.logoJpg = pages::dateiExistiert(pages::logoJpg);
        daten.logoGif = pages::dateiExistiert(pages::logoGif);
    }
    m_unsort.clear();
    m_unsort.addAll(pages::seitenKopf(art, daten));
}

void Seitenwerk::seitenFuss() {
    m_unsort.addAll(pages::seitenFuss());
}

pages::Rubrikenliste Seitenwerk::rubrikenLesen() {
    pages::Rubrikenliste liste = pages::leseRubrikenliste(pages::rubrikenDatei);
    pages::sortiere(liste.zeilen);
    return liste;
}

void Seitenwerk::rubrikenBereinigen(pages::Rubrikenliste& rubriken) {
    m_sort.clear();
    for (const QString& zeile : rubriken.zeilen)
        if (!pages::trimmenSicht(zeile).isEmpty())
            m_sort.add(zeile);
    pages::Rubrikenliste neu{m_sort.zeilen(), rubriken.utf8, rubriken.bom};
    pages::schreibeDatei(pages::rubrikenDatei, pages::rubrikenZuBytes(neu));
    // The file reads back as exactly these lines, already in order: a list of megabytes need
    // not be read and decoded a second time.
    rubriken = std::move(neu);
}

void Seitenwerk::rubrikenNeuSchreiben(pages::Rubrikenliste& rubriken) {
    const pages::SeitenSperre sperre(pages::rubrikenDatei);
    if (pages::dateiExistiert(pages::rubrikenDatei))
        rubriken = rubrikenLesen();
    rubrikenBereinigen(rubriken);
}

void Seitenwerk::indexSeiteSchreiben(const QStringList& rubriken, const QString& rubrik) {
    seitenKopf(KopfArt::Index, rubrik);
    m_unsort.addAll(pages::uebersichtZeilen(pages::tauglicheRubriken(rubriken)));
    seitenFuss();
    pages::speichereSeite(m_unsort, pages::indexSeite);
}

void Seitenwerk::resteRaeumen() {
    // The start-up's first step in the folder: on a mount that loses entries it says so, and
    // neither it nor anything later writes there.
    pages::pruefeOrdner();
    m_gesehen = pages::raeumeAlleReste();
}

void Seitenwerk::unterseitenAnlegen(const QStringList& rubriken, const QString& rubrik) {
    const std::optional<pages::Ordnernamen> gesehen = std::exchange(m_gesehen, std::nullopt);
    seitenKopf(KopfArt::Unter, rubrik);
    m_unsort.add(pages::platzhalterZeile);
    seitenFuss();
    // Created only where no page exists at that very moment, in one atomic step, so a page
    // that another program has just filled is never replaced by a placeholder. Page writes do
    // not depend on the write bit, so setting it here cannot refuse a concurrent save.
    const QByteArray platzhalter = pages::zeilenZuBytes(m_unsort.zeilen());
    for (const QString& name : pages::tauglicheRubriken(rubriken)) {
        const QString seite = pages::seitenName(name);
        pages::legeSchreibgeschuetztAn(seite, platzhalter, gesehen ? &*gesehen : nullptr);
    }
    m_unsort.clear();
    m_sort.clear();
}

void Seitenwerk::linkEintragen(const QStringList& rubriken, const QString& rubrik, const QString& link,
                               const QString& beschreibung) {
    if (pages::istSkriptLink(link))
        throw pages::Abweisung::skriptLinkEintragen();
    // The overview or the help page is no category's to fill.
    if (!pages::rubrikTaugt(rubrik))
        throw pages::DateiFehler::erstellen(pages::seitenName(rubrik));
    unterseitenAnlegen(rubriken, rubrik);
    ergaenzen(rubrik, [&](const pages::Eintragsseite&) {
        return QStringList{
            pages::eintragszeile(beschreibung, link, sitzung.absenderText + u' ' + pages::zeitstempel())};
    });
}

qsizetype Seitenwerk::seiteErgaenzen(const QString& rubrik,
                                     const std::function<QStringList(const QStringList&)>& neue) {
    return ergaenzen(rubrik, [&](const pages::Eintragsseite& alt) { return neue(alt.sortiert()); });
}

qsizetype Seitenwerk::ergaenzen(const QString& rubrik,
                                const std::function<QStringList(const pages::Eintragsseite&)>& neue) {
    const QString seite = pages::seitenName(rubrik);
    if (!pages::rubrikTaugt(rubrik))
        throw pages::DateiFehler::erstellen(seite);
    // Read, merge and write as one step, so that no entry of a concurrent writer is lost.
    const pages::SeitenSperre sperre(seite);
    m_unsort.clear();
    m_sort.clear();
    const pages::Eintragsseite alt =
        pages::dateiExistiert(seite) ? pages::Eintragsseite(pages::leseDatei(seite)) : pages::Eintragsseite();
    const QStringList dazu = neue(alt);
    if (dazu.isEmpty())
        return 0;
    seitenKopf(KopfArt::Unter, rubrik);
    const pages::Seitenbytes inhalt = alt.mit(m_unsort.zeilen(), dazu, pages::seitenFuss());
    m_unsort.clear();
    pages::speichereSeite(inhalt.stuecke, seite);
    return dazu.size();
}

} // namespace pages
