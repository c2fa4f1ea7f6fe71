/*
 * Qt Test suite for the pages code. It covers line reading and writing in the single-byte code
 * page with CR LF endings, and the sort order that a table, a byte comparison and sort keys must
 * all share with ICU. It also covers building, escaping and parsing entry lines, merging entries
 * into page bytes, page headers and the overview, category file-name rules, encoding detection for
 * the category list, script-link detection, page locks, and sweeping leftovers of interrupted
 * writers. Tests that touch files first construct a Testordner and then use bare relative names in
 * the current folder.
 */
#include "codepage.h"
#include "dateien.h"
#include "dateifehler.h"
#include "eintragsseite.h"
#include "rubrikenliste.h"
#include "seite.h"
#include "sortierfolge.h"
#include "sperre.h"
#include "testdateien.h"
#include "testordner.h"
#include "text.h"
#include "website.h"
#include "zeilenliste.h"
#include "zeitstempel.h"

#include <QCollator>
#include <QRandomGenerator>
#include <QtTest>

#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

using namespace pages;

// Each slot ending in _data declares columns with addColumn and rows with newRow. The slot of the
// same name without the suffix runs once per row, and its QFETCH names must match those columns.
class TstSeiten : public QObject {
    Q_OBJECT
private slots:
    void zeilenLesen_data();
    void zeilenLesen();
    void zeilenSchreiben();
    void codepageRundreise();
    void sortierteListe();
    void sortierteListeStabil();
    void vergleichAlsBytes_data();
    void vergleichAlsBytes();
    void folgeAufJedemSystem_data();
    void folgeAufJedemSystem();
    void folgeWieIcu_data();
    void folgeWieIcu();
    void einordnenAlsBytes_data();
    void einordnenAlsBytes();
    void sortierschluessel_data();
    void sortierschluessel();
    void eintragszeileByteGenau();
    void eintragZerlegen_data();
    void eintragZerlegen();
    void maskierenRundreise_data();
    void maskierenRundreise();
    void halbesSurrogatpaar();
    void kopf_data();
    void kopf();
    void adminKopf();
    void uebersicht_data();
    void uebersicht();
    void zeitstempelFormat_data();
    void zeitstempelFormat();
    void textRegeln_data();
    void textRegeln();
    void schreibregel();
    void ladenErsetztUndMeldetFehler();
    void reineNamen_data();
    void reineNamen();
    void rubrikTaugt_data();
    void rubrikTaugt();
    void uebergangenMeldung();
    void seitenDerWebsite();
    void gekuerzt_data();
    void gekuerzt();
    void rubrikenliste_data();
    void rubrikenliste();
    void rubrikenlisteFefVorn();
    void skriptLink_data();
    void skriptLink();
    void sperreWartetBegrenzt();
    void resteAbgebrochenerSchreiber_data();
    void resteAbgebrochenerSchreiber();
};

// CR LF, a lone LF and a lone CR each end a line. A last line without an ending still counts, a
// final ending adds no empty line, and empty input gives no lines.
void TstSeiten::zeilenLesen_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("zeilen");
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("lf") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("cr") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    // Read as a, then an empty line from the second CR, b from the LF, another empty line from the
    // CR LF, and c without an ending.
    QTest::newRow("gemischt, leere Zeile")
        << QByteArray("a\r\rb\n\r\nc") << QStringList{"a", "", "b", "", "c"};
    QTest::newRow("ohne Zeilenende") << QByteArray("a\r\nletzte") << QStringList{"a", "letzte"};
    QTest::newRow("leer") << QByteArray() << QStringList{};
    QTest::newRow("nur Zeilenende") << QByteArray("\r\n") << QStringList{""};
    // The explicit length 12 also takes in the literal's terminating NUL after e, so that NUL must
    // be dropped as well.
    QTest::newRow("NUL wird übergangen")
        << QByteArray("ab\0c\r\nd\0\r\ne", 12) << QStringList{"abc", "d", "e"};
    // Each of the three bytes decodes to exactly one character through the code page.
    QTest::newRow("Umlaute") << QByteArray("\xFC\xDC\x80") << QStringList{u"üÜ€"_qs};
}

void TstSeiten::zeilenLesen() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, zeilen);
    QCOMPARE(zeilenAusBytes(bytes), zeilen);
}

// Every line gets CR LF, including empty ones and the last. An empty list writes no bytes at all,
// not a lone line ending.
void TstSeiten::zeilenSchreiben() {
    QCOMPARE(zeilenZuBytes({u"Küche"_qs, "", u"Übersicht €"_qs}), QByteArray("K\xFC"
                                                                             "che\r\n\r\n\xDC"
                                                                             "bersicht \x80\r\n"));
    QCOMPARE(zeilenZuBytes({}), QByteArray());
    // What reading can give back unchanged, and what it cannot.
    QVERIFY(ueberstehenRundreise({u"Küche €"_qs, ""}));
    // A CR would split the line in two, a NUL is dropped on reading, and ł has no code-page byte
    // and comes back as "?".
    QVERIFY(!ueberstehenRundreise({"a\rb"}));
    QVERIFY(!ueberstehenRundreise({QString::fromUtf16(u"a\0", 2)}));
    QVERIFY(!ueberstehenRundreise({u"ł"_qs}));
}

// Byte 0, CR and LF are left out. Each of the other 253 byte values must decode to a character and
// encode back to the same byte.
void TstSeiten::codepageRundreise() {
    QByteArray alle;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            alle.append(static_cast<char>(b));
    QCOMPARE(inCodepage(ausCodepage(alle)), alle);
    QCOMPARE(ausCodepage("\xFC\xDC"), u"üÜ"_qs);
    // A character without a code-page byte is written as a question mark.
    QCOMPARE(inCodepage(u"ł"_qs), QByteArray("?"));
}

// Case alone makes lines equal, so b and B keep the order addAll gave them. An umlaut is not equal
// to its plain letter: Äpfel was added before apfel yet lands after it, and both shorter words
// come before Apfelbaum.
void TstSeiten::sortierteListe() {
    Zeilenliste liste(Zeilenliste::Art::Sortiert);
    liste.addAll({"b", "Zebra", " blank", u"Äpfel"_qs, "2 Software", "apfel", "1 Wetter", "B", "Apfelbaum"});
    QCOMPARE(liste.zeilen(), (QStringList{" blank", "1 Wetter", "2 Software", "apfel", u"Äpfel"_qs,
                                          "Apfelbaum", "b", "B", "Zebra"}));
    // Loading a file sorts it, and replaces what the list held.
    Testordner ordner;
    // The loaded file's empty line and blanks-only line sort first. The nine lines added before
    // are gone.
    Testordner::schreibe("l.txt", "C\r\n\r\na\r\n   \r\nB\r\n");
    liste.load("l.txt");
    QCOMPARE(liste.zeilen(), (QStringList{"", "   ", "a", "B", "C"}));
}

void TstSeiten::sortierteListeStabil() {
    // Lines that compare equal keep the order in which they were added, whether they arrive
    // one by one or in a batch that is merged into a long list.
    Zeilenliste liste(Zeilenliste::Art::Sortiert);
    // Forty lines m00 to m39, zero-padded to two digits, make a long list. The later additions
    // then have to find their place inside it rather than at an end.
    for (int i = 0; i < 40; ++i)
        liste.add(QStringLiteral("m%1").arg(i, 2, 10, QChar('0')));
    liste.add("x");
    liste.add("X");
    liste.add("a");
    liste.add("A");
    QCOMPARE(liste.get(0), QString("a"));
    QCOMPARE(liste.get(1), QString("A"));
    QCOMPARE(liste.get(liste.count() - 2), QString("x"));
    QCOMPARE(liste.get(liste.count() - 1), QString("X"));
    for (int i = 0; i < 30; ++i)
        liste.add(i % 2 ? "M05" : "m05");
    // 40 padded lines, plus x, X, a and A, plus 30 more m05 or M05 give 74.
    QCOMPARE(liste.count(), 74);
    const QStringList& z = liste.zeilen();
    // The first m05 is the one from the loop. All 30 later ones compare equal to it and must
    // follow it, alternating as they were added.
    const qsizetype erste = z.indexOf("m05");
    for (int i = 0; i < 30; ++i)
        QCOMPARE(z[erste + 1 + i], QString(i % 2 ? "M05" : "m05"));
    // A strict less-than in is_sorted fails on any neighbouring pair that descends, while equal
    // neighbours pass.
    QVERIFY(std::is_sorted(z.begin(), z.end(), [](auto& a, auto& b) { return vergleiche(a, b) < 0; }));
}

// Each row is a pair whose collation result the byte comparison must reproduce, sign for sign. The
// pairs cover case, length, digits, blanks, punctuation, control characters, umlauts, ß and
// currency signs.
void TstSeiten::vergleichAlsBytes_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("case") << "abc"
                          << "ABC";
    QTest::newRow("shorter first") << "ab"
                                   << "abc";
    QTest::newRow("digit, letter") << "1"
                                   << "a";
    QTest::newRow("blank") << "a b"
                           << "ab";
    QTest::newRow("tab") << "a\tb"
                         << "a b";
    QTest::newRow("dash, underscore") << "a-b"
                                      << "a_b";
    QTest::newRow("dot, comma") << "a.b"
                                << "a,b";
    QTest::newRow("control character") << "a\x01b"
                                       << "ab";
    QTest::newRow("umlaut") << u"Äb"_qs << "Ab";
    QTest::newRow("umlaut, later letter") << u"äa"_qs << "ab";
    QTest::newRow("sharp s") << u"Maß"_qs << "Mass";
    QTest::newRow("euro") << u"€"_qs << "E";
    QTest::newRow("umlaut at the end") << "ab" << u"abä"_qs;
    QTest::newRow("same umlaut, then ASCII") << u"Ärger a"_qs << u"Ärger B"_qs;
    // The two entry lines differ only in one link, so their sort keys agree and the decision falls
    // deep inside the line.
    QTest::newRow("entry lines") << eintragszeile("Beschreibung Nummer 12", "http://a/1",
                                                  "Absender: u1 an PC7")
                                 << eintragszeile("Beschreibung Nummer 12", "http://a/",
                                                  "Absender: u1 an PC7");
}

// Compared as bytes, two texts compare as the collation compares them.
void TstSeiten::vergleichAlsBytes() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    // Only the sign of a comparison is compared: 7 gives (1)-(0)=1, -3 gives (0)-(1)=-1, and 0
    // stays 0.
    const auto vorzeichen = [](int x) { return (x > 0) - (x < 0); };
    const int erwartet = vorzeichen(vergleiche(a, b));
    QCOMPARE(vorzeichen(vergleicheBytes(inCodepage(a), inCodepage(b))), erwartet);
    // Swapping the operands must flip the sign, and a text must compare equal to itself.
    QCOMPARE(vorzeichen(vergleicheBytes(inCodepage(b), inCodepage(a))), -erwartet);
    QCOMPARE(vergleicheBytes(inCodepage(a), inCodepage(a)), 0);
}

void TstSeiten::folgeAufJedemSystem_data() {
    // As ICU sorts them on Linux; Windows' own collation puts the punctuation in another order
    // and weighs a hyphen or an apostrophe by where it stands.
    QTest::addColumn<QStringList>("folge");
    // The row lists blank, then underscore, hyphen, comma and the other signs in ascending order.
    // Every text differs only in the middle character.
    QTest::newRow("punctuation") << QStringList{u"a b"_qs,  u"a_b"_qs, u"a-b"_qs, u"a,b"_qs, u"a;b"_qs,
                                                u"a:b"_qs,  u"a!b"_qs, u"a?b"_qs, u"a.b"_qs, u"a'b"_qs,
                                                u"a\"b"_qs, u"a(b"_qs, u"a@b"_qs, u"a*b"_qs, u"a/b"_qs,
                                                u"a&b"_qs,  u"a#b"_qs, u"a+b"_qs, u"a~b"_qs};
    QTest::newRow("hyphen, apostrophe")
        << QStringList{u"a"_qs,   u"a_"_qs, u"a_b"_qs,   u"a-"_qs,    u"a-b"_qs,   u"a'"_qs,
                       u"a'b"_qs, u"ab"_qs, u"co op"_qs, u"co-op"_qs, u"co'op"_qs, u"coop"_qs};
    // Underscore comes first, and punctuation after a digit sorts before further digits. Digits
    // compare one by one, not as numbers: 10 Uhr before 12 before 2 Software.
    QTest::newRow("categories") << QStringList{u"_Rubrik"_qs, u"1 Wetter"_qs, u"1-2"_qs, u"1,2"_qs,
                                               u"1.2"_qs,     u"10 Uhr"_qs,   u"12"_qs,  u"2 Software"_qs,
                                               u"Apfel"_qs,   u"Äpfel"_qs};
    QTest::newRow("middle dot") << QStringList{u"Elka"_qs,      u"El·la"_qs,    u"Ella Lina"_qs,
                                               u"Ella·Lina"_qs, u"Ellalina"_qs, u"Elma"_qs};
    // The rows interleave two-letter characters such as Æ, ß, Œ and Ø between the two-letter
    // spellings they sit among.
    QTest::newRow("letters of two") << QStringList{
        u"Aero"_qs, u"Ærø"_qs,    u"Mass"_qs,  u"Maß"_qs, u"Masse"_qs, u"Massig"_qs, u"Mäßig"_qs,
        u"Mast"_qs, u"Oeuvre"_qs, u"Œuvre"_qs, u"Ore"_qs, u"Øre"_qs,   u"Ovid"_qs};
    QTest::newRow("signs") << QStringList{
        u"-"_qs,   u"–"_qs, u"—"_qs,   u"…und"_qs, u"'a'"_qs, u"‚a‘"_qs, u"\"Zitat\""_qs, u"„Zitat“"_qs,
        u"$ 5"_qs, u"£"_qs, u"€ 5"_qs, u"1/4"_qs,  u"¼"_qs,   u"m"_qs,   u"™"_qs,         u"µ"_qs};
}

// The pages' order is the same on every system, whatever the system's own collation says.
void TstSeiten::folgeAufJedemSystem() {
    QFETCH(QStringList, folge);
    // Reversing forces every element to move, so sortiere has to rebuild the whole order, not
    // merely leave it alone.
    QStringList umgekehrt(folge.rbegin(), folge.rend());
    sortiere(umgekehrt);
    QCOMPARE(umgekehrt, folge);
    // Adding to a sorted Zeilenliste in reverse order tests where each insertion lands, apart from
    // the batch sort.
    Zeilenliste liste(Zeilenliste::Art::Sortiert);
    for (const QString& z : QStringList(folge.rbegin(), folge.rend()))
        liste.add(z);
    QCOMPARE(liste.zeilen(), folge);
    // Adjacent texts must also ascend when compared as code-page bytes. A failure names the later
    // text of the pair.
    for (qsizetype i = 1; i < folge.size(); ++i)
        QVERIFY2(vergleicheBytes(inCodepage(folge[i - 1]), inCodepage(folge[i])) < 0, qPrintable(folge[i]));
}

void TstSeiten::folgeWieIcu_data() {
    // Each locale row must agree with the table, so the table has to match ICU for German and
    // English in both regions.
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("de_CH") << QLocale(QLocale::German, QLocale::Switzerland);
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom);
}

// The table gives ICU's order for every text of the code page: every pair of characters, of
// two-character texts of the characters that weigh otherwise than one letter, and random texts.
void TstSeiten::folgeWieIcu() {
#ifdef Q_OS_WIN
    QSKIP("ICU's order is the Linux build's");
#endif
    QFETCH(QLocale, locale);
    // Case-insensitive, non-numeric and with punctuation counted are the collator settings the
    // table, the byte comparison and the keys must reproduce.
    QCollator icu(locale);
    icu.setCaseSensitivity(Qt::CaseInsensitive);
    icu.setNumericMode(false);
    icu.setIgnorePunctuation(false);
    const auto vorzeichen = [](int x) { return (x > 0) - (x < 0); };
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        alle.append(char(b));
    const QString besondere = u"aAäÄeEoOöøLl·sSßæÆœŒ-_' .,!?\t\x01\x7F\u00AD€…¼™µ09"_qs;
    QStringList einzeln, paare;
    // einzeln holds one single-character text for each character that the 256 byte values decode
    // to.
    for (QChar c : ausCodepage(alle))
        einzeln.append(QString(c));
    // Every ordered pair of the special characters, a character with itself included, becomes a
    // two-character text.
    for (QChar c : besondere)
        for (QChar d : besondere)
            paare.append(QString(c) + d);
    int geprueft = 0;
    // Four answers must agree: ICU's, the table's (which is empty outside the code page), the byte
    // comparison of the encoded texts, and the byte comparison of their sort keys.
    const auto pruefe = [&](const QString& a, const QString& b) {
        ++geprueft;
        const int erwartet = vorzeichen(icu.compare(a, b));
        const std::optional<int> eigen = sortierfolge::vergleiche(a, b);
        const QByteArray x = inCodepage(a), y = inCodepage(b);
        const int schluessel =
            vorzeichen(QByteArrayView(*sortierfolge::schluessel(a)).compare(*sortierfolge::schluessel(b)));
        if (eigen && vorzeichen(*eigen) == erwartet &&
            vorzeichen(sortierfolge::vergleicheBytes(x, y)) == erwartet && schluessel == erwartet)
            return true;
        // On a mismatch the log shows both texts as hex bytes. A 9 in the table column means the
        // table gave no answer.
        qWarning("%s <> %s: ICU %d, table %d, bytes %d, keys %d", x.toHex(' ').constData(),
                 y.toHex(' ').constData(), erwartet, eigen ? *eigen : 9, sortierfolge::vergleicheBytes(x, y),
                 schluessel);
        return false;
    };
    // Texts are compared within each list, every one against every one including itself, in both
    // orders.
    for (const QStringList* liste : {&einzeln, &paare})
        for (const QString& a : *liste)
            for (const QString& b : *liste)
                if (!pruefe(a, b))
                    QFAIL("order differs");
    // The fixed seed makes the 100000 random pairs the same on every run, so a failing pair can be
    // reproduced.
    QRandomGenerator zufall(26);
    const auto text = [&] {
        QString t;
        // Lengths run from 0 to 11. Each character is drawn with even odds from the special
        // characters or from the whole code page.
        const int n = int(zufall.bounded(12));
        for (int i = 0; i < n; ++i)
            t += zufall.bounded(2) ? besondere[zufall.bounded(int(besondere.size()))]
                                   : einzeln[zufall.bounded(int(einzeln.size()))][0];
        return t;
    };
    for (int i = 0; i < 100000; ++i) {
        const QString a = text();
        // A common start, as entry lines have.
        const QString b =
            zufall.bounded(2) ? a.left(int(zufall.bounded(int(a.size()) + 1))) + text() : text();
        if (!pruefe(a, b))
            QFAIL("order differs");
    }
    // The count shows that the loops actually ran: the random part alone supplies only 100000
    // comparisons.
    QVERIFY(geprueft > 500000);
    // Outside the code page the table has nothing to say.
    QVERIFY(!sortierfolge::vergleiche(u"ł"_qs, u"l"_qs));
}

void TstSeiten::einordnenAlsBytes_data() {
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QStringList>("neue");
    // Each row gives the page as raw bytes, the new entries, the entries as a sorted list holds
    // them, and the expected entries after merging.
    QTest::addColumn<QStringList>("alte");     // the page's entries as a sorted list holds them
    QTest::addColumn<QStringList>("ergebnis"); // its entries afterwards
    // These old header and footer lines are no entries. The merged page must drop them for the
    // header and footer passed to mit.
    const QByteArray kopf = "<html>\r\n<title>\r\n";
    const QByteArray fuss = "</body>\r\n</html>\r\n";
    QTest::newRow("between") << kopf + "<li>Apfel\r\n<li>Kirsche\r\n" + fuss << QStringList{"<li>Birne"}
                             << QStringList{"<li>Apfel", "<li>Kirsche"}
                             << QStringList{"<li>Apfel", "<li>Birne", "<li>Kirsche"};
    QTest::newRow("first and last") << kopf + "<li>b\r\n<li>c\r\n" + fuss << QStringList{"<li>d", "<li>a"}
                                    << QStringList{"<li>b", "<li>c"}
                                    << QStringList{"<li>a", "<li>b", "<li>c", "<li>d"};
    // New entries that compare equal to old ones go after them, in the order they were given. That
    // yields a, A, then the new A and a, then b.
    QTest::newRow("after the equal ones")
        << kopf + "<li>a\r\n<li>A\r\n<li>b\r\n" + fuss << QStringList{"<li>A", "<li>a"}
        << QStringList{"<li>a", "<li>A", "<li>b"} << QStringList{"<li>a", "<li>A", "<li>A", "<li>a", "<li>b"};
    QTest::newRow("umlauts") << kopf + "<li>Apfel\r\n<li>\xC4ther\r\n<li>Banane\r\n" + fuss
                             << QStringList{"<li>Ast"}
                             << QStringList{"<li>Apfel", u"<li>Äther"_qs, "<li>Banane"}
                             << QStringList{"<li>Apfel", "<li>Ast", u"<li>Äther"_qs, "<li>Banane"};
    // A page edited out of order is listed sorted, and the new entry lands where the sorted order
    // puts it.
    QTest::newRow("edited by hand, out of order")
        << kopf + "<li>z\r\n<li>b\r\n<li>m\r\n" + fuss << QStringList{"<li>c"}
        << QStringList{"<li>b", "<li>m", "<li>z"} << QStringList{"<li>b", "<li>c", "<li>m", "<li>z"};
    // A lone CR, a lone LF, an empty line and a missing final ending all read as plain line
    // breaks. The merged page ends every line in CR LF.
    QTest::newRow("lone line ends, none at the end")
        << QByteArray("<li>a\r<li>c\n\n<li>e") << QStringList{"<li>d"}
        << QStringList{"<li>a", "<li>c", "<li>e"} << QStringList{"<li>a", "<li>c", "<li>d", "<li>e"};
    // The length 24 covers exactly the bytes shown, three NULs included, and every NUL is dropped.
    QTest::newRow("NULs") << QByteArray("<\0li>a\r\n<li>c\0\r\n<li>b\r\n\0", 24) << QStringList{"<li>bb"}
                          << QStringList{"<li>a", "<li>b", "<li>c"}
                          << QStringList{"<li>a", "<li>b", "<li>bb", "<li>c"};
    // ł has no code-page byte, so the new entry is written with a question mark in its place.
    QTest::newRow("a character beyond the code page")
        << kopf + "<li>a\r\n<li>c\r\n" + fuss << QStringList{u"<li>bł"_qs} << QStringList{"<li>a", "<li>c"}
        << QStringList{"<li>a", "<li>b?", "<li>c"};
    // An empty page has no entries, so only the new ones appear, sorted.
    QTest::newRow("no page") << QByteArray() << QStringList{"<li>b", "<li>a"} << QStringList{}
                             << QStringList{"<li>a", "<li>b"};
}

// New entries merged into a page as bytes land where a sorted list puts them; every old entry
// keeps its bytes, every line ends in CR LF, and what is no entry gives way to the new header
// and footer.
void TstSeiten::einordnenAlsBytes() {
    QFETCH(QByteArray, datei);
    QFETCH(QStringList, neue);
    QFETCH(QStringList, alte);
    QFETCH(QStringList, ergebnis);
    // Only entry lines are kept from the parsed bytes. The html and title lines are left out of
    // sortiert.
    const Eintragsseite seite(datei);
    QCOMPARE(seite.sortiert(), alte);
    // The new header contains a line that looks like an entry. It must stay at the top and not be
    // sorted in with the entries.
    const QStringList kopf{"<html>", "<li>Kopf"};
    const QStringList fuss{"</html>"};
    // zusammen must equal the bytes zeilenZuBytes makes of header, expected entries and footer. So
    // every line, old or new, ends in CR LF.
    QCOMPARE(seite.mit(kopf, neue, fuss).zusammen(), zeilenZuBytes(kopf + ergebnis + fuss));
}

void TstSeiten::sortierschluessel_data() {
    QTest::addColumn<QString>("beschreibung");
    QTest::addColumn<QString>("schluessel");
    // The key is always 20 characters: Abc is padded with 17 blanks, 25 characters are cut to
    // their first 20, and an empty description gives 20 blanks.
    QTest::newRow("3") << "Abc"
                       << "Abc                 ";
    QTest::newRow("20") << "12345678901234567890"
                        << "12345678901234567890";
    QTest::newRow("25") << "1234567890123456789012345"
                        << "12345678901234567890";
    QTest::newRow("leer") << "" << QString(20, ' ');
}

void TstSeiten::sortierschluessel() {
    QFETCH(QString, beschreibung);
    QFETCH(QString, schluessel);
    QCOMPARE(pages::sortierschluessel(beschreibung), schluessel);
}

void TstSeiten::eintragszeileByteGenau() {
    // Käse-Rezepte has 12 characters, so its sort attribute carries 8 padding blanks to reach the
    // 20-character key.
    const QString zeile = eintragszeile(u"Käse-Rezepte"_qs, "http://example.org/k?a=1",
                                        "Absender: u1 an PC7 15.12.2026 09:05:00");
    // The description appears twice, as the sort key and as the link text. The title is written
    // unchanged after "title=".
    QCOMPARE(zeilenZuBytes({zeile}),
             QByteArray("<li><a sort=\"K\xE4se-Rezepte        \" href=\"http://example.org/k?a=1\" "
                        "title=\"Absender: u1 an PC7 15.12.2026 09:05:00\">K\xE4se-Rezepte</a><br>\r\n"));
    QVERIFY(istEintrag(zeile));
    // istEintrag matches lowercase "<li>" only, so a line starting "<LI>" is no entry.
    QVERIFY(!istEintrag(u"<LI>x"));
}

void TstSeiten::eintragZerlegen_data() {
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("beschreibung");
    QTest::addColumn<QString>("absender");
    // The first row is a line as eintragszeile writes it. The others are lines it would not write:
    // a title without the sender prefix, a missing title, a missing href, and an unescaped
    // ampersand.
    QTest::newRow("wie geschrieben") << "<li><a sort=\"D                   \" href=\"L\" title=\"Absender: "
                                        "u1 an PC7 15.12.2026 09:05:00\">D</a><br>"
                                     << "L"
                                     << "D"
                                     << "u1 an PC7 15.12.2026 09:05:00";
    // A title without "Absender: " in front gives an empty sender.
    QTest::newRow("kurzer Titel") << "<li><a sort=\"D\" href=\"L\" title=\"Abs\">D</a><br>"
                                  << "L"
                                  << "D"
                                  << "";
    QTest::newRow("ohne title") << "<li><a href=\"L\">D</a><br>"
                                << ""
                                << "D"
                                << "";
    QTest::newRow("ohne href") << "<li><a sort=\"x\" \" title=\"Absender: a\">D</a>"
                               << "a sort=\"x\" "
                               << "D"
                               << "a";
    // Text with an ampersand that was never escaped comes back exactly as it stands.
    QTest::newRow("Altseite mit Rohtext")
        << "<li><a sort=\"x\" href=\"L\" title=\"Absender: a\">Tom & Jerry</a><br>"
        << "L"
        << "Tom & Jerry"
        << "a";
}

void TstSeiten::eintragZerlegen() {
    QFETCH(QString, zeile);
    QFETCH(QString, link);
    QFETCH(QString, beschreibung);
    QFETCH(QString, absender);
    const Eintrag e = zerlegeEintrag(zeile);
    QCOMPARE(e.link, link);
    QCOMPARE(e.beschreibung, beschreibung);
    QCOMPARE(e.absender, absender);
}

// The rows hold quotes, angle brackets, a closing tag, script text, entity-like text, characters
// outside the code page, NUL, Tab and U+FEFF. Escaping has to carry all of them through one line
// and back.
void TstSeiten::maskierenRundreise_data() {
    QTest::addColumn<QString>("beschreibung");
    QTest::addColumn<QString>("link");
    QTest::newRow("Anführung und Klammer") << "Sag \"hallo\">"
                                           << "http://x/\">y";
    QTest::newRow("Ende des Links im Text") << "a</a>b"
                                            << "</a>";
    QTest::newRow("Skript") << "<script>alert(1)</script>"
                            << "javascript:alert(\"x\")";
    QTest::newRow("Entitäten") << "&amp; &lt; &#65; &"
                               << "a&b";
    QTest::newRow("außerhalb der Codepage") << u"Łódź 🙂 ✓"_qs << u"http://ł.pl/"_qs;
    QTest::newRow("NUL und Tab") << QString::fromUtf16(u"a\0b\tc", 5) << "x";
    QTest::newRow("Umlaute und Euro") << u"Grüße für 5 €"_qs << u"C:\\Dokumente\\Übung.pdf"_qs;
    QTest::newRow("U+FEFF ist ein Zeichen") << u"\uFEFFa\uFEFF"_qs << u"\uFEFF"_qs;
    // A value's own quote must not complete one of the reader's markers.
    QTest::newRow("Schlüssel endet auf href=") << "Anleitungen zu href=x"
                                               << "http://x/";
    QTest::newRow("Schlüssel endet auf title=") << "Anleitungen z title=x"
                                                << "http://x/";
    QTest::newRow("Link endet auf title=") << "Suche"
                                           << "https://x.example/?title=";
    QTest::newRow("beginnt mit \" title\"") << " title=x"
                                            << " title";
}

void TstSeiten::maskierenRundreise() {
    QFETCH(QString, beschreibung);
    QFETCH(QString, link);
    // The title repeats the description after the sender prefix. So a clean parse must give the
    // description back as the sender too.
    const QString titel = "Absender: " + beschreibung;
    const QString zeile = eintragszeile(beschreibung, link, titel);
    // One line, representable in the code page, and read back as it was written.
    const QByteArray bytes = zeilenZuBytes({zeile});
    QCOMPARE(zeilenAusBytes(bytes), QStringList{zeile});
    const Eintrag e = zerlegeEintrag(zeile);
    QCOMPARE(e.link, link);
    QCOMPARE(e.beschreibung, beschreibung);
    QCOMPARE(e.absender, beschreibung);
    // Building the line again from the parsed parts must give the same line, so escaping yields
    // the same output for the same input.
    QCOMPARE(eintragszeile(e.beschreibung, e.link, "Absender: " + e.absender), zeile);
}

void TstSeiten::halbesSurrogatpaar() {
    // Pasted text can hold half a pair; it reads back as U+FFFD and stays so at every rewrite.
    const QString halb = QString(QChar(0xD83D)) + QChar(u'x') + QChar(0xDE42);
    const QString zeile = eintragszeile(halb, halb, "Absender: " + halb);
    // Each half is written as the numeric reference 65533.
    QVERIFY(zeile.contains(u">&#65533;x&#65533;</a>"));
    const Eintrag e = zerlegeEintrag(zeile);
    const QString ersetzt = u"\uFFFDx\uFFFD"_qs;
    // Link, description and sender all come back with a replacement character in place of each
    // half.
    QCOMPARE(e, (Eintrag{ersetzt, ersetzt, ersetzt}));
    QCOMPARE(eintragszeile(e.beschreibung, e.link, "Absender: " + e.absender), zeile);
}

void TstSeiten::kopf_data() {
    // index chooses the overview header instead of a category page. jpg and gif tell whether each
    // logo image is present.
    QTest::addColumn<bool>("index");
    QTest::addColumn<bool>("jpg");
    QTest::addColumn<bool>("gif");
    QTest::newRow("unter") << false << true << true;
    QTest::newRow("index ohne Logo") << true << false << false;
    QTest::newRow("index mit gif") << true << false << true;
    QTest::newRow("index mit beiden") << true << true << true;
}

void TstSeiten::kopf() {
    QFETCH(bool, index);
    QFETCH(bool, jpg);
    QFETCH(bool, gif);
    const KopfDaten d{
        "Zeigerle 1.0", "Absender: u1 an PC7", index ? "" : "Musik", "15.12.2026 09:05:00", jpg, gif};
    QByteArray erwartet =
        "<html>\r\n<head>\r\n<meta name=\"generator\" content=\"Zeigerle 1.0\">\r\n"
        "<meta name=\"last entry\" content=\"Absender: u1 an PC7 - 15.12.2026 09:05:00\">\r\n"
        "<title>\r\n";
    // The empty category leaves two blanks after the colon in the index title.
    erwartet += index ? "Automatisch generierte Indexseite:  - Zeigerle 1.0\r\n"
                      : "Automatisch generierte Unterseite: Musik - Zeigerle 1.0\r\n";
    erwartet += "</title>\r\n<style type=\"text/css\">\r\n<!--\r\n"
                "a:link    {text-decoration:none; font-weight:bold;   color:#000088;}\r\n"
                "a:visited {text-decoration:none; font-weight:normal; color:#000088;}\r\n"
                "a:hover   {text-decoration:none; background-color:#FFFF00;}\r\n"
                "-->\r\n</style>\r\n</head>\r\n<body>\r\n";
    // Logos appear only on the index, jpg before gif. A category page gets the back link instead,
    // whatever jpg and gif say.
    if (index) {
        if (jpg)
            erwartet += "<img src=\"_logo.jpg\" align=\"right\">\r\n";
        if (gif)
            erwartet += "<img src=\"_logo.gif\" align=\"right\">\r\n";
    } else {
        erwartet += "<a href=\"index.html\"><b>Zur\xFC"
                    "ck zur \xDC"
                    "bersicht!</b></a><p>\r\n";
    }
    QCOMPARE(zeilenZuBytes(seitenKopf(index ? KopfArt::Index : KopfArt::Unter, d)), erwartet);
    // The footer closes body and html.
    QCOMPARE(zeilenZuBytes(seitenFuss()), QByteArray("</body>\r\n</html>\r\n"));
}

void TstSeiten::adminKopf() {
    const QStringList z = adminSeitenKopf("ZeigerleEditor 1.0", "15.12.2026");
    // The admin header has the same 17 lines as a category-page header. Only the generator, the
    // last-entry meta and the title text differ.
    QCOMPARE(z.size(), 17);
    QCOMPARE(z[2], QString("<meta name=\"generator\" content=\"ZeigerleEditor 1.0\">"));
    QCOMPARE(z[3], QString("<meta name=\"last entry\" content=\"ADMIN - 15.12.2026\">"));
    QCOMPARE(z[5], QString("Automatisch generierte Unterseite: edited by Admin - ZeigerleEditor 1.0"));
    QCOMPARE(z.mid(7, 9), seitenKopf(KopfArt::Unter, {}).mid(7, 9));
    QCOMPARE(z[16], seitenKopf(KopfArt::Unter, {}).last());
}

void TstSeiten::uebersicht_data() {
    QTest::addColumn<QStringList>("rubriken");
    QTest::addColumn<QStringList>("zeilen");
    // A <br> appears before 2 Gamma, after the group starting with 1, but none between 2 Gamma and
    // Kultur. Categories sharing a leading digit stay together.
    QTest::newRow("Gruppen") << QStringList{"1 Alpha", "1 Beta", "2 Gamma", "Kultur", "Kunst"}
                             << QStringList{"<a href=\"1 Alpha.html\">1 Alpha</a><br>",
                                            "<a href=\"1 Beta.html\">1 Beta</a><br>",
                                            "<br>",
                                            "<a href=\"2 Gamma.html\">2 Gamma</a><br>",
                                            "<a href=\"Kultur.html\">Kultur</a><br>",
                                            "<a href=\"Kunst.html\">Kunst</a><br>"};
    QTest::newRow("einbuchstabig") << QStringList{"1 A", "X", "2 B"}
                                   << QStringList{"<a href=\"1 A.html\">1 A</a><br>",
                                                  "<a href=\"X.html\">X</a><br>", "<br>",
                                                  "<a href=\"2 B.html\">2 B</a><br>"};
    QTest::newRow("leer") << QStringList{} << QStringList{};
    // In the href, # becomes %23, % becomes %25 and ? becomes %3F, while the ampersand is
    // HTML-escaped in both places. The umlaut stays as it is.
    QTest::newRow("Sonderzeichen") << QStringList{"C# Tipps", "50% & mehr?", u"Küche"_qs}
                                   << QStringList{
                                          "<a href=\"C%23 Tipps.html\">C# Tipps</a><br>",
                                          "<a href=\"50%25 &amp; mehr%3F.html\">50% &amp; mehr?</a><br>",
                                          u"<a href=\"Küche.html\">Küche</a><br>"_qs};
    // Read as a URL, the first would run when clicked; only the href changes.
    QTest::newRow("Doppelpunkt") << QStringList{"javascript:alert(1)", "1 a:b", "2 C: Tipps"}
                                 << QStringList{
                                        "<a href=\"./javascript:alert(1).html\">javascript:alert(1)</a><br>",
                                        "<br>", "<a href=\"./1 a:b.html\">1 a:b</a><br>", "<br>",
                                        "<a href=\"./2 C: Tipps.html\">2 C: Tipps</a><br>"};
}

void TstSeiten::uebersicht() {
    QFETCH(QStringList, rubriken);
    QFETCH(QStringList, zeilen);
    QCOMPARE(uebersichtZeilen(rubriken), zeilen);
}

void TstSeiten::zeitstempelFormat_data() {
    QTest::addColumn<QDateTime>("zeit");
    QTest::addColumn<QString>("text");
    // The date is always dd.MM.yyyy. The time is added only when the instant is not midnight to
    // the second.
    QTest::newRow("Vormittag") << QDateTime(QDate(2026, 12, 15), QTime(9, 5, 0)) << "15.12.2026 09:05:00";
    QTest::newRow("Mitternacht") << QDateTime(QDate(2026, 1, 2), QTime(0, 0, 0)) << "02.01.2026";
    // Milliseconds do not count, so 00:00:00.999 still prints as a bare date.
    QTest::newRow("erste Sekunde danach")
        << QDateTime(QDate(2026, 1, 2), QTime(0, 0, 0, 999)) << "02.01.2026";
    QTest::newRow("eine Sekunde nach")
        << QDateTime(QDate(2026, 1, 2), QTime(0, 0, 1)) << "02.01.2026 00:00:01";
}

void TstSeiten::zeitstempelFormat() {
    QFETCH(QDateTime, zeit);
    QFETCH(QString, text);
    QCOMPARE(zeitstempel(zeit), text);
    // setzeUhr swaps the clock that zeitstempel() reads without an argument. It is set back to the
    // current time afterwards, so the fixed time does not reach later tests.
    setzeUhr([zeit] { return zeit; });
    QCOMPARE(zeitstempel(), text);
    setzeUhr([] { return QDateTime::currentDateTime(); });
}

void TstSeiten::textRegeln_data() {
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("anzahl");
    QTest::addColumn<QString>("ergebnis");
    // kopie counts from 1: start 2 with count 3 on abcdef gives bcd.
    QTest::newRow("mitte") << qsizetype(2) << qsizetype(3) << "bcd";
    // A start below 1 is raised to 1 without shortening the count, so start -4 with count 2 still
    // gives ab.
    QTest::newRow("start unter 1") << qsizetype(-4) << qsizetype(2) << "ab";
    QTest::newRow("anzahl unter 1") << qsizetype(2) << qsizetype(-1) << "";
    // A count past the end stops at the end, so start 5 with count 10 gives ef. A start past the
    // last character gives an empty text.
    QTest::newRow("über das Ende") << qsizetype(5) << qsizetype(10) << "ef";
    QTest::newRow("start hinter dem Ende") << qsizetype(7) << qsizetype(1) << "";
}

void TstSeiten::textRegeln() {
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, anzahl);
    QFETCH(QString, ergebnis);
    QCOMPARE(kopie(u"abcdef", start, anzahl), ergebnis);
    // position is 1-based and finds the first match: cd in abcdcd is at 3. No match gives 0.
    QCOMPARE(position(u"cd", u"abcdcd"), qsizetype(3));
    QCOMPARE(position(u"x", u"abc"), qsizetype(0));
    // Tab, blanks, control characters and CR LF are stripped from both ends, while the inner blank
    // stays.
    QCOMPARE(trimmen(QString::fromUtf16(u"\t \x01 a b \r\n", 10)), QString("a b"));
}

void TstSeiten::schreibregel() {
    Testordner ordner;
    Zeilenliste z;
    z.addAll({"a", u"ü"_qs});
    // speichereSeite writes the code-page bytes with CR LF and leaves the page read-only.
    speichereSeite(z, "Musik.html");
    QCOMPARE(Testordner::lies("Musik.html"), QByteArray("a\r\n\xFC\r\n"));
    QVERIFY(Testordner::istSchreibgeschuetzt("Musik.html"));
    // A read-only page is written again: its write bit is restored first.
    z.add("b");
    speichereSeite(z, "Musik.html");
    QCOMPARE(Testordner::lies("Musik.html"), QByteArray("a\r\n\xFC\r\nb\r\n"));
    QVERIFY(Testordner::istSchreibgeschuetzt("Musik.html"));
    // An empty list writes a file of zero bytes, with no lone line ending.
    Zeilenliste leer;
    leer.save("leer.txt");
    QCOMPARE(QFileInfo("leer.txt").size(), 0);
    // Nothing is left behind by the replacement.
    QCOMPARE(testhilfe::ordnerinhalt(), (QStringList{"leer.txt", "Musik.html"}));
}

void TstSeiten::ladenErsetztUndMeldetFehler() {
    Testordner ordner;
    Zeilenliste z;
    z.add("alt");
    // A failed load throws with the "cannot be opened" text and keeps the list's earlier content.
    try {
        z.load("fehlt.html");
        QFAIL("missing file read");
    } catch (const DateiFehler& f) {
        QCOMPARE(f.text(), u"Datei fehlt.html kann nicht geöffnet werden"_qs);
    }
    QCOMPARE(z.zeilen(), QStringList{"alt"});
    // A folder carries a page's name, yet dateiExistiert does not count it as a file, and saving
    // over it throws.
    QDir().mkdir("ordner.html");
    QVERIFY(!dateiExistiert("ordner.html"));
    try {
        z.save("ordner.html");
        QFAIL("saved over a folder");
    } catch (const DateiFehler& f) {
        QCOMPARE(f.text(), u"Datei ordner.html kann nicht erstellt werden"_qs);
    }
}

void TstSeiten::reineNamen_data() {
    QTest::addColumn<QString>("name");
    // Each name either leaves the folder, is written in a form the code does not accept
    // (backslash), is only dots, is empty, or holds a control character.
    QTest::newRow("eltern") << "../x.html";
    QTest::newRow("absolut") << "/tmp/x.html";
    QTest::newRow("backslash") << "a\\b.html";
    QTest::newRow("punkt") << ".";
    QTest::newRow("punktpunkt") << "..";
    QTest::newRow("leer") << "";
    QTest::newRow("steuerzeichen") << "a\nb.html";
}

void TstSeiten::reineNamen() {
    QFETCH(QString, name);
    Testordner ordner;
    // Working inside sub means that any write escaping through ".." lands in the parent. The
    // parent is checked for files once the test returns to it.
    QDir().mkdir("sub");
    QDir::setCurrent("sub");
    Zeilenliste z;
    z.add("x");
    QVERIFY_THROWS_EXCEPTION(DateiFehler, z.save(name));
    QVERIFY_THROWS_EXCEPTION(DateiFehler, z.load(name));
    QVERIFY(!dateiExistiert(name));
    QDir::setCurrent("..");
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{});
    // Blanks inside and at the ends still make a plain name.
    QVERIFY(istReinerName(" Musik .html"));
}

void TstSeiten::rubrikTaugt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taugt");
    // 255 minus the 5 characters of ".html" leaves 250 for the longest usable category name.
    const qsizetype laengste = 255 - qsizetype(std::strlen(".html"));
    QTest::newRow("gewöhnlich") << "1 Musik & Film" << true;
    QTest::newRow("Umlaut") << u"Küche"_qs << true;
    QTest::newRow("Blanks außen") << " Musik " << true;
    QTest::newRow("Doppelpunkt") << "javascript:void(0)" << true;
    QTest::newRow("Punkt vorn") << ".NET" << true;
    QTest::newRow("ähnlich wie index") << "index2" << true;
    QTest::newRow("index") << "index" << false;
    QTest::newRow("INDEX") << "INDEX" << false;
    QTest::newRow("Index") << "Index" << false;
    QTest::newRow("_hilfe") << "_hilfe" << false;
    QTest::newRow("_Hilfe") << "_Hilfe" << false;
    // Names of the lock and temporary-copy form, starting with ".~", are refused as categories. A
    // single leading dot, as in .NET, is accepted.
    QTest::newRow("Sperrname") << ".~Musik.html.lock" << false;
    QTest::newRow("Name einer Kopie") << ".~Musik.html.zgtmp-AbC123" << false;
    QTest::newRow("Schrägstrich") << "a/b" << false;
    QTest::newRow("nach oben") << "../x" << false;
    QTest::newRow("Backslash") << "a\\b" << false;
    QTest::newRow("Tab") << "a\tb" << false;
    QTest::newRow("Steuerzeichen am Ende") << "Musik\x01" << false;
    QTest::newRow("DEL") << "a\x7F" << false;
    QTest::newRow("C1") << u"a\u0085b"_qs << false;
    QTest::newRow("außerhalb der Codepage") << u"Łódź"_qs << false;
    QTest::newRow("Emoji") << u"🙂"_qs << false;
    QTest::newRow("längste") << QString(laengste, u'x') << true;
    QTest::newRow("ein Zeichen zu lang") << QString(laengste + 1, u'x') << false;
    // If ü counts as two bytes, 126 of them weigh 252 and pass the 250 limit, although they are
    // only 126 characters.
    QTest::newRow("Umlaute zählen doppelt") << QString(laengste / 2 + 1, u'ü') << false;
    QTest::newRow("ein Megabyte") << QString(1 << 20, u'x') << false;
}

// Usable names keep their order and their duplicates. An unusable name listed twice is reported
// only once.
void TstSeiten::rubrikTaugt() {
    QFETCH(QString, name);
    QFETCH(bool, taugt);
    QCOMPARE(pages::rubrikTaugt(name), taugt);
    QStringList uebergangen;
    QCOMPARE(tauglicheRubriken({"A", name, "Z", name}, &uebergangen),
             taugt ? QStringList({"A", name, "Z", name}) : QStringList({"A", "Z"}));
    QCOMPARE(uebergangen, taugt ? QStringList() : QStringList{name});
}

void TstSeiten::uebergangenMeldung() {
    // The third name has 63 characters and must be cut to 60 plus an ellipsis. The tab in the
    // second name shows as a replacement character.
    QStringList namen{"index", "a\tb", QString(61, u'x') + "yz"};
    QCOMPARE(uebergangenText(namen),
             u"Diese Rubriken werden übergangen, weil ihr Name nicht als Dateiname taugt: „index“, "
             u"„a\uFFFDb“, „"_qs +
                 QString(60, u'x') + u"…“."_qs);
    // Blank lines vanish at the rewrite and are not named.
    QStringList uebergangen;
    // A control character alone, and blanks with a tab, count as blank lines.
    tauglicheRubriken({"\x01", "  \t", "Musik"}, &uebergangen);
    QCOMPARE(uebergangen, QStringList());
    // With 15 names, the first ten are quoted, the last being a/6, and the 5 remaining are
    // counted.
    for (int i = 0; i < 12; ++i)
        namen << QString("a/%1").arg(i);
    QVERIFY(uebergangenText(namen).endsWith(u"„a/6“ und 5 weitere."_qs));
}

// The one rule every walk over the pages takes: a category with a page of its own, once, in the
// list's order; its page there when the folder holds anything of that name.
void TstSeiten::seitenDerWebsite() {
    Testordner ordner;
    for (const char* name : {"Musik.html", "index.html", "Sport.html", "Zeta.html"})
        Testordner::schreibe(name, "x\r\n");
    QVERIFY(QDir().mkdir("Ordner.html"));
    // seitenRubriken drops the blanks line, index, a/b and the second Musik. It keeps Fehlt, which
    // has no file, and MUSIK, which differs in case.
    const QStringList liste{"Sport", "Musik", "  ", "index", "Fehlt", "Musik", "a/b", "Ordner", "MUSIK"};
    QCOMPARE(Website::seitenRubriken(liste), (QStringList{"Sport", "Musik", "Fehlt", "Ordner", "MUSIK"}));
    // Where the file system ignores case (Windows, SMB, exFAT), Musik.html is MUSIK's page as well.
    const bool ohneGrossKlein = QFileInfo::exists("MUSIK.html");
    // Zeta.html is not in the list, and index is excluded though its file exists. A folder named
    // Ordner.html counts as Ordner's page.
    QCOMPARE(Website::rubrikenMitSeite(liste), ohneGrossKlein
                                                   ? QStringList({"Sport", "Musik", "Ordner", "MUSIK"})
                                                   : QStringList({"Sport", "Musik", "Ordner"}));
    // Reading entries from a folder throws instead of yielding an empty page.
    QVERIFY_THROWS_EXCEPTION(DateiFehler, Website::eintraege("Ordner.html"));
}

void TstSeiten::gekuerzt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kurz");
    QTest::newRow("kurz") << "Musik"
                          << "Musik";
    // Up to 60 characters are kept unchanged, while 61 are cut to 60 with an ellipsis added.
    QTest::newRow("genau 60") << QString(60, u'a') << QString(60, u'a');
    QTest::newRow("61") << QString(61, u'a') << QString(60, u'a') + u'…';
    // 59 letters and two surrogate pairs make 61 characters. The cut keeps 60, so the first emoji
    // stays whole rather than losing half its pair.
    QTest::newRow("Paar an der Grenze")
        << QString(59, u'a') + u"🙂🙂"_qs << QString(59, u'a') + u"🙂…"_qs;
}

void TstSeiten::gekuerzt() {
    QFETCH(QString, text);
    QFETCH(QString, kurz);
    QCOMPARE(pages::gekuerzt(text), kurz);
    // The error text names the file in its shortened form.
    QCOMPARE(DateiFehler::erstellen(text + ".html").text(),
             "Datei " + pages::gekuerzt(text + ".html") + " kann nicht erstellt werden");
}

void TstSeiten::rubrikenliste_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("zeilen");
    // utf8 is the encoding the reader settled on. geschrieben is what writing the read lines back
    // produces.
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QByteArray>("geschrieben"); // the same lines written back
    // Without a BOM and with no valid multi-byte UTF-8, the bytes are taken as code page. Pure
    // ASCII is taken the same way.
    QTest::newRow("Codepage") << QByteArray("K\xFC"
                                            "che\r\nMusik")
                              << QStringList{u"Küche"_qs, "Musik"} << false
                              << QByteArray("K\xFC"
                                            "che\r\nMusik\r\n");
    QTest::newRow("nur ASCII") << QByteArray("Musik\n") << QStringList{"Musik"} << false
                               << QByteArray("Musik\r\n");
    // Valid UTF-8 with non-ASCII is read as UTF-8. It is written back in the code page when every
    // line fits there.
    QTest::newRow("UTF-8") << QByteArray("K\xC3\xBC"
                                         "che\r\n\xE2\x82\xAC\r\n")
                           << QStringList{u"Küche"_qs, u"€"_qs} << true
                           << QByteArray("K\xFC"
                                         "che\r\n\x80\r\n");
    QTest::newRow("UTF-8 mit BOM, nur ASCII")
        << QByteArray("\xEF\xBB\xBFMusik\r\n") << QStringList{"Musik"} << true << QByteArray("Musik\r\n");
    QTest::newRow("UTF-8 mit BOM") << QByteArray("\xEF\xBB\xBF"
                                                 "Stra\xC3\x9F"
                                                 "e\r\n")
                                   << QStringList{u"Straße"_qs} << true
                                   << QByteArray("Stra\xDF"
                                                 "e\r\n");
    // Written in the code page, this line would turn into "?": the list stays as it was.
    QTest::newRow("außerhalb der Codepage bleibt UTF-8") << QByteArray("\xEF\xBB\xBF\xC5\x81\xC3\xB3"
                                                                       "d\xC5\xBA\r\nK\xC3\xBC"
                                                                       "che\n")
                                                         << QStringList{u"Łódź"_qs, u"Küche"_qs} << true
                                                         << QByteArray("\xEF\xBB\xBF\xC5\x81\xC3\xB3"
                                                                       "d\xC5\xBA\r\nK\xC3\xBC"
                                                                       "che\r\n");
    // A mark after the first line is kept as the character U+FEFF. Its line is written back with
    // the same three bytes, and no mark is added in front.
    QTest::newRow("BOM mitten in der Liste ist ein Zeichen") << QByteArray("a\r\n\xEF\xBB\xBF"
                                                                           "b\r\n")
                                                             << QStringList{"a", u"\uFEFFb"_qs} << true
                                                             << QByteArray("a\r\n\xEF\xBB\xBF"
                                                                           "b\r\n");
    // The NUL is dropped before the UTF-8 check, so the lone byte does not spoil the decoding.
    QTest::newRow("NUL wie bisher") << QByteArray("K\xC3\xBC\0che\r\n", 9) << QStringList{u"Küche"_qs} << true
                                    << QByteArray("K\xFC"
                                                  "che\r\n");
    // In the code page these bytes would read as UTF-8 "ü" next time.
    QTest::newRow("UTF-8, das in der Codepage wie UTF-8 aussähe")
        << QByteArray("\xC3\x83\xC2\xBC\r\n") << QStringList{u"Ã¼"_qs} << true
        << QByteArray("\xC3\x83\xC2\xBC\r\n");
    // One byte that is not valid UTF-8 makes the whole file code page, so the UTF-8-looking pair
    // reads as two characters.
    QTest::newRow("gemischt: Codepage")
        << QByteArray("\xC3\xBC\r\n\xFC\r\n") << QStringList{u"Ã¼"_qs, u"ü"_qs} << false
        << QByteArray("\xC3\xBC\r\n\xFC\r\n");
    // An overlong form and an encoded surrogate are rejected as UTF-8, and each file falls back to
    // the code page.
    QTest::newRow("überlange Form: Codepage")
        << QByteArray("\xC0\xAF\r\n") << QStringList{u"À¯"_qs} << false << QByteArray("\xC0\xAF\r\n");
    QTest::newRow("Surrogat: Codepage") << QByteArray("\xED\xA0\x80\r\n") << QStringList{u"í\u00A0€"_qs}
                                        << false << QByteArray("\xED\xA0\x80\r\n");
    // A BOM followed by invalid UTF-8 does not force UTF-8. The BOM's three bytes become three
    // code-page characters.
    QTest::newRow("BOM, dann ungültig: Codepage")
        << QByteArray("\xEF\xBB\xBF\xFC\r\n") << QStringList{u"ï»¿ü"_qs} << false
        << QByteArray("\xEF\xBB\xBF\xFC\r\n");
}

void TstSeiten::rubrikenliste() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, zeilen);
    QFETCH(bool, utf8);
    QFETCH(QByteArray, geschrieben);
    Rubrikenliste gelesen = rubrikenAusBytes(bytes);
    QCOMPARE(gelesen.zeilen, zeilen);
    QCOMPARE(gelesen.utf8, utf8);
    // The file is written once, then read back again. The second read must give the same lines,
    // encoding and BOM flag, so a further save leaves the file as it is.
    QCOMPARE(rubrikenZuBytes(gelesen), geschrieben);
    const Rubrikenliste wieder = rubrikenAusBytes(geschrieben);
    QCOMPARE(wieder.zeilen, zeilen);
    QCOMPARE(wieder.utf8, gelesen.utf8);
    QCOMPARE(wieder.bom, gelesen.bom);
}

void TstSeiten::rubrikenlisteFefVorn() {
    // Sorted to the front, a line that starts with U+FEFF needs the mark before it, or the next
    // read would take its first character for one.
    Rubrikenliste liste{{u"\uFEFFa"_qs, u"Łódź"_qs}, true, false};
    const QByteArray bytes = rubrikenZuBytes(liste);
    // The first three bytes are the file's mark. The next three are the line's own U+FEFF.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF\xEF\xBB\xBF"));
    QCOMPARE(rubrikenAusBytes(bytes).zeilen, liste.zeilen);
}

void TstSeiten::skriptLink_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("skript");
    // The javascript, vbscript and data schemes are found in any case. A data link counts even
    // with nothing after the colon.
    QTest::newRow("javascript") << "javascript:alert(1)" << true;
    QTest::newRow("Großbuchstaben") << "JaVaScRiPt:alert(1)" << true;
    // Leading NUL, other control characters and blanks are skipped before the scheme.
    QTest::newRow("Blanks und Steuerzeichen davor")
        << QString(QChar(0)) + "\x01 \x1F\tjavascript:alert(1) \r\n"
        << true;
    // Tab, CR and LF inside the scheme are removed before it is checked.
    QTest::newRow("Tab und Zeilenende darin") << "ja\tva\r\nscr\nipt:alert(1)" << true;
    QTest::newRow("vbscript") << "vbscript:msgbox(1)" << true;
    QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << true;
    QTest::newRow("DATA leer") << "DATA:" << true;
    QTest::newRow("http") << "https://x.example/?q=javascript:1" << false;
    QTest::newRow("file") << "file:///home/u1/a.pdf" << false;
    QTest::newRow("mailto") << "mailto:u1@x.example" << false;
    QTest::newRow("Pfad") << "/home/u1/javascript:x" << false;
    QTest::newRow("Laufwerk") << u"C:\\Dokumente\\Übung.pdf"_qs << false;
    QTest::newRow("Freigabe") << "\\\\server\\share\\a.pdf" << false;
    QTest::newRow("ohne Doppelpunkt") << "javascript.html" << false;
    QTest::newRow("anderes Schema") << "x-javascript:1" << false;
    // A blank inside, a no-break space in front, a long s in place of s, or a leading digit makes
    // a different scheme or no scheme, so none of these counts as a script link.
    QTest::newRow("Blank darin") << "java script:alert(1)" << false;
    QTest::newRow("NBSP davor ist kein Blank") << u"\u00A0javascript:alert(1)"_qs << false;
    QTest::newRow("langes s ist kein s") << u"java\u017Fcript:alert(1)"_qs << false;
    QTest::newRow("Ziffer vorn") << "1javascript:alert(1)" << false;
    QTest::newRow("leer") << "" << false;
}

void TstSeiten::skriptLink() {
    QFETCH(QString, link);
    QFETCH(bool, skript);
    QCOMPARE(istSkriptLink(link), skript);
}

void TstSeiten::sperreWartetBegrenzt() {
    Testordner ordner;
    const int alt = SeitenSperre::wartezeit();
    // A short wait makes the refused second lock fail quickly. The old wait is put back
    // afterwards.
    SeitenSperre::setzeWartezeit(200);
    {
        SeitenSperre erste("Musik.html");
        // The lock exists as a file under its own name while it is held.
        QVERIFY(QFile::exists(SeitenSperre::sperrName("Musik.html")));
        // A second lock on the same page gives up after the wait with SperrFehler.
        QVERIFY_THROWS_EXCEPTION(SperrFehler, SeitenSperre("Musik.html"));
        SeitenSperre andere("Sport.html"); // other pages are not held up
    }
    // Leaving the block released the first lock, so the same page can be locked again.
    SeitenSperre wieder("Musik.html");
    SeitenSperre::setzeWartezeit(alt);
    // A lock name never ends in .html, so it is never taken for a page.
    QVERIFY(!SeitenSperre::sperrName("Musik.html").endsWith(".html"));
}

void TstSeiten::resteAbgebrochenerSchreiber_data() {
    QTest::addColumn<QString>("datei");
    // alt decides whether the file's age is set just over or just under the stale time.
    QTest::addColumn<bool>("alt");         // older than the lock's stale time
    QTest::addColumn<bool>("wegMitSeite"); // removed when the page lock of Musik.html sweeps
    // wegBeimStart tells whether a sweep of all pages' leftovers removes the file.
    QTest::addColumn<bool>("wegBeimStart");
    const QString lang = QString(240, u'x') + ".html";
    // Only temporary copies and prepared locks are swept, once they are old. Backups, the lock
    // itself, older copy names, five-character suffixes and a marker inside the name always stay.
    QTest::newRow("eigene Kopie, alt") << ".~Musik.html.zgtmp-AbC123" << true << true << true;
    QTest::newRow("eigene Kopie, frisch") << ".~Musik.html.zgtmp-AbC123" << false << false << false;
    QTest::newRow("Kopie einer anderen Seite") << ".~Sport.html.zgtmp-Qw12Er" << true << false << true;
    QTest::newRow("Kopie der Rubrikenliste") << ".~_rubriken.txt.zgtmp-Zz99aa" << true << false << true;
    // The long name is 245 characters. restPraefix supplies the start of its copies' names, to
    // which a six-character suffix is added.
    QTest::newRow("Kopie einer Seite mit langem Namen")
        << restPraefix(lang) + "Zz99aa" << true << false << true;
    QTest::newRow("Sicherung .backup") << "Musik.html.backup" << true << false << false;
    QTest::newRow("Sicherung .orig12") << "Musik.html.orig12" << true << false << false;
    QTest::newRow("Name früherer Kopien") << "Musik.html.AbC123" << true << false << false;
    QTest::newRow("Sicherung der Rubrikenliste") << "_rubriken.txt.sicher" << true << false << false;
    QTest::newRow("Sperrdatei") << ".~Musik.html.lock" << true << false << false;
    // A lock a writer killed while waiting had made ready.
    QTest::newRow("bereitgelegte Sperre, alt") << ".~Musik.html.lock.neu-AbC123" << true << true << true;
    QTest::newRow("bereitgelegte Sperre, frisch")
        << ".~Musik.html.lock.neu-AbC123" << false << false << false;
    QTest::newRow("bereitgelegte Sperre einer anderen Seite")
        << ".~Sport.html.lock.neu-AbC123" << true << false << true;
    QTest::newRow("fünf Zeichen") << ".~Musik.html.zgtmp-AbC12" << true << false << false;
    QTest::newRow("Marke mitten im Namen") << ".~Musik.html.zgtmp-AbC123.txt" << true << false << false;
}

void TstSeiten::resteAbgebrochenerSchreiber() {
    QFETCH(QString, datei);
    QFETCH(bool, alt);
    QFETCH(bool, wegMitSeite);
    QFETCH(bool, wegBeimStart);
    const auto lege = [&] {
        // A prepared lock is a directory holding an owner file. Every other leftover is a plain
        // file.
        if (datei.contains(SeitenSperre::vorbereitungsMarke)) {
            QDir().mkdir(datei);
            Testordner::schreibe(datei + "/" + SeitenSperre::besitzerName, "4242\nzeigerle\npc\n");
        } else {
            Testordner::schreibe(datei, "x");
        }
        // Just over the stale time, or just under it.
        QVERIFY(testhilfe::altere(datei, SeitenSperre::staleZeitMs + (alt ? 5000 : -5000)));
    };
    Testordner ordner;
    Testordner::schreibe("Musik.html", "seite");
    lege();
    // A page's own sweep removes only old leftovers of that page.
    raeumeReste("Musik.html");
    QCOMPARE(QFile::exists(datei), !wegMitSeite);
    lege();
    // The full sweep removes old leftovers of any page or list. The page itself must keep its
    // content.
    raeumeAlleReste();
    QCOMPARE(QFile::exists(datei), !wegBeimStart);
    QCOMPARE(Testordner::lies("Musik.html"), QByteArray("seite"));
    // The long name's own lock sweeps its copies too.
    if (datei.size() > 200) {
        lege();
        raeumeReste(QString(240, u'x') + ".html");
        QVERIFY(!QFile::exists(datei));
    }
}

QTEST_GUILESS_MAIN(TstSeiten)
#include "tst_seiten.moc"
