#pragma once

// Palettes as desktops hand them to Qt, light and dark, for the tests of the windows' colours.

#include <QColor>
#include <QList>
#include <QPalette>
#include <QString>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

struct Testpalette {
    const char* name;
    QPalette palette;
    bool dunkel;
};

// Window and its text, the base of lists and edits and its text, buttons.
inline QPalette farbPalette(QColor fenster, QColor text, QColor grund, QColor grundText, QColor knopf) {
    QPalette p(knopf, fenster);
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Window, fenster);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Base, grund);
        p.setColor(g, QPalette::AlternateBase, fenster);
        p.setColor(g, QPalette::Text, grundText);
        p.setColor(g, QPalette::Button, knopf);
        p.setColor(g, QPalette::ButtonText, text);
        p.setColor(g, QPalette::ToolTipBase, fenster);
        p.setColor(g, QPalette::ToolTipText, text);
    }
    p.setColor(QPalette::Disabled, QPalette::Window, fenster);
    p.setColor(QPalette::Disabled, QPalette::Base, grund);
    p.setColor(QPalette::Disabled, QPalette::Button, knopf);
    return p;
}

inline QPalette fusionPalette() {
    const std::unique_ptr<QStyle> stil(QStyleFactory::create(QStringLiteral("Fusion")));
    return stil->standardPalette();
}

inline QList<Testpalette> testpaletten() {
    return {
        {"Fusion, hell", fusionPalette(), false},
        {"Windows, hell",
         farbPalette(QColor(240, 240, 240), Qt::black, Qt::white, Qt::black, QColor(240, 240, 240)), false},
        // Qt's own dark example: Fusion with dark greys.
        {"Fusion, dunkel",
         farbPalette(QColor(53, 53, 53), Qt::white, QColor(42, 42, 42), Qt::white, QColor(53, 53, 53)), true},
        // What the GTK theme hands over with Adwaita-dark.
        {"Adwaita, dunkel",
         farbPalette(QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec), QColor(0x2d, 0x2d, 0x2d),
                     QColor(0xee, 0xee, 0xec), QColor(0x35, 0x35, 0x35)),
         true},
        {"Breeze, dunkel",
         farbPalette(QColor(0x20, 0x23, 0x26), QColor(0xfc, 0xfc, 0xfc), QColor(0x14, 0x16, 0x18),
                     QColor(0xfc, 0xfc, 0xfc), QColor(0x29, 0x2c, 0x30)),
         true},
        // Grey rather than black, and grey text: less room on both sides.
        {"grau, dunkel",
         farbPalette(QColor(0x5a, 0x5a, 0x5a), QColor(0xdd, 0xdd, 0xdd), QColor(0x48, 0x48, 0x48),
                     QColor(0xdd, 0xdd, 0xdd), QColor(0x5a, 0x5a, 0x5a)),
         true},
        {"schwarz, hoher Kontrast", farbPalette(Qt::black, Qt::white, Qt::black, Qt::white, Qt::black), true},
    };
}

// The rows of a test over every palette: columns "palette" and "dunkel".
inline void palettenZeilen() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("dunkel");
    for (const Testpalette& p : testpaletten())
        QTest::newRow(p.name) << p.palette << p.dunkel;
}
