#include "tform1.h"

#include "abgleich.h"
#include "suche.h"
#include "suche_editor.h"

#include "ui_tform1.h"

#include "dateifehler.h"
#include "dialoge.h"
#include "einhaengung.h"
#include "eintragsmodell.h"
#include "farben.h"
#include "kurzezeilen.h"
#include "lesezeichen_editor.h"
#include "linkpruefung_editor.h"
#include "listenfeld.h"
#include "programm_editor.h"
#include "seite.h"
#include "text.h"
#include "zeitstempel.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>

#include <array>
#include <limits>

#include <algorithm>
namespace editor {

int AuswahlIndex = 0;
int AuswahlTopIndex = 0;

namespace {

constexpr int rahmen = 6; // around the controls

int ausgewaehlteZeile(const Listenfeld* liste) {
    const QModelIndexList zeilen = liste->selectionModel()->selectedIndexes();
    return zeilen.isEmpty() ? -1 : zeilen.first().row();
}

void setzeAuswahl(Listenfeld* liste, int zeile) {
    liste->selectionModel()->setCurrentIndex(liste->model()->index(zeile, liste->modelColumn()),
                                             QItemSelectionModel::ClearAndSelect);
}

// With per-item scrolling the scroll bar counts rows.
int ersteSichtbareZeile(const Listenfeld* liste) {
    return liste->verticalScrollBar()->value();
}

void setzeErsteSichtbareZeile(Listenfeld* liste, int zeile) {
    // Rows added since the last paint are not yet in the scroll range.
    if (zeile > liste->verticalScrollBar()->maximum())
        liste->doItemsLayout();
    liste->verticalScrollBar()->setValue(zeile);
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TForm1>()) {
    ui->setupUi(this);
    gui::setzeSchrift(this, 11);
    gui::setzeSchrift(ui->LB_original, 11);
    // The raw lines' grey, lighter where the lists are dark.
    gui::setzeTextFarbe(ui->LB_original, QColor(128, 128, 128));

    // Labels size to their text, as designed; the stand-in font may run wider.
    for (QLabel* label : ui->Flaeche->findChildren<QLabel*>())
        if (label->sizeHint().width() > label->width())
            label->resize(label->sizeHint().width(), label->height());

    // The selector's text is a file name only once it is typed in full.
    ui->CB_dateien->setCompleter(nullptr);
    // One model of the rows for the three columns; each list asks only for the rows it shows.
    m_eintraege = new EintragsModell(this);
    m_original = new ZeilenModell(this);
    ui->LB_original->setModel(m_original);
    const QList<Listenfeld*> spalten{ui->LB_Links, ui->LB_Beschreibung, ui->LB_Absender};
    for (int s = 0; s < spalten.size(); ++s) {
        spalten[s]->setModel(m_eintraege);
        spalten[s]->setModelColumn(s);
    }
    for (Listenfeld* liste : {ui->LB_original, ui->LB_Links, ui->LB_Beschreibung, ui->LB_Absender}) {
        liste->setItemDelegate(new KurzeZeilen(liste));
        liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // A scroll bar under one column only would show one row less there, and the columns would
    // part at the bottom; the whole text of a row is in the edit fields.
    for (Listenfeld* liste : spalten)
        liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An entry of any length is corrected as a whole, never cut to the fields' default limit.
    for (QLineEdit* feld : {ui->E_Link, ui->E_Beschreibung})
        feld->setMaxLength(std::numeric_limits<int>::max());

    // The menu bar stands above the designed form, which keeps its size; the window grows by the
    // bar. Not the desktop's global menu: the window looks the same everywhere.
    m_menueleiste = new QMenuBar(this);
    m_menueleiste->setObjectName(QStringLiteral("Menueleiste"));
    m_menueleiste->setNativeMenuBar(false);
    m_lesezeichen = new LesezeichenImEditor(this, m_menueleiste);
    m_linkpruefung = new LinkpruefungImEditor(this, m_menueleiste);
    new SucheImEditor(this, m_lesezeichen->menue());
    new ProgrammImEditor(this, m_lesezeichen->menue(), m_menueleiste);

    const QRect ausdehnung = ui->Flaeche->childrenRect();
    m_entwurfsFlaeche = QSize(ausdehnung.right() + 1, ausdehnung.bottom() + 1);
    for (QWidget* w : ui->Flaeche->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        m_entwurf.insert(w, w->geometry());
    m_leiste = m_menueleiste->sizeHint().height();
    // As designed at first and at least; larger, the lists take the room.
    const QSize entwurf = m_entwurfsFlaeche + QSize(2 * rahmen, m_leiste + 2 * rahmen);
    setMinimumSize(entwurf);
    resize(entwurf);
    anordnen();
    if (const QScreen* schirm = QGuiApplication::primaryScreen())
        move(schirm->availableGeometry().center() - rect().center());
    ui->CB_dateien->setFocus();

    connect(ui->CB_dateien, &QComboBox::editTextChanged, this, &TForm1::CB_dateienChange);
    const auto klick = [this](Listenfeld* liste, void (TForm1::*handler)()) {
        connect(liste->selectionModel(), &QItemSelectionModel::selectionChanged, this, handler);
        // A click on the row already selected still aligns the columns.
        connect(liste, &QAbstractItemView::clicked, this, handler);
    };
    // A list scrolls to its new row only after announcing the selection; the columns follow
    // each other's scrolling so they show the same rows whatever moved them.
    for (Listenfeld* liste : spalten)
        connect(liste->verticalScrollBar(), &QScrollBar::valueChanged, this, [spalten, liste](int zeile) {
            for (Listenfeld* andere : spalten)
                if (andere != liste)
                    setzeErsteSichtbareZeile(andere, zeile);
        });
    klick(ui->LB_Links, &TForm1::LB_LinksClick);
    klick(ui->LB_Beschreibung, &TForm1::LB_BeschreibungClick);
    klick(ui->LB_Absender, &TForm1::LB_AbsenderClick);
    connect(ui->B_Test, &QPushButton::clicked, this, &TForm1::B_TestClick);
    connect(ui->E_Eintragen, &QPushButton::clicked, this, &TForm1::E_EintragenClick);
    connect(ui->B_Loeschen, &QPushButton::clicked, this, &TForm1::B_LoeschenClick);
    connect(ui->B_Ende, &QPushButton::clicked, this, &TForm1::B_EndeClick);

    gui::beiErsterAktivierung(this, [this] { FormActivate(); });
}

TForm1::~TForm1() = default;

void TForm1::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    anordnen();
}

// The designed form, widened and heightened: the three columns share the width won in their
// designed proportions, the raw view above the last two takes a quarter of the height won and
// the columns the rest, and the edit row and the buttons keep their places below their columns
// at the bottom. At the designed size every control is where it was designed.
void TForm1::anordnen() {
    if (m_entwurf.isEmpty()) // while the form is made
        return;
    m_menueleiste->setGeometry(0, 0, width(), m_leiste);
    const QSize flaeche = (size() - QSize(2 * rahmen, m_leiste + 2 * rahmen)).expandedTo(m_entwurfsFlaeche);
    ui->Flaeche->setGeometry(rahmen, m_leiste + rahmen, flaeche.width(), flaeche.height());

    const std::array<QRect, 3> spalten{m_entwurf.value(ui->LB_Links), m_entwurf.value(ui->LB_Beschreibung),
                                       m_entwurf.value(ui->LB_Absender)};
    const int breiter = flaeche.width() - m_entwurfsFlaeche.width();
    const int gesamt = spalten[0].width() + spalten[1].width() + spalten[2].width();
    std::array<int, 3> mehr{breiter * spalten[0].width() / gesamt, breiter * spalten[1].width() / gesamt, 0};
    mehr[2] = breiter - mehr[0] - mehr[1];
    // What the columns wholly left of x, or up to x, have grown by.
    const auto links = [&](int x, bool bisX) {
        int v = 0;
        for (std::size_t k = 0; k < spalten.size(); ++k)
            if (spalten[k].right() < x || (bisX && spalten[k].right() == x))
                v += mehr[k];
        return v;
    };
    const int hoeher = flaeche.height() - m_entwurfsFlaeche.height();
    const int roh = hoeher / 4;
    const int zweiteZeile = m_entwurf.value(ui->L_Text2).top();
    const int bearbeitung = m_entwurf.value(ui->L_Text6).top();

    for (auto e = m_entwurf.cbegin(); e != m_entwurf.cend(); ++e) {
        QWidget* w = e.key();
        const QRect r = e.value();
        const bool liste = qobject_cast<Listenfeld*>(w) != nullptr;
        const bool breit = liste || qobject_cast<QLineEdit*>(w) != nullptr;
        const int x = r.left() + links(r.left(), false);
        const int breite = breit ? r.right() + links(r.right(), true) - x + 1 : r.width();
        const int y = r.top() + (r.top() < zweiteZeile ? 0 : r.top() < bearbeitung ? roh : hoeher);
        const int hoehe = r.height() + (!liste ? 0 : r.top() < zweiteZeile ? roh : hoeher - roh);
        w->setGeometry(x, y, breite, hoehe);
    }
}

void TForm1::FormActivate() {
    gui::setzeTitel(editor::anwendungsTitel);
    setWindowTitle(gui::titel());
    // A folder that cannot be written safely (davfs2) is said at the start, not first at a
    // save; its pages can still be read, and every save says it again.
    m_schreibbar = false;
    gui::handlerGrenze(this, [this] {
        pages::pruefeOrdner();
        m_schreibbar = true;
    });
    gui::handlerGrenze(this, [this] {
        abgleich::einschalten();
        suche::einschalten();
        if (m_schreibbar)
            abgleich::alleAbgleichen();
        DateienSuchen();
        {
            const QSignalBlocker sperre(ui->CB_dateien);
            ui->CB_dateien->setCurrentIndex(-1);
            ui->CB_dateien->clearEditText();
        }
        ui->CB_dateien->setFocus();
    });
}

void TForm1::DateienSuchen() {
    m_dateien.addAll(pages::Website::seitenImOrdner());
    zeigeDateien();
    // Fresh memory of a large page's size costs more than reading the page: made ready while
    // the user picks one, so that the first load costs what a later one does.
    vorbereitungAbwarten();
    m_vorbereiter = std::jthread([namen = m_dateien.zeilen()](const std::stop_token& halt) {
        qint64 groesste = 0;
        for (const QString& name : namen) {
            if (halt.stop_requested())
                return;
            groesste = std::max(groesste, QFileInfo(name).size());
        }
        pages::pufferBereitstellen(groesste);
    });
}

void TForm1::vorbereitungAbwarten() {
    if (m_vorbereiter.joinable())
        m_vorbereiter.join();
}

void TForm1::seitenNeuEinlesen() {
    QStringList neu;
    for (const QString& name : pages::Website::seitenImOrdner())
        if (!m_dateien.zeilen().contains(name))
            neu << name;
    if (!neu.isEmpty()) {
        m_dateien.addAll(neu);
        zeigeDateien();
    }
    if (!m_stand.name.isEmpty())
        SeiteLaden();
}

void TForm1::zeigeDateien() {
    const QSignalBlocker sperre(ui->CB_dateien);
    const QString text = ui->CB_dateien->currentText();
    ui->CB_dateien->clear();
    ui->CB_dateien->addItems(m_dateien.zeilen());
    ui->CB_dateien->setEditText(text);
}

void TForm1::CB_dateienChange() {
    gui::handlerGrenze(this, [this] { SeiteLaden(); });
}

bool TForm1::dateiAusgewaehlt() const {
    return m_dateien.zeilen().contains(ui->CB_dateien->currentText());
}

void TForm1::SeiteLaden() {
    if (!dateiAusgewaehlt())
        return;
    const QString name = ui->CB_dateien->currentText();
    if (m_schreibbar)
        abgleich::vorDemLaden(name);
    pages::Seitenbild seite = pages::Website::lesen(name);
    QByteArray alteSeite = m_eintraege->zeilen().seite().bytes();
    QByteArray alterStand = m_stand.bytes.value_or(QByteArray());
    m_stand = {name, {}, seite.bytes()};
    m_original->zeige(seite);
    m_eintraege->zeige(editor::Eintragszeilen(std::move(seite)));
    pages::pufferZurueckgeben(std::move(alteSeite));
    pages::pufferZurueckgeben(std::move(alterStand));
    emit seiteGeladen();
}

bool TForm1::SeiteSpeichern() {
    return editor::speichereZeilen(m_site, ui->CB_dateien->currentText(), m_eintraege->zeilen(), m_stand) ==
           pages::Speicherung::Geschrieben;
}

void TForm1::listenKlick(Listenfeld* liste) {
    // The columns' own changes while they are aligned, or while rows change under them, are no click.
    if (m_abgleich)
        return;
    gui::handlerGrenze(this, [this, liste] {
        const int zeile = ausgewaehlteZeile(liste);
        if (zeile < 0)
            return;
        AuswahlIndex = zeile;
        AuswahlTopIndex = ersteSichtbareZeile(liste);
        AuswahlAbgleichen();
    });
}

void TForm1::LB_LinksClick() {
    listenKlick(ui->LB_Links);
}
void TForm1::LB_BeschreibungClick() {
    listenKlick(ui->LB_Beschreibung);
}
void TForm1::LB_AbsenderClick() {
    listenKlick(ui->LB_Absender);
}

void TForm1::AuswahlAbgleichen() {
    // The views hear of the change, or they would keep the old row painted.
    const QScopedValueRollback abgleich(m_abgleich, true);
    for (Listenfeld* liste : eintragsSpalten()) {
        setzeAuswahl(liste, AuswahlIndex);
        setzeErsteSichtbareZeile(liste, AuswahlTopIndex);
    }
    EintragAnzeigen();
}

void TForm1::EintragAnzeigen() {
    const int zeile = ausgewaehlteZeile(ui->LB_Links);
    if (zeile < 0)
        return;
    const pages::Eintrag e = m_eintraege->eintrag(zeile);
    ui->E_Link->setText(e.link);
    ui->E_Beschreibung->setText(e.beschreibung);
}

void TForm1::B_TestClick() {
    gui::handlerGrenze(this, [this] { gui::oeffneLink(ui->E_Link->text()); });
}

namespace {

QString geaendertText(const QString& seite) {
    return TForm1::tr("Die Seite %1 wurde inzwischen von einem anderen Programm geändert. Es wurde nichts "
                      "gespeichert; die Seite wird neu geladen. Bitte die Änderung noch einmal eintragen!")
        .arg(pages::gekuerzt(seite));
}

} // namespace

void TForm1::E_EintragenClick() {
    gui::handlerGrenze(this, [this] {
        const int zeile = ausgewaehlteZeile(ui->LB_Links);
        const QString link = ui->E_Link->text();
        const QString beschreibung = ui->E_Beschreibung->text();
        // Refused before the question; links of older pages stay, so that they can be deleted.
        if (!link.isEmpty() && !beschreibung.isEmpty() && pages::istSkriptLink(link))
            throw pages::Abweisung::skriptLinkEintragen();
        if (ui->Frage->isChecked()) {
            const QString text = zeile < 0 ? tr("Link wird HINZUGEFÜGT!\rHinzufügen und speichern?")
                                           : tr("Link wird KORRIGIERT!\rKorrigieren und Speichern?");
            if (!gui::frage(this, text))
                return;
        }
        if (!link.isEmpty() && !beschreibung.isEmpty()) {
            const QString absender = QStringLiteral("ADMIN ") + pages::zeitstempel();
            const QScopedValueRollback still(m_abgleich, true);
            if (zeile < 0)
                m_eintraege->haengeAn({link, beschreibung, absender});
            else
                m_eintraege->setze(zeile, {link, beschreibung, absender});
        }
        if (!SeiteSpeichern())
            gui::zeigeNachricht(this, geaendertText(ui->CB_dateien->currentText()));
        SeiteLaden();
    });
}

void TForm1::B_LoeschenClick() {
    gui::handlerGrenze(this, [this] {
        const int zeile = ausgewaehlteZeile(ui->LB_Links);
        if (zeile < 0)
            return;
        if (ui->Frage->isChecked() && !gui::frage(this, tr("Link wirklich löschen?")))
            return;
        {
            const QScopedValueRollback still(m_abgleich, true);
            m_eintraege->entferne(zeile);
        }
        if (!SeiteSpeichern())
            gui::zeigeNachricht(this, geaendertText(ui->CB_dateien->currentText()));
        SeiteLaden();
    });
}

void TForm1::B_EndeClick() {
    gui::handlerGrenze(this, [this] { close(); });
}

QList<Listenfeld*> TForm1::eintragsSpalten() const {
    return {ui->LB_Links, ui->LB_Beschreibung, ui->LB_Absender};
}

bool TForm1::zeigeEintrag(const QString& seite, const QString& link, const QString& beschreibung, int zeile) {
    const int eintrag = ui->CB_dateien->findText(seite, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (eintrag < 0)
        return false;
    if (ui->CB_dateien->currentIndex() == eintrag && ui->CB_dateien->currentText() == seite)
        CB_dateienChange(); // read again: the page may have changed since the check
    else
        ui->CB_dateien->setCurrentIndex(eintrag);
    if (m_stand.name != seite)
        return false;
    const auto passt = [&](int z) {
        if (z < 0 || z >= m_eintraege->rowCount())
            return false;
        const pages::Eintrag e = m_eintraege->eintrag(z);
        return e.link == link && e.beschreibung == beschreibung;
    };
    if (!passt(zeile)) {
        zeile = -1;
        for (int z = 0; z < m_eintraege->rowCount() && zeile < 0; ++z)
            if (passt(z))
                zeile = z;
    }
    if (zeile < 0)
        return false;
    ui->LB_Links->scrollTo(m_eintraege->index(zeile, EintragsModell::Link));
    setzeAuswahl(ui->LB_Links, zeile); // the list's own selection signal aligns the columns
    activateWindow();
    raise();
    return true;
}

bool TForm1::korrigiereLink(const QString& link) {
    const int zeile = ausgewaehlteZeile(ui->LB_Links);
    if (zeile < 0)
        return false;
    const QString beschreibung = m_eintraege->text(zeile, EintragsModell::Beschreibung);
    const auto anzahl = [&] {
        int n = 0;
        for (int z = 0; z < m_eintraege->rowCount(); ++z) {
            const pages::Eintrag e = m_eintraege->eintrag(z);
            n += e.link == link && e.beschreibung == beschreibung;
        }
        return n;
    };
    const int vorher = anzahl();
    ui->E_Link->setText(link);
    ui->E_Beschreibung->setText(beschreibung);
    E_EintragenClick();
    return m_stand.name == ui->CB_dateien->currentText() && anzahl() > vorher;
}

} // namespace editor
