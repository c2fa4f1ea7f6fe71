#include "dialoge.h"
#include "seitenbearbeitung.h"
#include "tform1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (!gui::bildschirmDa("_ZeigerleEditor"))
        return 1;
    QApplication app(argc, argv);
    gui::setzeTitel(editor::programmName);
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
