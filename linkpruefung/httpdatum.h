#pragma once

#include <QByteArrayView>
#include <QDateTime>

#include <optional>

namespace linkpruefung {

// An HTTP date as servers send it in Retry-After: "Sun, 06 Nov 1994 08:49:37 GMT", and the
// two older forms a recipient must still read, "Sunday, 06-Nov-94 08:49:37 GMT" and
// "Sun Nov  6 08:49:37 1994". Read here because Qt's RFC 2822 parser refuses the zone "GMT".
// Nothing for anything else.
std::optional<QDateTime> httpDatum(QByteArrayView wert);

} // namespace linkpruefung
