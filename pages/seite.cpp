#include "seite.h"

#include "codepage.h"
#include "dateien.h"
#include "text.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pages {

namespace {

// The four characters written as named references, both ways.
constexpr std::pair<QStringView, char16_t> benannteFormen[] = {
    {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}};

bool brauchtMaskierung(char16_t c) {
    return c == u'&' || c == u'<' || c == u'>' || c == u'"' || c < 0x20 || (c >= 0x7F && c < 0xA0) ||
           c > 0xFF;
}

// Most text needs nothing: printable ASCII other than & < > " passes eight characters at a
// time, the rest one by one.
bool nichtsZuMaskieren(QStringView text) {
    const char16_t* q = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i unten = _mm_set1_epi16(0x20), oben = _mm_set1_epi16(0x7E);
    const __m128i und = _mm_set1_epi16(u'&'), kleiner = _mm_set1_epi16(u'<'), groesser = _mm_set1_epi16(u'>'),
                  zitat = _mm_set1_epi16(u'"');
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i));
        // Signed: from 0x8000 on a character counts as below 0x20.
        const __m128i ausserhalb = _mm_or_si128(_mm_cmplt_epi16(v, unten), _mm_cmpgt_epi16(v, oben));
        const __m128i zeichen =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, und), _mm_cmpeq_epi16(v, kleiner)),
                         _mm_or_si128(_mm_cmpeq_epi16(v, groesser), _mm_cmpeq_epi16(v, zitat)));
        if (_mm_movemask_epi8(_mm_or_si128(ausserhalb, zeichen)) != 0)
            break;
    }
#endif
    return std::none_of(q + i, q + n, [](char16_t c) { return brauchtMaskierung(c) && c != u'\t'; });
}

// Appends text to aus, escaped.
void maskiereNach(QString& aus, QStringView text) {
    if (nichtsZuMaskieren(text)) {
        aus.append(text);
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const auto benannt = std::find_if(std::begin(benannteFormen), std::end(benannteFormen),
                                          [c](const auto& f) { return f.second == c; });
        if (benannt != std::end(benannteFormen)) {
            aus += benannt->first;
            continue;
        }
        if (c == u'\r' || c == u'\n') { // one entry is one line
            aus += u' ';
            continue;
        }
        char32_t code = c.unicode();
        qsizetype laenge = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1]);
            laenge = 2;
        }
        if (c.isSurrogate() && laenge == 1) {
            // Half a pair is no character: written as its number the decoder would keep it as
            // text, and every rewrite would escape it once more. A browser shows U+FFFD for it.
            aus += u"&#65533;";
            continue;
        }
        const bool steuerzeichen =
            (code < 0x20 && code != u'\t') || code == 0x7F || (code >= 0x80 && code < 0xA0);
        if (steuerzeichen || !inCodepageDarstellbar(code) || c.isSurrogate()) {
            aus += QStringLiteral("&#%1;").arg(static_cast<uint>(code));
            i += laenge - 1;
            continue;
        }
        aus += c;
    }
}

} // namespace

QString htmlMaskieren(QStringView text) {
    QString aus;
    aus.reserve(text.size());
    maskiereNach(aus, text);
    return aus;
}

QString htmlDemaskieren(QStringView text) {
    if (!text.contains(u'&'))
        return text.toString();
    QString aus;
    aus.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'&') {
            const QStringView rest = text.mid(i);
            const auto benannt = std::find_if(std::begin(benannteFormen), std::end(benannteFormen),
                                              [&](const auto& f) { return rest.startsWith(f.first); });
            if (benannt != std::end(benannteFormen)) {
                aus += benannt->second;
                i += qsizetype(benannt->first.size());
                continue;
            }
            if (rest.startsWith(u"&#")) {
                qsizetype j = 2;
                char32_t code = 0;
                while (j < rest.size() && j < 10 && rest[j].isDigit()) {
                    code = code * 10 + static_cast<char32_t>(rest[j].digitValue());
                    ++j;
                }
                if (j > 2 && j < rest.size() && rest[j] == u';' && code <= 0x10FFFF &&
                    !(code >= 0xD800 && code <= 0xDFFF)) {
                    // Not QString::fromUcs4: it takes U+FEFF for a byte-order mark and drops it.
                    if (QChar::requiresSurrogates(code)) {
                        aus += QChar(QChar::highSurrogate(code));
                        aus += QChar(QChar::lowSurrogate(code));
                    } else {
                        aus += QChar(static_cast<char16_t>(code));
                    }
                    i += j + 1;
                    continue;
                }
            }
        }
        aus += c;
        ++i;
    }
    return aus;
}

namespace {

const QStringList& stilZeilen() {
    static const QStringList zeilen = {
        QStringLiteral("<style type=\"text/css\">"),
        QStringLiteral("<!--"),
        QStringLiteral("a:link    {text-decoration:none; font-weight:bold;   color:#000088;}"),
        QStringLiteral("a:visited {text-decoration:none; font-weight:normal; color:#000088;}"),
        QStringLiteral("a:hover   {text-decoration:none; background-color:#FFFF00;}"),
        QStringLiteral("-->"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
    };
    return zeilen;
}

const QString zurueckZeile = QStringLiteral("<a href=\"index.html\"><b>Zurück zur Übersicht!</b></a><p>");

QString generatorZeile(const QString& titel) {
    return QStringLiteral("<meta name=\"generator\" content=\"") + htmlMaskieren(titel) +
           QStringLiteral("\">");
}

QString hrefMaskieren(const QString& dateiName) {
    return htmlMaskieren(pfadImLink(dateiName));
}

} // namespace

// The rest stays readable.
QString pfadImLink(const QString& dateiName) {
    QString href = dateiName;
    href.replace(QChar(u'%'), QStringLiteral("%25"));
    href.replace(QChar(u'#'), QStringLiteral("%23"));
    href.replace(QChar(u'?'), QStringLiteral("%3F"));
    return href;
}

QStringList seitenKopf(KopfArt art, const KopfDaten& d) {
    const bool index = art == KopfArt::Index;
    QStringList z;
    z << QStringLiteral("<html>") << QStringLiteral("<head>") << generatorZeile(d.titel)
      << QStringLiteral("<meta name=\"last entry\" content=\"") + htmlMaskieren(d.absenderText) +
             QStringLiteral(" - ") + htmlMaskieren(d.stempel) + QStringLiteral("\">")
      << QStringLiteral("<title>")
      << (index ? QStringLiteral("Automatisch generierte Indexseite: ")
                : QStringLiteral("Automatisch generierte Unterseite: ")) +
             htmlMaskieren(d.rubrik) + QStringLiteral(" - ") + htmlMaskieren(d.titel)
      << QStringLiteral("</title>");
    z << stilZeilen();
    if (index) {
        if (d.logoJpg)
            z << QStringLiteral("<img src=\"_logo.jpg\" align=\"right\">");
        if (d.logoGif)
            z << QStringLiteral("<img src=\"_logo.gif\" align=\"right\">");
    } else {
        z << zurueckZeile;
    }
    return z;
}

QStringList adminSeitenKopf(const QString& titel, const QString& stempel) {
    QStringList z;
    z << QStringLiteral("<html>") << QStringLiteral("<head>") << generatorZeile(titel)
      << QStringLiteral("<meta name=\"last entry\" content=\"ADMIN - ") + htmlMaskieren(stempel) +
             QStringLiteral("\">")
      << QStringLiteral("<title>")
      << QStringLiteral("Automatisch generierte Unterseite: edited by Admin - ") + htmlMaskieren(titel)
      << QStringLiteral("</title>");
    z << stilZeilen() << zurueckZeile;
    return z;
}

QStringList seitenFuss() {
    return {QStringLiteral("</body>"), QStringLiteral("</html>")};
}

QString sortierschluessel(QStringView beschreibung) {
    // Counted in characters, so a pair of surrogates is never cut in half.
    qsizetype einheiten = 0;
    qsizetype zeichen = 0;
    while (einheiten < beschreibung.size() && zeichen < 20) {
        const bool paar = beschreibung[einheiten].isHighSurrogate() && einheiten + 1 < beschreibung.size() &&
                          beschreibung[einheiten + 1].isLowSurrogate();
        einheiten += paar ? 2 : 1;
        ++zeichen;
    }
    QString schluessel;
    schluessel.reserve(einheiten + 20 - zeichen);
    schluessel.append(beschreibung.left(einheiten)).append(QString(20 - zeichen, u' '));
    return schluessel;
}

namespace {

// The reader finds its markers by their first occurrence; a value's own quote could complete
// one too early: a sort key or link ending in "href=" or "title=", or starting with " title".
// The character that would complete the marker is written as a reference; browsers read it back.
void vorMarkeMaskierenNach(QString& zeile, QStringView text) {
    const qsizetype anfang = zeile.size();
    maskiereNach(zeile, text);
    const QStringView wert = QStringView(zeile).mid(anfang);
    const bool ende = wert.endsWith(u"href=") || wert.endsWith(u"title=");
    const bool anfangLeer = wert.startsWith(u" title");
    if (ende)
        zeile.replace(zeile.size() - 1, 1, QStringLiteral("&#61;"));
    if (anfangLeer)
        zeile.replace(anfang, 1, QStringLiteral("&#32;"));
}

} // namespace

QString eintragszeile(const QString& beschreibung, const QString& link, const QString& titelText) {
    const QString schluessel = sortierschluessel(beschreibung);
    QString zeile;
    zeile.reserve(48 + schluessel.size() + link.size() + titelText.size() + beschreibung.size());
    zeile.append(u"<li><a sort=\"");
    vorMarkeMaskierenNach(zeile, schluessel);
    zeile.append(u"\" href=\"");
    vorMarkeMaskierenNach(zeile, link);
    zeile.append(u"\" title=\"");
    maskiereNach(zeile, titelText);
    zeile.append(u"\">");
    maskiereNach(zeile, beschreibung);
    zeile.append(u"</a><br>");
    return zeile;
}

namespace {

// The first positions of the five markers, 1-based, 0 where absent: one pass over the line in
// place of a search from its start for each.
struct Marken {
    qsizetype t = 0, h = 0, e = 0, g = 0, a = 0;
};

Marken markenIn(QStringView s) {
    Marken m;
    const auto steht = [s](qsizetype i, QStringView marke) { return s.sliced(i).startsWith(marke); };
    int offen = 5;
    for (qsizetype i = 0; i < s.size() && offen > 0; ++i) {
        qsizetype* gefunden = nullptr;
        switch (s[i].unicode()) {
        case u'"':
            if (m.t == 0 && steht(i, u"\" title"))
                gefunden = &m.t;
            else if (m.g == 0 && steht(i, u"\">"))
                gefunden = &m.g;
            break;
        case u'h':
            if (m.h == 0 && steht(i, u"href=\""))
                gefunden = &m.h;
            break;
        case u'<':
            if (m.e == 0 && steht(i, u"</a>"))
                gefunden = &m.e;
            break;
        case u't':
            if (m.a == 0 && steht(i, u"title=\""))
                gefunden = &m.a;
            break;
        default:
            break;
        }
        if (gefunden) {
            *gefunden = i + 1;
            --offen;
        }
    }
    return m;
}

} // namespace

Eintrag zerlegeEintrag(QStringView s) {
    const auto [t, h, e, g, a] = markenIn(s);
    return {htmlDemaskieren(kopieSicht(s, h + 6, t - h - 6)),
            htmlDemaskieren(kopieSicht(s, g + 2, e - g - 2)),
            htmlDemaskieren(kopieSicht(s, a + 17, g - a - 17))};
}

namespace {

// How often each of " < > occurs in the line, and whether anything else but printable ASCII
// or an & does.
struct Zeichenzahl {
    int zitat = 0, kleiner = 0, groesser = 0;
    bool anderes = false;
};

Zeichenzahl zaehle(QByteArrayView zeile) {
    Zeichenzahl z;
    const char* q = zeile.data();
    const qsizetype n = zeile.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i unten = _mm_set1_epi8(0x20), entf = _mm_set1_epi8(0x7F), und = _mm_set1_epi8('&'),
                  zitat = _mm_set1_epi8('"'), kleiner = _mm_set1_epi8('<'), groesser = _mm_set1_epi8('>');
    __m128i anderes = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i));
        // Signed: from 0x80 on a byte counts as below 0x20.
        anderes = _mm_or_si128(anderes,
                               _mm_or_si128(_mm_cmplt_epi8(v, unten),
                                            _mm_or_si128(_mm_cmpeq_epi8(v, entf), _mm_cmpeq_epi8(v, und))));
        z.zitat += __builtin_popcount(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zitat))));
        z.kleiner += __builtin_popcount(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, kleiner))));
        z.groesser += __builtin_popcount(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, groesser))));
    }
    z.anderes = _mm_movemask_epi8(anderes) != 0;
#endif
    for (; i < n; ++i) {
        const auto u = static_cast<unsigned char>(q[i]);
        z.anderes = z.anderes || u < 0x20 || u > 0x7E || u == '&';
        z.zitat += u == '"';
        z.kleiner += u == '<';
        z.groesser += u == '>';
    }
    return z;
}

} // namespace

// Only the form eintragszeile() gives plain text is recognised: printable ASCII without an &,
// and " < > only where the form has them, so nothing is escaped either way and each marker
// can occur only in its place; and none of the values that vorMarkeMaskierenNach() changes.
bool eintragBleibtGleich(QByteArrayView zeile) {
    constexpr QByteArrayView anfang = "<li><a sort=\"", nachSchluessel = "\" href=\"",
                             nachLink = "\" title=\"Absender: ", nachTitel = "\">", schluss = "</a><br>";
    constexpr qsizetype schluesselLaenge = 20;
    if (!zeile.startsWith(anfang) || !zeile.endsWith(schluss))
        return false;
    // The form's own: 6 quotes, 4 times < and 4 times >; then no value holds any of them.
    const Zeichenzahl z = zaehle(zeile);
    if (z.anderes || z.zitat != 6 || z.kleiner != 4 || z.groesser != 4)
        return false;
    qsizetype i = anfang.size();
    if (zeile.size() - i < schluesselLaenge)
        return false;
    const QByteArrayView schluessel = zeile.sliced(i, schluesselLaenge);
    i += schluesselLaenge;
    if (!zeile.sliced(i).startsWith(nachSchluessel))
        return false;
    i += nachSchluessel.size();
    const qsizetype linkEnde = zeile.indexOf('"', i);
    if (linkEnde < 0 || !zeile.sliced(linkEnde).startsWith(nachLink))
        return false;
    const QByteArrayView link = zeile.sliced(i, linkEnde - i);
    i = zeile.indexOf('"', linkEnde + nachLink.size());
    if (i < 0 || !zeile.sliced(i).startsWith(nachTitel))
        return false;
    i += nachTitel.size();
    const qsizetype beschreibungEnde = zeile.size() - schluss.size();
    if (i > beschreibungEnde)
        return false;
    const QByteArrayView beschreibung = zeile.sliced(i, beschreibungEnde - i);
    for (const QByteArrayView wert : {schluessel, link})
        if (wert.endsWith("href=") || wert.endsWith("title=") || wert.startsWith(" title"))
            return false;
    // The sort key is the description's first 20 characters, padded with blanks.
    const qsizetype gemeinsam = std::min(schluesselLaenge, beschreibung.size());
    return schluessel.first(gemeinsam) == beschreibung.first(gemeinsam) &&
           std::all_of(schluessel.begin() + gemeinsam, schluessel.end(), [](char c) { return c == ' '; });
}

QStringList uebersichtZeilen(const QStringList& rubriken) {
    QStringList z;
    QString vorher = rubriken.isEmpty() ? QString() : rubriken.first().left(2);
    for (const QString& n : rubriken) {
        const QString praefix = n.left(2);
        if (praefix != vorher && n.size() >= 2 && n[1] == u' ')
            z << QStringLiteral("<br>");
        vorher = praefix;
        const QString ort = n.contains(u':') ? QStringLiteral("./") : QString();
        z << QStringLiteral("<a href=\"") + ort + hrefMaskieren(seitenName(n)) + QStringLiteral("\">") +
                 htmlMaskieren(n) + QStringLiteral("</a><br>");
    }
    return z;
}

namespace {

bool istSteuerzeichen(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

} // namespace

bool rubrikTaugt(QStringView name) {
    // No file name is this long; a line of megabytes is not even encoded.
    if (name.size() > 255)
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (istSteuerzeichen(u) || u == u'/' || u == u'\\' || !inCodepageDarstellbar(u))
            return false;
    }
    // Pages of the site itself, and the hidden names of its locks and temporary copies.
    for (const QStringView eigene : {QStringView(u"index"), QStringView(u"_hilfe")})
        if (name.compare(eigene, Qt::CaseInsensitive) == 0)
            return false;
    if (name.startsWith(u".~"))
        return false;
    // The names of its lock and of a write's copy are shortened where needed; the page's is not.
    // Counted in UTF-8 bytes, as Linux counts them, on Windows too: one folder may serve both.
    return seitenName(name.toString()).toUtf8().size() <= 255;
}

QStringList tauglicheRubriken(const QStringList& rubriken, QStringList* uebergangen) {
    QStringList taugliche;
    taugliche.reserve(rubriken.size());
    // A hostile list may hold a great many unusable lines: each is named once, without a
    // search through the names found so far.
    QSet<QString> schonGenannt;
    for (const QString& n : rubriken) {
        if (rubrikTaugt(n))
            taugliche << n;
        else if (uebergangen && !trimmenSicht(n).isEmpty() && !schonGenannt.contains(n)) {
            schonGenannt.insert(n);
            *uebergangen << n;
        }
    }
    return taugliche;
}

QString uebergangenText(const QStringList& uebergangen) {
    constexpr qsizetype hoechstens = 10;
    QStringList namen;
    for (qsizetype i = 0; i < uebergangen.size() && i < hoechstens; ++i) {
        QString kurz = gekuerzt(uebergangen[i]);
        // A control character would show as nothing, or break the line.
        for (QChar& c : kurz)
            if (istSteuerzeichen(c.unicode()))
                c = QChar(QChar::ReplacementCharacter);
        namen << QCoreApplication::translate("seiten", "„%1“").arg(kurz);
    }
    QString liste = namen.join(QStringLiteral(", "));
    if (uebergangen.size() > hoechstens)
        liste = QCoreApplication::translate("seiten", "%1 und %2 weitere")
                    .arg(liste)
                    .arg(uebergangen.size() - hoechstens);
    return QCoreApplication::translate(
               "seiten", "Diese Rubriken werden übergangen, weil ihr Name nicht als Dateiname taugt: %1.")
        .arg(liste);
}

bool istSkriptLink(QStringView link) {
    const QStringView rein = trimmenSicht(link);
    QString schema;
    for (const QChar c : rein) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (c == u':')
            return schema == u"javascript" || schema == u"vbscript" || schema == u"data";
        // A scheme is an ASCII letter followed by letters, digits, "+", "-" and "."; anything
        // else makes the link a relative one.
        const char16_t u = c.unicode();
        const bool buchstabe = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
        const bool weiteres = (u >= u'0' && u <= u'9') || u == u'+' || u == u'-' || u == u'.';
        if (!buchstabe && (schema.isEmpty() || !weiteres))
            return false;
        if (schema.size() == 10) // longer than every scheme refused
            return false;
        schema += QChar(buchstabe ? (u | 0x20) : u);
    }
    return false;
}

void speichereSeite(const Zeilenliste& zeilen, const QString& dateiName) {
    speichereSeite(zeilenZuBytes(zeilen.zeilen()), dateiName);
}

void speichereSeite(const QByteArray& inhalt, const QString& dateiName) {
    speichereSeite(Stuecke{inhalt}, dateiName);
}

void speichereSeite(const Stuecke& inhalt, const QString& dateiName) {
    // The write itself does not need the lifted protection; a share that will not replace a
    // read-only file does. The copy is made read-only before it takes the page's name.
    setzeArchiv(dateiName);
    schreibeSeitenDatei(dateiName, inhalt);
}

} // namespace pages
