#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace seiten {

// Serialises the read-merge-write of one page across processes and computers that share the
// folder. The lock file stands beside the page under a hidden name that no page list shows.
// Taking it also sweeps the temporary copies a killed writer of that page left (raeumeReste).
class SeitenSperre {
public:
    // Raises SperrFehler when the lock cannot be had within the wait time.
    explicit SeitenSperre(const QString& seite);
    ~SeitenSperre();
    SeitenSperre(const SeitenSperre&) = delete;
    SeitenSperre& operator=(const SeitenSperre&) = delete;

    static QString sperrDateiName(const QString& seite);

    // Well above the longest hold (a write of a very large page), so a live writer is never
    // taken over; a lock of a dead process on this host is taken over at once.
    static constexpr int staleZeitMs = 60'000;
    static void setzeWartezeit(int ms); // default 8 s
    static int wartezeit();
    // Test-only: with the lock off, concurrent writers are no longer serialised.
    static void setzeAktiv(bool aktiv);

private:
    std::unique_ptr<QLockFile> m_datei;
};

} // namespace seiten
