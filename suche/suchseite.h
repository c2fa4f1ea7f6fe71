#pragma once

#include <QByteArray>

namespace suche {

// The search page, _suche.html: the same for every site, plain ASCII with CR LF line ends. It
// loads the list script, then every category's data script, and searches as the reader types.
QByteArray suchSeite();

} // namespace suche
