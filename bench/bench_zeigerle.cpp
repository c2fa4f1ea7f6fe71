// zeigerle's work as its window does it, each beside its floor, the least work that leaves the
// same bytes durable, the two in turns in one loop; the table at the end gives their ratio.
// Run by bench.sh.
//   bench_zeigerle [--nur TEXT] [--runden N]   the rows on the local disk
//   bench_zeigerle --teilen DIR [--nur TEXT]    the rows on a share mounted at DIR
//   bench_zeigerle --speicher                   peak memory of an entry, each figure in a fresh process
#include "bench_gemeinsam.h"
#include "wechsel.h"

#include "dateien.h"
#include "dialoge.h"
#include "dubletten.h"
#include "einfuhr.h"
#include "linkentry/tform1.h"
#include "netzwerknamen.h"
#include "seite.h"
#include "suche.h"
#include "titelabruf.h"
#include "website.h"
#include "zeilenliste.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <tuple>

namespace {

QString& basis() {
    static QString pfad;
    return pfad;
}

QTemporaryDir& ordner() {
    static QTemporaryDir d((basis().isEmpty() ? QDir::tempPath() : basis()) +
                           QStringLiteral("/zeigerle-bench-XXXXXX"));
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

// n pieces of work eight at a time, as the programs go out on a share.
void zuAcht(int n, const std::function<void(int)>& arbeit) {
    std::atomic<int> naechste{0};
    std::vector<std::jthread> laeufe;
    laeufe.reserve(8);
    for (int t = 0; t < 8; ++t)
        laeufe.emplace_back([&] {
            for (int i; (i = naechste++) < n;)
                arbeit(i);
        });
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
    // The fields as the user filled them; the look for the link begins as the link is pasted.
    void fuelle(const QString& rubrik, const QString& link, const QString& text) {
        auto* cb = form->findChild<QComboBox*>(QStringLiteral("CB_rubrik"));
        cb->setCurrentIndex(cb->findText(rubrik));
        form->findChild<QLineEdit*>(QStringLiteral("E_link"))->setText(link);
        form->findChild<QLineEdit*>(QStringLiteral("E_text"))->setText(text);
    }
    // "Link eintragen!" pressed: returns once the page is written and the fields are emptied.
    void druecke() {
        form->findChild<QPushButton*>(QStringLiteral("B_link_eintragen"))->click();
        if (!form->findChild<QLineEdit*>(QStringLiteral("E_link"))->text().isEmpty())
            std::abort();
    }
    std::unique_ptr<linkentry::TForm1> form;
};

// A site of k categories, one of them "Musik" with a page of n entries, the others placeholders,
// after zeigerle's start-up; the window stays open for the entries.
struct EintragsSite {
    // mitSuche: the readers' search switched on after the start-up, as zeigerle-pflege does.
    EintragsSite(int k, int n, bool mitSuche = false)
        : pfad(unterordner(QStringLiteral("eintrag-%1-%2%3").arg(k).arg(n).arg(mitSuche ? "-suche" : "")))
        , seite(bank::seiteMit(n))
        , puffer(seite.size() + 4096)
        , suche(mitSuche) {
        QDir::setCurrent(pfad);
        QStringList namen = rubrikenNamen(k - 1);
        namen << QStringLiteral("Musik");
        bank::legeHin("_rubriken.txt", pages::zeilenZuBytes(namen), 0644);
        setzeZurueck();
        fenster = std::make_unique<Fenster>();
        fenster->starte();
        if (suche) {
            pages::Website site;
            site.sitzung = {QStringLiteral("Zeigerle 1.0"), QStringLiteral("Absender: u1 an PC7")};
            suche::anschalten(site);
        }
    }
    void setzeZurueck() const { bank::legeHin("Musik.html", seite); }

    // Before each press the page is put back to its n entries, and the link is pasted and
    // described while the look for it runs, as a user takes seconds for that; then the press.
    double druecke() {
        QDir::setCurrent(pfad);
        setzeZurueck();
        fenster->fuelle(QStringLiteral("Musik"), QStringLiteral("http://neu.example/%1").arg(i++),
                        QStringLiteral("Beschreibung Nummer %1 mit Text, neu").arg(zufall() % unsigned(n())));
        fenster->form->dublettenSucheAbwarten();
        return bank::dauerMs([&] { fenster->druecke(); });
    }
    int n() const { return std::max(1, int(seite.count("<li>"))); }

    // The least that leaves such a page durable: the page read, a copy beside it written and
    // synced, renamed into place; on a share also the lock folder made and removed.
    // With the search on, the page's data script as well, one more file of its size; alle: every
    // file such an entry leaves, the list and the newest links' three too, and the second lock.
    double boden(bool mitSperre, bool alle = false) {
        QDir::setCurrent(pfad);
        const qint64 daten = suche ? bank::groesse("_suche-Musik.js") : 0;
        return bank::dauerMs([&] {
            if (mitSperre && ::mkdir(".~boden.html.lock", 0755) != 0)
                std::abort();
            puffer.ersetze("boden.html", puffer.lies("Musik.html"));
            if (suche)
                puffer.ersetze("boden.js", daten);
            if (alle) {
                if (mitSperre && ::mkdir(".~boden2.lock", 0755) != 0)
                    std::abort();
                for (const char* name : {"_suche.js", "_neu.html", "_neu.atom", "_neu.json"})
                    puffer.ersetze((std::string("boden") + name).c_str(), bank::groesse(name));
                if (mitSperre && ::rmdir(".~boden2.lock") != 0)
                    std::abort();
            }
            if (mitSperre && ::rmdir(".~boden.html.lock") != 0)
                std::abort();
        });
    }

    QString pfad;
    QByteArray seite;
    bank::Puffer puffer;
    std::unique_ptr<Fenster> fenster;
    bool suche;
    std::mt19937 zufall{7};
    int i = 0;
};

// A folder with k categories; the first start finds no page, the second every one.
struct StartOrdner {
    explicit StartOrdner(int k)
        : k(k)
        , pfad(unterordner(QStringLiteral("start-%1").arg(k)))
        , bodenPfad(unterordner(QStringLiteral("boden-%1").arg(k)))
        , liste(pages::zeilenZuBytes(rubrikenNamen(k))) {
        for (const QString& n : rubrikenNamen(k))
            seiten.push_back(QFile::encodeName(pages::seitenName(n)));
        // What one real start leaves: the sizes of the list, the overview and a placeholder page.
        leeren();
        Fenster f;
        f.starte();
        groesseListe = bank::groesse("_rubriken.txt");
        groesseIndex = bank::groesse("index.html");
        groessePlatzhalter = bank::groesse(seiten.front().constData());
        puffer = std::make_unique<bank::Puffer>(std::max(groesseIndex, groesseListe));
    }
    void leeren() const {
        QDir(pfad).removeRecursively();
        QDir().mkpath(pfad);
        QDir::setCurrent(pfad);
        bank::legeHin("_rubriken.txt", liste, 0644);
    }
    // The start-up as the window's first activation runs it: the sweep of the folder, the list
    // read, rewritten and shown in the selector, the overview, every page created or made
    // read-only.
    double start(bool zweiter) {
        if (!zweiter)
            leeren();
        QDir::setCurrent(pfad);
        auto f = std::make_unique<Fenster>();
        const double ms = bank::dauerMs([&] { f->starte(); });
        f.reset();
        return ms;
    }
    // The list and the overview written once, durably, as the start-up must; on the first start
    // as many files of the placeholder's size created (eight at a time on a share).
    double boden(bool zweiter, bool parallel) {
        QDir(bodenPfad).removeRecursively();
        QDir().mkpath(bodenPfad);
        QDir::setCurrent(bodenPfad);
        return bank::dauerMs([&] {
            puffer->schreibe("_rubriken.txt", groesseListe, true);
            puffer->schreibe("index.html", groesseIndex, true);
            if (zweiter)
                return;
            const auto anlegen = [&](int i) {
                puffer->schreibe(seiten[std::size_t(i)].constData(), groessePlatzhalter, false);
            };
            if (parallel)
                zuAcht(k, anlegen);
            else
                for (int i = 0; i < k; ++i)
                    anlegen(i);
        });
    }

    int k;
    QString pfad, bodenPfad;
    QByteArray liste;
    std::vector<QByteArray> seiten;
    qint64 groesseListe = -1, groesseIndex = -1, groessePlatzhalter = -1;
    std::unique_ptr<bank::Puffer> puffer;
};

// A category list of one line of mb megabytes (no category can be named so), and Musik.
void legeRiesigeZeileAn(int mb) {
    const QString pfad = unterordner(QStringLiteral("riesig"));
    QDir(pfad).removeRecursively();
    QDir().mkpath(pfad);
    QDir::setCurrent(pfad);
    bank::legeHin("_rubriken.txt", QByteArray(qsizetype(mb) << 20, 'x') + "\r\nMusik\r\n", 0644);
}

// The start-up on a list whose one line is a name of megabytes: skipped and named shortened.
double startRiesigeZeile(int mb) {
    legeRiesigeZeileAn(mb);
    auto f = std::make_unique<Fenster>();
    const double ms = bank::dauerMs([&] { f->starte(); });
    f.reset();
    return ms;
}

// Its floor: the list read once and written back once, durably, as the line stays in it.
double startRiesigeZeileBoden(bank::Puffer& puffer, int mb) {
    legeRiesigeZeileAn(mb);
    return bank::dauerMs([&] { puffer.schreibe("_rubriken.txt", puffer.lies("_rubriken.txt"), true); });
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

// The duplicate check as it runs while the link is described, for a link the site does not
// hold: a page of a host that the site holds elsewhere, or that host's start page, which every
// page of this site names and so has to decode.
double dublettensuche(const QStringList& rubriken, const QString& link) {
    return bank::dauerMs([&] {
        if (!dubletten::fundstellen(rubriken, link).isEmpty())
            std::abort();
    });
}

// Its floor: those pages read once.
double dublettensucheBoden(bank::Puffer& puffer, const QStringList& rubriken) {
    return bank::dauerMs([&] {
        for (const QString& rubrik : rubriken)
            if (puffer.lies(QFile::encodeName(pages::seitenName(rubrik)).constData()) <= 0)
                std::abort();
    });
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

double einfuhr(int n, int k) {
    legeEinfuhrAn(n, k);
    return bank::dauerMs(einfuehren);
}

// The floor of an import: every page it leaves, the category list and the overview written
// once, then made durable at once, as nothing the import writes needs to be on disk before the
// next file is (the import's own files are each made durable before they are renamed).
struct EinfuhrBoden {
    EinfuhrBoden(int n, int k) {
        legeEinfuhrAn(n, k);
        einfuehren();
        for (const QString& name : QDir().entryList(QDir::Files)) {
            QFile f(name);
            if (!f.open(QIODevice::ReadOnly))
                std::abort();
            dateien.emplace_back(QFile::encodeName(name), f.readAll());
        }
        QDir::setCurrent(ordner().path());
    }
    double operator()() const {
        const QString boden = ordner().path() + "/boden";
        QDir(boden).removeRecursively();
        QDir().mkpath(boden);
        QDir::setCurrent(boden);
        const double ms = bank::dauerMs([&] {
            for (const auto& [name, bytes] : dateien) {
                const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                if (fd < 0 || ::write(fd, bytes.constData(), std::size_t(bytes.size())) != bytes.size())
                    std::abort();
                ::close(fd);
            }
            const int ordnerFd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (ordnerFd < 0 || ::syncfs(ordnerFd) != 0)
                std::abort();
            ::close(ordnerFd);
        });
        QDir::setCurrent(ordner().path());
        return ms;
    }
    std::vector<std::pair<QByteArray, QByteArray>> dateien;
};

void zeilenLokal(bank::Wechsel& w) {
    // The button on a site of k categories into a page of n entries, the first press included.
    for (const auto& [k, n, runden] : {std::tuple{1'000, 100, 15}, std::tuple{1'000, 10'000, 11},
                                       std::tuple{1'000, 100'000, 7}, std::tuple{10'000, 100, 11}}) {
        const std::string name =
            "button: entry, " + std::to_string(n) + " entries, " + std::to_string(k) + " categories";
        if (!w.gewaehlt(name))
            continue;
        auto site = std::make_shared<EintragsSite>(k, n);
        w.reihe(
            name, runden, {}, [site] { return site->druecke(); }, [site] { return site->boden(false); });
    }
    // With the readers' search on: the page, its data script, the list and the newest links.
    for (const auto& [k, n, runden] : {std::tuple{1'000, 100, 15}, std::tuple{1'000, 100'000, 7}}) {
        const std::string name = "button: entry, search on, " + std::to_string(n) + " entries, " +
                                 std::to_string(k) + " categories";
        if (!w.gewaehlt(name))
            continue;
        auto site = std::make_shared<EintragsSite>(k, n, true);
        w.reihe(
            name, runden, {}, [site] { return site->druecke(); }, [site] { return site->boden(false); });
        const std::string alle = name + ", against every file it leaves";
        if (w.gewaehlt(alle))
            w.reihe(
                alle, runden, {}, [site] { return site->druecke(); },
                [site] { return site->boden(false, true); });
    }
    for (const int k : {10, 1'000, 10'000})
        for (const bool zweiter : {false, true}) {
            const std::string name = "start-up, " + std::to_string(k) + " categories, " +
                                     (zweiter ? "second start" : "first start");
            if (!w.gewaehlt(name))
                continue;
            auto o = std::make_shared<StartOrdner>(k);
            if (zweiter)
                o->start(false);
            w.reihe(
                name, k >= 10'000 ? 5 : 9, {}, [o, zweiter] { return o->start(zweiter); },
                [o, zweiter] { return o->boden(zweiter, false); });
        }
    for (const bool startseite : {false, true}) {
        const std::string name = std::string("duplicate look, 1,000 pages, ") +
                                 (startseite ? "the host's start page" : "a link on no page");
        if (!w.gewaehlt(name))
            continue;
        const QStringList rubriken = legeSeitenAn(1'000, 100);
        const QString link = startseite ? QStringLiteral("http://www.example.org")
                                        : QStringLiteral("http://www.example.org/rubrik1/seite/neu.html");
        auto puffer = std::make_shared<bank::Puffer>(1 << 20);
        w.reihe(
            name, 9, {}, [rubriken, link] { return dublettensuche(rubriken, link); },
            [puffer, rubriken] { return dublettensucheBoden(*puffer, rubriken); });
    }
    if (w.gewaehlt("start-up, category list of one 50 MB line")) {
        auto puffer = std::make_shared<bank::Puffer>((qint64(50) << 20) + 4096);
        w.reihe(
            "start-up, category list of one 50 MB line", 3, {}, [] { return startRiesigeZeile(50); },
            [puffer] { return startRiesigeZeileBoden(*puffer, 50); });
    }
    for (const auto& [n, k, name] :
         {std::tuple{50'000, 500, "bookmark import, 50,000 bookmarks in 500 folders"},
          std::tuple{20'000, 0, "bookmark import, 20,000 folders each in the one before"}}) {
        if (!w.gewaehlt(name))
            continue;
        auto boden = std::make_shared<EinfuhrBoden>(n, k);
        const int anzahl = n, ordner = k;
        w.reihe(
            name, 3, {}, [anzahl, ordner] { return einfuhr(anzahl, ordner); },
            [boden] { return (*boden)(); });
    }
}

// On a share: 100 categories, the first start creating every page, and the button into a page
// of 100 entries, each against its floor through the same mount.
void zeilenGeteilt(bank::Wechsel& w) {
    const std::string start = "share: start-up, 100 categories, first start";
    if (w.gewaehlt(start)) {
        auto o = std::make_shared<StartOrdner>(100);
        w.reihe(
            start, 5, {}, [o] { return o->start(false); }, [o] { return o->boden(false, true); });
    }
    const std::string zweiter = "share: start-up, 100 categories, second start";
    if (w.gewaehlt(zweiter)) {
        auto o = std::make_shared<StartOrdner>(100);
        o->start(false);
        w.reihe(
            zweiter, 5, {}, [o] { return o->start(true); }, [o] { return o->boden(true, true); });
    }
    for (const bool suche : {false, true}) {
        const std::string eintrag = std::string("share: button: entry, ") + (suche ? "search on, " : "") +
                                    "100 entries, 100 categories";
        if (!w.gewaehlt(eintrag))
            continue;
        auto site = std::make_shared<EintragsSite>(100, 100, suche);
        w.reihe(
            eintrag, 9, {}, [site] { return site->druecke(); }, [site] { return site->boden(true); });
        if (suche && w.gewaehlt(eintrag + ", against every file it leaves"))
            w.reihe(
                eintrag + ", against every file it leaves", 9, {}, [site] { return site->druecke(); },
                [site] { return site->boden(true, true); });
    }
}

// Peak memory of one entry into a page of 100,000 entries on the site of 1,000 categories,
// against a process that started the same window on that site and entered nothing.
int speicher() {
    EintragsSite site(1'000, 100'000);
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
        f.form->dublettenSucheAbwarten();
        f.druecke();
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
    bank::Wechsel w(argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--teilen")
            basis() = QString::fromLocal8Bit(argv[i + 1]);
    if (basis().isEmpty())
        zeilenLokal(w);
    else
        zeilenGeteilt(w);
    QDir::setCurrent(QDir::tempPath());
    w.tabelle();
    return 0;
}
