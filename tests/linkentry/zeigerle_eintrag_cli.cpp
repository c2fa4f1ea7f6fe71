// Enters N distinct links into one page through the same code path as the window's button,
// so that several of these at once show whether concurrent writers lose entries.
//
//   zeigerle_eintrag_cli <folder> <category> <prefix> <count> [--ohne-sperre]
//
// Entry i has the description "<prefix> <i>" (i zero-padded to six digits) and the link
// "https://example.invalid/<prefix>/<i>". --ohne-sperre switches the page lock off.

#include "dateifehler.h"
#include "seite.h"
#include "sperre.h"
#include "website.h"
#include "zeilenliste.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList argumente = app.arguments().mid(1);
    const bool ohneSperre = argumente.removeAll(QStringLiteral("--ohne-sperre")) > 0;
    bool zahl = false;
    const int anzahl = argumente.value(3).toInt(&zahl);
    if (argumente.size() != 4 || !zahl || anzahl < 0) {
        std::fputs("usage: zeigerle_eintrag_cli <folder> <category> <prefix> <count> [--ohne-sperre]\n",
                   stderr);
        return 2;
    }
    if (!QDir::setCurrent(argumente[0])) {
        std::fprintf(stderr, "cannot enter folder %s\n", qPrintable(argumente[0]));
        return 2;
    }
    const QString rubrik = argumente[1];
    const QString praefix = argumente[2];
    pages::SeitenSperre::setzeAktiv(!ohneSperre);

    pages::Zeilenliste unsort(pages::Zeilenliste::Art::Unsortiert);
    pages::Zeilenliste sort(pages::Zeilenliste::Art::Sortiert);
    pages::Website werk(unsort, sort);
    werk.sitzung = {QStringLiteral("Zeigerle 1.0"),
                    QStringLiteral("Absender: ") + praefix + QStringLiteral(" an cli")};
    try {
        for (int i = 0; i < anzahl; ++i) {
            const QString nummer = QStringLiteral("%1").arg(i, 6, 10, QChar(u'0'));
            werk.linkEintragen({rubrik}, rubrik,
                               QStringLiteral("https://example.invalid/") + praefix + u'/' + nummer,
                               praefix + u' ' + nummer);
        }
    } catch (const pages::DateiFehler& f) {
        std::fprintf(stderr, "%s\n", f.text().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
