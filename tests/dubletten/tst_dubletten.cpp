// Which links count as the same, and the search for one over every category page of a site.

#include "dubletten.h"
#include "testdateien.h"
#include "testordner.h"
#include "testseiten.h"

#include "seite.h"
#include "zeilenliste.h"

#include <QDir>
#include <QtTest>

#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace {

QByteArray seite(const QStringList& eintraege) {
    return testhilfe::unterseite(eintraege, {"Zeigerle 1.0", "Absender: u1 an PC7", "x", "s"});
}

using testhilfe::eintragVon;

} // namespace

class TstDubletten : public QObject {
    Q_OBJECT

private slots:
    void normalform_data();
    void normalform();
    void fundstellen();
    void sucheVorDemDruck_data();
    void sucheVorDemDruck();
    void seitenbytes_data();
    void seitenbytes();
};

void TstDubletten::normalform_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("gleich");

    QTest::newRow("scheme and host case") << "HTTP://Example.ORG/Pfad"
                                          << "http://example.org/Pfad" << true;
    QTest::newRow("default port http") << "http://example.org:80/a"
                                       << "http://example.org/a" << true;
    QTest::newRow("default port https") << "https://example.org:443"
                                        << "https://example.org/" << true;
    QTest::newRow("default port ftp") << "FTP://Host:21"
                                      << "ftp://host/" << true;
    QTest::newRow("empty port") << "http://example.org:/"
                                << "http://example.org/" << true;
    QTest::newRow("empty path") << "http://example.org"
                                << "http://example.org/" << true;
    QTest::newRow("empty path before a query") << "http://example.org?q=1"
                                               << "http://example.org/?q=1" << true;
    QTest::newRow("IPv6 host and port") << "http://[::1]:80"
                                        << "http://[::1]/" << true;
    QTest::newRow("user kept, host lowered") << "http://u1@Example.org/"
                                             << "http://u1@example.org/" << true;

    QTest::newRow("path case") << "http://example.org/Pfad"
                               << "http://example.org/pfad" << false;
    QTest::newRow("trailing slash of a path") << "http://example.org/a"
                                              << "http://example.org/a/" << false;
    QTest::newRow("other port") << "http://example.org:8080/"
                                << "http://example.org/" << false;
    QTest::newRow("port of the other scheme") << "https://example.org:80/"
                                              << "https://example.org/" << false;
    QTest::newRow("http and https") << "http://example.org/"
                                    << "https://example.org/" << false;
    QTest::newRow("order of the query") << "http://e.org/?a=1&b=2"
                                        << "http://e.org/?b=2&a=1" << false;
    QTest::newRow("percent-encoding") << "http://e.org/%7Eu1"
                                      << "http://e.org/~u1" << false;
    QTest::newRow("fragment") << "http://e.org/#teil"
                              << "http://e.org/" << false;
    QTest::newRow("user case") << "http://U1@e.org/"
                               << "http://u1@e.org/" << false;
    QTest::newRow("without a scheme") << "www.example.org"
                                      << "http://www.example.org/" << false;
    QTest::newRow("paths as written") << "/home/u1/A.txt"
                                      << "/home/u1/a.txt" << false;
    QTest::newRow("a drive is not a scheme") << "C:\\Daten\\x.txt"
                                             << "c:\\Daten\\x.txt" << false;
    QTest::newRow("blanks around") << " http://e.org/"
                                   << "http://e.org/" << false;
}

void TstDubletten::normalform() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, gleich);
    QCOMPARE(dubletten::normalform(a) == dubletten::normalform(b), gleich);
    QCOMPARE(dubletten::gleicherLink(a, b), gleich);
    QCOMPARE(dubletten::gleicherLink(b, a), gleich);
    QCOMPARE(dubletten::normalform(dubletten::normalform(a)), dubletten::normalform(a));
}

void TstDubletten::fundstellen() {
    Testordner ordner;
    const QString link = QStringLiteral("https://q.example/?a=1&b=\"2\"");
    Testordner::schreibe(
        "Alpha.html",
        seite({eintragVon("Anderes", "https://q.example/", "u2 an PC1 1.1.2026"),
               eintragVon("Erster", "HTTPS://Q.example:443/?a=1&b=\"2\"", "u1 an PC7 01.02.2026 10:11:12"),
               eintragVon("Zweiter", link, "u3 an PC3 2.2.2026")}));
    QVERIFY(QDir().mkdir("Kaputt.html"));            // a folder where a page belongs
    Testordner::schreibe("Leer.html", QByteArray()); // and the page of "Fehlt" is missing
    Testordner::schreibe("Zeta.html", seite({eintragVon("Z <b>fett</b>", link, "ADMIN 3.3.2026")}));

    const QList<dubletten::Fund> funde =
        dubletten::fundstellen({"Alpha", "Fehlt", "Kaputt", "Leer", "Zeta", "Alpha"}, link);
    QCOMPARE(funde.size(), 2);
    QCOMPARE(funde[0].rubrik, QStringLiteral("Alpha"));
    QCOMPARE(funde[0].eintrag.beschreibung, QStringLiteral("Erster"));
    QCOMPARE(funde[0].eintrag.absender, QStringLiteral("u1 an PC7 01.02.2026 10:11:12"));
    QCOMPARE(funde[1].rubrik, QStringLiteral("Zeta"));
    QCOMPARE(funde[1].eintrag.beschreibung, QStringLiteral("Z <b>fett</b>"));

    QVERIFY(dubletten::fundstellen({"Alpha", "Zeta"}, u"https://q.example/?a=1&b=2").isEmpty());
    QCOMPARE(dubletten::fundstellen({"Alpha", "Zeta"}, u"https://q.example").size(), 1);
}

// Begun once the link is known, finished at the press: what changed since, by another computer a
// moment ago, is read again. On a local folder its watch tells which pages changed; on a share,
// a page's size and time do.
void TstDubletten::sucheVorDemDruck_data() {
    QTest::addColumn<bool>("geteilt");
    QTest::newRow("local folder") << false;
    QTest::newRow("share") << true;
}

void TstDubletten::sucheVorDemDruck() {
    QFETCH(bool, geteilt);
    Testordner ordner;
    std::optional<testhilfe::AlsFreigabe> freigabe;
    if (geteilt)
        freigabe.emplace();
    const QString link = QStringLiteral("https://q.example/neu");
    const QByteArray ohne = seite({eintragVon("Anderes", "https://q.example/", "u2 an PC1 1.1.2026")});
    const QByteArray mit = seite({eintragVon("Neue", link, "u2 an PC1 1.1.2026")});
    QCOMPARE(mit.size(), ohne.size());
    for (const char* name : {"Alpha.html", "Beta.html", "Gamma.html"})
        Testordner::schreibe(name, ohne);
    Testordner::schreibe("Delta.html", mit);
    Testordner::schreibe("Epsilon.html", mit);
    const QStringList rubriken{"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Neu"};

    dubletten::Suche suche;
    suche.vorbereiten(rubriken, link);
    suche.abwarten();
    Testordner::schreibe("Beta.html", mit);   // entered elsewhere since
    Testordner::schreibe("Delta.html", ohne); // and removed
    QVERIFY(QFile::remove("Epsilon.html"));   // a page gone
    Testordner::schreibe("Neu.html", mit);    // a page that was not there
    // Entered at the same size, its time put back: the watch still saw the write; on a share
    // the page counts as unchanged.
    struct stat vorher {};
    QCOMPARE(::stat("Gamma.html", &vorher), 0);
    Testordner::schreibe("Gamma.html", mit);
    const timespec zeiten[2] = {vorher.st_atim, vorher.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, "Gamma.html", zeiten, 0), 0);

    const QList<dubletten::Fund> funde = suche.fundstellen(rubriken, u"HTTPS://Q.example/neu");
    QStringList wo;
    for (const dubletten::Fund& f : funde)
        wo << f.rubrik;
    QCOMPARE(wo, geteilt ? QStringList({"Beta", "Neu"}) : QStringList({"Beta", "Gamma", "Neu"}));
    if (!geteilt)
        QCOMPARE(funde, dubletten::fundstellen(rubriken, link));
    // Another link is searched afresh.
    QCOMPARE(suche.fundstellen(rubriken, u"https://q.example/").size(), 2);
}

// The search looks at a page's bytes before it decodes them; what decoding makes of them counts.
void TstDubletten::seitenbytes_data() {
    QTest::addColumn<QByteArray>("href"); // as it stands in the page
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("gefunden");

    QTest::newRow("numeric reference")
        << QByteArray("https://q.example/pfad/x&#121;z") << "https://q.example/pfad/xyz" << true;
    QTest::newRow("NUL inside") << QByteArray("https://q.example/pfad/x\0yz", 27)
                                << "https://q.example/pfad/xyz" << true;
    QTest::newRow("escaped ampersand")
        << QByteArray("https://q.example/?a=1&amp;b=2") << "https://q.example/?a=1&b=2" << true;
    QTest::newRow("one byte umlaut") << QByteArray("https://q.example/K\xFC"
                                                   "che")
                                     << QStringLiteral("https://q.example/Küche") << true;
    QTest::newRow("umlaut as reference")
        << QByteArray("https://q.example/K&#252;che") << QStringLiteral("https://q.example/Küche") << true;
    QTest::newRow("start page, host in capitals")
        << QByteArray("HTTP://Q.EXAMPLE") << "http://q.example/" << true;
    QTest::newRow("start page, other host")
        << QByteArray("http://q.example.org/") << "http://q.example/" << false;
    QTest::newRow("other path") << QByteArray("https://q.example/pfad/xy") << "https://q.example/pfad/xyz"
                                << false;
}

void TstDubletten::seitenbytes() {
    QFETCH(QByteArray, href);
    QFETCH(QString, link);
    QFETCH(bool, gefunden);
    Testordner ordner;
    Testordner::schreibe("Musik.html",
                         "<html>\r\n<li><a sort=\"Eins                \" href=\"" + href +
                             "\" title=\"Absender: u1 an PC7 1.1.2026\">Eins</a><br>\r\n</html>\r\n");
    QCOMPARE(dubletten::fundstellen({"Musik"}, link).size(), gefunden ? 1 : 0);
}

QTEST_GUILESS_MAIN(TstDubletten)
#include "tst_dubletten.moc"
