#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace start {

// Status for a wrong call and for a site folder that cannot be entered.
inline constexpr int aufrufFehler = 2;

// A switch of one program's own, "--name"; its description is marked like the program's.
struct Schalter {
    const char* name;
    const char* beschreibung;
};

// What --help and --version say about a program. The description is marked with
// QT_TRANSLATE_NOOP("start", ...) and translated only once the language is loaded.
struct Programm {
    const char* name;         // the command, "zeigerle"
    const char* beschreibung; // one sentence for --help
    QList<Schalter> schalter = {};
};

// What the command line asks for.
struct Aufruf {
    std::optional<int> ende; // set: nothing more to do, end with this status
    QString ausgabe;         // for standard output (help, version)
    QString meldung;         // for standard error, one or more lines
    QString ordner;          // the site folder given; empty: stay in the working directory
    bool ordnerWaehlen = false;
    QStringList schalter; // the program's own switches given, by name
};

// Reads the arguments as QCoreApplication::arguments() gives them (the command first). The
// texts are in the language loaded.
Aufruf befehlszeile(const QStringList& argumente, const Programm& programm);

// Makes the folder the working directory and keeps it as the one used last. On failure the
// working directory is unchanged and the reason comes back, in the language loaded.
std::optional<QString> ordnerBetreten(const QString& ordner);

// The site folder used last by either program, empty when there is none yet.
QString letzterOrdner();

} // namespace start
