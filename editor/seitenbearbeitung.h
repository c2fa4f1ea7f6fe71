#pragma once

// The page editor's work on the files, with no window: listing the pages, reading one into
// three columns, composing it anew and writing it back without losing what another program
// wrote in the meantime.

#include "zeilenliste.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace editor {

inline const QString programmName = QStringLiteral("ZeigerleEditor");
inline const QString anwendungsTitel = QStringLiteral("ZeigerleEditor 1.0");

// Names in the working folder ending in ".html" in any letter case, of every kind (hidden
// files and folders included), in the order the folder delivers them; the overview and the
// help page are left out by their exact names.
QStringList seitenImOrdner();

// Row i of each column belongs to one entry.
struct Spalten {
    QStringList links;
    QStringList beschreibungen;
    QStringList absender; // title text without its leading "Absender: "
    bool operator==(const Spalten&) const = default;
};

// The entry lines of a page, split and decoded; every other line is skipped.
Spalten spaltenAus(const QStringList& zeilen);

struct GeladeneSeite {
    QStringList original; // every line of the file, as read
    Spalten spalten;
    QByteArray bytes; // the file as read
};
// Raises "kann nicht geöffnet werden".
GeladeneSeite ladeSeite(const QString& name);

// The editor's header: clears the list first.
void adminSeitenKopf(seiten::Zeilenliste& unsort, const QString& stempel);
void seitenFuss(seiten::Zeilenliste& unsort);
// The body: the entries rebuilt from the rows and put in order through `sort`, or the
// placeholder line when there are none.
void eintraegeEinordnen(const Spalten& spalten, seiten::Zeilenliste& unsort, seiten::Zeilenliste& sort);
// Header, body and footer; `sort` is cleared and used as working list.
void seiteZusammensetzen(const Spalten& spalten, const QString& stempel, seiten::Zeilenliste& unsort,
                         seiten::Zeilenliste& sort);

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

// Takes the page lock, reads the page again and writes `seite` under the write rule when the
// page is as `stand` says; then `stand` holds what was written. On InzwischenGeaendert nothing
// is written and `stand` is unchanged. Raises the file errors ("kann nicht erstellt werden"
// for a refused name or write; SperrFehler when another writer holds the page too long).
Speicherung schreibeSeite(const QString& name, const seiten::Zeilenliste& seite, Stand& stand);

} // namespace editor
