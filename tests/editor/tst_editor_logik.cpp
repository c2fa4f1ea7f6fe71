// The save path without a window, as a benchmark or several processes use it.
#include "dateien.h"
#include "seite.h"
#include "seitenbearbeitung.h"
#include "testordner.h"

#include <QtTest>

using namespace seiten;
using editor::Speicherung;

namespace {

const QString stempel = QStringLiteral("15.12.2026 09:05:00");

QStringList seite(const QStringList& eintraege) {
    return adminSeitenKopf(editor::anwendungsTitel, stempel) + eintraege + seitenFuss();
}

Zeilenliste zusammengesetzt(const editor::Spalten& spalten) {
    Zeilenliste unsort, sort(Zeilenliste::Art::Sortiert);
    editor::seiteZusammensetzen(spalten, stempel, unsort, sort);
    return unsort;
}

} // namespace

class TstEditorLogik : public QObject {
    Q_OBJECT
private slots:
    void zusammensetzen();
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

void TstEditorLogik::zweiBearbeiterVerlierenNichts() {
    Testordner ordner;
    speichereSeite(
        [] {
            Zeilenliste z;
            z.addAll(seite({platzhalterZeile}));
            return z;
        }(),
        "Musik.html");
    editor::Stand erster{"Musik.html", editor::ladeSeite("Musik.html").original};
    editor::Stand zweiter = erster;

    const editor::Spalten a{{"a"}, {"A"}, {"x"}};
    QCOMPARE(editor::schreibeSeite("Musik.html", zusammengesetzt(a), erster), Speicherung::Geschrieben);
    QCOMPARE(erster.zeilen, editor::ladeSeite("Musik.html").original);
    const QByteArray nachErstem = Testordner::lies("Musik.html");

    // The second still holds the old state: refused, the first one's entry stays.
    QCOMPARE(editor::schreibeSeite("Musik.html", zusammengesetzt({{"b"}, {"B"}, {"y"}}), zweiter),
             Speicherung::InzwischenGeaendert);
    QCOMPARE(Testordner::lies("Musik.html"), nachErstem);

    // Read again, the second one merges into what is there.
    const editor::GeladeneSeite neu = editor::ladeSeite("Musik.html");
    zweiter = {"Musik.html", neu.original};
    editor::Spalten beide = neu.spalten;
    beide.links << "b";
    beide.beschreibungen << "B";
    beide.absender << "y";
    QCOMPARE(editor::schreibeSeite("Musik.html", zusammengesetzt(beide), zweiter), Speicherung::Geschrieben);
    QCOMPARE(editor::ladeSeite("Musik.html").spalten.beschreibungen, (QStringList{"A", "B"}));
    QVERIFY(Testordner::istSchreibgeschuetzt("Musik.html"));
}

void TstEditorLogik::unbekannteSeiteWirdNichtUeberschrieben() {
    Testordner ordner;
    Testordner::schreibe("Sport.html", "fremd\r\n");
    editor::Stand stand{"Musik.html", {}};
    QCOMPARE(editor::schreibeSeite("Sport.html", zusammengesetzt({}), stand),
             Speicherung::InzwischenGeaendert);
    QCOMPARE(Testordner::lies("Sport.html"), QByteArray("fremd\r\n"));
    // A page that was loaded and is gone since counts as changed as well.
    stand = {"Weg.html", {"x"}};
    QCOMPARE(editor::schreibeSeite("Weg.html", zusammengesetzt({}), stand), Speicherung::InzwischenGeaendert);
    QVERIFY(!QFile::exists("Weg.html"));
}

QTEST_GUILESS_MAIN(TstEditorLogik)
#include "tst_editor_logik.moc"
