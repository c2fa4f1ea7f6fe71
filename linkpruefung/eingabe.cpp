#include "eingabe.h"

#include "dateien.h"
#include "dateifehler.h"
#include "rubrikenliste.h"
#include "seite.h"
#include "seitenbearbeitung.h"
#include "text.h"
#include "zeilenliste.h"

#include <QFileInfo>
#include <QSet>

namespace linkpruefung {

namespace {

void liesSeite(const QString& seite, Eingabe& eingabe) {
    const editor::GeladeneSeite geladen = editor::ladeSeite(seite);
    const editor::Spalten& s = geladen.spalten;
    for (qsizetype i = 0; i < s.links.size(); ++i)
        eingabe.fundstellen.append({seite, int(i), s.beschreibungen.value(i), s.links[i]});
    eingabe.seiten << seite;
}

} // namespace

QStringList Eingabe::links() const {
    QStringList l;
    QSet<QString> schonDa;
    for (const Fundstelle& f : fundstellen)
        if (!schonDa.contains(f.link)) {
            schonDa.insert(f.link);
            l << f.link;
        }
    return l;
}

Eingabe eintraegeDerSeite(const QString& seite) {
    Eingabe e;
    liesSeite(seite, e);
    return e;
}

Eingabe eintraegeAllerSeiten() {
    Eingabe e;
    QSet<QString> schonDa;
    // The categories that have a page, read as the link entry reads them.
    const pages::Rubrikenliste liste = pages::leseRubrikenliste(pages::rubrikenDatei);
    for (const QString& rubrik : pages::tauglicheRubriken(liste.zeilen)) {
        if (pages::trimmen(rubrik).isEmpty())
            continue;
        const QString seite = pages::seitenName(rubrik);
        if (schonDa.contains(seite))
            continue;
        schonDa.insert(seite);
        // Pages not yet created by the link-entry program have nothing to check.
        if (pages::istReinerName(seite) && !QFileInfo::exists(seite))
            continue;
        try {
            liesSeite(seite, e);
        } catch (const pages::DateiFehler& f) {
            e.fehler << f.text();
        }
    }
    return e;
}

} // namespace linkpruefung
