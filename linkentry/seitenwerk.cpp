#include "seitenwerk.h"

#include "dateien.h"
#include "sperre.h"
#include "text.h"
#include "zeitstempel.h"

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

void Seitenwerk::rubrikenBereinigen(seiten::Zeilenliste& rubriken) {
    m_sort.clear();
    for (const QString& zeile : rubriken.zeilen())
        if (!seiten::trimmen(zeile).isEmpty())
            m_sort.add(zeile);
    m_sort.save(seiten::rubrikenDatei);
    rubriken.clear();
    rubriken.load(seiten::rubrikenDatei);
}

void Seitenwerk::indexSeiteSchreiben(const QStringList& rubriken, const QString& rubrik) {
    seitenKopf(KopfArt::Index, rubrik);
    m_unsort.addAll(seiten::uebersichtZeilen(rubriken));
    seitenFuss();
    seiten::speichereSeite(m_unsort, seiten::indexSeite);
}

void Seitenwerk::unterseitenAnlegen(const QStringList& rubriken, const QString& rubrik) {
    seitenKopf(KopfArt::Unter, rubrik);
    m_unsort.add(seiten::platzhalterZeile);
    seitenFuss();
    // Created only where no page exists at that very moment, in one atomic step, so a page
    // that another program has just filled is never replaced by a placeholder. Page writes do
    // not depend on the write bit, so setting it here cannot refuse a concurrent save.
    const QByteArray platzhalter = seiten::zeilenZuBytes(m_unsort.zeilen());
    for (const QString& name : rubriken) {
        const QString seite = seiten::seitenName(name);
        seiten::legeAnFallsFehlt(seite, platzhalter);
        seiten::setzeSchreibgeschuetzt(seite);
    }
    m_unsort.clear();
    m_sort.clear();
}

void Seitenwerk::linkEintragen(const QStringList& rubriken, const QString& rubrik, const QString& link,
                               const QString& beschreibung) {
    unterseitenAnlegen(rubriken, rubrik);
    const QString seite = seiten::seitenName(rubrik);
    // Read, merge and write as one step, so that no entry of a concurrent writer is lost.
    const seiten::SeitenSperre sperre(seite);
    if (seiten::dateiExistiert(seite)) {
        m_unsort.load(seite);
        for (const QString& zeile : m_unsort.zeilen())
            if (seiten::istEintrag(zeile))
                m_sort.add(zeile);
    }
    m_sort.add(
        seiten::eintragszeile(beschreibung, link, sitzung.absenderText + u' ' + seiten::zeitstempel()));
    seitenKopf(KopfArt::Unter, rubrik);
    m_unsort.addAll(m_sort.zeilen());
    seitenFuss();
    seiten::speichereSeite(m_unsort, seite);
}

} // namespace linkentry
