#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testhilfe {

// How a program started by a test ended.
struct Ende {
    bool fertig = false;   // ended within its deadline; else killed there
    bool getoetet = false; // ended by a signal (strace passes one on by killing itself with it)
    int code = -1;
    QString aus, fehler;

    // The program's message is its last line; a tool in front of it (strace) may say more before.
    QString letzteZeile() const;
};

// Waits for p up to fristMs; one still running then is killed, so a program that hangs fails
// its row instead of holding up the suite.
Ende warte(QProcess& p, int fristMs = 60'000);

// Runs befehl (program first) to its end, with the deadline of warte.
Ende fuehreAus(const QStringList& befehl, int fristMs = 60'000);

// The path of strace, or empty; a test that needs it fails with straceFehlt.
QString strace();
inline constexpr const char* straceFehlt = "strace is missing (Debian package strace)";

#ifdef ZEIGERLE_LAST
// The load writer; the test runner may hand over a copy that an ordinary user can reach.
inline QString lastProgramm() {
    return qEnvironmentVariable("ZEIGERLE_LAST", ZEIGERLE_LAST);
}
#endif

} // namespace testhilfe
