#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace seiten {

// The category list is edited by hand, in whatever a text editor saves. Editors of today save
// UTF-8; read in the code page, "Küche" would turn into "KÃ¼che" for good. A list that starts
// with a UTF-8 byte-order mark and is valid UTF-8, or whose bytes above 127 all form valid UTF-8
// sequences, is read as UTF-8; every other list in the code page, byte for byte as before.
struct Rubrikenliste {
    QStringList zeilen;
    bool utf8 = false;
    bool bom = false; // read as UTF-8 with a byte-order mark
};

Rubrikenliste rubrikenAusBytes(QByteArrayView bytes);
// Raises "kann nicht geöffnet werden".
Rubrikenliste leseRubrikenliste(const QString& dateiName);

// In the site's code page when every line fits it. A line that does not (only a UTF-8 list can
// hold one) must not be lost to "?": then the list stays UTF-8, as it was read.
QByteArray rubrikenZuBytes(const QStringList& zeilen, const Rubrikenliste& gelesen);
// Through the one safe write; raises "kann nicht erstellt werden".
void schreibeRubrikenliste(const QString& dateiName, const QStringList& zeilen, const Rubrikenliste& gelesen);

} // namespace seiten
