#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// The few colours of the designed windows under any palette. The designed colours stay as they
// are under a light palette; under a dark one (a desktop's dark theme) each is moved in lightness,
// its hue kept, until its text reads at the contrast the accessibility guidelines ask for.
namespace gui {

// The least contrast for text, 4.5:1.
inline constexpr double lesbarerKontrast = 4.5;

// Relative luminance as the guidelines define it, 0 for black to 1 for white.
double relativeLuminanz(const QColor& farbe);
// Their contrast ratio, 1 (the same) to 21 (black on white).
double kontrast(const QColor& a, const QColor& b);
// Whether the palette's windows are darker than their text.
bool istDunkel(const QPalette& palette);

// A designed colour of text on the palette's `grund` role.
QColor textFarbe(const QPalette& palette, const QColor& entwurf, QPalette::ColorRole grund);
// A designed background of a marked row, under the palette's text.
QColor markierungsFarbe(const QPalette& palette, const QColor& entwurf);

// Gives a label or list its designed text colour, as textFarbe finds it on the widget's own
// background, in every colour group.
void setzeTextFarbe(QWidget* widget, const QColor& entwurf);

} // namespace gui
