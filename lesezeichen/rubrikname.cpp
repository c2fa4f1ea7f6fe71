#include "rubrikname.h"

#include "dateien.h"
#include "seite.h"
#include "zeilenliste.h"

namespace lesezeichen {

bool rubrikTaugt(QStringView name) {
    const QString n = name.toString();
    const QString seite = seiten::seitenName(n);
    return seiten::istReinerName(seite) && seiten::ueberstehenRundreise({n}) &&
           seite.compare(seiten::indexSeite, Qt::CaseInsensitive) != 0 &&
           seite.compare(seiten::hilfeSeite, Qt::CaseInsensitive) != 0 && n != u"." && n != u"..";
}

} // namespace lesezeichen
