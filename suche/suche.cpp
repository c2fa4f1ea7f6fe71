#include "suche.h"

#include "dateien.h"
#include "dateifehler.h"
#include "neueste.h"
#include "ordnerliste.h"
#include "sammlung.h"
#include "seite.h"
#include "seitenbild.h"
#include "sperre.h"
#include "suchdaten.h"
#include "suchseite.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <atomic>
#include <optional>

namespace suche {

namespace {

// The search's line of the overview: a plain form, so it works without a script, from a
// folder and from a server alike.
QStringList uebersichtZeilen() {
    return {QStringLiteral(
        "<form action=\"_suche.html\" method=\"get\"><label for=\"q\">Links suchen:</label> "
        "<input type=\"search\" id=\"q\" name=\"q\"> <input type=\"submit\" value=\"Suchen\"> "
        "<a href=\"_neu.html\">Die neuesten Links</a> <a href=\"_neu.atom\">(Feed)</a></form>")};
}

void schreibeFallsAnders(const QString& name, const QByteArray& inhalt) {
    if (pages::dateiExistiert(name) && pages::leseDatei(name) == inhalt)
        return;
    pages::schreibeDatei(name, inhalt);
}

void entferne(const QString& name) {
    QFile::remove(name);
}

// The page's modification time against its data script's, both as the folder lists them.
QHash<QString, qint64> zeitenImOrdner() {
    QHash<QString, qint64> zeiten;
    const QFileInfoList liste =
        QDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& i : liste)
        zeiten.insert(i.fileName(), i.lastModified().toMSecsSinceEpoch());
    return zeiten;
}

// Whether the last data script written left the collection too far behind: made again once the
// page's lock is given back.
std::atomic<bool> g_sammeln = false;

// The category's data script from its page's bytes, and its mark, for the list. An entry at a
// time into a buffer kept from the write before: a page's entries decoded at once, or a fresh
// script of its size, cost more in fresh memory than the work. neueste, where given, is shown
// every entry.
QByteArray schreibeDaten(const QString& rubrik, const QByteArray& seite, NeuesteSammler* neueste = nullptr) {
    static thread_local QByteArray skript;
    skript.resize(0);
    const pages::Seitenbild bild(seite);
    datenAnfangNach(skript, rubrik);
    for (qsizetype i = 0; i < bild.eintraege(); ++i) {
        const pages::Eintrag e = bild.eintrag(i);
        datenEintragNach(skript, e, i == 0);
        if (neueste)
            neueste->pruefe(e);
    }
    datenEndeNach(skript);
    pages::schreibeDatei(datenName(rubrik), skript);
    return zeichenVon(skript);
}

// The newest links are made anew from every page afterwards. Returns the script's mark; with
// inDieListe it goes into the list under the page's lock, where others may be writing (the
// search is on): a mark entered later could be older than another writer's.
std::optional<QByteArray> neuIndizieren(const QString& rubrik, bool inDieListe) {
    const QString seite = pages::seitenName(rubrik);
    const pages::SeitenSperre sperre(seite);
    if (!pages::dateiExistiert(seite))
        return std::nullopt;
    const QByteArray z = schreibeDaten(rubrik, pages::leseDatei(seite));
    if (inDieListe)
        listeFortschreiben(std::nullopt, {{rubrik, z}}, nieSammeln);
    return z;
}

} // namespace

bool istAn() {
    // Most sites have it off: the client's cache tells that without a question to a file
    // server, where an entry on another computer may be waiting for an answer; a list that
    // seems there is asked for as the server has it now.
    return pages::vielleichtDa(pages::suchListe) && pages::dateiExistiert(pages::suchListe);
}

QString hinderndeRubrik(const QStringList& rubriken) {
    for (const QString& r : rubriken)
        if (r.compare(u"_suche", Qt::CaseInsensitive) == 0 || r.compare(u"_neu", Qt::CaseInsensitive) == 0)
            return r;
    return {};
}

void datenSchreiben(const QString& rubrik, const QByteArray& seite) {
    NeuesteSammler neueste(rubrik);
    const QByteArray zeichen = schreibeDaten(rubrik, seite, &neueste);
    // Under the page's lock, so that the list's mark is the last script's, whichever writer
    // reaches the list first; the collection waits until the page is free again.
    const pages::SeitenSperre sperre(pages::suchListe);
    g_sammeln = listeFortschreibenGesperrt(std::nullopt, {{rubrik, zeichen}}, nieSammeln) > sammelGrenze();
    neuesteErgaenzen(rubrik, std::move(neueste).ergebnis());
}

void sammlungPruefen() {
    if (g_sammeln.exchange(false))
        listeFortschreiben(std::nullopt, {}, sammelGrenze());
}

void auffrischen(const QStringList& rubriken) {
    if (!istAn())
        return;
    const QStringList mitSeite = pages::Website::rubrikenMitSeite(rubriken);
    const QHash<QString, qint64> zeiten = zeitenImOrdner();
    bool neu = !zeiten.contains(neuStand);
    // The list's categories first, so that each mark below finds its line.
    listeFortschreiben(pages::Website::seitenRubriken(rubriken), {}, nieSammeln);
    for (const QString& r : mitSeite) {
        const auto daten = zeiten.constFind(datenName(r));
        const auto seite = zeiten.constFind(pages::seitenName(r));
        if (daten == zeiten.cend() || (seite != zeiten.cend() && *seite > *daten)) {
            neuIndizieren(r, true);
            neu = true;
        }
    }
    if (neu)
        neuesteNeu(rubriken);
    schreibeFallsAnders(pages::suchSeite, suchSeite());
    listeFortschreiben(std::nullopt, {}, sammelGrenze());
}

void anschalten(pages::Website& site) {
    pages::Rubrikenliste liste = pages::Website::rubrikenLesen();
    if (!hinderndeRubrik(liste.zeilen).isEmpty())
        throw pages::DateiFehler::erstellen(pages::suchSeite);
    const QStringList rubriken = pages::Website::seitenRubriken(liste.zeilen);
    pages::schreibeDatei(pages::suchSeite, suchSeite());
    QHash<QString, QByteArray> zeichen;
    for (const QString& r : pages::Website::rubrikenMitSeite(rubriken))
        if (const std::optional<QByteArray> z = neuIndizieren(r, false))
            zeichen.insert(r, *z);
    neuesteNeu(rubriken);
    // The list last: it is the switch.
    listeFortschreiben(rubriken, zeichen, immerSammeln);
    site.indexSeiteSchreiben(liste.zeilen, QString());
}

void ausschalten(pages::Website& site) {
    entferne(pages::suchListe);
    const QStringList namen =
        QDir().entryList({QStringLiteral("_suche-*.js")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& n : namen)
        entferne(n);
    for (const QString& n : {pages::suchSeite, sammlungName, pages::neuSeite, pages::neuFeed, neuStand})
        entferne(n);
    site.indexSeiteSchreiben(pages::Website::rubrikenLesen().zeilen, QString());
}

void einschalten() {
    pages::Website::setzeSuche({
        [] { return istAn() ? uebersichtZeilen() : QStringList(); },
        [](const QStringList& rubriken) {
            if (istAn())
                listeFortschreiben(rubriken, {}, sammelGrenze());
        },
        istAn,
        [](const QString& rubrik, const QByteArray& seite) {
            if (!pages::rubrikTaugt(rubrik))
                return;
            // The page is written and holds the entry; the data lagging behind is mended when
            // a program next meets the page, so a failure here is no failed entry.
            try {
                datenSchreiben(rubrik, seite);
            } catch (const pages::DateiFehler&) {
            }
        },
        [] {
            try {
                sammlungPruefen();
            } catch (const pages::DateiFehler&) {
            }
        },
        auffrischen,
        [](const QString& rubrik) { return !hinderndeRubrik({rubrik}).isEmpty() && istAn(); },
    });
}

} // namespace suche
