#include "codepage.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pages {

namespace {

// 0x80..0x9F; every other byte is the Latin-1 code point of the same value.
constexpr std::array<char16_t, 32> hoheSteuerzeichen = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int byteFuer(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (std::size_t i = 0; i < hoheSteuerzeichen.size(); ++i)
        if (hoheSteuerzeichen[i] == c)
            return static_cast<int>(0x80 + i);
    return -1;
}

// Eight bytes at a time: most lines of a page are plain ASCII.
template <typename Zeichen> bool nurAscii(const Zeichen* p, qsizetype n, std::uint64_t hoheBits) {
    constexpr qsizetype jeWort = 8 / sizeof(Zeichen);
    std::uint64_t oder = 0;
    qsizetype i = 0;
    for (; i + jeWort <= n; i += jeWort) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        oder |= w & hoheBits;
    }
    for (; i < n; ++i)
        oder |= std::uint64_t(p[i]) >= 0x80 ? 1 : 0;
    return oder == 0;
}

// Writes the ASCII characters at the start of q as bytes, sixteen at a time where the processor
// can (most lines of a page are plain ASCII); returns how many.
qsizetype asciiVorweg(const char16_t* q, qsizetype n, char* ziel) {
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i hoheBits = _mm_set1_epi16(-128); // 0xFF80
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i + 8));
        const __m128i hoch = _mm_and_si128(_mm_or_si128(a, b), hoheBits);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(hoch, _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel + i), _mm_packus_epi16(a, b));
    }
#endif
    for (; i < n && q[i] < 0x80; ++i)
        ziel[i] = static_cast<char>(q[i]);
    return i;
}

} // namespace

bool nurAscii(QByteArrayView bytes) {
    return nurAscii(bytes.data(), bytes.size(), 0x8080808080808080ULL);
}

QString ausCodepage(QByteArrayView bytes) {
    // Latin-1 everywhere but 0x80..0x9F, which are rare: convert fast, then patch those.
    QString text = QString::fromLatin1(bytes);
    if (nurAscii(bytes))
        return text;
    char16_t* z = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (z[i] >= 0x80 && z[i] < 0xA0)
            z[i] = hoheSteuerzeichen[z[i] - 0x80];
    return text;
}

char* inCodepageNach(QStringView text, char* ziel) {
    const char16_t* q = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = asciiVorweg(q, n, ziel);
    ziel += i;
    for (; i < n; ++i) {
        const char16_t c = q[i];
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            *ziel++ = static_cast<char>(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(q[i + 1]))
            ++i;
        const int b = byteFuer(c);
        *ziel++ = b < 0 ? '?' : static_cast<char>(b);
    }
    return ziel;
}

QByteArray inCodepage(QStringView text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bytes.truncate(inCodepageNach(text, bytes.data()) - bytes.data());
    return bytes;
}

bool inCodepageDarstellbar(char32_t zeichen) {
    return byteFuer(zeichen) >= 0;
}

int codepageByte(char32_t zeichen) {
    return byteFuer(zeichen);
}

} // namespace pages
