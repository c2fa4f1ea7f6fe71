// Each benchmark runs beside its floor, the least work that produces the same bytes on disk;
// the table at the end gives their ratio. Run by bench.sh.
//   bench_zeigerle [--speicher] [google benchmark flags]
#include "dateien.h"
#include "dubletten.h"
#include "einfuhr.h"
#include "seite.h"
#include "seitenbearbeitung.h"
#include "seitenwerk.h"
#include "zeilenliste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <unistd.h>
#include <utility>

namespace {

const QString stempel = QStringLiteral("15.12.2026 09:05:00");

QTemporaryDir& ordner() {
    static QTemporaryDir d(QDir::tempPath() + QStringLiteral("/zeigerle-bench-XXXXXX"));
    return d;
}

// A category page of n entries as zeigerle writes it.
QByteArray seiteMit(int n) {
    seiten::Zeilenliste unsort, sort(seiten::Zeilenliste::Art::Sortiert);
    unsort.addAll(seiten::seitenKopf(seiten::KopfArt::Unter,
                                     {"Zeigerle 1.0", "Absender: u1 an PC7", "Musik", stempel}));
    for (int i = 0; i < n; ++i)
        sort.add(seiten::eintragszeile(QStringLiteral("Beschreibung Nummer %1 mit Text").arg(i * 7919LL % n),
                                       QStringLiteral("http://www.example.org/seite/%1.html").arg(i),
                                       QStringLiteral("Absender: u1 an PC7 ") + stempel));
    unsort.addAll(sort.zeilen());
    unsort.addAll(seiten::seitenFuss());
    return seiten::zeilenZuBytes(unsort.zeilen());
}

QByteArray leseRoh(const QString& name) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}

void schreibeRoh(const QString& name, const QByteArray& bytes, bool sync) {
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        std::abort();
    f.write(bytes);
    if (sync)
        ::fdatasync(f.handle());
}

// The floor of one page write: read the page once, write the same bytes once, durably.
void bodenSeite(benchmark::State& state, const QString& name) {
    for (auto _ : state) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly))
            std::abort();
        const QByteArray bytes = f.readAll();
        schreibeRoh(QStringLiteral("boden.html"), bytes, true);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void legeSeiteAn(int n) {
    QDir::setCurrent(ordner().path());
    seiten::setzeArchiv(QStringLiteral("Musik.html"));
    schreibeRoh(QStringLiteral("Musik.html"), seiteMit(n), false);
}

void BM_Eintrag(benchmark::State& state) {
    legeSeiteAn(int(state.range(0)));
    seiten::Zeilenliste unsort, sort(seiten::Zeilenliste::Art::Sortiert);
    linkentry::Seitenwerk werk(unsort, sort);
    werk.sitzung = {"Zeigerle 1.0", "Absender: u1 an PC7"};
    int i = 0;
    for (auto _ : state)
        werk.linkEintragen({"Musik"}, "Musik", QStringLiteral("http://neu/%1").arg(i++), "Neue Beschreibung");
    state.SetBytesProcessed(state.iterations() * QFileInfo("Musik.html").size());
}

void BM_EintragBoden(benchmark::State& state) {
    legeSeiteAn(int(state.range(0)));
    bodenSeite(state, "Musik.html");
    state.SetBytesProcessed(state.iterations() * QFileInfo("Musik.html").size());
}

void BM_EditorLadenSpeichern(benchmark::State& state) {
    legeSeiteAn(int(state.range(0)));
    seiten::Zeilenliste unsort, sort(seiten::Zeilenliste::Art::Sortiert);
    for (auto _ : state) {
        const editor::GeladeneSeite seite = editor::ladeSeite("Musik.html");
        editor::Stand stand{"Musik.html", seite.original};
        editor::seiteZusammensetzen(seite.spalten, stempel, unsort, sort);
        if (editor::schreibeSeite("Musik.html", unsort, stand) != editor::Speicherung::Geschrieben)
            std::abort();
    }
}

void BM_EditorLadenSpeichernBoden(benchmark::State& state) {
    legeSeiteAn(int(state.range(0)));
    bodenSeite(state, "Musik.html");
}

// A fresh folder with k categories and no pages yet.
void legeRubrikenAn(int k) {
    QDir(ordner().path() + "/start").removeRecursively();
    QDir().mkpath(ordner().path() + "/start");
    QDir::setCurrent(ordner().path() + "/start");
    QStringList namen;
    for (int i = 0; i < k; ++i)
        namen << QStringLiteral("%1 Rubrik %2").arg(i % 10).arg(i);
    schreibeRoh(seiten::rubrikenDatei, seiten::zeilenZuBytes(namen), false);
}

void BM_Start(benchmark::State& state) {
    const int k = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        legeRubrikenAn(k);
        state.ResumeTiming();
        seiten::Zeilenliste unsort, sort(seiten::Zeilenliste::Art::Sortiert);
        linkentry::Seitenwerk werk(unsort, sort);
        werk.sitzung = {"Zeigerle 1.0", "Absender: u1 an PC7"};
        seiten::Rubrikenliste rubriken = linkentry::Seitenwerk::rubrikenLesen();
        werk.rubrikenBereinigen(rubriken);
        werk.indexSeiteSchreiben(rubriken.zeilen, QString());
        werk.unterseitenAnlegen(rubriken.zeilen, QString());
    }
}

// The floor of the start-up: the category list and the overview written once, durably, as the
// start-up must, and as many files of the placeholder's size created.
void BM_StartBoden(benchmark::State& state) {
    const int k = int(state.range(0));
    const QByteArray platzhalter(1100, 'x');
    for (auto _ : state) {
        state.PauseTiming();
        legeRubrikenAn(k);
        const QByteArray liste = leseRoh(seiten::rubrikenDatei);
        const QByteArray index(qsizetype(1000 + 60 * k), 'x');
        state.ResumeTiming();
        schreibeRoh(seiten::rubrikenDatei, liste, true);
        schreibeRoh(seiten::indexSeite, index, true);
        for (int i = 0; i < k; ++i)
            schreibeRoh(QStringLiteral("%1 Rubrik %2.html").arg(i % 10).arg(i), platzhalter, false);
    }
}

// A category list of one line of mb megabytes (no category can be named so), and Musik.
void legeRiesigeZeileAn(int mb) {
    legeRubrikenAn(0);
    schreibeRoh(seiten::rubrikenDatei, QByteArray(qsizetype(mb) << 20, 'x') + "\r\nMusik\r\n", false);
}

void starte() {
    seiten::Zeilenliste unsort, sort(seiten::Zeilenliste::Art::Sortiert);
    linkentry::Seitenwerk werk(unsort, sort);
    werk.sitzung = {"Zeigerle 1.0", "Absender: u1 an PC7"};
    seiten::Rubrikenliste rubriken = linkentry::Seitenwerk::rubrikenLesen();
    QStringList uebergangen;
    seiten::tauglicheRubriken(rubriken.zeilen, &uebergangen);
    benchmark::DoNotOptimize(seiten::uebergangenText(uebergangen).size());
    werk.rubrikenBereinigen(rubriken);
    werk.indexSeiteSchreiben(rubriken.zeilen, QString());
    werk.unterseitenAnlegen(rubriken.zeilen, QString());
}

// The start-up on a list whose one line is a name of megabytes: skipped and named shortened.
void BM_StartRiesigeZeile(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        legeRiesigeZeileAn(int(state.range(0)));
        state.ResumeTiming();
        starte();
    }
}

// Its floor: the list read once and written back once, durably, as the line stays in it.
void BM_StartRiesigeZeileBoden(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        legeRiesigeZeileAn(int(state.range(0)));
        state.ResumeTiming();
        schreibeRoh(seiten::rubrikenDatei, leseRoh(seiten::rubrikenDatei), true);
    }
}

// A site of k categories with n entries each, every link different.
QStringList legeSeitenAn(int k, int n) {
    const QString pfad = ordner().path() + QStringLiteral("/site-%1-%2").arg(k).arg(n);
    const bool neu = QDir().mkpath(pfad) && !QFile::exists(pfad + QStringLiteral("/fertig"));
    QDir::setCurrent(pfad);
    QStringList rubriken;
    for (int r = 0; r < k; ++r)
        rubriken << QStringLiteral("%1 Rubrik %2").arg(r % 10).arg(r);
    if (!neu)
        return rubriken;
    for (int r = 0; r < k; ++r) {
        QStringList zeilen = seiten::seitenKopf(
            seiten::KopfArt::Unter, {"Zeigerle 1.0", "Absender: u1 an PC7", rubriken[r], stempel});
        seiten::Zeilenliste sort(seiten::Zeilenliste::Art::Sortiert);
        for (int i = 0; i < n; ++i)
            sort.add(seiten::eintragszeile(
                QStringLiteral("Beschreibung Nummer %1 mit Text").arg(i),
                QStringLiteral("http://www.example.org/rubrik%1/seite/%2.html").arg(r).arg(i),
                QStringLiteral("Absender: u1 an PC7 ") + stempel));
        zeilen << sort.zeilen() << seiten::seitenFuss();
        schreibeRoh(seiten::seitenName(rubriken[r]), seiten::zeilenZuBytes(zeilen), false);
    }
    schreibeRoh(QStringLiteral("fertig"), {}, false);
    return rubriken;
}

// The duplicate check before an entry, for a link the site does not hold: a page of a host
// that the site holds elsewhere (second argument 0), or that host's start page (1), which every
// page of this site names and so has to decode.
void BM_Dublettensuche(benchmark::State& state) {
    const QStringList rubriken = legeSeitenAn(int(state.range(0)), 100);
    const QString link = state.range(1) ? QStringLiteral("http://www.example.org")
                                        : QStringLiteral("http://www.example.org/rubrik1/seite/neu.html");
    for (auto _ : state) {
        if (!dubletten::fundstellen(rubriken, link).isEmpty())
            std::abort();
    }
}

// Its floor: those pages read once.
void BM_DublettensucheBoden(benchmark::State& state) {
    const QStringList rubriken = legeSeitenAn(int(state.range(0)), 100);
    for (auto _ : state)
        for (const QString& rubrik : rubriken)
            benchmark::DoNotOptimize(leseRoh(seiten::seitenName(rubrik)).data());
}

// A bookmark file of n bookmarks in k folders, as a browser writes it.
QByteArray lesezeichenDatei(int n, int k) {
    QByteArray d =
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
        "charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n";
    for (int o = 0; o < k; ++o) {
        d += "    <DT><H3 ADD_DATE=\"1765789400\" LAST_MODIFIED=\"1765789400\">Ordner " +
             QByteArray::number(o) + "</H3>\n    <DL><p>\n";
        for (int i = o; i < n; i += k)
            d += "        <DT><A HREF=\"https://www.example.org/seite/" + QByteArray::number(i) +
                 ".html\" ADD_DATE=\"" + QByteArray::number(1765789500 + i) + "\">Lesezeichen Nummer " +
                 QByteArray::number(i * 7919LL % n) + " mit Text</A>\n";
        d += "    </DL><p>\n";
    }
    return d + "</DL><p>\n";
}

// A fresh site folder with an empty category list, the bookmark file beside it.
void legeEinfuhrAn(int n, int k) {
    QDir(ordner().path() + "/einfuhr").removeRecursively();
    QDir().mkpath(ordner().path() + "/einfuhr");
    QDir::setCurrent(ordner().path());
    static std::map<std::pair<int, int>, QByteArray> dateien;
    auto& d = dateien[{n, k}];
    if (d.isEmpty()) {
        d = lesezeichenDatei(n, k);
        schreibeRoh("lesezeichen.html", d, false);
    }
    QDir::setCurrent(ordner().path() + "/einfuhr");
    schreibeRoh(seiten::rubrikenDatei, {}, false);
}

void einfuehren() {
    const lesezeichen::Plan plan =
        lesezeichen::planeEinfuhr(lesezeichen::ladeLesezeichen("../lesezeichen.html"), {});
    lesezeichen::fuehreAus(plan, {"ZeigerleEditor 1.0", "Absender: u1 an PC7"});
}

void BM_Einfuhr(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        legeEinfuhrAn(int(state.range(0)), int(state.range(1)));
        state.ResumeTiming();
        einfuehren();
    }
}

// The floor of an import: every page it leaves, the category list and the overview written
// once, durably.
void BM_EinfuhrBoden(benchmark::State& state) {
    legeEinfuhrAn(int(state.range(0)), int(state.range(1)));
    einfuehren();
    std::vector<std::pair<QString, QByteArray>> dateien;
    for (const QString& n : QDir().entryList(QDir::Files))
        dateien.emplace_back(n, leseRoh(n));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(ordner().path() + "/boden").removeRecursively();
        QDir().mkpath(ordner().path() + "/boden");
        QDir::setCurrent(ordner().path() + "/boden");
        state.ResumeTiming();
        for (const auto& [name, bytes] : dateien)
            schreibeRoh(name, bytes, true);
    }
    QDir::setCurrent(ordner().path());
}

BENCHMARK(BM_Eintrag)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EintragBoden)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Start)->Arg(10)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartBoden)->Arg(10)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartRiesigeZeile)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartRiesigeZeileBoden)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EditorLadenSpeichern)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorLadenSpeichernBoden)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dublettensuche)->Args({1'000, 0})->Args({1'000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DublettensucheBoden)->Args({1'000, 0})->Args({1'000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Einfuhr)->Args({50'000, 500})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EinfuhrBoden)->Args({50'000, 500})->Unit(benchmark::kMillisecond)->Iterations(1);

// Collects every run's time (the median where runs are repeated) so the ratios can be printed
// at the end.
class Sammler : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string name = r.run_name.str();
            if (r.run_type == Run::RT_Iteration && !median.count(name))
                zeiten[name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                zeiten[name] = r.GetAdjustedRealTime();
                median.insert(name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> zeiten;
    std::set<std::string> median;
};

long spitzeKiB() {
    QFile f("/proc/self/status");
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// The resident peak during arbeit, and its growth over what was resident before.
std::pair<long, long> spitzeWaehrend(const std::function<void()>& arbeit) {
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // resets the peak to what is resident now
    clear.close();
    const long vorher = spitzeKiB();
    arbeit();
    const long spitze = spitzeKiB();
    return {spitze, spitze - vorher};
}

// Peak memory of one entry and of one editor load and save on a 100,000-entry page, and of the
// start-up on a category list of one huge line.
void speicher() {
    legeSeiteAn(100'000);
    const double groesse = double(QFileInfo("Musik.html").size()) / 1024;
    const auto messe = [&](const char* was, const std::function<void()>& arbeit) {
        const auto [spitze, wachstum] = spitzeWaehrend(arbeit);
        std::printf("%-28s page %8.0f KiB, peak %8ld KiB, growth %8ld KiB, growth/page %.1f\n", was, groesse,
                    spitze, wachstum, double(wachstum) / groesse);
    };
    messe("entry, 100000 entries", [] {
        seiten::Zeilenliste unsort, sort(seiten::Zeilenliste::Art::Sortiert);
        linkentry::Seitenwerk werk(unsort, sort);
        werk.sitzung = {"Zeigerle 1.0", "Absender: u1 an PC7"};
        werk.linkEintragen({"Musik"}, "Musik", "http://neu/", "Neue Beschreibung");
    });
    messe("editor load+save, 100000", [] {
        seiten::Zeilenliste unsort, sort(seiten::Zeilenliste::Art::Sortiert);
        const editor::GeladeneSeite seite = editor::ladeSeite("Musik.html");
        editor::Stand stand{"Musik.html", seite.original};
        editor::seiteZusammensetzen(seite.spalten, stempel, unsort, sort);
        editor::schreibeSeite("Musik.html", unsort, stand);
    });
    legeRiesigeZeileAn(50);
    const double liste = double(QFileInfo(seiten::rubrikenDatei).size()) / 1024;
    const auto [spitze, wachstum] = spitzeWaehrend(starte);
    std::printf("%-28s list %8.0f KiB, peak %8ld KiB, growth %8ld KiB, growth/list %.1f\n",
                "start-up, line of 50 MB", liste, spitze, wachstum, double(wachstum) / liste);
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
    std::printf("\ncores %ld\n%-40s %12s %12s %8s\n", sysconf(_SC_NPROCESSORS_ONLN), "work", "time ms",
                "floor ms", "ratio");
    for (const auto& [name, zeit] : sammler.zeiten) {
        const auto schraegstrich = name.find('/');
        const std::string boden = name.substr(0, schraegstrich) + "Boden" + name.substr(schraegstrich);
        if (const auto b = sammler.zeiten.find(boden); b != sammler.zeiten.end())
            std::printf("%-40s %12.2f %12.2f %8.2f\n", name.c_str(), zeit, b->second, zeit / b->second);
    }
    benchmark::Shutdown();
    return 0;
}
