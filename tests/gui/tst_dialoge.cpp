// The real boxes, without the seam: caption, text, icon and buttons as the user sees them, and
// the answer a click gives back.
#include "dateifehler.h"
#include "dialoge.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

struct Gesehen {
    QString titel, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList knoepfe;
    QString vorgabe; // the default button, which Enter presses
};

// Looks at the box once it is open and presses the named button.
void druckeSpaeter(Gesehen& gesehen, const QString& knopf) {
    QTimer::singleShot(0, [&gesehen, knopf] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        gesehen = {box->windowTitle(),
                   box->text(),
                   box->icon(),
                   {},
                   box->defaultButton() ? box->defaultButton()->text() : QString()};
        for (QAbstractButton* b : box->buttons())
            gesehen.knoepfe << b->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == knopf)
                b->click();
    });
}

} // namespace

class TstDialoge : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { gui::setzeTitel("Zeigerle 1.0"); }
    void fehlerText_data();
    void fehlerText();
    void nachricht();
    void fehlerAnDerHandlergrenze();
    void frage_data();
    void frage();
};

void TstDialoge::fehlerText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("gezeigt");
    QTest::newRow("Buchstabe") << "Datei a kann nicht erstellt werden"
                               << "Datei a kann nicht erstellt werden.";
    QTest::newRow("Ziffer") << "Fehler 7"
                            << "Fehler 7.";
    QTest::newRow("Ausrufezeichen") << "Bitte!"
                                    << "Bitte!";
    QTest::newRow("Klammer") << "(x)"
                             << "(x)";
    QTest::newRow("Punkt") << "Ende."
                           << "Ende.";
    QTest::newRow("leer") << ""
                          << "";
}

void TstDialoge::fehlerText() {
    QFETCH(QString, text);
    QFETCH(QString, gezeigt);
    QCOMPARE(gui::fehlerText(text), gezeigt);
}

void TstDialoge::nachricht() {
    Gesehen g;
    druckeSpaeter(g, "OK");
    gui::zeigeNachricht(nullptr, "Link wurde eingetragen. Danke!");
    QCOMPARE(g.titel, QString("Zeigerle 1.0"));
    QCOMPARE(g.text, QString("Link wurde eingetragen. Danke!"));
    QCOMPARE(g.icon, QMessageBox::NoIcon);
    QCOMPARE(g.knoepfe, QStringList{"OK"});
}

void TstDialoge::fehlerAnDerHandlergrenze() {
    Gesehen g;
    druckeSpaeter(g, "OK");
    bool weiter = false;
    gui::handlerGrenze(nullptr, [&] {
        throw pages::DateiFehler::erstellen("Musik.html");
        weiter = true;
    });
    QVERIFY(!weiter);
    QCOMPARE(g.titel, QString("Zeigerle 1.0"));
    QCOMPARE(g.text, QString("Datei Musik.html kann nicht erstellt werden."));
    QCOMPARE(g.icon, QMessageBox::Critical);
    QCOMPARE(g.knoepfe, QStringList{"OK"});
}

void TstDialoge::frage_data() {
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<bool>("antwort");
    QTest::addColumn<bool>("vorgabeJa");
    QTest::newRow("Ja") << "Ja" << true << true;
    QTest::newRow("Nein") << "Nein" << false << true;
    QTest::newRow("Ja, Nein by default") << "Ja" << true << false;
    QTest::newRow("Nein by default") << "Nein" << false << false;
}

void TstDialoge::frage() {
    QFETCH(QString, knopf);
    QFETCH(bool, antwort);
    QFETCH(bool, vorgabeJa);
    Gesehen g;
    druckeSpaeter(g, knopf);
    QCOMPARE(gui::frage(nullptr, "Link wird KORRIGIERT!\rKorrigieren und Speichern?",
                        vorgabeJa ? gui::Vorgabe::Ja : gui::Vorgabe::Nein),
             antwort);
    QCOMPARE(g.vorgabe, vorgabeJa ? QString("Ja") : QString("Nein"));
    QCOMPARE(g.titel, QString("Achtung !!!"));
    QCOMPARE(g.text, QString("Link wird KORRIGIERT!\nKorrigieren und Speichern?"));
    QCOMPARE(g.icon, QMessageBox::Question);
    QCOMPARE(g.knoepfe.size(), 2);
    QVERIFY(g.knoepfe.contains("Ja") && g.knoepfe.contains("Nein"));
}

QTEST_MAIN(TstDialoge)
#include "tst_dialoge.moc"
