#pragma once

#include "dateien.h"
#include "eintragsseite.h"
#include "rubrikenliste.h"
#include "seite.h"
#include "seitenbild.h"
#include "zeilenliste.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace pages {

// Who writes: named in every page header and stamped into every entry.
struct Sitzung {
    QString titel;        // application title, "Zeigerle 1.0"
    QString absenderText; // "Absender: u1 an PC7"
};

// What the editor last read from or wrote to a page. A save goes ahead only while the page
// on disk is still exactly that; a name other than `name` is expected not to exist yet.
struct Stand {
    QString name; // empty: nothing read yet
    QStringList zeilen;
    // The file's bytes these lines were read from or written as, where known: a page that still
    // holds them is unchanged without encoding the lines again.
    std::optional<QByteArray> bytes = std::nullopt;
};

enum class Speicherung { Geschrieben, InzwischenGeaendert };

// What the start-up shows while it works; every part may be left empty.
struct Startanzeige {
    std::function<void()> listeFehlt; // there is no _rubriken.txt; the site is made anyway
    // The categories to offer, and those whose names cannot be a page (once each); called again
    // after the rewrite only where what it offers changed.
    std::function<void(const QStringList& angeboten, const QStringList& uebergangen)> anbieten;
    std::function<QString()> rubrik; // the category selected meanwhile, for the pages' headers
};

// The site in the working folder as every program and tool sees it: the category list, the one
// rule for which categories have a page and which of those pages are there, reading a page and
// its entries, the start-up, the entry's merge and the editor's save. No widget, so that tools
// and tests run the very code path of the windows' buttons. Pages are assembled in two working
// lists, the owner's or its own.
class Website {
public:
    Website();
    Website(Zeilenliste& unsort, Zeilenliste& sort);
    ~Website();
    Website(const Website&) = delete;
    Website& operator=(const Website&) = delete;

    Sitzung sitzung;

    // --- The category list

    // The list as read, sorted; raises "kann nicht geöffnet werden".
    static Rubrikenliste rubrikenLesen();
    // The list's lines in the file's order; none where there is no list yet.
    static QStringList rubrikenFallsDa();
    // rubriken as read; afterwards as the list was rewritten and would be read again: sorted,
    // without the lines that are blank after trimming. Every other line stays in the file, also
    // one that is no category.
    void rubrikenBereinigen(Rubrikenliste& rubriken);
    // rubrikenBereinigen on the list read again under the list's own lock, so that categories
    // another program (the bookmark import) added since rubriken was read stay. Never called
    // while that lock is held, nor held across a dialog.
    void rubrikenNeuSchreiben(Rubrikenliste& rubriken);

    // --- Which pages there are

    // The one rule: the categories that have a page of their own (rubrikTaugt, and not blank),
    // each once, in the order given.
    static QStringList seitenRubriken(const QStringList& rubriken);
    // The same of the list as its file holds it, in the file's order; raises when it cannot be read.
    static QStringList seitenRubrikenDerListe();
    // Of seitenRubriken(rubriken), those whose page the folder holds at this moment, in that
    // order: one look at the folder, not one at each page. Anything of the page's name counts;
    // reading it where it is a folder or a pipe raises.
    static QStringList rubrikenMitSeite(const QStringList& rubriken);
    // The editor's choice: names in the folder ending in ".html" in any letter case, of every
    // kind (hidden files and folders included), in the order the folder delivers them; the
    // overview and the help page are left out by their exact names, and so are the search's pages
    // on a site that has it.
    static QStringList seitenImOrdner();

    // --- Reading

    // Raises "kann nicht geöffnet werden". Read into a kept buffer where one is free.
    static Seitenbild lesen(const QString& seite);
    // Every entry of the page, in file order; raises as lesen.
    static QList<Eintrag> eintraege(const QString& seite);

    // --- The start-up

    // In its order: the sweep of the folder (on a folder mounted through davfs2 it raises
    // DateiFehler::ueberDavfs first, and nothing is written there), the list read and offered,
    // rewritten under its lock, the overview and a placeholder for every page still missing.
    // Returns the categories offered at the end.
    QStringList start(const Startanzeige& anzeige = {});
    // The steps of start, for the tools that take some of them.
    void resteRaeumen();
    // Clears the unsorted list and adds a fresh header; rubrik is the selected category.
    void seitenKopf(KopfArt art, const QString& rubrik);
    void seitenFuss();
    // Categories that cannot have a page get neither an overview line nor a page here.
    void indexSeiteSchreiben(const QStringList& rubriken, const QString& rubrik);
    // A placeholder page for every category still without one; every category page read-only.
    // What the start-up's sweep found spares a look at each page that was not there.
    void unterseitenAnlegen(const QStringList& rubriken, const QString& rubrik);

    // --- The entry

    // The look at every category's page that an entry makes, begun in the background once the
    // link is known, where the folder tells what changes in it (a local file system): the press
    // then looks again only at the pages that changed since, and at those this look found
    // missing or writable. Writes nothing. A new call or the entry waits for the one before.
    void eintragVorbereiten(const QStringList& rubriken);
    void eintragAbwarten();
    // Merges one entry into the page of rubrik at its sorted place. A script link is refused
    // (Abweisung) before anything is written.
    void linkEintragen(const QStringList& rubriken, const QString& rubrik, const QString& link,
                       const QString& beschreibung);
    // Merges entry lines into the page of rubrik at their sorted places, under the page lock and
    // in one write. neue is handed the entry lines the page holds at that moment and returns the
    // lines to add; when it returns none, nothing is written. Returns how many were added. A
    // category that cannot have a page raises "kann nicht erstellt werden" before anything is written.
    qsizetype seiteErgaenzen(const QString& rubrik,
                             const std::function<QStringList(const QStringList&)>& neue);

    // --- Calls that do not depend on each other

    // Runs arbeit(i) for every i below n: on a share in a few threads at once, since each call
    // there waits for the server's answer; elsewhere one after the other. The first failure is
    // raised once every thread has ended, and no new call starts after it.
    static void jedes(qsizetype n, const std::function<void(qsizetype)>& arbeit);

    // --- The editor's save

    // Takes the page lock, reads the page again and writes inhalt under the write rule when the
    // page is as `stand` says; then `stand` holds what was written. On InzwischenGeaendert nothing
    // is written and `stand` is unchanged. Raises the file errors ("kann nicht erstellt werden"
    // for a refused name or write; SperrFehler when another writer holds the page too long).
    Speicherung speichern(const QString& name, const QByteArray& inhalt, Stand& stand);
    // The same for a page composed as lines.
    Speicherung speichern(const QString& name, const Zeilenliste& seite, Stand& stand);

    // What merges the conflict copies a sync tool makes (abgleich::einschalten), for this
    // process: start at the start-up's sweep; seite under the page's lock before an entry, and
    // after the editor's save, true where it changed the page; vorDemSpeichern under the lock
    // before the editor's save, with the page as loaded and as it is about to be written.
    struct Abgleich {
        std::function<void()> start;
        std::function<bool(const QString& seite)> seite;
        std::function<void(const QString& seite, QByteArrayView vorher, QByteArrayView nachher)>
            vorDemSpeichern;
    };
    static void setzeAbgleich(Abgleich abgleich);

    // What keeps the readers' search current (suche::einschalten), for this process; each does
    // nothing on a site without it. uebersicht gives the lines the overview carries below its
    // header, liste is told the overview's categories once it is written; an tells whether the
    // site has the search, asked before a page's lock is taken; where it has, seite is handed a
    // category's page as written or merged, under the page's lock, and danach runs once that
    // lock is given back; start runs at the end of the
    // start-up with its categories; eigen tells a category whose page would be one of the
    // search's own, which takes no entry.
    struct Suche {
        std::function<QStringList()> uebersicht;
        std::function<void(const QStringList& rubriken)> liste;
        std::function<bool()> an;
        std::function<void(const QString& rubrik, const QByteArray& seite)> seite;
        std::function<void()> danach;
        std::function<void(const QStringList& rubriken)> start;
        std::function<bool(const QString& rubrik)> eigen;
    };
    static void setzeSuche(Suche suche);

private:
    // The categories whose page the entry must look at: all, or where a look prepared for these
    // categories is done and the folder told what changed since, those alone.
    QStringList zuSehendeRubriken(const QStringList& rubriken);
    qsizetype ergaenzen(const QString& rubrik, const std::function<QStringList(const Eintragsseite&)>& neue);

    struct Listen;
    struct Vorbereitung;
    std::unique_ptr<Listen> m_eigene;
    std::unique_ptr<Vorbereitung> m_vorbereitung;
    std::jthread m_vorbereiter; // fills m_vorbereitung alone while it runs
    Zeilenliste& m_unsort;
    Zeilenliste& m_sort;
    std::optional<Ordnernamen> m_gesehen;
};

} // namespace pages
