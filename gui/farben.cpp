#include "farben.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace gui {

namespace {

double kanal(double wert) {
    return wert <= 0.04045 ? wert / 12.92 : std::pow((wert + 0.055) / 1.055, 2.4);
}

// The designed hue, lighter or darker in steps until it reads against `gegen`, or as far as it
// goes (white, black).
QColor bisLesbar(const QColor& entwurf, const QColor& gegen, bool heller) {
    QColor farbe = entwurf.toHsl();
    const float farbton = farbe.hslHueF();
    const float saettigung = farbe.hslSaturationF();
    float helligkeit = farbe.lightnessF();
    while (kontrast(farbe, gegen) < lesbarerKontrast) {
        helligkeit = heller ? std::min(1.0f, helligkeit + 0.01f) : std::max(0.0f, helligkeit - 0.01f);
        farbe = QColor::fromHslF(farbton, saettigung, helligkeit).toRgb();
        if (helligkeit <= 0.0f || helligkeit >= 1.0f)
            break;
    }
    return farbe.toRgb();
}

} // namespace

double relativeLuminanz(const QColor& farbe) {
    const QColor rgb = farbe.toRgb();
    return 0.2126 * kanal(rgb.redF()) + 0.7152 * kanal(rgb.greenF()) + 0.0722 * kanal(rgb.blueF());
}

double kontrast(const QColor& a, const QColor& b) {
    const double la = relativeLuminanz(a);
    const double lb = relativeLuminanz(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool istDunkel(const QPalette& palette) {
    return relativeLuminanz(palette.color(QPalette::Window)) <
           relativeLuminanz(palette.color(QPalette::WindowText));
}

QColor textFarbe(const QPalette& palette, const QColor& entwurf, QPalette::ColorRole grund) {
    if (!istDunkel(palette))
        return entwurf;
    return bisLesbar(entwurf, palette.color(grund), true);
}

QColor markierungsFarbe(const QPalette& palette, const QColor& entwurf) {
    if (!istDunkel(palette))
        return entwurf;
    return bisLesbar(entwurf, palette.color(QPalette::Text), false);
}

void setzeTextFarbe(QWidget* widget, const QColor& entwurf) {
    // A list's text stands on its base, a label's on the window behind it. The widget's own
    // palette holds the designed colour already, so the surroundings decide.
    const bool liste = qobject_cast<QAbstractItemView*>(widget) != nullptr;
    const QPalette::ColorRole text = liste ? QPalette::Text : QPalette::WindowText;
    const QPalette::ColorRole grund = liste ? QPalette::Base : QPalette::Window;
    const QPalette umgebung =
        widget->parentWidget() ? widget->parentWidget()->palette() : QApplication::palette(widget);
    QPalette farben = widget->palette();
    for (const QPalette::ColorGroup gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QPalette g = umgebung;
        g.setCurrentColorGroup(gruppe);
        farben.setColor(gruppe, text, textFarbe(g, entwurf, grund));
    }
    widget->setPalette(farben);
}

} // namespace gui
