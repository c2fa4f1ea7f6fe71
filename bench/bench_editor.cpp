// The editor's window on a page of 100,000 entries, beside the floor of the same work; a
// program of its own, as both windows' classes share a name. Run by bench.sh.
//   bench_editor [google benchmark flags]
//   bench_editor --speicher      peak memory of a load and of a save, each in a fresh process
#include "bench_gemeinsam.h"

#include "dialoge.h"
#include "editor/tform1.h"
#include "listenfeld.h"
#include "seite.h"
#include "zeilenliste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <random>

namespace {

constexpr int eintraege = 100'000;

QTemporaryDir& ordner() {
    static QTemporaryDir d(QDir::tempPath() + QStringLiteral("/zeigerle-bench-editor-XXXXXX"));
    return d;
}

QByteArray& seite() {
    static QByteArray s = bank::seiteMit(eintraege);
    return s;
}

void legeSeitenHin() {
    QDir::setCurrent(ordner().path());
    bank::legeHin("Musik.html", seite());
    bank::legeHin("Leer.html",
                  pages::zeilenZuBytes(pages::seitenKopf(pages::KopfArt::Unter, {}) +
                                       QStringList{pages::platzhalterZeile} + pages::seitenFuss()));
}

// The editor's window, shown on the offscreen platform, with its questions answered "Ja".
struct Editor {
    Editor() {
        gui::setzeDialogSeam([](const gui::Dialog& d) {
            if (d.art != gui::Dialog::Art::Frage)
                qFatal("%s", qPrintable(d.text));
            return true;
        });
        gui::setzeOeffnenSeam([](const QString&) {});
        form.show();
        if (!QTest::qWaitFor([this] { return form.windowTitle() == QStringLiteral("ZeigerleEditor 1.0"); }))
            std::abort();
    }
    static Editor& fenster() {
        static Editor* e = new Editor; // outlives the application object otherwise
        return *e;
    }
    template <class T> T* w(const char* name) {
        T* widget = form.findChild<T*>(QLatin1StringView(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QComboBox* dateien() { return w<QComboBox>("CB_dateien"); }
    Listenfeld* links() { return w<Listenfeld>("LB_Links"); }
    int zeilen() { return links()->model()->rowCount(); }
    // The lists emptied, and the page's name typed but for its last letter.
    void vorDemLetztenBuchstaben() {
        dateien()->setEditText(QStringLiteral("Leer.html"));
        dateien()->setEditText(QStringLiteral("Musik.htm"));
        QCoreApplication::processEvents();
        if (zeilen() != 0)
            qFatal("lists not emptied");
    }
    // The last letter typed, the lists filled and painted.
    void letzterBuchstabe() {
        QTest::keyClick(dateien(), Qt::Key_L);
        QCoreApplication::processEvents();
    }

    editor::TForm1 form;
};

// Typing the page's name: from its last key to the three columns filled and shown.
void BM_EditorLaden(benchmark::State& state) {
    legeSeitenHin();
    Editor& e = Editor::fenster();
    for (auto _ : state) {
        state.PauseTiming();
        e.vorDemLetztenBuchstaben();
        state.ResumeTiming();
        e.letzterBuchstabe();
    }
    if (e.zeilen() != eintraege)
        std::abort();
}

// Its floor: the page read once.
void BM_EditorLadenBoden(benchmark::State& state) {
    legeSeitenHin();
    bank::Puffer puffer(seite().size());
    for (auto _ : state)
        benchmark::DoNotOptimize(puffer.lies("Musik.html"));
}

// One "Eintragen" with a new entry at a random place: from the click to the page written,
// read back and shown again. The page is reset and loaded before each click.
void BM_EditorEintragen(benchmark::State& state) {
    legeSeitenHin();
    Editor& e = Editor::fenster();
    std::mt19937 zufall(7);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bank::legeHin("Musik.html", seite());
        e.vorDemLetztenBuchstaben();
        e.letzterBuchstabe();
        e.w<QLineEdit>("E_Link")->setText(QStringLiteral("http://neu.example/%1").arg(i++));
        e.w<QLineEdit>("E_Beschreibung")
            ->setText(
                QStringLiteral("Beschreibung Nummer %1 mit Text, neu").arg(zufall() % unsigned(eintraege)));
        state.ResumeTiming();
        QTest::mouseClick(e.w<QPushButton>("E_Eintragen"), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    if (e.zeilen() != eintraege + 1)
        std::abort();
}

// Its floor: the page read once and written once, durably.
void BM_EditorEintragenBoden(benchmark::State& state) {
    legeSeitenHin();
    bank::Puffer puffer(seite().size() + 4096);
    for (auto _ : state)
        puffer.schreibe("boden.html", puffer.lies("Musik.html"), true);
}

BENCHMARK(BM_EditorLaden)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_EditorLadenBoden)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EditorEintragen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_EditorEintragenBoden)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each figure against a process that showed the same window and loaded nothing.
int speicher() {
    legeSeitenHin();
    const double seiteKiB = double(seite().size()) / 1024;
    const auto lauf = [&](const char* was) {
        return bank::spitzeMedian(
            {QStringLiteral("--speicher-lauf"), QString::fromLatin1(was), ordner().path()},
            [] { bank::legeHin("Musik.html", seite()); });
    };
    const long leer = lauf("leer");
    bank::speicherZeile("editor load, 100000 entries", seiteKiB, lauf("laden"), leer);
    bank::speicherZeile("editor load + Eintragen, 100000", seiteKiB, lauf("eintragen"), leer);
    return 0;
}

int speicherLauf(const QString& was, const QString& pfad) {
    QDir::setCurrent(pfad);
    Editor e;
    if (was != u"leer") {
        e.vorDemLetztenBuchstaben();
        e.letzterBuchstabe();
    }
    if (was == u"eintragen") {
        e.w<QLineEdit>("E_Link")->setText(QStringLiteral("http://neu.example/"));
        e.w<QLineEdit>("E_Beschreibung")->setText(QStringLiteral("Beschreibung Nummer 50000 mit Text, neu"));
        QTest::mouseClick(e.w<QPushButton>("E_Eintragen"), Qt::LeftButton);
        QCoreApplication::processEvents();
        if (e.zeilen() != eintraege + 1)
            qFatal("%d rows after the save", int(e.zeilen()));
    }
    bank::spitzeMelden();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    bank::ohneBildschirm();
    QApplication app(argc, argv);
    if (argc > 3 && std::string(argv[1]) == "--speicher-lauf")
        return speicherLauf(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc > 1 && std::string(argv[1]) == "--speicher")
        return speicher();
    return bank::laufen(argc, argv);
}
