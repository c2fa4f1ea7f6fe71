#pragma once

#include <QMetaType>
#include <QString>

namespace linkpruefung {

// What became of one link. Only Tot says the link is gone; whatever leaves a doubt is Unklar.
enum class Art { InOrdnung, Umgezogen, Tot, Unklar, NichtPruefbar };
inline constexpr int artAnzahl = 5;

struct Ergebnis {
    Art art = Art::Unklar;
    int status = 0;     // the last HTTP status, 0 when no answer came
    QString endAdresse; // where the check ended: the last address asked, or the file looked for
    QString neuerLink;  // Umgezogen: where the permanent redirects lead
    QString grund;      // why, where the status alone does not say it ("unbekannter Host")
    bool operator==(const Ergebnis&) const = default;
};

// "in Ordnung", "umgezogen", "tot", "unklar", "nicht prüfbar"
QString artText(Art art);
// The class with its reason: "tot (unbekannter Host)"; the class alone when there is none.
QString ergebnisText(const Ergebnis& ergebnis);
// Everything but "in Ordnung" and "nicht prüfbar" wants the administrator's eye.
inline bool istAuffaellig(Art art) {
    return art == Art::Umgezogen || art == Art::Tot || art == Art::Unklar;
}

} // namespace linkpruefung

Q_DECLARE_METATYPE(linkpruefung::Ergebnis)
