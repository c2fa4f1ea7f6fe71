#include "tform1.h"

#include "dialoge.h"

#include <QApplication>

#include <cstdio>

namespace {

// Without a display Qt would abort with a message about its platform plugin; say plainly what
// is missing and how to get it.
bool keinBildschirm() {
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    if (keinBildschirm()) {
        std::fputs("zeigerle needs a display to open its window, and none is set (neither DISPLAY nor "
                   "WAYLAND_DISPLAY).\nStart it from a desktop session, over \"ssh -X\", or on a virtual "
                   "display:\n    Xvfb :1 & DISPLAY=:1 zeigerle\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    gui::setzeTitel(QStringLiteral("Zeigerle"));
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
