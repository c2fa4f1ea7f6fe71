// The windows' designed colours under light and dark palettes: as designed under a light one,
// readable at 4.5:1 under a dark one, their hue kept.

#include "farben.h"
#include "paletten.h"

#include <QtTest>

namespace {

struct Entwurf {
    const char* name;
    QColor farbe;
    bool text; // text on the role below; else a row's mark under the palette's text
    QPalette::ColorRole grund;
};

// The preview link and the sender (blue, red) on the window, the raw lines' grey on a list, and
// the link check's marks (dead, unclear, moved).
const Entwurf entwuerfe[] = {
    {"Vorschau", QColor(0, 0, 255), true, QPalette::Window},
    {"Absender", QColor(255, 0, 0), true, QPalette::Window},
    {"Rohzeilen", QColor(128, 128, 128), true, QPalette::Base},
    {"tot", QColor(255, 160, 160), false, QPalette::Base},
    {"unklar", QColor(255, 204, 102), false, QPalette::Base},
    {"umgezogen", QColor(160, 196, 255), false, QPalette::Base},
};

} // namespace

class TstFarben : public QObject {
    Q_OBJECT
private slots:
    void kontrast_data();
    void kontrast();
    void lesbar_data();
    void lesbar();
};

void TstFarben::kontrast_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("soll");
    // Figures from the guidelines' formula, worked by hand.
    QTest::newRow("schwarz auf weiss") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("gleich") << QColor(90, 30, 200) << QColor(90, 30, 200) << 1.0;
    QTest::newRow("#777 auf weiss") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.478;
    QTest::newRow("rot auf weiss") << QColor(Qt::white) << QColor(255, 0, 0) << 3.998;
    QTest::newRow("blau auf weiss") << QColor(0, 0, 255) << QColor(Qt::white) << 8.592;
    QTest::newRow("blau auf dunkelgrau") << QColor(0, 0, 255) << QColor(53, 53, 53) << 1.428;
}

void TstFarben::kontrast() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, soll);
    QVERIFY2(std::abs(gui::kontrast(a, b) - soll) < 0.01, qPrintable(QString::number(gui::kontrast(a, b))));
    QCOMPARE(gui::kontrast(b, a), gui::kontrast(a, b));
}

void TstFarben::lesbar_data() {
    palettenZeilen();
}

void TstFarben::lesbar() {
    QFETCH(QPalette, palette);
    QFETCH(bool, dunkel);
    QCOMPARE(gui::istDunkel(palette), dunkel);
    for (const Entwurf& e : entwuerfe) {
        const QColor farbe =
            e.text ? gui::textFarbe(palette, e.farbe, e.grund) : gui::markierungsFarbe(palette, e.farbe);
        const QColor gegen = palette.color(e.text ? e.grund : QPalette::Text);
        if (!dunkel) {
            QCOMPARE(farbe, e.farbe);
            continue;
        }
        const double k = gui::kontrast(farbe, gegen);
        QVERIFY2(
            k >= gui::lesbarerKontrast,
            qPrintable(QString("%1: %2 against %3, %4:1").arg(e.name, farbe.name(), gegen.name()).arg(k)));
        QVERIFY2(std::abs(farbe.hslHue() - e.farbe.hslHue()) <= 1, e.name);
        // A mark stays a mark: not the list's own background.
        if (!e.text)
            QVERIFY2(farbe != palette.color(QPalette::Base), e.name);
    }
}

QTEST_MAIN(TstFarben)
#include "tst_farben.moc"
