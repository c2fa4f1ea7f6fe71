#include "programm.h"

#include "dateifehler.h"
#include "dialoge.h"
#include "sprache.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

#include <cstdio>

namespace gui {

namespace {

OrdnerDialogSeam& ordnerDialogSeam() {
    static OrdnerDialogSeam s;
    return s;
}

void schreibe(std::FILE* ziel, const QString& text) {
    if (text.isEmpty())
        return;
    std::fputs(text.toLocal8Bit().constData(), ziel);
    std::fflush(ziel);
}

QString zeile(const char* programm, const QString& text) {
    return QString::fromUtf8(programm) + QStringLiteral(": ") + text + u'\n';
}

} // namespace

QIcon programmSymbol(const QString& name) {
    QIcon symbol;
    const QString ordner = QStringLiteral(":/symbole");
    for (const QString& groesse : QDir(ordner).entryList(QDir::Dirs))
        if (const QString datei = ordner + u'/' + groesse + u'/' + name + QStringLiteral(".png");
            QFile::exists(datei))
            symbol.addFile(datei, QSize(groesse.toInt(), groesse.toInt()));
    return symbol;
}

void setzeOrdnerDialogSeam(OrdnerDialogSeam seam) {
    ordnerDialogSeam() = std::move(seam);
}

std::optional<int> ordnerAnnehmen(QWidget* eltern) {
    try {
        if (start::seiteAnnehmen(
                [eltern](const QString& text) { return frage(eltern, text, Vorgabe::Nein); }))
            return std::nullopt;
        return 0;
    } catch (const pages::DateiFehler& f) {
        schreibe(stderr, zeile(QCoreApplication::applicationName().toUtf8().constData(), f.text()));
        zeigeFehler(eltern, f.text());
        return start::aufrufFehler;
    }
}

std::optional<int> ordnerWaehlen(QWidget* eltern) {
    QString vorgabe = start::letzterOrdner();
    if (vorgabe.isEmpty() || !QFileInfo(vorgabe).isDir())
        vorgabe = QDir::homePath();
    for (;;) {
        const QString gewaehlt =
            ordnerDialogSeam()
                ? ordnerDialogSeam()(vorgabe)
                : QFileDialog::getExistingDirectory(
                      eltern, QCoreApplication::translate("gui", "Ordner der Seite wählen"), vorgabe);
        if (gewaehlt.isEmpty())
            return 0;
        if (const std::optional<QString> grund = start::ordnerBetreten(gewaehlt)) {
            schreibe(stderr, zeile(QCoreApplication::applicationName().toUtf8().constData(), *grund));
            zeigeNachricht(eltern, *grund);
            return start::aufrufFehler;
        }
        const std::optional<int> ende = ordnerAnnehmen(eltern);
        if (!ende || *ende != 0)
            return ende;
        // Back to the dialog where the user was, to pick a folder beside it.
        vorgabe = gewaehlt;
    }
}

int lauf(int& argc, char** argv, const Programm& programm,
         const std::function<std::unique_ptr<QWidget>(const start::Aufruf&)>& fenster) {
    const bool bildschirm = bildschirmVorhanden();
    const std::unique_ptr<QCoreApplication> app = bildschirm ? std::make_unique<QApplication>(argc, argv)
                                                             : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QString::fromUtf8(programm.aufruf.name));
    start::spracheLaden();
    if (bildschirm) {
        QGuiApplication::setDesktopFileName(programm.desktopEintrag);
        // Every window of the program, its boxes included, shows it.
        QApplication::setWindowIcon(programmSymbol(programm.symbol));
    }

    const start::Aufruf aufruf = start::befehlszeile(QCoreApplication::arguments(), programm.aufruf);
    schreibe(stdout, aufruf.ausgabe);
    schreibe(stderr, aufruf.meldung);
    if (aufruf.ende)
        return *aufruf.ende;
    if (!aufruf.ordner.isEmpty()) {
        if (const std::optional<QString> grund = start::ordnerBetreten(aufruf.ordner)) {
            schreibe(stderr, zeile(programm.aufruf.name, *grund));
            return start::aufrufFehler;
        }
    }
    if (!bildschirmDa(programm.aufruf.name))
        return 1;

    setzeTitel(programm.titel);
    if (!aufruf.ordner.isEmpty()) {
        if (const std::optional<int> ende = ordnerAnnehmen())
            return *ende;
    }
    if (aufruf.ordnerWaehlen) {
        if (const std::optional<int> ende = ordnerWaehlen())
            return *ende;
    }
    const std::unique_ptr<QWidget> form = fenster(aufruf);
    form->show();
    return QCoreApplication::exec();
}

} // namespace gui
