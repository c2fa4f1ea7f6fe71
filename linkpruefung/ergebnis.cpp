#include "ergebnis.h"

#include <QtGlobal>

namespace linkpruefung {

namespace {

QString text(const char* quelle, Uebersetzer uebersetzer) {
    return uebersetzer ? uebersetzer(quelle) : QString::fromUtf8(quelle);
}

const char* artQuelle(Art art) {
    switch (art) {
    case Art::InOrdnung:
        return QT_TRANSLATE_NOOP("linkpruefung", "in Ordnung");
    case Art::Umgezogen:
        return QT_TRANSLATE_NOOP("linkpruefung", "umgezogen");
    case Art::Tot:
        return QT_TRANSLATE_NOOP("linkpruefung", "tot");
    case Art::Unklar:
        return QT_TRANSLATE_NOOP("linkpruefung", "unklar");
    case Art::NichtPruefbar:
        break;
    }
    return QT_TRANSLATE_NOOP("linkpruefung", "nicht prüfbar");
}

// "%1" stands for the detail.
const char* grundQuelle(Grund grund) {
    switch (grund) {
    case Grund::Keiner:
    case Grund::AnderesSchema:
        return "%1";
    case Grund::Leer:
        return QT_TRANSLATE_NOOP("linkpruefung", "leer");
    case Grund::UngueltigeAdresse:
        return QT_TRANSLATE_NOOP("linkpruefung", "ungültige Adresse");
    case Grund::WindowsPfad:
        return QT_TRANSLATE_NOOP("linkpruefung", "Windows-Pfad");
    case Grund::AndererRechner:
        return QT_TRANSLATE_NOOP("linkpruefung", "Datei auf anderem Rechner");
    case Grund::Netzwerkpfad:
        return QT_TRANSLATE_NOOP("linkpruefung", "Netzwerkpfad");
    case Grund::DateiFehlt:
        return QT_TRANSLATE_NOOP("linkpruefung", "Datei fehlt");
    case Grund::UnbekannterHost:
        return QT_TRANSLATE_NOOP("linkpruefung", "unbekannter Host");
    case Grund::Namensdienst:
        return QT_TRANSLATE_NOOP("linkpruefung", "Namensauflösung fehlgeschlagen");
    case Grund::Abgelehnt:
        return QT_TRANSLATE_NOOP("linkpruefung", "Verbindung abgelehnt");
    case Grund::Tls:
        return QT_TRANSLATE_NOOP("linkpruefung", "TLS-Fehler: %1");
    case Grund::Zeitueberschreitung:
        return QT_TRANSLATE_NOOP("linkpruefung", "Zeitüberschreitung");
    case Grund::KeineAntwort:
        return QT_TRANSLATE_NOOP("linkpruefung", "keine Antwort");
    case Grund::Schleife:
        return QT_TRANSLATE_NOOP("linkpruefung", "Umleitungsschleife");
    case Grund::ZuVieleUmleitungen:
        return QT_TRANSLATE_NOOP("linkpruefung", "zu viele Umleitungen");
    case Grund::UmleitungOhneZiel:
        return QT_TRANSLATE_NOOP("linkpruefung", "Umleitung ohne Ziel");
    case Grund::UmleitungNichtPruefbar:
        return QT_TRANSLATE_NOOP("linkpruefung", "Umleitung auf nicht prüfbare Adresse");
    case Grund::RetryAfterZuLang:
        return QT_TRANSLATE_NOOP("linkpruefung", "Retry-After %1 s");
    }
    return "%1";
}

} // namespace

QString artText(Art art, Uebersetzer uebersetzer) {
    return text(artQuelle(art), uebersetzer);
}

QString grundText(Grund grund, const QString& detail, Uebersetzer uebersetzer) {
    if (grund == Grund::Keiner)
        return {};
    if (grund == Grund::Tls && detail.isEmpty())
        return text(QT_TRANSLATE_NOOP("linkpruefung", "TLS-Fehler"), uebersetzer);
    const QString muster = text(grundQuelle(grund), uebersetzer);
    return muster.contains(u"%1") ? muster.arg(detail) : muster;
}

QString ergebnisText(const Ergebnis& e, Uebersetzer uebersetzer) {
    const QString grund = grundText(e.grund, e.detail, uebersetzer);
    if (grund.isEmpty())
        return artText(e.art, uebersetzer);
    return artText(e.art, uebersetzer) + QStringLiteral(" (") + grund + u')';
}

} // namespace linkpruefung
