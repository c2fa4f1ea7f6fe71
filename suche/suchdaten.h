#pragma once

#include "seite.h"

#include <QList>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace suche {

// Text as a JavaScript string literal that is plain ASCII, so that no code page matters, and
// that can neither end the script it stands in ("</script>", "<!--") nor a line of it:
// everything but printable ASCII, and < > & " \, is written as \uXXXX or \" and \\.
void jsTextNach(QByteArray& aus, QStringView text);

// The data script of a category, beside its page: a name no category's page can have.
QString datenName(const QString& rubrik);

// The script that hands the search page a category's entries, in the page's order: a classic
// script (a browser runs one from file:// where it refuses modules and fetches), one call
// zeigerleDaten(rubrik, [[beschreibung, link, absender], ...]).
QByteArray datenSkript(const QString& rubrik, const QList<pages::Eintrag>& eintraege);
// The same in parts, for a page read an entry at a time into a kept buffer.
void datenAnfangNach(QByteArray& aus, const QString& rubrik);
void datenEintragNach(QByteArray& aus, const pages::Eintrag& e, bool erster);
void datenEndeNach(QByteArray& aus);

} // namespace suche
