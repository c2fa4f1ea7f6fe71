// A page's title: read from markup in its many spellings and charsets, and fetched from a test
// server on the loopback address with the limits and the privacy of the real fetch.

#include "htmltext.h"
#include "httpattrappe.h"
#include "titelabruf.h"

#include <QSignalSpy>
#include <QtTest>

using Antwort = HttpAttrappe::Antwort;

namespace {

QByteArray utf16le(const QString& text) {
    QByteArray b("\xFF\xFE");
    for (const QChar c : text) {
        b += char(c.unicode() & 0xFF);
        b += char(c.unicode() >> 8);
    }
    return b;
}

} // namespace

class TstTitel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { titel::TitelAbruf::setzeZeitlimit(5000); }

    void ausSeite_data();
    void ausSeite();

    void abruf_data();
    void abruf();
    void stopptAmTitelende();
    void obergrenze();
    void zeitlimit();
    void ohneKekseUndZugangsdaten();
    void neuereAdresseVerdraengtAeltere();
    void abgeschaltet();
};

void TstTitel::initTestCase() {
    if (!titel::abrufGebaut())
        QSKIP("built without the title fetch");
    titel::setzeAbrufErlaubt(true);
}

void TstTitel::ausSeite_data() {
    QTest::addColumn<QByteArray>("seite");
    QTest::addColumn<QByteArray>("zeichensatz"); // of the HTTP header
    QTest::addColumn<QString>("titel");

    QTest::newRow("title") << QByteArray("<html><head><title>Jazz Radio</title></head>") << QByteArray()
                           << "Jazz Radio";
    QTest::newRow("white space and references")
        << QByteArray(
               "<title>\n  Tom &amp; Jerry&nbsp;&ndash; &#8222;Kater&#x201C; &#150; &auml;&Ouml;&szlig; "
               "&unbekannt; &amp\t</title>")
        << QByteArray() << QStringLiteral("Tom & Jerry – „Kater“ – äÖß &unbekannt; &amp");
    QTest::newRow("control characters dropped") << QByteArray("<title>a\x01"
                                                              "b</title>")
                                                << QByteArray() << "ab";
    // Text that a browser would show turned around or not at all, whether written as the
    // character or as a reference; the joiners that scripts need stay.
    QTest::newRow("direction override") << QByteArray("<title>Rechnung\xE2\x80\xAE"
                                                      "fdp.exe</title>")
                                        << QByteArray() << "Rechnungfdp.exe";
    QTest::newRow("format characters as references")
        << QByteArray("<title>a&#8234;b&#x202B;c&#x202c;d&#8237;e&#x202E;f&#x2066;g&#x2067;h&#x2068;i"
                      "&#x2069;j&lrm;k&rlm;l&#x61C;m&#x200B;n&#xFEFF;o&#173;p&#x2060;q&#xE0041;&#xE007F;r "
                      "&#8238; s</title>")
        << QByteArray() << "abcdefghijklmnopqr s";
    QTest::newRow("joiners stay") << QByteArray("<title>\xF0\x9F\x91\xA8&zwj;\xF0\x9F\x91\xA9 "
                                                "\xD9\x85&zwnj;\xD9\x8A</title>")
                                  << QByteArray() << QStringLiteral("👨\u200D👩 \u0645\u200C\u064A");
    QTest::newRow("og:title with an override")
        << QByteArray("<meta property=\"og:title\" content=\"Rechnung&#x202E;fdp.exe\">") << QByteArray()
        << "Rechnungfdp.exe";
    QTest::newRow("first 200 characters, a pair never cut")
        << "<title>" + QByteArray(199, 'a') +
               "\xF0\x9F\x99\x82"
               "bbb</title>"
        << QByteArray() << QString(199, u'a') + QStringLiteral("🙂");
    QTest::newRow("tag in any case, with attributes")
        << QByteArray("<TITLE lang=\"de\">Gro\xC3\x9F</TiTlE>") << QByteArray() << QStringLiteral("Groß");
    QTest::newRow("not a title tag") << QByteArray("<titlebar>x</titlebar><title>y</title>") << QByteArray()
                                     << "y";
    QTest::newRow("page cut inside the title")
        << QByteArray("<title>Anfang ohne") << QByteArray() << "Anfang ohne";
    QTest::newRow("og:title only")
        << QByteArray("<head><meta content='Nur &quot;OG&quot;' property=\"og:title\"></head>")
        << QByteArray() << "Nur \"OG\"";
    QTest::newRow("og:title for an empty title")
        << QByteArray("<title> </title><meta name=og:title content=Ersatz>") << QByteArray() << "Ersatz";
    QTest::newRow("title before og:title")
        << QByteArray("<meta property=\"og:title\" content=\"OG\"><title>Echt</title>") << QByteArray()
        << "Echt";
    QTest::newRow("no title") << QByteArray("<html><body><h1>Hallo</h1></body></html>") << QByteArray()
                              << QString();

    QTest::newRow("Windows-1252 by the header")
        << QByteArray("<meta charset=\"utf-8\"><title>K\xFC"
                      "che \x96 Bad</title>")
        << QByteArray("windows-1252") << QStringLiteral("Küche – Bad");
    QTest::newRow("ISO-8859-1 read as Windows-1252")
        << QByteArray("<title>\x80 \xFC</title>") << QByteArray("ISO-8859-1") << QStringLiteral("€ ü");
    QTest::newRow("meta charset") << QByteArray("<meta charset='windows-1252'><title>K\xFC"
                                                "che</title>")
                                  << QByteArray() << QStringLiteral("Küche");
    QTest::newRow("meta http-equiv")
        << QByteArray("<meta http-equiv=\"content-type\" content=\"text/html; charset=ISO-8859-15\">"
                      "<title>\xA4</title>")
        << QByteArray() << QStringLiteral("€");
    QTest::newRow("unknown charset in the header, the page's own word")
        << QByteArray("<meta charset=utf-8><title>K\xC3\xBC"
                      "che</title>")
        << QByteArray("x-unbekannt") << QStringLiteral("Küche");
    QTest::newRow("UTF-8 without a word") << QByteArray("<title>K\xC3\xBC"
                                                        "che</title>")
                                          << QByteArray() << QStringLiteral("Küche");
    QTest::newRow("Windows-1252 without a word") << QByteArray("<title>K\xFC"
                                                               "che \x80</title>")
                                                 << QByteArray() << QStringLiteral("Küche €");
    QTest::newRow("UTF-16 by its byte-order mark")
        << utf16le(QStringLiteral("<title>Über</title>")) << QByteArray() << QStringLiteral("Über");
}

void TstTitel::ausSeite() {
    QFETCH(QByteArray, seite);
    QFETCH(QByteArray, zeichensatz);
    QFETCH(QString, titel);
    QCOMPARE(titel::seitenTitel(seite, zeichensatz), titel);
}

void TstTitel::abruf_data() {
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("typ");
    QTest::addColumn<QByteArray>("rumpf");
    QTest::addColumn<int>("umleitungen");
    QTest::addColumn<QString>("titel");

    const QByteArray html = "Content-Type: text/html; charset=utf-8";
    QTest::newRow("title") << QByteArray("200 OK") << html << QByteArray("<title>Jazz Radio</title>") << 0
                           << "Jazz Radio";
    QTest::newRow("og:title only") << QByteArray("200 OK") << html
                                   << QByteArray("<meta property=\"og:title\" content=\"OG Titel\">") << 0
                                   << "OG Titel";
    QTest::newRow("Windows-1252 page")
        << QByteArray("200 OK") << QByteArray("Content-Type: text/html; charset=windows-1252")
        << QByteArray("<title>M\xFCnchen \x96 Wetter</title>") << 0 << QStringLiteral("München – Wetter");
    QTest::newRow("direction override") << QByteArray("200 OK") << html
                                        << QByteArray("<title>Rechnung\xE2\x80\xAE"
                                                      "fdp.exe</title>")
                                        << 0 << "Rechnungfdp.exe";
    QTest::newRow("behind five redirects")
        << QByteArray("200 OK") << html << QByteArray("<title>Angekommen</title>") << 5 << "Angekommen";
    QTest::newRow("six redirects are too many")
        << QByteArray("200 OK") << html << QByteArray("<title>Angekommen</title>") << 6 << QString();
    QTest::newRow("500") << QByteArray("500 Internal Server Error") << html
                         << QByteArray("<title>Fehler</title>") << 0 << QString();
    QTest::newRow("404") << QByteArray("404 Not Found") << html << QByteArray("<title>Nicht da</title>") << 0
                         << QString();
    QTest::newRow("a picture") << QByteArray("200 OK") << QByteArray("Content-Type: image/png")
                               << QByteArray("<title>Bild</title>") << 0 << QString();
}

void TstTitel::abruf() {
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, typ);
    QFETCH(QByteArray, rumpf);
    QFETCH(int, umleitungen);
    QFETCH(QString, titel);

    HttpAttrappe attrappe;
    // Relative and absolute targets in turn.
    for (int i = 0; i < umleitungen; ++i) {
        const QByteArray ziel = i + 1 == umleitungen ? "/ziel" : "/u" + QByteArray::number(i + 1);
        const QByteArray ort = i % 2 ? attrappe.url(ziel).toLatin1() : ziel;
        attrappe.setze(i == 0 ? "/" : "/u" + QByteArray::number(i), {"302 Found", {"Location: " + ort}, {}});
    }
    attrappe.setze(umleitungen ? "/ziel" : "/", {status, {typ}, rumpf});

    titel::TitelAbruf abruf;
    QSignalSpy fertig(&abruf, &titel::TitelAbruf::fertig);
    const QUrl url(attrappe.url("/"));
    abruf.abrufen(url);
    QVERIFY(abruf.laeuft());
    QTRY_COMPARE(fertig.size(), 1);
    QCOMPARE(fertig.first().at(0).toUrl(), url);
    QCOMPARE(fertig.first().at(1).toString(), titel);
    QVERIFY(!abruf.laeuft());
    QCOMPARE(attrappe.anfragen.size(), std::min(umleitungen, titel::TitelAbruf::hoechstUmleitungen) + 1);
}

void TstTitel::stopptAmTitelende() {
    // The title comes first; the rest of a long page is never waited for.
    HttpAttrappe attrappe;
    attrappe.setze("/", {"200 OK",
                         {"Content-Type: text/html"},
                         "<title>Fr\xC3\xBCh</title>" + QByteArray(65536, ' '),
                         qint64(10) * 1024 * 1024});
    titel::TitelAbruf abruf;
    QSignalSpy fertig(&abruf, &titel::TitelAbruf::fertig);
    abruf.abrufen(QUrl(attrappe.url("/")));
    QTRY_COMPARE(fertig.size(), 1);
    QCOMPARE(fertig.first().at(1).toString(), QStringLiteral("Früh"));
    QTRY_COMPARE(attrappe.abgebrochen, 1);
}

void TstTitel::obergrenze() {
    HttpAttrappe attrappe;
    attrappe.setze("/",
                   {"200 OK", {"Content-Type: text/html"}, QByteArray(65536, 'x'), qint64(10) * 1024 * 1024});
    titel::TitelAbruf abruf;
    QSignalSpy fertig(&abruf, &titel::TitelAbruf::fertig);
    abruf.abrufen(QUrl(attrappe.url("/")));
    QTRY_COMPARE(fertig.size(), 1);
    QCOMPARE(fertig.first().at(1).toString(), QString());
    QTRY_COMPARE(attrappe.abgebrochen, 1);
    QVERIFY2(attrappe.gesendet < qint64(10) * 1024 * 1024, qPrintable(QString::number(attrappe.gesendet)));
    qInfo("bytes of the page handed to the connection before the client closed it: %lld",
          static_cast<long long>(attrappe.gesendet));
}

void TstTitel::zeitlimit() {
    HttpAttrappe attrappe;
    attrappe.setze("/", {"200 OK", {}, "<title>Zu spät</title>", -1, true});
    titel::TitelAbruf::setzeZeitlimit(300);
    titel::TitelAbruf abruf;
    QSignalSpy fertig(&abruf, &titel::TitelAbruf::fertig);
    abruf.abrufen(QUrl(attrappe.url("/")));
    QTRY_COMPARE(attrappe.wartend(), 1);
    QTRY_COMPARE(fertig.size(), 1);
    QCOMPARE(fertig.first().at(1).toString(), QString());
    QTRY_COMPARE(attrappe.offen(), 0);
    attrappe.freigeben();
    QTest::qWait(50);
    QCOMPARE(fertig.size(), 1);
}

void TstTitel::ohneKekseUndZugangsdaten() {
    HttpAttrappe attrappe;
    attrappe.setze(
        "/", {"200 OK", {"Content-Type: text/html", "Set-Cookie: sitzung=1; Path=/"}, "<title>Eins</title>"});
    attrappe.setze("/geschuetzt",
                   {"401 Unauthorized", {"WWW-Authenticate: Basic realm=\"x\""}, "<title>Nein</title>"});
    titel::TitelAbruf abruf;
    QSignalSpy fertig(&abruf, &titel::TitelAbruf::fertig);
    abruf.abrufen(QUrl(attrappe.url("/")));
    QTRY_COMPARE(fertig.size(), 1);
    abruf.abrufen(QUrl(attrappe.url("/")));
    QTRY_COMPARE(fertig.size(), 2);
    QUrl geschuetzt(attrappe.url("/geschuetzt"));
    geschuetzt.setUserInfo(QStringLiteral("nutzer:geheim"));
    abruf.abrufen(geschuetzt);
    QTRY_COMPARE(fertig.size(), 3);
    QCOMPARE(fertig.at(2).at(1).toString(), QString());

    QCOMPARE(attrappe.anfragen.size(), 3);
    for (const HttpAttrappe::Anfrage& a : attrappe.anfragen) {
        QCOMPARE(a.kopf.value("user-agent"), QByteArray("Zeigerle/1.0"));
        QVERIFY2(!a.kopf.contains("cookie"), a.pfad.constData());
        QVERIFY2(!a.kopf.contains("authorization"), a.pfad.constData());
    }
}

void TstTitel::neuereAdresseVerdraengtAeltere() {
    HttpAttrappe attrappe;
    attrappe.setze("/langsam", {"200 OK", {"Content-Type: text/html"}, "<title>Alt</title>", -1, true});
    attrappe.setze("/schnell", {"200 OK", {"Content-Type: text/html"}, "<title>Neu</title>"});
    titel::TitelAbruf abruf;
    QSignalSpy fertig(&abruf, &titel::TitelAbruf::fertig);
    abruf.abrufen(QUrl(attrappe.url("/langsam")));
    QTRY_COMPARE(attrappe.wartend(), 1);
    abruf.abrufen(QUrl(attrappe.url("/schnell")));
    QTRY_COMPARE(fertig.size(), 1);
    QCOMPARE(fertig.first().at(1).toString(), QStringLiteral("Neu"));
    // The older request is gone: its connection closed, its late answer unheard.
    QTRY_COMPARE(attrappe.offen(), 0);
    attrappe.freigeben();
    QTest::qWait(50);
    QCOMPARE(fertig.size(), 1);
}

void TstTitel::abgeschaltet() {
    HttpAttrappe attrappe;
    titel::setzeAbrufErlaubt(false);
    titel::TitelAbruf abruf;
    abruf.abrufen(QUrl(attrappe.url("/")));
    const bool laeuft = abruf.laeuft();
    titel::setzeAbrufErlaubt(true);
    QVERIFY(!laeuft);
}

QTEST_GUILESS_MAIN(TstTitel)
#include "tst_titel.moc"
