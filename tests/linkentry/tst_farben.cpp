// zeigerle's coloured texts under the desktop's palette: as designed under a light one,
// readable at 4.5:1 on the window under a dark one.

#include "farben.h"
#include "fensterlauf.h"
#include "paletten.h"

#include <QApplication>
#include <QScopeGuard>

class TstFarben : public QObject {
    Q_OBJECT
private slots:
    void fenster_data();
    void fenster();
};

void TstFarben::fenster_data() {
    palettenZeilen();
}

// The preview link, the sender and the homepage link the sender turns into after an entry.
void TstFarben::fenster() {
    QFETCH(QPalette, palette);
    QFETCH(bool, dunkel);
    const QPalette vorher = QApplication::palette();
    QApplication::setPalette(palette);
    const auto zurueck = qScopeGuard([&] { QApplication::setPalette(vorher); });
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    const auto farbe = [&](const char* name) {
        return lauf.label(name)->palette().color(QPalette::WindowText);
    };
    const QColor vorschau = farbe("L_link");
    const QColor absender = farbe("L_absender");
    lauf.tippe("E_link", "https://a.example/");
    lauf.tippe("E_text", "Alpha");
    QVERIFY(lauf.waehle("Musik"));
    lauf.klicke("B_link_eintragen");
    QCOMPARE(lauf.label("L_absender")->text(), QStringLiteral(ZEIGERLE_HOMEPAGE_TEXT));
    const QColor homepage = farbe("L_absender");

    if (!dunkel) {
        QCOMPARE(vorschau, QColor(0, 0, 255));
        QCOMPARE(absender, QColor(255, 0, 0));
        QCOMPARE(homepage, QColor(0, 0, 255));
        return;
    }
    // The labels stand on the form's window colour.
    const QColor grund = lauf.form->palette().color(QPalette::Window);
    for (const QColor& c : {vorschau, absender, homepage})
        QVERIFY2(
            gui::kontrast(c, grund) >= gui::lesbarerKontrast,
            qPrintable(QString("%1 on %2: %3:1").arg(c.name(), grund.name()).arg(gui::kontrast(c, grund))));
    // Still the designed hues: blue, red, blue.
    QVERIFY(std::abs(vorschau.hslHue() - 240) <= 1);
    QVERIFY(absender.hslHue() <= 1 || absender.hslHue() >= 359);
    QVERIFY(std::abs(homepage.hslHue() - 240) <= 1);
}

QTEST_MAIN(TstFarben)
#include "tst_farben.moc"
