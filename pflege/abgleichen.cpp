#include "befehle.h"

#include "abgleich.h"
#include "dateifehler.h"

#include <QDir>

namespace pflege {

namespace {

const char* const hilfe = QT_TRANSLATE_NOOP("pflege", R"(Aufruf: zeigerle-pflege abgleichen [--ordner ORDNER]

Führt die Konfliktkopien, die Syncthing, Nextcloud, ownCloud, Dropbox und
OneDrive neben die Seiten, _rubriken.txt und _geloescht.txt legen, in diese
zurück und entfernt sie danach; Einträge, die _geloescht.txt nennt, kommen
nicht wieder. Die Programme tun das selbst bei jedem Eintrag; für Ordner, in die
lange niemand einträgt, etwa stündlich aus cron.

  --ordner ORDNER  der Ordner der Seiten (sonst der aktuelle)

Exit-Status: 0 erledigt, 2 Fehler.
)");

int abgleichen(const QStringList& argumente, Ausgabe& aus) {
    QString ordner;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        if (a == u"--help" || a == u"-h") {
            aus.out << text(hilfe);
            return ok;
        }
        if (a == u"--ordner" && i + 1 < argumente.size()) {
            ordner = argumente[++i];
        } else if (a == u"--ordner") {
            aus.err << meldung(text(QT_TRANSLATE_NOOP("pflege", "--ordner ohne Ordner")));
            return fehler;
        } else {
            aus.err << meldung(text(QT_TRANSLATE_NOOP("pflege", "unbekanntes Argument \"%1\"")).arg(a))
                    << "\n"
                    << text(hilfe);
            return fehler;
        }
    }
    if (!ordner.isEmpty() && !QDir::setCurrent(ordner)) {
        aus.err << meldung(text(QT_TRANSLATE_NOOP("pflege", "Ordner %1 nicht gefunden")).arg(ordner));
        return fehler;
    }
    try {
        const abgleich::Ergebnis e = abgleich::alleAbgleichen();
        aus.out << text(QT_TRANSLATE_NOOP("pflege",
                                          "Konfliktkopien zurückgeführt: %1; Einträge dazu: %2; gelöschte "
                                          "Einträge entfernt: %3"))
                       .arg(e.kopien)
                       .arg(e.dazu)
                       .arg(e.entfernt)
                << "\n";
        return ok;
    } catch (const pages::DateiFehler& f) {
        aus.err << meldung(f.text());
        return fehler;
    }
}

} // namespace

Befehl abgleichenBefehl() {
    return {QStringLiteral("abgleichen"),
            QT_TRANSLATE_NOOP("pflege", "Konfliktkopien der Sync-Programme in die Seiten zurückführen"),
            abgleichen};
}

} // namespace pflege
