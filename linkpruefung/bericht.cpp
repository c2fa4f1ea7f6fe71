#include "bericht.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace linkpruefung {

namespace {

QString feld(QString text) {
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

constexpr Art alleArten[] = {Art::InOrdnung, Art::Umgezogen, Art::Tot, Art::Unklar, Art::NichtPruefbar};

} // namespace

QList<Befund> befundeAus(const QList<Fundstelle>& fundstellen, const QHash<QString, Ergebnis>& ergebnisse) {
    QList<Befund> befunde;
    befunde.reserve(fundstellen.size());
    for (const Fundstelle& f : fundstellen) {
        const auto e = ergebnisse.constFind(f.link);
        if (e != ergebnisse.cend())
            befunde.append({f, *e});
    }
    return befunde;
}

Zaehlung zaehle(const QList<Befund>& befunde, int seiten) {
    Zaehlung z;
    z.links = int(befunde.size());
    z.seiten = seiten;
    for (const Befund& b : befunde)
        ++z.jeArt[size_t(b.ergebnis.art)];
    return z;
}

QString berichtZeile(const Befund& b, Uebersetzer u) {
    const Ergebnis& e = b.ergebnis;
    const QString ziel = e.art == Art::Umgezogen ? e.neuerLink : e.endAdresse;
    return QStringList{feld(b.fundstelle.seite), feld(ergebnisText(e, u)),
                       e.status ? QString::number(e.status) : QStringLiteral("-"), feld(b.fundstelle.link),
                       feld(ziel)}
        .join(u'\t');
}

QString zusammenfassung(const Zaehlung& z, Uebersetzer u) {
    const auto text = [u](const char* quelle) { return u ? u(quelle) : QString::fromUtf8(quelle); };
    QStringList teile;
    for (Art art : alleArten)
        teile << QStringLiteral("%1 %2").arg(z.anzahl(art)).arg(artText(art, u));
    // German also without a translator (the command line's JSON run and the tests), where a "%n"
    // text would find no plural forms; the translation takes each form on its own.
    const QString links = z.links == 1 ? text(QT_TRANSLATE_NOOP("linkpruefung", "1 Link"))
                                       : text(QT_TRANSLATE_NOOP("linkpruefung", "%1 Links")).arg(z.links);
    const QString seiten = z.seiten == 1 ? text(QT_TRANSLATE_NOOP("linkpruefung", "1 Seite"))
                                         : text(QT_TRANSLATE_NOOP("linkpruefung", "%1 Seiten")).arg(z.seiten);
    return text(QT_TRANSLATE_NOOP("linkpruefung", "%1 auf %2: %3"))
        .arg(links, seiten, teile.join(QStringLiteral(", ")));
}

QByteArray alsJson(const QList<Befund>& befunde, const Zaehlung& z, const QStringList& fehler) {
    QJsonArray links;
    for (const Befund& b : befunde) {
        const Ergebnis& e = b.ergebnis;
        QJsonObject o{{"seite", b.fundstelle.seite},
                      {"zeile", b.fundstelle.zeile},
                      {"beschreibung", b.fundstelle.beschreibung},
                      {"link", b.fundstelle.link},
                      {"ergebnis", artText(e.art)},
                      {"grund", grundText(e.grund, e.detail)},
                      {"status", e.status},
                      {"endadresse", e.endAdresse}};
        if (e.art == Art::Umgezogen)
            o.insert("neuerLink", e.neuerLink);
        links.append(o);
    }
    QJsonObject anzahl;
    for (Art art : alleArten)
        anzahl.insert(artText(art), z.anzahl(art));
    const QJsonObject wurzel{{"links", links},
                             {"seiten", z.seiten},
                             {"anzahl", anzahl},
                             {"fehler", QJsonArray::fromStringList(fehler)}};
    return QJsonDocument(wurzel).toJson(QJsonDocument::Indented);
}

} // namespace linkpruefung
