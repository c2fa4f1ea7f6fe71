#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace seiten {

// Date in the user's short date format, a blank, time in the long time format (LC_TIME);
// German "15.12.2026 09:05:00" where no regional locale is set. Date only at hh:mm:ss 00:00:00.
QString zeitstempel(const QDateTime& zeit);
// The same for the clock's current time.
QString zeitstempel();

// The clock the programs read; tests put a fixed one in its place.
void setzeUhr(std::function<QDateTime()> uhr);

} // namespace seiten
