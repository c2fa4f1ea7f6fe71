#include "einfuhr.h"

#include "ausfuhr.h"
#include "dubletten.h"

#include "codepage.h"
#include "dateien.h"
#include "dateifehler.h"
#include "rubrikenliste.h"
#include "seite.h"
#include "sperre.h"
#include "text.h"
#include "zeilenliste.h"
#include "zeitstempel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace lesezeichen {

namespace {

[[noreturn]] void abweisen(const QString& text) {
    throw seiten::DateiFehler(text);
}

// The normalised links of a page's entry lines.
QSet<QString> linksDer(const QStringList& zeilen) {
    QSet<QString> links;
    for (const QString& zeile : zeilen)
        if (seiten::istEintrag(zeile))
            links.insert(dubletten::normalform(seiten::zerlegeEintrag(zeile).link));
    return links;
}

QStringList vorhandeneRubriken() {
    if (!seiten::dateiExistiert(seiten::rubrikenDatei))
        return {};
    return seiten::leseRubrikenliste(seiten::rubrikenDatei).zeilen;
}

// German in the source; a window that loads the English translation shows English, the command
// line stays German.
QString text(const char* quelle) {
    return QCoreApplication::translate("lesezeichen", quelle);
}

QString anzahl(qsizetype n, const char* eins, const char* mehr) {
    return n == 1 ? text(eins) : text(mehr).arg(n);
}

} // namespace

QList<Lesezeichen> ladeLesezeichen(const QString& pfad) {
    if (const QFileInfo info(pfad); info.isFile() && info.size() > groessteDatei)
        abweisen(
            text(QT_TRANSLATE_NOOP("lesezeichen", "Datei %1 ist zu groß für eine Lesezeichendatei (%2 MB)"))
                .arg(pfad)
                .arg(info.size() / (1024 * 1024)));
    const QByteArray bytes = leseAusserhalb(pfad, groessteDatei);
    if (!istLesezeichenDatei(bytes))
        abweisen(text(QT_TRANSLATE_NOOP("lesezeichen",
                                        "Datei %1 ist keine Lesezeichendatei (sie beginnt nicht mit "
                                        "<!DOCTYPE NETSCAPE-Bookmark-file-1>)"))
                     .arg(pfad));
    return leseLesezeichen(bytes);
}

QString rubrikAusOrdnern(const QStringList& ordner) {
    QStringList teile;
    for (const QString& name : ordner) {
        QString teil;
        for (const char32_t c : name.simplified().toUcs4()) {
            if (c == U'/' || c == U'\\')
                teil += u'-';
            else if (seiten::inCodepageDarstellbar(c) && c >= 0x20 && !(c >= 0x7F && c < 0xA0))
                teil += QChar(char16_t(c));
        }
        teil = teil.simplified();
        if (!teil.isEmpty())
            teile << teil;
    }
    return teile.join(QStringLiteral(" - "));
}

bool istImportierbar(QStringView link) {
    const qsizetype doppelpunkt = link.indexOf(u':');
    if (doppelpunkt < 0 || doppelpunkt + 1 >= link.size())
        return false;
    const QStringView schema = link.left(doppelpunkt);
    for (const QLatin1StringView s : {QLatin1StringView("http"), QLatin1StringView("https"),
                                      QLatin1StringView("ftp"), QLatin1StringView("file")})
        if (schema.compare(s, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

qsizetype ohneOrdner(const QList<Lesezeichen>& lesezeichen) {
    return std::count_if(lesezeichen.begin(), lesezeichen.end(), [](const Lesezeichen& l) {
        return istImportierbar(l.link) && rubrikAusOrdnern(l.ordner).isEmpty();
    });
}

Plan planeEinfuhr(const QList<Lesezeichen>& lesezeichen, const Einstellung& einstellung) {
    const QStringList vorhanden = vorhandeneRubriken();
    const QSet<QString> bekannt(vorhanden.begin(), vorhanden.end());
    const QString& gewaehlt = einstellung.rubrik;
    if (einstellung.modus == Modus::AlleInEine && seiten::trimmen(gewaehlt).isEmpty())
        abweisen(text(
            QT_TRANSLATE_NOOP("lesezeichen", "Bitte eine Rubrik wählen, in die alle Lesezeichen kommen!")));
    if (!gewaehlt.isEmpty() && !seiten::rubrikTaugt(gewaehlt))
        abweisen(text(QT_TRANSLATE_NOOP(
                          "lesezeichen",
                          "„%1“ kann keine Rubrik sein: der Name taugt nicht als Dateiname einer Seite"))
                     .arg(gewaehlt));

    Plan plan;
    QHash<QString, qsizetype> zielNr;
    QList<QSet<QString>> links; // per target: the links of its page and those planned for it
    QSet<QString> abgewiesen;
    for (const Lesezeichen& l : lesezeichen) {
        if (!istImportierbar(l.link)) {
            ++plan.bilanz.nichtImportierbar;
            continue;
        }
        QString rubrik = einstellung.modus == Modus::AlleInEine ? gewaehlt : rubrikAusOrdnern(l.ordner);
        if (rubrik.isEmpty())
            rubrik = gewaehlt;
        if (rubrik.isEmpty()) {
            ++plan.bilanz.nichtImportierbar;
            continue;
        }
        auto nr = zielNr.constFind(rubrik);
        if (nr == zielNr.constEnd()) {
            const bool neu = !bekannt.contains(rubrik);
            if (!seiten::rubrikTaugt(rubrik)) {
                ++plan.bilanz.nichtImportierbar;
                const QString pfad = l.ordner.join(u'/');
                if (!abgewiesen.contains(pfad)) {
                    abgewiesen.insert(pfad);
                    plan.abgewieseneOrdner << pfad;
                }
                continue;
            }
            const QString seite = seiten::seitenName(rubrik);
            links.append(seiten::dateiExistiert(seite)
                             ? linksDer(seiten::zeilenAusBytes(seiten::leseDatei(seite)))
                             : QSet<QString>());
            plan.ziele.append({rubrik, neu, {}});
            nr = zielNr.insert(rubrik, plan.ziele.size() - 1);
        }
        const QString form = dubletten::normalform(l.link);
        if (links[*nr].contains(form)) {
            ++plan.bilanz.dubletten;
            continue;
        }
        links[*nr].insert(form);
        plan.ziele[*nr].eintraege.append(
            {seiten::trimmen(l.titel).isEmpty() ? l.link : l.titel, l.link, l.datum});
    }
    plan.ziele.removeIf([](const Ziel& z) { return z.eintraege.isEmpty(); });
    for (const Ziel& z : plan.ziele) {
        ++plan.bilanz.rubriken;
        plan.bilanz.neueRubriken += z.neu ? 1 : 0;
        plan.bilanz.neu += z.eintraege.size();
    }
    return plan;
}

Bilanz fuehreAus(const Plan& plan, const linkentry::Sitzung& sitzung) {
    seiten::Zeilenliste unsort, sort(seiten::Zeilenliste::Art::Sortiert);
    linkentry::Seitenwerk werk(unsort, sort);
    werk.sitzung = sitzung;
    Bilanz bilanz;
    bilanz.nichtImportierbar = plan.bilanz.nichtImportierbar;
    bilanz.dubletten = plan.bilanz.dubletten;

    QStringList neue;
    for (const Ziel& z : plan.ziele)
        if (z.neu)
            neue << z.rubrik;
    if (!neue.isEmpty()) {
        // The list as the start-up leaves it, with the overview to match, under the list's own
        // lock: another program adding categories at the same time loses none of its own.
        const seiten::SeitenSperre sperre(seiten::rubrikenDatei);
        seiten::Rubrikenliste liste;
        if (seiten::dateiExistiert(seiten::rubrikenDatei))
            liste = seiten::leseRubrikenliste(seiten::rubrikenDatei);
        const QSet<QString> da(liste.zeilen.begin(), liste.zeilen.end());
        QStringList dazu;
        for (const QString& n : neue)
            if (!da.contains(n))
                dazu << n;
        liste.zeilen << dazu;
        werk.rubrikenBereinigen(liste);
        werk.indexSeiteSchreiben(liste.zeilen, QString());
        werk.unterseitenAnlegen(dazu, QString());
        bilanz.neueRubriken = dazu.size();
    }

    const QString jetzt = seiten::zeitstempel();
    for (const Ziel& z : plan.ziele) {
        const qsizetype n = werk.seiteErgaenzen(z.rubrik, [&](const QStringList& vorhandene) {
            const QSet<QString> da = linksDer(vorhandene);
            QStringList zeilen;
            for (const NeuerEintrag& e : z.eintraege) {
                if (da.contains(dubletten::normalform(e.link))) {
                    ++bilanz.dubletten;
                    continue;
                }
                const QString stempel = e.datum == ohneDatum
                                            ? jetzt
                                            : seiten::zeitstempel(QDateTime::fromSecsSinceEpoch(e.datum));
                zeilen << seiten::eintragszeile(e.beschreibung, e.link,
                                                sitzung.absenderText + u' ' + stempel);
            }
            return zeilen;
        });
        if (n > 0) {
            ++bilanz.rubriken;
            bilanz.neu += n;
        }
    }
    return bilanz;
}

QString bilanzText(const Bilanz& b) {
    return text(QT_TRANSLATE_NOOP("lesezeichen", "%1 in %2 (davon %3), %4, %5 nicht importierbar"))
        .arg(anzahl(b.neu, QT_TRANSLATE_NOOP("lesezeichen", "1 neuer Link"),
                    QT_TRANSLATE_NOOP("lesezeichen", "%1 neue Links")),
             anzahl(b.rubriken, QT_TRANSLATE_NOOP("lesezeichen", "1 Rubrik"),
                    QT_TRANSLATE_NOOP("lesezeichen", "%1 Rubriken")),
             anzahl(b.neueRubriken, QT_TRANSLATE_NOOP("lesezeichen", "1 neue Rubrik"),
                    QT_TRANSLATE_NOOP("lesezeichen", "%1 neue Rubriken")),
             anzahl(b.dubletten, QT_TRANSLATE_NOOP("lesezeichen", "1 Dublette übersprungen"),
                    QT_TRANSLATE_NOOP("lesezeichen", "%1 Dubletten übersprungen")))
        .arg(b.nichtImportierbar);
}

} // namespace lesezeichen
