#include "anfrage.h"
#include "bericht.h"
#include "dateifehler.h"
#include "eingabe.h"
#include "httpdatum.h"
#include "pruefung.h"
#include "seite.h"
#include "testflotte.h"
#include "testordner.h"
#include "zeilenliste.h"

#include <QNetworkProxy>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace linkpruefung;

namespace {

Einstellungen kurz() {
    Einstellungen e;
    e.pauseMs = 100;
    e.zeitlimitMs = 400;
    e.wiederholungMs = 500;
    e.benutzerAgent = "tst_linkpruefung/1.0";
    return e;
}

// One row of the fleet's table: a link, the hosts it touches, and what must come of it.
struct Fall {
    QString link;
    Art art;
    int status = 0;
    QString grund;    // the reason starts with this
    QString ziel;     // final address, or the new link when moved; empty: not compared
    QList<int> hosts; // hosts the check must ask, with the methods each must see
    QStringList methoden;
};

QString artName(Art art) {
    return artText(art);
}

bool laeuftBis(Pruefung& p, int ms) {
    QSignalSpy fertig(&p, &Pruefung::fertig);
    return fertig.wait(ms) && fertig.size() == 1;
}

// Every host saw one request at a time, each at least `pauseMs` after the one before.
void pruefeHoeflichkeit(const Testflotte& flotte, int hosts, int pauseMs) {
    for (int h = 0; h < hosts; ++h) {
        const QList<Ankunft> a = flotte.ankuenfte(h);
        for (qsizetype k = 1; k < a.size(); ++k) {
            QVERIFY2(
                a[k].ankunftMs >= a[k - 1].endeMs,
                qPrintable(
                    QStringLiteral("host %1: request %2 came before %3 ended").arg(h).arg(k).arg(k - 1)));
            QVERIFY2(a[k].ankunftMs - a[k - 1].ankunftMs >= pauseMs,
                     qPrintable(QStringLiteral("host %1: %2 ms between requests %3 and %4")
                                    .arg(h)
                                    .arg(a[k].ankunftMs - a[k - 1].ankunftMs)
                                    .arg(k - 1)
                                    .arg(k)));
        }
    }
}

} // namespace

class TstLinkpruefung : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void flotte_data();
    void flotte();
    void flotteHoeflich();
    void hoechstensAchtHosts();
    void abbrechen();
    void abgelehntDannOffen();
    void aufloeser_data();
    void aufloeser();
    void zweiSchreibweisen();
    void httpDatum_data();
    void httpDatum();
    void ordneEin_data();
    void ordneEin();
    void kopf_data();
    void kopf();
    void anfrageZeilen();
    void eingabe();
    void bericht();

private:
    Testflotte m_flotte;
    QTemporaryDir m_dateien;
    QMap<QString, Fall> m_faelle;
    QStringList m_reihenfolge;
    QHash<QString, Ergebnis> m_ergebnisse;
    QHash<QString, double> m_dauerMs; // from the start to the link's result
};

void TstLinkpruefung::initTestCase() {
    const auto host = [this](const Drehbuch& d) {
        const int h = m_flotte.neuerHost(d);
        if (h < 0)
            qFatal("cannot listen on a loopback address");
        return h;
    };
    const auto fall = [this](const QString& name, const Fall& f) {
        m_faelle.insert(name, f);
        m_reihenfolge << name;
    };
    const auto nachMethode = [](int head, int get) {
        return [=](const QByteArray& m, const QByteArray&, int) {
            return Skriptantwort{m == "HEAD" ? head : get};
        };
    };

    int h = host(immer(200));
    fall("200",
         {m_flotte.url(h, "/seite"), Art::InOrdnung, 200, {}, m_flotte.url(h, "/seite"), {h}, {"HEAD"}});
    h = host(nachMethode(405, 200));
    fall("HEAD 405, GET 200", {m_flotte.url(h), Art::InOrdnung, 200, {}, {}, {h}, {"HEAD GET"}});
    h = host(nachMethode(404, 200));
    fall("HEAD 404, GET 200", {m_flotte.url(h), Art::InOrdnung, 200, {}, {}, {h}, {"HEAD GET"}});

    // A cookie offered on the way is never sent back.
    h = host([](const QByteArray&, const QByteArray& pfad, int) {
        if (pfad == "/a")
            return Skriptantwort{301, {"Location: /b", "Set-Cookie: sitzung=1; Path=/"}};
        if (pfad == "/b")
            return Skriptantwort{301, {"Location: /c"}};
        return Skriptantwort{200};
    });
    fall("301-Kette bis 200",
         {m_flotte.url(h, "/a"), Art::Umgezogen, 200, {}, m_flotte.url(h, "/c"), {h}, {"HEAD HEAD HEAD"}});
    const int neu = host(immer(200));
    h = host(immer(308, {"Location: " + m_flotte.url(neu, "/neu").toLatin1()}));
    fall("308 auf neue Adresse", {m_flotte.url(h, "/alt"),
                                  Art::Umgezogen,
                                  200,
                                  {},
                                  m_flotte.url(neu, "/neu"),
                                  {h, neu},
                                  {"HEAD", "HEAD"}});
    h = host([](const QByteArray&, const QByteArray& pfad, int) {
        return pfad == "/a" ? Skriptantwort{302, {"Location: /b"}} : Skriptantwort{200};
    });
    fall("302 ist kein Umzug",
         {m_flotte.url(h, "/a"), Art::InOrdnung, 200, {}, m_flotte.url(h, "/b"), {h}, {"HEAD HEAD"}});
    h = host([](const QByteArray&, const QByteArray& pfad, int) {
        if (pfad == "/a")
            return Skriptantwort{301, {"Location: /b"}};
        if (pfad == "/b")
            return Skriptantwort{302, {"Location: /anmelden?sitzung=7"}};
        return Skriptantwort{200};
    });
    // The new home is where the permanent move leads, not the temporary page behind it.
    fall("301, dann 302",
         {m_flotte.url(h, "/a"), Art::Umgezogen, 200, {}, m_flotte.url(h, "/b"), {h}, {"HEAD HEAD HEAD"}});
    h = host([](const QByteArray&, const QByteArray& pfad, int) {
        return Skriptantwort{302, {pfad == "/x" ? "Location: /y" : "Location: /x"}};
    });
    fall("Umleitungsschleife",
         {m_flotte.url(h, "/x"), Art::Unklar, 302, "Umleitungsschleife", {}, {h}, {"HEAD HEAD"}});
    h = host([](const QByteArray&, const QByteArray& pfad, int) {
        return Skriptantwort{301, {"Location: /" + QByteArray::number(pfad.mid(1).toInt() + 1)}};
    });
    fall("elf Umleitungen", {m_flotte.url(h, "/0"),
                             Art::Unklar,
                             301,
                             "zu viele Umleitungen",
                             {},
                             {h},
                             {QStringList(11, "HEAD").join(' ')}});
    h = host(immer(404));
    fall("404", {m_flotte.url(h), Art::Tot, 404, {}, m_flotte.url(h), {h}, {"HEAD GET"}});
    h = host(immer(410));
    fall("410", {m_flotte.url(h), Art::Tot, 410, {}, {}, {h}, {"HEAD GET"}});
    h = host([](const QByteArray&, const QByteArray&, int n) {
        return n == 0 ? Skriptantwort{429, {"Retry-After: 2"}} : Skriptantwort{200};
    });
    fall("429, Retry-After 2, dann 200", {m_flotte.url(h), Art::InOrdnung, 200, {}, {}, {h}, {"HEAD HEAD"}});
    // As an HTTP date, always in GMT; the whole seconds leave a wait of two to three.
    h = host([](const QByteArray&, const QByteArray&, int n) {
        const QDateTime dann = QDateTime::currentDateTimeUtc().addSecs(3);
        return n == 0 ? Skriptantwort{429,
                                      {"Retry-After: " +
                                       QLocale::c().toString(dann, "ddd, dd MMM yyyy hh:mm:ss").toLatin1() +
                                       " GMT"}}
                      : Skriptantwort{200};
    });
    fall("429, Retry-After als Datum, dann 200",
         {m_flotte.url(h), Art::InOrdnung, 200, {}, {}, {h}, {"HEAD HEAD"}});
    h = host(immer(429, {"Retry-After: 120"}));
    fall("429, Retry-After 120", {m_flotte.url(h), Art::Unklar, 429, "Retry-After 120 s", {}, {h}, {"HEAD"}});
    h = host(immer(503));
    fall("503", {m_flotte.url(h), Art::Unklar, 503, {}, {}, {h}, {"HEAD"}});
    h = host(immer(401));
    fall("401", {m_flotte.url(h), Art::Unklar, 401, {}, {}, {h}, {"HEAD"}});
    h = host(immer(403));
    fall("403 auch auf GET", {m_flotte.url(h), Art::Unklar, 403, {}, {}, {h}, {"HEAD GET"}});
    h = host([](const QByteArray&, const QByteArray&, int) { return Skriptantwort{200, {}, 0, true}; });
    fall("antwortet nie", {m_flotte.url(h), Art::Unklar, 0, "Zeitüberschreitung", {}, {h}, {"HEAD GET"}});
    fall("abgelehnt", {m_flotte.abgelehnteAdresse(), Art::Tot, 0, "Verbindung abgelehnt", {}, {}, {}});
    fall("unbekannter Host", {"http://nirgends.invalid/seite", Art::Tot, 0, "unbekannter Host", {}, {}, {}});
    h = host(immer(200));
    fall("TLS-Fehler",
         {m_flotte.url(h).replace("http:", "https:"), Art::Unklar, 0, "TLS-Fehler", {}, {}, {}});

    Testordner::schreibe(m_dateien.filePath("da.txt"), "x");
    fall("file:// vorhanden", {QUrl::fromLocalFile(m_dateien.filePath("da.txt")).toString(),
                               Art::InOrdnung,
                               0,
                               {},
                               m_dateien.filePath("da.txt"),
                               {},
                               {}});
    fall("file:// fehlt", {QUrl::fromLocalFile(m_dateien.filePath("weg.txt")).toString(),
                           Art::Tot,
                           0,
                           "Datei fehlt",
                           m_dateien.filePath("weg.txt"),
                           {},
                           {}});
    fall("mailto:", {"mailto:redaktion@example.org", Art::NichtPruefbar, 0, "mailto:", {}, {}, {}});
    fall("javascript:", {"javascript:alert(1)", Art::NichtPruefbar, 0, "javascript:", {}, {}, {}});

    // Windows' TLS sets itself up at its first handshake, under Wine for seconds (GnuTLS behind
    // it), in which this thread serves no loopback server and runs no request: the short limits
    // of the rows started just before would run out. That first handshake is had here.
    {
        QTcpServer stumm;
        QVERIFY(stumm.listen(QHostAddress::LocalHost));
        connect(&stumm, &QTcpServer::newConnection, &stumm, [&stumm] {
            QTcpSocket* s = stumm.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [s] { s->abort(); });
        });
        QSslSocket vorab;
        vorab.setProxy(QNetworkProxy::NoProxy);
        QSignalSpy fehler(&vorab, &QAbstractSocket::errorOccurred);
        vorab.connectToHostEncrypted(QStringLiteral("127.0.0.1"), stumm.serverPort());
        QVERIFY(fehler.wait(20'000));
    }

    // All at once, as a site is checked: the rows share the eight slots.
    Pruefung p(kurz());
    QElapsedTimer uhr;
    connect(&p, &Pruefung::geprueft, this, [&](const QString& link, const Ergebnis&) {
        m_dauerMs.insert(link, double(uhr.nsecsElapsed()) / 1e6);
    });
    QStringList links;
    for (const QString& name : m_reihenfolge)
        links << m_faelle[name].link;
    uhr.start();
    p.starte(links + links, m_dateien.path()); // each link is checked once
    QVERIFY(laeuftBis(p, 20'000));
    QCOMPARE(p.gesamt(), int(links.size()));
    m_ergebnisse = p.ergebnisse();
}

void TstLinkpruefung::flotte_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : m_reihenfolge)
        QTest::newRow(qPrintable(name)) << name;
}

void TstLinkpruefung::flotte() {
    QFETCH(QString, name);
    const Fall f = m_faelle[name];
    QVERIFY(m_ergebnisse.contains(f.link));
    const Ergebnis e = m_ergebnisse[f.link];
    QCOMPARE(artName(e.art), artName(f.art));
    QCOMPARE(e.status, f.status);
    const QString grund = grundText(e.grund, e.detail);
    QVERIFY2(f.grund.isEmpty() ? grund.isEmpty() : grund.startsWith(f.grund), qPrintable(grund));
    if (!f.ziel.isEmpty())
        QCOMPARE(f.art == Art::Umgezogen ? e.neuerLink : e.endAdresse, f.ziel);
    for (qsizetype i = 0; i < f.hosts.size(); ++i) {
        QStringList gesehen;
        for (const Ankunft& a : m_flotte.ankuenfte(f.hosts[i]))
            gesehen << QString::fromLatin1(a.methode);
        QCOMPARE(gesehen.join(' '), f.methoden[i]);
    }
    if (name == "429, Retry-After 2, dann 200" || name == "429, Retry-After als Datum, dann 200") {
        const QList<Ankunft> a = m_flotte.ankuenfte(f.hosts[0]);
        QVERIFY2(a[1].ankunftMs - a[0].endeMs >= (name.contains("Datum") ? 1000 : 2000),
                 qPrintable(QString::number(a[1].ankunftMs - a[0].endeMs)));
    }
    if (name == "abgelehnt") // tried twice, the pause apart
        QVERIFY2(m_dauerMs[f.link] >= kurz().wiederholungMs, qPrintable(QString::number(m_dauerMs[f.link])));
    if (name == "429, Retry-After 120") // not waited for
        QVERIFY2(m_dauerMs[f.link] < 2000, qPrintable(QString::number(m_dauerMs[f.link])));
}

void TstLinkpruefung::flotteHoeflich() {
    const QList<Ankunft> alle = m_flotte.ankuenfte();
    QVERIFY(alle.size() > 30);
    pruefeHoeflichkeit(m_flotte, 30, kurz().pauseMs);
    QVERIFY(m_flotte.hoechstGleichzeitig() <= 8);
    for (const Ankunft& a : alle) {
        if (a.methode.isEmpty())
            continue; // the TLS handshake
        QVERIFY2(a.kopf.contains("\r\nUser-Agent: tst_linkpruefung/1.0\r\n"), a.kopf.constData());
        QVERIFY2(!a.kopf.toLower().contains("\r\ncookie:"), a.kopf.constData());
    }
}

void TstLinkpruefung::hoechstensAchtHosts() {
    Testflotte flotte;
    QStringList links;
    constexpr int hosts = 12;
    for (int i = 0; i < hosts; ++i) {
        const int h = flotte.neuerHost(immer(200, {}, 150));
        for (int k = 0; k < 3; ++k)
            links << flotte.url(h, QStringLiteral("/%1").arg(k));
    }
    Pruefung p(kurz());
    p.starte(links, QDir::currentPath());
    QVERIFY(laeuftBis(p, 10'000));
    QCOMPARE(flotte.hoechstGleichzeitig(), 8);
    pruefeHoeflichkeit(flotte, hosts, kurz().pauseMs);
    for (const Ergebnis& e : p.ergebnisse())
        QCOMPARE(artName(e.art), artName(Art::InOrdnung));
}

void TstLinkpruefung::abbrechen() {
    Testflotte flotte;
    QStringList links;
    for (int i = 0; i < 10; ++i) {
        const int h = flotte.neuerHost([](const QByteArray&, const QByteArray&, int) {
            return Skriptantwort{200, {}, 0, true};
        });
        links << flotte.url(h, "/a") << flotte.url(h, "/b");
    }
    links << "mailto:x@example.org";
    Einstellungen e = kurz();
    e.zeitlimitMs = 10'000;
    Pruefung p(e);
    QSignalSpy fertig(&p, &Pruefung::fertig);
    p.starte(links, QDir::currentPath());
    QTRY_COMPARE(flotte.offen(), 8);
    QElapsedTimer uhr;
    uhr.start();
    p.abbrechen();
    QCOMPARE(fertig.size(), 1);
    QCOMPARE(fertig[0][0].toBool(), true);
    QVERIFY(!p.laeuft());
    QTRY_COMPARE_WITH_TIMEOUT(flotte.offen(), 0, 1000);
    QVERIFY2(uhr.elapsed() < 1000, qPrintable(QString::number(uhr.elapsed())));
    const qsizetype gesehen = flotte.ankuenfte().size();
    QTest::qWait(300);
    QCOMPARE(flotte.ankuenfte().size(), gesehen);
    QCOMPARE(fertig.size(), 1);
    QCOMPARE(p.ergebnisse().size(), 1); // the mailto: link, settled at once
}

void TstLinkpruefung::abgelehntDannOffen() {
    Testflotte flotte;
    QHostAddress adresse;
    quint16 port = 0;
    const QString link = flotte.abgelehnteAdresse(&adresse, &port);
    Pruefung p(kurz());
    QElapsedTimer uhr;
    uhr.start();
    p.starte({link}, QDir::currentPath());
    // The server comes up between the two tries.
    QTimer::singleShot(kurz().wiederholungMs / 2, this,
                       [&] { QVERIFY(flotte.neuerHostAuf(adresse, port, immer(200)) == 0); });
    QVERIFY(laeuftBis(p, 5000));
    QCOMPARE(artName(p.ergebnisse()[link].art), artName(Art::InOrdnung));
    QCOMPARE(flotte.ankuenfte().size(), 1);
    QVERIFY(uhr.elapsed() >= kurz().wiederholungMs);
}

void TstLinkpruefung::aufloeser_data() {
    QTest::addColumn<int>("antwort"); // -1: never
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("grund");
    QTest::newRow("unbekannt") << int(Aufloesung::Art::Unbekannt) << int(Art::Tot) << "unbekannter Host";
    QTest::newRow("Namensdienst gestört")
        << int(Aufloesung::Art::Fehler) << int(Art::Unklar) << u"Namensauflösung fehlgeschlagen"_qs;
    QTest::newRow("Namensdienst antwortet nie")
        << -1 << int(Art::Unklar) << u"Namensauflösung fehlgeschlagen"_qs;
    QTest::newRow("Name eines Hosts der Flotte")
        << int(Aufloesung::Art::Gefunden) << int(Art::InOrdnung) << "";
}

void TstLinkpruefung::aufloeser() {
    QFETCH(int, antwort);
    QFETCH(int, art);
    QFETCH(QString, grund);
    Testflotte flotte;
    const int h = flotte.neuerHost(immer(200));
    const QHostAddress adresse(flotte.hostName(h));
    const quint16 port = QUrl(flotte.url(h)).port();
    QStringList gefragt;
    Pruefung p(kurz());
    p.setzeAufloeser(
        [&](const QString& host, QObject* kontext, const std::function<void(const Aufloesung&)>& fertig) {
            gefragt << host;
            if (antwort < 0)
                return;
            QTimer::singleShot(10, kontext, [=] {
                fertig({Aufloesung::Art(antwort),
                        antwort == int(Aufloesung::Art::Gefunden) ? QList{adresse} : QList<QHostAddress>{}});
            });
        });
    const QStringList links{QStringLiteral("http://alpha.test:%1/a").arg(port),
                            QStringLiteral("http://alpha.test:%1/b").arg(port)};
    p.starte(links, QDir::currentPath());
    QVERIFY(laeuftBis(p, 5000));
    for (const QString& link : links) {
        QCOMPARE(artName(p.ergebnisse()[link].art), artName(Art(art)));
        QCOMPARE(grundText(p.ergebnisse()[link].grund, p.ergebnisse()[link].detail), grund);
    }
    if (Art(art) == Art::InOrdnung) {
        QCOMPARE(flotte.ankuenfte().size(), 2);
        QVERIFY(flotte.ankuenfte()[0].kopf.contains(
            QStringLiteral("\r\nHost: alpha.test:%1\r\n").arg(port).toLatin1()));
    } else {
        // A name that failed is not asked again for the next link.
        QCOMPARE(gefragt, QStringList{"alpha.test"});
    }
}

// A fully qualified name with its final dot, and an IPv4 address written as IPv6, are the
// hosts they name: looked up as a name service knows them, and asked one request at a time.
void TstLinkpruefung::zweiSchreibweisen() {
    Testflotte flotte;
    const int benannt = flotte.neuerHost(immer(200, {}, 150));
    const int adresse = flotte.neuerHost(immer(200, {}, 150));
    const quint16 port = QUrl(flotte.url(benannt)).port();
    const QString ip = flotte.hostName(adresse);
    const quint16 ipPort = QUrl(flotte.url(adresse)).port();
    QStringList gefragt;
    Pruefung p(kurz());
    p.setzeAufloeser(
        [&](const QString& host, QObject* kontext, const std::function<void(const Aufloesung&)>& fertig) {
            gefragt << host;
            QHostAddress a;
            const Aufloesung antwort =
                a.setAddress(host) ? Aufloesung{Aufloesung::Art::Gefunden, {a}}
                : host == u"alpha.test"
                    ? Aufloesung{Aufloesung::Art::Gefunden, {QHostAddress(flotte.hostName(benannt))}}
                    : Aufloesung{Aufloesung::Art::Unbekannt, {}};
            QTimer::singleShot(0, kontext, [=] { fertig(antwort); });
        });
    const QStringList links{QStringLiteral("http://alpha.test.:%1/a").arg(port),
                            QStringLiteral("http://ALPHA.test:%1/b").arg(port),
                            QStringLiteral("http://alpha.test.:%1/c").arg(port),
                            QStringLiteral("http://%1:%2/d").arg(ip).arg(ipPort),
                            QStringLiteral("http://[::ffff:%1]:%2/e").arg(ip).arg(ipPort),
                            QStringLiteral("http://[::FFFF:%1]:%2/f").arg(ip).arg(ipPort)};
    p.starte(links, QDir::currentPath());
    QVERIFY(laeuftBis(p, 10'000));
    for (const QString& link : links)
        QVERIFY2(p.ergebnisse()[link].art == Art::InOrdnung,
                 qPrintable(link + u' ' + ergebnisText(p.ergebnisse()[link])));
    QCOMPARE(flotte.ankuenfte(benannt).size(), 3);
    QCOMPARE(flotte.ankuenfte(adresse).size(), 3);
    pruefeHoeflichkeit(flotte, 2, kurz().pauseMs);
    QCOMPARE(flotte.hoechstGleichzeitig(), 2);
    QVERIFY2(!gefragt.contains("alpha.test."), qPrintable(gefragt.join(u' ')));
}

void TstLinkpruefung::httpDatum_data() {
    QTest::addColumn<QByteArray>("wert");
    QTest::addColumn<QDateTime>("zeit"); // invalid: none
    const QDateTime zeit(QDate(1994, 11, 6), QTime(8, 49, 37), Qt::UTC);
    QTest::newRow("IMF-fixdate") << QByteArray("Sun, 06 Nov 1994 08:49:37 GMT") << zeit;
    QTest::newRow("RFC 850") << QByteArray("Sunday, 06-Nov-94 08:49:37 GMT") << zeit;
    QTest::newRow("asctime") << QByteArray("Sun Nov  6 08:49:37 1994") << zeit;
    QTest::newRow("Kleinschreibung, Blanks") << QByteArray("  sun, 06 nov 1994 08:49:37 gmt ") << zeit;
    QTest::newRow("RFC 850, Jahr 2026") << QByteArray("Thursday, 17-Dec-26 18:00:00 GMT")
                                        << QDateTime(QDate(2026, 12, 17), QTime(18, 0), Qt::UTC);
    QTest::newRow("ohne GMT") << QByteArray("Sun, 06 Nov 1994 08:49:37") << QDateTime();
    QTest::newRow("andere Zone") << QByteArray("Sun, 06 Nov 1994 08:49:37 +0100") << QDateTime();
    QTest::newRow("kein Tag 31 im November") << QByteArray("Wed, 31 Nov 1994 08:49:37 GMT") << QDateTime();
    QTest::newRow("Stunde 24") << QByteArray("Sun, 06 Nov 1994 24:00:00 GMT") << QDateTime();
    QTest::newRow("kein Monat") << QByteArray("Sun, 06 Nom 1994 08:49:37 GMT") << QDateTime();
    QTest::newRow("kein Wochentag") << QByteArray("Xyz, 06 Nov 1994 08:49:37 GMT") << QDateTime();
    QTest::newRow("Zahl") << QByteArray("120") << QDateTime();
    QTest::newRow("leer") << QByteArray() << QDateTime();
}

void TstLinkpruefung::httpDatum() {
    QFETCH(QByteArray, wert);
    QFETCH(QDateTime, zeit);
    const std::optional<QDateTime> gelesen = linkpruefung::httpDatum(wert);
    QCOMPARE(gelesen.has_value(), zeit.isValid());
    if (gelesen)
        QCOMPARE(*gelesen, zeit);
}

void TstLinkpruefung::ordneEin_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("perAnfrage");
    QTest::addColumn<QString>("erwartet"); // the address asked, or result and reason
    QTest::newRow("Pfad im Ordner") << "da.txt" << false << "in Ordnung";
    QTest::newRow("Pfad fehlt") << "weg.txt" << false << "tot (Datei fehlt)";
    QTest::newRow("Pfad mit %20") << "Plan%20A.pdf" << false << "in Ordnung";
    QTest::newRow("Pfad mit Anker") << "da.txt#oben" << false << "in Ordnung";
    QTest::newRow("Unterordner") << "unter/da.txt" << false << "in Ordnung";
    QTest::newRow("ohne Schema, wie der Browser") << "www.example.org" << false << "tot (Datei fehlt)";
    QTest::newRow("file://localhost") << "file://localhost{url}/da.txt" << false << "in Ordnung";
    QTest::newRow("file auf anderem Rechner")
        << "file://server/M%C3%BCnchen.pdf" << false << u"nicht prüfbar (Datei auf anderem Rechner)"_qs;
    // A drive's path is a file of this computer on Windows, and cannot be looked at elsewhere.
#ifdef Q_OS_WIN
    const QString laufwerkFehlt = QStringLiteral("tot (Datei fehlt)"),
                  laufwerkDa = QStringLiteral("in Ordnung");
#else
    const QString laufwerkFehlt = u"nicht prüfbar (Windows-Pfad)"_qs;
    const QString& laufwerkDa = laufwerkFehlt;
#endif
    QTest::newRow("file mit Laufwerk") << "file:///C:/Daten/x.doc" << false << laufwerkFehlt;
    QTest::newRow("Laufwerk") << "C:\\Daten\\x.doc" << false << laufwerkFehlt;
    QTest::newRow("Laufwerk, da") << "{pfad}\\unter\\da.txt" << false << laufwerkDa;
    QTest::newRow("Freigabe") << "\\\\server\\freigabe\\x.doc" << false << u"nicht prüfbar (Windows-Pfad)"_qs;
    QTest::newRow("ftp") << "ftp://ftp.example.org/" << false << u"nicht prüfbar (ftp:)"_qs;
    QTest::newRow("leer") << "  " << false << u"nicht prüfbar (leer)"_qs;
    QTest::newRow("http ohne Host") << "http://" << false << u"unklar (ungültige Adresse)"_qs;
    QTest::newRow("Blanks und Großschreibung")
        << " HTTP://Example.ORG/a b?x=1 " << true << "http://example.org/a%20b?x=1";
    QTest::newRow("Umlaut im Host") << u"https://bücher.example/"_qs << true
                                    << "https://xn--bcher-kva.example/";
}

void TstLinkpruefung::ordneEin() {
    QFETCH(QString, link);
    QFETCH(bool, perAnfrage);
    QFETCH(QString, erwartet);
    Testordner ordner;
    Testordner::schreibe("da.txt", "x");
    Testordner::schreibe("Plan A.pdf", "x");
    QDir().mkdir("unter");
    Testordner::schreibe("unter/da.txt", "x");
    // The folder as a URL's path, and as Windows writes it (C:\...).
    QString voll = link;
    voll.replace("{url}", QUrl::fromLocalFile(ordner.pfad()).path())
        .replace("{pfad}", QDir::toNativeSeparators(QDir(ordner.pfad()).absolutePath()));
    const Pruefung::Einordnung e = Pruefung::ordneEin(voll, ordner.pfad());
    QCOMPARE(e.perAnfrage, perAnfrage);
    if (perAnfrage)
        QCOMPARE(e.url.toString(QUrl::FullyEncoded), erwartet);
    else
        QCOMPARE(ergebnisText(e.ergebnis), erwartet);
}

void TstLinkpruefung::kopf_data() {
    QTest::addColumn<QByteArray>("daten");
    QTest::addColumn<int>("laenge"); // -1 incomplete, 0 no HTTP
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<QByteArray>("retryAfter");
    const QByteArray ok = "HTTP/1.1 200 OK\r\nServer: x\r\n\r\n";
    QTest::newRow("200") << ok + "Rumpf" << int(ok.size()) << 200 << QByteArray() << QByteArray();
    const QByteArray weiter =
        "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 301 Moved\r\nLOCATION: /neu\r\nlocation: /zweite\r\n\r\n";
    QTest::newRow("100 vor 301") << weiter << int(weiter.size()) << 301 << QByteArray("/neu") << QByteArray();
    const QByteArray nurLf = "HTTP/1.0 503 Busy\nRetry-After:  5 \n\n";
    QTest::newRow("nur LF") << nurLf << int(nurLf.size()) << 503 << QByteArray() << QByteArray("5");
    QTest::newRow("unvollständig") << QByteArray("HTTP/1.1 200 OK\r\nServ") << -1 << 0 << QByteArray()
                                   << QByteArray();
    QTest::newRow("kurz") << QByteArray("HTT") << -1 << 0 << QByteArray() << QByteArray();
    QTest::newRow("kein HTTP") << QByteArray("SSH-2.0-OpenSSH_9.2\r\n") << 0 << 0 << QByteArray()
                               << QByteArray();
    QTest::newRow("ohne Status") << QByteArray("HTTP/1.1 OK\r\n\r\n") << 0 << 0 << QByteArray()
                                 << QByteArray();
}

void TstLinkpruefung::kopf() {
    QFETCH(QByteArray, daten);
    QFETCH(int, laenge);
    QFETCH(int, status);
    QFETCH(QByteArray, location);
    QFETCH(QByteArray, retryAfter);
    Antwort a;
    QCOMPARE(int(Anfrage::leseKopf(daten, a)), laenge);
    if (laenge > 0) {
        QCOMPARE(a.status, status);
        QCOMPARE(a.location, location);
        QCOMPARE(a.retryAfter, retryAfter);
    }
}

void TstLinkpruefung::anfrageZeilen() {
    Anfrageart art;
    art.methode = "HEAD";
    art.benutzerAgent = "x/1";
    QCOMPARE(
        Anfrage::kopfZeilen(QUrl("http://Host.Example:8080/a%20b?q=1#anker"), art),
        QByteArray("HEAD /a%20b?q=1 HTTP/1.1\r\nHost: host.example:8080\r\nUser-Agent: x/1\r\nAccept: */*\r\n"
                   "Accept-Encoding: identity\r\nConnection: close\r\n\r\n"));
    art.methode = "GET";
    QVERIFY(Anfrage::kopfZeilen(QUrl("https://x.example:443"), art)
                .startsWith("GET / HTTP/1.1\r\nHost: x.example\r\n"));
    QVERIFY(Anfrage::kopfZeilen(QUrl("http://[::1]:81/"), art)
                .startsWith("GET / HTTP/1.1\r\nHost: [::1]:81\r\n"));
}

void TstLinkpruefung::eingabe() {
    Testordner ordner;
    const QString titel = QStringLiteral("Absender: u1 an PC7 14.12.2026 18:00:00");
    const auto seite = [&](const QStringList& eintraege) {
        QStringList z =
            pages::seitenKopf(pages::KopfArt::Unter, {"Zeigerle 1.0", "Absender: u1 an PC7", "M", "x"});
        z << eintraege << "von Hand" << pages::seitenFuss();
        return pages::zeilenZuBytes(z);
    };
    // Links stand in the page escaped; the check follows them as a browser reads them.
    Testordner::schreibe("Musik.html",
                         seite({pages::eintragszeile("Apfel", "https://a.example/?x=1&y=2", titel),
                                pages::eintragszeile(u"Bär"_qs, "https://b.example/", titel)}));
    Testordner::schreibe("Sport.html", seite({pages::eintragszeile("Ball", "https://b.example/", titel)}));
    QVERIFY(Testordner::lies("Musik.html").contains("x=1&amp;y=2"));
    Testordner::schreibe(u"Küche.html"_qs,
                         seite({pages::eintragszeile("Topf", "https://t.example/", titel)}));
    Testordner::schreibe("index.html", seite({pages::eintragszeile("Index", "https://i.example/", titel)}));
    // Saved as UTF-8; the overview is no category's page.
    Testordner::schreibe("_rubriken.txt",
                         "Musik\r\n\r\n   \r\nSport\r\nMusik\r\nNoch leer\r\nOrdner\r\nindex\r\n"
                         "K\xC3\xBC"
                         "che\r\n");
    QDir().mkdir("Ordner.html");

    const Eingabe eine = eintraegeDerSeite("Musik.html");
    QCOMPARE(eine.fundstellen, (QList<Fundstelle>{{"Musik.html", 0, "Apfel", "https://a.example/?x=1&y=2"},
                                                  {"Musik.html", 1, u"Bär"_qs, "https://b.example/"}}));
    const Eingabe alle = eintraegeAllerSeiten();
    QCOMPARE(alle.seiten, (QStringList{"Musik.html", "Sport.html", u"Küche.html"_qs}));
    QCOMPARE(alle.fundstellen.size(), 4);
    QCOMPARE(alle.fundstellen[2], (Fundstelle{"Sport.html", 0, "Ball", "https://b.example/"}));
    QCOMPARE(alle.links(),
             (QStringList{"https://a.example/?x=1&y=2", "https://b.example/", "https://t.example/"}));
    QCOMPARE(alle.fehler, QStringList{u"Datei Ordner.html kann nicht geöffnet werden"_qs});
    QVERIFY_THROWS_EXCEPTION(pages::DateiFehler, eintraegeDerSeite("Fehlt.html"));
    QFile::remove("_rubriken.txt");
    QVERIFY_THROWS_EXCEPTION(pages::DateiFehler, eintraegeAllerSeiten());
}

void TstLinkpruefung::bericht() {
    const QList<Befund> befunde{
        {{"Musik.html", 0, "A", "http://a.example/\tx"},
         {Art::Tot, 404, "http://a.example/%09x", {}, Grund::Keiner, {}}},
        {{"Musik.html", 1, "B", "http://b.example/"},
         {Art::Umgezogen, 200, "http://b.example/neu?s=1", "http://b.example/neu", Grund::Keiner, {}}},
        {{"Sport.html", 0, "C", "http://c.invalid/"},
         {Art::Tot, 0, "http://c.invalid/", {}, Grund::UnbekannterHost, {}}},
        {{"Sport.html", 1, "D", "mailto:d@example.org"},
         {Art::NichtPruefbar, 0, {}, {}, Grund::AnderesSchema, "mailto:"}}};
    QCOMPARE(berichtZeile(befunde[0]), "Musik.html\ttot\t404\thttp://a.example/ x\thttp://a.example/%09x");
    QCOMPARE(berichtZeile(befunde[1]), "Musik.html\tumgezogen\t200\thttp://b.example/\thttp://b.example/neu");
    QCOMPARE(berichtZeile(befunde[2]),
             "Sport.html\ttot (unbekannter Host)\t-\thttp://c.invalid/\thttp://c.invalid/");
    QCOMPARE(zusammenfassung(zaehle(befunde, 2)),
             u"4 Links auf 2 Seiten: 0 in Ordnung, 1 umgezogen, 2 tot, 0 unklar, 1 nicht prüfbar"_qs);
    QCOMPARE(zusammenfassung(zaehle(befunde.mid(0, 1), 1)),
             u"1 Link auf 1 Seite: 0 in Ordnung, 0 umgezogen, 1 tot, 0 unklar, 0 nicht prüfbar"_qs);
}

QTEST_GUILESS_MAIN(TstLinkpruefung)
#include "tst_linkpruefung.moc"
