#pragma once

#include <QTableView>

// A list box over one column of a model, which looks and moves as a list view of rows of one
// size. A table lays out a page of 100,000 rows in constant time, where a list view places
// every row when its model is reset.
class Listenfeld : public QTableView {
    Q_OBJECT

public:
    explicit Listenfeld(QWidget* eltern = nullptr);

    void setModel(QAbstractItemModel* modell) override;
    // The column shown; the others are hidden.
    void setModelColumn(int spalte);
    int modelColumn() const { return m_spalte; }

protected:
    QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    void spaltenZeigen();
    void abmessen();
    void obenAusrichten();

    int m_spalte = 0;
};
