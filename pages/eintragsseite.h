#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "zeilenliste.h"

#include <vector>

namespace pages {

// A category page's entry lines as its file holds them, for a merge that copies them through as
// bytes: where the page is in order, only the lines a search touches are compared and none is
// decoded. A page out of order (edited by hand) or with NULs takes the way of a sorted line list
// that is handed every line, with the same result.
// A page's new content: pieces of the bytes read and of its own.
struct Seitenbytes {
    std::vector<QByteArray> eigene;
    std::vector<QByteArrayView> stuecke; // in their order, into the file read and into eigene
    QByteArray zusammen() const;
};

class Eintragsseite {
public:
    Eintragsseite() = default;
    explicit Eintragsseite(QByteArray datei);

    // The entry lines decoded, as a sorted line list holds them.
    QStringList sortiert() const;
    // The page's bytes: kopf, the entry lines with neue at their sorted places (each after the
    // lines that compare equal to it), fuss; as a sorted line list given the entry lines and then
    // neue would leave them.
    // Its pieces point into this page's bytes.
    Seitenbytes mit(const QStringList& kopf, const QStringList& neue, const QStringList& fuss) const;
    // The file's bytes, for a kept buffer (pufferZurueckgeben), once nothing points into them;
    // the page is empty afterwards.
    QByteArray hergeben();

private:
    void alleHinein(Zeilenliste& sort) const;

    struct Zeile {
        qsizetype anfang;
        qsizetype laenge;
    };
    QByteArray m_datei;
    std::vector<Zeile> m_eintraege; // in the file's order, only where m_geordnet
    bool m_geordnet = true;
};

} // namespace pages
