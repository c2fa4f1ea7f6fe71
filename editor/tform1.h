#pragma once

#include "seitenbearbeitung.h"
#include "website.h"
#include "zeilenliste.h"

#include <QHash>
#include <QRect>
#include <QWidget>

#include <memory>
#include <thread>

class Listenfeld;
class QMenuBar;
class EintragsModell;
class ZeilenModell;
class LesezeichenImEditor;
class LinkpruefungImEditor;

namespace editor {
namespace Ui {
class TForm1;
}
} // namespace editor

namespace editor {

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
    // Until the buffer for the largest page is ready (begun by DateienSuchen): the time a user
    // takes to pick a page, for the benchmark.
    void vorbereitungAbwarten();
    void SeiteLaden();
    // False when the page was changed by someone else since it was read; nothing is written.
    bool SeiteSpeichern();
    void AuswahlAbgleichen();
    void EintragAnzeigen();

    // The bar above the designed form; each menu adds itself in the constructor.
    // After others wrote to the folder: pages new since the start join the file selector, and
    // the loaded page is read again.
    void seitenNeuEinlesen();
    // The page the lists show, empty before the first load.
    QString geladeneSeite() const { return m_stand.name; }
    // The three columns, links first, each a column of the one model of the rows.
    QList<Listenfeld*> eintragsSpalten() const;
    EintragsModell* eintragsModell() const { return m_eintraege; }
    // Loads the page and selects its entry as a click would: the row `zeile` when it still holds
    // that link and description, else the first that does. False when the page is not listed
    // or the entry is not on it.
    bool zeigeEintrag(const QString& seite, const QString& link, const QString& beschreibung, int zeile);
    // The selected entry gets this link through "Eintragen", with its question; true when the
    // page now holds it.
    bool korrigiereLink(const QString& link);

signals:
    void seiteGeladen();

protected:
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    void anordnen();

    void listenKlick(Listenfeld* liste);
    bool dateiAusgewaehlt() const;
    void zeigeDateien();

    std::unique_ptr<Ui::TForm1> ui;
    pages::Zeilenliste m_dateien{pages::Zeilenliste::Art::Sortiert}; // the items of CB_dateien
    pages::Website m_site;
    pages::Stand m_stand;
    EintragsModell* m_eintraege;
    ZeilenModell* m_original;
    QMenuBar* m_menueleiste;
    LesezeichenImEditor* m_lesezeichen;
    LinkpruefungImEditor* m_linkpruefung;
    bool m_abgleich = false;  // the columns are being aligned or their rows changed
    bool m_schreibbar = true; // false: the folder refuses every write (davfs2), said at the start
    // The form as designed, which is the window's least size: each control's place and the
    // menu bar's height.
    QHash<QWidget*, QRect> m_entwurf;
    QSize m_entwurfsFlaeche;
    int m_leiste = 0;
    std::jthread m_vorbereiter; // touches the memory for the largest page, last to go
};

} // namespace editor
