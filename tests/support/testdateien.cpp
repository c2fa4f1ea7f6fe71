#include "testdateien.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "einhaengung.h"

#include <cerrno>
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace testhilfe {

#ifdef Q_OS_WIN
// A link itself, a folder and a read-only file alike take new times through their attributes.
bool altere(const QString& pfad, qint64 ms) {
    const HANDLE h =
        CreateFileW(reinterpret_cast<const wchar_t*>(pfad.utf16()), FILE_WRITE_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    // 100 ns steps since 1601.
    const quint64 schritte =
        quint64(QDateTime::currentMSecsSinceEpoch() - ms) * 10'000 + 116'444'736'000'000'000;
    const FILETIME t{DWORD(schritte & 0xFFFFFFFF), DWORD(schritte >> 32)};
    const bool ok = SetFileTime(h, nullptr, &t, &t);
    CloseHandle(h);
    return ok;
}
#else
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
#endif

QStringList ordnerinhalt(const QString& ordner, const QStringList& muster) {
    return QDir(ordner).entryList(muster,
                                  QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name | QDir::IgnoreCase);
}

#ifndef Q_OS_WIN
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
#endif

} // namespace testhilfe
