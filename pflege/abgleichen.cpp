#include "befehle.h"

#include "abgleich.h"
#include "aufruf.h"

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
    if (const std::optional<int> ende =
            leseAufruf(argumente, hilfe, aus, ordner, [](qsizetype&) { return Eigenes::Unbekannt; }))
        return *ende;
    if (!inDenOrdner(ordner, aus))
        return fehler;
    return mitDateifehlern(aus, [&] {
        const abgleich::Ergebnis e = abgleich::alleAbgleichen();
        aus.out << text(QT_TRANSLATE_NOOP("pflege",
                                          "Konfliktkopien zurückgeführt: %1; Einträge dazu: %2; gelöschte "
                                          "Einträge entfernt: %3"))
                       .arg(e.kopien)
                       .arg(e.dazu)
                       .arg(e.entfernt)
                << "\n";
        return ok;
    });
}

} // namespace

Befehl abgleichenBefehl() {
    return {QStringLiteral("abgleichen"),
            QT_TRANSLATE_NOOP("pflege", "Konfliktkopien der Sync-Programme in die Seiten zurückführen"),
            abgleichen};
}

} // namespace pflege
