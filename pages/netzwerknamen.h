#pragma once

#include <QString>

#include <functional>

namespace pages {

// Shown where a name cannot be had, so a page never names an empty sender.
inline const QString unbekannterName = QStringLiteral("unbekannt");

// Login name of the effective user and the host name up to its first dot.
void netzwerkNamen(QString& benutzer, QString& rechner);

// "Absender: u1 an PC7": who made an entry, as every page names it.
inline QString absenderText(const QString& benutzer, const QString& rechner) {
    return QStringLiteral("Absender: ") + benutzer + QStringLiteral(" an ") + rechner;
}

// A page's sender ("u1 an PC7 17.12.2026 10:00:00", the stamp after "Absender: ") as a window
// names it: login and computer joined as the window's language joins them, the rest as it stands.
QString absenderAnzeige(const QString& absender);

// Tests put fixed names in place of the system's.
using NamenQuelle = std::function<void(QString& benutzer, QString& rechner)>;
void setzeNamenQuelle(NamenQuelle quelle); // empty: the system's names

} // namespace pages
