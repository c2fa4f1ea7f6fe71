#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace pages {

// The order in which pages are sorted, case ignored and punctuation counted, as ICU's German
// and English collation orders Windows-1252 text, carried in a table of its own so that every
// system sorts a page to the same bytes (Windows' own collation orders punctuation otherwise).
namespace sortierfolge {

// Text outside the code page: on Linux the table has nothing to say and the caller collates
// with ICU, which agrees with the table on all else; elsewhere it comes after all the code
// page's characters, by its UTF-16 code units, so that the order stays one order.
constexpr bool aussenUnbekannt =
#ifdef Q_OS_WIN
    false;
#else
    true;
#endif

// <0, 0, >0; nothing where a text holds a character outside the code page and aussenUnbekannt.
std::optional<int> vergleiche(QStringView a, QStringView b);
// The same for two texts as code page bytes, which are always in the code page.
int vergleicheBytes(QByteArrayView a, QByteArrayView b);
// A key whose byte order is vergleiche()'s; nothing where vergleiche() would give nothing.
std::optional<QByteArray> schluessel(QStringView text);

} // namespace sortierfolge

} // namespace pages
