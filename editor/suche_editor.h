#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

// The editor's switch for the readers' search, in "Datei": ticked while the site has it. The
// switch lives in the folder, which another computer may switch too, so the tick is read
// again whenever the menu opens.
class SucheImEditor : public QObject {
    Q_OBJECT

public:
    SucheImEditor(QWidget* form, QMenu* datei);

private:
    void schalten(bool an);

    QWidget* m_form;
    QAction* m_aktion;
};
