#pragma once

#include "dateien.h"
#include "eintragsseite.h"
#include "rubrikenliste.h"
#include "seite.h"
#include "zeilenliste.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace pages {

// Who writes: named in every page header and stamped into every entry.
struct Sitzung {
    QString titel;        // application title, "Zeigerle 1.0"
    QString absenderText; // "Absender: u1 an PC7"
};

// Everything the link-entry program does to the site folder, without a widget, so that tools
// and tests run the very code path of the window's buttons. It assembles pages in the two
// working lists that its owner hands in.
class Seitenwerk {
public:
    Seitenwerk(pages::Zeilenliste& unsort, pages::Zeilenliste& sort);

    Sitzung sitzung;

    // Clears the unsorted list and adds a fresh header; rubrik is the selected category.
    void seitenKopf(pages::KopfArt art, const QString& rubrik);
    void seitenFuss();

    // The category list as read, sorted; raises "kann nicht geöffnet werden".
    static pages::Rubrikenliste rubrikenLesen();
    // rubriken as read; afterwards as the list was rewritten and would be read again: sorted,
    // without the lines that are blank after trimming. Every other line stays in the file, also
    // one that is no category.
    void rubrikenBereinigen(pages::Rubrikenliste& rubriken);
    // The start-up's rewrite: rubrikenBereinigen on the list read again under the list's own
    // lock, so that categories another program (the bookmark import) added since rubriken was
    // read stay. Never called while that lock is held, nor held across a dialog.
    void rubrikenNeuSchreiben(pages::Rubrikenliste& rubriken);
    // Categories that cannot have a page (pages::rubrikTaugt) get neither an overview line nor a
    // page here.
    void indexSeiteSchreiben(const QStringList& rubriken, const QString& rubrik);
    // The start-up's sweep of the folder (pages::raeumeAlleReste). What it found spares the
    // next unterseitenAnlegen a look at each page that was not there. On a folder mounted
    // through davfs2 it raises DateiFehler::ueberDavfs first, and nothing is written there.
    void resteRaeumen();
    // A placeholder page for every category still without one; every category page read-only.
    void unterseitenAnlegen(const QStringList& rubriken, const QString& rubrik);
    // Merges one entry into the page of rubrik at its sorted place. A script link is refused
    // (pages::Abweisung) before anything is written.
    void linkEintragen(const QStringList& rubriken, const QString& rubrik, const QString& link,
                       const QString& beschreibung);
    // Merges entry lines into the page of rubrik at their sorted places, under the page lock and
    // in one write. neue is handed the entry lines the page holds at that moment and returns the
    // lines to add; when it returns none, nothing is written. Returns how many were added. A
    // category that cannot have a page raises "kann nicht erstellt werden" before anything is written.
    qsizetype seiteErgaenzen(const QString& rubrik,
                             const std::function<QStringList(const QStringList&)>& neue);

private:
    qsizetype ergaenzen(const QString& rubrik,
                        const std::function<QStringList(const pages::Eintragsseite&)>& neue);

    pages::Zeilenliste& m_unsort;
    pages::Zeilenliste& m_sort;
    std::optional<pages::Ordnernamen> m_gesehen;
};

} // namespace pages
