#include "httpdatum.h"

#include <QByteArrayList>

namespace linkpruefung {

namespace {

int monat(QByteArrayView name) {
    static const char* const namen[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    if (name.size() != 3)
        return 0;
    for (int i = 0; i < 12; ++i)
        if (name.compare(QByteArrayView(namen[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

// Digits only, of the given length (any length from mindestens to hoechstens); -1 otherwise.
int zahl(QByteArrayView text, qsizetype mindestens, qsizetype hoechstens) {
    if (text.size() < mindestens || text.size() > hoechstens)
        return -1;
    int wert = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        wert = wert * 10 + (c - '0');
    }
    return wert;
}

std::optional<QTime> uhrzeit(QByteArrayView text) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':')
        return std::nullopt;
    const int h = zahl(text.sliced(0, 2), 2, 2);
    const int m = zahl(text.sliced(3, 2), 2, 2);
    const int s = zahl(text.sliced(6, 2), 2, 2);
    // A leap second is read as the second before it.
    const QTime zeit(h, m, std::min(s, 59));
    if (h < 0 || m < 0 || s < 0 || s > 60 || !zeit.isValid())
        return std::nullopt;
    return zeit;
}

bool istWochentag(QByteArrayView name) {
    static const char* const tage[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
    static const char* const lang[] = {"monday", "tuesday",  "wednesday", "thursday",
                                       "friday", "saturday", "sunday"};
    for (int i = 0; i < 7; ++i)
        if (name.compare(QByteArrayView(tage[i]), Qt::CaseInsensitive) == 0 ||
            name.compare(QByteArrayView(lang[i]), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<QDateTime> zusammen(int jahr, int mon, int tag, std::optional<QTime> zeit) {
    const QDate datum(jahr, mon, tag);
    if (jahr <= 0 || !datum.isValid() || !zeit)
        return std::nullopt;
    return QDateTime(datum, *zeit, Qt::UTC);
}

} // namespace

std::optional<QDateTime> httpDatum(QByteArrayView wert) {
    const QByteArray text = wert.trimmed().toByteArray();
    const qsizetype komma = text.indexOf(',');
    if (komma > 0) {
        if (!istWochentag(QByteArrayView(text).first(komma)))
            return std::nullopt;
        QByteArray rest = text.mid(komma + 1);
        const bool alt = rest.contains('-'); // "06-Nov-94"
        if (alt)
            rest.replace('-', ' ');
        const QByteArrayList teile = rest.simplified().split(' ');
        if (teile.size() != 5 || (teile[4].compare("GMT", Qt::CaseInsensitive) != 0 &&
                                  teile[4].compare("UTC", Qt::CaseInsensitive) != 0))
            return std::nullopt;
        int jahr = alt ? zahl(teile[2], 2, 2) : zahl(teile[2], 4, 4);
        if (jahr < 0)
            return std::nullopt;
        if (alt) {
            // A two-digit year more than 50 years ahead lies in the past century.
            const int jetzt = QDateTime::currentDateTimeUtc().date().year();
            jahr += jetzt / 100 * 100;
            if (jahr > jetzt + 50)
                jahr -= 100;
        }
        return zusammen(jahr, monat(teile[1]), zahl(teile[0], 1, 2), uhrzeit(teile[3]));
    }
    // "Sun Nov  6 08:49:37 1994"
    const QByteArrayList teile = text.simplified().split(' ');
    if (teile.size() != 5 || !istWochentag(teile[0]))
        return std::nullopt;
    return zusammen(zahl(teile[4], 4, 4), monat(teile[1]), zahl(teile[2], 1, 2), uhrzeit(teile[3]));
}

} // namespace linkpruefung
