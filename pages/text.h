#pragma once

#include <QString>

namespace pages {

// 1-based text operations of the page format: a start below 1 counts as 1, a start beyond the
// end or a count below 1 gives an empty text, a count beyond the end stops at the end.
QString kopie(QStringView text, qsizetype start, qsizetype anzahl);
QStringView kopieSicht(QStringView text, qsizetype start, qsizetype anzahl); // the same, not copied
// First position of marker in text, 1-based; 0 when absent.
qsizetype position(QStringView marker, QStringView text);
// Without leading and trailing characters of codes 0 to 32.
QString trimmen(QStringView text);
QStringView trimmenSicht(QStringView text); // the same, not copied

// For a message that quotes a name or text of any length: its first `zeichen` characters and
// "…" when it is longer. A pair of surrogates counts as one character and is never cut.
QString gekuerzt(QStringView text, qsizetype zeichen = 60);

} // namespace pages
