#pragma once

#include "eingabe.h"
#include "ergebnis.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <array>

namespace linkpruefung {

struct Befund {
    Fundstelle fundstelle;
    Ergebnis ergebnis;
};

// Every entry whose link has a result, in the order of the entries.
QList<Befund> befundeAus(const QList<Fundstelle>& fundstellen, const QHash<QString, Ergebnis>& ergebnisse);

struct Zaehlung {
    int links = 0; // entries checked
    int seiten = 0;
    std::array<int, artAnzahl> jeArt{};
    int anzahl(Art art) const { return jeArt[size_t(art)]; }
};
Zaehlung zaehle(const QList<Befund>& befunde, int seiten);

// One line of tab-separated fields: page, result, status, link, final address. Tabs and line
// ends inside a field become blanks; "-" stands for no status.
QString berichtZeile(const Befund& befund, Uebersetzer uebersetzer = nullptr);
// "42 Links auf 3 Seiten: 30 in Ordnung, 2 umgezogen, 1 tot, 4 unklar, 5 nicht prüfbar"
QString zusammenfassung(const Zaehlung& zaehlung, Uebersetzer uebersetzer = nullptr);
// Every entry with its result, and the counts, for machines.
QByteArray alsJson(const QList<Befund>& befunde, const Zaehlung& zaehlung, const QStringList& fehler);

} // namespace linkpruefung
