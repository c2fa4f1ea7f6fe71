#pragma once

#include "zeilenliste.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace pages {

inline const QString platzhalterZeile = QStringLiteral("Es wurde noch kein Link eingetragen!");
inline const QString indexSeite = QStringLiteral("index.html");
inline const QString rubrikenDatei = QStringLiteral("_rubriken.txt");
inline const QString hilfeSeite = QStringLiteral("_hilfe.html");
inline const QString logoJpg = QStringLiteral("_logo.jpg");
inline const QString logoGif = QStringLiteral("_logo.gif");
// The readers' search, where the site has it switched on: the list of the categories' data
// scripts, whose presence is the switch, the search page, and the newest links as a page and a
// feed. No category's page can be the list; a category named "_suche" or "_neu" keeps its page
// while the search is off, and the search is not switched on beside it.
inline const QString suchListe = QStringLiteral("_suche.js");
inline const QString suchSeite = QStringLiteral("_suche.html");
inline const QString neuSeite = QStringLiteral("_neu.html");
inline const QString neuFeed = QStringLiteral("_neu.atom");

inline QString seitenName(const QString& rubrik) {
    return rubrik + QStringLiteral(".html");
}

// User text in a page: & < > " as named references, characters the code page lacks and
// control characters as numeric ones, CR and LF as a blank. Ordinary text stays as it is.
QString htmlMaskieren(QStringView text);
// Undoes exactly the five forms above (&amp; &lt; &gt; &quot; &#N;); anything else stays.
QString htmlDemaskieren(QStringView text);

enum class KopfArt { Index, Unter };

struct KopfDaten {
    QString titel;        // application title
    QString absenderText; // "Absender: u1 an PC7"
    QString rubrik;       // selected category, empty when none
    QString stempel;      // Zeitstempel of this write
    bool logoJpg = false; // index only
    bool logoGif = false;
};

QStringList seitenKopf(KopfArt art, const KopfDaten& daten);
QStringList adminSeitenKopf(const QString& titel, const QString& stempel);
QStringList seitenFuss();

// The first 20 characters of the description, padded with blanks to 20.
QString sortierschluessel(QStringView beschreibung);
// One entry, one line; all three texts are taken unescaped.
QString eintragszeile(const QString& beschreibung, const QString& link, const QString& titelText);
inline bool istEintrag(QStringView zeile) {
    return zeile.startsWith(u"<li>");
}

struct Eintrag {
    QString link;
    QString beschreibung;
    QString absender; // title text without its first ten characters ("Absender: ")
    bool operator==(const Eintrag&) const = default;
};
// Splits an entry line by the positions of its markers, never failing on a malformed line.
Eintrag zerlegeEintrag(QStringView zeile);
// True when the entry line's bytes, split and composed again, come back exactly as they are;
// answered without decoding, and false where that is not certain.
bool eintragBleibtGleich(QByteArrayView zeile);

// A file name as the path of a relative link: "%", "#" and "?" would end the path.
QString pfadImLink(const QString& dateiName);

// One overview line per category, a "<br>" before each new numbered group. A name with a colon
// would read as a URL scheme ("javascript:..."), so its link starts with "./".
QStringList uebersichtZeilen(const QStringList& rubriken);

// Whether a category can have a page of its own: its page is a plain file name of at most 255
// bytes, holds no control character, fits the code page, and is none of the site's own pages
// (compared without regard to case, as shares and USB sticks ignore it), nor one of the hidden
// ".~" names of the locks and temporary copies.
bool rubrikTaugt(QStringView name);
// The categories that can have a page, in their order; the others, once each, in uebergangen
// (lines that are blank after trimming are left out of it: the rewrite drops them anyway).
QStringList tauglicheRubriken(const QStringList& rubriken, QStringList* uebergangen = nullptr);
// The start-up message that names them, each shortened.
QString uebergangenText(const QStringList& uebergangen);

// A link whose scheme runs a script in the page (javascript:, vbscript:, data:), judged as a
// browser reads the attribute: control characters and blanks around it and tabs and line ends
// inside it do not count, nor does letter case. A drive letter ("C:\...") is no such scheme.
bool istSkriptLink(QStringView link);

// A page written with content: writable, saved, read-only.
void speichereSeite(const Zeilenliste& zeilen, const QString& dateiName);
void speichereSeite(const QByteArray& inhalt, const QString& dateiName); // lines already encoded
void speichereSeite(const std::vector<QByteArrayView>& inhalt, const QString& dateiName); // in pieces

} // namespace pages
