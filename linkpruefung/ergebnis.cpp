#include "ergebnis.h"

namespace linkpruefung {

QString artText(Art art) {
    switch (art) {
    case Art::InOrdnung:
        return QStringLiteral("in Ordnung");
    case Art::Umgezogen:
        return QStringLiteral("umgezogen");
    case Art::Tot:
        return QStringLiteral("tot");
    case Art::Unklar:
        return QStringLiteral("unklar");
    case Art::NichtPruefbar:
        break;
    }
    return QStringLiteral("nicht prüfbar");
}

QString ergebnisText(const Ergebnis& e) {
    if (e.grund.isEmpty())
        return artText(e.art);
    return artText(e.art) + QStringLiteral(" (") + e.grund + u')';
}

} // namespace linkpruefung
