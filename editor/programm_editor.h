#pragma once

#include <QObject>

class QMenu;
class QMenuBar;
class QWidget;

// The editor's entries about the program itself: "Beenden" at the end of "Datei", and the
// "Hilfe" menu with the site's help page (F1) and what the program is.
class ProgrammImEditor : public QObject {
    Q_OBJECT

public:
    ProgrammImEditor(QWidget* form, QMenu* datei, QMenuBar* leiste);

    void hilfe();
    void ueber();
    // Version and licence, as the box shows them.
    static QString ueberText();

private:
    QWidget* m_form;
};
