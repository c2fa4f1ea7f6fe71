#include "serverzeit.h"

#include "dateien.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pages {

Serverzeit::Serverzeit(qint64 stempelNs, const QElapsedTimer& seit)
    : m_stempelNs(stempelNs)
    , m_seit(seit) {}

qint64 Serverzeit::jetztNs() const {
    return m_stempelNs + m_seit.nsecsElapsed();
}

qint64 Serverzeit::alterMs(qint64 zeitNs) const {
    return (jetztNs() - zeitNs) / 1'000'000;
}

std::optional<Serverzeit> Serverzeit::messen(const QString& name) {
    static constexpr char zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QByteArray praefix = QFile::encodeName(restPraefix(name));
    for (int versuch = 0; versuch < 100; ++versuch) {
        QByteArray pfad = praefix;
        for (int i = 0; i < 6; ++i)
            pfad += zeichen[QRandomGenerator::global()->bounded(int(sizeof zeichen) - 1)];
        const int fd = ::open(pfad.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return std::nullopt;
        }
        // Through the open file: sshfs answers a look by name from a cache of its own.
        struct statx sx {};
        const bool gelesen = ::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_MTIME, &sx) == 0 &&
                             (sx.stx_mask & STATX_MTIME) != 0;
        QElapsedTimer seit;
        seit.start();
        ::close(fd);
        mitGeduld([&] { return ::unlink(pfad.constData()) == 0 || errno == ENOENT ? 0 : errno; },
                  belegtOderVoruebergehend);
        if (!gelesen)
            return std::nullopt;
        return Serverzeit(qint64(sx.stx_mtime.tv_sec) * 1'000'000'000 + sx.stx_mtime.tv_nsec, seit);
    }
    return std::nullopt;
}

} // namespace pages
