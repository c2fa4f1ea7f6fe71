#include "eintragsseite.h"

#include "codepage.h"
#include "seite.h"
#include "zeilenliste.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace pages {

Eintragsseite::Eintragsseite(QByteArray datei)
    : m_datei(std::move(datei)) {
    // A NUL is dropped from its line before the line counts; rare enough for the long way.
    if (m_datei.contains('\0')) {
        m_geordnet = false;
        return;
    }
    const char* const anfang = m_datei.constData();
    // Only the lines that start with "<li>" are kept.
    QByteArrayView vorige;
    jedeZeile(m_datei, [&](const char* p, const char* q) {
        const QByteArrayView zeile(p, q - p);
        if (!zeile.startsWith("<li>"))
            return true;
        if (!vorige.isNull() && vergleicheBytes(vorige, zeile) > 0) {
            m_geordnet = false;
            m_eintraege = {};
            return false;
        }
        m_eintraege.push_back({p - anfang, q - p});
        vorige = zeile;
        return true;
    });
}

void Eintragsseite::alleHinein(Zeilenliste& sort) const {
    for (const QString& zeile : zeilenAusBytes(m_datei))
        if (istEintrag(zeile))
            sort.add(zeile);
}

QByteArray Eintragsseite::hergeben() {
    m_eintraege = {};
    m_geordnet = true;
    return std::exchange(m_datei, QByteArray());
}

QStringList Eintragsseite::sortiert() const {
    if (!m_geordnet) {
        Zeilenliste sort(Zeilenliste::Art::Sortiert);
        alleHinein(sort);
        return sort.zeilen();
    }
    QStringList zeilen;
    zeilen.reserve(qsizetype(m_eintraege.size()));
    for (const Zeile& z : m_eintraege)
        zeilen.append(ausCodepage(QByteArrayView(m_datei.constData() + z.anfang, z.laenge)));
    return zeilen;
}

QByteArray Seitenbytes::zusammen() const {
    qsizetype groesse = 0;
    for (const QByteArrayView stueck : stuecke)
        groesse += stueck.size();
    QByteArray aus;
    aus.reserve(groesse);
    for (const QByteArrayView stueck : stuecke)
        aus.append(stueck);
    return aus;
}

Seitenbytes Eintragsseite::mit(const QStringList& kopf, const QStringList& neue,
                               const QStringList& fuss) const {
    Seitenbytes aus;
    const auto eigenes = [&aus](QByteArray bytes) {
        aus.eigene.push_back(std::move(bytes));
        aus.stuecke.push_back(aus.eigene.back());
    };
    // A new line that would not read back as itself is compared as text, the long way.
    if (!m_geordnet || !ueberstehenRundreise(neue)) {
        Zeilenliste sort(Zeilenliste::Art::Sortiert);
        alleHinein(sort);
        sort.addAll(neue);
        eigenes(zeilenZuBytes(kopf + sort.zeilen() + fuss));
        return aus;
    }
    QStringList geordnet = neue;
    sortiere(geordnet);
    std::vector<QByteArray> dazu;
    std::vector<std::size_t> stellen;
    const QByteArrayView datei(m_datei);
    const auto sicht = [&](const Zeile& z) { return datei.sliced(z.anfang, z.laenge); };
    auto von = m_eintraege.begin();
    for (const QString& zeile : geordnet) {
        dazu.push_back(inCodepage(zeile));
        von =
            std::upper_bound(von, m_eintraege.end(), dazu.back(), [&](const QByteArray& neu, const Zeile& z) {
                return vergleicheBytes(neu, sicht(z)) < 0;
            });
        stellen.push_back(std::size_t(von - m_eintraege.begin()));
    }

    // Runs of old lines that end in CR LF and follow each other in the file are one piece each.
    aus.eigene.reserve(dazu.size() + 2);
    eigenes(zeilenZuBytes(kopf));
    qsizetype laufAnfang = 0, laufEnde = -1;
    const auto beende = [&] {
        if (laufEnde > laufAnfang)
            aus.stuecke.push_back(datei.sliced(laufAnfang, laufEnde - laufAnfang));
        laufEnde = -1;
    };
    static constexpr char zeilenende[] = "\r\n";
    std::size_t naechste = 0;
    for (std::size_t i = 0; i <= m_eintraege.size(); ++i) {
        for (; naechste < dazu.size() && stellen[naechste] == i; ++naechste) {
            beende();
            eigenes(dazu[naechste] + "\r\n");
        }
        if (i == m_eintraege.size())
            break;
        const Zeile& z = m_eintraege[i];
        const qsizetype ende = z.anfang + z.laenge;
        if (datei.sliced(ende).startsWith("\r\n")) {
            if (laufEnde != z.anfang) {
                beende();
                laufAnfang = z.anfang;
            }
            laufEnde = ende + 2;
        } else {
            beende();
            aus.stuecke.push_back(sicht(z));
            aus.stuecke.push_back(QByteArrayView(zeilenende, 2));
        }
    }
    beende();
    eigenes(zeilenZuBytes(fuss));
    // A page of other line ends would be written in many small pieces.
    if (aus.stuecke.size() > 64) {
        QByteArray ganz = aus.zusammen();
        aus = {};
        eigenes(std::move(ganz));
    }
    return aus;
}

} // namespace pages
