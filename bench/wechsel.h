#pragma once

// Work and its floor measured in turns in one loop, so that whatever else the machine does at a
// moment weighs on both alike; the first turn counts, as a user's first press does. The order
// within a round alternates, so neither side always finds the caches the other left.

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace bank {

// Milliseconds of the timed part; what it prepares untimed stays inside.
using Messung = std::function<double()>;

template <typename F> double dauerMs(F&& f) {
    const auto anfang = std::chrono::steady_clock::now();
    std::forward<F>(f)();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count();
}

inline std::string last() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return "?";
    return f.readAll().split(' ').mid(0, 3).join(' ').toStdString();
}

class Wechsel {
public:
    // argv: --nur TEXT keeps the rows whose name holds TEXT; --runden N sets every row's rounds.
    Wechsel(int argc, char** argv) {
        for (int i = 1; i + 1 < argc; ++i) {
            if (std::string(argv[i]) == "--nur")
                m_nur.emplace_back(argv[i + 1]);
            else if (std::string(argv[i]) == "--runden")
                m_runden = std::stoi(argv[i + 1]);
        }
    }

    bool gewaehlt(const std::string& name) const {
        return m_nur.empty() || std::any_of(m_nur.begin(), m_nur.end(), [&](const std::string& t) {
                   return name.find(t) != std::string::npos;
               });
    }

    // einrichten runs once before the first round, untimed (a site laid out, a window started).
    void reihe(const std::string& name, int runden, const std::function<void()>& einrichten,
               const Messung& arbeit, const Messung& boden) {
        if (!gewaehlt(name))
            return;
        if (m_runden > 0)
            runden = m_runden;
        if (einrichten)
            einrichten();
        std::vector<double> a, b;
        for (int r = 0; r < runden; ++r) {
            if (r % 2 == 0) {
                a.push_back(arbeit());
                b.push_back(boden());
            } else {
                b.push_back(boden());
                a.push_back(arbeit());
            }
        }
        ergebnis(name, std::move(a), std::move(b));
    }

    // A row whose two sides came out of one run together (a fresh process timing both).
    void ergebnis(const std::string& name, std::vector<double> arbeit, std::vector<double> boden) {
        Ergebnis e{name, std::move(arbeit), std::move(boden)};
        std::printf("%-58s first %10.2f / %9.2f  median %10.2f / %9.2f  ratio %6.2f\n", name.c_str(),
                    e.arbeit[0], e.boden[0], median(e.arbeit), median(e.boden),
                    median(e.arbeit) / median(e.boden));
        std::fflush(stdout);
        m_ergebnisse.push_back(std::move(e));
    }

    // The table for the README: medians over every round, the first included.
    void tabelle() const {
        std::printf("\ncores %ld, load %s; medians of interleaved rounds, the first counted; ms\n\n",
                    sysconf(_SC_NPROCESSORS_ONLN), last().c_str());
        std::printf("| work | rounds | time | floor | ratio | first time | first floor |\n");
        std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
        for (const Ergebnis& e : m_ergebnisse)
            std::printf("| %s | %zu | %.2f | %.2f | %.2f | %.2f | %.2f |\n", e.name.c_str(), e.arbeit.size(),
                        median(e.arbeit), median(e.boden), median(e.arbeit) / median(e.boden), e.arbeit[0],
                        e.boden[0]);
    }

    static double median(std::vector<double> werte) {
        std::sort(werte.begin(), werte.end());
        const std::size_t n = werte.size();
        return n % 2 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
    }

private:
    struct Ergebnis {
        std::string name;
        std::vector<double> arbeit, boden;
    };
    std::vector<std::string> m_nur;
    int m_runden = 0;
    std::vector<Ergebnis> m_ergebnisse;
};

} // namespace bank
