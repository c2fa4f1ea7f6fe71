// Pictures of the editor's link check for the README: a small site whose links lead to hosts
// of the loopback fleet (named through the resolver seam), checked by the real editor, its
// window with the marks and the results window grabbed, then the window enlarged. With
// --dunkel, the window with its marks under a dark palette.
//   QT_QPA_PLATFORM=offscreen ergebnisfenster_bild docs/
//   QT_QPA_PLATFORM=offscreen ergebnisfenster_bild --dunkel docs/
#include "bilder.h"
#include "dialoge.h"
#include "editor/tform1.h"
#include "ergebnisfenster.h"
#include "linkpruefung_editor.h"
#include "seite.h"
#include "testflotte.h"
#include "zeilenliste.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

using bilder::warteBis;

void schreibe(const QString& name, const QByteArray& inhalt) {
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly))
        std::abort();
    f.write(inhalt);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool dunkel = argc > 2 && QByteArray(argv[1]) == "--dunkel";
    if (argc < 2 || (argc > 2 && !dunkel)) {
        std::fprintf(stderr, "usage: ergebnisfenster_bild [--dunkel] FOLDER\n");
        return 2;
    }
    const QString ziel = QDir(QString::fromLocal8Bit(argv[argc - 1])).absolutePath();
    if (dunkel)
        QApplication::setPalette(bilder::dunklePalette());

    // Hosts of the fleet under the names the links use; port 80 where this user may listen.
    Testflotte flotte;
    QHash<QString, QHostAddress> namen;
    QHash<QString, quint16> ports;
    const auto host = [&](const QString& name, const Drehbuch& d) {
        const QHostAddress adresse(QStringLiteral("127.0.0.%1").arg(namen.size() + 2));
        int h = flotte.neuerHostAuf(adresse, 80, d);
        if (h < 0)
            h = flotte.neuerHostAuf(adresse, 0, d);
        namen.insert(name, adresse);
        ports.insert(name, quint16(QUrl(flotte.url(h)).port()));
        const quint16 port = ports[name];
        return QStringLiteral("http://%1%2")
            .arg(name, port == 80 ? QString() : QStringLiteral(":%1").arg(port));
    };
    const QString konzerte = host("www.konzerte.example", immer(200));
    const QString noten = host("noten.example", immer(404));
    const QString orchesterNeu = host("www.orchester.example", immer(200));
    const QString orchester =
        host("orchester.example", immer(301, {"Location: " + orchesterNeu.toLatin1() + "/"}));
    const QString radio = host("radio.example", immer(503));
    const QString verein = host("verein.example", immer(410));
    const QString liga = host("liga.example", immer(429, {"Retry-After: 3600"}));
    const QString wetter = host("wetter.example", [](const QByteArray& m, const QByteArray&, int) {
        return Skriptantwort{m == "HEAD" ? 405 : 200};
    });
    LinkpruefungImEditor::aufloeser() =
        [namen](const QString& name, QObject* kontext,
                const std::function<void(const linkpruefung::Aufloesung&)>& fertig) {
            const auto a = namen.constFind(name);
            const linkpruefung::Aufloesung antwort =
                a == namen.cend() ? linkpruefung::Aufloesung{linkpruefung::Aufloesung::Art::Unbekannt, {}}
                                  : linkpruefung::Aufloesung{linkpruefung::Aufloesung::Art::Gefunden, {*a}};
            QTimer::singleShot(0, kontext, [fertig, antwort] { fertig(antwort); });
        };
    linkpruefung::Einstellungen& e = LinkpruefungImEditor::einstellungen();
    e.pauseMs = 100;

    QTemporaryDir ordner;
    QDir::setCurrent(ordner.path());
    const QString titel = QStringLiteral("Absender: anna an PC7 14.12.2026 18:00:00");
    const auto seite = [&](const QString& rubrik, const QList<std::pair<QString, QString>>& eintraege) {
        pages::Zeilenliste sort(pages::Zeilenliste::Art::Sortiert);
        for (const auto& [beschreibung, link] : eintraege)
            sort.add(pages::eintragszeile(beschreibung, link, titel));
        schreibe(
            pages::seitenName(rubrik),
            pages::zeilenZuBytes(pages::seitenKopf(pages::KopfArt::Unter,
                                                   {"Zeigerle 1.0", "Absender: anna an PC7", rubrik, "x"}) +
                                 sort.zeilen() + pages::seitenFuss()));
    };
    schreibe("_rubriken.txt", "1 Musik\r\n2 Sport\r\n3 Wetter\r\n");
    schreibe("Satzung.pdf", "%PDF");
    seite("1 Musik", {{"Konzertkalender", konzerte + "/kalender"},
                      {"Notenarchiv", noten + "/archiv/"},
                      {"Orchester", orchester + "/"},
                      {"Radio live", radio + "/live"},
                      {"Chor", "http://chor.example/"},
                      {"Liederbuch", "Liederbuch.pdf"},
                      {"Kontakt", "mailto:musik@example.org"}});
    seite("2 Sport", {{"Verein", verein + "/"}, {"Tabelle", liga + "/tabelle"}, {"Satzung", "Satzung.pdf"}});
    seite("3 Wetter", {{"Vorhersage", wetter + "/heute"}});

    gui::setzeDialogSeam([](const gui::Dialog&) { return false; });
    gui::setzeTitel(QStringLiteral("ZeigerleEditor"));
    editor::TForm1 form;
    form.show();
    if (!warteBis([&] { return form.windowTitle() == u"ZeigerleEditor 1.0"; }))
        return 1;
    auto* dateien = form.findChild<QComboBox*>(QStringLiteral("CB_dateien"));
    dateien->setCurrentIndex(dateien->findText(QStringLiteral("1 Musik.html")));
    form.findChild<QAction*>(QStringLiteral("A_AlleSeitenPruefen"))->trigger();
    auto* fenster = form.findChild<ErgebnisFenster*>(QStringLiteral("Ergebnisse"));
    if (!warteBis([&] { return fenster->isVisible(); }))
        return 1;
    auto* tabelle = fenster->findChild<QTableWidget*>(QStringLiteral("TW_ergebnisse"));
    for (int r = 0; r < tabelle->rowCount(); ++r)
        if (tabelle->item(r, ErgebnisFenster::Beschreibung)->text() == u"Orchester")
            tabelle->selectRow(r);
    fenster->resize(1040, 330);
    warteBis([] { return false; }, 300);

    QDir().mkpath(ziel);
    bool ok = true;
    if (dunkel) {
        ok = form.grab().save(ziel + QStringLiteral("/editor-dunkel.png"));
    } else {
        ok = fenster->grab().save(ziel + QStringLiteral("/ergebnisfenster.png")) &&
             form.grab().save(ziel + QStringLiteral("/editor-markierungen.png"));
        // Enlarged, the columns and the raw lines take the room.
        fenster->hide();
        form.resize(1280, 620);
        warteBis([] { return false; }, 300);
        ok = ok && form.grab().save(ziel + QStringLiteral("/editor-vergroessert.png"));
    }
    std::printf("%s\n", ok ? "written" : "not written");
    return ok ? 0 : 1;
}
