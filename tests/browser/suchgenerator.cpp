// Writes a site with the readers' search on through the programs' own code, for the browser
// test and the search benchmark.
// usage: suchgenerator <folder>                    the test's small site
//        suchgenerator <folder> <entries> <categories>   a large one of generated entries

#include "dateien.h"
#include "seite.h"
#include "suche.h"
#include "website.h"
#include "zeitstempel.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

#include <cstdio>

namespace {

QDateTime g_zeit(QDate(2026, 12, 15), QTime(9, 0, 0));

void schreibeListe(const QStringList& rubriken) {
    pages::schreibeDatei(pages::rubrikenDatei, pages::zeilenZuBytes(rubriken));
}

void kleineSite(pages::Website& site) {
    schreibeListe({QStringLiteral("1 Musik"), QStringLiteral("2 Sport"), QStringLiteral("3 Wetter")});
    const QStringList rubriken = site.start();
    site.linkEintragen(rubriken, QStringLiteral("1 Musik"), QStringLiteral("http://chor.example/"),
                       QStringLiteral("Chor München"));
    site.linkEintragen(rubriken, QStringLiteral("1 Musik"), QStringLiteral("http://orgel.example/dom"),
                       QStringLiteral("Orgelkonzert im Dom"));
    site.linkEintragen(rubriken, QStringLiteral("2 Sport"), QStringLiteral("http://lauf.example/"),
                       QStringLiteral("Straßenlauf Köln"));
    site.linkEintragen(rubriken, QStringLiteral("2 Sport"),
                       QStringLiteral("http://boese.example/?a=\"b\"&c=<d>"),
                       QStringLiteral("Böse </script><script>window.boese = 1</script> \"Zitat\" 'x' <!--"));
    // An older program let script links into a page; the search shows them as text only.
    site.seiteErgaenzen(QStringLiteral("2 Sport"), [&](const QStringList&) {
        return QStringList{pages::eintragszeile(QStringLiteral("Skriptlink Turnier"),
                                                QStringLiteral("javascript:window.boese = 2"),
                                                site.sitzung.absenderText + u' ' + pages::zeitstempel())};
    });
    suche::anschalten(site);
    // After the switch, as any day: the entry is found too.
    site.linkEintragen(rubriken, QStringLiteral("3 Wetter"), QStringLiteral("http://wetter.example/muenchen"),
                       QStringLiteral("Wetter in Muenchen"));
}

void grosseSite(pages::Website& site, int eintraege, int kategorien) {
    static const QStringList woerter = {
        QStringLiteral("München"),  QStringLiteral("Straße"),    QStringLiteral("Köln"),
        QStringLiteral("Bäckerei"), QStringLiteral("Wetter"),    QStringLiteral("Konzert"),
        QStringLiteral("Zeitung"),  QStringLiteral("Fußball"),   QStringLiteral("Rezepte"),
        QStringLiteral("Garten"),   QStringLiteral("Übersicht"), QStringLiteral("Nachrichten"),
        QStringLiteral("Bahn"),     QStringLiteral("Schule"),    QStringLiteral("Verein"),
        QStringLiteral("Software"),
    };
    QRandomGenerator zufall(42);
    QStringList rubriken;
    for (int k = 0; k < kategorien; ++k)
        rubriken << QStringLiteral("%1 Rubrik %2").arg(k % 9 + 1).arg(k, 4, 10, QLatin1Char('0'));
    schreibeListe(rubriken);
    site.start();
    const QStringList kopf =
        pages::seitenKopf(pages::KopfArt::Unter,
                          {site.sitzung.titel, site.sitzung.absenderText, QString(), pages::zeitstempel()});
    for (int k = 0; k < kategorien; ++k) {
        QStringList zeilen;
        const int n = eintraege / kategorien + (k < eintraege % kategorien ? 1 : 0);
        for (int i = 0; i < n; ++i) {
            QString text;
            for (int w = 0; w < 5; ++w)
                text += woerter[int(zufall.bounded(woerter.size()))] + u' ';
            text += QString::number(zufall.bounded(100000));
            const QString link = QStringLiteral("https://www.example.org/%1/%2?seite=%3")
                                     .arg(k)
                                     .arg(i)
                                     .arg(zufall.bounded(1000));
            const QString wer =
                QStringLiteral("Absender: u%1 an PC%2 ").arg(zufall.bounded(20)).arg(zufall.bounded(50)) +
                pages::zeitstempelAus(1765000000 + qint64(zufall.bounded(10000000)));
            zeilen << pages::eintragszeile(text, link, wer);
        }
        pages::sortiere(zeilen);
        pages::speichereSeite(pages::zeilenZuBytes(kopf + zeilen + pages::seitenFuss()),
                              pages::seitenName(rubriken[k]));
    }
    suche::anschalten(site);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 4) {
        std::fprintf(stderr, "usage: suchgenerator <folder> [<entries> <categories>]\n");
        return 2;
    }
    QDir().mkpath(args[1]);
    if (!QDir::setCurrent(args[1]))
        return 2;
    pages::setzeUhr([] { return g_zeit = g_zeit.addSecs(60); });
    suche::einschalten();
    pages::Website site;
    site.sitzung = {QStringLiteral("Zeigerle 1.0"), QStringLiteral("Absender: u1 an PC7")};
    if (args.size() == 2)
        kleineSite(site);
    else
        grosseSite(site, args[2].toInt(), args[3].toInt());
    return 0;
}
