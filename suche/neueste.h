#pragma once

#include "seite.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <utility>

namespace suche {

// One of the site's newest entries: its category, the entry, and its stamp in seconds since
// the epoch.
struct Neuer {
    QString rubrik;
    pages::Eintrag eintrag;
    qint64 sekunden = 0;
    bool operator==(const Neuer&) const = default;
};

inline constexpr qsizetype neuesteAnzahl = 100;

// The newest first; alike stamps in a fixed order, so that every computer writes the same files.
bool frueherGezeigt(const Neuer& a, const Neuer& b);

// The newest of a category's entries, at most neuesteAnzahl, newest first; entries whose sender
// text ends in no stamp are left out.
QList<Neuer> neuesteDer(const QString& rubrik, const QList<pages::Eintrag>& eintraege);
// The same gathered an entry at a time.
class NeuesteSammler {
public:
    explicit NeuesteSammler(QString rubrik)
        : m_rubrik(std::move(rubrik)) {}
    void pruefe(const pages::Eintrag& e);
    QList<Neuer> ergebnis() &&;

private:
    QString m_rubrik;
    QList<Neuer> m_halde; // the one shown last on top
};

// _neu.html: the newest links of the whole site, with their category, sender and date; Windows-1252,
// CR LF, every text escaped.
QByteArray neuSeiteBytes(const QList<Neuer>& neueste);
// _neu.atom: the same as an Atom feed (RFC 4287), UTF-8; the feed's id is the site's own, each
// entry's derived from it and the entry, so a reader sees an entry once however often the feed
// is written.
QByteArray feedBytes(const QList<Neuer>& neueste, const QUuid& id);

// The category's part of the newest links replaced by its entries as they are now; the caller
// holds the lock of the list (_suche.js), which guards every file of the search beside the
// categories' own. The page and the feed are written where that changed anything.
void neuesteErgaenzen(const QString& rubrik, const QList<Neuer>& neueDerRubrik);
// The newest links from every category's page anew (switching on, and the start-up after a page
// was changed elsewhere), under the list's lock.
void neuesteNeu(const QStringList& rubriken);
// The state behind them, beside the page: the feed's id and the entries shown.
inline const QString neuStand = QStringLiteral("_neu.json");

} // namespace suche
