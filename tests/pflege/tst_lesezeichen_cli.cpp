// zeigerle-pflege export and import as people run them, and against a real bookmark manager:
// Debian's buku reads what the site exports, and the site reads what buku exports. buku runs
// with a home of its own (nothing of the user's is touched) and with every proxy pointing at a
// closed loopback port, so that it could reach no network even if it tried.
#include "seite.h"
#include "testordner.h"
#include "website.h"
#include "zeilenliste.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

struct Lauf {
    int status = -1;
    QString out;
    QString err;
};

Lauf starte(const QString& programm, const QStringList& argumente, const QByteArray& eingabe = {},
            const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.start(programm, argumente);
    if (!p.waitForStarted(10'000))
        return {-1, {}, programm + QStringLiteral(" startet nicht")};
    p.write(eingabe);
    p.closeWriteChannel();
    p.waitForFinished(120'000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

Lauf pflege(const QStringList& argumente, const QByteArray& eingabe = {}) {
    return starte(QStringLiteral(ZEIGERLE_PFLEGE), argumente, eingabe);
}

QMap<QString, QByteArray> inhalt(const QString& ordner) {
    QMap<QString, QByteArray> m;
    const QDir d(ordner);
    for (const QString& n : d.entryList(QDir::Files | QDir::Hidden))
        m[n] = Testordner::lies(d.filePath(n));
    return m;
}

// category → links of its page, as the site holds them
QMap<QString, QStringList> linksDerSite(const QString& ordner) {
    QMap<QString, QStringList> m;
    const QDir d(ordner);
    for (const QString& r : pages::zeilenAusBytes(Testordner::lies(d.filePath(pages::rubrikenDatei))))
        for (const QString& z : pages::zeilenAusBytes(Testordner::lies(d.filePath(pages::seitenName(r)))))
            if (pages::istEintrag(z))
                m[r] << pages::zerlegeEintrag(z).link;
    return m;
}

// A site in "site": two categories, links of every kind the pages may hold.
void legeSiteAn() {
    QDir().mkdir("site");
    QDir::setCurrent("site");
    Testordner::schreibe(pages::rubrikenDatei, "1 Musik\r\n2 Kunst und Kultur\r\n");
    pages::Zeilenliste unsort, sort(pages::Zeilenliste::Art::Sortiert);
    pages::Website werk(unsort, sort);
    werk.sitzung = {"Zeigerle 1.0", "Absender: u1 an PC7"};
    const QStringList rubriken{"1 Musik", "2 Kunst und Kultur"};
    werk.linkEintragen(rubriken, "1 Musik", "https://bach.example/werke?a=1&b=2", u"Bach – Werke & mehr"_qs);
    werk.linkEintragen(rubriken, "1 Musik", "http://oper.example/", "<i>Oper</i>");
    werk.linkEintragen(rubriken, "2 Kunst und Kultur", "https://museum.example/", "Museum");
    werk.linkEintragen(rubriken, "2 Kunst und Kultur", "file:///srv/bilder/liste.pdf", "Bilderliste");
    QDir::setCurrent("..");
}

} // namespace

class TstLesezeichenCli : public QObject {
    Q_OBJECT
private slots:
    void ausUndEin();
    void fehler_data();
    void fehler();
    void buku();

private:
    QProcessEnvironment bukuUmgebung(const QString& heim) const;
};

void TstLesezeichenCli::ausUndEin() {
    Testordner t;
    legeSiteAn();
    Lauf l = pflege({"export", "lesezeichen.html", "--ordner", "site"});
    QCOMPARE(l.status, 0);
    QCOMPARE(l.out, "4 Links in 2 Rubriken nach " + QFileInfo("lesezeichen.html").absoluteFilePath() +
                        " exportiert.\n");
    l = pflege({"export", "eine.html", "--ordner", "site", "--rubrik", "1 Musik"});
    QCOMPARE(l.status, 0);
    QVERIFY(l.out.startsWith("2 Links in 1 Rubrik nach "));

    QDir().mkdir("ziel");
    const QString frage = "Aus " + QFileInfo("lesezeichen.html").absoluteFilePath() +
                          ": 4 neue Links in 2 Rubriken (davon 2 neue Rubriken), 0 Dubletten übersprungen, "
                          "0 nicht importierbar.\nImportieren? [j/N] ";
    for (const QByteArray& antwort : {QByteArray("n\n"), QByteArray(""), QByteArray("jein\n")}) {
        l = pflege({"import", "lesezeichen.html", "--ordner", "ziel"}, antwort);
        QCOMPARE(l.status, 1);
        QCOMPARE(l.out, frage + "Nichts geschrieben.\n");
        QVERIFY(inhalt("ziel").isEmpty());
    }
    l = pflege({"import", "lesezeichen.html", "--ordner", "ziel"}, "j\n");
    QCOMPARE(l.status, 0);
    QCOMPARE(l.out, frage + "Importiert: 4 neue Links in 2 Rubriken (davon 2 neue Rubriken), 0 Dubletten "
                            "übersprungen, 0 nicht importierbar.\n");
    QCOMPARE(linksDerSite("ziel"), linksDerSite("site"));
    const QMap<QString, QByteArray> stand = inhalt("ziel");
    l = pflege({"import", "lesezeichen.html", "--ordner", "ziel", "--ja"});
    QCOMPARE(l.status, 0);
    QVERIFY2(
        l.out.endsWith(": 0 neue Links in 0 Rubriken (davon 0 neue Rubriken), 4 Dubletten übersprungen, 0 "
                       "nicht importierbar.\nNichts zu importieren.\n"),
        qPrintable(l.out));
    QCOMPARE(inhalt("ziel"), stand);

    l = pflege({"import", "eine.html", "--ordner", "ziel", "--in", "Neu", "--ja"});
    QCOMPARE(l.status, 0);
    QCOMPARE(linksDerSite("ziel").value("Neu").size(), 2);
}

void TstLesezeichenCli::fehler_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("keine Lesezeichendatei")
        << QStringList{"import", "site/_rubriken.txt", "--ja"} << "ist keine Lesezeichendatei";
    QTest::newRow("Datei fehlt") << QStringList{"import", "fehlt.html", "--ja"}
                                 << "kann nicht geöffnet werden";
    QTest::newRow("ohne Ordner") << QStringList{"import", "lose.html", "--ja"}
                                 << "1 Lesezeichen liegt in keinem Ordner: --ohne-ordner RUBRIK";
    QTest::newRow("--in und --ohne-ordner")
        << QStringList{"import", "lose.html", "--in", "A", "--ohne-ordner", "B"} << "schließen sich aus";
    QTest::newRow("Rubrik taugt nicht")
        << QStringList{"import", "lose.html", "--in", "index", "--ja"} << "kann keine Rubrik sein";
    QTest::newRow("Export: unbekannte Rubrik")
        << QStringList{"export", "x.html", "--rubrik", "Jazz"} << "keine Rubrik \"Jazz\"";
    QTest::newRow("Export über eine Seite")
        << QStringList{"export", "site/1 Musik.html"} << "kann nicht erstellt werden";
    QTest::newRow("ohne Datei") << QStringList{"import", "--ja"} << "keine Datei angegeben";
    QTest::newRow("unbekannte Option") << QStringList{"export", "x.html", "--json"} << "unbekanntes Argument";
}

void TstLesezeichenCli::fehler() {
    QFETCH(QStringList, argumente);
    QFETCH(QString, meldung);
    Testordner t;
    legeSiteAn();
    Testordner::schreibe("lose.html",
                         "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><DT><A HREF=\"http://a/\">a</A></DL>");
    QDir::setCurrent("site");
    for (QString& a : argumente)
        if (a.endsWith(".html") || a.endsWith(".txt"))
            a = "../" + a;
    const QMap<QString, QByteArray> vorher = inhalt(".");
    const Lauf l = starte(QStringLiteral(ZEIGERLE_PFLEGE), argumente);
    QCOMPARE(l.status, 2);
    QVERIFY2(l.err.contains(meldung), qPrintable(l.err));
    QCOMPARE(inhalt("."), vorher);
    QVERIFY(!QFile::exists("../x.html"));
}

QProcessEnvironment TstLesezeichenCli::bukuUmgebung(const QString& heim) const {
    QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
    u.insert("HOME", heim);
    u.insert("XDG_DATA_HOME", heim + "/daten");
    for (const char* p : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        u.insert(p, "http://127.0.0.1:9");
    u.remove("no_proxy");
    u.remove("NO_PROXY");
    u.insert("PYTHONWARNINGS", "ignore");
    return u;
}

// buku imports the exported file: the same links, each tagged with its category (buku writes
// tags in lower case and leaves file: links out); the site imports buku's own export.
void TstLesezeichenCli::buku() {
    const QString buku = QStringLiteral(ZEIGERLE_BUKU);
    if (buku.isEmpty())
        QFAIL("buku not found: install the Debian package buku (tools/pakete.sh)");
    Testordner t;
    legeSiteAn();
    QDir().mkdir("heim");
    const QProcessEnvironment umgebung = bukuUmgebung(t.pfad() + "/heim");
    QCOMPARE(pflege({"export", "aus.html", "--ordner", "site"}).status, 0);
    Lauf l = starte(buku, {"--nostdin", "--tacit", "--import", "aus.html"}, {}, umgebung);
    QVERIFY2(l.status == 0, qPrintable(l.err));
    l = starte(buku, {"--nostdin", "--nc", "--print", "--json"}, {}, umgebung);
    QVERIFY2(l.status == 0, qPrintable(l.err));
    const QJsonArray gelesen = QJsonDocument::fromJson(l.out.toUtf8()).array();
    QMap<QString, QStringList> inBuku;
    QMap<QString, QString> titel;
    for (const QJsonValue v : gelesen) {
        inBuku[v["tags"].toString()] << v["uri"].toString();
        titel[v["uri"].toString()] = v["title"].toString();
    }
    QMap<QString, QStringList> erwartet;
    const QMap<QString, QStringList> site = linksDerSite("site");
    for (auto it = site.begin(); it != site.end(); ++it)
        for (const QString& link : it.value())
            if (!link.startsWith("file:"))
                erwartet[it.key().toLower()] << link;
    for (QStringList& links : inBuku)
        links.sort();
    for (QStringList& links : erwartet)
        links.sort();
    QCOMPARE(inBuku, erwartet);
    QCOMPARE(titel.value("https://bach.example/werke?a=1&b=2"), u"Bach – Werke & mehr"_qs);
    QCOMPARE(titel.value("http://oper.example/"), "<i>Oper</i>");

    l = starte(buku, {"--nostdin", "--tacit", "--export", "von-buku.html"}, {}, umgebung);
    QVERIFY2(l.status == 0, qPrintable(l.err));
    QDir().mkdir("ziel");
    l = pflege({"import", "von-buku.html", "--ordner", "ziel", "--ja"});
    QVERIFY2(l.status == 0, qPrintable(l.err + l.out));
    const QMap<QString, QStringList> importiert = linksDerSite("ziel");
    QStringList alle;
    for (const QStringList& links : importiert)
        alle << links;
    QStringList ausBuku = titel.keys();
    alle.sort();
    QCOMPARE(alle, ausBuku);
    // Descriptions come back as buku had the titles.
    for (const QString& r : importiert.keys())
        for (const QString& z : pages::zeilenAusBytes(Testordner::lies("ziel/" + pages::seitenName(r))))
            if (pages::istEintrag(z)) {
                const pages::Eintrag e = pages::zerlegeEintrag(z);
                QCOMPARE(e.beschreibung, titel.value(e.link));
            }
}

QTEST_GUILESS_MAIN(TstLesezeichenCli)
#include "tst_lesezeichen_cli.moc"
