#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace start {

// "de" when German comes before English among the languages the user reads (uiLanguages, first
// preference first), otherwise "en": German readers get the windows as they were made, everyone
// else (C, French, none given) the English ones.
QString spracheFuer(const QStringList& sprachen);

// Installs the translations for the language these preferences pick (the user's, by default)
// into the application object, which must exist, in place of those it installed before, and
// returns that language. German needs only Qt's own texts translated (the command line, the edit
// fields' menu, the file dialogs); the programs' texts are German in the source.
QString spracheLaden(const QStringList& sprachen = QLocale::system().uiLanguages());

} // namespace start
