#include "loeschliste.h"

#include "codepage.h"
#include "dateien.h"
#include "zeilenliste.h"

namespace abgleich {

Loeschliste::Loeschliste(QByteArrayView bytes) {
    pages::jedeZeile(bytes, [this](const char* p, const char* q) {
        const QByteArrayView zeile(p, q - p);
        const qsizetype tab = zeile.indexOf('\t');
        if (tab <= 0 || m_menge.contains(zeile.toByteArray()))
            return;
        m_zeilen.append(zeile.toByteArray());
        m_menge.insert(m_zeilen.back());
        m_seiten.insert(zeile.first(tab).toByteArray());
    });
}

Loeschliste Loeschliste::lies() {
    if (!pages::dateiExistiert(loeschDatei))
        return {};
    return Loeschliste(pages::leseDatei(loeschDatei));
}

QByteArray Loeschliste::schluessel(const QString& seite, QByteArrayView zeile) {
    QByteArray s = pages::inCodepage(seite);
    s += '\t';
    s += zeile;
    return s;
}

bool Loeschliste::enthaelt(const QString& seite, QByteArrayView zeile) const {
    return !m_zeilen.isEmpty() && m_menge.contains(schluessel(seite, zeile));
}

bool Loeschliste::nennt(const QString& seite) const {
    return m_seiten.contains(pages::inCodepage(seite));
}

bool Loeschliste::fuegeHinzu(const QString& seite, QByteArrayView zeile) {
    QByteArray s = schluessel(seite, zeile);
    if (m_menge.contains(s))
        return false;
    m_menge.insert(s);
    m_zeilen.append(std::move(s));
    m_seiten.insert(pages::inCodepage(seite));
    return true;
}

bool Loeschliste::vereinige(const Loeschliste& andere) {
    bool neu = false;
    for (const QByteArray& z : andere.m_zeilen)
        if (!m_menge.contains(z)) {
            m_zeilen.append(z);
            m_menge.insert(z);
            neu = true;
        }
    m_seiten.unite(andere.m_seiten);
    return neu;
}

QByteArray Loeschliste::bytes() const {
    QByteArray aus;
    for (const QByteArray& z : m_zeilen)
        aus += z + "\r\n";
    return aus;
}

} // namespace abgleich
