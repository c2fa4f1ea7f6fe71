#pragma once

// The page editor's work on the files, with no window: listing the pages, reading one into
// three columns, composing it anew and writing it back without losing what another program
// wrote in the meantime.

#include "zeilenliste.h"

#include "seite.h"

#include <QList>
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

// A page as read: its bytes and where each of its lines lies. A line is decoded, an entry split,
// only when asked for: a window shows a few dozen rows of a page of 100,000 entries.
class Seitenbild {
public:
    Seitenbild() = default;
    explicit Seitenbild(QByteArray bytes);

    const QByteArray& bytes() const { return m_bytes; }
    qsizetype zeilen() const { return m_zeilen.size(); }
    QString zeile(qsizetype i) const { return pages::zeileAusBytes(rohzeile(i)); }
    QByteArrayView rohzeile(qsizetype i) const {
        return QByteArrayView(m_bytes).sliced(m_zeilen[i].anfang, m_zeilen[i].laenge);
    }
    QStringList alleZeilen() const; // the tests' view of the whole page; the editor reads by line
    // The entry lines, in file order.
    qsizetype eintraege() const { return m_eintraege.size(); }
    qsizetype zeileDesEintrags(qsizetype eintrag) const { return m_eintraege[eintrag]; }
    pages::Eintrag eintrag(qsizetype eintrag) const;

private:
    QByteArray m_bytes;
    QList<pages::Zeilenstelle> m_zeilen;
    QList<qsizetype> m_eintraege;
};
// Raises "kann nicht geöffnet werden".
Seitenbild ladeSeitenbild(const QString& name);

// A page's bytes that nothing needs any more, kept for the next read or write of a page: fresh
// memory of a large page's size costs a page fault every 4 KiB, more than reading the page.
void pufferZurueckgeben(QByteArray bytes);

// The rows of the three columns: the entries of a page as read, with the changes made since.
class Eintragszeilen {
public:
    Eintragszeilen() = default;
    explicit Eintragszeilen(Seitenbild seite);

    const Seitenbild& seite() const { return m_seite; }
    qsizetype anzahl() const { return m_zeilen.size(); }
    pages::Eintrag eintrag(qsizetype zeile) const;
    // The entry of the page this row still shows unchanged, else -1.
    qsizetype eintragDerSeite(qsizetype zeile) const { return m_zeilen[zeile] >= 0 ? m_zeilen[zeile] : -1; }
    void setze(qsizetype zeile, pages::Eintrag eintrag);
    void haengeAn(pages::Eintrag eintrag);
    void entferne(qsizetype zeile);

private:
    Seitenbild m_seite;
    // >= 0: that entry of the page; else -(k + 1) for m_geaendert[k].
    QList<qsizetype> m_zeilen;
    QList<pages::Eintrag> m_geaendert;
};

// The whole page the editor writes from these rows, as bytes: the same as composing every line
// through the working lists, but an entry line that would come back as it is is copied as it
// is, and where the page was in order only the changed rows are put in place.
QByteArray seiteAusZeilen(const Eintragszeilen& zeilen, const QString& stempel);

// The editor's header: clears the list first.
void adminSeitenKopf(pages::Zeilenliste& unsort, const QString& stempel);
void seitenFuss(pages::Zeilenliste& unsort);
// The body: the entries rebuilt from the rows and put in order through `sort`, or the
// placeholder line when there are none.
void eintraegeEinordnen(const Spalten& spalten, pages::Zeilenliste& unsort, pages::Zeilenliste& sort);
// Header, body and footer; `sort` is cleared and used as working list.
void seiteZusammensetzen(const Spalten& spalten, const QString& stempel, pages::Zeilenliste& unsort,
                         pages::Zeilenliste& sort);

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
Speicherung schreibeSeite(const QString& name, const pages::Zeilenliste& seite, Stand& stand);
// The same for a page composed as bytes already.
Speicherung schreibeSeite(const QString& name, const QByteArray& inhalt, Stand& stand);

} // namespace editor
