#include "einfuhr.h"

#include "ausfuhr.h"
#include "dubletten.h"

#include "codepage.h"
#include "dateien.h"
#include "dateifehler.h"
#include "plattform.h"
#include "rubrikenliste.h"
#include "seite.h"
#include "sperre.h"
#include "text.h"
#include "zeilenliste.h"
#include "zeitstempel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QUrl>

#include <optional>

namespace lesezeichen {

namespace {

[[noreturn]] void abweisen(const QString& text) {
    throw pages::DateiFehler(text);
}

// How a link is compared with the links of a page: as the address a browser opens, so that a
// relative path and the file address it was exported as are one link.
QString vergleichsform(const QString& link, const QString& ordner) {
    return dubletten::normalform(browserLink(link, ordner));
}

// The links of a page's entry lines, as compared.
QSet<QString> linksDer(const QStringList& zeilen, const QString& ordner) {
    QSet<QString> links;
    for (const QString& zeile : zeilen)
        if (pages::istEintrag(zeile))
            links.insert(vergleichsform(pages::zerlegeEintrag(zeile).link, ordner));
    return links;
}

// German in the source; a window that loads the English translation shows English, the command
// line stays German.
QString text(const char* quelle) {
    return QCoreApplication::translate("lesezeichen", quelle);
}

// "%n" in the plural form of the user's language for n.
QString anzahl(qsizetype n, const char* quelle) {
    return QCoreApplication::translate("lesezeichen", quelle, nullptr, int(n));
}

} // namespace

Lesezeichenliste ladeLesezeichen(const QString& pfad) {
    const auto zuGross = [&](qint64 groesse) {
        return text(QT_TRANSLATE_NOOP(
                        "lesezeichen",
                        "Datei %1 ist zu groß für eine Lesezeichendatei (%2 MB; höchstens %3 MB)"))
            .arg(pfad)
            .arg(groesse / (qint64(1024) * 1024))
            .arg(groessteDatei / (qint64(1024) * 1024));
    };
    if (const QFileInfo info(pfad); info.isFile() && info.size() > groessteDatei)
        abweisen(zuGross(info.size()));
    try {
        QByteArray bytes = leseAusserhalb(pfad, groessteDatei);
        if (!istLesezeichenDatei(bytes))
            abweisen(text(QT_TRANSLATE_NOOP("lesezeichen",
                                            "Datei %1 ist keine Lesezeichendatei (sie beginnt nicht mit "
                                            "<!DOCTYPE NETSCAPE-Bookmark-file-1>)"))
                         .arg(pfad));
        return Lesezeichenliste(std::move(bytes));
    } catch (const std::bad_alloc&) {
        abweisen(zuGross(QFileInfo(pfad).size()));
    }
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

QString seitenLink(const QString& link, const QString& ordner) {
    const QUrl url(link, QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().compare(u"file", Qt::CaseInsensitive) != 0 ||
        !(url.host().isEmpty() || url.host().compare(u"localhost", Qt::CaseInsensitive) == 0))
        return link;
    const QString basis = QDir(ordner).absolutePath() + u'/';
    // As a file name: on Windows the URL's path is /C:/..., and letter case does not tell files
    // apart there.
    QUrl hier = url;
    hier.setHost(QString());
    const QString pfad = hier.toLocalFile();
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity gross = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity gross = Qt::CaseSensitive;
#endif
    if (!pfad.startsWith(basis, gross) || pfad.size() == basis.size() || pfad[basis.size()] == u'/')
        return link;
    QUrl relativ;
    relativ.setPath(pfad.mid(basis.size()), QUrl::DecodedMode);
    if (url.hasQuery())
        relativ.setQuery(url.query(QUrl::FullyEncoded), QUrl::StrictMode);
    if (url.hasFragment())
        relativ.setFragment(url.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    QString text = relativ.toString();
    // A first segment with a colon would read as a scheme.
    const qsizetype doppelpunkt = text.indexOf(u':');
    if (doppelpunkt >= 0 && (text.indexOf(u'/') < 0 || doppelpunkt < text.indexOf(u'/')))
        text.prepend(QStringLiteral("./"));
    return text;
}

namespace {

// A folder name as a part of a category name (rubrikAusOrdnern).
QString rubrikTeil(const QString& name) {
    QString teil;
    for (const char32_t c : name.simplified().toUcs4()) {
        if (c == U'/' || c == U'\\')
            teil += u'-';
        else if (pages::inCodepageDarstellbar(c) && c >= 0x20 && !(c >= 0x7F && c < 0xA0))
            teil += QChar(char16_t(c));
    }
    return teil.simplified();
}

// Longer than any category name can be (pages::rubrikTaugt); a folder inside one is as well.
constexpr qsizetype laengsteRubrik = 255;

// What each folder of a file becomes, worked out once per folder from the one it lies in, so
// that a file nested thousands of folders deep costs in proportion to its size.
struct Ordnerrubriken {
    std::vector<QString> rubrik; // empty: its path has no name; null with zuLang
    std::vector<bool> zuLang;
    std::vector<qint32> oberster; // the outermost folder of its path
    std::vector<qint32> tiefe;

    explicit Ordnerrubriken(const Lesezeichenliste& liste) {
        const size_t n = size_t(liste.ordnerAnzahl());
        rubrik.resize(n);
        zuLang.resize(n);
        oberster.resize(n);
        tiefe.resize(n);
        for (size_t o = 0; o < n; ++o) {
            const qsizetype e = liste.elternOrdner(qsizetype(o));
            oberster[o] = e < 0 ? qint32(o) : oberster[size_t(e)];
            tiefe[o] = e < 0 ? 1 : tiefe[size_t(e)] + 1;
            if (e >= 0 && zuLang[size_t(e)]) {
                zuLang[o] = true;
                continue;
            }
            const QString teil = rubrikTeil(liste.ordnerName(qsizetype(o)));
            const QString oben = e < 0 ? QString() : rubrik[size_t(e)];
            QString r = teil.isEmpty() ? oben : oben.isEmpty() ? teil : oben + QStringLiteral(" - ") + teil;
            if (r.size() > laengsteRubrik)
                zuLang[o] = true;
            else
                rubrik[o] = std::move(r);
        }
    }
    bool abgewiesen(size_t o) const {
        return zuLang[o] || (!rubrik[o].isEmpty() && !pages::rubrikTaugt(rubrik[o]));
    }
};

// A folder's path for a message: its outermost folder, the one it lies in and its own name,
// each shortened.
QString ordnerText(const Lesezeichenliste& liste, const Ordnerrubriken& r, qsizetype o) {
    const auto name = [&](qsizetype k) {
        QString kurz = pages::gekuerzt(liste.ordnerName(k), 40);
        for (QChar& c : kurz)
            if (c.category() == QChar::Other_Control)
                c = QChar(QChar::ReplacementCharacter);
        return kurz;
    };
    const qint32 tiefe = r.tiefe[size_t(o)];
    QStringList teile{name(o)};
    if (tiefe >= 2)
        teile.prepend(name(liste.elternOrdner(o)));
    if (tiefe >= 4)
        teile.prepend(QStringLiteral("…"));
    if (tiefe >= 3)
        teile.prepend(name(r.oberster[size_t(o)]));
    return teile.join(u'/');
}

// Letters in one case, one for one as the file systems that ignore case compare names.
QString gefaltet(const QString& name) {
    QString f = name;
    for (QChar& c : f)
        c = c.toUpper();
    return f;
}

// Whether the working folder's names ignore letter case: a hidden name made and looked at in the
// other case, then removed. One that a killed import leaves is swept as a write's copy is.
bool namenOhneGrossKlein() {
    QByteArray name = pages::plattform::kodiere(pages::restPraefix(QStringLiteral("gross-klein")));
    for (int i = 0; i < 6; ++i)
        name += char('a' + QRandomGenerator::global()->bounded(26));
    pages::plattform::Griff fd = pages::plattform::keinGriff;
    if (pages::plattform::erzeugeNeu(name, fd) != 0)
        return false;
    (void)pages::plattform::schliesse(fd);
    pages::plattform::Stand st;
    const bool gleich = pages::plattform::stand(name.toUpper(), true, st) == 0;
    (void)pages::plattform::entferne(name);
    return gleich;
}

} // namespace

QString rubrikAusOrdnern(const QStringList& ordner) {
    QStringList teile;
    for (const QString& name : ordner)
        if (const QString teil = rubrikTeil(name); !teil.isEmpty())
            teile << teil;
    return teile.join(QStringLiteral(" - "));
}

qsizetype ohneOrdner(const Lesezeichenliste& lesezeichen) {
    const Ordnerrubriken r(lesezeichen);
    qsizetype lose = 0;
    for (qsizetype i = 0; i < lesezeichen.size(); ++i) {
        const qsizetype o = lesezeichen.ordner(i);
        if ((o < 0 || (!r.zuLang[size_t(o)] && r.rubrik[size_t(o)].isEmpty())) &&
            istImportierbar(lesezeichen.link(i)))
            ++lose;
    }
    return lose;
}

Plan planeEinfuhr(const Lesezeichenliste& lesezeichen, const Einstellung& einstellung) {
    const QStringList vorhanden = pages::Website::rubrikenFallsDa();
    const QSet<QString> bekannt(vorhanden.begin(), vorhanden.end());
    const QString& gewaehlt = einstellung.rubrik;
    if (einstellung.modus == Modus::AlleInEine && pages::trimmen(gewaehlt).isEmpty())
        abweisen(text(
            QT_TRANSLATE_NOOP("lesezeichen", "Bitte eine Rubrik wählen, in die alle Lesezeichen kommen!")));
    if (!gewaehlt.isEmpty() && !pages::rubrikTaugt(gewaehlt))
        abweisen(text(QT_TRANSLATE_NOOP(
                          "lesezeichen",
                          "„%1“ kann keine Rubrik sein: der Name taugt nicht als Dateiname einer Seite"))
                     .arg(gewaehlt));

    const QString ordner = QDir::currentPath();
    Plan plan;
    plan.quelle = lesezeichen;
    // Names that differ only in case, and whether they are one here: asked of the folder only
    // when the file or the list has such names.
    QHash<QString, QString> nachFaltung;
    for (const QString& n : vorhanden)
        nachFaltung.insert(gefaltet(n), n);
    std::optional<bool> ohneGrossKlein;
    const auto einheitlich = [&](const QString& rubrik) {
        const QString f = gefaltet(rubrik);
        const auto da = nachFaltung.constFind(f);
        if (da == nachFaltung.cend()) {
            nachFaltung.insert(f, rubrik);
            return rubrik;
        }
        if (*da == rubrik)
            return rubrik;
        if (!ohneGrossKlein)
            ohneGrossKlein = namenOhneGrossKlein();
        return *ohneGrossKlein ? *da : rubrik;
    };

    struct Geplant {
        QSet<QString> seite;            // the links of its page
        QHash<size_t, qint32> aufSeite; // the links planned for it: by their form's hash, the first bookmark
    };
    std::vector<Geplant> geplant;
    QHash<QString, qint32> zielNr;
    const auto ziel = [&](const QString& rubrik) -> qint32 {
        const QString name = einheitlich(rubrik);
        if (const auto nr = zielNr.constFind(name); nr != zielNr.cend())
            return *nr;
        const QString seite = pages::seitenName(name);
        Geplant g;
        if (pages::dateiExistiert(seite))
            g.seite = linksDer(pages::zeilenAusBytes(pages::leseDatei(seite)), ordner);
        geplant.push_back(std::move(g));
        plan.ziele.append({name, !bekannt.contains(name), {}});
        return zielNr.insert(name, qint32(plan.ziele.size() - 1)).value();
    };

    const Ordnerrubriken rubriken(lesezeichen);
    std::vector<qint32> ordnerZiel(size_t(lesezeichen.ordnerAnzahl()), -2); // -2 not yet, -1 refused
    qint32 gewaehltZiel = -2;
    for (qsizetype i = 0; i < lesezeichen.size(); ++i) {
        const QString original = lesezeichen.link(i);
        if (!istImportierbar(original)) {
            ++plan.bilanz.nichtImportierbar;
            continue;
        }
        const qsizetype o = einstellung.modus == Modus::AlleInEine ? -1 : lesezeichen.ordner(i);
        qint32 nr;
        if (o >= 0 && (rubriken.zuLang[size_t(o)] || !rubriken.rubrik[size_t(o)].isEmpty())) {
            qint32& z = ordnerZiel[size_t(o)];
            if (z == -2) {
                if (rubriken.abgewiesen(size_t(o))) {
                    z = -1;
                    const qsizetype e = lesezeichen.elternOrdner(o);
                    if (e < 0 || !rubriken.abgewiesen(size_t(e)))
                        plan.abgewieseneOrdner << ordnerText(lesezeichen, rubriken, o);
                } else {
                    z = ziel(rubriken.rubrik[size_t(o)]);
                }
            }
            nr = z;
        } else {
            if (gewaehltZiel == -2)
                gewaehltZiel = gewaehlt.isEmpty() ? -1 : ziel(gewaehlt);
            nr = gewaehltZiel;
        }
        if (nr < 0) {
            ++plan.bilanz.nichtImportierbar;
            continue;
        }
        const QString form = vergleichsform(seitenLink(original, ordner), ordner);
        Geplant& g = geplant[size_t(nr)];
        if (g.seite.contains(form)) {
            ++plan.bilanz.dubletten;
            continue;
        }
        const size_t hash = qHash(form);
        if (const auto frueher = g.aufSeite.constFind(hash); frueher != g.aufSeite.cend()) {
            // The same hash is all but always the same link; a different one with it goes in.
            if (vergleichsform(seitenLink(lesezeichen.link(*frueher), ordner), ordner) == form) {
                ++plan.bilanz.dubletten;
                continue;
            }
        } else {
            g.aufSeite.insert(hash, qint32(i));
        }
        plan.ziele[nr].lesezeichen.push_back(qint32(i));
    }
    plan.ohneGrossKlein = ohneGrossKlein.value_or(false);
    plan.ziele.removeIf([](const Ziel& z) { return z.lesezeichen.empty(); });
    for (const Ziel& z : plan.ziele) {
        ++plan.bilanz.rubriken;
        plan.bilanz.neueRubriken += z.neu ? 1 : 0;
        plan.bilanz.neu += qsizetype(z.lesezeichen.size());
    }
    return plan;
}

Bilanz fuehreAus(const Plan& plan, const pages::Sitzung& sitzung) {
    pages::Website werk;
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
        const pages::SeitenSperre sperre(pages::rubrikenDatei);
        pages::Rubrikenliste liste;
        if (pages::dateiExistiert(pages::rubrikenDatei))
            liste = pages::leseRubrikenliste(pages::rubrikenDatei);
        const auto form = [&](const QString& n) { return plan.ohneGrossKlein ? gefaltet(n) : n; };
        QSet<QString> da;
        for (const QString& n : liste.zeilen)
            da.insert(form(n));
        QStringList dazu;
        for (const QString& n : neue)
            if (!da.contains(form(n)))
                dazu << n;
        liste.zeilen << dazu;
        // Pages first, then the list and the overview: killed at any moment, the import leaves no
        // overview line and no category of the list without its page.
        werk.unterseitenAnlegen(liste.zeilen, QString());
        werk.rubrikenBereinigen(liste);
        werk.indexSeiteSchreiben(liste.zeilen, QString());
        bilanz.neueRubriken = dazu.size();
    }

    const QString jetzt = pages::zeitstempel();
    const QString ordner = QDir::currentPath();
    const Lesezeichenliste& quelle = plan.quelle;
    for (const Ziel& z : plan.ziele) {
        const qsizetype n = werk.seiteErgaenzen(z.rubrik, [&](const QStringList& vorhandene) {
            const QSet<QString> da = linksDer(vorhandene, ordner);
            QStringList zeilen;
            zeilen.reserve(qsizetype(z.lesezeichen.size()));
            for (const qint32 i : z.lesezeichen) {
                const QString link = seitenLink(quelle.link(i), ordner);
                if (da.contains(vergleichsform(link, ordner))) {
                    ++bilanz.dubletten;
                    continue;
                }
                const QString titel = quelle.titel(i);
                const qint64 datum = quelle.datum(i);
                const QString stempel = datum == ohneDatum ? jetzt : pages::zeitstempelAus(datum);
                zeilen << pages::eintragszeile(pages::trimmen(titel).isEmpty() ? link : titel, link,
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
        .arg(anzahl(b.neu, QT_TRANSLATE_N_NOOP("lesezeichen", "%n neue(r) Link(s)")),
             anzahl(b.rubriken, QT_TRANSLATE_N_NOOP("lesezeichen", "%n Rubrik(en)")),
             anzahl(b.neueRubriken, QT_TRANSLATE_N_NOOP("lesezeichen", "%n neue Rubrik(en)")),
             anzahl(b.dubletten, QT_TRANSLATE_N_NOOP("lesezeichen", "%n Dublette(n) übersprungen")))
        .arg(b.nichtImportierbar);
}

} // namespace lesezeichen
