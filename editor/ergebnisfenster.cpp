#include "ergebnisfenster.h"

#include "dialoge.h"
#include "farben.h"
#include "kurzezeilen.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using linkpruefung::Art;

namespace {

constexpr int befundRolle = Qt::UserRole;
constexpr int sortierRolle = Qt::UserRole + 1;

// Sorts by a number kept beside the text, so that an empty status sorts first.
class ZahlZelle : public QTableWidgetItem {
public:
    explicit ZahlZelle(int zahl)
        : QTableWidgetItem(zahl ? QString::number(zahl) : QString()) {
        setData(sortierRolle, zahl);
    }
    bool operator<(const QTableWidgetItem& andere) const override {
        return data(sortierRolle).toInt() < andere.data(sortierRolle).toInt();
    }
};

} // namespace

QString linkpruefungUebersetzung(const char* text) {
    return QCoreApplication::translate("linkpruefung", text);
}

QColor markierungsFarbe(Art art, const QPalette& palette) {
    switch (art) {
    case Art::Tot:
        return gui::markierungsFarbe(palette, QColor(255, 160, 160));
    case Art::Unklar:
        return gui::markierungsFarbe(palette, QColor(255, 204, 102));
    case Art::Umgezogen:
        return gui::markierungsFarbe(palette, QColor(160, 196, 255));
    case Art::InOrdnung:
    case Art::NichtPruefbar:
        break;
    }
    return {};
}

QString markierungsHinweis(const linkpruefung::Ergebnis& e) {
    QStringList zeilen{linkpruefung::ergebnisText(e, linkpruefungUebersetzung)};
    if (e.status)
        zeilen << ErgebnisFenster::tr("Status: %1").arg(e.status);
    if (!e.endAdresse.isEmpty())
        zeilen << ErgebnisFenster::tr("Endadresse: %1").arg(e.endAdresse);
    if (e.art == Art::Umgezogen && e.neuerLink != e.endAdresse)
        zeilen << ErgebnisFenster::tr("Neuer Link: %1").arg(e.neuerLink);
    return zeilen.join(u'\n');
}

ErgebnisFenster::ErgebnisFenster(QWidget* eltern)
    : QWidget(eltern, Qt::Window) {
    setObjectName(QStringLiteral("Ergebnisse"));
    setWindowTitle(tr("Linkprüfung – %1").arg(gui::titel()));
    m_zusammenfassung = new QLabel(this);
    m_zusammenfassung->setObjectName(QStringLiteral("L_zusammenfassung"));
    m_zusammenfassung->setWordWrap(true);
    m_nurTote = new QCheckBox(tr("Nur tote"), this);
    m_nurTote->setObjectName(QStringLiteral("CB_nurTote"));
    m_tabelle = new QTableWidget(0, 6, this);
    m_tabelle->setObjectName(QStringLiteral("TW_ergebnisse"));
    m_tabelle->setHorizontalHeaderLabels(
        {tr("Seite"), tr("Beschreibung"), tr("Link"), tr("Ergebnis"), tr("Status"), tr("Endadresse")});
    m_tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    // By page first, the entries of a page in their order (the sort keeps equal rows in place).
    m_tabelle->horizontalHeader()->setSortIndicator(Seite, Qt::AscendingOrder);
    m_tabelle->setSortingEnabled(true);
    m_tabelle->verticalHeader()->hide();
    m_tabelle->horizontalHeader()->setStretchLastSection(true);
    m_tabelle->setWordWrap(false);
    m_tabelle->setItemDelegate(new KurzeZeilen(m_tabelle));
    m_uebernehmen = new QPushButton(tr("Neuen Link übernehmen"), this);
    m_uebernehmen->setObjectName(QStringLiteral("B_uebernehmen"));
    m_uebernehmen->setToolTip(tr("Trägt die neue Adresse eines umgezogenen Links ein, wie eine Korrektur im "
                                 "Editor"));
    m_uebernehmen->setEnabled(false);

    auto* oben = new QHBoxLayout;
    oben->addWidget(m_zusammenfassung, 1);
    oben->addWidget(m_nurTote);
    auto* unten = new QHBoxLayout;
    unten->addWidget(new QLabel(tr("Doppelklick zeigt den Eintrag im Editor."), this), 1);
    unten->addWidget(m_uebernehmen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(oben);
    spalte->addWidget(m_tabelle, 1);
    spalte->addLayout(unten);
    resize(900, 360);

    connect(m_nurTote, &QCheckBox::toggled, this, &ErgebnisFenster::filtern);
    connect(m_tabelle, &QTableWidget::itemSelectionChanged, this, &ErgebnisFenster::auswahlGeaendert);
    connect(m_tabelle, &QTableWidget::itemDoubleClicked, this, [this](QTableWidgetItem* zelle) {
        emit eintragGewuenscht(m_tabelle->item(zelle->row(), Seite)->data(befundRolle).toInt());
    });
    connect(m_uebernehmen, &QPushButton::clicked, this, [this] {
        if (const int b = gewaehlterBefund(); b >= 0)
            emit uebernahmeGewuenscht(b);
    });
}

void ErgebnisFenster::zeige(const QList<linkpruefung::Befund>& befunde, const QString& zusammenfassung) {
    m_befunde = befunde;
    m_uebernommen = QList<bool>(befunde.size(), false);
    m_zusammenfassung->setText(zusammenfassung);
    m_tabelle->setSortingEnabled(false);
    m_tabelle->clearContents();
    m_tabelle->setRowCount(int(befunde.size()));
    for (int i = 0; i < int(befunde.size()); ++i) {
        const linkpruefung::Befund& b = befunde[i];
        const linkpruefung::Ergebnis& e = b.ergebnis;
        const QString ziel = e.art == Art::Umgezogen ? e.neuerLink : e.endAdresse;
        QTableWidgetItem* zellen[] = {
            new QTableWidgetItem(b.fundstelle.seite),
            new QTableWidgetItem(b.fundstelle.beschreibung),
            new QTableWidgetItem(b.fundstelle.link),
            new QTableWidgetItem(linkpruefung::ergebnisText(e, linkpruefungUebersetzung)),
            new ZahlZelle(e.status),
            new QTableWidgetItem(ziel)};
        const QString hinweis = markierungsHinweis(e);
        for (int s = 0; s < 6; ++s) {
            zellen[s]->setBackground(markierungsFarbe(e.art, m_tabelle->palette()));
            zellen[s]->setToolTip(hinweis);
            m_tabelle->setItem(i, s, zellen[s]);
        }
        zellen[Seite]->setData(befundRolle, i);
    }
    m_tabelle->setSortingEnabled(true);
    m_tabelle->resizeColumnsToContents();
    for (int s : {Beschreibung, Link, Endadresse})
        m_tabelle->setColumnWidth(s, std::min(m_tabelle->columnWidth(s), 260));
    filtern();
    auswahlGeaendert();
}

int ErgebnisFenster::gewaehlterBefund() const {
    const QList<QTableWidgetItem*> gewaehlt = m_tabelle->selectedItems();
    if (gewaehlt.isEmpty())
        return -1;
    return m_tabelle->item(gewaehlt.first()->row(), Seite)->data(befundRolle).toInt();
}

void ErgebnisFenster::filtern() {
    const bool nurTote = m_nurTote->isChecked();
    for (int z = 0; z < m_tabelle->rowCount(); ++z) {
        const int b = m_tabelle->item(z, Seite)->data(befundRolle).toInt();
        m_tabelle->setRowHidden(z, nurTote && m_befunde[b].ergebnis.art != Art::Tot);
    }
}

void ErgebnisFenster::auswahlGeaendert() {
    const int b = gewaehlterBefund();
    m_uebernehmen->setEnabled(b >= 0 && m_befunde[b].ergebnis.art == Art::Umgezogen && !m_uebernommen[b]);
}

void ErgebnisFenster::entferne(const QList<int>& befunde, const QString& zusammenfassung) {
    m_zusammenfassung->setText(zusammenfassung);
    for (int z = m_tabelle->rowCount() - 1; z >= 0; --z)
        if (befunde.contains(m_tabelle->item(z, Seite)->data(befundRolle).toInt()))
            m_tabelle->removeRow(z);
    auswahlGeaendert();
}

void ErgebnisFenster::alsUebernommenMarkieren(int befund) {
    m_uebernommen[befund] = true;
    for (int z = 0; z < m_tabelle->rowCount(); ++z) {
        if (m_tabelle->item(z, Seite)->data(befundRolle).toInt() != befund)
            continue;
        m_tabelle->item(z, Ergebnis)->setText(tr("umgezogen, übernommen"));
        for (int s = 0; s < 6; ++s)
            m_tabelle->item(z, s)->setBackground(QBrush());
    }
    auswahlGeaendert();
}
