#pragma once

// What the README's pictures share.

#include <QColor>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPalette>

#include <functional>

namespace bilder {

// Runs the event loop until bedingung holds or ms have passed; whether it holds.
inline bool warteBis(const std::function<bool()>& bedingung, int ms = 20'000) {
    QDeadlineTimer frist(ms);
    while (!bedingung() && !frist.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return bedingung();
}

// A desktop's dark theme as Qt's Fusion style shows it.
inline QPalette dunklePalette() {
    const QColor fenster(53, 53, 53);
    const QColor grund(42, 42, 42);
    QPalette p(fenster, fenster);
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Window, fenster);
        p.setColor(g, QPalette::WindowText, Qt::white);
        p.setColor(g, QPalette::Base, grund);
        p.setColor(g, QPalette::AlternateBase, fenster);
        p.setColor(g, QPalette::Text, Qt::white);
        p.setColor(g, QPalette::Button, fenster);
        p.setColor(g, QPalette::ButtonText, Qt::white);
        p.setColor(g, QPalette::ToolTipBase, fenster);
        p.setColor(g, QPalette::ToolTipText, Qt::white);
        p.setColor(g, QPalette::Highlight, QColor(42, 130, 218));
        p.setColor(g, QPalette::HighlightedText, Qt::black);
        p.setColor(g, QPalette::Link, QColor(42, 130, 218));
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    return p;
}

} // namespace bilder
