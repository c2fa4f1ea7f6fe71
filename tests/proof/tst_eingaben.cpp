// Hostile descriptions, links and category names through the programs' own code: each is
// stored and read back by the editor exactly, or refused with the file error or the refusal of
// a script link; nothing appears outside the folder.
#include "dateifehler.h"
#include "seite.h"
#include "seitenbearbeitung.h"
#include "testdateien.h"
#include "testordner.h"
#include "website.h"

#include <QtTest>

class TstEingaben : public QObject {
    Q_OBJECT
private slots:
    void eingabe_data();
    void eingabe();
};

void TstEingaben::eingabe_data() {
    QTest::addColumn<QString>("rubrik");
    QTest::addColumn<QString>("beschreibung");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("gelesen"); // the description as the editor reads it back
    QTest::addColumn<QString>("fehler");  // non-empty: refused with this error
    const QString normal = QStringLiteral("Musik");
    const auto zeile = [&](const char* name, const QString& rubrik, const QString& b, const QString& l) {
        QTest::newRow(name) << rubrik << b << l << b << QString();
    };
    zeile("Anführungszeichen", normal, "Sag \"hallo\"", "http://x/?q=\"a\"");
    zeile("Ende des Attributs", normal, "a\">b", "http://x/\">");
    zeile("Ende des Links", normal, "a</a>b", "</a>");
    zeile("Skript", normal, "<script>alert(1)</script>", "https://x.example/<script>");
    zeile("NUL", normal, QString::fromUtf16(u"a\0b", 3), QString::fromUtf16(u"l\0", 2));
    zeile("10000 Zeichen", normal, QString(10000, u'x'), "http://x/" + QString(10000, u'y'));
    zeile("außerhalb der Codepage", normal, u"Łódź – 東京 🙂"_qs, u"http://東京.jp/"_qs);
    zeile("Entitäten", normal, "&amp; &#65; &", "a&b=1");
    zeile("Raute und Prozent", "C# & 50% Tipps?", "x", "y");
    zeile("Umlaut", u"Küche"_qs, u"Grüße"_qs, u"C:\\Übung.pdf"_qs);
    QTest::newRow("Zeilenumbruch wird Leerzeichen") << normal << "eins\r\nzwei\rdrei\nvier"
                                                    << "l"
                                                    << "eins  zwei drei vier" << QString();
    QTest::newRow("Pfad nach oben") << "../x"
                                    << "b"
                                    << "l"
                                    << ""
                                    << "Datei ../x.html kann nicht erstellt werden";
    QTest::newRow("Pfad nach unten") << "sub/x"
                                     << "b"
                                     << "l"
                                     << ""
                                     << "Datei sub/x.html kann nicht erstellt werden";
    const QString skriptLink =
        QStringLiteral("Dieser Link kann nicht eingetragen werden: Skript-Links sind nicht erlaubt.");
    QTest::newRow("Skript-Link") << normal << "harmlos"
                                 << "javascript:alert(1)"
                                 << "" << skriptLink;
    QTest::newRow("Skript-Link, verkleidet") << normal << "harmlos"
                                             << " \x01JaVa\tScript:alert(1)"
                                             << "" << skriptLink;
    QTest::newRow("data-Link") << normal << "harmlos"
                               << "data:text/html,<script>alert(1)</script>"
                               << "" << skriptLink;
    QTest::newRow("Übersicht") << "INDEX"
                               << "b"
                               << "l"
                               << ""
                               << "Datei INDEX.html kann nicht erstellt werden";
    QTest::newRow("Hilfeseite") << "_hilfe"
                                << "b"
                                << "l"
                                << ""
                                << "Datei _hilfe.html kann nicht erstellt werden";
    QTest::newRow("Backslash") << "a\\b"
                               << "b"
                               << "l"
                               << ""
                               << "Datei a\\b.html kann nicht erstellt werden";
}

void TstEingaben::eingabe() {
    QFETCH(QString, rubrik);
    QFETCH(QString, beschreibung);
    QFETCH(QString, link);
    QFETCH(QString, gelesen);
    QFETCH(QString, fehler);
    Testordner aussen;
    QDir().mkdir("site");
    QDir().mkdir("site/sub");
    QDir::setCurrent("site");

    pages::Zeilenliste unsort, sort(pages::Zeilenliste::Art::Sortiert);
    pages::Website werk(unsort, sort);
    werk.sitzung = {"Zeigerle 1.0", "Absender: u1 an PC7"};
    try {
        werk.indexSeiteSchreiben({rubrik}, {});
        werk.linkEintragen({rubrik}, rubrik, link, beschreibung);
        QVERIFY2(fehler.isEmpty(), "accepted");
        const editor::GeladeneSeite seite = editor::ladeSeite(pages::seitenName(rubrik));
        QCOMPARE(seite.spalten.links, QStringList{link});
        QCOMPARE(seite.spalten.beschreibungen, QStringList{gelesen});
        QVERIFY(seite.spalten.absender.first().startsWith("u1 an PC7 "));
        // The editor writes it back as it was.
        const QByteArray vorher = Testordner::lies(pages::seitenName(rubrik));
        editor::seiteZusammensetzen(seite.spalten, "15.12.2026", unsort, sort);
        const qsizetype ersteEintragszeile = 17;
        QCOMPARE(unsort.get(ersteEintragszeile), seite.original[ersteEintragszeile]);
        QVERIFY(vorher.count("\r\n") == seite.original.size());
    } catch (const pages::DateiFehler& f) {
        QCOMPARE(f.text(), fehler);
    } catch (const pages::Abweisung& a) {
        QCOMPARE(a.text(), fehler);
    }
    if (!fehler.isEmpty()) // refused before anything was written
        QVERIFY(!QFile::exists(pages::seitenName(rubrik)));
    QDir::setCurrent("..");
    QCOMPARE(testhilfe::ordnerinhalt(), QStringList{"site"});
    QCOMPARE(testhilfe::ordnerinhalt("site/sub"), QStringList{});
}

QTEST_GUILESS_MAIN(TstEingaben)
#include "tst_eingaben.moc"
