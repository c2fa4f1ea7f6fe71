#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <functional>

namespace pflege {

// Exit codes of every subcommand.
inline constexpr int ok = 0;
inline constexpr int befund = 1;          // the subcommand found what it looks for (a dead link)
inline constexpr int nichtBestaetigt = 1; // the user did not confirm; nothing was written
inline constexpr int fehler = 2;          // wrong call, or a file that could not be read

struct Ausgabe {
    QTextStream& out;
    QTextStream& err;
};

struct Befehl {
    QString name;
    const char* kurz; // one line for the overview, untranslated
    std::function<int(const QStringList& argumente, Ausgabe& ausgabe)> ausfuehren;
};

// Each subcommand in a file of its own adds itself to the list in main.cpp.
Befehl pruefenBefehl();
Befehl exportBefehl();
Befehl importBefehl();
Befehl abgleichenBefehl();
Befehl suchBefehl();

inline const QString programm = QStringLiteral("zeigerle-pflege");

// The program's own texts in the user's language; German in the source.
inline QString text(const char* quelle) {
    return QCoreApplication::translate("pflege", quelle);
}
// A text with "%n" in the plural form of the user's language for n.
inline QString text(const char* quelle, qsizetype n) {
    return QCoreApplication::translate("pflege", quelle, nullptr, int(n));
}

// "zeigerle-pflege: " and the message, as a line.
inline QString meldung(const QString& text) {
    return programm + QStringLiteral(": ") + text + u'\n';
}

} // namespace pflege
