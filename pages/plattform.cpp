#include "plattform.h"

#include <QList>

namespace pages::plattform {

QByteArray startAusStat(QByteArrayView zeile) {
    // The program's name in parentheses may itself hold blanks and parentheses.
    const qsizetype klammer = zeile.lastIndexOf(')');
    if (klammer < 0)
        return {};
    const QList<QByteArray> felder =
        zeile.sliced(std::min(klammer + 2, zeile.size())).toByteArray().split(' ');
    return felder.value(19); // the 22nd field, counted from the state, the 3rd
}

} // namespace pages::plattform
