#pragma once

#include <QMetaType>
#include <QString>

namespace linkpruefung {

// What became of one link. Only Tot says the link is gone; whatever leaves a doubt is Unklar.
enum class Art { InOrdnung, Umgezogen, Tot, Unklar, NichtPruefbar };
inline constexpr int artAnzahl = 5;

// Why, where the status alone does not say it.
enum class Grund {
    Keiner,
    Leer,
    UngueltigeAdresse,
    AnderesSchema, // detail: "mailto:", "javascript:", ...
    WindowsPfad,
    AndererRechner, // a file link naming another computer
    Netzwerkpfad,
    DateiFehlt,
    UnbekannterHost,
    Namensdienst,
    Abgelehnt,
    Tls, // detail: the TLS library's words
    Zeitueberschreitung,
    KeineAntwort,
    Schleife,
    ZuVieleUmleitungen,
    UmleitungOhneZiel,
    UmleitungNichtPruefbar,
    RetryAfterZuLang, // detail: the seconds asked for
};

struct Ergebnis {
    Art art = Art::Unklar;
    int status = 0;     // the last HTTP status, 0 when no answer came
    QString endAdresse; // where the check ended: the last address asked, or the file looked for
    QString neuerLink;  // Umgezogen: where the permanent redirects lead
    Grund grund = Grund::Keiner;
    QString detail;
    bool operator==(const Ergebnis&) const = default;
};

// The texts are German. A window hands in Qt's translation (context "linkpruefung") to show
// them in its user's language; the command line and the JSON keep German.
using Uebersetzer = QString (*)(const char* text);

// "in Ordnung", "umgezogen", "tot", "unklar", "nicht prüfbar"
QString artText(Art art, Uebersetzer uebersetzer = nullptr);
// "unbekannter Host"; empty for Keiner.
QString grundText(Grund grund, const QString& detail, Uebersetzer uebersetzer = nullptr);
// The class with its reason: "tot (unbekannter Host)"; the class alone when there is none.
QString ergebnisText(const Ergebnis& ergebnis, Uebersetzer uebersetzer = nullptr);
// Everything but "in Ordnung" and "nicht prüfbar" wants the administrator's eye.
inline bool istAuffaellig(Art art) {
    return art == Art::Umgezogen || art == Art::Tot || art == Art::Unklar;
}

} // namespace linkpruefung

Q_DECLARE_METATYPE(linkpruefung::Ergebnis)
