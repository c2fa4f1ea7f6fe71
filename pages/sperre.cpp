#include "sperre.h"

#include "dateien.h"
#include "dateifehler.h"

#include <QLockFile>

#include <atomic>

namespace seiten {

namespace {
std::atomic<int> g_wartezeit{8000};
std::atomic<bool> g_aktiv{true};
} // namespace

QString SeitenSperre::sperrDateiName(const QString& seite) {
    return QStringLiteral(".~") + seite + QStringLiteral(".lock");
}

SeitenSperre::SeitenSperre(const QString& seite) {
    if (!g_aktiv)
        return;
    if (!istReinerName(seite))
        throw DateiFehler::erstellen(seite);
    m_datei = std::make_unique<QLockFile>(sperrDateiName(seite));
    m_datei->setStaleLockTime(staleZeitMs);
    if (!m_datei->tryLock(g_wartezeit)) {
        if (m_datei->error() == QLockFile::PermissionError)
            throw DateiFehler::erstellen(seite);
        throw SperrFehler(seite);
    }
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
