// A picture of zeigerle's window for the README: a link and its description typed in, the
// category chosen, under a dark palette.
//   QT_QPA_PLATFORM=offscreen zeigerle_bild docs/
#include "bilder.h"
#include "dialoge.h"
#include "linkentry/tform1.h"
#include "netzwerknamen.h"
#include "titelabruf.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>

using bilder::warteBis;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zeigerle_bild FOLDER\n");
        return 2;
    }
    const QString ziel = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QApplication::setPalette(bilder::dunklePalette());

    QTemporaryDir ordner;
    QDir::setCurrent(ordner.path());
    QFile liste(QStringLiteral("_rubriken.txt"));
    if (!liste.open(QIODevice::WriteOnly) || liste.write("1 Musik\r\n2 Sport\r\n3 Wetter\r\n") < 0)
        return 1;
    liste.close();
    titel::setzeAbrufErlaubt(false);
    pages::setzeNamenQuelle([](QString& benutzer, QString& rechner) {
        benutzer = QStringLiteral("anna");
        rechner = QStringLiteral("PC7");
    });
    gui::setzeDialogSeam([](const gui::Dialog&) { return false; });
    gui::setzeTitel(QStringLiteral("Zeigerle"));
    linkentry::TForm1 form;
    form.show();
    if (!warteBis([&] { return form.windowTitle() == u"Zeigerle 1.0"; }))
        return 1;
    form.findChild<QLineEdit*>(QStringLiteral("E_link"))
        ->setText(QStringLiteral("https://www.konzerte.example/kalender"));
    form.findChild<QLineEdit*>(QStringLiteral("E_text"))
        ->setText(QStringLiteral("Konzertkalender der Stadt"));
    auto* rubrik = form.findChild<QComboBox*>(QStringLiteral("CB_rubrik"));
    rubrik->setCurrentIndex(rubrik->findText(QStringLiteral("1 Musik")));
    warteBis([] { return false; }, 300);

    QDir().mkpath(ziel);
    const bool ok = form.grab().save(ziel + QStringLiteral("/zeigerle-dunkel.png"));
    std::printf("%s\n", ok ? "written" : "not written");
    return ok ? 0 : 1;
}
