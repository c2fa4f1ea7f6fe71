#include "testdateien.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "einhaengung.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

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

AlsFreigabe::AlsFreigabe() {
    struct stat st {};
    if (::stat(".", &st) != 0)
        qFatal("no working folder");
    QFile tabelle(m_tabelle.filePath(QStringLiteral("mountinfo")));
    if (!tabelle.open(QIODevice::WriteOnly))
        qFatal("no mount table");
    tabelle.write("22 1 0:1 / / rw - ext4 /dev/vda rw\n41 22 " + QByteArray::number(::major(st.st_dev)) +
                  ':' + QByteArray::number(::minor(st.st_dev)) + " / " +
                  QFile::encodeName(QDir::currentPath()) + " rw - fuse.sshfs u@host:/srv rw\n");
    tabelle.close();
    pages::setzeEinhaengungstabelle(tabelle.fileName());
    if (!pages::ordnerImNetz())
        qFatal("the folder does not count as a share");
}

AlsFreigabe::~AlsFreigabe() {
    pages::setzeEinhaengungstabelle(QString());
}

} // namespace testhilfe
