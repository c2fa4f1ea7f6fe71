#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSet>
#include <QString>

namespace abgleich {

// Which entry lines the administrator deleted or corrected, so that an older copy of a page
// that still holds them does not bring them back. One file for the site, beside its pages and
// synced with them: one line per removed entry line, its page's file name, a tab, and the line
// exactly as the page held it (Windows-1252, CR LF). Lines are only ever added; two computers'
// versions of it merge by taking both.
inline const QString loeschDatei = QStringLiteral("_geloescht.txt");

class Loeschliste {
public:
    Loeschliste() = default;
    explicit Loeschliste(QByteArrayView bytes);
    // The site's list; empty where there is none. Raises "kann nicht geöffnet werden".
    static Loeschliste lies();

    bool leer() const { return m_zeilen.isEmpty(); }
    bool enthaelt(const QString& seite, QByteArrayView zeile) const;
    // Whether it names any line of this page.
    bool nennt(const QString& seite) const;
    // False where it held the line already.
    bool fuegeHinzu(const QString& seite, QByteArrayView zeile);
    // Adds every line of the other one that it lacks; false where there was none.
    bool vereinige(const Loeschliste& andere);
    QByteArray bytes() const;

private:
    static QByteArray schluessel(const QString& seite, QByteArrayView zeile);

    QList<QByteArray> m_zeilen; // in the order they came
    QSet<QByteArray> m_menge;
    QSet<QByteArray> m_seiten;
};

} // namespace abgleich
