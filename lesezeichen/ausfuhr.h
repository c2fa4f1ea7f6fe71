#pragma once

// The site as a bookmark file, and the reading and writing of files outside the site folder.

#include "lesezeichendatei.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lesezeichen {

inline const QString dateiTitel = QStringLiteral("Zeigerle");

// The categories of the category list in its order, each once, without blank lines and
// without names that cannot have a page. Raises "kann nicht geöffnet werden".
QStringList rubrikenDerListe();

// One folder per category, its entries in page order: the link as browserLink() makes it,
// description as title, the stamp of the
// title text as ADD_DATE (none where it cannot be read), the title text as note. A category
// without a page gives an empty folder. Raises "kann nicht geöffnet werden".
QList<Ordner> seitenAlsOrdner(const QStringList& rubriken);

// The address a browser opens for a page's link, the page lying in ordner: a relative path as
// the browser resolves it against the page, the file beside it (Liederbuch.pdf:
// file:///srv/zeigerle/Liederbuch.pdf); a Windows drive path as the file address of that drive
// (C:\Daten\x.doc: file:///C:/Daten/x.doc), a share path as one on that server
// (\\server\share\x.doc: file://server/share/x.doc); a link with a scheme as it stands.
QString browserLink(const QString& link, const QString& ordner);

struct Ausfuhr {
    qsizetype links = 0;
    qsizetype rubriken = 0;
};

// Writes the bookmark file of these categories to pfad (anywhere, through the safe write). A
// file of the site itself is never overwritten. Raises "kann nicht erstellt werden".
Ausfuhr exportiere(const QString& pfad, const QStringList& rubriken);

// A file anywhere, by path; only a regular file, and at most grenze bytes. Raises "kann nicht
// geöffnet werden".
QByteArray leseAusserhalb(const QString& pfad, qint64 grenze);
// Through the safe write, as a site file is written. Raises "kann nicht erstellt werden".
void schreibeAusserhalb(const QString& pfad, const QByteArray& inhalt);

} // namespace lesezeichen
