#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testhilfe {

// Sets a file's access and modification time this far in the past (exFAT's driver ignores a
// modification time set alone), never through a symlink. Through a mount the time is set on the
// mount's path, as sshfs would show one set on the server only once its cache expired; a share's
// passing failure (EIO) is tried again for up to 10 s.
bool altere(const QString& pfad, qint64 ms);

// Everything in a folder, hidden and system entries (sockets, FIFOs) included, sorted by name
// in any case;
// muster narrows it ("*.html").
QStringList ordnerinhalt(const QString& ordner = QStringLiteral("."), const QStringList& muster = {});

#ifndef _WIN32
// While it lives, the working folder counts as an sshfs mount (the programs read a mount table
// that says so): what they do on a share, done on a local disk.
class AlsFreigabe {
public:
    AlsFreigabe();
    ~AlsFreigabe();
    AlsFreigabe(const AlsFreigabe&) = delete;
    AlsFreigabe& operator=(const AlsFreigabe&) = delete;

private:
    QTemporaryDir m_tabelle;
};
#endif

} // namespace testhilfe
