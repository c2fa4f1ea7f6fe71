#include "eintragsmodell.h"

#include <utility>

void EintragsModell::zeige(editor::Eintragszeilen zeilen) {
    beginResetModel();
    m_zeilen = std::move(zeilen);
    m_markierungen.clear();
    zwischenspeicherLeeren();
    endResetModel();
}

void EintragsModell::zwischenspeicherLeeren() const {
    m_zerlegt.fill({});
}

pages::Eintrag EintragsModell::eintrag(int zeile) const {
    Zerlegt& z = m_zerlegt[std::size_t(zeile) % m_zerlegt.size()];
    if (z.zeile != zeile)
        z = {zeile, m_zeilen.eintrag(zeile)};
    return z.eintrag;
}

QString EintragsModell::text(int zeile, Spalte spalte) const {
    const pages::Eintrag e = eintrag(zeile);
    return spalte == Link ? e.link : spalte == Beschreibung ? e.beschreibung : e.absender;
}

void EintragsModell::setze(int zeile, pages::Eintrag eintrag) {
    m_zeilen.setze(zeile, std::move(eintrag));
    zwischenspeicherLeeren();
    emit dataChanged(index(zeile, 0), index(zeile, columnCount() - 1));
}

void EintragsModell::haengeAn(pages::Eintrag eintrag) {
    const int zeile = rowCount();
    beginInsertRows({}, zeile, zeile);
    m_zeilen.haengeAn(std::move(eintrag));
    zwischenspeicherLeeren();
    endInsertRows();
}

void EintragsModell::entferne(int zeile) {
    beginRemoveRows({}, zeile, zeile);
    m_zeilen.entferne(zeile);
    zwischenspeicherLeeren();
    // A mark stays with its entry.
    QHash<int, Markierung> verschoben;
    for (auto m = m_markierungen.cbegin(); m != m_markierungen.cend(); ++m)
        if (m.key() != zeile)
            verschoben.insert(m.key() > zeile ? m.key() - 1 : m.key(), m.value());
    m_markierungen = std::move(verschoben);
    endRemoveRows();
}

void EintragsModell::markiere(int zeile, const QBrush& farbe, const QString& hinweis) {
    m_markierungen.insert(zeile, {farbe, hinweis});
    emit dataChanged(index(zeile, 0), index(zeile, columnCount() - 1), {Qt::BackgroundRole, Qt::ToolTipRole});
}

void EintragsModell::markierungenEntfernen() {
    if (m_markierungen.isEmpty())
        return;
    const QList<int> zeilen = m_markierungen.keys();
    m_markierungen.clear();
    for (const int zeile : zeilen)
        emit dataChanged(index(zeile, 0), index(zeile, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ToolTipRole});
}

int EintragsModell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : int(m_zeilen.anzahl());
}

int EintragsModell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : 3;
}

QVariant EintragsModell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (rolle) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(index.row(), Spalte(index.column()));
    case Qt::BackgroundRole:
    case Qt::ToolTipRole: {
        const auto m = m_markierungen.constFind(index.row());
        if (m == m_markierungen.cend())
            return {};
        return rolle == Qt::BackgroundRole ? QVariant(m->farbe) : QVariant(m->hinweis);
    }
    default:
        return {};
    }
}

void ZeilenModell::zeige(pages::Seitenbild seite) {
    beginResetModel();
    m_seite = std::move(seite);
    endResetModel();
}

int ZeilenModell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : int(m_seite.zeilen());
}

QVariant ZeilenModell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || index.row() >= rowCount() || (rolle != Qt::DisplayRole && rolle != Qt::EditRole))
        return {};
    return m_seite.zeile(index.row());
}
