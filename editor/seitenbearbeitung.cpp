#include "seitenbearbeitung.h"

#include "dateien.h"
#include "seite.h"
#include "zeitstempel.h"

#include <algorithm>
#include <utility>

namespace editor {

Spalten spaltenAus(const QStringList& zeilen) {
    Spalten s;
    s.links.reserve(zeilen.size());
    s.beschreibungen.reserve(zeilen.size());
    s.absender.reserve(zeilen.size());
    for (const QString& zeile : zeilen) {
        if (!pages::istEintrag(zeile))
            continue;
        pages::Eintrag e = pages::zerlegeEintrag(zeile);
        s.links << std::move(e.link);
        s.beschreibungen << std::move(e.beschreibung);
        s.absender << std::move(e.absender);
    }
    return s;
}

GeladeneSeite ladeSeite(const QString& name) {
    GeladeneSeite seite;
    seite.bytes = pages::leseDatei(name);
    seite.original = pages::zeilenAusBytes(seite.bytes);
    seite.spalten = spaltenAus(seite.original);
    return seite;
}

Eintragszeilen::Eintragszeilen(pages::Seitenbild seite)
    : m_seite(std::move(seite)) {
    m_zeilen.resize(m_seite.eintraege());
    for (qsizetype i = 0; i < m_zeilen.size(); ++i)
        m_zeilen[i] = i;
}

pages::Eintrag Eintragszeilen::eintrag(qsizetype zeile) const {
    const qsizetype z = m_zeilen[zeile];
    return z >= 0 ? m_seite.eintrag(z) : m_geaendert[-z - 1];
}

void Eintragszeilen::setze(qsizetype zeile, pages::Eintrag eintrag) {
    m_geaendert.append(std::move(eintrag));
    m_zeilen[zeile] = -m_geaendert.size();
}

void Eintragszeilen::haengeAn(pages::Eintrag eintrag) {
    m_geaendert.append(std::move(eintrag));
    m_zeilen.append(-m_geaendert.size());
}

void Eintragszeilen::entferne(qsizetype zeile) {
    m_zeilen.remove(zeile);
}

namespace {

QString eintragszeileAus(const pages::Eintrag& e) {
    return pages::eintragszeile(e.beschreibung, e.link, QStringLiteral("Absender: ") + e.absender);
}

void zeileAnhaengen(QByteArray& aus, QByteArrayView zeile) {
    aus.append(zeile);
    aus.append("\r\n");
}

// A changed row's line and its row, for putting it among the lines copied as they are.
struct Neu {
    QString zeile;
    qsizetype reihe;
};

constexpr qsizetype hoechstensEinzuordnen = 64;

} // namespace

QByteArray seiteAusZeilen(const Eintragszeilen& zeilen, const QString& stempel) {
    const QStringList kopf = pages::adminSeitenKopf(anwendungsTitel, stempel);
    const QStringList fuss = pages::seitenFuss();
    if (zeilen.anzahl() == 0)
        return pages::zeilenZuBytes(kopf + QStringList{pages::platzhalterZeile} + fuss);

    const pages::Seitenbild& seite = zeilen.seite();
    // Rows whose line comes back unchanged, in row order, as lines of the page; the others
    // composed anew.
    QList<qsizetype> gleich;
    QList<qsizetype> gleichReihe;
    QList<Neu> neu;
    gleich.reserve(zeilen.anzahl());
    gleichReihe.reserve(zeilen.anzahl());
    for (qsizetype r = 0; r < zeilen.anzahl() && neu.size() <= hoechstensEinzuordnen; ++r) {
        const qsizetype e = zeilen.eintragDerSeite(r);
        if (e >= 0 && pages::eintragBleibtGleich(seite.rohzeile(seite.zeileDesEintrags(e)))) {
            gleich.append(seite.zeileDesEintrags(e));
            gleichReihe.append(r);
        } else {
            neu.append({eintragszeileAus(zeilen.eintrag(r)), r});
        }
    }
    const auto zeileVon = [&seite](qsizetype z) { return seite.zeile(z); };
    // A line that comes back as it is holds no NUL, so its bytes compare as its text does; they
    // are compared as an entry compares them, none decoded.
    bool inOrdnung = neu.size() <= hoechstensEinzuordnen;
    for (qsizetype i = 1; i < gleich.size() && inOrdnung; ++i)
        inOrdnung = pages::vergleicheBytes(seite.rohzeile(gleich[i - 1]), seite.rohzeile(gleich[i])) <= 0;
    if (!inOrdnung) {
        // As the working lists have always done it: every line composed, all of them sorted.
        pages::Zeilenliste sort(pages::Zeilenliste::Art::Sortiert);
        for (qsizetype r = 0; r < zeilen.anzahl(); ++r)
            sort.add(eintragszeileAus(zeilen.eintrag(r)));
        return pages::zeilenZuBytes(kopf + sort.zeilen() + fuss);
    }

    // Equal lines keep the order of their rows, as the sorted list keeps them.
    std::stable_sort(neu.begin(), neu.end(),
                     [](const Neu& a, const Neu& b) { return pages::vergleiche(a.zeile, b.zeile) < 0; });
    QList<qsizetype> stelle;
    stelle.reserve(neu.size());
    for (const Neu& n : neu) {
        // Between the lines equal to it, by its row.
        const auto von =
            std::lower_bound(gleich.cbegin(), gleich.cend(), n.zeile, [&](qsizetype z, const QString& t) {
                return pages::vergleiche(zeileVon(z), t) < 0;
            });
        const auto bis = std::upper_bound(von, gleich.cend(), n.zeile, [&](const QString& t, qsizetype z) {
            return pages::vergleiche(t, zeileVon(z)) < 0;
        });
        const qsizetype ab = von - gleich.cbegin();
        const qsizetype nachReihe =
            std::upper_bound(gleichReihe.cbegin(), gleichReihe.cend(), n.reihe) - gleichReihe.cbegin();
        stelle.append(std::clamp(nachReihe, ab, qsizetype(bis - gleich.cbegin())));
    }

    QByteArray aus = pages::pufferNehmen();
    aus.resize(0);
    aus.reserve(seite.bytes().size() + 4096);
    aus.append(pages::zeilenZuBytes(kopf));
    qsizetype n = 0;
    for (qsizetype i = 0; i <= gleich.size(); ++i) {
        for (; n < neu.size() && stelle[n] == i; ++n)
            aus.append(pages::zeilenZuBytes({neu[n].zeile}));
        if (i < gleich.size())
            zeileAnhaengen(aus, seite.rohzeile(gleich[i]));
    }
    aus.append(pages::zeilenZuBytes(fuss));
    return aus;
}

void adminSeitenKopf(pages::Zeilenliste& unsort, const QString& stempel) {
    unsort.clear();
    unsort.addAll(pages::adminSeitenKopf(anwendungsTitel, stempel));
}

void seitenFuss(pages::Zeilenliste& unsort) {
    unsort.addAll(pages::seitenFuss());
}

void eintraegeEinordnen(const Spalten& spalten, pages::Zeilenliste& unsort, pages::Zeilenliste& sort) {
    if (spalten.links.isEmpty()) {
        unsort.add(pages::platzhalterZeile);
        return;
    }
    for (qsizetype i = 0; i < spalten.links.size(); ++i)
        sort.add(pages::eintragszeile(spalten.beschreibungen.value(i), spalten.links[i],
                                      QStringLiteral("Absender: ") + spalten.absender.value(i)));
    unsort.addAll(sort.zeilen());
}

void seiteZusammensetzen(const Spalten& spalten, const QString& stempel, pages::Zeilenliste& unsort,
                         pages::Zeilenliste& sort) {
    unsort.clear();
    sort.clear();
    adminSeitenKopf(unsort, stempel);
    eintraegeEinordnen(spalten, unsort, sort);
    seitenFuss(unsort);
}

pages::Speicherung speichereZeilen(pages::Website& site, const QString& name, const Eintragszeilen& zeilen,
                                   pages::Stand& stand) {
    return site.speichern(name, seiteAusZeilen(zeilen, pages::zeitstempel()), stand);
}

} // namespace editor
