// A link that the site already holds: the window asks before entering it again.

#include "fensterlauf.h"

#include <QApplication>
#include <QDir>

using Art = gui::Dialog::Art;

namespace {

QByteArray jazzMit(const QByteArray& text) {
    return eintrag(text, "https://jazz.example/", text, "01.02.2026 10:11:12");
}
const QByteArray jazz = jazzMit("Jazz Radio");

// Every file of the folder with its bytes.
QMap<QString, QByteArray> ordnerInhalt() {
    QMap<QString, QByteArray> inhalt;
    for (const QString& name : QDir().entryList(QDir::Files | QDir::Hidden))
        inhalt[name] = Testordner::lies(name);
    return inhalt;
}

} // namespace

class TestDublette : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void frage_data();
    void frage();
    void inzwischenAnderswo();
    void antwort_data();
    void antwort();
};

void TestDublette::frage_data() {
    QTest::addColumn<QStringList>("mitJazz"); // the categories whose page holds the link
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("frage");   // empty: none
    QTest::addColumn<QByteArray>("text"); // the description that the pages hold

    QTest::newRow("in another category, written otherwise")
        << QStringList{"Sport"} << "HTTPS://Jazz.Example:443"
        << QStringLiteral(
               "Dieser Link steht schon in der Rubrik »Sport« als »Jazz Radio« (Absender: u1 an PC7 "
               "01.02.2026 10:11:12). Trotzdem eintragen?")
        << QByteArray("Jazz Radio");
    QTest::newRow("in the same category and one more")
        << QStringList{"Musik", "Sport"} << "https://jazz.example/"
        << QStringLiteral(
               "Dieser Link steht schon in der Rubrik »Musik« als »Jazz Radio« (Absender: u1 an PC7 "
               "01.02.2026 10:11:12) und in einer weiteren Rubrik. Trotzdem eintragen?")
        << QByteArray("Jazz Radio");
    QTest::newRow("in three categories")
        << QStringList{"Kultur", "Musik", "Sport"} << "https://jazz.example/"
        << QStringLiteral(
               "Dieser Link steht schon in der Rubrik »Kultur« als »Jazz Radio« (Absender: u1 an PC7 "
               "01.02.2026 10:11:12) und in 2 weiteren Rubriken. Trotzdem eintragen?")
        << QByteArray("Jazz Radio");
    QTest::newRow("another path is another link")
        << QStringList{"Sport"} << "https://jazz.example/jazz" << QString() << QByteArray("Jazz Radio");
    QTest::newRow("nowhere") << QStringList{} << "https://jazz.example/" << QString()
                             << QByteArray("Jazz Radio");
    // Anyone may have written the page: the question quotes the beginning of a long text only.
    QTest::newRow("a description of a megabyte")
        << QStringList{"Sport"} << "https://jazz.example/"
        << u"Dieser Link steht schon in der Rubrik »Sport« als »"_qs + QString(60, u'j') +
               u"…« (Absender: u1 an PC7 01.02.2026 10:11:12). Trotzdem eintragen?"_qs
        << QByteArray(1 << 20, 'j');
}

void TestDublette::frage() {
    QFETCH(QStringList, mitJazz);
    QFETCH(QString, link);
    QFETCH(QString, frage);
    QFETCH(QByteArray, text);

    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Kultur\r\nMusik\r\nSport\r\n");
    for (const QString& rubrik : mitJazz)
        Testordner::schreibe(rubrik + ".html", unterseite(rubrik.toLatin1(), {jazzMit(text)}));
    QVERIFY(lauf.starten());
    lauf.tippe("E_link", link);
    lauf.tippe("E_text", "Neu");
    QVERIFY(lauf.waehle("Musik"));
    lauf.klicke("B_link_eintragen");

    const QStringList fragen = lauf.texte(Art::Frage);
    QCOMPARE(fragen, frage.isEmpty() ? QStringList() : QStringList{frage});
    if (!frage.isEmpty()) {
        QCOMPARE(lauf.dialoge.first().titel, QStringLiteral("Achtung !!!"));
        QVERIFY(!lauf.dialoge.first().vorgabeJa);
    }
    // Answered "Ja" (or not asked): entered as ever.
    QCOMPARE(lauf.texte(Art::Nachricht), QStringList{"Link wurde eingetragen. Danke!"});
}

// The pages are looked at once the link is pasted; one that another computer wrote to after that
// is read again at the press.
void TestDublette::inzwischenAnderswo() {
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\nSport\r\n");
    QVERIFY(lauf.starten());
    lauf.feld("E_link")->setText("https://jazz.example/"); // pasted
    QTest::qWait(100);
    Testordner::schreibe("Sport.html", unterseite("Sport", {jazz}));
    lauf.tippe("E_text", "Jazz");
    QVERIFY(lauf.waehle("Musik"));
    lauf.klicke("B_link_eintragen");
    QCOMPARE(
        lauf.texte(Art::Frage),
        QStringList{"Dieser Link steht schon in der Rubrik »Sport« als »Jazz Radio« (Absender: u1 an PC7 "
                    "01.02.2026 10:11:12). Trotzdem eintragen?"});
}

void TestDublette::antwort_data() {
    QTest::addColumn<bool>("ja");
    QTest::newRow("Nein") << false;
    QTest::newRow("Ja") << true;
}

void TestDublette::antwort() {
    QFETCH(bool, ja);

    Fensterlauf lauf;
    gui::setzeDialogSeam([&](const gui::Dialog& d) {
        lauf.dialoge << d;
        return ja;
    });
    Testordner::schreibe("_rubriken.txt", "Musik\r\nSport\r\n");
    Testordner::schreibe("Sport.html", unterseite("Sport", {jazz}));
    QVERIFY(lauf.starten());
    lauf.tippe("E_link", "https://jazz.example/");
    lauf.tippe("E_text", "Jazz");
    QVERIFY(lauf.waehle("Musik"));
    const QMap<QString, QByteArray> vorher = ordnerInhalt();
    lauf.klicke("B_link_eintragen");

    QCOMPARE(lauf.texte(Art::Frage).size(), 1);
    if (ja) {
        QMap<QString, QByteArray> erwartet = vorher;
        erwartet["Musik.html"] = unterseite("Musik", {eintrag("Jazz", "https://jazz.example/", "Jazz")});
        QCOMPARE(ordnerInhalt(), erwartet);
        QCOMPARE(lauf.texte(Art::Nachricht), QStringList{"Link wurde eingetragen. Danke!"});
        QCOMPARE(lauf.feld("E_link")->text(), QString());
    } else {
        QCOMPARE(ordnerInhalt(), vorher);
        QVERIFY(lauf.texte(Art::Nachricht).isEmpty());
        QCOMPARE(lauf.feld("E_link")->text(), QStringLiteral("https://jazz.example/"));
        QCOMPARE(lauf.feld("E_text")->text(), QStringLiteral("Jazz"));
        QCOMPARE(lauf.rubrik()->currentText(), QStringLiteral("Musik"));
        QCOMPARE(lauf.label("L_absender")->text(), QStringLiteral("Absender: u1 an PC7"));
    }
}

QTEST_MAIN(TestDublette)
#include "tst_dublette.moc"
