#include "befehle.h"

#include "abgleich.h"
#include "sprache.h"
#include "suche.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

QList<pflege::Befehl> befehle() {
    return {pflege::pruefenBefehl(), pflege::exportBefehl(), pflege::importBefehl(),
            pflege::abgleichenBefehl(), pflege::suchBefehl()};
}

void uebersicht(QTextStream& s) {
    s << pflege::text(QT_TRANSLATE_NOOP("pflege", "%1 %2 – Werkzeuge für die Zeigerle-Seiten"))
             .arg(pflege::programm, QStringLiteral(ZEIGERLE_VERSION))
      << "\n\n"
      << pflege::text(QT_TRANSLATE_NOOP("pflege", "Aufruf: %1 BEFEHL [OPTIONEN]")).arg(pflege::programm)
      << "\n\n"
      << pflege::text(QT_TRANSLATE_NOOP("pflege", "Befehle:")) << "\n";
    for (const pflege::Befehl& b : befehle())
        s << "  " << b.name.leftJustified(10) << pflege::text(b.kurz) << "\n";
    s << "\n"
      << pflege::text(QT_TRANSLATE_NOOP("pflege", "%1 BEFEHL --help zeigt die Optionen eines Befehls."))
             .arg(pflege::programm)
      << "\n";
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(pflege::programm);
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEIGERLE_VERSION));
    start::spracheLaden();
    // The import's entries merge a sync tool's conflict copies as the windows' do.
    abgleich::einschalten();
    suche::einschalten();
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
    err << pflege::meldung(pflege::text(QT_TRANSLATE_NOOP("pflege", "unbekannter Befehl \"%1\"")).arg(name))
        << "\n";
    uebersicht(err);
    return pflege::fehler;
}
