#pragma once

#include <QSet>
#include <QString>

#include <optional>

namespace pages {

// Which names in the working folder changed (written, created, removed, renamed, their rights
// changed) since the watch began or was last asked, so that a look at every page need not be
// repeated where nothing changed. Only where the system sees every writer: on a local file
// system. On a share another computer's writes pass unseen; there, and where events were lost,
// it knows nothing and the caller looks at every page as before.
class Ordnerwache {
public:
    Ordnerwache();
    ~Ordnerwache();
    Ordnerwache(const Ordnerwache&) = delete;
    Ordnerwache& operator=(const Ordnerwache&) = delete;

    // The names changed since the last call; none known (nullopt) from the first lost event on.
    std::optional<QSet<QString>> geaendert();
    // Whether it watches at all.
    bool wacht() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace pages
