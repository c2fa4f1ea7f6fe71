#include "seitenbearbeitung.h"

#include "dateien.h"
#include "seite.h"
#include "sperre.h"

#include <QDir>
#include <QDirIterator>

namespace editor {

QStringList seitenImOrdner() {
    QStringList namen;
    QDirIterator it(QDir::currentPath(), {QStringLiteral("*.html")},
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (!name.endsWith(u".html", Qt::CaseInsensitive))
            continue;
        if (name == seiten::indexSeite || name == seiten::hilfeSeite)
            continue;
        namen << name;
    }
    return namen;
}

Spalten spaltenAus(const QStringList& zeilen) {
    Spalten s;
    s.links.reserve(zeilen.size());
    s.beschreibungen.reserve(zeilen.size());
    s.absender.reserve(zeilen.size());
    for (const QString& zeile : zeilen) {
        if (!seiten::istEintrag(zeile))
            continue;
        seiten::Eintrag e = seiten::zerlegeEintrag(zeile);
        s.links << std::move(e.link);
        s.beschreibungen << std::move(e.beschreibung);
        s.absender << std::move(e.absender);
    }
    return s;
}

GeladeneSeite ladeSeite(const QString& name) {
    GeladeneSeite seite;
    seite.bytes = seiten::leseDatei(name);
    seite.original = seiten::zeilenAusBytes(seite.bytes);
    seite.spalten = spaltenAus(seite.original);
    return seite;
}

void adminSeitenKopf(seiten::Zeilenliste& unsort, const QString& stempel) {
    unsort.clear();
    unsort.addAll(seiten::adminSeitenKopf(anwendungsTitel, stempel));
}

void seitenFuss(seiten::Zeilenliste& unsort) {
    unsort.addAll(seiten::seitenFuss());
}

void eintraegeEinordnen(const Spalten& spalten, seiten::Zeilenliste& unsort, seiten::Zeilenliste& sort) {
    if (spalten.links.isEmpty()) {
        unsort.add(seiten::platzhalterZeile);
        return;
    }
    for (qsizetype i = 0; i < spalten.links.size(); ++i)
        sort.add(seiten::eintragszeile(spalten.beschreibungen.value(i), spalten.links[i],
                                       QStringLiteral("Absender: ") + spalten.absender.value(i)));
    unsort.addAll(sort.zeilen());
}

void seiteZusammensetzen(const Spalten& spalten, const QString& stempel, seiten::Zeilenliste& unsort,
                         seiten::Zeilenliste& sort) {
    unsort.clear();
    sort.clear();
    adminSeitenKopf(unsort, stempel);
    eintraegeEinordnen(spalten, unsort, sort);
    seitenFuss(unsort);
}

namespace {

// Asks the file server, not a cache, as a network folder may hold another computer's entry.
bool unveraendert(const QString& name, const Stand& stand) {
    if (name != stand.name)
        return !seiten::dateiExistiert(name);
    if (!seiten::dateiExistiert(name))
        return false;
    const QByteArray jetzt = seiten::leseDatei(name);
    if (stand.bytes) {
        if (jetzt == *stand.bytes)
            return true;
    } else if (jetzt == seiten::zeilenZuBytes(stand.zeilen) && seiten::ueberstehenRundreise(stand.zeilen)) {
        // Lines that write back exactly are equal exactly when their bytes are.
        return true;
    }
    // Other bytes may still read as the same lines (line ends, NULs).
    return seiten::zeilenAusBytes(jetzt) == stand.zeilen;
}

} // namespace

Speicherung schreibeSeite(const QString& name, const seiten::Zeilenliste& seite, Stand& stand) {
    const seiten::SeitenSperre sperre(name);
    if (!unveraendert(name, stand))
        return Speicherung::InzwischenGeaendert;
    const QByteArray inhalt = seiten::zeilenZuBytes(seite.zeilen());
    seiten::speichereSeite(inhalt, name);
    // As a later read will see it, so the next save compares like with like.
    stand = {name,
             seiten::ueberstehenRundreise(seite.zeilen()) ? seite.zeilen() : seiten::zeilenAusBytes(inhalt),
             inhalt};
    return Speicherung::Geschrieben;
}

} // namespace editor
