#pragma once

// Stand-ins until the shared forms are on main.

#include <QString>

namespace lesezeichen::vorlaeufig {

QString entitaetenDekodieren(QStringView text);
QString normalform(QStringView link);
bool rubrikTaugt(QStringView name);

} // namespace lesezeichen::vorlaeufig
