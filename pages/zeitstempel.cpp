#include "zeitstempel.h"

#include "plattform.h"

#include <algorithm>

namespace pages {

namespace {

std::function<QDateTime()>& uhr() {
    static std::function<QDateTime()> u = [] { return QDateTime::currentDateTime(); };
    return u;
}

QString stempelAus(QDate d, QTime t) {
    const bool mitternacht = t.hour() == 0 && t.minute() == 0 && t.second() == 0;
    if (std::optional<QString> regional = plattform::regionalerStempel(d, t, !mitternacht))
        return *std::move(regional);
    const QString datum = d.toString(QStringLiteral("dd.MM.yyyy"));
    return mitternacht ? datum : datum + u' ' + t.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

QString zeitstempel(const QDateTime& zeit) {
    return stempelAus(zeit.date(), zeit.time());
}

QString zeitstempelAus(qint64 sekunden) {
    const std::optional<std::pair<QDate, QTime>> ort = plattform::ortszeit(sekunden);
    if (!ort)
        return zeitstempel(QDateTime::fromSecsSinceEpoch(sekunden));
    return stempelAus(ort->first, ort->second);
}

QString zeitstempel() {
    return zeitstempel(uhr()());
}

namespace {

// A stamp's local date and time as read, before any zone is asked about them.
struct Ortszeit {
    QDate datum;
    QTime zeit;
    bool gueltig() const { return datum.isValid() && zeit.isValid(); }
    QDateTime alsZeit() const { return gueltig() ? QDateTime(datum, zeit) : QDateTime(); }
};

Ortszeit ausTeilen(int jahr, int monat, int tag, int stunde, int minute, int sekunde) {
    return {QDate(jahr, monat, tag), QTime(stunde, minute, sekunde)};
}

// "dd.MM.yyyy" or "dd.MM.yyyy HH:mm:ss", two digits each, four for the year.
Ortszeit deutsch(QStringView s) {
    static constexpr char16_t muster[] = u"00.00.0000 00:00:00";
    if (s.size() != 10 && s.size() != 19)
        return {};
    for (qsizetype i = 0; i < s.size(); ++i) {
        const bool ziffer = muster[i] == u'0';
        if (ziffer ? !(s[i] >= u'0' && s[i] <= u'9') : s[i] != muster[i])
            return {};
    }
    const auto zahl = [s](qsizetype ab, qsizetype n) { return s.mid(ab, n).toInt(); };
    const bool mitZeit = s.size() == 19;
    return ausTeilen(zahl(6, 4), zahl(3, 2), zahl(0, 2), mitZeit ? zahl(11, 2) : 0, mitZeit ? zahl(14, 2) : 0,
                     mitZeit ? zahl(17, 2) : 0);
}

Ortszeit teileAusStempel(QStringView stempel) {
    if (stempel.isEmpty() || stempel.size() > 64 || stempel.front().isSpace() || stempel.back().isSpace())
        return {};
    if (const auto regional = plattform::regionalGelesen(stempel))
        return {regional->first, regional->second};
    return deutsch(stempel);
}

Ortszeit teileAmEnde(QStringView text) {
    // A stamp is at most three words ("12/15/2026 09:05:00 AM").
    qsizetype anfang = text.size();
    for (int woerter = 0; woerter < 3 && anfang > 0; ++woerter) {
        anfang = text.lastIndexOf(u' ', anfang - 1);
        if (const Ortszeit z = teileAusStempel(text.mid(anfang + 1)); z.gueltig())
            return z;
    }
    return {};
}

// As mktime, without its look at the zone at every call: the local time taken as UTC, less the
// zone's offset there. Where the offset changes that day, the one that gives back this local
// time; the earlier moment where the time occurs twice, and the offset before the change where
// it does not occur at all, as QDateTime takes them.
qint64 sekundenAus(const Ortszeit& o) {
    constexpr qint64 tagEins = 2440588; // the Julian day of 1 January 1970
    constexpr qint64 tag = 86400;
    const qint64 alsUtc = (o.datum.toJulianDay() - tagEins) * tag + o.zeit.msecsSinceStartOfDay() / 1000;
    const auto versatz = plattform::versatz;
    const std::optional<qint64> vorher = versatz(alsUtc - tag);
    const std::optional<qint64> nachher = versatz(alsUtc + tag);
    if (!vorher || !nachher)
        return o.alsZeit().toSecsSinceEpoch();
    const qint64 mehr = std::max(*vorher, *nachher);
    const qint64 weniger = std::min(*vorher, *nachher);
    if (versatz(alsUtc - mehr) == mehr)
        return alsUtc - mehr;
    if (versatz(alsUtc - weniger) == weniger)
        return alsUtc - weniger;
    return alsUtc - *vorher;
}

} // namespace

QDateTime zeitAusStempel(QStringView stempel) {
    return teileAusStempel(stempel).alsZeit();
}

QDateTime zeitAmEnde(QStringView text) {
    return teileAmEnde(text).alsZeit();
}

std::optional<qint64> sekundenAmEnde(QStringView text) {
    const Ortszeit z = teileAmEnde(text);
    if (!z.gueltig())
        return std::nullopt;
    return sekundenAus(z);
}

void setzeUhr(std::function<QDateTime()> neu) {
    uhr() = std::move(neu);
}

} // namespace pages
