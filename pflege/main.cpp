#include "befehle.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

QList<pflege::Befehl> befehle() {
    return {pflege::pruefenBefehl(), pflege::exportBefehl(), pflege::importBefehl()};
}

void uebersicht(QTextStream& s) {
    s << pflege::programm << " " << ZEIGERLE_VERSION << " – Werkzeuge für die Zeigerle-Seiten\n\n"
      << "Aufruf: " << pflege::programm << " BEFEHL [OPTIONEN]\n\nBefehle:\n";
    for (const pflege::Befehl& b : befehle())
        s << "  " << b.name.leftJustified(10) << b.kurz << "\n";
    s << "\n" << pflege::programm << " BEFEHL --help zeigt die Optionen eines Befehls.\n";
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(pflege::programm);
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEIGERLE_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);
    pflege::Ausgabe ausgabe{out, err};

    QStringList argumente = app.arguments().mid(1);
    if (argumente.isEmpty()) {
        uebersicht(err);
        return pflege::fehler;
    }
    const QString name = argumente.takeFirst();
    if (name == u"--help" || name == u"-h" || name == u"hilfe") {
        uebersicht(out);
        return pflege::ok;
    }
    for (const pflege::Befehl& b : befehle())
        if (b.name == name)
            return b.ausfuehren(argumente, ausgabe);
    err << pflege::programm << ": unbekannter Befehl \"" << name << "\"\n\n";
    uebersicht(err);
    return pflege::fehler;
}
