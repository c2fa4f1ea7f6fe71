// libFuzzer target over the page-file reader and the entry splitter.
//
// The input is the bytes of a page file. Properties:
//  - reader: the lines read, written and read again are the same lines, and writing them
//    again gives the same bytes; the lines found where zeilenStellen says they lie, each
//    decoded alone, are the same lines;
//  - splitter: any line splits without fault; an entry composed from what came out composes,
//    splits and composes again to the same line; a line said to come back as it is does so,
//    byte for byte;
//  - composer: an entry composed from fuzzed description, link and sender (taken from the
//    input's lines as Windows-1252, as UTF-8 and as raw UTF-16) is one line the page file holds
//    exactly, and it splits back into exactly what went in; the only change allowed is the
//    documented one, CR or LF as a blank and a lone surrogate as U+FFFD;
//  - order: two lines compared as bytes compare as their text does;
//  - merge: new entries merged into the page as bytes give the bytes of a sorted line list
//    handed every line, for the input as it is (mostly out of order) and for its lines made
//    entries and put in order.
//
// The test build runs a short fixed run (ctest -R seiten_fuzz: seed 1, 1500 inputs). A longer
// run by hand, from the repository root after the test build (./test.sh):
//   mkdir -p build-test/tests/fuzz/korpus-lang &&
//   ASAN_OPTIONS=quarantine_size_mb=16:max_malloc_fill_size=0:malloc_context_size=8 \
//   build-test/tests/fuzz/seiten_fuzz -max_total_time=600 -timeout=10 -max_len=4096 \
//       -artifact_prefix=build-test/tests/fuzz/ build-test/tests/fuzz/korpus-lang tests/fuzz/korpus
// New inputs collect in korpus-lang (kept between runs); a fault leaves its input as crash-*
// in build-test/tests/fuzz/ and is replayed with: build-test/tests/fuzz/seiten_fuzz <crash-file>

#include "codepage.h"
#include "eintragsseite.h"
#include "seite.h"
#include "text.h"
#include "zeilenliste.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace pages;

namespace {

QString g_zeile; // the entry line under test, for the report

[[noreturn]] void fehler(const char* was, const QString& a, const QString& b) {
    std::fprintf(stderr, "FEHLER: %s\n  erwartet: %s\n  erhalten: %s\n  Zeile: %s\n", was, qPrintable(a),
                 qPrintable(b), qPrintable(g_zeile));
    std::abort();
}

void pruefe(bool ok, const char* was, const QString& a = {}, const QString& b = {}) {
    if (!ok)
        fehler(was, a, b);
}

QString sichtbar(const QStringList& zeilen) {
    return zeilen.join(QStringLiteral("\u23CE"));
}

// What a stored text reads back as.
QString gespeichert(const QString& text) {
    QString aus;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            aus += u' ';
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            aus += c;
            aus += text[++i];
        } else if (c.isSurrogate()) {
            aus += QChar(QChar::ReplacementCharacter);
        } else {
            aus += c;
        }
    }
    return aus;
}

const QString absender = QStringLiteral("Absender: ");

// The reader's cuts as the page format defines them: each by the first position of its marker,
// searched from the line's start.
Eintrag nachPositionen(QStringView s) {
    const qsizetype t = position(u"\" title", s);
    const qsizetype h = position(u"href=\"", s);
    const qsizetype e = position(u"</a>", s);
    const qsizetype g = position(u"\">", s);
    const qsizetype a = position(u"title=\"", s);
    return {htmlDemaskieren(kopie(s, h + 6, t - h - 6)), htmlDemaskieren(kopie(s, g + 2, e - g - 2)),
            htmlDemaskieren(kopie(s, a + 17, g - a - 17))};
}

void rundreise(const QString& beschreibung, const QString& link, const QString& von) {
    const QString zeile = eintragszeile(beschreibung, link, absender + von);
    g_zeile = zeile;
    pruefe(istEintrag(zeile), "Eintrag beginnt nicht mit <li>", zeile);
    pruefe(!zeile.contains(u'\r') && !zeile.contains(u'\n'), "Eintrag ist mehr als eine Zeile", zeile);
    const QStringList gelesen = zeilenAusBytes(zeilenZuBytes({zeile}));
    pruefe(gelesen == QStringList{zeile}, "Eintrag übersteht die Datei nicht", zeile, sichtbar(gelesen));

    const Eintrag e = zerlegeEintrag(zeile);
    pruefe(e.beschreibung == gespeichert(beschreibung), "Beschreibung", gespeichert(beschreibung),
           e.beschreibung);
    pruefe(e.link == gespeichert(link), "Link", gespeichert(link), e.link);
    pruefe(e.absender == gespeichert(von), "Absender", gespeichert(von), e.absender);
    const QString wieder = eintragszeile(e.beschreibung, e.link, absender + e.absender);
    pruefe(wieder == zeile, "zusammensetzen, zerlegen, zusammensetzen", zeile, wieder);
}

int vorzeichen(int x) {
    return (x > 0) - (x < 0);
}

// The merge the long way: every line of the page through a sorted line list.
QByteArray langerWeg(QByteArrayView datei, const QStringList& kopf, const QStringList& neue,
                     const QStringList& fuss) {
    Zeilenliste sort(Zeilenliste::Art::Sortiert);
    for (const QString& zeile : zeilenAusBytes(datei))
        if (istEintrag(zeile))
            sort.add(zeile);
    sort.addAll(neue);
    return zeilenZuBytes(kopf + sort.zeilen() + fuss);
}

void einordnen(const QByteArray& datei, const QStringList& neue) {
    const QStringList kopf{QStringLiteral("<html>"), QStringLiteral("<li>Kopf")};
    const QStringList fuss{QStringLiteral("</html>")};
    const Eintragsseite seite(datei);
    const QByteArray erwartet = langerWeg(datei, kopf, neue, fuss);
    const QByteArray erhalten = seite.mit(kopf, neue, fuss).zusammen();
    pruefe(erhalten == erwartet, "eingeordnet anders als der lange Weg", sichtbar(zeilenAusBytes(erwartet)),
           sichtbar(zeilenAusBytes(erhalten)));
    Zeilenliste sort(Zeilenliste::Art::Sortiert);
    for (const QString& zeile : zeilenAusBytes(datei))
        if (istEintrag(zeile))
            sort.add(zeile);
    pruefe(seite.sortiert() == sort.zeilen(), "Einträge anders sortiert", sichtbar(sort.zeilen()),
           sichtbar(seite.sortiert()));
}

// Where the bytes are said to come back unchanged, split and composed again they do.
void bleibtGleich(QByteArrayView roh) {
    if (!eintragBleibtGleich(roh))
        return;
    const QString zeile = zeileAusBytes(roh);
    g_zeile = zeile;
    const Eintrag e = zerlegeEintrag(zeile);
    const QByteArray wieder = inCodepage(eintragszeile(e.beschreibung, e.link, absender + e.absender));
    pruefe(wieder == roh, "als unverändert erkannt, aber anders zusammengesetzt", zeile,
           QString::fromLatin1(wieder));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const QByteArrayView bytes(daten, static_cast<qsizetype>(groesse));

    const QStringList zeilen = zeilenAusBytes(bytes);
    const QByteArray geschrieben = zeilenZuBytes(zeilen);
    const QStringList wieder = zeilenAusBytes(geschrieben);
    pruefe(wieder == zeilen, "Zeilen: lesen, schreiben, lesen", sichtbar(zeilen), sichtbar(wieder));
    pruefe(zeilenZuBytes(wieder) == geschrieben, "Zeilen: zweites Schreiben weicht ab");
    const QList<Zeilenstelle> stellen = zeilenStellen(bytes);
    pruefe(stellen.size() == zeilen.size(), "Zeilenstellen: andere Anzahl", QString::number(zeilen.size()),
           QString::number(stellen.size()));
    for (qsizetype i = 0; i < stellen.size(); ++i) {
        const QByteArrayView roh = bytes.sliced(stellen[i].anfang, stellen[i].laenge);
        pruefe(zeileAusBytes(roh) == zeilen[i], "Zeilenstelle liest anders", zeilen[i], zeileAusBytes(roh));
        bleibtGleich(roh);
    }

    for (const QString& zeile : zeilen) {
        const Eintrag e = zerlegeEintrag(zeile);
        const Eintrag erwartet = nachPositionen(zeile);
        pruefe(e == erwartet, "zerlegt anders als nach den Positionen der Marken", zeile,
               e.link + u'|' + e.beschreibung + u'|' + e.absender);
        const QString neu = eintragszeile(e.beschreibung, e.link, absender + e.absender);
        const Eintrag e2 = zerlegeEintrag(neu);
        const QString neu2 = eintragszeile(e2.beschreibung, e2.link, absender + e2.absender);
        pruefe(neu2 == neu, "zerlegte Zeile: zusammensetzen, zerlegen, zusammensetzen", neu, neu2);
        bleibtGleich(inCodepage(neu));
    }

    // Three readings of the same bytes reach every kind of character a user can type or paste.
    for (qsizetype i = 0; i < zeilen.size(); i += 3) {
        const QString& b = zeilen[i];
        const QString& l = i + 1 < zeilen.size() ? zeilen[i + 1] : QString();
        const QString& v = i + 2 < zeilen.size() ? zeilen[i + 2] : QString();
        rundreise(b, l, v);
        rundreise(QString::fromUtf8(inCodepage(b)), QString::fromUtf8(inCodepage(l)),
                  QString::fromUtf8(inCodepage(v)));
        const QByteArray roh = inCodepage(b);
        rundreise(QString(reinterpret_cast<const QChar*>(roh.constData()), roh.size() / 2), l, v);
    }

    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const int text = vorzeichen(vergleiche(zeilen[i - 1], zeilen[i]));
        const int roh = vorzeichen(vergleicheBytes(inCodepage(zeilen[i - 1]), inCodepage(zeilen[i])));
        if (roh != text)
            fehler("als Bytes anders verglichen", zeilen[i - 1], zeilen[i]);
    }

    // New entries from the first lines, as the programs compose them, and one raw line.
    QStringList neue;
    for (qsizetype i = 0; i < zeilen.size() && i < 3; ++i)
        neue << eintragszeile(zeilen[i], QStringLiteral("http://x/"), QStringLiteral("Absender: u1 an PC7"));
    if (!zeilen.isEmpty())
        neue << QStringLiteral("<li>") + zeilen.constLast();
    einordnen(bytes.toByteArray(), neue);
    // The same lines as the entries of a page in order, which takes the short way.
    QStringList eintraege;
    for (const QString& zeile : zeilen)
        eintraege << QStringLiteral("<li>") + zeile;
    sortiere(eintraege);
    einordnen(zeilenZuBytes(eintraege), neue);
    return 0;
}
