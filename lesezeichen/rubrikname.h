#pragma once

#include <QStringView>

namespace lesezeichen {

// Whether a name can be a category: its page is a plain name in the site folder, neither the
// overview nor the help page, and the name survives the category list's code page.
bool rubrikTaugt(QStringView name);

} // namespace lesezeichen
