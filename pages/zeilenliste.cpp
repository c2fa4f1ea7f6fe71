#include "zeilenliste.h"

#include "codepage.h"
#include "dateien.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pages {

namespace {

QLocale sortierLocale() {
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::German, QLocale::Germany);
    return locale;
}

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

// Sorting many lines compares precomputed keys instead of collating each pair anew. Windows'
// collation gives keys that do not order as compare() does ("_Rubrik" after "Äpfel"): there each
// pair is collated.
void stabilSortieren(QStringList& zeilen) {
    if (zeilen.size() < 2)
        return;
#ifdef Q_OS_WIN
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const QString& a, const QString& b) { return sortierung().compare(a, b) < 0; });
    return;
#endif
    struct Element {
        QCollatorSortKey schluessel;
        qsizetype index;
    };
    std::vector<Element> elemente;
    elemente.reserve(static_cast<std::size_t>(zeilen.size()));
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        elemente.push_back({sortierung().sortKey(zeilen[i]), i});
    std::stable_sort(elemente.begin(), elemente.end(), [](const Element& a, const Element& b) {
        return a.schluessel.compare(b.schluessel) < 0;
    });
    QStringList sortiert;
    sortiert.reserve(zeilen.size());
    for (const Element& e : elemente)
        sortiert.append(std::move(zeilen[e.index]));
    zeilen = std::move(sortiert);
}

} // namespace

namespace {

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
        for (; i + 8 <= n; i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i));
            // Signed: from 0x8000 on a character counts as below 0x20.
            if (_mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi16(v, unten), _mm_cmpgt_epi16(v, oben))) != 0)
                break;
        }
#endif
        for (; i < n; ++i) {
            const char16_t u = q[i];
            if (u == 0 || u == u'\r' || u == u'\n' || (u >= 0x80 && !inCodepageDarstellbar(u)))
                return false;
        }
    }
    return true;
}

int vergleiche(const QString& a, const QString& b) {
    return sortierung().compare(a, b);
}

void sortiere(QStringList& zeilen) {
    stabilSortieren(zeilen);
}

namespace {

// Each printable ASCII character's rank in the order, equal for characters that compare equal
// (letters in either case); 0 for every other byte. Filled only where the order is known to
// compare such text character by character, each character on its own (no letter pairs sorted
// as one, as in Czech or Danish, and no character ignored): German, the default, and English.
struct Raenge {
    std::array<quint8, 256> rang{};
    bool aktiv = false;
};

const Raenge& raenge() {
    static const Raenge r = [] {
        Raenge r;
#ifdef Q_OS_WIN
        // Windows' collation weighs a hyphen and an apostrophe by where they stand ("a-b" after
        // "a_b", but "a-" before "a_"): no rank per character.
        return r;
#endif
        const QLocale::Language sprache = sortierLocale().language();
        if (sprache != QLocale::German && sprache != QLocale::English)
            return r;
        std::vector<char16_t> zeichen;
        for (char16_t c = 0x20; c < 0x7F; ++c)
            zeichen.push_back(c);
        const auto text = [](char16_t c) { return QString(QChar(c)); };
        std::stable_sort(zeichen.begin(), zeichen.end(),
                         [&](char16_t a, char16_t b) { return vergleiche(text(a), text(b)) < 0; });
        quint8 rang = 0;
        for (std::size_t i = 0; i < zeichen.size(); ++i) {
            // An ignored character would make "a" + it equal to "a".
            if (vergleiche(QStringLiteral("a") + text(zeichen[i]), QStringLiteral("a")) <= 0)
                return Raenge{};
            if (i == 0 || vergleiche(text(zeichen[i - 1]), text(zeichen[i])) != 0)
                ++rang;
            r.rang[zeichen[i]] = rang;
        }
        r.aktiv = true;
        return r;
    }();
    return r;
}

} // namespace

int vergleicheBytes(QByteArrayView a, QByteArrayView b) {
    const Raenge& r = raenge();
    const auto voll = [&] { return vergleiche(ausCodepage(a), ausCodepage(b)); };
    if (!r.aktiv)
        return voll();
    const auto* p = reinterpret_cast<const uchar*>(a.data());
    const auto* q = reinterpret_cast<const uchar*>(b.data());
    const qsizetype n = std::min(a.size(), b.size());
    // The same character on both sides weighs the same on both, whatever it is; entry lines
    // share long beginnings, passed eight bytes at a time.
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, p + i, 8);
        std::memcpy(&y, q + i, 8);
        if (x != y) {
            const std::uint64_t d = x ^ y;
            i += (std::endian::native == std::endian::little ? std::countr_zero(d) : std::countl_zero(d)) / 8;
            break;
        }
    }
    for (; i < n; ++i) {
        if (p[i] == q[i])
            continue;
        const quint8 x = r.rang[p[i]], y = r.rang[q[i]];
        if (x == 0 || y == 0)
            return voll();
        if (x != y)
            return x < y ? -1 : 1;
    }
    // Equal up to the shorter one's end: the longer one comes after it, unless what it has
    // more could weigh nothing.
    const auto* rest = a.size() > n ? p : q;
    const qsizetype ende = std::max(a.size(), b.size());
    for (qsizetype i = n; i < ende; ++i)
        if (r.rang[rest[i]] == 0)
            return voll();
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

Zeilenliste::Zeilenliste(Art art)
    : m_art(art) {}

void Zeilenliste::clear() {
    m_zeilen.clear();
    m_neu.clear();
}

void Zeilenliste::add(const QString& zeile) {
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

void Zeilenliste::einordnen() const {
    if (m_neu.isEmpty())
        return;
    stabilSortieren(m_neu);
    if (m_neu.size() <= 16) {
        // A few lines into a long list: a binary search each beats a pass over the list.
        for (QString& zeile : m_neu) {
            const auto stelle =
                std::upper_bound(m_zeilen.begin(), m_zeilen.end(), zeile,
                                 [](const QString& a, const QString& b) { return vergleiche(a, b) < 0; });
            m_zeilen.insert(stelle, std::move(zeile));
        }
        m_neu.clear();
        return;
    }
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
    QStringList gelesen = zeilenAusBytes(leseDatei(dateiName));
    clear();
    if (m_art == Art::Sortiert)
        stabilSortieren(gelesen);
    m_zeilen = std::move(gelesen);
}

void Zeilenliste::save(const QString& dateiName) const {
    schreibeDatei(dateiName, zeilenZuBytes(zeilen()));
}

} // namespace pages
