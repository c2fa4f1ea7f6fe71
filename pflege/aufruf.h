#pragma once

#include "befehle.h"

#include <functional>
#include <optional>

namespace pflege {

// What a subcommand makes of one of its own arguments.
enum class Eigenes {
    Genommen,  // taken (with its value, if any)
    Unbekannt, // not the subcommand's: "unbekanntes Argument" and the help
    Fehler,    // its message is written
};

// Reads a subcommand's arguments in order: --help or -h shows its help and ends it, --ordner
// names the site's folder, every other one goes to eigenes with its index, which it moves on
// past a value it takes. Nothing where the subcommand goes on, else its exit code.
std::optional<int> leseAufruf(const QStringList& argumente, const char* hilfe, Ausgabe& aus, QString& ordner,
                              const std::function<Eigenes(qsizetype& i)>& eigenes);
// Into the site's folder, where one is named; false after the message.
bool inDenOrdner(const QString& ordner, Ausgabe& aus);
// The subcommand's work; a file error is its message and exit code fehler.
int mitDateifehlern(Ausgabe& aus, const std::function<int()>& arbeit);

} // namespace pflege
