#pragma once

// The page editor's work on a page, with no window: its entries as three columns, the page
// composed anew from them, and the save its button makes through the site.

#include "zeilenliste.h"

#include "seite.h"
#include "seitenbild.h"
#include "website.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace editor {

inline const QString programmName = QStringLiteral("ZeigerleEditor");
inline const QString anwendungsTitel = QStringLiteral("ZeigerleEditor 1.0");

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

// The rows of the three columns: the entries of a page as read, with the changes made since.
class Eintragszeilen {
public:
    Eintragszeilen() = default;
    explicit Eintragszeilen(pages::Seitenbild seite);

    const pages::Seitenbild& seite() const { return m_seite; }
    qsizetype anzahl() const { return m_zeilen.size(); }
    pages::Eintrag eintrag(qsizetype zeile) const;
    // The entry of the page this row still shows unchanged, else -1.
    qsizetype eintragDerSeite(qsizetype zeile) const { return m_zeilen[zeile] >= 0 ? m_zeilen[zeile] : -1; }
    void setze(qsizetype zeile, pages::Eintrag eintrag);
    void haengeAn(pages::Eintrag eintrag);
    void entferne(qsizetype zeile);

private:
    pages::Seitenbild m_seite;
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

// The editor's save, as its button makes it: the page composed from the rows, stamped now,
// written through the site's save with its check that the page did not change since it was read.
pages::Speicherung speichereZeilen(pages::Website& site, const QString& name, const Eintragszeilen& zeilen,
                                   pages::Stand& stand);

} // namespace editor
