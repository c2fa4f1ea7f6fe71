// The link check against a fleet of loopback hosts, beside the floor that the politeness rules
// allow. Run by bench.sh.
//   bench_linkpruefung [--speicher]
#include "pruefung.h"
#include "testflotte.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int hosts = 50;
constexpr int links = 1000;
constexpr int antwortMs = 50;
constexpr int pauseMs = 100;
constexpr int gleichzeitig = 8;

// The fleet answers in a thread of its own, as servers elsewhere would.
struct Flotte {
    QThread faden;
    Testflotte* flotte = nullptr;
    QStringList adressen;

    Flotte() {
        faden.start();
        flotte = new Testflotte;
        flotte->moveToThread(&faden);
        QMetaObject::invokeMethod(
            flotte,
            [this] {
                for (int h = 0; h < hosts; ++h)
                    if (flotte->neuerHost(immer(200, {}, antwortMs)) != h)
                        std::abort();
            },
            Qt::BlockingQueuedConnection);
        for (int i = 0; i < links; ++i)
            adressen << flotte->url(i % hosts, QStringLiteral("/seite/%1.html").arg(i));
    }
    ~Flotte() {
        QMetaObject::invokeMethod(
            flotte, [this] { delete flotte; }, Qt::BlockingQueuedConnection);
        faden.quit();
        faden.wait();
    }
};

Flotte& flotte() {
    static Flotte f;
    return f;
}

linkpruefung::Einstellungen einstellungen() {
    linkpruefung::Einstellungen e;
    e.pauseMs = pauseMs;
    e.hoechstensHosts = gleichzeitig;
    e.benutzerAgent = "bench_linkpruefung/1.0";
    return e;
}

// Returns false unless every link came out in order.
bool pruefeAlle() {
    linkpruefung::Pruefung p(einstellungen());
    QEventLoop schleife;
    QObject::connect(&p, &linkpruefung::Pruefung::fertig, &schleife, &QEventLoop::quit);
    p.starte(flotte().adressen, QDir::currentPath());
    schleife.exec();
    const auto& e = p.ergebnisse();
    return e.size() == links && std::all_of(e.cbegin(), e.cend(), [](const linkpruefung::Ergebnis& r) {
               return r.art == linkpruefung::Art::InOrdnung;
           });
}

// Each request costs its answer time plus the pause on its host; no host is asked twice at once
// and at most eight at a time: the larger of the busiest host's sum and the sum of all over 8.
double bodenMs() {
    std::vector<int> jeHost(hosts, 0);
    for (int i = 0; i < links; ++i)
        ++jeHost[size_t(i % hosts)];
    const double kosten = antwortMs + pauseMs;
    const double busiest = *std::max_element(jeHost.begin(), jeHost.end()) * kosten;
    return std::max(busiest, links * kosten / gleichzeitig);
}

// The same floor where a host's pause holds no slot, as here: a slot is taken only while a
// request is under way.
double engerBodenMs() {
    const int n = (links + hosts - 1) / hosts;
    const double busiest = double(n) * antwortMs + double(n - 1) * pauseMs;
    return std::max(busiest, double(links) * antwortMs / gleichzeitig);
}

long spitzeKiB() {
    QFile f("/proc/self/status");
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

void speicher() {
    flotte();
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // resets the peak to what is resident now
    clear.close();
    const long vorher = spitzeKiB();
    if (!pruefeAlle())
        std::abort();
    const long spitze = spitzeKiB();
    std::printf("check of %d links, %d hosts: peak %ld KiB, growth %ld KiB (the fleet's side included)\n",
                links, hosts, spitze, spitze - vorher);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--speicher") {
        speicher();
        return 0;
    }
    flotte();
    // The floor is computed, not run: nothing to take turns with.
    std::vector<double> zeiten;
    for (int i = 0; i < 3; ++i) {
        const auto anfang = std::chrono::steady_clock::now();
        if (!pruefeAlle())
            std::abort();
        zeiten.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count());
    }
    const double erste = zeiten.front();
    std::sort(zeiten.begin(), zeiten.end());
    const double zeit = zeiten[1];
    std::printf("\n%-52s %10s %10s %8s %10s\n", "work (median of 3, the first counted)", "time ms",
                "floor ms", "ratio", "first ms");
    std::printf("%-52s %10.0f %10.0f %8.2f %10.0f\n", "check, 1000 links, 50 hosts, 50 ms answers", zeit,
                engerBodenMs(), zeit / engerBodenMs(), erste);
    std::printf("%-52s %10.0f %10.0f %8.2f\n", "  against every request's pause holding a slot", zeit,
                bodenMs(), zeit / bodenMs());
    return 0;
}
