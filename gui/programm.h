#pragma once

#include "befehlszeile.h"

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace gui {

// What a program's main hands to its run.
struct Programm {
    start::Programm aufruf; // the command and what it does
    QString titel;          // the application title until the window's start-up sets its own
    QString desktopEintrag; // the desktop entry's name without ".desktop"
    QString symbol;         // the icon's name, as the desktop entry and the resource know it
};

// A program's icon from the resource, at every size drawn: there with or without the package.
QIcon programmSymbol(const QString& name);

// The desktop's folder dialog, preset with a folder: returns the folder chosen, empty on Cancel.
using OrdnerDialogSeam = std::function<QString(const QString& vorgabe)>;
void setzeOrdnerDialogSeam(OrdnerDialogSeam seam); // empty: the real dialog

// The site folder the user gave, just entered: one without a site becomes one only when the user
// says so. Nothing when it is the site to work on; 0 when the user would not make one there;
// after saying why, start::aufrufFehler when it cannot be made there.
std::optional<int> ordnerAnnehmen(QWidget* eltern = nullptr);

// --ordner-waehlen: asks for the site folder, preset with the one used last (the home folder
// when there is none or it is gone), and enters it; a folder that the user would not make a
// site asks again. Nothing when entered; 0 on Cancel; after saying why, start::aufrufFehler
// when the folder chosen cannot be entered or made a site.
std::optional<int> ordnerWaehlen(QWidget* eltern = nullptr);

// The whole run of either program: the command line, the site folder, then the window made by
// fenster (told what the command line asked for) until it is closed. Returns the exit status.
// Help, version and a folder that cannot be entered need no display.
int lauf(int& argc, char** argv, const Programm& programm,
         const std::function<std::unique_ptr<QWidget>(const start::Aufruf&)>& fenster);

} // namespace gui
