#include "ordnerwache.h"

#include "einhaengung.h"

#include <QFile>

#ifdef __linux__
#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace pages {

#ifdef __linux__

Ordnerwache::Ordnerwache() {
    if (ordnerImNetz())
        return;
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    constexpr uint32_t was = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB |
                             IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    if (::inotify_add_watch(m_fd, ".", was) < 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

Ordnerwache::~Ordnerwache() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<QSet<QString>> Ordnerwache::geaendert() {
    if (m_fd < 0)
        return std::nullopt;
    QSet<QString> namen;
    alignas(inotify_event) char puffer[16384];
    bool verloren = false;
    while (!verloren) {
        const ssize_t n = ::read(m_fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return namen;
        verloren = n <= 0;
        for (ssize_t i = 0; i < n && !verloren;) {
            inotify_event e;
            std::memcpy(&e, puffer + i, sizeof e);
            // The folder itself moved or went, or the queue ran over: from here on nothing is known.
            verloren =
                (e.mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) != 0;
            if (e.len > 0)
                namen.insert(QFile::decodeName(puffer + i + sizeof(inotify_event)));
            i += ssize_t(sizeof(inotify_event) + e.len);
        }
    }
    ::close(m_fd);
    m_fd = -1;
    return std::nullopt;
}

#else

Ordnerwache::Ordnerwache() = default;
Ordnerwache::~Ordnerwache() = default;
std::optional<QSet<QString>> Ordnerwache::geaendert() {
    return std::nullopt;
}

#endif

} // namespace pages
