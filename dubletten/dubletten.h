#pragma once

#include "seite.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dubletten {

// The form in which two links count as the same: scheme and host in lower case, the scheme's
// default port dropped, an empty path written as "/"; everything else as written. A text
// without a scheme (a path) stays as it is.
QString normalform(QStringView link);
// normalform(a) == normalform(b), without composing either. The programs compare normal forms
// they keep; the tests hold the rule against this, both ways round.
bool gleicherLink(QStringView a, QStringView b);

struct Fund {
    QString rubrik;
    pages::Eintrag eintrag;
};

// The first entry holding the link in each category's page that has one, in the order of
// rubriken (each name once). Pages that cannot be read are passed over.
QList<Fund> fundstellen(const QStringList& rubriken, QStringView link);

} // namespace dubletten
