#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pages {

// The category list is edited by hand, in whatever a text editor saves. Editors of today save
// UTF-8; read in the code page, "Küche" would turn into "KÃ¼che" for good. A list that starts
// with a UTF-8 byte-order mark and is valid UTF-8, or whose bytes above 127 all form valid UTF-8
// sequences, is read as UTF-8; every other list in the code page, byte for byte as before.
struct Rubrikenliste {
    QStringList zeilen;
    bool utf8 = false;
    bool bom = false; // UTF-8 with a byte-order mark
};

Rubrikenliste rubrikenAusBytes(QByteArrayView bytes);
// Raises "kann nicht geöffnet werden".
Rubrikenliste leseRubrikenliste(const QString& dateiName);

// The lines of liste as bytes that read back as exactly these lines: in the site's code page
// where every line fits it. A line that does not (only a UTF-8 list can hold one) must not be
// lost to "?", so then the list stays UTF-8; so it does where the code page's bytes would read
// as UTF-8 next time. Afterwards liste tells which form was written.
QByteArray rubrikenZuBytes(Rubrikenliste& liste);

} // namespace pages
