// The save path without a window, as a benchmark or several processes use it.
#include "dateien.h"
#include "seite.h"
#include "seitenbearbeitung.h"
#include "testordner.h"
#include "testseiten.h"
#include "website.h"

#include <QtTest>

using namespace pages;
using pages::Speicherung;

namespace {

const QString& stempel = testhilfe::festerStempel;

QStringList seite(const QStringList& eintraege) {
    return adminSeitenKopf(editor::anwendungsTitel, stempel) + eintraege + seitenFuss();
}

Zeilenliste zusammengesetzt(const editor::Spalten& spalten) {
    Zeilenliste unsort, sort(Zeilenliste::Art::Sortiert);
    editor::seiteZusammensetzen(spalten, stempel, unsort, sort);
    return unsort;
}

// What the working lists make of the rows: every line composed, all sorted.
QByteArray wieDieArbeitslisten(const editor::Eintragszeilen& zeilen) {
    editor::Spalten spalten;
    for (qsizetype r = 0; r < zeilen.anzahl(); ++r) {
        const Eintrag e = zeilen.eintrag(r);
        spalten.links << e.link;
        spalten.beschreibungen << e.beschreibung;
        spalten.absender << e.absender;
    }
    return zeilenZuBytes(zusammengesetzt(spalten).zeilen());
}

const QString titel = QStringLiteral("Absender: u1 an PC7 14.12.2026 18:00:00");

QString eintrag(const QString& beschreibung, const QString& link = QStringLiteral("https://x.example/")) {
    return eintragszeile(beschreibung, link, titel);
}

// "Eintrag 00" to "Eintrag nn", in order.
QStringList nummeriert(int anzahl) {
    QStringList z;
    for (int i = 0; i < anzahl; ++i)
        z << eintrag(QString("Eintrag %1").arg(i, 2, 10, QChar('0')), QString("https://%1.example/").arg(i));
    return z;
}

} // namespace

class TstEditorLogik : public QObject {
    Q_OBJECT
private slots:
    void zusammensetzen();
    void seitenbild_data();
    void seitenbild();
    void bleibtGleich_data();
    void bleibtGleich();
    void speichernWieDieArbeitslisten_data();
    void speichernWieDieArbeitslisten();
    void zweiBearbeiterVerlierenNichts();
    void unbekannteSeiteWirdNichtUeberschrieben();
};

void TstEditorLogik::zusammensetzen() {
    const editor::Spalten spalten{
        {"https://z.example/", "https://a.example/"}, {"Zebra", "Apfel"}, {"s1", "s2"}};
    QCOMPARE(zusammengesetzt(spalten).zeilen(),
             seite({eintragszeile("Apfel", "https://a.example/", "Absender: s2"),
                    eintragszeile("Zebra", "https://z.example/", "Absender: s1")}));
    QCOMPARE(zusammengesetzt({}).zeilen(), seite({platzhalterZeile}));
    QCOMPARE(
        editor::spaltenAus(zusammengesetzt(spalten).zeilen()),
        (editor::Spalten{{"https://a.example/", "https://z.example/"}, {"Apfel", "Zebra"}, {"s2", "s1"}}));
}

void TstEditorLogik::seitenbild_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("leer") << QByteArray();
    QTest::newRow("Seite") << zeilenZuBytes(seite(nummeriert(3)));
    QTest::newRow("CR, LF, CR LF gemischt") << QByteArray("a\rb\nc\r\n\r\n\r\rd\n\re");
    QTest::newRow("NUL in Zeilen") << QByteArray(
        "<\0li><a href=\"L\" title=\"Absender: s\">A</a>\r\nx\0y\r\n", 42);
    QTest::newRow("letzte Zeile nur NUL") << QByteArray("<li>a\r\n\0\0", 10);
    QTest::newRow("ohne Zeilenende") << QByteArray("x\r\n<li>ohne");
    QTest::newRow("Windows-1252") << QByteArray(
        "<li><a href=\"M\xFC\" title=\"Absender: \x80\">\x9D</a>\r\n");
}

// The page read line by line when shown is the page read as a whole.
void TstEditorLogik::seitenbild() {
    QFETCH(QByteArray, bytes);
    const pages::Seitenbild bild(bytes);
    const QStringList zeilen = zeilenAusBytes(bytes);
    QCOMPARE(bild.alleZeilen(), zeilen);
    const editor::Spalten erwartet = editor::spaltenAus(zeilen);
    editor::Spalten gelesen;
    for (qsizetype i = 0; i < bild.eintraege(); ++i) {
        const Eintrag e = bild.eintrag(i);
        gelesen.links << e.link;
        gelesen.beschreibungen << e.beschreibung;
        gelesen.absender << e.absender;
    }
    QCOMPARE(gelesen, erwartet);
}

void TstEditorLogik::bleibtGleich_data() {
    QTest::addColumn<QByteArray>("zeile");
    QTest::addColumn<bool>("gleich");
    const auto roh = [](const QString& z) { return zeilenZuBytes({z}).chopped(2); };
    QTest::newRow("wie zeigerle schreibt") << roh(eintrag("Apfel")) << true;
    QTest::newRow("lange Beschreibung")
        << roh(eintrag("Eine Beschreibung von mehr als zwanzig Zeichen")) << true;
    QTest::newRow("leere Beschreibung") << roh(eintrag("")) << true;
    QTest::newRow("maskiert") << roh(eintrag("Apfel & Birne")) << false;
    QTest::newRow("Umlaut") << roh(eintrag(u"Müsli"_qs)) << false;
    QTest::newRow("Link endet auf href=") << roh(eintrag("Apfel", "https://x.example/?href=")) << false;
    QTest::newRow("kurzer Titel") << roh(eintragszeile("Apfel", "https://x.example/", "Abs")) << false;
    QTest::newRow("anderer Titelanfang")
        << roh(eintragszeile("Apfel", "https://x.example/", "Sender: u1 an")) << false;
    QTest::newRow("Schlüssel von Hand") << QByteArray("<li><a sort=\"Zebra               \" href=\"L\" "
                                                      "title=\"Absender: s\">Apfel</a><br>")
                                        << false;
    QTest::newRow("Schlüssel beginnt mit title")
        << QByteArray("<li><a sort=\" title              \" href=\"L\" title=\"Absender: s\"> title</a><br>")
        << false;
    QTest::newRow("Link endet auf title=")
        << QByteArray(
               "<li><a sort=\"A                   \" href=\"x title=\" title=\"Absender: s\">A</a><br>")
        << false;
    QTest::newRow("Anführungszeichen in der Beschreibung")
        << QByteArray("<li><a sort=\"A\"                  \" href=\"L\" title=\"Absender: s\">A\"</a><br>")
        << false;
    QTest::newRow("spitze Klammer im Absender")
        << QByteArray("<li><a sort=\"A                   \" href=\"L\" title=\"Absender: <b>\">A</a><br>")
        << false;
    QTest::newRow("ohne Ende")
        << QByteArray("<li><a sort=\"A                   \" href=\"L\" title=\"Absender: s\">A") << false;
    QTest::newRow("nur li") << QByteArray("<li>") << false;
}

// Said to come back unchanged only where composing it again gives exactly its bytes.
void TstEditorLogik::bleibtGleich() {
    QFETCH(QByteArray, zeile);
    QFETCH(bool, gleich);
    QCOMPARE(eintragBleibtGleich(zeile), gleich);
    const Eintrag e = zerlegeEintrag(zeileAusBytes(zeile));
    const QByteArray wieder =
        zeilenZuBytes({eintragszeile(e.beschreibung, e.link, "Absender: " + e.absender)});
    if (gleich)
        QCOMPARE(wieder.chopped(2), zeile);
}

void TstEditorLogik::speichernWieDieArbeitslisten_data() {
    QTest::addColumn<QStringList>("eintraege");
    // "+text|link" appends, "=row text|link" replaces a row, "-row" deletes one.
    QTest::addColumn<QStringList>("aenderungen");
    const QStringList geordnet = nummeriert(30);
    QTest::newRow("neuer Eintrag mitten hinein")
        << geordnet << QStringList{"+Eintrag 12a|https://neu.example/"};
    QTest::newRow("neuer Eintrag an den Anfang") << geordnet << QStringList{"+Aal|https://neu.example/"};
    QTest::newRow("neuer Eintrag ans Ende") << geordnet << QStringList{"+Zebra|https://neu.example/"};
    QTest::newRow("Korrektur verschiebt") << geordnet << QStringList{"=0 Zitrone|https://0.example/"};
    QTest::newRow("gelöscht") << geordnet << QStringList{"-5"};
    QTest::newRow("alle gelöscht") << nummeriert(2) << QStringList{"-0", "-0"};
    QTest::newRow("unverändert") << geordnet << QStringList{};
    const QString a = eintrag("Apfel");
    const QString b = eintrag("Birne");
    const QString c = eintrag("Kirsche");
    // Lines that collate as equal keep the order of their rows, before and after the changed
    // one; they differ in letter case only, as the changed row written by the administrator.
    const QString admin = QStringLiteral("Absender: ADMIN ") + stempel;
    const QStringList birnen{a, eintragszeile("birne", "https://X.example/", admin),
                             eintragszeile("Birne", "https://x.example/", admin),
                             eintragszeile("BIRNE", "https://x.Example/", admin), c};
    QTest::newRow("gleiche Zeilen, vorn geändert") << birnen << QStringList{"=0 bIrne|https://x.eXample/"};
    QTest::newRow("gleiche Zeilen, hinten geändert") << birnen << QStringList{"=4 biRne|https://x.exAmple/"};
    QTest::newRow("gleiche Zeilen, mitten geändert") << birnen << QStringList{"=2 birNe|https://x.examPle/"};
    QTest::newRow("gleiche Zeile angehängt") << birnen << QStringList{"+BiRnE|https://X.EXAMPLE/"};
    QTest::newRow("von Hand umgestellt") << QStringList{c, a, b} << QStringList{"+Dattel|https://d.example/"};
    // In order as bytes ('Z' before 'a'), not as the collation has it.
    QTest::newRow("von Hand umgestellt, nach Bytes geordnet")
        << QStringList{eintrag("Zebra"), eintrag("apfel"), eintrag("mango")}
        << QStringList{"+Kiwi|https://k.example/"};
    QTest::newRow("Zeilen, die neu entstehen")
        << QStringList{a, eintrag(u"Äpfel & Birnen"_qs), b, eintragszeile("Dattel", "L", "Abs"), c}
        << QStringList{"+Feige|https://f.example/"};
    QStringList viele;
    for (int i = 0; i < 70; ++i)
        viele << QString("+Neu %1|https://n.example/").arg(69 - i);
    QTest::newRow("viele neue") << geordnet << viele;
}

// A save copies unchanged lines and puts the changed ones in place; the page it gives is the
// one composing every line anew and sorting them all gives.
void TstEditorLogik::speichernWieDieArbeitslisten() {
    QFETCH(QStringList, eintraege);
    QFETCH(QStringList, aenderungen);
    editor::Eintragszeilen zeilen(pages::Seitenbild(zeilenZuBytes(seite(eintraege))));
    for (const QString& a : aenderungen) {
        const QString rest = a.mid(1);
        const auto neu = [](const QString& text) {
            const QStringList teile = text.split(u'|');
            return Eintrag{teile[1], teile[0], QStringLiteral("ADMIN ") + stempel};
        };
        if (a.startsWith(u'+'))
            zeilen.haengeAn(neu(rest));
        else if (a.startsWith(u'='))
            zeilen.setze(rest.section(u' ', 0, 0).toInt(), neu(rest.section(u' ', 1)));
        else
            zeilen.entferne(rest.toInt());
    }
    QCOMPARE(editor::seiteAusZeilen(zeilen, stempel), wieDieArbeitslisten(zeilen));
}

void TstEditorLogik::zweiBearbeiterVerlierenNichts() {
    Testordner ordner;
    speichereSeite(
        [] {
            Zeilenliste z;
            z.addAll(seite({platzhalterZeile}));
            return z;
        }(),
        "Musik.html");
    pages::Stand erster{"Musik.html", editor::ladeSeite("Musik.html").original};
    pages::Stand zweiter = erster;

    const editor::Spalten a{{"a"}, {"A"}, {"x"}};
    QCOMPARE(Website().speichern("Musik.html", zusammengesetzt(a), erster), Speicherung::Geschrieben);
    QCOMPARE(erster.zeilen, editor::ladeSeite("Musik.html").original);
    const QByteArray nachErstem = Testordner::lies("Musik.html");

    // The second still holds the old state: refused, the first one's entry stays.
    QCOMPARE(Website().speichern("Musik.html", zusammengesetzt({{"b"}, {"B"}, {"y"}}), zweiter),
             Speicherung::InzwischenGeaendert);
    QCOMPARE(Testordner::lies("Musik.html"), nachErstem);

    // Read again, the second one merges into what is there.
    const editor::GeladeneSeite neu = editor::ladeSeite("Musik.html");
    zweiter = {"Musik.html", neu.original};
    editor::Spalten beide = neu.spalten;
    beide.links << "b";
    beide.beschreibungen << "B";
    beide.absender << "y";
    QCOMPARE(Website().speichern("Musik.html", zusammengesetzt(beide), zweiter), Speicherung::Geschrieben);
    QCOMPARE(editor::ladeSeite("Musik.html").spalten.beschreibungen, (QStringList{"A", "B"}));
    QVERIFY(Testordner::istSchreibgeschuetzt("Musik.html"));
}

void TstEditorLogik::unbekannteSeiteWirdNichtUeberschrieben() {
    Testordner ordner;
    Testordner::schreibe("Sport.html", "fremd\r\n");
    pages::Stand stand{"Musik.html", {}};
    QCOMPARE(Website().speichern("Sport.html", zusammengesetzt({}), stand), Speicherung::InzwischenGeaendert);
    QCOMPARE(Testordner::lies("Sport.html"), QByteArray("fremd\r\n"));
    // A page that was loaded and is gone since counts as changed as well.
    stand = {"Weg.html", {"x"}};
    QCOMPARE(Website().speichern("Weg.html", zusammengesetzt({}), stand), Speicherung::InzwischenGeaendert);
    QVERIFY(!QFile::exists("Weg.html"));
}

QTEST_GUILESS_MAIN(TstEditorLogik)
#include "tst_editor_logik.moc"
