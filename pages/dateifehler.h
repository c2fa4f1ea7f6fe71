#pragma once

#include <QString>
#include <stdexcept>

namespace seiten {

// A file that could not be read or written. The programs let it travel up to the handler
// that started the action, which shows its text in the error box and carries on.
class DateiFehler : public std::runtime_error {
public:
    explicit DateiFehler(const QString& text);
    QString text() const { return m_text; }

    static DateiFehler erstellen(const QString& dateiName); // "Datei %s kann nicht erstellt werden"
    static DateiFehler oeffnen(const QString& dateiName);   // "Datei %s kann nicht geöffnet werden"

private:
    QString m_text;
};

// The page lock could not be had in time: another program is writing that page.
class SperrFehler : public DateiFehler {
public:
    explicit SperrFehler(const QString& seite);
};

} // namespace seiten
