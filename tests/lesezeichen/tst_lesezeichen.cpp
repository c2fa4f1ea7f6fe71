// Bookmark files both ways through the library the editor and the command line use: the format
// as browsers write it, the round trip through a second site, the import's rules and hostile
// files. Runs in a fixed time zone with summer time (CET/CEST, no tzdata needed).
#include "ausfuhr.h"
#include "dateifehler.h"
#include "einfuhr.h"
#include "lesezeichendatei.h"
#include "seite.h"
#include "testdateien.h"
#include "testordner.h"
#include "website.h"
#include "zeilenliste.h"
#include "zeitstempel.h"

#include <QtTest>

#include <malloc.h>

using namespace lesezeichen;

namespace {

const pages::Sitzung importeur{"ZeigerleEditor 1.0", "Absender: u2 an PC8"};
const QDateTime jetzt(QDate(2026, 12, 16), QTime(8, 0, 0));

QByteArray lies(const QString& name) {
    return Testordner::lies(name);
}

QByteArray fixture(const char* name) {
    return lies(QFINDTESTDATA(QString("daten/") + name));
}

// Every file of the folder with its bytes, to see that nothing changed.
QMap<QString, QByteArray> ordnerInhalt() {
    QMap<QString, QByteArray> inhalt;
    for (const QString& n : QDir().entryList(QDir::Files | QDir::Hidden | QDir::System))
        inhalt[n] = lies(n);
    return inhalt;
}

QList<pages::Eintrag> eintraege(const QString& rubrik) {
    QList<pages::Eintrag> liste;
    for (const QString& z : pages::zeilenAusBytes(lies(pages::seitenName(rubrik))))
        if (pages::istEintrag(z))
            liste << pages::zerlegeEintrag(z);
    return liste;
}

QStringList links(const QString& rubrik) {
    QStringList l;
    for (const pages::Eintrag& e : eintraege(rubrik))
        l << e.link;
    return l;
}

Bilanz importiere(const QByteArray& datei, const Einstellung& einstellung = {}) {
    Testordner::schreibe("../import.html", datei);
    const Plan plan = planeEinfuhr(ladeLesezeichen("../import.html"), einstellung);
    const Bilanz nachher = fuehreAus(plan, importeur);
    if (!(nachher == plan.bilanz))
        qWarning("figures before and after differ");
    return nachher;
}

QByteArray datei(const QByteArray& rumpf) {
    return "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE>\n<DL><p>\n" + rumpf +
           "\n</DL><p>\n";
}

// A site folder "site" inside the test folder, so that files can lie beside it.
struct Site {
    Testordner ordner;
    Site() {
        QDir().mkdir("site");
        QDir::setCurrent("site");
    }
};

} // namespace

Q_DECLARE_METATYPE(lesezeichen::Bilanz)
Q_DECLARE_METATYPE(lesezeichen::Lesezeichen)

namespace lesezeichen {
char* toString(const Bilanz& b) {
    return QTest::toString(bilanzText(b));
}
} // namespace lesezeichen

class TstLesezeichen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void stempelZurueck_data();
    void stempelZurueck();
    void stempelUmDieUmstellung();
    void browserDateien_data();
    void browserDateien();
    void rundreise();
    void einfuhrRegeln();
    void alleInEine();
    void ausfuhrEinerSeite();
    void pfadeHinUndZurueck_data();
    void pfadeHinUndZurueck();
    void feindlicheDateien_data();
    void feindlicheDateien();
    void keineLesezeichenDatei_data();
    void keineLesezeichenDatei();
    void grosseDatei();
    void tiefeOrdner();
    void zuGrosseDatei();
};

void TstLesezeichen::initTestCase() {
    QCOMPARE(QDateTime::fromSecsSinceEpoch(1765789500).time(), QTime(10, 5, 0)); // the zone is set
}

void TstLesezeichen::init() {
    pages::setzeUhr([] { return jetzt; });
}

void TstLesezeichen::stempelZurueck_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("zeit"); // invalid: no stamp at the end
    const QDateTime zeit(QDate(2026, 12, 15), QTime(9, 5, 0));
    QTest::newRow("Eintrag") << "u1 an PC7 15.12.2026 09:05:00" << zeit;
    QTest::newRow("nur Datum, Mitternacht")
        << "u1 an PC7 15.12.2026" << QDateTime(QDate(2026, 12, 15), QTime(0, 0));
    QTest::newRow("Editor") << "ADMIN 15.12.2026 09:05:00" << zeit;
    QTest::newRow("nur der Stempel") << "15.12.2026 09:05:00" << zeit;
    QTest::newRow("Sommerzeit") << "u1 an PC7 01.07.2026 23:59:59"
                                << QDateTime(QDate(2026, 7, 1), QTime(23, 59, 59));
    QTest::newRow("Rechnername wie ein Datum")
        << "u1 an 01.01.2000 15.12.2026" << QDateTime(QDate(2026, 12, 15), QTime(0, 0));
    QTest::newRow("kein Tag 32") << "u1 an PC7 32.12.2026 09:05:00" << QDateTime();
    QTest::newRow("Stunde einstellig") << "u1 an PC7 15.12.2026 9:05:00" << QDateTime();
    QTest::newRow("zweistelliges Jahr") << "u1 an PC7 15.12.26" << QDateTime();
    QTest::newRow("kein Stempel") << "u1 an PC7" << QDateTime();
    QTest::newRow("leer") << "" << QDateTime();
    QTest::newRow("Leerzeichen danach") << "u1 an PC7 15.12.2026 09:05:00 " << QDateTime();
}

void TstLesezeichen::stempelZurueck() {
    QFETCH(QString, text);
    QFETCH(QDateTime, zeit);
    const QDateTime gelesen = pages::zeitAmEnde(text);
    QCOMPARE(gelesen, zeit);
    QCOMPARE(pages::sekundenAmEnde(text),
             zeit.isValid() ? std::optional<qint64>(zeit.toSecsSinceEpoch()) : std::optional<qint64>());
    if (zeit.isValid()) // and written the same way again
        QVERIFY(text.endsWith(pages::zeitstempel(gelesen)));
}

// The conversions that read the zone once give what the system's local time gives, also in the
// hours around both changes of the offset (the suite runs this in a zone that has them).
void TstLesezeichen::stempelUmDieUmstellung() {
    for (const qint64 umstellung : {qint64(1774746000), qint64(1792890000)}) {
        for (qint64 s = umstellung - 7200; s <= umstellung + 7200; s += 900) {
            const QString stempel = pages::zeitstempelAus(s);
            QCOMPARE(stempel, pages::zeitstempel(QDateTime::fromSecsSinceEpoch(s)));
            const QString text = "u1 an PC7 " + stempel;
            QCOMPARE(pages::sekundenAmEnde(text), pages::zeitAmEnde(text).toSecsSinceEpoch());
        }
    }
}

void TstLesezeichen::browserDateien_data() {
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QList<Lesezeichen>>("erwartet");
    QTest::newRow("Firefox")
        << fixture("firefox.html")
        << QList<Lesezeichen>{
               {"https://www.mozilla.org/de/about/", u"Über Mozilla"_qs, "", {}, 1765789500},
               {"place:sort=8&maxResults=10", "Meistbesucht", "", {}, 1765789500},
               {"https://rezepte.example/suppe?a=1&b=2",
                "Suppe <heiß> \"schnell\" 'lecker'",
                "Nur im Winter",
                {u"Küche & Keller"_qs},
                1765789455},
               {"http://wein.example/", "", "", {u"Küche & Keller"_qs, "Wein"}, 1765789460},
               {"https://www.debian.org/", "Debian", "", {"Lesezeichen-Symbolleiste"}, 1765789470},
               {"javascript:void(document.title)",
                "Bookmarklet",
                "",
                {"Lesezeichen-Symbolleiste"},
                1765789470},
           };
    QTest::newRow("Chromium")
        << fixture("chromium.html")
        << QList<Lesezeichen>{
               {"https://www.debian.org/", "Debian", "", {"Lesezeichenleiste"}, 1765789470},
               {"https://werkzeug.example/a&b",
                "Tom & Jerry's <Werkzeug>",
                "",
                {"Lesezeichenleiste", "Werkzeuge"},
                1765789480},
               {"file:///home/u1/Notizen.txt", "Notizen", "", {"Lesezeichenleiste", "Werkzeuge"}, 1765789481},
               {"https://andere.example/", "Weitere", "", {}, 1765789490},
               {"chrome://settings/", "Einstellungen", "", {}, 1765789491},
           };
    // As bookmark managers and hand-edited files have it: lower case, other quotes, dates in
    // milliseconds, a note over two lines, Windows-1252 bytes, a title with a line break.
    QTest::newRow("klein geschrieben, Windows-1252")
        << QByteArray("<!doctype netscape-bookmark-file-1>\r\n<dl>\r\n<dt><h3>M\xFCll</h3>\r\n<dl>\r\n"
                      "<dt><a href='http://a.example/' add_date=1765789500000>A\r\n  eins</a>\r\n"
                      "<dd>Zeile eins\r\nZeile zwei\r\n"
                      "<dt><a HREF=\"http://b.example/\" ADD_DATE=\"kaputt\">  B</a>\r\n</dl>\r\n</dl>\r\n")
        << QList<Lesezeichen>{
               {"http://a.example/", "A eins", "Zeile eins Zeile zwei", {u"Müll"_qs}, 1765789500},
               {"http://b.example/", "  B", "", {u"Müll"_qs}, ohneDatum}};
}

void TstLesezeichen::browserDateien() {
    QFETCH(QByteArray, datei);
    QFETCH(QList<Lesezeichen>, erwartet);
    QVERIFY(istLesezeichenDatei(datei));
    const QList<Lesezeichen> gelesen = leseLesezeichen(datei);
    QCOMPARE(gelesen.size(), erwartet.size());
    for (qsizetype i = 0; i < gelesen.size(); ++i) {
        QCOMPARE(gelesen[i].link, erwartet[i].link);
        QCOMPARE(gelesen[i].titel, erwartet[i].titel);
        QCOMPARE(gelesen[i].notiz, erwartet[i].notiz);
        QCOMPARE(gelesen[i].ordner, erwartet[i].ordner);
        QCOMPARE(gelesen[i].datum, erwartet[i].datum);
    }
}

// A site exported and imported into an empty folder, folder by folder, comes back with the
// same categories, links, descriptions and stamps; a second import adds nothing.
void TstLesezeichen::rundreise() {
    Site site;
    QDir().mkdir("../leer");
    Testordner::schreibe(pages::rubrikenDatei,
                         u"2 Kunst\r\n1 Musik\r\n\r\nKüche & Co\r\nLeer\r\n"_qs.toLatin1());
    pages::Zeilenliste unsort, sort(pages::Zeilenliste::Art::Sortiert);
    pages::Website werk(unsort, sort);
    werk.sitzung = {"Zeigerle 1.0", "Absender: u1 an PC7"};
    pages::Rubrikenliste rubriken = pages::Website::rubrikenLesen();
    werk.rubrikenBereinigen(rubriken);
    QDateTime uhr(QDate(2026, 3, 29), QTime(1, 59, 58)); // across the change to summer time
    pages::setzeUhr([&] { return uhr; });
    const struct {
        const char* rubrik;
        QString beschreibung;
        QString link;
    } eingaben[] = {
        {"1 Musik", "Bach", "https://bach.example/"},
        {"1 Musik", "  Zuerst, mit Blanks", "http://x.example/?a=1&b=\"2\""},
        {"1 Musik", "<script>alert(1)</script>", "https://evil.example/"},
        {"2 Kunst", u"Łódź – 東京 🙂"_qs, u"http://東京.example/"_qs},
        {"Küche & Co", u"Grüße & Küsse"_qs, "ftp://ftp.example/pub/"},
        {"Küche & Co", "Datei", "file:///C:/Daten/Liste.pdf"},
    };
    for (const auto& e : eingaben) {
        werk.linkEintragen(rubriken.zeilen, QString::fromUtf8(e.rubrik), e.link, e.beschreibung);
        uhr = uhr.addSecs(1);
    }
    uhr = QDateTime(QDate(2026, 12, 15), QTime(0, 0)); // the stamp without its time
    werk.linkEintragen(rubriken.zeilen, "2 Kunst", "https://mitternacht.example/", "Mitternacht");
    pages::setzeUhr([] { return jetzt; });

    const Ausfuhr ausfuhr = exportiere("../lesezeichen.html", rubrikenDerListe());
    QCOMPARE(ausfuhr.links, 7);
    QCOMPARE(ausfuhr.rubriken, 4);

    const QStringList quelle = rubrikenDerListe();
    QMap<QString, QList<pages::Eintrag>> vorher;
    for (const QString& r : quelle)
        vorher[r] = eintraege(r);

    QDir::setCurrent("../leer");
    const Plan plan = planeEinfuhr(ladeLesezeichen("../lesezeichen.html"), {});
    QCOMPARE(plan.bilanz, (Bilanz{7, 3, 3, 0, 0}));
    QCOMPARE(fuehreAus(plan, importeur), plan.bilanz);
    QCOMPARE(rubrikenDerListe(), (QStringList{"1 Musik", "2 Kunst", u"Küche & Co"_qs}));
    for (const QString& r : rubrikenDerListe()) {
        const QList<pages::Eintrag> nachher = eintraege(r);
        QCOMPARE(nachher.size(), vorher[r].size());
        for (qsizetype i = 0; i < nachher.size(); ++i) {
            QCOMPARE(nachher[i].link, vorher[r][i].link);
            QCOMPARE(nachher[i].beschreibung, vorher[r][i].beschreibung);
            QVERIFY2(nachher[i].absender.startsWith("u2 an PC8 "), qPrintable(nachher[i].absender));
            QCOMPARE(pages::zeitAmEnde(nachher[i].absender), pages::zeitAmEnde(vorher[r][i].absender));
            QVERIFY(pages::zeitAmEnde(nachher[i].absender).isValid());
        }
    }
    QVERIFY(lies("index.html").contains("<a href=\"2 Kunst.html\">2 Kunst</a><br>"));

    const QMap<QString, QByteArray> stand = ordnerInhalt();
    const Plan nochmal = planeEinfuhr(ladeLesezeichen("../lesezeichen.html"), {});
    QCOMPARE(nochmal.bilanz, (Bilanz{0, 0, 0, 7, 0}));
    QCOMPARE(fuehreAus(nochmal, importeur), nochmal.bilanz);
    QCOMPARE(ordnerInhalt(), stand);
}

void TstLesezeichen::einfuhrRegeln() {
    Site site;
    Testordner::schreibe(pages::rubrikenDatei, "Musik\r\nZebra\r\n");
    pages::Zeilenliste unsort, sort(pages::Zeilenliste::Art::Sortiert);
    pages::Website werk(unsort, sort);
    werk.sitzung = {"Zeigerle 1.0", "Absender: u1 an PC7"};
    werk.linkEintragen({"Musik", "Zebra"}, "Musik", "http://example.org/a", "Vorhanden");
    const QByteArray zebra = lies("Zebra.html");

    const Bilanz b =
        importiere(datei("<DT><H3>Musik</H3><DL><p>\n"
                         "<DT><A HREF=\"HTTP://EXAMPLE.org:80/a\">Schon da</A>\n"
                         "<DT><A HREF=\"http://Example.org\" ADD_DATE=\"1765789500\"></A>\n"
                         "<DT><A HREF=\"http://example.org/\">Doppelt in der Datei</A>\n"
                         "</DL><p>\n"
                         "<DT><H3>Neu</H3><DL><p><DT><H3>Tief</H3><DL><p>\n"
                         "<DT><A HREF=\"javascript:alert(1)\">Skript</A>\n"
                         "<DT><A HREF=\"place:sort=8\">Ort</A>\n"
                         "<DT><A HREF=\"data:text/html,hallo\">Daten</A>\n"
                         "<DT><A HREF=\"https://neu.example/\" ADD_DATE=\"1782856800\">Sommer</A>\n"
                         "</DL><p></DL><p>\n"
                         "<DT><A HREF=\"https://lose.example/\">Lose</A>\n"),
                   {Modus::Ordnerweise, "Ohne Ordner"});
    QCOMPARE(b, (Bilanz{3, 3, 2, 2, 3}));
    QCOMPARE(lies(pages::rubrikenDatei), "Musik\r\nNeu - Tief\r\nOhne Ordner\r\nZebra\r\n");
    const QByteArray index = lies("index.html");
    QVERIFY(
        index.contains("<a href=\"Neu - Tief.html\">Neu - Tief</a><br>\r\n<a href=\"Ohne Ordner.html\">"));
    QVERIFY(index.contains("Absender: u2 an PC8"));
    QCOMPARE(lies("Zebra.html"), zebra);

    const QList<pages::Eintrag> musik = eintraege("Musik");
    QCOMPARE(musik.size(), 2);
    QCOMPARE(musik[0].link, "http://Example.org"); // an empty title takes the link
    QCOMPARE(musik[0].beschreibung, "http://Example.org");
    QCOMPARE(musik[0].absender, "u2 an PC8 15.12.2025 10:05:00");
    QCOMPARE(musik[1].absender, "u1 an PC7 16.12.2026 08:00:00");
    QCOMPARE(eintraege("Neu - Tief"), // local midnight in summer time: the stamp without its time
             (QList<pages::Eintrag>{{"https://neu.example/", "Sommer", "u2 an PC8 01.07.2026"}}));
    QCOMPARE(eintraege("Ohne Ordner"),
             (QList<pages::Eintrag>{{"https://lose.example/", "Lose", "u2 an PC8 16.12.2026 08:00:00"}}));
    QVERIFY(lies("Neu - Tief.html")
                .contains("<title>\r\nAutomatisch generierte Unterseite: Neu - Tief - ZeigerleEditor 1.0"));
    for (const char* seite : {"Musik.html", "Neu - Tief.html", "Ohne Ordner.html", "index.html"})
        QVERIFY2(Testordner::istSchreibgeschuetzt(seite), seite);
}

void TstLesezeichen::alleInEine() {
    Site site;
    Testordner::schreibe(pages::rubrikenDatei, "Alles\r\n");
    const Bilanz b = importiere(fixture("chromium.html"), {Modus::AlleInEine, "Alles"});
    QCOMPARE(b, (Bilanz{4, 1, 0, 0, 1}));
    QCOMPARE(links("Alles"), (QStringList{"https://www.debian.org/", "file:///home/u1/Notizen.txt",
                                          "https://werkzeug.example/a&b", "https://andere.example/"}));
    QCOMPARE(lies(pages::rubrikenDatei), "Alles\r\n");
    QVERIFY(!QFile::exists("index.html")); // no new category, so the overview stays as it was

    QVERIFY_THROWS_EXCEPTION(pages::DateiFehler, planeEinfuhr({}, {Modus::AlleInEine, ""}));
    QVERIFY_THROWS_EXCEPTION(pages::DateiFehler, planeEinfuhr({}, {Modus::AlleInEine, "index"}));
}

void TstLesezeichen::ausfuhrEinerSeite() {
    Site site;
    Testordner::schreibe(pages::rubrikenDatei, "Musik\r\n");
    pages::Zeilenliste unsort, sort(pages::Zeilenliste::Art::Sortiert);
    pages::Website werk(unsort, sort);
    werk.sitzung = {"Zeigerle 1.0", "Absender: u1 an PC7"};
    werk.linkEintragen({"Musik"}, "Musik", "http://a.example/?x=1&y=\"2\"", "<b>fett</b> & \"so\"");
    Testordner::schreibe("Musik.html", lies("Musik.html").replace("16.12.2026 08:00:00\">", "irgendwann\">"));

    exportiere("../eine.html", {"Musik"});
    const QByteArray aus = lies("../eine.html");
    QCOMPARE(
        aus,
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
        "<TITLE>Zeigerle</TITLE>\n"
        "<H1>Zeigerle</H1>\n"
        "<DL><p>\n"
        "    <DT><H3>Musik</H3>\n"
        "    <DL><p>\n"
        "        <DT><A HREF=\"http://a.example/?x=1&amp;y=&quot;2&quot;\">&lt;b&gt;fett&lt;/b&gt; &amp; "
        "&quot;so&quot;</A>\n"
        "        <DD>Absender: u1 an PC7 irgendwann\n"
        "    </DL><p>\n"
        "</DL><p>\n");
    // A file of the site itself is never the target.
    const QByteArray musik = lies("Musik.html");
    QVERIFY_THROWS_EXCEPTION(pages::DateiFehler, exportiere("Musik.html", {"Musik"}));
    QVERIFY_THROWS_EXCEPTION(pages::DateiFehler, exportiere("../site/index.html", {"Musik"}));
    QCOMPARE(lies("Musik.html"), musik);
    QVERIFY(!QFile::exists("index.html"));
}

// A link that is a path leaves as the address a browser opens, and comes back into the site it
// names as the path it was; it is the same link in both forms, so a second import adds nothing.
void TstLesezeichen::pfadeHinUndZurueck_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("href"); // {hier}: the site's folder as a file address, {eltern}: its parent's
    QTest::addColumn<QString>("zurueck"); // imported into the site's folder again
    QTest::newRow("neben der Seite") << "Liederbuch.pdf"
                                     << "{hier}/Liederbuch.pdf"
                                     << "Liederbuch.pdf";
    QTest::newRow("Unterordner, Blank") << "Noten/Plan A.pdf"
                                        << "{hier}/Noten/Plan%20A.pdf"
                                        << "Noten/Plan A.pdf";
    QTest::newRow("wie der Browser: %20 und Anker") << "Plan%20B.pdf#Seite=2"
                                                    << "{hier}/Plan%20B.pdf#Seite=2"
                                                    << "Plan B.pdf#Seite=2";
    QTest::newRow("Raute im Namen") << "Nr%231.pdf"
                                    << "{hier}/Nr%231.pdf"
                                    << "Nr%231.pdf";
    QTest::newRow("Umlaut") << u"Bücher.txt"_qs << "{hier}/B%C3%BCcher.txt" << u"Bücher.txt"_qs;
    QTest::newRow("außerhalb") << "../draussen.pdf"
                               << "{eltern}/draussen.pdf"
                               << "{eltern}/draussen.pdf";
    QTest::newRow("Laufwerk") << "C:\\Daten\\Liste #1.pdf"
                              << "file:///C:/Daten/Liste%20%231.pdf"
                              << "file:///C:/Daten/Liste%20%231.pdf";
    QTest::newRow("Freigabe") << "\\\\server\\freigabe\\Plan A.doc"
                              << "file://server/freigabe/Plan%20A.doc"
                              << "file://server/freigabe/Plan%20A.doc";
    QTest::newRow("Datei-Adresse im Ordner") << "{hier}/Noten/x.pdf"
                                             << "{hier}/Noten/x.pdf"
                                             << "Noten/x.pdf";
    QTest::newRow("Webadresse") << "https://example.org/a b"
                                << "https://example.org/a b"
                                << "https://example.org/a b";
}

void TstLesezeichen::pfadeHinUndZurueck() {
    QFETCH(QString, link);
    QFETCH(QString, href);
    QFETCH(QString, zurueck);
    Site site;
    const QString hier = QUrl::fromLocalFile(QDir::currentPath()).toString(QUrl::FullyEncoded);
    const QString eltern =
        QUrl::fromLocalFile(QFileInfo(QDir::currentPath()).absolutePath()).toString(QUrl::FullyEncoded);
    const auto einsetzen = [&](QString t) { return t.replace("{hier}", hier).replace("{eltern}", eltern); };
    Testordner::schreibe(pages::rubrikenDatei, "Musik\r\n");
    pages::Zeilenliste unsort, sort(pages::Zeilenliste::Art::Sortiert);
    pages::Website werk(unsort, sort);
    werk.sitzung = {"Zeigerle 1.0", "Absender: u1 an PC7"};
    werk.linkEintragen({"Musik"}, "Musik", einsetzen(link), "Eintrag");

    exportiere("../aus.html", {"Musik"});
    const QList<Lesezeichen> aus = leseLesezeichen(lies("../aus.html"));
    QCOMPARE(aus.size(), 1);
    QCOMPARE(aus[0].link, einsetzen(href));

    const QByteArray musik = lies("Musik.html");
    QCOMPARE(importiere(lies("../aus.html")), (Bilanz{0, 0, 0, 1, 0}));
    QCOMPARE(lies("Musik.html"), musik);

    QFile::setPermissions("Musik.html", QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(QFile::remove("Musik.html"));
    QCOMPARE(importiere(lies("../aus.html")), (Bilanz{1, 1, 0, 0, 0}));
    QCOMPARE(links("Musik"), QStringList{einsetzen(zurueck)});
}

// Each file is read without harm: what it holds as text stays text in the pages, nothing is
// written outside the folder, and no page of the site's own is taken.
void TstLesezeichen::feindlicheDateien_data() {
    QTest::addColumn<QByteArray>("rumpf");
    QTest::addColumn<Bilanz>("bilanz");
    QTest::addColumn<QStringList>("rubriken"); // the category list afterwards
    QTest::newRow("offene Tags") << QByteArray(
                                        "<DT><A HREF=\"http://a.example/\">A<DT><A HREF=http://b.example/>B"
                                        "<DT><H3>Ordner<DL><p><DT><A HREF=\"http://c.example/\">C")
                                 << Bilanz{3, 2, 2, 0, 0} << QStringList{"Lose", "Ordner"};
    QTest::newRow("abgeschnitten im Tag")
        << QByteArray("<DT><A HREF=\"http://a.example/\">A</A><DT><A HREF=\"http://b")
        << Bilanz{1, 1, 1, 0, 0} << QStringList{"Lose"};
    QTest::newRow("Skript im Titel")
        << QByteArray("<DT><H3>S</H3><DL><p><DT><A HREF=\"http://a.example/\"><script>alert(1)</script></A>"
                      "<DT><A HREF=\"http://b.example/\">&lt;script&gt;alert(2)&lt;/script&gt;</A>"
                      "<script><DT><A HREF=\"http://c.example/\">im Skript</A></script></DL>")
        << Bilanz{2, 1, 1, 0, 0} << QStringList{"S"};
    QTest::newRow("Skript-Links")
        << QByteArray(
               "<DT><H3>S</H3><DL><p><DT><A HREF=\" javascript:alert(1)\">j</A>"
               "<DT><A HREF=\"JaVaScRiPt:alert(1)\">j</A><DT><A HREF=\"vbscript:x\">v</A>"
               "<DT><A HREF=\"data:text/html,<script>alert(1)</script>\">d</A><DT><A HREF=\"\">leer</A>"
               "<DT><A>ohne</A><DT><A HREF=\"about:blank\">a</A></DL>")
        << Bilanz{0, 0, 0, 0, 7} << QStringList{};
    QTest::newRow("Ordner mit / und ..")
        << QByteArray("<DT><H3>a/b\\c</H3><DL><p><DT><A HREF=\"http://a.example/\">A</A></DL>"
                      "<DT><H3>..</H3><DL><p><DT><A HREF=\"http://b.example/\">B</A></DL>"
                      "<DT><H3>../../etc</H3><DL><p><DT><A HREF=\"http://c.example/\">C</A></DL>"
                      "<DT><H3>index</H3><DL><p><DT><A HREF=\"http://d.example/\">D</A></DL>"
                      "<DT><H3>_HILFE</H3><DL><p><DT><A HREF=\"http://e.example/\">E</A></DL>"
                      "<DT><H3>\xF0\x9F\x8E\xB5 Musik \xE6\x9D\xB1</H3><DL><p><DT><A "
                      "HREF=\"http://f.example/\">F</A></DL>")
        << Bilanz{4, 4, 4, 0, 2} << QStringList{"..", "..-..-etc", "a-b-c", "Musik"};
}

void TstLesezeichen::feindlicheDateien() {
    QFETCH(QByteArray, rumpf);
    QFETCH(Bilanz, bilanz);
    QFETCH(QStringList, rubriken);
    Site site;
    Testordner::schreibe(pages::rubrikenDatei, "");
    const auto aussen = [] { return testhilfe::ordnerinhalt(".."); };
    const QStringList vorher = aussen();
    QCOMPARE(importiere(datei(rumpf), {Modus::Ordnerweise, "Lose"}), bilanz);
    QCOMPARE(rubrikenDerListe(), rubriken);
    QCOMPARE(aussen(), (QStringList{"import.html"} + vorher));
    QVERIFY(!QFile::exists("_hilfe.html"));
    QVERIFY(!lies("index.html").contains("http://d.example/"));
    for (const QString& r : rubriken) {
        const QByteArray seite = lies(pages::seitenName(r));
        QVERIFY2(!seite.contains("<script"), seite.constData());
        QVERIFY(!seite.contains("javascript:"));
    }
}

void TstLesezeichen::keineLesezeichenDatei_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::newRow("leer") << QByteArray();
    QTest::newRow("Bild") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    QTest::newRow("Webseite") << QByteArray(
        "<!DOCTYPE html><html><body><dl><dt><a href=\"http://a/\">a</a></dl>");
    QTest::newRow("Kennung mitten im Text") << QByteArray("Hallo <!DOCTYPE NETSCAPE-Bookmark-file-1>");
}

void TstLesezeichen::keineLesezeichenDatei() {
    QFETCH(QByteArray, inhalt);
    Site site;
    Testordner::schreibe(pages::rubrikenDatei, "Musik\r\n");
    Testordner::schreibe("../datei.html", inhalt);
    const QMap<QString, QByteArray> stand = ordnerInhalt();
    try {
        ladeLesezeichen("../datei.html");
        QFAIL("read as a bookmark file");
    } catch (const pages::DateiFehler& f) {
        QCOMPARE(f.text(), "Datei ../datei.html ist keine Lesezeichendatei (sie beginnt nicht mit "
                           "<!DOCTYPE NETSCAPE-Bookmark-file-1>)");
    }
    QCOMPARE(ordnerInhalt(), stand);
    QVERIFY_THROWS_EXCEPTION(pages::DateiFehler, ladeLesezeichen("../fehlt.html"));
    QVERIFY_THROWS_EXCEPTION(pages::DateiFehler, ladeLesezeichen(".."));
}

void TstLesezeichen::grosseDatei() {
    Site site;
    Testordner::schreibe(pages::rubrikenDatei, "");
    QByteArray rumpf;
    for (int o = 0; o < 500; ++o) {
        rumpf += "<DT><H3>Ordner " + QByteArray::number(o) + "</H3>\n<DL><p>\n";
        for (int i = 0; i < 100; ++i)
            rumpf += "<DT><A HREF=\"https://example.org/" + QByteArray::number(o) + "/" +
                     QByteArray::number(i) + "\" ADD_DATE=\"" + QByteArray::number(1765789500 + i) +
                     "\">Lesezeichen " + QByteArray::number(i) + "</A>\n";
        rumpf += "</DL><p>\n";
    }
    const QByteArray gross = datei(rumpf);
    QVERIFY(gross.size() > 4'000'000);
    QCOMPARE(leseLesezeichen(gross).size(), 50'000);
    QCOMPARE(importiere(gross), (Bilanz{50'000, 500, 500, 0, 0}));
    QCOMPARE(rubrikenDerListe().size(), 500);
    QCOMPARE(eintraege("Ordner 499").size(), 100);
}

// Folders nested thousands deep, one bookmark in each: the memory the file takes as read and
// planned, and the messages about the folders too deep to be categories, grow with the file, not
// with the square of its depth.
void TstLesezeichen::tiefeOrdner() {
    Site site;
    Testordner::schreibe(pages::rubrikenDatei, "");
    constexpr int tiefe = 2000;
    QByteArray rumpf;
    for (int e = 0; e < tiefe; ++e)
        rumpf += "<DT><H3>Ebene " + QByteArray::number(e) +
                 "</H3>\n<DL><p>\n<DT><A HREF=\"https://example.org/" + QByteArray::number(e) + "\">L " +
                 QByteArray::number(e) + "</A>\n";
    rumpf += QByteArray("</DL><p>\n").repeated(tiefe);
    const QByteArray tief = datei(rumpf);
    Testordner::schreibe("../tief.html", tief);
    const QMap<QString, QByteArray> stand = ordnerInhalt();

    const auto belegt = [] {
#ifdef Q_OS_WIN
        return qint64(0); // no count of the heap there: only the categories are checked
#else
        const struct mallinfo2 m = mallinfo2();
        return qint64(m.uordblks) + qint64(m.hblkhd);
#endif
    };
    const qint64 vorher = belegt();
    const auto liste = ladeLesezeichen("../tief.html");
    const Plan plan = planeEinfuhr(liste, {});
    const qint64 gehalten = belegt() - vorher;
    QVERIFY2(gehalten < 3 * tief.size(),
             qPrintable(QStringLiteral("%1 bytes held for a file of %2").arg(gehalten).arg(tief.size())));
    // The categories "Ebene 0 - Ebene 1 - ..." up to the longest a name may be; the first folder
    // deeper than that is named, shortened, and those inside it are not.
    QCOMPARE(plan.bilanz.neu, plan.bilanz.rubriken);
    QCOMPARE(plan.bilanz.neu + plan.bilanz.nichtImportierbar, tiefe);
    QVERIFY(plan.bilanz.neu > 10);
    QCOMPARE(plan.abgewieseneOrdner.size(), 1);
    QVERIFY2(plan.abgewieseneOrdner[0].size() < 100, qPrintable(plan.abgewieseneOrdner[0]));
    QVERIFY2(plan.abgewieseneOrdner[0].startsWith("Ebene 0/"), qPrintable(plan.abgewieseneOrdner[0]));
    QCOMPARE(ordnerInhalt(), stand);
}

// A file beyond the size the import takes is refused at once with the limit named, and nothing
// is written.
void TstLesezeichen::zuGrosseDatei() {
    Site site;
    Testordner::schreibe(pages::rubrikenDatei, "Musik\r\n");
    const QMap<QString, QByteArray> stand = ordnerInhalt();
    QFile gross("../gross.html");
    QVERIFY(gross.open(QIODevice::WriteOnly));
    gross.write("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n");
    QVERIFY(gross.resize(65LL * 1024 * 1024)); // sparse: no disk taken
    gross.close();
    try {
        ladeLesezeichen("../gross.html");
        QFAIL("a file of 65 MB taken");
    } catch (const pages::DateiFehler& f) {
        QCOMPARE(f.text(),
                 u"Datei ../gross.html ist zu groß für eine Lesezeichendatei (65 MB; höchstens 64 MB)"_qs);
    }
    QCOMPARE(ordnerInhalt(), stand);
}

QTEST_GUILESS_MAIN(TstLesezeichen)
#include "tst_lesezeichen.moc"
