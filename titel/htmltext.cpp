#include "htmltext.h"

#include "codepage.h"

#include <QStringDecoder>

#include <algorithm>
#include <functional>
#include <string_view>

namespace titel {

namespace {

struct Benannt {
    std::u16string_view name;
    char16_t zeichen;
};

// HTML 4's named references and &apos;, sorted by name as code units compare.
constexpr Benannt benannte[] = {
    {u"AElig", 0xC6},     {u"Aacute", 0xC1},   {u"Acirc", 0xC2},    {u"Agrave", 0xC0},   {u"Alpha", 0x391},
    {u"Aring", 0xC5},     {u"Atilde", 0xC3},   {u"Auml", 0xC4},     {u"Beta", 0x392},    {u"Ccedil", 0xC7},
    {u"Chi", 0x3A7},      {u"Dagger", 0x2021}, {u"Delta", 0x394},   {u"ETH", 0xD0},      {u"Eacute", 0xC9},
    {u"Ecirc", 0xCA},     {u"Egrave", 0xC8},   {u"Epsilon", 0x395}, {u"Eta", 0x397},     {u"Euml", 0xCB},
    {u"Gamma", 0x393},    {u"Iacute", 0xCD},   {u"Icirc", 0xCE},    {u"Igrave", 0xCC},   {u"Iota", 0x399},
    {u"Iuml", 0xCF},      {u"Kappa", 0x39A},   {u"Lambda", 0x39B},  {u"Mu", 0x39C},      {u"Ntilde", 0xD1},
    {u"Nu", 0x39D},       {u"OElig", 0x152},   {u"Oacute", 0xD3},   {u"Ocirc", 0xD4},    {u"Ograve", 0xD2},
    {u"Omega", 0x3A9},    {u"Omicron", 0x39F}, {u"Oslash", 0xD8},   {u"Otilde", 0xD5},   {u"Ouml", 0xD6},
    {u"Phi", 0x3A6},      {u"Pi", 0x3A0},      {u"Prime", 0x2033},  {u"Psi", 0x3A8},     {u"Rho", 0x3A1},
    {u"Scaron", 0x160},   {u"Sigma", 0x3A3},   {u"THORN", 0xDE},    {u"Tau", 0x3A4},     {u"Theta", 0x398},
    {u"Uacute", 0xDA},    {u"Ucirc", 0xDB},    {u"Ugrave", 0xD9},   {u"Upsilon", 0x3A5}, {u"Uuml", 0xDC},
    {u"Xi", 0x39E},       {u"Yacute", 0xDD},   {u"Yuml", 0x178},    {u"Zeta", 0x396},    {u"aacute", 0xE1},
    {u"acirc", 0xE2},     {u"acute", 0xB4},    {u"aelig", 0xE6},    {u"agrave", 0xE0},   {u"alefsym", 0x2135},
    {u"alpha", 0x3B1},    {u"amp", 0x26},      {u"and", 0x2227},    {u"ang", 0x2220},    {u"apos", 0x27},
    {u"aring", 0xE5},     {u"asymp", 0x2248},  {u"atilde", 0xE3},   {u"auml", 0xE4},     {u"bdquo", 0x201E},
    {u"beta", 0x3B2},     {u"brvbar", 0xA6},   {u"bull", 0x2022},   {u"cap", 0x2229},    {u"ccedil", 0xE7},
    {u"cedil", 0xB8},     {u"cent", 0xA2},     {u"chi", 0x3C7},     {u"circ", 0x2C6},    {u"clubs", 0x2663},
    {u"cong", 0x2245},    {u"copy", 0xA9},     {u"crarr", 0x21B5},  {u"cup", 0x222A},    {u"curren", 0xA4},
    {u"dArr", 0x21D3},    {u"dagger", 0x2020}, {u"darr", 0x2193},   {u"deg", 0xB0},      {u"delta", 0x3B4},
    {u"diams", 0x2666},   {u"divide", 0xF7},   {u"eacute", 0xE9},   {u"ecirc", 0xEA},    {u"egrave", 0xE8},
    {u"empty", 0x2205},   {u"emsp", 0x2003},   {u"ensp", 0x2002},   {u"epsilon", 0x3B5}, {u"equiv", 0x2261},
    {u"eta", 0x3B7},      {u"eth", 0xF0},      {u"euml", 0xEB},     {u"euro", 0x20AC},   {u"exist", 0x2203},
    {u"fnof", 0x192},     {u"forall", 0x2200}, {u"frac12", 0xBD},   {u"frac14", 0xBC},   {u"frac34", 0xBE},
    {u"frasl", 0x2044},   {u"gamma", 0x3B3},   {u"ge", 0x2265},     {u"gt", 0x3E},       {u"hArr", 0x21D4},
    {u"harr", 0x2194},    {u"hearts", 0x2665}, {u"hellip", 0x2026}, {u"iacute", 0xED},   {u"icirc", 0xEE},
    {u"iexcl", 0xA1},     {u"igrave", 0xEC},   {u"image", 0x2111},  {u"infin", 0x221E},  {u"int", 0x222B},
    {u"iota", 0x3B9},     {u"iquest", 0xBF},   {u"isin", 0x2208},   {u"iuml", 0xEF},     {u"kappa", 0x3BA},
    {u"lArr", 0x21D0},    {u"lambda", 0x3BB},  {u"lang", 0x2329},   {u"laquo", 0xAB},    {u"larr", 0x2190},
    {u"lceil", 0x2308},   {u"ldquo", 0x201C},  {u"le", 0x2264},     {u"lfloor", 0x230A}, {u"lowast", 0x2217},
    {u"loz", 0x25CA},     {u"lrm", 0x200E},    {u"lsaquo", 0x2039}, {u"lsquo", 0x2018},  {u"lt", 0x3C},
    {u"macr", 0xAF},      {u"mdash", 0x2014},  {u"micro", 0xB5},    {u"middot", 0xB7},   {u"minus", 0x2212},
    {u"mu", 0x3BC},       {u"nabla", 0x2207},  {u"nbsp", 0xA0},     {u"ndash", 0x2013},  {u"ne", 0x2260},
    {u"ni", 0x220B},      {u"not", 0xAC},      {u"notin", 0x2209},  {u"nsub", 0x2284},   {u"ntilde", 0xF1},
    {u"nu", 0x3BD},       {u"oacute", 0xF3},   {u"ocirc", 0xF4},    {u"oelig", 0x153},   {u"ograve", 0xF2},
    {u"oline", 0x203E},   {u"omega", 0x3C9},   {u"omicron", 0x3BF}, {u"oplus", 0x2295},  {u"or", 0x2228},
    {u"ordf", 0xAA},      {u"ordm", 0xBA},     {u"oslash", 0xF8},   {u"otilde", 0xF5},   {u"otimes", 0x2297},
    {u"ouml", 0xF6},      {u"para", 0xB6},     {u"part", 0x2202},   {u"permil", 0x2030}, {u"perp", 0x22A5},
    {u"phi", 0x3C6},      {u"pi", 0x3C0},      {u"piv", 0x3D6},     {u"plusmn", 0xB1},   {u"pound", 0xA3},
    {u"prime", 0x2032},   {u"prod", 0x220F},   {u"prop", 0x221D},   {u"psi", 0x3C8},     {u"quot", 0x22},
    {u"rArr", 0x21D2},    {u"radic", 0x221A},  {u"rang", 0x232A},   {u"raquo", 0xBB},    {u"rarr", 0x2192},
    {u"rceil", 0x2309},   {u"rdquo", 0x201D},  {u"real", 0x211C},   {u"reg", 0xAE},      {u"rfloor", 0x230B},
    {u"rho", 0x3C1},      {u"rlm", 0x200F},    {u"rsaquo", 0x203A}, {u"rsquo", 0x2019},  {u"sbquo", 0x201A},
    {u"scaron", 0x161},   {u"sdot", 0x22C5},   {u"sect", 0xA7},     {u"shy", 0xAD},      {u"sigma", 0x3C3},
    {u"sigmaf", 0x3C2},   {u"sim", 0x223C},    {u"spades", 0x2660}, {u"sub", 0x2282},    {u"sube", 0x2286},
    {u"sum", 0x2211},     {u"sup", 0x2283},    {u"sup1", 0xB9},     {u"sup2", 0xB2},     {u"sup3", 0xB3},
    {u"supe", 0x2287},    {u"szlig", 0xDF},    {u"tau", 0x3C4},     {u"there4", 0x2234}, {u"theta", 0x3B8},
    {u"thetasym", 0x3D1}, {u"thinsp", 0x2009}, {u"thorn", 0xFE},    {u"tilde", 0x2DC},   {u"times", 0xD7},
    {u"trade", 0x2122},   {u"uArr", 0x21D1},   {u"uacute", 0xFA},   {u"uarr", 0x2191},   {u"ucirc", 0xFB},
    {u"ugrave", 0xF9},    {u"uml", 0xA8},      {u"upsih", 0x3D2},   {u"upsilon", 0x3C5}, {u"uuml", 0xFC},
    {u"weierp", 0x2118},  {u"xi", 0x3BE},      {u"yacute", 0xFD},   {u"yen", 0xA5},      {u"yuml", 0xFF},
    {u"zeta", 0x3B6},     {u"zwj", 0x200D},    {u"zwnj", 0x200C},
};

bool istLeer(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool istAsciiBuchstabe(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool istAsciiZiffer(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Control characters, and the format characters that turn the text around or hide it from
// view (direction overrides and isolates, direction marks, invisible tags and separators): a
// title that says "Rechnung", U+202E, "fdp.exe" shows as "Rechnungexe.pdf". The two joiners
// stay, as scripts and emoji sequences need them to be written as meant.
bool verborgen(char32_t code) {
    const QChar::Category art = QChar::category(code);
    if (art == QChar::Other_Control)
        return true;
    return art == QChar::Other_Format && code != 0x200C && code != 0x200D;
}

void haengeAn(QString& aus, char32_t code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        aus += QChar(QChar::ReplacementCharacter);
    } else if (code >= 0x80 && code < 0xA0) {
        const char byte = static_cast<char>(code);
        aus += pages::ausCodepage(QByteArrayView(&byte, 1));
    } else if (QChar::requiresSurrogates(code)) {
        aus += QChar(QChar::highSurrogate(code));
        aus += QChar(QChar::lowSurrogate(code));
    } else {
        aus += QChar(static_cast<char16_t>(code));
    }
}

// Length of a numeric reference after "&#" with its value, 0 when there is none.
qsizetype numerisch(QStringView rest, char32_t& code) {
    qsizetype i = 0;
    const bool hex = !rest.isEmpty() && (rest[0] == u'x' || rest[0] == u'X');
    if (hex)
        ++i;
    const qsizetype ziffernAb = i;
    char32_t wert = 0;
    for (; i < rest.size(); ++i) {
        const QChar c = rest[i];
        int ziffer;
        if (istAsciiZiffer(c))
            ziffer = c.unicode() - u'0';
        else if (hex && c.toLower() >= u'a' && c.toLower() <= u'f')
            ziffer = c.toLower().unicode() - u'a' + 10;
        else
            break;
        if (wert <= 0x10FFFF) // beyond that it stays invalid; no overflow
            wert = wert * (hex ? 16 : 10) + static_cast<char32_t>(ziffer);
    }
    if (i == ziffernAb)
        return 0;
    code = wert;
    if (i < rest.size() && rest[i] == u';')
        ++i;
    return i;
}

// The part of a tag after its name up to and including ">": each attribute handed to nimm.
// Returns the position after ">", or the text's end when the tag is left open.
qsizetype leseAttribute(QStringView html, qsizetype i,
                        const std::function<void(QStringView, QStringView)>& nimm) {
    const qsizetype n = html.size();
    while (true) {
        while (i < n && (istLeer(html[i]) || html[i] == u'/'))
            ++i;
        if (i >= n)
            return n;
        if (html[i] == u'>')
            return i + 1;
        const qsizetype nameAb = i;
        ++i; // a name may start with "=", as browsers read it
        while (i < n && !istLeer(html[i]) && html[i] != u'/' && html[i] != u'>' && html[i] != u'=')
            ++i;
        const QStringView name = html.mid(nameAb, i - nameAb);
        qsizetype j = i;
        while (j < n && istLeer(html[j]))
            ++j;
        if (j >= n || html[j] != u'=') {
            if (nimm)
                nimm(name, {});
            continue;
        }
        i = j + 1;
        while (i < n && istLeer(html[i]))
            ++i;
        qsizetype wertAb = i;
        qsizetype wertBis;
        if (i < n && (html[i] == u'"' || html[i] == u'\'')) {
            const QChar zitat = html[i];
            wertAb = i + 1;
            wertBis = html.indexOf(zitat, wertAb);
            if (wertBis < 0)
                wertBis = n;
            i = std::min(n, wertBis + 1);
        } else {
            while (i < n && !istLeer(html[i]) && html[i] != u'>')
                ++i;
            wertBis = i;
        }
        if (nimm)
            nimm(name, html.mid(wertAb, wertBis - wertAb));
    }
}

qsizetype tagNamenEnde(QStringView tag) {
    qsizetype i = 1;
    while (i < tag.size() && (istAsciiBuchstabe(tag[i]) || istAsciiZiffer(tag[i])))
        ++i;
    return i;
}

QByteArray klein(QByteArrayView text) {
    return text.trimmed().toByteArray().toLower();
}

// Labels that browsers read as Windows-1252.
bool istWestlich(const QByteArray& name) {
    static const QByteArray namen[] = {
        "windows-1252",   "cp1252",          "x-cp1252", "iso-8859-1",  "iso8859-1", "iso88591",
        "iso_8859-1",     "iso_8859-1:1987", "latin1",   "l1",          "us-ascii",  "ascii",
        "ansi_x3.4-1968", "cp819",           "ibm819",   "csisolatin1", "iso-ir-100"};
    return std::find(std::begin(namen), std::end(namen), name) != std::end(namen);
}

bool istUtf8(const QByteArray& name) {
    return name == "utf-8" || name == "utf8" || name == "unicode-1-1-utf-8";
}

bool istBekannt(const QByteArray& name) {
    return istWestlich(name) || istUtf8(name) || QStringDecoder(name.constData()).isValid();
}

bool istBreit(const QByteArray& name) { // not ASCII-compatible: markers are not bytes
    return name.startsWith("utf-16") || name.startsWith("utf-32") || name == "ucs-2";
}

// Bytes in a named charset; false when that charset is unknown here.
bool dekodiereAls(QByteArrayView bytes, const QByteArray& zeichensatz, QString& aus) {
    if (zeichensatz.isEmpty())
        return false;
    if (istWestlich(zeichensatz)) {
        aus = pages::ausCodepage(bytes);
        return true;
    }
    if (istUtf8(zeichensatz)) {
        aus = QString::fromUtf8(bytes);
        return true;
    }
    QStringDecoder dekoder(zeichensatz.constData());
    if (!dekoder.isValid())
        return false;
    aus = dekoder.decode(bytes);
    return true;
}

QString dekodiere(QByteArrayView bytes, const QByteArray& zeichensatz) {
    QString aus;
    if (dekodiereAls(bytes, zeichensatz, aus))
        return aus;
    QStringDecoder utf8(QStringConverter::Utf8);
    aus = utf8.decode(bytes);
    if (!utf8.hasError())
        return aus;
    return pages::ausCodepage(bytes);
}

// The charset a page names in a <meta>, in lower case; empty when none.
QByteArray metaZeichensatz(QStringView html) {
    qsizetype ende = 0;
    for (qsizetype m = findeTag(html, QLatin1StringView("meta"), 0, &ende); m >= 0;
         m = findeTag(html, QLatin1StringView("meta"), ende, &ende)) {
        const QStringView tag = html.mid(m, ende - m);
        QByteArray name = klein(attribut(tag, QLatin1StringView("charset")).toLatin1());
        if (name.isEmpty() && attribut(tag, QLatin1StringView("http-equiv"))
                                      .trimmed()
                                      .compare(u"content-type", Qt::CaseInsensitive) == 0)
            name = zeichensatzAusTyp(attribut(tag, QLatin1StringView("content")).toLatin1());
        if (name.isEmpty())
            continue;
        // A page that reached us as bytes cannot be in UTF-16, whatever it says.
        if (istBreit(name))
            return "utf-8";
        return name;
    }
    return {};
}

// The title in markup whose pieces roh turns into text (bytes seen as Latin-1, or text as is).
QString titelIn(QStringView html, const std::function<QString(QStringView)>& roh) {
    qsizetype ende = 0;
    if (const qsizetype t = findeTag(html, QLatin1StringView("title"), 0, &ende); t >= 0) {
        const qsizetype schluss = html.indexOf(u"</title", ende, Qt::CaseInsensitive);
        QString titel = zusammenfassen(
            entitaetenDekodieren(roh(html.mid(ende, schluss < 0 ? -1 : schluss - ende))), titelLaenge);
        if (!titel.isEmpty())
            return titel;
    }
    for (qsizetype m = findeTag(html, QLatin1StringView("meta"), 0, &ende); m >= 0;
         m = findeTag(html, QLatin1StringView("meta"), ende, &ende)) {
        const QStringView tag = html.mid(m, ende - m);
        QString art = attribut(tag, QLatin1StringView("property"));
        if (art.isEmpty())
            art = attribut(tag, QLatin1StringView("name"));
        if (art.trimmed().compare(u"og:title", Qt::CaseInsensitive) != 0)
            continue;
        QString titel = zusammenfassen(entitaetenDekodieren(roh(attribut(tag, QLatin1StringView("content")))),
                                       titelLaenge);
        if (!titel.isEmpty())
            return titel;
    }
    return {};
}

} // namespace

QString entitaetenDekodieren(QStringView text) {
    if (!text.contains(u'&'))
        return text.toString();
    QString aus;
    aus.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype amp = text.indexOf(u'&', i);
        if (amp < 0) {
            aus += text.mid(i);
            break;
        }
        aus += text.mid(i, amp - i);
        const QStringView rest = text.mid(amp + 1);
        if (rest.startsWith(u'#')) {
            char32_t code = 0;
            if (const qsizetype laenge = numerisch(rest.mid(1), code)) {
                haengeAn(aus, code);
                i = amp + 2 + laenge;
                continue;
            }
        } else {
            qsizetype j = 0;
            while (j < rest.size() && j < 10 && (istAsciiBuchstabe(rest[j]) || istAsciiZiffer(rest[j])))
                ++j;
            if (j > 0 && j < rest.size() && rest[j] == u';') {
                const std::u16string_view name(rest.utf16(), static_cast<std::size_t>(j));
                const auto b =
                    std::lower_bound(std::begin(benannte), std::end(benannte), name,
                                     [](const Benannt& e, std::u16string_view n) { return e.name < n; });
                if (b != std::end(benannte) && b->name == name) {
                    aus += QChar(b->zeichen);
                    i = amp + j + 2;
                    continue;
                }
            }
        }
        aus += u'&';
        i = amp + 1;
    }
    return aus;
}

QString zusammenfassen(QStringView text, qsizetype n) {
    QString aus;
    aus.reserve(std::min(text.size(), n * 2));
    bool leer = false;
    qsizetype zeichen = 0;
    for (qsizetype i = 0; i < text.size() && zeichen < n; ++i) {
        const QChar c = text[i];
        if (c.isSpace()) {
            leer = !aus.isEmpty();
            continue;
        }
        const bool paar = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t code = paar ? QChar::surrogateToUcs4(c, text[i + 1]) : c.unicode();
        if (verborgen(code)) {
            i += paar ? 1 : 0;
            continue;
        }
        if (leer) {
            aus += u' ';
            leer = false;
            if (++zeichen == n)
                break;
        }
        aus += c;
        if (paar)
            aus += text[++i];
        ++zeichen;
    }
    return aus;
}

qsizetype findeTag(QStringView html, QLatin1StringView name, qsizetype ab, qsizetype* ende) {
    for (qsizetype pos = html.indexOf(u'<', ab); pos >= 0; pos = html.indexOf(u'<', pos + 1)) {
        const qsizetype nachName = pos + 1 + name.size();
        if (!html.mid(pos + 1).startsWith(name, Qt::CaseInsensitive))
            continue;
        if (nachName < html.size() && !istLeer(html[nachName]) && html[nachName] != u'>' &&
            html[nachName] != u'/')
            continue;
        *ende = leseAttribute(html, nachName, {});
        return pos;
    }
    *ende = -1;
    return -1;
}

QList<std::pair<QString, QString>> attribute(QStringView tag) {
    QList<std::pair<QString, QString>> liste;
    leseAttribute(tag, tagNamenEnde(tag), [&](QStringView name, QStringView wert) {
        liste.emplace_back(name.toString().toLower(), wert.toString());
    });
    return liste;
}

QString attribut(QStringView tag, QLatin1StringView name) {
    QString wert;
    bool gefunden = false;
    leseAttribute(tag, tagNamenEnde(tag), [&](QStringView n, QStringView w) {
        // The first of several wins, as in a browser.
        if (!gefunden && n.compare(name, Qt::CaseInsensitive) == 0) {
            gefunden = true;
            wert = w.toString();
        }
    });
    return wert;
}

QString textInhalt(QStringView html, qsizetype n) {
    QString text;
    qsizetype i = 0;
    while (i < html.size()) {
        const qsizetype lt = html.indexOf(u'<', i);
        if (lt < 0) {
            text += html.mid(i);
            break;
        }
        text += html.mid(i, lt - i);
        const QStringView rest = html.mid(lt + 1);
        if (rest.startsWith(u"!--")) {
            const qsizetype schluss = html.indexOf(u"-->", lt + 4);
            i = schluss < 0 ? html.size() : schluss + 3;
        } else if (!rest.isEmpty() &&
                   (istAsciiBuchstabe(rest[0]) || rest[0] == u'/' || rest[0] == u'!' || rest[0] == u'?')) {
            // An element's boundary separates words as a blank would, as browsers show block ends.
            qsizetype name = 1;
            while (name < rest.size() && (istAsciiBuchstabe(rest[name]) || istAsciiZiffer(rest[name])))
                ++name;
            i = leseAttribute(html, lt + 1 + name, {});
        } else {
            text += u'<';
            i = lt + 1;
        }
    }
    return zusammenfassen(entitaetenDekodieren(text), n);
}

QByteArray zeichensatzAusTyp(QByteArrayView inhaltsTyp) {
    const QByteArray typ = inhaltsTyp.toByteArray().toLower();
    for (const QByteArray& teil : typ.split(';')) {
        const QByteArray t = teil.trimmed();
        if (!t.startsWith("charset"))
            continue;
        QByteArray wert = t.mid(7).trimmed();
        if (!wert.startsWith('='))
            continue;
        wert = wert.mid(1).trimmed();
        if (wert.size() >= 2 && (wert.front() == '"' || wert.front() == '\'') && wert.back() == wert.front())
            wert = wert.mid(1, wert.size() - 2);
        return wert.trimmed();
    }
    return {};
}

bool titelEndeGelesen(QByteArrayView seite, qsizetype ab) {
    constexpr QByteArrayView marke("</title");
    for (qsizetype i = std::max<qsizetype>(0, ab - marke.size() + 1); i + marke.size() <= seite.size(); ++i) {
        i = seite.indexOf('<', i);
        if (i < 0 || i + marke.size() > seite.size())
            return false;
        if (qstrnicmp(seite.data() + i, marke.data(), marke.size()) == 0)
            return true;
    }
    return false;
}

QString seitenTitel(QByteArrayView seite, QByteArrayView zeichensatzKopf) {
    QByteArray zeichensatz = klein(zeichensatzKopf);
    if (!istBekannt(zeichensatz))
        zeichensatz.clear(); // the page's own word counts then
    // A byte-order mark decides before anything else.
    if (seite.startsWith("\xEF\xBB\xBF")) {
        zeichensatz = "utf-8";
        seite = seite.sliced(3);
    } else if (seite.startsWith("\xFF\xFE")) {
        zeichensatz = "utf-16le";
    } else if (seite.startsWith("\xFE\xFF")) {
        zeichensatz = "utf-16be";
    }
    if (istBreit(zeichensatz)) {
        QString text;
        if (!dekodiereAls(seite, zeichensatz, text))
            return {};
        return titelIn(text, [](QStringView stueck) { return stueck.toString(); });
    }
    // Markup is ASCII in every charset that a page sent as bytes may use, so the markers are
    // looked for in the bytes seen as Latin-1, and only the pieces found are decoded.
    const QString latin = QString::fromLatin1(seite);
    if (zeichensatz.isEmpty())
        zeichensatz = metaZeichensatz(latin);
    return titelIn(latin, [&](QStringView stueck) { return dekodiere(stueck.toLatin1(), zeichensatz); });
}

} // namespace titel
