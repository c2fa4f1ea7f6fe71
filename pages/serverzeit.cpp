#include "serverzeit.h"

#include "dateien.h"
#include "plattform.h"

#include <QRandomGenerator>

#include <cerrno>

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
    const QByteArray praefix = plattform::kodiere(restPraefix(name));
    for (int versuch = 0; versuch < 100; ++versuch) {
        QByteArray pfad = praefix;
        for (int i = 0; i < 6; ++i)
            pfad += zeichen[QRandomGenerator::global()->bounded(int(sizeof zeichen) - 1)];
        plattform::Griff fd = plattform::keinGriff;
        if (const int fehler = plattform::erzeugeNeu(pfad, fd); fehler != 0) {
            if (fehler == EEXIST)
                continue;
            return std::nullopt;
        }
        // Through the open file: sshfs answers a look by name from a cache of its own.
        plattform::Stand s;
        const bool gelesen = plattform::stand(fd, s) == 0;
        QElapsedTimer seit;
        seit.start();
        (void)plattform::schliesse(fd);
        mitGeduld(
            [&] {
                const int e = plattform::entferne(pfad);
                return e == ENOENT ? 0 : e;
            },
            belegtOderVoruebergehend);
        if (!gelesen)
            return std::nullopt;
        return Serverzeit(s.geaendertNs, seit);
    }
    return std::nullopt;
}

} // namespace pages
