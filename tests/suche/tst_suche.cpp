// The readers' search beside the pages: data scripts that no entry can break out of, the
// switch, every writer keeping the data current, and a site without it written as before.

#include "dateien.h"
#include "dateifehler.h"
#include "neueste.h"
#include "sammlung.h"
#include "seite.h"
#include "suchdaten.h"
#include "suche.h"
#include "testordner.h"
#include "testseiten.h"
#include "website.h"
#include "zeitstempel.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// What a data script hands the page, read back as JSON: [rubrik, [[beschreibung, link, absender], ...]].
QJsonArray skriptInhalt(const QByteArray& skript) {
    const QByteArray anfang = "zeigerleDaten(";
    const QByteArray ende = ");\r\n";
    if (!skript.startsWith(anfang) || !skript.endsWith(ende))
        return {};
    QJsonParseError fehler{};
    const QJsonDocument doc = QJsonDocument::fromJson(
        '[' + skript.mid(anfang.size(), skript.size() - anfang.size() - ende.size()) + ']', &fehler);
    return doc.array();
}

// What the search page finds of a category: the collection's part where its mark is the list's,
// else the category's own script.
QStringList beschreibungen(const QString& rubrik) {
    const suche::Liste liste = suche::listeLesen();
    const QByteArray zeichen = liste.stand.value(rubrik).zeichen;
    QJsonArray eintraege;
    bool gesammelt = false;
    // zeigerleSammlung("rubrik",'JSON',"zeichen"): the JSON text as a string literal reads it.
    for (const QByteArray& zeile : Testordner::lies(suche::sammlungName).split('\n')) {
        const QByteArray ende = "',\"" + zeichen + "\");\r";
        const qsizetype text = zeile.indexOf(",'");
        if (zeichen.isEmpty() || !zeile.startsWith("zeigerleSammlung(") || !zeile.endsWith(ende) || text < 0)
            continue;
        const QJsonArray name = QJsonDocument::fromJson('[' + zeile.sliced(17, text - 17) + ']').array();
        if (name.at(0).toString() != rubrik)
            continue;
        QByteArray json = zeile.sliced(text + 2, zeile.size() - text - 2 - ende.size());
        json.replace("\\\\", "\x01").replace("\\'", "'").replace('\x01', '\\');
        eintraege = QJsonDocument::fromJson(json).array();
        gesammelt = true;
    }
    if (!gesammelt)
        eintraege = skriptInhalt(Testordner::lies(suche::datenName(rubrik))).at(1).toArray();
    QStringList aus;
    for (const QJsonValue e : eintraege)
        aus << e.toArray().at(0).toString();
    aus.sort();
    return aus;
}

QMap<QString, QByteArray> alleDateien() {
    QMap<QString, QByteArray> dateien;
    for (const QString& n : QDir().entryList(QDir::Files | QDir::Hidden))
        dateien.insert(n, Testordner::lies(n));
    return dateien;
}

pages::Website& neueSite(pages::Website& site) {
    site.sitzung = {QStringLiteral("Zeigerle 1.0"), QStringLiteral("Absender: u1 an PC7")};
    return site;
}

// Start-up, two entries, an editor save and an import, as on any working day.
void einTag(pages::Website& site) {
    const QStringList rubriken = site.start();
    site.linkEintragen(rubriken, QStringLiteral("1 Musik"), QStringLiteral("http://chor.example/"),
                       QStringLiteral("Chor München"));
    site.linkEintragen(rubriken, QStringLiteral("2 Sport"), QStringLiteral("http://liga.example/"),
                       QStringLiteral("Liga"));
    const QString musik = pages::seitenName(QStringLiteral("1 Musik"));
    pages::Stand stand{musik, {}, pages::leseDatei(musik)};
    QByteArray neu = *stand.bytes;
    neu.replace("Chor M\xFCnchen", "Chor M\xFCnchen Nord");
    QCOMPARE(site.speichern(musik, neu, stand), pages::Speicherung::Geschrieben);
    site.seiteErgaenzen(QStringLiteral("2 Sport"), [](const QStringList&) {
        return QStringList{testhilfe::eintragVon(QStringLiteral("Ruderclub"),
                                                 QStringLiteral("http://rudern.example/"),
                                                 QStringLiteral("u1 an PC7 14.12.2026 18:00:00"))};
    });
}

// The entries of the feed as a reader sees them, and the feed's id.
QStringList feedTitel(QString* id = nullptr) {
    QXmlStreamReader xml(Testordner::lies(pages::neuFeed));
    QStringList titel;
    bool imEintrag = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"entry")
            imEintrag = false;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"entry")
            imEintrag = true;
        else if (xml.name() == u"title" && imEintrag)
            titel << xml.readElementText();
        else if (xml.name() == u"id" && !imEintrag && id)
            *id = xml.readElementText();
    }
    if (xml.hasError())
        return {QStringLiteral("<not well-formed: %1>").arg(xml.errorString())};
    return titel;
}

bool wirft(const std::function<void()>& arbeit) {
    try {
        arbeit();
    } catch (const pages::DateiFehler&) {
        return true;
    }
    return false;
}

} // namespace

class TestSuche : public QObject {
    Q_OBJECT

private slots:
    void init() {
        pages::setzeUhr([] { return testhilfe::festeZeit; });
        suche::einschalten();
    }
    void cleanup() {
        pages::Website::setzeSuche({});
        pages::setzeUhr({});
    }

    void datenSkriptHaeltJedenText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("script end") << QStringLiteral("a</script><script>alert(1)</script>");
        QTest::newRow("comment and cdata") << QStringLiteral("<!-- x --> ]]> &amp;");
        QTest::newRow("quotes and backslash") << QStringLiteral("\"'\\\" \\u0041 ${x} `y`");
        QTest::newRow("line separators") << QStringLiteral("a\u2028b\u2029c\u0085d");
        QTest::newRow("umlauts and euro") << QStringLiteral("Grüße aus München €");
    }
    void datenSkriptHaeltJedenText() {
        QFETCH(QString, text);
        const QByteArray seite =
            testhilfe::unterseite({testhilfe::eintragVon(text, text, QStringLiteral("u1 an PC7"))}, {});
        const QByteArray skript = suche::datenSkript(text, {pages::Seitenbild(seite).eintrag(0)});
        // Nothing a browser's script parser would end at, and no code page to go wrong.
        for (const char c : skript)
            QVERIFY2(uchar(c) < 0x80 && c != '<' && c != '>' && c != '&', skript.constData());
        const QJsonArray inhalt = skriptInhalt(skript);
        QCOMPARE(inhalt.at(0).toString(), text);
        const QJsonArray eintrag = inhalt.at(1).toArray().at(0).toArray();
        QCOMPARE(eintrag.at(0).toString(), text);
        QCOMPARE(eintrag.at(1).toString(), text);
        QCOMPARE(eintrag.at(2).toString(), QStringLiteral("u1 an PC7"));
    }

    // A site without the search is written byte for byte as without its hooks; and switched
    // on and off again it is as it would have been.
    void ohneSucheGleicheBytes() {
        QMap<QString, QByteArray> ohneHaken;
        {
            pages::Website::setzeSuche({});
            const Testordner ordner;
            Testordner::schreibe(pages::rubrikenDatei, "2 Sport\r\n1 Musik\r\n");
            pages::Website site;
            einTag(neueSite(site));
            ohneHaken = alleDateien();
        }
        suche::einschalten();
        const Testordner ordner;
        Testordner::schreibe(pages::rubrikenDatei, "2 Sport\r\n1 Musik\r\n");
        pages::Website site;
        einTag(neueSite(site));
        QCOMPARE(alleDateien(), ohneHaken);

        suche::anschalten(site);
        QVERIFY(suche::istAn());
        QVERIFY(Testordner::lies(pages::indexSeite).contains("<form action=\"_suche.html\""));
        suche::ausschalten(site);
        QVERIFY(!suche::istAn());
        QCOMPARE(alleDateien(), ohneHaken);
    }

    // Whoever writes a page, its data script holds what the page holds afterwards.
    void jederSchreiberHaeltDieDatenAktuell() {
        const Testordner ordner;
        Testordner::schreibe(pages::rubrikenDatei, "1 Musik\r\n2 Sport\r\n");
        pages::Website site;
        neueSite(site).start();
        suche::anschalten(site);
        QCOMPARE(beschreibungen(QStringLiteral("1 Musik")), QStringList());
        einTag(site);
        QCOMPARE(beschreibungen(QStringLiteral("1 Musik")), QStringList{QStringLiteral("Chor München Nord")});
        QCOMPARE(beschreibungen(QStringLiteral("2 Sport")),
                 (QStringList{QStringLiteral("Liga"), QStringLiteral("Ruderclub")}));

        // By hand, with the programs away: found at the next start-up.
        const QString sport = pages::seitenName(QStringLiteral("2 Sport"));
        QByteArray seite = Testordner::lies(sport);
        seite.replace("Liga", "Liga von Hand");
        Testordner::schreibe(sport, seite);
        QFile datei(sport);
        QVERIFY(datei.open(QIODevice::ReadWrite));
        QVERIFY(
            datei.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
        datei.close();
        site.start();
        QCOMPARE(beschreibungen(QStringLiteral("2 Sport")),
                 (QStringList{QStringLiteral("Liga von Hand"), QStringLiteral("Ruderclub")}));

        // A category added to the list by hand is in the list script after the start-up.
        Testordner::schreibe(pages::rubrikenDatei, "1 Musik\r\n2 Sport\r\n3 Wetter\r\n");
        site.start();
        QVERIFY(Testordner::lies(pages::suchListe).contains("_suche-3 Wetter.js"));
        QVERIFY(QFile::exists(suche::datenName(QStringLiteral("3 Wetter"))));
        QVERIFY(Testordner::lies(pages::suchSeite).startsWith("<!DOCTYPE html>"));
    }

    // One file holds every category's data for the page; an entry rewrites only its category's
    // script and the list, until more categories than a few have moved past the collection. Each
    // step the page finds every entry, also where the collection was cut short by hand.
    void sammlungFolgtDenSchreibern() {
        const Testordner ordner;
        QStringList liste;
        for (int i = 0; i < 40; ++i)
            liste << QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0'));
        Testordner::schreibe(pages::rubrikenDatei, pages::zeilenZuBytes(liste));
        pages::Website site;
        const QStringList rubriken = neueSite(site).start();
        suche::anschalten(site);
        const auto allesGesammelt = [] {
            const suche::Liste l = suche::listeLesen();
            return std::all_of(l.rubriken.cbegin(), l.rubriken.cend(), [&](const QString& r) {
                return l.stand.value(r).gesammelt && !l.stand.value(r).zeichen.isEmpty();
            });
        };
        QVERIFY(allesGesammelt());
        const auto eintragen = [&](int von, int bis) {
            for (int i = von; i < bis; ++i)
                site.linkEintragen(rubriken, liste[i], QStringLiteral("http://x.example/%1").arg(i),
                                   QStringLiteral("Eintrag %1 ' \" \\ </script>").arg(i));
        };
        const auto findetAlle = [&](int bis) {
            for (int i = 0; i < liste.size(); ++i)
                if (beschreibungen(liste[i]) !=
                    (i < bis ? QStringList{QStringLiteral("Eintrag %1 ' \" \\ </script>").arg(i)}
                             : QStringList()))
                    return false;
            return true;
        };

        const QByteArray vorher = Testordner::lies(suche::sammlungName);
        const qsizetype grenze = suche::sammelGrenze();
        eintragen(0, int(grenze));
        QCOMPARE(Testordner::lies(suche::sammlungName), vorher);
        QVERIFY(!allesGesammelt());
        QVERIFY(findetAlle(int(grenze)));
        eintragen(int(grenze), int(grenze) + 1);
        QVERIFY(allesGesammelt());
        QVERIFY(Testordner::lies(suche::sammlungName).contains("Eintrag 0"));
        QVERIFY(findetAlle(int(grenze) + 1));

        QByteArray kurz = Testordner::lies(suche::sammlungName);
        Testordner::schreibe(suche::sammlungName, kurz.left(kurz.size() / 2));
        QVERIFY(findetAlle(int(grenze) + 1));
        eintragen(int(grenze) + 1, 2 * int(grenze) + 2);
        QVERIFY(allesGesammelt());
        QVERIFY(findetAlle(2 * int(grenze) + 2));
        QVERIFY(Testordner::lies(suche::sammlungName)
                    .contains(QStringLiteral("Eintrag %1").arg(2 * grenze + 1).toLatin1()));
    }

    // The newest links follow every writer: an entry comes first, one the editor deletes goes,
    // only the newest hundred stay, and the feed keeps its id.
    void neuesteFolgenDenSchreibern() {
        const Testordner ordner;
        Testordner::schreibe(pages::rubrikenDatei, "1 Musik\r\n2 Sport\r\n");
        QDateTime zeit = testhilfe::festeZeit;
        pages::setzeUhr([&zeit] { return zeit = zeit.addSecs(60); });
        pages::Website site;
        const QStringList rubriken = neueSite(site).start();
        suche::anschalten(site);
        QString id;
        QCOMPARE(feedTitel(&id), QStringList());
        for (const QString& text :
             {QStringLiteral("Alt & <b>"), QStringLiteral("Mitte"), QStringLiteral("Neu")})
            site.linkEintragen(rubriken,
                               text == u"Mitte" ? QStringLiteral("2 Sport") : QStringLiteral("1 Musik"),
                               QStringLiteral("http://x.example/?") + text, text);
        QCOMPARE(feedTitel(),
                 (QStringList{QStringLiteral("Neu"), QStringLiteral("Mitte"), QStringLiteral("Alt & <b>")}));
        const QByteArray neuSeite = Testordner::lies(pages::neuSeite);
        QVERIFY(neuSeite.indexOf(">Neu</a>") < neuSeite.indexOf(">Mitte</a>"));
        QVERIFY(neuSeite.contains(">Alt &amp; &lt;b&gt;</a>"));

        const QString musik = pages::seitenName(QStringLiteral("1 Musik"));
        pages::Stand stand{musik, {}, pages::leseDatei(musik)};
        QByteArrayList zeilen = stand.bytes->split('\n');
        zeilen.removeIf([](const QByteArray& z) { return z.contains(">Neu</a>"); });
        QCOMPARE(site.speichern(musik, zeilen.join('\n'), stand), pages::Speicherung::Geschrieben);
        QCOMPARE(feedTitel(), (QStringList{QStringLiteral("Mitte"), QStringLiteral("Alt & <b>")}));

        site.seiteErgaenzen(QStringLiteral("2 Sport"), [&](const QStringList&) {
            QStringList neue;
            for (int i = 0; i < 120; ++i)
                neue << testhilfe::eintragVon(QStringLiteral("Lauf %1").arg(i, 3, 10, QLatin1Char('0')),
                                              QStringLiteral("http://lauf.example/"),
                                              QStringLiteral("u1 an PC7 ") + pages::zeitstempel());
            return neue;
        });
        QString nachher;
        const QStringList titel = feedTitel(&nachher);
        QCOMPARE(titel.size(), suche::neuesteAnzahl);
        QCOMPARE(titel.first(), QStringLiteral("Lauf 119"));
        QCOMPARE(titel.last(), QStringLiteral("Lauf 020"));
        QCOMPARE(nachher, id);
    }

    // The search's own pages are no category's: not switched on beside one, and no entry
    // replaces them while it is on.
    void eigeneSeitenBleiben() {
        const Testordner ordner;
        Testordner::schreibe(pages::rubrikenDatei, "1 Musik\r\n_Neu\r\n");
        pages::Website site;
        const QStringList rubriken = neueSite(site).start();
        QCOMPARE(suche::hinderndeRubrik(rubriken), QStringLiteral("_Neu"));
        QVERIFY(wirft([&] { suche::anschalten(site); }));
        QVERIFY(!suche::istAn());

        Testordner::schreibe(pages::rubrikenDatei, "1 Musik\r\n");
        // Where names ignore case (Windows, some shares) the page the category leaves behind
        // is the newest links' own: it is the user's, and it stays until the user removes it.
        if (QFile::exists(pages::neuSeite)) {
            const QByteArray alt = Testordner::lies(QStringLiteral("_Neu.html"));
            QVERIFY(wirft([&] { suche::anschalten(site); }));
            QVERIFY(!suche::istAn());
            QCOMPARE(Testordner::lies(QStringLiteral("_Neu.html")), alt);
            QVERIFY(Testordner::entferne(QStringLiteral("_Neu.html")));
        }
        suche::anschalten(site);
        const QByteArray suchseite = Testordner::lies(pages::suchSeite);
        QVERIFY(wirft([&] {
            site.linkEintragen({QStringLiteral("_suche")}, QStringLiteral("_suche"),
                               QStringLiteral("http://x.example/"), QStringLiteral("x"));
        }));
        QCOMPARE(Testordner::lies(pages::suchSeite), suchseite);
        QVERIFY(!pages::Website::seitenImOrdner().contains(pages::suchSeite));
    }
};

QTEST_GUILESS_MAIN(TestSuche)
#include "tst_suche.moc"
