#include "sprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QList>
#include <QPointer>
#include <QTranslator>

#include <utility>

namespace start {

QString spracheFuer(const QStringList& sprachen) {
    for (const QString& name : sprachen) {
        const QLocale::Language sprache = QLocale(name).language();
        if (sprache == QLocale::English)
            return QStringLiteral("en");
        if (sprache == QLocale::German)
            return QStringLiteral("de");
    }
    return QStringLiteral("en");
}

namespace {

QList<QPointer<QTranslator>>& installierte() {
    static QList<QPointer<QTranslator>> liste;
    return liste;
}

void installiere(const QString& datei, const QString& ordner) {
    auto* uebersetzung = new QTranslator(QCoreApplication::instance());
    if (uebersetzung->load(datei, ordner)) {
        QCoreApplication::installTranslator(uebersetzung);
        installierte().append(uebersetzung);
    } else {
        delete uebersetzung;
    }
}

} // namespace

QString spracheLaden(const QStringList& sprachen) {
    for (const QPointer<QTranslator>& alt : std::as_const(installierte()))
        delete alt.data(); // which takes it out of the application
    installierte().clear();
    QString sprache = spracheFuer(sprachen);
    if (sprache == u"de") {
        // Qt's own dialogs (folder, open, save) in the distribution's translations, which the
        // package depends on; ours come last, so they take precedence and the command line reads
        // the same everywhere.
        installiere(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        installiere(QStringLiteral("qt_de"), QStringLiteral(":/uebersetzungen"));
        installiere(QStringLiteral("zeigerle_de"), QStringLiteral(":/uebersetzungen"));
    } else {
        installiere(QStringLiteral("zeigerle_en"), QStringLiteral(":/uebersetzungen"));
    }
    return sprache;
}

} // namespace start
