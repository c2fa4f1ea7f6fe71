#include "programm.h"
#include "seitenbearbeitung.h"
#include "tform1.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    const gui::Programm programm{
        {"_ZeigerleEditor",
         QT_TRANSLATE_NOOP("start", "Bearbeitet die Einträge auf den Seiten einer Linksammlung.")},
        editor::programmName,
        QStringLiteral("example.zeigerle.ZeigerleEditor"),
        QStringLiteral("zeigerle-editor"),
    };
    return gui::lauf(argc, argv, programm,
                     [](const start::Aufruf&) { return std::make_unique<editor::TForm1>(); });
}
