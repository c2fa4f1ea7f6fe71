#pragma once

#include <QString>
#include <stdexcept>

namespace pages {

// A file that could not be read or written. The programs let it travel up to the handler
// that started the action, which shows its text in the error box and carries on.
class DateiFehler : public std::runtime_error {
public:
    explicit DateiFehler(const QString& text);
    QString text() const { return m_text; }

    static DateiFehler erstellen(const QString& dateiName); // "Datei %s kann nicht erstellt werden"
    static DateiFehler oeffnen(const QString& dateiName);   // "Datei %s kann nicht geöffnet werden"
    // The folder lies on a mount where several computers writing lose entries (davfs2).
    static DateiFehler ueberDavfs(const QString& ordner);

private:
    QString m_text;
};

// The page lock could not be had in time: another program is writing that page.
class SperrFehler : public DateiFehler {
public:
    explicit SperrFehler(const QString& seite);
};

// An input the programs refuse before anything is written. Unlike a file error it is the user's
// to change, so the handler shows it as a plain message.
class Abweisung : public std::runtime_error {
public:
    explicit Abweisung(const QString& text);
    QString text() const { return m_text; }

    static Abweisung skriptLinkEintragen(); // "Dieser Link kann nicht eingetragen werden: ..."
    static Abweisung skriptLinkOeffnen();   // "Dieser Link kann nicht geöffnet werden: ..."

private:
    QString m_text;
};

} // namespace pages
