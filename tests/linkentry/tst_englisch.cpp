// The link-entry window for an English user: its texts and messages in English, the files it
// writes German to the byte, as the site's other readers expect them.

#include "fensterlauf.h"

#include "sprache.h"

#include <QApplication>
#include <QPushButton>

using Art = gui::Dialog::Art;

class TestEnglisch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void beschriftung();
    void fehlendeFelder();
    void eintragen();
    void rubrikenFehlen();
    void abgewiesen();
    void dublette();
};

void TestEnglisch::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    QCOMPARE(start::spracheLaden(), QStringLiteral("en"));
}

void TestEnglisch::beschriftung() {
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    QCOMPARE(lauf.form->windowTitle(), QStringLiteral("Zeigerle 1.0"));
    QCOMPARE(lauf.label("L_text4")->text(), QStringLiteral("Please pick a category here!"));
    QCOMPARE(lauf.label("L_text3")->text(),
             QStringLiteral("This is how it will look. Test it by clicking the link!"));
    QCOMPARE(lauf.kind<QPushButton>("B_link_eintragen")->text(), QStringLiteral("Enter link!"));
    QCOMPARE(lauf.kind<QPushButton>("B_beenden")->text(), QStringLiteral("Quit"));
    QCOMPARE(lauf.kind<QPushButton>("B_hilfe")->text(), QStringLiteral("Help"));
    // The label speaks English; the pages keep the German sender.
    QCOMPARE(lauf.label("L_absender")->text(), QStringLiteral("Sender: u1 on PC7"));
    QCOMPARE(lauf.form->absenderText(), QStringLiteral("Absender: u1 an PC7"));
    // Texts written in English still fit the window as designed.
    for (const char* name : {"L_text1", "L_text2", "L_text3", "L_text4"}) {
        const QLabel* l = lauf.label(name);
        QVERIFY2(l->x() + l->width() <= lauf.form->width(), name);
    }
}

void TestEnglisch::fehlendeFelder() {
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    lauf.tippe("E_link", "https://a.example/");
    lauf.klicke("B_link_eintragen");
    QCOMPARE(lauf.texte(Art::Nachricht), QStringList{"Please fill in all fields!"});
    QCOMPARE(lauf.dialoge.first().titel, QStringLiteral("Zeigerle 1.0"));
}

void TestEnglisch::eintragen() {
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\nSport\r\n");
    QVERIFY(lauf.starten());
    lauf.tippe("E_link", "https://b.example/");
    lauf.tippe("E_text", QStringLiteral("Bravo Zürich"));
    QVERIFY(lauf.waehle("Musik"));
    lauf.klicke("B_link_eintragen");

    QCOMPARE(lauf.texte(Art::Nachricht), QStringList{"The link has been entered. Thank you!"});
    QCOMPARE(lauf.label("L_absender")->toolTip(), QStringLiteral("Visit my homepage!"));
    QCOMPARE(Testordner::lies("Musik.html"), unterseite("Musik", {eintrag("Bravo Z\xFC"
                                                                          "rich",
                                                                          "https://b.example/",
                                                                          "Bravo Z\xFC"
                                                                          "rich")}));
    QCOMPARE(Testordner::lies("Sport.html"), platzhalterSeite(""));
    QCOMPARE(Testordner::lies("index.html"), datei(kopf(true, "") +
                                                   QList<QByteArray>{"<a href=\"Musik.html\">Musik</a><br>",
                                                                     "<a href=\"Sport.html\">Sport</a><br>"} +
                                                   fuss));
}

void TestEnglisch::rubrikenFehlen() {
    Fensterlauf lauf;
    QVERIFY(lauf.starten());
    QCOMPARE(lauf.texte(Art::Nachricht),
             QStringList({"The file _rubriken.txt is missing!",
                          u"The help page _hilfe.html is missing in the folder %1."_qs.arg(
                              QDir::toNativeSeparators(QDir::currentPath()))}));
    QCOMPARE(Testordner::lies("_rubriken.txt"), QByteArray());
    QCOMPARE(Testordner::lies("index.html"), datei(kopf(true, "") + fuss));
}

void TestEnglisch::abgewiesen() {
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\nINDEX\r\n");
    QVERIFY(lauf.starten());
    lauf.tippe("E_link", "javascript:alert(1)");
    lauf.tippe("E_text", "Harmless");
    lauf.klicke("L_link");
    QVERIFY(lauf.waehle("Musik"));
    lauf.klicke("B_link_eintragen");
    QCOMPARE(
        lauf.texte(Art::Nachricht),
        QStringList({u"These categories are skipped because their names cannot be file names: “INDEX”."_qs,
                     "This link cannot be opened: script links are not allowed.",
                     "This link cannot be entered: script links are not allowed."}));
}

// The question names the sender in English; the page's stamp says "an" between its names.
void TestEnglisch::dublette() {
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\nSport\r\n");
    Testordner::schreibe("Sport.html", unterseite("Sport", {eintrag("Jazz", "https://jazz.example/", "Jazz",
                                                                    "01.02.2026 10:11:12")}));
    QVERIFY(lauf.starten());
    lauf.tippe("E_link", "https://jazz.example/");
    lauf.tippe("E_text", "Jazz");
    QVERIFY(lauf.waehle("Musik"));
    lauf.klicke("B_link_eintragen");
    QCOMPARE(lauf.texte(Art::Frage),
             QStringList{"This link is already in the category »Sport« as »Jazz« (sender: u1 on PC7 "
                         "01.02.2026 10:11:12). Enter it anyway?"});
}

QTEST_MAIN(TestEnglisch)
#include "tst_englisch.moc"
