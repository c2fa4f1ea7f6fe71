#pragma once

#include "kopiename.h"
#include "loeschliste.h"

#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace abgleich {

// A folder synced between computers (Syncthing, Nextcloud, ownCloud, Dropbox, OneDrive) gets a
// conflict copy of a page wherever two computers changed it before they heard of each other;
// the entries in the copy are found on no page. Merging takes every entry line of the page and
// of its copies once, byte for byte as it stands, without those the deletion list names, in the
// page's order, under the page's own header and footer: the result depends only on the lines,
// so two computers merging the same copies at once write the same page, which the sync tools
// take as no conflict. A copy goes only once the merged page is on disk.

struct Fund {
    QString kopie;
    Werkzeug werkzeug;
};
// The conflict copies among the folder's names, by the site file each is a copy of: a page of a
// category in rubriken, the overview, the category list, the deletion list. A name counts only
// where its original is there too. A OneDrive name that is a category's own page is none.
QMap<QString, QList<Fund>> kopienImOrdner(const QStringList& namen, const QStringList& rubriken);

struct Ergebnis {
    int kopien = 0;   // copies merged and removed
    int dazu = 0;     // entry lines (or category lines) they brought
    int entfernt = 0; // entry lines of the page that the deletion list names
    Ergebnis& operator+=(const Ergebnis& e) {
        kopien += e.kopien;
        dazu += e.dazu;
        entfernt += e.entfernt;
        return *this;
    }
};

// The page's copies (kopienImOrdner) merged into it; the caller holds the page's lock. A page
// that is not there merges nothing. A OneDrive copy that shares no entry line with the page is
// left alone: it may be the page of a category that is no longer listed. Raises the file errors
// of reading and writing the page.
Ergebnis seiteAbgleichen(const QString& seite, const QList<Fund>& kopien, const Loeschliste& geloescht);

// Before an entry into the page, under its lock: its copies merged, and what the deletion list
// names of it removed. One look at the folder where there is nothing to merge.
Ergebnis vorDemEintrag(const QString& seite);
// The same with the page's lock taken: the editor's load.
Ergebnis vorDemLaden(const QString& seite);

// Everything in the working folder, each file under its own lock: the category list's copies
// (their lines added to the list), the deletion list's, the overview's (removed; the overview is
// written anew from the list), then every page with copies or named in the deletion list.
// At start-up, at the editor's start and from zeigerle-pflege.
Ergebnis alleAbgleichen();

// An editor's save: the entry lines of vorher that nachher lacks go into the deletion list
// (under the list's own lock), before the page is written.
void merkeEntfernte(const QString& seite, QByteArrayView vorher, QByteArrayView nachher);

// Hooks alleAbgleichen, vorDemEintrag and merkeEntfernte into the site's start-up, entries and
// the editor's save (pages::Website), for this process.
void einschalten();

} // namespace abgleich
