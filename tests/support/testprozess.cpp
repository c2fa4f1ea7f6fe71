#include "testprozess.h"

#include <QStandardPaths>

#include <csignal>

namespace testhilfe {

QString Ende::letzteZeile() const {
    return fehler.trimmed().split(u'\n').last();
}

Ende warte(QProcess& p, int fristMs) {
    Ende e;
    e.fertig = p.waitForFinished(fristMs);
    if (!e.fertig) {
        p.kill();
        p.waitForFinished();
        e.fehler = QStringLiteral("killed, still running after %1 s\n").arg(fristMs / 1000);
    } else {
#ifdef SIGKILL
        e.getoetet = p.exitStatus() == QProcess::CrashExit || p.exitCode() == 128 + SIGKILL;
#else
        e.getoetet = p.exitStatus() == QProcess::CrashExit;
#endif
        e.code = p.exitStatus() == QProcess::CrashExit ? -1 : p.exitCode();
    }
    e.aus = QString::fromLocal8Bit(p.readAllStandardOutput());
    e.fehler += QString::fromLocal8Bit(p.readAllStandardError());
    return e;
}

Ende fuehreAus(const QStringList& befehl, int fristMs) {
    QProcess p;
    p.start(befehl.first(), befehl.mid(1));
    return warte(p, fristMs);
}

QString strace() {
    return QStandardPaths::findExecutable(QStringLiteral("strace"));
}

} // namespace testhilfe
