#pragma once

#include <QByteArray>
#include <QString>

namespace pages {

// Serialises the read-merge-write of one page across processes and computers that share the
// folder. The lock is a folder beside the page under a hidden name that no page list shows,
// with its owner (process, program, computer) in a small file inside, written and closed at
// once, so that file systems which refuse to remove an open file (SMB) can remove it. It takes
// its name by a rename of a folder made complete beforehand: that is exclusive on every file
// system a site lives on, where an exclusive file create is not on an SMB share mounted twice
// (both computers "create" the file). Taking the lock also sweeps the temporary copies a killed
// writer of that page left (raeumeReste).
class SeitenSperre {
public:
    // Raises SperrFehler when another program holds the page longer than the wait time, and
    // DateiFehler::erstellen(seite) at once when the lock cannot be created for any other
    // reason (full disk, no write right, folder gone).
    explicit SeitenSperre(const QString& seite);
    ~SeitenSperre();
    SeitenSperre(const SeitenSperre&) = delete;
    SeitenSperre& operator=(const SeitenSperre&) = delete;

    // ".~<seite>.lock"; where that is longer than a file name may be, the page's name is cut
    // and a short hash of the whole name added, so every page whose own name fits has a lock.
    static QString sperrName(const QString& seite);
    // The owner's file inside the lock folder.
    static constexpr const char* besitzerName = "besitzer";
    // A lock is made complete under a name of its own before it takes the lock's name: this
    // prefix and six letters or digits (".~<seite>.lock.neu-AbC123"). One that a killed writer
    // left is swept with the temporary copies (raeumeReste).
    static QString vorbereitungsPraefix(const QString& seite);
    static constexpr const char* vorbereitungsMarke = ".lock.neu-";

    // Well above the longest hold (a write of a very large page), so a live writer is never
    // taken over; a lock of a dead process on this host is taken over at once. Another
    // computer's lock is aged by the file server's clock, which stamped it (Serverzeit), so a
    // computer whose clock is off neither takes a live lock over nor waits past this for a dead one.
    static constexpr int staleZeitMs = 60'000;
    // A lock folder without its owner (its holder died while releasing it) is taken over once
    // it has been seen so, unchanged, for this long.
    static constexpr int leerZeitMs = 2'000;
    static void setzeWartezeit(int ms); // default 8 s
    static int wartezeit();
    // Test-only: with the lock off, concurrent writers are no longer serialised.
    static void setzeAktiv(bool aktiv);

private:
    QByteArray m_pfad;   // empty while the lock is off
    QByteArray m_inhalt; // what this holder wrote, to recognise its own lock at release
};

} // namespace pages
