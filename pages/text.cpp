#include "text.h"

#include <string_view>

namespace pages {

QString kopie(QStringView text, qsizetype start, qsizetype anzahl) {
    return kopieSicht(text, start, anzahl).toString();
}

QStringView kopieSicht(QStringView text, qsizetype start, qsizetype anzahl) {
    if (start < 1)
        start = 1;
    if (anzahl < 1 || start > text.size())
        return {};
    const qsizetype rest = text.size() - (start - 1);
    return text.mid(start - 1, anzahl < rest ? anzahl : rest);
}

qsizetype position(QStringView marker, QStringView text) {
    // Short markers in short lines: a plain search beats the general one.
    const std::u16string_view t(text.utf16(), std::size_t(text.size()));
    const auto stelle = t.find(std::u16string_view(marker.utf16(), std::size_t(marker.size())));
    return stelle == std::u16string_view::npos ? 0 : qsizetype(stelle) + 1;
}

QString trimmen(QStringView text) {
    return trimmenSicht(text).toString();
}

QStringView trimmenSicht(QStringView text) {
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text[anfang].unicode() <= 32)
        ++anfang;
    while (ende > anfang && text[ende - 1].unicode() <= 32)
        --ende;
    return text.mid(anfang, ende - anfang);
}

QString gekuerzt(QStringView text, qsizetype zeichen) {
    qsizetype einheiten = 0;
    for (qsizetype n = 0; n < zeichen && einheiten < text.size(); ++n) {
        const bool paar = text[einheiten].isHighSurrogate() && einheiten + 1 < text.size() &&
                          text[einheiten + 1].isLowSurrogate();
        einheiten += paar ? 2 : 1;
    }
    if (einheiten >= text.size())
        return text.toString();
    QString kurz = text.left(einheiten).toString();
    kurz += u'…';
    return kurz;
}

} // namespace pages
