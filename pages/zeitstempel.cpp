#include "zeitstempel.h"

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <locale.h>

namespace seiten {

namespace {

std::function<QDateTime()>& uhr() {
    static std::function<QDateTime()> u = [] { return QDateTime::currentDateTime(); };
    return u;
}

QString zeitLocaleName() {
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* wert = std::getenv(var);
        if (wert && *wert)
            return QString::fromLocal8Bit(wert);
    }
    return {};
}

bool istOhneRegion(const QString& name) {
    return name.isEmpty() || name == u"C" || name == u"POSIX" || name.startsWith(u"C.");
}

// Null when the user set no regional locale or it is not installed.
locale_t zeitLocale() {
    static const locale_t loc = [] {
        if (istOhneRegion(zeitLocaleName()))
            return locale_t(nullptr);
        return ::newlocale(LC_TIME_MASK, "", locale_t(nullptr));
    }();
    return loc;
}

QString formatiere(const char* format, const std::tm& tm, locale_t loc) {
    char puffer[128];
    const std::size_t n = ::strftime_l(puffer, sizeof puffer, format, &tm, loc);
    return QString::fromLocal8Bit(puffer, static_cast<qsizetype>(n));
}

} // namespace

QString zeitstempel(const QDateTime& zeit) {
    const QDate d = zeit.date();
    const QTime t = zeit.time();
    const bool mitternacht = t.hour() == 0 && t.minute() == 0 && t.second() == 0;
    if (const locale_t loc = zeitLocale()) {
        std::tm tm{};
        tm.tm_year = d.year() - 1900;
        tm.tm_mon = d.month() - 1;
        tm.tm_mday = d.day();
        tm.tm_wday = d.dayOfWeek() % 7;
        tm.tm_yday = d.dayOfYear() - 1;
        tm.tm_hour = t.hour();
        tm.tm_min = t.minute();
        tm.tm_sec = t.second();
        tm.tm_isdst = -1;
        const QString datum = formatiere("%x", tm, loc);
        return mitternacht ? datum : datum + u' ' + formatiere("%X", tm, loc);
    }
    const QString datum = d.toString(QStringLiteral("dd.MM.yyyy"));
    return mitternacht ? datum : datum + u' ' + t.toString(QStringLiteral("HH:mm:ss"));
}

QString zeitstempel() {
    return zeitstempel(uhr()());
}

void setzeUhr(std::function<QDateTime()> neu) {
    uhr() = std::move(neu);
}

} // namespace seiten
