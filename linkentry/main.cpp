#include "tform1.h"

#include "dialoge.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (!gui::bildschirmDa("zeigerle"))
        return 1;
    QApplication app(argc, argv);
    gui::setzeTitel(QStringLiteral("Zeigerle"));
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
