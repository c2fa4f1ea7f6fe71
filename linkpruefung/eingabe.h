#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace linkpruefung {

// One entry of a page, as the editor reads it.
struct Fundstelle {
    QString seite;        // file name, "Musik.html"
    int zeile = 0;        // row among the page's entries
    QString beschreibung; // decoded
    QString link;         // decoded, as a browser follows it
    bool operator==(const Fundstelle&) const = default;
};

struct Eingabe {
    QStringList seiten; // read, in order
    QList<Fundstelle> fundstellen;
    QStringList fehler;        // pages that could not be read, with the reason
    QStringList links() const; // each link once, in order of appearance
};

// The entries of one page in the working folder; raises "kann nicht geöffnet werden".
Eingabe eintraegeDerSeite(const QString& seite);
// The entries of every page that _rubriken.txt lists (each once); a listed page that does not
// exist yet is skipped, one that cannot be read is named in `fehler`. Raises the file error
// when _rubriken.txt cannot be read.
Eingabe eintraegeAllerSeiten();

} // namespace linkpruefung
