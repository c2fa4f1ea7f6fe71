#include "aufruf.h"

#include "dateifehler.h"

#include <QDir>

namespace pflege {

std::optional<int> leseAufruf(const QStringList& argumente, const char* hilfe, Ausgabe& aus, QString& ordner,
                              const std::function<Eigenes(qsizetype& i)>& eigenes) {
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        if (a == u"--help" || a == u"-h") {
            aus.out << text(hilfe);
            return ok;
        }
        if (a == u"--ordner") {
            if (i + 1 >= argumente.size()) {
                aus.err << meldung(text(QT_TRANSLATE_NOOP("pflege", "--ordner ohne Ordner")));
                return fehler;
            }
            ordner = argumente[++i];
            continue;
        }
        switch (eigenes(i)) {
        case Eigenes::Genommen:
            break;
        case Eigenes::Unbekannt:
            aus.err << meldung(text(QT_TRANSLATE_NOOP("pflege", "unbekanntes Argument \"%1\"")).arg(a))
                    << "\n"
                    << text(hilfe);
            return fehler;
        case Eigenes::Fehler:
            return fehler;
        }
    }
    return std::nullopt;
}

bool inDenOrdner(const QString& ordner, Ausgabe& aus) {
    if (ordner.isEmpty() || QDir::setCurrent(ordner))
        return true;
    aus.err << meldung(text(QT_TRANSLATE_NOOP("pflege", "Ordner %1 nicht gefunden")).arg(ordner));
    return false;
}

int mitDateifehlern(Ausgabe& aus, const std::function<int()>& arbeit) {
    try {
        return arbeit();
    } catch (const pages::DateiFehler& f) {
        aus.err << meldung(f.text());
        return fehler;
    }
}

} // namespace pflege
