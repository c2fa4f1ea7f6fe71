#include "dateifehler.h"

#include "text.h"

#include <QCoreApplication>

namespace pages {

DateiFehler::DateiFehler(const QString& text)
    : std::runtime_error(text.toStdString())
    , m_text(text) {}

// A name can be any line of the category list; the message shows its beginning only.
DateiFehler DateiFehler::erstellen(const QString& dateiName) {
    return DateiFehler(QCoreApplication::translate("seiten", "Datei %1 kann nicht erstellt werden")
                           .arg(gekuerzt(dateiName)));
}

DateiFehler DateiFehler::oeffnen(const QString& dateiName) {
    return DateiFehler(QCoreApplication::translate("seiten", "Datei %1 kann nicht geöffnet werden")
                           .arg(gekuerzt(dateiName)));
}

DateiFehler DateiFehler::ueberDavfs(const QString& ordner) {
    return DateiFehler(QCoreApplication::translate(
                           "seiten",
                           "In %1 wird nichts geschrieben: Dieser Ordner ist über davfs2 eingehängt; "
                           "schreiben mehrere Computer hinein, gehen Einträge verloren; nutzen Sie "
                           "stattdessen eine SMB-Freigabe oder SFTP (sshfs).")
                           .arg(ordner));
}

SperrFehler::SperrFehler(const QString& seite)
    : DateiFehler(QCoreApplication::translate(
                      "seiten", "Die Seite %1 wird gerade von einem anderen Programm geschrieben. "
                                "Es wurde nichts gespeichert. Bitte gleich noch einmal versuchen!")
                      .arg(gekuerzt(seite))) {}

Abweisung::Abweisung(const QString& text)
    : std::runtime_error(text.toStdString())
    , m_text(text) {}

Abweisung Abweisung::skriptLinkEintragen() {
    return Abweisung(QCoreApplication::translate(
        "seiten", "Dieser Link kann nicht eingetragen werden: Skript-Links sind nicht erlaubt."));
}

Abweisung Abweisung::skriptLinkOeffnen() {
    return Abweisung(QCoreApplication::translate(
        "seiten", "Dieser Link kann nicht geöffnet werden: Skript-Links sind nicht erlaubt."));
}

} // namespace pages
