#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace pages {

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
// Calls zeile(anfang, schluss) for each line by those rules, line end left out, NULs still in;
// a zeile that returns false ends the walk.
template <typename Zeile> void jedeZeile(QByteArrayView bytes, Zeile zeile) {
    if (bytes.isEmpty())
        return;
    const auto weiter = [&zeile](const char* anfang, const char* schluss) {
        if constexpr (std::is_void_v<std::invoke_result_t<Zeile&, const char*, const char*>>) {
            zeile(anfang, schluss);
            return true;
        } else {
            return bool(zeile(anfang, schluss));
        }
    };
    const char* p = bytes.data();
    const char* const ende = p + bytes.size();
    // The next CR and the next LF, each searched once with memchr and kept until passed: a
    // page's lines end in CR LF, a hand-made one's in either alone.
    const auto naechstes = [ende](const char* von, char zeichen) {
        const void* z = std::memchr(von, zeichen, std::size_t(ende - von));
        return z ? static_cast<const char*>(z) : ende;
    };
    const char* cr = naechstes(p, '\r');
    const char* lf = naechstes(p, '\n');
    while (p < ende) {
        if (cr < p)
            cr = naechstes(p, '\r');
        if (lf < p)
            lf = naechstes(p, '\n');
        const char* const q = std::min(cr, lf);
        if (q == ende) {
            // A last line without line end counts unless nothing but NULs is left of it.
            if (std::any_of(p, q, [](char c) { return c != '\0'; }))
                weiter(p, q);
            return;
        }
        if (!weiter(p, q))
            return;
        p = (*q == '\r' && q + 1 < ende && q[1] == '\n') ? q + 2 : q + 1;
    }
}
// One line's bytes as zeilenAusBytes decodes them.
QString zeileAusBytes(QByteArrayView zeile);
QByteArray zeilenZuBytes(const QStringList& zeilen);
// Whether writing these lines and reading them back gives the same lines (no line ends or NULs
// inside a line, every character in the code page).
bool ueberstehenRundreise(const QStringList& zeilen);

// Case-insensitive order of the user's locale (German where none is set); German and English
// by the table of sortierfolge.h, the same on every system. Blanks come before digits and
// digits before letters, which the sort key of an entry line relies on.
int vergleiche(const QString& a, const QString& b);
// In that order; lines that compare equal keep their order.
void sortiere(QStringList& zeilen);
// vergleiche() of two texts in the code page, as a file holds them (without NULs), without
// decoding them where the table gives the order.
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

} // namespace pages
