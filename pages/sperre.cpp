#include "sperre.h"

#include "dateien.h"
#include "dateifehler.h"

#include <QDeadlineTimer>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>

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
    // QLockFile's own wait doubles its pause up to seconds; a page is held for milliseconds,
    // so short jittered pauses keep several writers from starving each other.
    const QDeadlineTimer frist(g_wartezeit.load());
    while (!m_datei->tryLock(0)) {
        if (m_datei->error() == QLockFile::PermissionError)
            throw DateiFehler::erstellen(seite);
        if (frist.hasExpired())
            throw SperrFehler(seite);
        QThread::msleep(2 + QRandomGenerator::global()->bounded(8));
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

bool SeitenSperre::aktiv() {
    return g_aktiv;
}

} // namespace seiten
