#pragma once

#include <QString>
#include <QStringList>

namespace seiten {

// Line rules of every site file: lines end at CR, LF or CR LF, a last line without line end
// counts, NUL bytes are dropped (so nothing after one is lost); written with CR LF after each.
QStringList zeilenAusBytes(QByteArrayView bytes);
QStringList zeilenAusUtf8(QByteArrayView bytes); // the same rules for UTF-8 text, without its BOM
// Where those lines lie in the bytes, without their line ends; a line's NULs are still in it.
struct Zeilenstelle {
    qsizetype anfang;
    qsizetype laenge;
};
QList<Zeilenstelle> zeilenStellen(QByteArrayView bytes);
// One line's bytes as zeilenAusBytes decodes them.
QString zeileAusBytes(QByteArrayView zeile);
QByteArray zeilenZuBytes(const QStringList& zeilen);
// Whether writing these lines and reading them back gives the same lines (no line ends or NULs
// inside a line, every character in the code page).
bool ueberstehenRundreise(const QStringList& zeilen);

// Case-insensitive order of the user's locale (German where none is set). Blanks come before
// digits and digits before letters, which the sort key of an entry line relies on.
int vergleiche(const QString& a, const QString& b);
// In that order; lines that compare equal keep their order.
void sortiere(QStringList& zeilen);
// vergleiche() of two texts in the code page, as a file holds them (without NULs). Printable
// ASCII where they differ is compared by each character's rank in that order, without decoding,
// in the locales whose order compares such text character by character; anything else is
// decoded and collated.
int vergleicheBytes(QByteArrayView a, QByteArrayView b);

// Ordered list of text lines. A sorted list keeps ascending order under vergleiche(); lines
// that compare equal stay in the order in which they were added.
class Zeilenliste {
public:
    enum class Art { Unsortiert, Sortiert };

    explicit Zeilenliste(Art art = Art::Unsortiert);

    Art art() const { return m_art; }
    void clear();
    void add(const QString& zeile);
    void addAll(const QStringList& zeilen);
    qsizetype count() const;
    const QString& get(qsizetype i) const;
    const QStringList& zeilen() const;

    // Clear, then add every line of the file; raises "kann nicht geöffnet werden".
    void load(const QString& dateiName);
    // Whole-file replacement; raises "kann nicht erstellt werden".
    void save(const QString& dateiName) const;

private:
    void einordnen() const;

    Art m_art;
    mutable QStringList m_zeilen;
    mutable QStringList m_neu; // added out of order, merged in at the next read
};

} // namespace seiten
