#include "sortierfolge.h"

#include "codepage.h"

#include <cstdint>
#include <cstring>

namespace pages::sortierfolge {

namespace {

#include "sortierfolge_daten.inc"

// Above every rank of the table; a character outside the code page weighs this plus its code
// unit at the first level.
constexpr int aussen = 256;
constexpr int gemeinsameSekundaere = 1;

// A character's byte in the code page, -1 where it has none; a byte is its own.
template <typename Zeichen> int byteVon(Zeichen c) {
    if constexpr (sizeof(Zeichen) == 1)
        return int(static_cast<unsigned char>(c));
    return codepageByte(char32_t(c));
}

// The weights of one level of a text, one at a time, those of that level's zero left out.
template <typename Zeichen, int Ebene> class Gewichte {
public:
    Gewichte(const Zeichen* anfang, const Zeichen* ende)
        : m_p(anfang)
        , m_ende(ende) {}

    // 0 at the end; -1 at a character the table lacks where aussenUnbekannt.
    int naechstes() {
        for (;;) {
            while (m_offen > 0) {
                const int w = (*m_gewichte++)[Ebene];
                --m_offen;
                if (w != 0)
                    return w;
            }
            if (m_p == m_ende)
                return 0;
            const Zeichen c = *m_p++;
            const int b = byteVon(c);
            if (b < 0) {
                if constexpr (aussenUnbekannt)
                    return -1;
                return Ebene == 0 ? aussen + int(c) : gemeinsameSekundaere;
            }
            m_gewichte = sortierGewichte[b];
            if (m_p != m_ende)
                for (const SortierPaar& paar : sortierPaare)
                    if (paar.erstes == b && byteVon(*m_p) == paar.zweites) {
                        m_gewichte = paar.gewichte;
                        ++m_p;
                        break;
                    }
            m_offen = sortierGewichteJeZeichen;
        }
    }

private:
    const Zeichen* m_p;
    const Zeichen* m_ende;
    const unsigned char (*m_gewichte)[2] = nullptr;
    int m_offen = 0; // weights of the current character not yet handed out
};

template <typename Zeichen, int Ebene>
int ebene(const Zeichen* a, const Zeichen* ae, const Zeichen* b, const Zeichen* be) {
    Gewichte<Zeichen, Ebene> x(a, ae), y(b, be);
    for (;;) {
        const int u = x.naechstes(), v = y.naechstes();
        if (u < 0 || v < 0)
            return -2;
        if (u != v)
            return u < v ? -1 : 1;
        if (u == 0)
            return 0;
    }
}

// -2 where a character is unknown.
template <typename Zeichen>
int vergleicheZeichen(const Zeichen* a, qsizetype n, const Zeichen* b, qsizetype m) {
    // An empty text comes before all others, also before one of characters that weigh nothing,
    // as the collation on Linux has it.
    if (n == 0 || m == 0)
        return (n != 0) - (m != 0);
    // Equal characters at the start weigh alike on both sides, unless the last of them begins a
    // pair that only one side completes.
    qsizetype i = 0;
    const qsizetype k = std::min(n, m);
    // Entry lines share long beginnings: eight bytes at a time.
    constexpr qsizetype jeWort = qsizetype(8 / sizeof(Zeichen));
    for (std::uint64_t x, y; i + jeWort <= k; i += jeWort) {
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y)
            break;
    }
    while (i < k && a[i] == b[i])
        ++i;
    if (i == n && i == m)
        return 0;
    if (i > 0)
        for (const SortierPaar& paar : sortierPaare)
            if (byteVon(a[i - 1]) == paar.erstes) {
                --i;
                break;
            }
    const int erste = ebene<Zeichen, 0>(a + i, a + n, b + i, b + m);
    if (erste != 0)
        return erste;
    return ebene<Zeichen, 1>(a + i, a + n, b + i, b + m);
}

} // namespace

std::optional<int> vergleiche(QStringView a, QStringView b) {
    const int r = vergleicheZeichen(a.utf16(), a.size(), b.utf16(), b.size());
    if (r == -2)
        return std::nullopt;
    return r;
}

int vergleicheBytes(QByteArrayView a, QByteArrayView b) {
    const auto* p = reinterpret_cast<const unsigned char*>(a.data());
    const auto* q = reinterpret_cast<const unsigned char*>(b.data());
    return vergleicheZeichen(p, a.size(), q, b.size());
}

std::optional<QByteArray> schluessel(QStringView text) {
    // Per level its weights, a zero byte after the first; outside the code page 0xFF and the
    // code unit's two bytes.
    QByteArray s;
    if (text.isEmpty())
        return s;
    s.reserve(text.size() * 2 + 1);
    Gewichte<char16_t, 0> erste(text.utf16(), text.utf16() + text.size());
    for (int w; (w = erste.naechstes()) != 0;) {
        if (w < 0)
            return std::nullopt;
        if (w >= aussen) {
            s.append(char(0xFF));
            s.append(char((w - aussen) >> 8));
            s.append(char((w - aussen) & 0xFF));
        } else {
            s.append(char(w));
        }
    }
    s.append('\0');
    Gewichte<char16_t, 1> zweite(text.utf16(), text.utf16() + text.size());
    for (int w; (w = zweite.naechstes()) != 0;)
        s.append(char(w));
    return s;
}

} // namespace pages::sortierfolge
