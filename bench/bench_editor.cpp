// The editor's window on a page of 100,000 entries, beside the floor of the same work, the two
// in turns in one loop; and the first load of a page of 1,000,000 entries in a fresh window
// against a later one. Run by bench.sh.
//   bench_editor [--nur TEXT] [--runden N]
//   bench_editor --speicher      peak memory of a load and of a save, each in a fresh process
#include "bench_gemeinsam.h"
#include "wechsel.h"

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
#include <QProcess>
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

void legeSeitenHin(const QByteArray& musik = seite()) {
    QDir::setCurrent(ordner().path());
    bank::legeHin("Musik.html", musik);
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
double laden(Editor& e) {
    e.vorDemLetztenBuchstaben();
    const double ms = bank::dauerMs([&] { e.letzterBuchstabe(); });
    if (e.zeilen() != eintraege)
        std::abort();
    return ms;
}

// One "Eintragen" with a new entry at a random place: from the click to the page written,
// read back and shown again. The page is reset and loaded before each click.
double eintragen(Editor& e, std::mt19937& zufall, int& i) {
    bank::legeHin("Musik.html", seite());
    e.vorDemLetztenBuchstaben();
    e.letzterBuchstabe();
    e.w<QLineEdit>("E_Link")->setText(QStringLiteral("http://neu.example/%1").arg(i++));
    e.w<QLineEdit>("E_Beschreibung")
        ->setText(QStringLiteral("Beschreibung Nummer %1 mit Text, neu").arg(zufall() % unsigned(eintraege)));
    const double ms = bank::dauerMs([&] {
        QTest::mouseClick(e.w<QPushButton>("E_Eintragen"), Qt::LeftButton);
        QCoreApplication::processEvents();
    });
    if (e.zeilen() != eintraege + 1)
        std::abort();
    return ms;
}

constexpr int grosseSeite = 1'000'000;

// In a fresh process: the first load of the large page, then a later one, each from the last
// key of its name; prints both.
int erstesLaden(const QString& pfad) {
    QDir::setCurrent(pfad);
    Editor e;
    // The first load as a user makes it, some moments after the window came up.
    const double bereit = bank::dauerMs([&] { e.form.vorbereitungAbwarten(); });
    std::fprintf(stderr, "buffer ready %.0f ms after the window\n", bereit);
    double ms[2];
    for (double& m : ms) {
        e.vorDemLetztenBuchstaben();
        m = bank::dauerMs([&] { e.letzterBuchstabe(); });
        if (e.zeilen() != grosseSeite)
            std::abort();
    }
    std::printf("%f %f\n", ms[0], ms[1]);
    return 0;
}

void zeilen(bank::Wechsel& w) {
    legeSeitenHin();
    Editor& e = Editor::fenster();
    auto puffer = std::make_shared<bank::Puffer>(seite().size() + 4096);
    w.reihe(
        "editor, name typed -> columns shown, 100,000 entries", 9, {}, [&e] { return laden(e); },
        [puffer] { return bank::dauerMs([&] { puffer->lies("Musik.html"); }); });
    auto zufall = std::make_shared<std::mt19937>(7);
    auto i = std::make_shared<int>(0);
    w.reihe(
        "editor, Eintragen -> written, read back, shown, 100,000 entries", 9, {},
        [&e, zufall, i] { return eintragen(e, *zufall, *i); },
        [puffer] {
            return bank::dauerMs([&] { puffer->ersetze("boden.html", puffer->lies("Musik.html")); });
        });
    const std::string gross = "editor, first load in a fresh window / a later load, 1,000,000 entries";
    if (!w.gewaehlt(gross))
        return;
    const QString pfad = ordner().path() + QStringLiteral("/gross");
    QDir().mkpath(pfad);
    QDir::setCurrent(pfad);
    bank::legeHin("Musik.html", bank::seiteMit(grosseSeite));
    bank::legeHin("Leer.html",
                  pages::zeilenZuBytes(pages::seitenKopf(pages::KopfArt::Unter, {}) +
                                       QStringList{pages::platzhalterZeile} + pages::seitenFuss()));
    std::vector<double> erste, spaetere;
    for (int r = 0; r < 5; ++r) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--erstes-laden"), pfad});
        if (!p.waitForFinished(600'000) || p.exitCode() != 0)
            std::abort();
        const QList<QByteArray> teile = p.readAllStandardOutput().trimmed().split(' ');
        erste.push_back(teile.value(0).toDouble());
        spaetere.push_back(teile.value(1).toDouble());
    }
    w.ergebnis(gross, erste, spaetere);
}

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
    if (argc > 2 && std::string(argv[1]) == "--erstes-laden")
        return erstesLaden(QString::fromLocal8Bit(argv[2]));
    if (argc > 1 && std::string(argv[1]) == "--speicher")
        return speicher();
    bank::Wechsel w(argc, argv);
    zeilen(w);
    QDir::setCurrent(QDir::tempPath());
    w.tabelle();
    return 0;
}
