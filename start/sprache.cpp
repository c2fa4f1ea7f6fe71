#include "sprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace start {

QString spracheFuer(const QStringList& sprachen) {
    for (const QString& name : sprachen) {
        const QLocale::Language sprache = QLocale(name).language();
        if (sprache == QLocale::English)
            return QStringLiteral("en");
        if (sprache == QLocale::German)
            return QStringLiteral("de");
    }
    return QStringLiteral("de");
}

namespace {

void installiere(const QString& datei, const QString& ordner) {
    auto* uebersetzung = new QTranslator(QCoreApplication::instance());
    if (uebersetzung->load(datei, ordner))
        QCoreApplication::installTranslator(uebersetzung);
    else
        delete uebersetzung;
}

} // namespace

QString spracheLaden() {
    const QString sprache = spracheFuer(QLocale::system().uiLanguages());
    if (sprache == u"de") {
        // Where the distribution's Qt translations are installed they cover Qt's own dialogs;
        // ours come last, so they take precedence and the command line reads the same everywhere.
        installiere(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        installiere(QStringLiteral("qt_de"), QStringLiteral(":/uebersetzungen"));
    } else {
        installiere(QStringLiteral("zeigerle_en"), QStringLiteral(":/uebersetzungen"));
    }
    return sprache;
}

} // namespace start
