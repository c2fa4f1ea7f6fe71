#pragma once

// A bookmark file into the site: first a plan that writes nothing (the figures the user
// confirms), then its execution, one write per page under the page's lock.

#include "lesezeichendatei.h"
#include "website.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace lesezeichen {

// A bookmark file from any path; a file that is none, or one larger than groessteDatei, raises
// a message that says so, before anything is written. Raises "kann nicht geöffnet werden".
Lesezeichenliste ladeLesezeichen(const QString& pfad);

// The largest bookmark file read; browsers write a few MB for tens of thousands, and an import
// takes about twice the file's size in memory.
inline constexpr qint64 groessteDatei = 64LL * 1024 * 1024;

enum class Modus {
    Ordnerweise, // each folder into the category named after it ("Eltern - Kind")
    AlleInEine,  // every bookmark into one category
};

struct Einstellung {
    Modus modus = Modus::Ordnerweise;
    // AlleInEine: the category; Ordnerweise: the one for bookmarks outside any folder.
    QString rubrik;
};

// The category a folder path becomes: the names joined by " - ", each on one line, with "/"
// and "\" as "-" and characters the code page lacks left out. Empty for an empty path.
QString rubrikAusOrdnern(const QStringList& ordner);
// Links the site takes: http, https, ftp and file (no scripts, no browser-internal places).
bool istImportierbar(QStringView link);
// A bookmark's link as a page of the site in ordner holds it: the file address of a file in that
// folder or below it as the relative path it was exported from (browserLink()), any other link
// as it stands.
QString seitenLink(const QString& link, const QString& ordner);
// How many bookmarks lie outside any folder (those need Einstellung::rubrik in Ordnerweise).
qsizetype ohneOrdner(const Lesezeichenliste& lesezeichen);

struct Bilanz {
    qsizetype neu = 0;          // links added (to be added)
    qsizetype rubriken = 0;     // categories that get new links
    qsizetype neueRubriken = 0; // of those, new ones
    qsizetype dubletten = 0;    // links the target page already has, or the file holds twice
    qsizetype nichtImportierbar = 0;
    bool operator==(const Bilanz&) const = default;
};

struct Ziel {
    QString rubrik;
    bool neu = false;                // not in the category list yet
    std::vector<qint32> lesezeichen; // those of Plan::quelle that go in, in file order
};

struct Plan {
    QList<Ziel> ziele; // only categories that get a link
    Bilanz bilanz;
    // Folders whose name cannot be a category, as paths shortened for a message; one that lies in
    // another such folder is not named again.
    QStringList abgewieseneOrdner;
    Lesezeichenliste quelle;
    bool ohneGrossKlein = false; // the folder's names ignore letter case
};

// Reads the category list and the target pages, writes nothing. Raises a message when
// einstellung names no category where one is needed, or one that cannot have a page. On a
// folder whose names ignore letter case (exFAT, an SMB share), categories that differ only in
// case are one, under the name the list has or the first the file has.
Plan planeEinfuhr(const Lesezeichenliste& lesezeichen, const Einstellung& einstellung);

// Carries the plan out as sitzung (title and sender of the pages written): new categories
// added to the category list under its lock, the overview rewritten, placeholders created;
// then each target page merged once under its lock, with the duplicate check repeated against
// the page as it is then. Returns the figures as they came out.
Bilanz fuehreAus(const Plan& plan, const pages::Sitzung& sitzung);

// "12 neue Links in 3 Rubriken (davon 1 neue Rubrik), 2 Dubletten übersprungen,
// 1 nicht importierbar"
QString bilanzText(const Bilanz& bilanz);

} // namespace lesezeichen
