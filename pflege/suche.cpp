#include "aufruf.h"
#include "befehle.h"

#include "einhaengung.h"
#include "netzwerknamen.h"
#include "suche.h"
#include "website.h"

namespace pflege {

namespace {

const char* const hilfe =
    QT_TRANSLATE_NOOP("pflege", R"(Aufruf: zeigerle-pflege suche an|aus [--ordner ORDNER]

Schaltet die Suche für die Leser der Seiten an oder aus. Mit "an" bekommt der
Ordner die Suchseite _suche.html, die neuesten Links (_neu.html, _neu.atom) und
zu jeder Rubrik ihre Suchdaten (_suche-RUBRIK.js); die Übersicht bekommt eine
Zeile mit einem Suchfeld. Die Programme halten sie bei jedem Eintrag aktuell.
Mit "aus" gehen diese Dateien und die Zeile wieder; die Seiten bleiben, wie sie
sind.

  --ordner ORDNER  der Ordner der Seiten (sonst der aktuelle)

Exit-Status: 0 erledigt, 2 Fehler.
)");

int schalten(const QStringList& argumente, Ausgabe& aus) {
    QString ordner;
    QString wahl;
    if (const std::optional<int> ende = leseAufruf(argumente, hilfe, aus, ordner, [&](qsizetype& i) {
            if ((argumente[i] != u"an" && argumente[i] != u"aus") || !wahl.isEmpty())
                return Eigenes::Unbekannt;
            wahl = argumente[i];
            return Eigenes::Genommen;
        }))
        return *ende;
    if (wahl.isEmpty()) {
        aus.err << meldung(text(QT_TRANSLATE_NOOP("pflege", "an oder aus fehlt"))) << "\n" << text(hilfe);
        return fehler;
    }
    if (!inDenOrdner(ordner, aus))
        return fehler;
    return mitDateifehlern(aus, [&] {
        pages::pruefeOrdner();
        pages::Website site;
        QString benutzer;
        QString rechner;
        pages::netzwerkNamen(benutzer, rechner);
        site.sitzung = {programm + QStringLiteral(" ") + QStringLiteral(ZEIGERLE_VERSION),
                        pages::absenderText(benutzer, rechner)};
        if (wahl == u"aus") {
            suche::ausschalten(site);
            aus.out << text(QT_TRANSLATE_NOOP("pflege", "Die Suche ist ausgeschaltet.")) << "\n";
            return ok;
        }
        const QString hindernd = suche::hinderndeRubrik(pages::Website::rubrikenLesen().zeilen);
        if (!hindernd.isEmpty()) {
            aus.err << meldung(
                text(QT_TRANSLATE_NOOP("pflege", "Die Rubrik \"%1\" hat den Namen einer Seite der Suche; "
                                                 "benennen Sie sie um, bevor Sie die Suche anschalten."))
                    .arg(hindernd));
            return fehler;
        }
        suche::anschalten(site);
        aus.out << text(QT_TRANSLATE_NOOP("pflege", "Die Suche ist angeschaltet: %1")).arg(pages::suchSeite)
                << "\n";
        return ok;
    });
}

} // namespace

Befehl suchBefehl() {
    return {QStringLiteral("suche"),
            QT_TRANSLATE_NOOP("pflege", "die Suche für die Leser an- oder ausschalten"), schalten};
}

} // namespace pflege
