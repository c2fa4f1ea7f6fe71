#include "sperre.h"

#include "dateien.h"
#include "dateifehler.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>

#include <atomic>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace seiten {

namespace {
std::atomic<int> g_wartezeit{8000};
std::atomic<bool> g_aktiv{true};
// A writer killed between creating its lock file and writing its process id into it leaves an
// empty file that names no owner to check; a live writer fills it at once.
bool leerUndAlt(const QString& name) {
    const QFileInfo info(name);
    return info.exists() && info.size() == 0 &&
           info.lastModified().msecsTo(QDateTime::currentDateTime()) > 2000;
}

} // namespace

QString SeitenSperre::sperrDateiName(const QString& seite) {
    return QStringLiteral(".~") + seite + QStringLiteral(".lock");
}

SeitenSperre::SeitenSperre(const QString& seite) {
    if (!g_aktiv)
        return;
    if (!istReinerName(seite))
        throw DateiFehler::erstellen(seite);
    const QString name = sperrDateiName(seite);
    // QLockFile takes a stale lock over behind a lock of its own, which a writer killed right
    // then leaves behind.
    const QString hilfsSperre = name + QStringLiteral(".rmlock");
    m_datei = std::make_unique<QLockFile>(name);
    m_datei->setStaleLockTime(staleZeitMs);
    // QLockFile's own wait doubles its pause up to seconds; a page is held for milliseconds,
    // so short jittered pauses keep several writers from starving each other.
    const QDeadlineTimer frist(g_wartezeit.load());
    while (!m_datei->tryLock(0)) {
        if (m_datei->error() == QLockFile::PermissionError)
            throw DateiFehler::erstellen(seite);
        if (leerUndAlt(name)) {
            m_datei->removeStaleLockFile();
            continue;
        }
        // Left empty, the helper lock would hold every writer off for its whole stale time.
        if (leerUndAlt(hilfsSperre)) {
            QFile::remove(hilfsSperre);
            continue;
        }
        if (frist.hasExpired())
            throw SperrFehler(seite);
        QThread::msleep(2 + QRandomGenerator::global()->bounded(8));
    }
    // Once nobody holds the helper lock, it can go.
    const QByteArray hilfe = QFile::encodeName(hilfsSperre);
    const int fd = ::open(hilfe.constData(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(hilfe.constData());
        ::close(fd);
    }
    // Only the holder may sweep what a killed writer of this page left: no one else is busy
    // with the page now.
    raeumeReste(seite);
}

SeitenSperre::~SeitenSperre() = default;

void SeitenSperre::setzeWartezeit(int ms) {
    g_wartezeit = ms;
}
int SeitenSperre::wartezeit() {
    return g_wartezeit;
}
void SeitenSperre::setzeAktiv(bool aktiv) {
    g_aktiv = aktiv;
}

} // namespace seiten
