#include "dateifehler.h"

#include <QCoreApplication>

namespace seiten {

DateiFehler::DateiFehler(const QString& text)
    : std::runtime_error(text.toStdString())
    , m_text(text) {}

DateiFehler DateiFehler::erstellen(const QString& dateiName) {
    return DateiFehler(
        QCoreApplication::translate("seiten", "Datei %1 kann nicht erstellt werden").arg(dateiName));
}

DateiFehler DateiFehler::oeffnen(const QString& dateiName) {
    return DateiFehler(
        QCoreApplication::translate("seiten", "Datei %1 kann nicht geöffnet werden").arg(dateiName));
}

SperrFehler::SperrFehler(const QString& seite)
    : DateiFehler(QCoreApplication::translate(
                      "seiten", "Die Seite %1 wird gerade von einem anderen Programm geschrieben. "
                                "Es wurde nichts gespeichert. Bitte gleich noch einmal versuchen!")
                      .arg(seite)) {}

} // namespace seiten
