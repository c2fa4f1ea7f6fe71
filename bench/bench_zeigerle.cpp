// zeigerle's work as its window does it, each beside its floor, the least work that leaves the
// same bytes on disk; the table at the end gives their ratio. Run by bench.sh.
//   bench_zeigerle [google benchmark flags]
//   bench_zeigerle --speicher      peak memory of an entry, each figure in a fresh process
#include "bench_gemeinsam.h"

#include "dateien.h"
#include "dialoge.h"
#include "dubletten.h"
#include "einfuhr.h"
#include "linkentry/tform1.h"
#include "netzwerknamen.h"
#include "seite.h"
#include "titelabruf.h"
#include "zeilenliste.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>
#include <random>
#include <tuple>

namespace {

constexpr int siteRubriken = 1'000;

QTemporaryDir& ordner() {
    static QTemporaryDir d(QDir::tempPath() + QStringLiteral("/zeigerle-bench-XXXXXX"));
    return d;
}

QString unterordner(const QString& name) {
    QString pfad = ordner().path() + u'/' + name;
    QDir().mkpath(pfad);
    return pfad;
}

QStringList rubrikenNamen(int k) {
    QStringList namen;
    for (int i = 0; i < k; ++i)
        namen << QStringLiteral("%1 Rubrik %2").arg(i % 10).arg(i);
    return namen;
}

// The window as a user has it: fixed names, no title fetch, boxes answered, nothing opened.
// Its start-up is the very handler of its first activation, without painting a window.
struct Fenster {
    Fenster() { form = std::make_unique<linkentry::TForm1>(); }
    static void einrichten() {
        titel::setzeAbrufErlaubt(false);
        gui::setzeDialogSeam([](const gui::Dialog& d) {
            if (d.art == gui::Dialog::Art::Fehler)
                qFatal("%s", qPrintable(d.text));
            return true;
        });
        gui::setzeOeffnenSeam([](const QString&) {});
        pages::setzeNamenQuelle([](QString& benutzer, QString& rechner) {
            benutzer = QStringLiteral("u1");
            rechner = QStringLiteral("PC7");
        });
    }
    void starte() {
        QEvent aktiv(QEvent::WindowActivate);
        QCoreApplication::sendEvent(form.get(), &aktiv);
        if (form->windowTitle() != QStringLiteral("Zeigerle 1.0"))
            std::abort();
    }
    // The fields as the user filled them.
    void fuelle(const QString& rubrik, const QString& link, const QString& text) {
        auto* cb = form->findChild<QComboBox*>(QStringLiteral("CB_rubrik"));
        cb->setCurrentIndex(cb->findText(rubrik));
        form->findChild<QLineEdit*>(QStringLiteral("E_link"))->setText(link);
        form->findChild<QLineEdit*>(QStringLiteral("E_text"))->setText(text);
    }
    std::unique_ptr<linkentry::TForm1> form;
};

// A site of 1,000 categories, one of them "Musik" with a page of n entries, after zeigerle's
// start-up; the window stays open for the entries.
struct EintragsSite {
    explicit EintragsSite(int n)
        : pfad(unterordner(QStringLiteral("eintrag-%1").arg(n)))
        , seite(bank::seiteMit(n)) {
        QDir::setCurrent(pfad);
        QStringList namen = rubrikenNamen(siteRubriken - 1);
        namen << QStringLiteral("Musik");
        bank::legeHin("_rubriken.txt", pages::zeilenZuBytes(namen), 0644);
        setzeZurueck();
        fenster.starte();
    }
    static EintragsSite& zu(int n) {
        // Its window must not outlive the application object.
        static auto* sites = new std::map<int, std::unique_ptr<EintragsSite>>;
        auto& s = (*sites)[n];
        if (!s)
            s = std::make_unique<EintragsSite>(n);
        QDir::setCurrent(s->pfad);
        return *s;
    }
    void setzeZurueck() const { bank::legeHin("Musik.html", seite); }

    QString pfad;
    QByteArray seite;
    Fenster fenster;
};

// One entry through the window's path: every category of the list given a page and made
// read-only, the page lock with its sweep of the folder, the merge and the write, at a random
// place of the page, which is reset to its size before each entry.
void BM_Eintrag(benchmark::State& state) {
    const int n = int(state.range(0));
    EintragsSite& site = EintragsSite::zu(n);
    std::mt19937 zufall{unsigned(n)};
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        site.setzeZurueck();
        site.fenster.fuelle(
            QStringLiteral("Musik"), QStringLiteral("http://neu.example/%1").arg(i++),
            QStringLiteral("Beschreibung Nummer %1 mit Text, neu").arg(zufall() % unsigned(n)));
        state.ResumeTiming();
        site.fenster.form->LinkEintragen();
    }
    state.SetBytesProcessed(state.iterations() * site.seite.size());
}

void BM_EintragBoden(benchmark::State& state) {
    EintragsSite& site = EintragsSite::zu(int(state.range(0)));
    site.setzeZurueck();
    bank::Puffer puffer(site.seite.size());
    for (auto _ : state)
        puffer.schreibe("boden.html", puffer.lies("Musik.html"), true);
    state.SetBytesProcessed(state.iterations() * site.seite.size());
}

// A folder with k categories; the first start finds no page, the second every one.
struct StartOrdner {
    explicit StartOrdner(int k)
        : pfad(unterordner(QStringLiteral("start-%1").arg(k)))
        , liste(pages::zeilenZuBytes(rubrikenNamen(k))) {}
    static StartOrdner& zu(int k) {
        static std::map<int, std::unique_ptr<StartOrdner>> ordner;
        auto& o = ordner[k];
        if (!o)
            o = std::make_unique<StartOrdner>(k);
        return *o;
    }
    void leeren() const {
        QDir(pfad).removeRecursively();
        QDir().mkpath(pfad);
        QDir::setCurrent(pfad);
        bank::legeHin("_rubriken.txt", liste, 0644);
    }
    // What one real start leaves: the sizes of the list, the overview and a placeholder page.
    void messeDateien() {
        if (groesseListe >= 0)
            return;
        leeren();
        Fenster f;
        f.starte();
        groesseListe = bank::groesse("_rubriken.txt");
        groesseIndex = bank::groesse("index.html");
        groessePlatzhalter = bank::groesse("0 Rubrik 0.html");
    }

    QString pfad;
    QByteArray liste;
    qint64 groesseListe = -1, groesseIndex = -1, groessePlatzhalter = -1;
};

// The start-up as the window's first activation runs it: the sweep of the folder, the list
// read, rewritten and shown in the selector, the overview, every page created or made
// read-only. Second argument 1: the second start, when every page exists.
void BM_Start(benchmark::State& state) {
    StartOrdner& o = StartOrdner::zu(int(state.range(0)));
    const bool zweiter = state.range(1) != 0;
    Fenster::einrichten();
    if (zweiter) {
        o.leeren();
        Fenster().starte();
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!zweiter)
            o.leeren();
        QDir::setCurrent(o.pfad);
        auto f = std::make_unique<Fenster>();
        state.ResumeTiming();
        f->starte();
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
}

// Its floor, from the sizes of the files a real start leaves: the list and the overview written
// once, durably, as the start-up must; on the first start as many files of the placeholder's
// size created.
void BM_StartBoden(benchmark::State& state) {
    const int k = int(state.range(0));
    StartOrdner& o = StartOrdner::zu(k);
    const bool zweiter = state.range(1) != 0;
    o.messeDateien();
    const QString boden = unterordner(QStringLiteral("boden-%1").arg(k));
    const QStringList namen = rubrikenNamen(k);
    std::vector<QByteArray> seiten;
    for (const QString& n : namen)
        seiten.push_back(QFile::encodeName(pages::seitenName(n)));
    bank::Puffer puffer(std::max(o.groesseIndex, o.groesseListe));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(boden).removeRecursively();
        QDir().mkpath(boden);
        QDir::setCurrent(boden);
        state.ResumeTiming();
        puffer.schreibe("_rubriken.txt", o.groesseListe, true);
        puffer.schreibe("index.html", o.groesseIndex, true);
        if (!zweiter)
            for (const QByteArray& s : seiten)
                puffer.schreibe(s.constData(), o.groessePlatzhalter, false);
    }
}

// A category list of one line of mb megabytes (no category can be named so), and Musik.
void legeRiesigeZeileAn(int mb) {
    const QString pfad = unterordner(QStringLiteral("riesig"));
    QDir(pfad).removeRecursively();
    QDir().mkpath(pfad);
    QDir::setCurrent(pfad);
    bank::legeHin("_rubriken.txt", QByteArray(qsizetype(mb) << 20, 'x') + "\r\nMusik\r\n", 0644);
}

// The start-up on a list whose one line is a name of megabytes: skipped and named shortened.
void BM_StartRiesigeZeile(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        legeRiesigeZeileAn(int(state.range(0)));
        auto f = std::make_unique<Fenster>();
        state.ResumeTiming();
        f->starte();
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
}

// Its floor: the list read once and written back once, durably, as the line stays in it.
void BM_StartRiesigeZeileBoden(benchmark::State& state) {
    bank::Puffer puffer((qint64(state.range(0)) << 20) + 4096);
    for (auto _ : state) {
        state.PauseTiming();
        legeRiesigeZeileAn(int(state.range(0)));
        state.ResumeTiming();
        puffer.schreibe("_rubriken.txt", puffer.lies("_rubriken.txt"), true);
    }
}

// A site of k categories with n entries each, every link different.
QStringList legeSeitenAn(int k, int n) {
    const QString pfad = unterordner(QStringLiteral("site-%1-%2").arg(k).arg(n));
    const bool neu = !QFile::exists(pfad + QStringLiteral("/fertig"));
    QDir::setCurrent(pfad);
    QStringList rubriken = rubrikenNamen(k);
    if (!neu)
        return rubriken;
    for (int r = 0; r < k; ++r) {
        QStringList zeilen = pages::seitenKopf(
            pages::KopfArt::Unter, {"Zeigerle 1.0", "Absender: u1 an PC7", rubriken[r], bank::stempel});
        pages::Zeilenliste sort(pages::Zeilenliste::Art::Sortiert);
        for (int i = 0; i < n; ++i)
            sort.add(pages::eintragszeile(
                QStringLiteral("Beschreibung Nummer %1 mit Text").arg(i),
                QStringLiteral("http://www.example.org/rubrik%1/seite/%2.html").arg(r).arg(i),
                QStringLiteral("Absender: u1 an PC7 ") + bank::stempel));
        zeilen << sort.zeilen() << pages::seitenFuss();
        bank::legeHin(QFile::encodeName(pages::seitenName(rubriken[r])).constData(),
                      pages::zeilenZuBytes(zeilen));
    }
    bank::legeHin("fertig", {});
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
    bank::Puffer puffer(1 << 20);
    for (auto _ : state)
        for (const QString& rubrik : rubriken)
            benchmark::DoNotOptimize(puffer.lies(QFile::encodeName(pages::seitenName(rubrik)).constData()));
}

// A bookmark file of n bookmarks in k folders, as a browser writes it; k = 0: n folders, each in
// the one before, with one bookmark each; k < 0: the least a bookmark can be, in -k folders.
QByteArray lesezeichenDatei(int n, int k) {
    QByteArray d =
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
        "charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n";
    if (k == 0) {
        for (int i = 0; i < n; ++i)
            d += "<DT><H3>Ebene " + QByteArray::number(i) +
                 "</H3>\n<DL><p>\n<DT><A HREF=\"https://www.example.org/" + QByteArray::number(i) +
                 "\">Lesezeichen " + QByteArray::number(i) + "</A>\n";
        return d + QByteArray("</DL><p>\n").repeated(n + 1);
    }
    if (k < 0) {
        for (int o = 0; o < -k; ++o) {
            d += "<DT><H3>" + QByteArray::number(o) + "</H3><DL>\n";
            for (int i = o; i < n; i += -k)
                d += "<DT><A HREF=\"http://a.example/" + QByteArray::number(i) + "\">" +
                     QByteArray::number(i) + "</A>\n";
            d += "</DL>\n";
        }
        return d + "</DL><p>\n";
    }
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
    static std::pair<int, int> liegt;
    auto& d = dateien[{n, k}];
    if (d.isEmpty())
        d = lesezeichenDatei(n, k);
    if (liegt != std::pair{n, k}) {
        bank::legeHin("lesezeichen.html", d, 0644);
        liegt = {n, k};
    }
    QDir::setCurrent(ordner().path() + "/einfuhr");
    bank::legeHin("_rubriken.txt", {}, 0644);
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
    std::vector<std::pair<QByteArray, QByteArray>> dateien;
    for (const QString& n : QDir().entryList(QDir::Files)) {
        QFile f(n);
        if (!f.open(QIODevice::ReadOnly))
            std::abort();
        dateien.emplace_back(QFile::encodeName(n), f.readAll());
    }
    for (auto _ : state) {
        state.PauseTiming();
        QDir(ordner().path() + "/boden").removeRecursively();
        QDir().mkpath(ordner().path() + "/boden");
        QDir::setCurrent(ordner().path() + "/boden");
        state.ResumeTiming();
        for (const auto& [name, bytes] : dateien) {
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0 || ::write(fd, bytes.constData(), std::size_t(bytes.size())) != bytes.size() ||
                ::fdatasync(fd) != 0)
                std::abort();
            ::close(fd);
        }
    }
    QDir::setCurrent(ordner().path());
}

BENCHMARK(BM_Eintrag)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EintragBoden)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Start)
    ->ArgsProduct({{10, 1'000, 10'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_StartBoden)
    ->ArgsProduct({{10, 1'000, 10'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_StartRiesigeZeile)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_StartRiesigeZeileBoden)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Dublettensuche)
    ->Args({1'000, 0})
    ->Args({1'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_DublettensucheBoden)
    ->Args({1'000, 0})
    ->Args({1'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_Einfuhr)
    ->Args({50'000, 500})
    ->Args({20'000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_EinfuhrBoden)
    ->Args({50'000, 500})
    ->Args({20'000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// Peak memory of one entry into a page of 100,000 entries on the site of 1,000 categories,
// against a process that started the same window on that site and entered nothing.
int speicher() {
    EintragsSite& site = EintragsSite::zu(100'000);
    const double seiteKiB = double(site.seite.size()) / 1024;
    const auto lauf = [&](const char* was) {
        return bank::spitzeMedian({QStringLiteral("--speicher-lauf"), QString::fromLatin1(was), site.pfad},
                                  [&] { site.setzeZurueck(); });
    };
    const long leer = lauf("leer");
    bank::speicherZeile("entry, 100000 entries", seiteKiB, lauf("eintrag"), leer);
    // The start-up on a category list of one huge line, against the idle window on no site.
    legeRiesigeZeileAn(50);
    const QString riesig = QDir::currentPath();
    const double listeKiB = double(bank::groesse("_rubriken.txt")) / 1024;
    const auto start = [&](const char* was) {
        return bank::spitzeMedian({QStringLiteral("--speicher-lauf"), QString::fromLatin1(was), riesig},
                                  [] { legeRiesigeZeileAn(50); });
    };
    bank::speicherZeile("start-up, list of one 50 MB line", listeKiB, start("start"), start("nichts"));
    // The bookmark import, against the idle window: a browser's file, a file nested 20,000
    // folders deep, and one of the least bookmarks there can be.
    for (const auto& [n, k, name] : {std::tuple{50'000, 500, "import, 50000 bookmarks, 500 folders"},
                                     std::tuple{20'000, 0, "import, 20000 folders deep"},
                                     std::tuple{500'000, -100, "import, 500000 minimal, 100 folders"}}) {
        legeEinfuhrAn(n, k);
        const QString einfuhr = QDir::currentPath();
        const double dateiKiB = double(bank::groesse("../lesezeichen.html")) / 1024;
        // Plain copies: a lambda cannot capture a structured binding before C++20 compilers caught up.
        const int anzahl = n;
        const int ordner = k;
        const auto lauf = [&](const char* was) {
            return bank::spitzeMedian({QStringLiteral("--speicher-lauf"), QString::fromLatin1(was), einfuhr},
                                      [anzahl, ordner] { legeEinfuhrAn(anzahl, ordner); });
        };
        bank::speicherZeile(name, dateiKiB, lauf("einfuhr"), lauf("nichts"));
    }
    return 0;
}

int speicherLauf(const QString& was, const QString& pfad) {
    QDir::setCurrent(pfad);
    Fenster f;
    if (was != u"nichts" && was != u"einfuhr")
        f.starte();
    if (was == u"einfuhr")
        einfuehren();
    if (was == u"eintrag") {
        f.fuelle(QStringLiteral("Musik"), QStringLiteral("http://neu.example/"),
                 QStringLiteral("Beschreibung Nummer 50000 mit Text, neu"));
        f.form->LinkEintragen();
    }
    bank::spitzeMelden();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    bank::ohneBildschirm();
    QApplication app(argc, argv);
    Fenster::einrichten();
    if (argc > 3 && std::string(argv[1]) == "--speicher-lauf")
        return speicherLauf(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc > 1 && std::string(argv[1]) == "--speicher")
        return speicher();
    return bank::laufen(argc, argv);
}
