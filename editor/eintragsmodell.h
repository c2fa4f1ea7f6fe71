#pragma once

#include "seitenbearbeitung.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QBrush>
#include <QHash>

#include <array>

// The rows of the loaded page for the three columns, one model column each (link, description,
// sender). A row is split only when a list shows it.
class EintragsModell : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Spalte { Link, Beschreibung, Absender };

    using QAbstractTableModel::QAbstractTableModel;

    void zeige(editor::Eintragszeilen zeilen);
    const editor::Eintragszeilen& zeilen() const { return m_zeilen; }
    pages::Eintrag eintrag(int zeile) const;
    QString text(int zeile, Spalte spalte) const;

    void setze(int zeile, pages::Eintrag eintrag);
    void haengeAn(pages::Eintrag eintrag);
    void entferne(int zeile);

    // A link check's mark on a row, in all three columns.
    void markiere(int zeile, const QBrush& farbe, const QString& hinweis);
    void markierungenEntfernen();

    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;

private:
    struct Markierung {
        QBrush farbe;
        QString hinweis;
    };
    void zwischenspeicherLeeren() const;

    editor::Eintragszeilen m_zeilen;
    QHash<int, Markierung> m_markierungen;
    // The rows split last: a paint asks for each visible row several times.
    struct Zerlegt {
        int zeile = -1;
        pages::Eintrag eintrag;
    };
    mutable std::array<Zerlegt, 64> m_zerlegt;
};

// The lines of the loaded file as they are, decoded when shown.
class ZeilenModell : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void zeige(pages::Seitenbild seite);
    int rowCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;

private:
    pages::Seitenbild m_seite;
};
