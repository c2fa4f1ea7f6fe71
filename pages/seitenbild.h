#pragma once

#include "seite.h"
#include "zeilenliste.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace pages {

// A page as read: its bytes and where each of its lines lies. A line is decoded, an entry split,
// only when asked for: a window shows a few dozen rows of a page of 100,000 entries.
class Seitenbild {
public:
    Seitenbild() = default;
    explicit Seitenbild(QByteArray bytes);

    const QByteArray& bytes() const { return m_bytes; }
    qsizetype zeilen() const { return m_zeilen.size(); }
    QString zeile(qsizetype i) const { return zeileAusBytes(rohzeile(i)); }
    QByteArrayView rohzeile(qsizetype i) const {
        return QByteArrayView(m_bytes).sliced(m_zeilen[i].anfang, m_zeilen[i].laenge);
    }
    QStringList alleZeilen() const; // the tests' view of the whole page; the editor reads by line
    // The entry lines, in file order.
    qsizetype eintraege() const { return m_eintraege.size(); }
    qsizetype zeileDesEintrags(qsizetype eintrag) const { return m_eintraege[eintrag]; }
    Eintrag eintrag(qsizetype eintrag) const;
    // The bytes, for a kept buffer (pufferZurueckgeben); the page is empty afterwards.
    QByteArray hergeben();

private:
    QByteArray m_bytes;
    QList<Zeilenstelle> m_zeilen;
    QList<qsizetype> m_eintraege;
};

// Page buffers that nothing needs any more, kept for the next read or write of a page: fresh
// memory of a large page's size costs a page fault every 4 KiB, more than reading the page.
void pufferZurueckgeben(QByteArray bytes);
// One of them, or an empty array where none is kept.
QByteArray pufferNehmen();
// A kept buffer for a page of up to groesse bytes, its memory touched now (as the program opens,
// in the background), so that the first read of a large page costs what a later one does.
void pufferBereitstellen(qsizetype groesse);

} // namespace pages
