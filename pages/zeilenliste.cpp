/*
 * Converts between a site file's bytes and its text lines, and orders lines by the site's
 * collation. File bytes are decoded line by line, with NUL bytes dropped, through the code page or
 * UTF-8. Lines are written back with CR LF after each. Comparing and sorting use the sortierfolge
 * table for German and English and a locale collator for other languages. Zeilenliste keeps a
 * sorted run plus a run of lines added out of order, and merges that second run in lazily whenever
 * the lines are read, counted aside.
 */
#include "zeilenliste.h"

#include "codepage.h"
#include "dateien.h"
#include "sortierfolge.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pages {

namespace {

// A system locale of C has no collation worth using, so German stands in for it.
QLocale sortierLocale() {
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::German, QLocale::Germany);
    return locale;
}

// Built once per process: case-insensitive, digits compared as characters rather than as numbers,
// and punctuation taken into account.
const QCollator& sortierung() {
    static const QCollator collator = [] {
        QCollator c(sortierLocale());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return collator;
}

// German and English sort by the table of their order; other languages by the system's
// collation.
bool eigeneFolge() {
    static const bool eigene = [] {
        const QLocale::Language sprache = sortierLocale().language();
        return sprache == QLocale::German || sprache == QLocale::English;
    }();
    return eigene;
}

// False, the lines untouched, where a line has no key.
template <typename Schluessel, typename Machen, typename Kleiner>
bool nachSchluesseln(QStringList& zeilen, Machen machen, Kleiner kleiner) {
    struct Element {
        Schluessel schluessel;
        qsizetype index;
    };
    std::vector<Element> elemente;
    elemente.reserve(static_cast<std::size_t>(zeilen.size()));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        auto s = machen(zeilen[i]);
        if (!s)
            return false;
        elemente.push_back({std::move(*s), i});
    }
    std::stable_sort(elemente.begin(), elemente.end(),
                     [&](const Element& a, const Element& b) { return kleiner(a.schluessel, b.schluessel); });
    QStringList sortiert;
    sortiert.reserve(zeilen.size());
    for (const Element& e : elemente)
        sortiert.append(std::move(zeilen[e.index]));
    zeilen = std::move(sortiert);
    return true;
}

// Sorting many lines compares precomputed keys instead of collating each pair anew. Windows'
// collation gives keys that do not order as compare() does ("_Rubrik" after "Äpfel"): there
// each pair is collated.
void stabilSortieren(QStringList& zeilen) {
    // Empty and one-line lists are already in order.
    if (zeilen.size() < 2)
        return;
    // Table keys order as plain bytes. If some line has no table key, the collator below sorts the
    // whole list instead.
    if (eigeneFolge() && nachSchluesseln<QByteArray>(zeilen, sortierfolge::schluessel,
                                                     [](const QByteArray& a, const QByteArray& b) {
                                                         return QByteArrayView(a).compare(b) < 0;
                                                     }))
        return;
#ifdef Q_OS_WIN
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const QString& a, const QString& b) { return sortierung().compare(a, b) < 0; });
#else
    // A collator always gives a sort key, so wrapping it in an optional never makes
    // nachSchluesseln give up.
    nachSchluesseln<QCollatorSortKey>(
        zeilen, [](const QString& z) { return std::optional(sortierung().sortKey(z)); },
        [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b) < 0; });
#endif
}

} // namespace

namespace {

// Only a line that contains a NUL is copied, so that its NULs can be removed before decoding.
// Other lines are decoded straight from the file's bytes.
template <typename Dekodieren> QStringList zeilenAus(QByteArrayView bytes, Dekodieren dekodieren) {
    QStringList zeilen;
    jedeZeile(bytes, [&](const char* anfang, const char* schluss) {
        const QByteArrayView roh(anfang, schluss - anfang);
        if (!roh.contains('\0')) {
            zeilen.append(dekodieren(roh));
            return;
        }
        QByteArray ohneNul = roh.toByteArray();
        ohneNul.removeIf([](char c) { return c == '\0'; });
        zeilen.append(dekodieren(QByteArrayView(ohneNul)));
    });
    return zeilen;
}

} // namespace

QStringList zeilenAusBytes(QByteArrayView bytes) {
    return zeilenAus(bytes, [](QByteArrayView zeile) { return ausCodepage(zeile); });
}

QList<Zeilenstelle> zeilenStellen(QByteArrayView bytes) {
    QList<Zeilenstelle> stellen;
    jedeZeile(bytes, [&](const char* anfang, const char* schluss) {
        // Offsets are measured from the start of bytes, so they stay valid for any copy of the
        // same data.
        stellen.append({anfang - bytes.data(), schluss - anfang});
    });
    return stellen;
}

QString zeileAusBytes(QByteArrayView zeile) {
    if (!zeile.contains('\0'))
        return ausCodepage(zeile);
    QByteArray ohneNul = zeile.toByteArray();
    ohneNul.removeIf([](char c) { return c == '\0'; });
    return ausCodepage(ohneNul);
}

QStringList zeilenAusUtf8(QByteArrayView bytes) {
    // CR and LF never occur inside a UTF-8 sequence, so lines split as bytes. A line may start
    // with U+FEFF, which is a character there and must stay one.
    return zeilenAus(bytes, [](QByteArrayView zeile) {
        QStringDecoder dekoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return QString(dekoder.decode(zeile));
    });
}

// The buffer holds one byte per UTF-16 unit plus two for CR LF per line. It is then cut to the
// bytes inCodepageNach actually wrote.
QByteArray zeilenZuBytes(const QStringList& zeilen) {
    qsizetype groesse = 0;
    for (const QString& z : zeilen)
        groesse += z.size() + 2;
    QByteArray bytes(groesse, Qt::Uninitialized);
    char* ziel = bytes.data();
    for (const QString& z : zeilen) {
        ziel = inCodepageNach(z, ziel);
        *ziel++ = '\r';
        *ziel++ = '\n';
    }
    bytes.truncate(ziel - bytes.data());
    return bytes;
}

bool ueberstehenRundreise(const QStringList& zeilen) {
    for (const QString& z : zeilen) {
        const char16_t* q = QStringView(z).utf16();
        const qsizetype n = z.size();
        qsizetype i = 0;
#if defined(__SSE2__)
        // Printable ASCII passes eight characters at a time; anything else is looked at below.
        const __m128i unten = _mm_set1_epi16(0x20), oben = _mm_set1_epi16(0x7E);
        // Each block of eight passes only if every unit lies within 0x20..0x7E. The first block
        // with anything else ends the fast loop, and the scalar loop resumes at that block. For
        // example, a tab (0x09) stops a block here but is accepted below.
        for (; i + 8 <= n; i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i));
            // Signed: from 0x8000 on a character counts as below 0x20.
            if (_mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi16(v, unten), _mm_cmpgt_epi16(v, oben))) != 0)
                break;
        }
#endif
        for (; i < n; ++i) {
            const char16_t u = q[i];
            // NUL would be dropped on reading and CR or LF would split the line, so each of them
            // changes the lines read back. So does a non-ASCII character that the code page cannot
            // hold.
            if (u == 0 || u == u'\r' || u == u'\n' || (u >= 0x80 && !inCodepageDarstellbar(u)))
                return false;
        }
    }
    return true;
}

int vergleiche(const QString& a, const QString& b) {
    // The table may give no answer for a pair; those pairs fall back to the collator.
    if (eigeneFolge())
        if (const std::optional<int> r = sortierfolge::vergleiche(a, b))
            return *r;
    return sortierung().compare(a, b);
}

void sortiere(QStringList& zeilen) {
    stabilSortieren(zeilen);
}

int vergleicheBytes(QByteArrayView a, QByteArrayView b) {
    // With the table, the bytes are compared without decoding. Otherwise both sides are decoded
    // and compared as text.
    if (eigeneFolge())
        return sortierfolge::vergleicheBytes(a, b);
    return vergleiche(ausCodepage(a), ausCodepage(b));
}

Zeilenliste::Zeilenliste(Art art)
    : m_art(art) {}

void Zeilenliste::clear() {
    m_zeilen.clear();
    m_neu.clear();
}

void Zeilenliste::add(const QString& zeile) {
    // Once a line is pending, every later line is also held back, so pending lines keep their
    // added order. For example, with [a, c] stored, adding b is held back because c sorts after
    // it, and adding d is then held back too. A line equal to the last one is appended directly,
    // after it.
    if (m_art == Art::Sortiert &&
        (!m_neu.isEmpty() || (!m_zeilen.isEmpty() && vergleiche(m_zeilen.constLast(), zeile) > 0))) {
        m_neu.append(zeile);
        return;
    }
    m_zeilen.append(zeile);
}

void Zeilenliste::addAll(const QStringList& zeilen) {
    for (const QString& z : zeilen)
        add(z);
}

// Const because readers call it; it only reshapes the mutable members. The list's contents and
// order as seen by readers stay the same.
void Zeilenliste::einordnen() const {
    if (m_neu.isEmpty())
        return;
    stabilSortieren(m_neu);
    if (m_neu.size() <= 16) {
        // A few lines into a long list: a binary search each beats a pass over the list.
        for (QString& zeile : m_neu) {
            // upper_bound places the line after the lines equal to it, as a stable order requires.
            const auto stelle =
                std::upper_bound(m_zeilen.begin(), m_zeilen.end(), zeile,
                                 [](const QString& a, const QString& b) { return vergleiche(a, b) < 0; });
            m_zeilen.insert(stelle, std::move(zeile));
        }
        m_neu.clear();
        return;
    }
    // With no stored lines, the sorted pending run is the whole list.
    if (m_zeilen.isEmpty()) {
        m_zeilen = std::move(m_neu);
        m_neu.clear();
        return;
    }
    // Both runs are sorted; a stable merge puts a new line after the old lines equal to it,
    // exactly where inserting it alone would have put it.
    QStringList gemischt;
    gemischt.reserve(m_zeilen.size() + m_neu.size());
    qsizetype i = 0, j = 0;
    while (i < m_zeilen.size() && j < m_neu.size()) {
        // Strictly less: on a tie the old line is taken first.
        if (vergleiche(m_neu[j], m_zeilen[i]) < 0)
            gemischt.append(std::move(m_neu[j++]));
        else
            gemischt.append(std::move(m_zeilen[i++]));
    }
    while (i < m_zeilen.size())
        gemischt.append(std::move(m_zeilen[i++]));
    while (j < m_neu.size())
        gemischt.append(std::move(m_neu[j++]));
    m_zeilen = std::move(gemischt);
    m_neu.clear();
}

qsizetype Zeilenliste::count() const {
    // Counts pending lines without merging them.
    return m_zeilen.size() + m_neu.size();
}

const QString& Zeilenliste::get(qsizetype i) const {
    einordnen();
    return m_zeilen.at(i);
}

const QStringList& Zeilenliste::zeilen() const {
    einordnen();
    return m_zeilen;
}

void Zeilenliste::load(const QString& dateiName) {
    // The file is read before clear(), so a read that raises leaves the list as it was. A sorted
    // list is sorted once as a whole rather than line by line through add().
    QStringList gelesen = zeilenAusBytes(leseDatei(dateiName));
    clear();
    if (m_art == Art::Sortiert)
        stabilSortieren(gelesen);
    m_zeilen = std::move(gelesen);
}

void Zeilenliste::save(const QString& dateiName) const {
    // zeilen() merges pending lines first, so the file is written in sorted order.
    schreibeDatei(dateiName, zeilenZuBytes(zeilen()));
}

} // namespace pages
