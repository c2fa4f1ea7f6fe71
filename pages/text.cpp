#include "text.h"

namespace seiten {

QString kopie(QStringView text, qsizetype start, qsizetype anzahl) {
    if (start < 1)
        start = 1;
    if (anzahl < 1 || start > text.size())
        return {};
    const qsizetype rest = text.size() - (start - 1);
    return text.mid(start - 1, anzahl < rest ? anzahl : rest).toString();
}

qsizetype position(QStringView marker, QStringView text) {
    return text.indexOf(marker) + 1;
}

QString trimmen(QStringView text) {
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text[anfang].unicode() <= 32)
        ++anfang;
    while (ende > anfang && text[ende - 1].unicode() <= 32)
        --ende;
    return text.mid(anfang, ende - anfang).toString();
}

} // namespace seiten
