#pragma once

#include "seitenbearbeitung.h"
#include "zeilenliste.h"

#include <QWidget>

#include <memory>

class QListWidget;

namespace Ui {
class TForm1;
}

// Row index and first visible row of the list that was clicked last.
extern int AuswahlIndex;
extern int AuswahlTopIndex;

// The page editor's one window: the file selector, the entries of the chosen page in three
// columns, two edit fields and the actions on them.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void FormActivate();
    void CB_dateienChange();
    void LB_LinksClick();
    void LB_BeschreibungClick();
    void LB_AbsenderClick();
    void B_TestClick();
    void E_EintragenClick();
    void B_LoeschenClick();
    void B_EndeClick();

    void DateienSuchen();
    void SeiteLaden();
    // False when the page was changed by someone else since it was read; nothing is written.
    bool SeiteSpeichern();
    void AdminSeitenKopf();
    void SeitenFuss();
    void AuswahlAbgleichen();
    void EintragAnzeigen();

    // The working line lists: the page being assembled and its entries being ordered.
    seiten::Zeilenliste CB_unsort{seiten::Zeilenliste::Art::Unsortiert};
    seiten::Zeilenliste CB_sort{seiten::Zeilenliste::Art::Sortiert};

private:
    void listenKlick(QListWidget* liste);
    bool dateiAusgewaehlt() const;
    editor::Spalten spalten() const;
    void zeigeSpalten(const editor::Spalten& spalten);

    std::unique_ptr<Ui::TForm1> ui;
    seiten::Zeilenliste m_dateien{seiten::Zeilenliste::Art::Sortiert}; // the items of CB_dateien
    editor::Stand m_stand;
};
