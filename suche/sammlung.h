#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace suche {

// All categories' data in one script beside the list: a page opened from a folder pays for every
// file it loads (about a millisecond each), so a thousand categories' scripts take a second where
// one takes a few milliseconds. The categories' own scripts stay the truth: the list names the
// mark of each as last written, and the page loads a category's own script where the collection
// holds another mark. A writer rewrites only its category's script and the list; the collection
// is made again once more than a few categories have moved past it.
inline const QString sammlungName = QStringLiteral("_suchdaten.js");

// A data script's mark: the same bytes, the same mark, on every computer.
QByteArray zeichenVon(const QByteArray& datenSkript);

// The list script as written: its categories in order, each with its data script's mark ("" where
// not known) and whether the collection holds the script of that mark.
struct Liste {
    struct Rubrik {
        QByteArray zeichen;
        bool gesammelt = false;
    };
    QStringList rubriken;
    QHash<QString, Rubrik> stand;
};
Liste listeLesen();
Liste listeAus(const QByteArray& bytes);
// The list of the categories with a page, each with its page's and its data script's path (a
// page opened from file:// cannot list its folder), the script's mark and whether the collection
// holds it: zeigerleRubriken([[rubrik, seite, daten, zeichen, 0|1], ...]).
QByteArray listenSkript(const Liste& liste);

// Under the list's lock: the list for rubriken (or its own categories where rubriken is null)
// with the marks of the data scripts just written, and the collection made again where more
// than grenze categories moved past it (from the collection as it is and the scripts of those,
// not from every script). Written only where anything changed.
inline constexpr qsizetype immerSammeln = 0;
inline constexpr qsizetype nieSammeln = -1;
// Returns how many categories the collection is behind afterwards.
qsizetype listeFortschreiben(const std::optional<QStringList>& rubriken,
                             const QHash<QString, QByteArray>& neueZeichen, qsizetype grenze);
// The same where the caller holds the list's lock.
qsizetype listeFortschreibenGesperrt(const std::optional<QStringList>& rubriken,
                                     const QHash<QString, QByteArray>& neueZeichen, qsizetype grenze);

// How many categories may move past the collection before a writer makes it again: a few more
// scripts cost the page little, making it again costs a write of all the site's data.
qsizetype sammelGrenze();

} // namespace suche
