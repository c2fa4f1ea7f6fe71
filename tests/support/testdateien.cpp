#include "testdateien.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace testhilfe {

bool altere(const QString& pfad, qint64 ms) {
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        const qint64 dann = QDateTime::currentMSecsSinceEpoch() - ms;
        const timespec t{time_t(dann / 1000), long(dann % 1000) * 1'000'000};
        const timespec zeiten[2] = {t, t};
        if (::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), zeiten, AT_SYMLINK_NOFOLLOW) == 0)
            return true;
        if (errno != EIO || uhr.elapsed() > 10'000)
            return false;
        QThread::msleep(50);
    }
}

QStringList ordnerinhalt(const QString& ordner, const QStringList& muster) {
    return QDir(ordner).entryList(muster,
                                  QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name | QDir::IgnoreCase);
}

} // namespace testhilfe
