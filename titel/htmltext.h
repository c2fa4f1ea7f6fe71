#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// Reading the few things the link entry wants from other people's HTML: a page's title, a
// link's text, a tag's attributes. Tolerant like a browser, never failing on broken markup.
namespace titel {

// Named references of HTML 4 and &apos;, numeric ones in decimal and hexadecimal (&#128; to
// &#159; as Windows-1252, as browsers read them). An unknown or malformed one stays as written.
QString entitaetenDekodieren(QStringView text);

// White space collapsed to single blanks, none at either end, control characters and the format
// characters that reorder or hide text dropped; then at most n characters, never half of a
// surrogate pair. What the programs propose as a description goes through here; what a user
// types does not.
QString zusammenfassen(QStringView text, qsizetype n);

// The first start tag <name ...> at or after ab, name in any case: its position, and in ende
// the position after its ">" (the text's end for a tag left open). -1 when there is none.
qsizetype findeTag(QStringView html, QLatin1StringView name, qsizetype ab, qsizetype* ende);
// The attributes of one start tag (its text from "<" to ">"), names in lower case, values as
// written (quotes removed, references not decoded).
QList<std::pair<QString, QString>> attribute(QStringView tag);
// One attribute's value as written; empty when the tag has none.
QString attribut(QStringView tag, QLatin1StringView name);
// The visible text of a piece of markup: tags dropped, references decoded, white space collapsed.
QString textInhalt(QStringView html, qsizetype n);

// The charset parameter of a Content-Type value, in lower case; empty when there is none.
QByteArray zeichensatzAusTyp(QByteArrayView inhaltsTyp);

// Whether the bytes of a page hold the end of its title, looking only at those from ab on
// (ab: how many were looked at before; the marker may straddle that point).
bool titelEndeGelesen(QByteArrayView seite, qsizetype ab);

inline constexpr qsizetype titelLaenge = 200;

// The title of a page from its first bytes: the <title> text, or the og:title where that is
// empty or missing; decoded by the HTTP header's charset (zeichensatz, empty when none), then a
// <meta> charset, then as UTF-8 with Windows-1252 as fallback; references decoded, white space
// collapsed, at most titelLaenge characters. Empty when the page names none.
QString seitenTitel(QByteArrayView seite, QByteArrayView zeichensatz);

} // namespace titel
