// The link check against a fleet of loopback hosts, beside the floor that the politeness rules
// allow. Run by bench.sh.
//   bench_linkpruefung [--speicher] [google benchmark flags]
#include "pruefung.h"
#include "testflotte.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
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

void BM_Linkpruefung(benchmark::State& state) {
    flotte();
    for (auto _ : state)
        if (!pruefeAlle())
            state.SkipWithError("not every link came out in order");
    state.counters["boden_ms"] = bodenMs();
}
BENCHMARK(BM_Linkpruefung)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

class Sammler : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !median)
                zeit = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                zeit = r.GetAdjustedRealTime();
                median = true;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    double zeit = 0;
    bool median = false;
};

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
    benchmark::Initialize(&argc, argv);
    Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    std::printf("\n%-44s %10s %10s %8s\n", "work", "time ms", "floor ms", "ratio");
    std::printf("%-44s %10.0f %10.0f %8.2f\n", "check, 1000 links, 50 hosts, 50 ms answers", sammler.zeit,
                bodenMs(), sammler.zeit / bodenMs());
    std::printf("%-44s %10.0f %10.0f %8.2f\n", "  the same, pauses holding no slot", sammler.zeit,
                engerBodenMs(), sammler.zeit / engerBodenMs());
    benchmark::Shutdown();
    return 0;
}
