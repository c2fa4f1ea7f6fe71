#include "rubrikenliste.h"

#include "dateien.h"
#include "zeilenliste.h"

namespace seiten {

namespace {

constexpr QByteArrayView bomBytes("\xEF\xBB\xBF");

bool hatHoheBytes(QByteArrayView bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

} // namespace

Rubrikenliste rubrikenAusBytes(QByteArrayView bytes) {
    Rubrikenliste liste;
    const bool bom = bytes.startsWith(bomBytes);
    const QByteArrayView rest = bom ? bytes.sliced(bomBytes.size()) : bytes;
    // Overlong forms, surrogates and cut sequences are not valid: such a list is not UTF-8.
    if ((bom || hatHoheBytes(rest)) && rest.isValidUtf8()) {
        liste.utf8 = true;
        liste.bom = bom;
        liste.zeilen = zeilenAusUtf8(rest);
    } else {
        liste.zeilen = zeilenAusBytes(bytes);
    }
    return liste;
}

Rubrikenliste leseRubrikenliste(const QString& dateiName) {
    return rubrikenAusBytes(leseDatei(dateiName));
}

QByteArray rubrikenZuBytes(const QStringList& zeilen, const Rubrikenliste& gelesen) {
    if (!gelesen.utf8 || ueberstehenRundreise(zeilen))
        return zeilenZuBytes(zeilen);
    qsizetype groesse = gelesen.bom ? bomBytes.size() : 0;
    for (const QString& z : zeilen)
        groesse += 3 * z.size() + 2;
    QByteArray bytes;
    bytes.reserve(groesse);
    if (gelesen.bom)
        bytes += bomBytes;
    for (const QString& z : zeilen)
        bytes += z.toUtf8() + "\r\n";
    return bytes;
}

void schreibeRubrikenliste(const QString& dateiName, const QStringList& zeilen,
                           const Rubrikenliste& gelesen) {
    schreibeDatei(dateiName, rubrikenZuBytes(zeilen, gelesen));
}

} // namespace seiten
