#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace pages {

// The file server's clock, read off the time it stamped a file this process wrote in the site's
// folder. Computers sharing a folder may disagree about the time by minutes or hours, and what
// one of them left there (a lock, a copy) is judged by its age as the server, which stamped it,
// counts; never by this computer's own clock. From the stamp on, time is counted on the
// monotonic clock, which a wrong or corrected wall clock does not move.
class Serverzeit {
public:
    // stempelNs: the modification time the server gave a file whose write had ended when `seit`
    // was started, so the time told is never ahead of the server's.
    Serverzeit(qint64 stempelNs, const QElapsedTimer& seit);

    qint64 jetztNs() const;
    // How long before the server's now it stamped zeitNs; negative for a stamp still ahead.
    qint64 alterMs(qint64 zeitNs) const;

    // Creates an empty file of its own in the working folder, named as a temporary copy of the
    // file `name` (so one that a killed program left is swept with that file's remnants), reads
    // its stamp and removes it. None where the folder cannot be written or the server does not
    // answer.
    static std::optional<Serverzeit> messen(const QString& name);

private:
    qint64 m_stempelNs;
    QElapsedTimer m_seit;
};

} // namespace pages
