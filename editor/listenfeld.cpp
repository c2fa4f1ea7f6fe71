#include "listenfeld.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

Listenfeld::Listenfeld(QWidget* eltern)
    : QTableView(eltern) {
    for (QHeaderView* kopf : {horizontalHeader(), verticalHeader()}) {
        kopf->hide();
        kopf->setSectionResizeMode(QHeaderView::Fixed);
        kopf->setMinimumSectionSize(1);
    }
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the list as it leaves any list box.
    setTabKeyNavigation(false);
}

void Listenfeld::setModel(QAbstractItemModel* modell) {
    QTableView::setModel(modell);
    // A reset forgets which columns were hidden.
    if (modell)
        connect(modell, &QAbstractItemModel::modelReset, this, &Listenfeld::spaltenZeigen);
    spaltenZeigen();
}

void Listenfeld::setModelColumn(int spalte) {
    m_spalte = spalte;
    spaltenZeigen();
}

void Listenfeld::spaltenZeigen() {
    if (!model())
        return;
    for (int s = 0; s < model()->columnCount(); ++s)
        setColumnHidden(s, s != m_spalte);
}

// As in a list: Home and End go to the first and last row, a page moves by one row less than
// the list shows whole, left and right have nowhere to go.
QModelIndex Listenfeld::moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten) {
    const QModelIndex jetzt = currentIndex();
    if (!jetzt.isValid())
        return QTableView::moveCursor(aktion, tasten);
    switch (aktion) {
    case MoveHome:
    case MoveEnd:
        return QTableView::moveCursor(aktion, tasten | Qt::ControlModifier);
    case MoveLeft:
    case MoveRight:
        return jetzt;
    case MovePageUp:
    case MovePageDown: {
        const int hoehe = std::max(rowHeight(jetzt.row()), 1);
        const int schritt = std::max(viewport()->height() / hoehe - 1, 1);
        const int letzte = model()->rowCount(rootIndex()) - 1;
        const int zeile = aktion == MovePageUp ? std::max(jetzt.row() - schritt, 0)
                                               : std::min(jetzt.row() + schritt, letzte);
        return model()->index(zeile, m_spalte, rootIndex());
    }
    default:
        return QTableView::moveCursor(aktion, tasten);
    }
}

void Listenfeld::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    obenAusrichten();
}

void Listenfeld::updateGeometries() {
    abmessen();
    QTableView::updateGeometries();
    obenAusrichten();
}

// A list's last page starts at a whole row and leaves the rest blank below; a table's ends
// with its last row at the bottom, one row cut at the top.
void Listenfeld::obenAusrichten() {
    if (verticalScrollMode() != ScrollPerItem)
        return;
    const int zeile = verticalScrollBar()->value();
    if (zeile < 0 || zeile >= verticalHeader()->count())
        return;
    const int oben = verticalHeader()->sectionPosition(zeile);
    if (verticalHeader()->offset() != oben) {
        verticalHeader()->setOffset(oben);
        viewport()->update();
    }
}

// A list of rows of one size makes each as high as its last row asks, and shows it as wide as
// the list, its text cut short there.
void Listenfeld::abmessen() {
    if (!model())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int hoehe = 0;
    if (const int zeilen = model()->rowCount(rootIndex()); zeilen > 0) {
        const QModelIndex letzte = model()->index(zeilen - 1, m_spalte, rootIndex());
        hoehe = itemDelegateForIndex(letzte)->sizeHint(option, letzte).height();
    } else {
        // A row of text, so that the rows of the first page are made at their height.
        option.features |= QStyleOptionViewItem::HasDisplay;
        option.text = QStringLiteral("X");
        hoehe = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
    }
    // Each row whose height changes costs a signal; the rows of a reset take the new one.
    if (hoehe > 0 && verticalHeader()->defaultSectionSize() != hoehe)
        verticalHeader()->setDefaultSectionSize(hoehe);
    if (horizontalHeader()->sectionSize(m_spalte) != viewport()->width())
        horizontalHeader()->resizeSection(m_spalte, viewport()->width());
}
