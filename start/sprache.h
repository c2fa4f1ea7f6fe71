#pragma once

#include <QString>
#include <QStringList>

namespace start {

// "en" when English comes before German among the languages the user reads (uiLanguages,
// first preference first), otherwise "de": the windows were made in German.
QString spracheFuer(const QStringList& sprachen);

// Installs the translations for the user's language into the application object, which must
// exist, and returns that language. German needs only Qt's own texts translated (those of the
// command line and of the edit fields' menu); the programs' texts are German in the source.
QString spracheLaden();

} // namespace start
