#include "programm.h"
#include "tform1.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    const gui::Programm programm{
        {"zeigerle", QT_TRANSLATE_NOOP("start", "Trägt Links in die Seiten einer Linksammlung ein.")},
        QStringLiteral("Zeigerle"),
        QStringLiteral("example.zeigerle.Zeigerle"),
    };
    return gui::lauf(argc, argv, programm, [] { return std::make_unique<TForm1>(); });
}
