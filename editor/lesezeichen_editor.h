#pragma once

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
namespace editor {
class TForm1;
}

// The editor's "Datei" menu: the site, or one page, as a browser's bookmark file, and a
// browser's bookmark file into the site, with the figures to confirm before anything is written
// and the figures as they came out. Every dialog goes through the seams in gui.
class LesezeichenImEditor : public QObject {
    Q_OBJECT

public:
    LesezeichenImEditor(editor::TForm1* form, QMenuBar* leiste);

    void exportieren();
    void importieren();
    QMenu* menue() const { return m_menue; }

private:
    editor::TForm1* m_form;
    QMenu* m_menue;
    QAction* m_export;
    QAction* m_import;
};
