#include "programm.h"
#include "tform1.h"
#include "titelabruf.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    const gui::Programm programm{
        {"zeigerle",
         QT_TRANSLATE_NOOP("start", "Trägt Links in die Seiten einer Linksammlung ein."),
         {{"ohne-titelabruf",
           QT_TRANSLATE_NOOP("start", "Holt zu einem Link nie den Titel der Seite aus dem Netz.")}}},
        QStringLiteral("Zeigerle"),
        QStringLiteral("example.zeigerle.Zeigerle"),
        QStringLiteral("zeigerle"),
    };
    return gui::lauf(argc, argv, programm, [](const start::Aufruf& aufruf) {
        if (aufruf.schalter.contains(u"ohne-titelabruf"))
            titel::setzeAbrufErlaubt(false);
        return std::make_unique<linkentry::TForm1>();
    });
}
