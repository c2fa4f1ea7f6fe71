#include "befehlszeile.h"

#include "dateien.h"
#include "plattform.h"
#include "seite.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <cerrno>
#include <cstring>

namespace start {

namespace {

const QString schluesselLetzterOrdner = QStringLiteral("letzterOrdner");

// Both programs share one settings file: the administrator works on the same sites.
QSettings einstellungen() {
    return QSettings(QStringLiteral("zeigerle"), QStringLiteral("zeigerle"));
}

QString fehlerZeile(const char* programm, const QString& text) {
    return QString::fromUtf8(programm) + QStringLiteral(": ") + text + u'\n';
}

Aufruf fehler(const char* programm, const QString& text) {
    Aufruf a;
    a.ende = aufrufFehler;
    a.meldung =
        fehlerZeile(programm, text) +
        QCoreApplication::translate("start", "Mehr dazu: %1 --help").arg(QString::fromUtf8(programm)) + u'\n';
    return a;
}

} // namespace

Aufruf befehlszeile(const QStringList& argumente, const Programm& programm) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("start", programm.beschreibung));
    const QCommandLineOption hilfe({QStringLiteral("h"), QStringLiteral("help")},
                                   QCoreApplication::translate("start", "Zeigt diese Hilfe."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QCoreApplication::translate("start", "Zeigt die Version."));
    const QCommandLineOption waehlen(QStringLiteral("ordner-waehlen"),
                                     QCoreApplication::translate("start",
                                                                 "Fragt im Ordnerdialog nach dem Ordner "
                                                                 "der Seite, vorgeschlagen ist der "
                                                                 "zuletzt benutzte."));
    parser.addOptions({hilfe, version, waehlen});
    QList<QCommandLineOption> eigene;
    for (const Schalter& s : programm.schalter)
        eigene.append({QString::fromUtf8(s.name), QCoreApplication::translate("start", s.beschreibung)});
    parser.addOptions(eigene);
    parser.addPositionalArgument(
        QCoreApplication::translate("start", "ORDNER"),
        QCoreApplication::translate("start", "Ordner der Seite; ohne ihn das Arbeitsverzeichnis."),
        QCoreApplication::translate("start", "[ORDNER]"));

    if (!parser.parse(argumente))
        return fehler(programm.name, parser.errorText());
    Aufruf aufruf;
    if (parser.isSet(hilfe)) {
        aufruf.ende = 0;
        aufruf.ausgabe = parser.helpText();
        return aufruf;
    }
    if (parser.isSet(version)) {
        aufruf.ende = 0;
        aufruf.ausgabe = QString::fromUtf8(programm.name) + u' ' + QStringLiteral(ZEIGERLE_VERSION) + u'\n';
        return aufruf;
    }
    const QStringList ordner = parser.positionalArguments();
    if (ordner.size() > 1)
        return fehler(programm.name, QCoreApplication::translate("start", "Nur ein Ordner, bitte."));
    aufruf.ordnerWaehlen = parser.isSet(waehlen);
    if (!ordner.isEmpty() && aufruf.ordnerWaehlen)
        return fehler(programm.name,
                      QCoreApplication::translate("start", "Entweder ein Ordner oder --ordner-waehlen."));
    aufruf.ordner = ordner.value(0);
    for (const QCommandLineOption& s : eigene)
        if (parser.isSet(s))
            aufruf.schalter << s.names().first();
    return aufruf;
}

std::optional<QString> ordnerBetreten(const QString& ordner) {
    if (const int grund = pages::plattform::wechsleOrdner(ordner); grund != 0) {
        switch (grund) {
        case ENOENT:
            return QCoreApplication::translate("start", "Den Ordner „%1“ gibt es nicht.").arg(ordner);
        case ENOTDIR:
            return QCoreApplication::translate("start", "„%1“ ist kein Ordner.").arg(ordner);
        case EACCES:
            return QCoreApplication::translate("start",
                                               "In den Ordner „%1“ darf dieser Benutzer nicht wechseln.")
                .arg(ordner);
        default:
            return QCoreApplication::translate("start", "In den Ordner „%1“ lässt sich nicht wechseln: %2")
                .arg(ordner, QString::fromLocal8Bit(std::strerror(grund)));
        }
    }
    return std::nullopt;
}

bool seiteVorhanden() {
    return pages::dateiExistiert(pages::rubrikenDatei);
}

bool seiteAnnehmen(const std::function<bool(const QString& frage)>& neuAnlegen) {
    if (!seiteVorhanden()) {
        // A folder picked by mistake must not become a site, nor the next start's proposal.
        const QString frage =
            QCoreApplication::translate("start", "Im Ordner „%1“ gibt es noch keine Linksammlung (keine "
                                                 "_rubriken.txt).")
                .arg(QDir::currentPath()) +
            u'\n' +
            QCoreApplication::translate("start", "Hier eine neue anlegen? Die Rubriken stehen dann in "
                                                 "_rubriken.txt, eine je Zeile.");
        if (!neuAnlegen(frage))
            return false;
        pages::legeAnFallsFehlt(pages::rubrikenDatei, {});
    }
    einstellungen().setValue(schluesselLetzterOrdner, QDir::currentPath());
    return true;
}

QString letzterOrdner() {
    return einstellungen().value(schluesselLetzterOrdner).toString();
}

} // namespace start
