#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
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

// Makes the folder the working directory. On failure the working directory is unchanged and
// the reason comes back, in the language loaded. The folder is not yet remembered: see
// seiteAnnehmen.
std::optional<QString> ordnerBetreten(const QString& ordner);

// Whether the working directory holds a site: its category list.
bool seiteVorhanden();

// The folder that the user chose (on the command line or in the folder dialog), just entered.
// One without a site is made one, an empty category list, only where neuAnlegen, asked the
// question, says so; a folder that is a site then is kept as the one used last, and true comes
// back. Otherwise nothing is written or remembered. Raises pages::DateiFehler where the list
// cannot be made.
bool seiteAnnehmen(const std::function<bool(const QString& frage)>& neuAnlegen);

// The site folder used last by either program, empty when there is none yet.
QString letzterOrdner();

} // namespace start
