#include "rubrikenliste.h"

#include "codepage.h"
#include "dateien.h"
#include "zeilenliste.h"

namespace pages {

namespace {

constexpr QByteArrayView bomBytes("\xEF\xBB\xBF");

// Overlong forms, surrogates and cut sequences are not valid: such a list is not UTF-8.
bool liestSichAlsUtf8(QByteArrayView bytes) {
    const bool bom = bytes.startsWith(bomBytes);
    const QByteArrayView rest = bom ? bytes.sliced(bomBytes.size()) : bytes;
    return (bom || !nurAscii(rest)) && rest.isValidUtf8();
}

QByteArray alsUtf8(const QStringList& zeilen, bool bom) {
    qsizetype groesse = bom ? bomBytes.size() : 0;
    for (const QString& z : zeilen)
        groesse += 3 * z.size() + 2;
    QByteArray bytes;
    bytes.reserve(groesse);
    if (bom)
        bytes += bomBytes;
    for (const QString& z : zeilen)
        bytes += z.toUtf8() + "\r\n";
    return bytes;
}

} // namespace

Rubrikenliste rubrikenAusBytes(QByteArrayView bytes) {
    Rubrikenliste liste;
    if (liestSichAlsUtf8(bytes)) {
        liste.utf8 = true;
        liste.bom = bytes.startsWith(bomBytes);
        liste.zeilen = zeilenAusUtf8(liste.bom ? bytes.sliced(bomBytes.size()) : bytes);
    } else {
        liste.zeilen = zeilenAusBytes(bytes);
    }
    return liste;
}

Rubrikenliste leseRubrikenliste(const QString& dateiName) {
    return rubrikenAusBytes(leseDatei(dateiName));
}

QByteArray rubrikenZuBytes(Rubrikenliste& liste) {
    if (ueberstehenRundreise(liste.zeilen)) {
        QByteArray bytes = zeilenZuBytes(liste.zeilen);
        if (!liestSichAlsUtf8(bytes)) {
            liste.utf8 = liste.bom = false;
            return bytes;
        }
    }
    // A first line that starts with U+FEFF would be taken for the mark and lose it.
    liste.bom = liste.bom || (!liste.zeilen.isEmpty() && liste.zeilen.first().startsWith(QChar(0xFEFF)));
    liste.utf8 = true;
    return alsUtf8(liste.zeilen, liste.bom);
}

} // namespace pages
