#include "eingabe.h"

#include "dateifehler.h"
#include "seite.h"
#include "website.h"

#include <QSet>

namespace linkpruefung {

namespace {

void liesSeite(const QString& seite, Eingabe& eingabe) {
    const QList<pages::Eintrag> eintraege = pages::Website::eintraege(seite);
    for (qsizetype i = 0; i < eintraege.size(); ++i)
        eingabe.fundstellen.append({seite, int(i), eintraege[i].beschreibung, eintraege[i].link});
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
    // Pages not yet created by the link-entry program have nothing to check.
    for (const QString& rubrik : pages::Website::rubrikenMitSeite(pages::Website::seitenRubrikenDerListe())) {
        const QString seite = pages::seitenName(rubrik);
        try {
            liesSeite(seite, e);
        } catch (const pages::DateiFehler& f) {
            e.fehler << f.text();
        }
    }
    return e;
}

} // namespace linkpruefung
