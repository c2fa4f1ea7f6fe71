#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace pages {

// What a folder is mounted as, by the kernel's table of mounts (/proc/self/mountinfo).
struct Einhaengung {
    QByteArray typ;    // "ext4", "fuse.sshfs", "fuse", ...
    QByteArray quelle; // what is mounted there: a device, a server's folder, a web address
};

// The entry of the table (mountinfo's form) for the file system of the device geraet (a
// stat's st_dev); the last one where several are, as a later mount hides an earlier one.
std::optional<Einhaengung> einhaengungAus(QByteArrayView tabelle, quint64 geraet);

// davfs2 puts a WebDAV folder on the kernel's FUSE (on older systems Coda) with the folder's
// web address as its source; where a subtype is given, "davfs". Two computers writing one page
// there lose entries: the lock is not exclusive (a rename becomes an overwriting MOVE) and a
// page reaches the server only seconds after its rename, where the losing upload is put aside
// in the local cache without a word.
bool istDavfs(const Einhaengung& einhaengung);

// A file system that only this computer writes: on a block device (a disk, a stick, also through
// FUSE) or in memory. A network share is none.
bool istOertlich(const Einhaengung& einhaengung);

// Whether the working folder is kept in step with other computers by a sync tool: it lies on a
// file system of this computer only, and it or a folder above it there holds the tool's mark
// (Syncthing's ".stfolder", the Nextcloud and ownCloud clients' ".sync_*.db", "._sync_*.db" or
// ".owncloudsync.log", Dropbox's ".dropbox"). Each computer there writes its own copy of the
// folder, so a lock of another computer found in it came through the tool and holds off no
// writer of this copy. Answered once for each working folder.
bool imSyncOrdner();

// Raises DateiFehler::ueberDavfs for a working folder on such a mount, before anything is
// written there. The table is read once for each file system the working folder is on.
void pruefeOrdner();

// A share or a FUSE mount, where each file call waits for an answer from elsewhere: calls
// that do not depend on each other are worth sending at once.
bool istImNetz(const Einhaengung& einhaengung);
// Whether the working folder is on such a mount (read once for each file system, as above).
bool ordnerImNetz();

// Test-only: the table read from this file instead of the kernel's (empty: the kernel's again).
void setzeEinhaengungstabelle(const QString& pfad);

} // namespace pages
