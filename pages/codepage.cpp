#include "codepage.h"

#include <array>

namespace seiten {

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

} // namespace

QString ausCodepage(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* ziel = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        ziel[i] = (b >= 0x80 && b < 0xA0) ? QChar(hoheSteuerzeichen[b - 0x80]) : QChar(b);
    }
    return text;
}

QByteArray inCodepage(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes.append('?');
            ++i;
            continue;
        }
        const int b = byteFuer(c.unicode());
        bytes.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return bytes;
}

bool inCodepageDarstellbar(char32_t zeichen) {
    return byteFuer(zeichen) >= 0;
}

} // namespace seiten
