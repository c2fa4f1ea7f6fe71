#include "seitenwerk.h"

#include "dateien.h"
#include "dateifehler.h"
#include "einhaengung.h"
#include "sperre.h"
#include "text.h"
#include "zeitstempel.h"

#include <utility>

namespace linkentry {

using seiten::KopfArt;

Seitenwerk::Seitenwerk(seiten::Zeilenliste& unsort, seiten::Zeilenliste& sort)
    : m_unsort(unsort)
    , m_sort(sort) {}

void Seitenwerk::seitenKopf(KopfArt art, const QString& rubrik) {
    seiten::KopfDaten daten;
    daten.titel = sitzung.titel;
    daten.absenderText = sitzung.absenderText;
    daten.rubrik = rubrik;
    daten.stempel = seiten::zeitstempel();
    if (art == KopfArt::Index) {
        daten.logoJpg = seiten::dateiExistiert(seiten::logoJpg);
        daten.logoGif = seiten::dateiExistiert(seiten::logoGif);
    }
    m_unsort.clear();
    m_unsort.addAll(seiten::seitenKopf(art, daten));
}

void Seitenwerk::seitenFuss() {
    m_unsort.addAll(seiten::seitenFuss());
}

seiten::Rubrikenliste Seitenwerk::rubrikenLesen() {
    seiten::Rubrikenliste liste = seiten::leseRubrikenliste(seiten::rubrikenDatei);
    seiten::sortiere(liste.zeilen);
    return liste;
}

void Seitenwerk::rubrikenBereinigen(seiten::Rubrikenliste& rubriken) {
    m_sort.clear();
    for (const QString& zeile : rubriken.zeilen)
        if (!seiten::trimmenSicht(zeile).isEmpty())
            m_sort.add(zeile);
    seiten::Rubrikenliste neu{m_sort.zeilen(), rubriken.utf8, rubriken.bom};
    seiten::schreibeDatei(seiten::rubrikenDatei, seiten::rubrikenZuBytes(neu));
    // The file reads back as exactly these lines, already in order: a list of megabytes need
    // not be read and decoded a second time.
    rubriken = std::move(neu);
}

void Seitenwerk::rubrikenNeuSchreiben(seiten::Rubrikenliste& rubriken) {
    const seiten::SeitenSperre sperre(seiten::rubrikenDatei);
    if (seiten::dateiExistiert(seiten::rubrikenDatei))
        rubriken = rubrikenLesen();
    rubrikenBereinigen(rubriken);
}

void Seitenwerk::indexSeiteSchreiben(const QStringList& rubriken, const QString& rubrik) {
    seitenKopf(KopfArt::Index, rubrik);
    m_unsort.addAll(seiten::uebersichtZeilen(seiten::tauglicheRubriken(rubriken)));
    seitenFuss();
    seiten::speichereSeite(m_unsort, seiten::indexSeite);
}

void Seitenwerk::resteRaeumen() {
    // The start-up's first step in the folder: on a mount that loses entries it says so, and
    // neither it nor anything later writes there.
    seiten::pruefeOrdner();
    m_gesehen = seiten::raeumeAlleReste();
}

void Seitenwerk::unterseitenAnlegen(const QStringList& rubriken, const QString& rubrik) {
    const std::optional<seiten::Ordnernamen> gesehen = std::exchange(m_gesehen, std::nullopt);
    seitenKopf(KopfArt::Unter, rubrik);
    m_unsort.add(seiten::platzhalterZeile);
    seitenFuss();
    // Created only where no page exists at that very moment, in one atomic step, so a page
    // that another program has just filled is never replaced by a placeholder. Page writes do
    // not depend on the write bit, so setting it here cannot refuse a concurrent save.
    const QByteArray platzhalter = seiten::zeilenZuBytes(m_unsort.zeilen());
    for (const QString& name : seiten::tauglicheRubriken(rubriken)) {
        const QString seite = seiten::seitenName(name);
        seiten::legeSchreibgeschuetztAn(seite, platzhalter, gesehen ? &*gesehen : nullptr);
    }
    m_unsort.clear();
    m_sort.clear();
}

void Seitenwerk::linkEintragen(const QStringList& rubriken, const QString& rubrik, const QString& link,
                               const QString& beschreibung) {
    if (seiten::istSkriptLink(link))
        throw seiten::Abweisung::skriptLinkEintragen();
    // The overview or the help page is no category's to fill.
    if (!seiten::rubrikTaugt(rubrik))
        throw seiten::DateiFehler::erstellen(seiten::seitenName(rubrik));
    unterseitenAnlegen(rubriken, rubrik);
    ergaenzen(rubrik, [&](const seiten::Eintragsseite&) {
        return QStringList{
            seiten::eintragszeile(beschreibung, link, sitzung.absenderText + u' ' + seiten::zeitstempel())};
    });
}

qsizetype Seitenwerk::seiteErgaenzen(const QString& rubrik,
                                     const std::function<QStringList(const QStringList&)>& neue) {
    return ergaenzen(rubrik, [&](const seiten::Eintragsseite& alt) { return neue(alt.sortiert()); });
}

qsizetype Seitenwerk::ergaenzen(const QString& rubrik,
                                const std::function<QStringList(const seiten::Eintragsseite&)>& neue) {
    const QString seite = seiten::seitenName(rubrik);
    if (!seiten::rubrikTaugt(rubrik))
        throw seiten::DateiFehler::erstellen(seite);
    // Read, merge and write as one step, so that no entry of a concurrent writer is lost.
    const seiten::SeitenSperre sperre(seite);
    m_unsort.clear();
    m_sort.clear();
    const seiten::Eintragsseite alt = seiten::dateiExistiert(seite)
                                          ? seiten::Eintragsseite(seiten::leseDatei(seite))
                                          : seiten::Eintragsseite();
    const QStringList dazu = neue(alt);
    if (dazu.isEmpty())
        return 0;
    seitenKopf(KopfArt::Unter, rubrik);
    const seiten::Seitenbytes inhalt = alt.mit(m_unsort.zeilen(), dazu, seiten::seitenFuss());
    m_unsort.clear();
    seiten::speichereSeite(inhalt.stuecke, seite);
    return dazu.size();
}

} // namespace linkentry
