#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace pages {

// Date in the user's short date format, a blank, time in the long time format (LC_TIME);
// German "15.12.2026 09:05:00" where no regional locale is set. Date only at hh:mm:ss 00:00:00.
QString zeitstempel(const QDateTime& zeit);
// The same for the clock's current time.
QString zeitstempel();
// The same for a moment in seconds since the epoch, the zone read once for all.
QString zeitstempelAus(qint64 sekunden);

// A stamp read back, with or without its time, in the formats zeitstempel() writes now or in
// the German ones that pages written elsewhere carry; invalid when the text is not one whole
// stamp.
QDateTime zeitAusStempel(QStringView stempel);
// The stamp that ends a title or sender text ("u1 an PC7 15.12.2026 09:05:00"); invalid when
// the text ends in none.
QDateTime zeitAmEnde(QStringView text);
// Its moment in seconds since the epoch, the zone read once for all; none where the text ends in
// no stamp.
std::optional<qint64> sekundenAmEnde(QStringView text);

// The clock the programs read; tests put a fixed one in its place.
void setzeUhr(std::function<QDateTime()> uhr);

} // namespace pages
