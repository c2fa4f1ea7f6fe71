#pragma once

#include "website.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace suche {

// Whether the site in the working folder has the readers' search: its list script is there. The
// switch lives in the folder, so every computer sharing it sees the same.
bool istAn();

// A category of the list whose page would be one of the search's own pages ("_suche", "_neu",
// in any letter case, as shares ignore it); empty where there is none. The search is not
// switched on beside one.
QString hinderndeRubrik(const QStringList& rubriken);

// Switches the search on: the search page, every category's data script, the newest links, the
// list script last (the switch), then the overview with its search line. Raises the file errors, and
// DateiFehler::erstellen for the search page while hinderndeRubrik names a category.
void anschalten(pages::Website& site);
// Switches it off: the list script first, then every file of the search, then the overview
// without its line. Pages stay as they are.
void ausschalten(pages::Website& site);

// The category's data script and its part of the newest links from its page's bytes; the caller
// holds the page's lock.
void datenSchreiben(const QString& rubrik, const QByteArray& seite);
// What another program left behind: every category's page changed since its data script was
// written (a hand edit, a program without the search) is read again under its lock, a
// missing data script is written, and the newest links made anew where either was needed; the
// list script and the search page as this version writes them. Nothing where the search is off.
void auffrischen(const QStringList& rubriken);

// The hooks of the site object (Website::setzeSuche) for this process.
void einschalten();

} // namespace suche
