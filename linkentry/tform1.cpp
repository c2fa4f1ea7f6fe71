#include "tform1.h"

#include "ui_tform1.h"

#include "abgleich.h"
#include "ablage.h"
#include "dateien.h"
#include "dateifehler.h"
#include "dialoge.h"
#include "dubletten.h"
#include "farben.h"
#include "netzwerknamen.h"
#include "seite.h"
#include "suche.h"
#include "text.h"

#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>

#include <algorithm>

namespace linkentry {

namespace {

const QString HomepageText = QStringLiteral(ZEIGERLE_HOMEPAGE_TEXT);
const QString HomepageURL = QStringLiteral(ZEIGERLE_HOMEPAGE_URL);

// Typing in the link field counts as done after this pause.
constexpr int tippPauseMs = 500;

// Labels size themselves to their text; an empty one keeps the size of a blank, so that it
// can still be clicked.
QSize textGroesse(const QLabel* label) {
    if (label->text().isEmpty())
        return {label->fontMetrics().horizontalAdvance(u' '), label->fontMetrics().height()};
    return label->sizeHint();
}

void anTextAnpassen(QLabel* label) {
    label->resize(textGroesse(label));
}

// The fixed texts were laid out for a narrow font. A wider stand-in would run one text into
// the next control, so such a text is narrowed to its designed width; its height stays.
void inEntwurfsbreite(QLabel* label) {
    const int entwurf = label->width();
    for (int schritt = 0; schritt < 8 && label->sizeHint().width() > entwurf; ++schritt) {
        QFont schrift = label->font();
        const int stretch = schrift.stretch() > 0 ? schrift.stretch() : 100;
        schrift.setStretch(std::max(50, stretch * entwurf / label->sizeHint().width()));
        label->setFont(schrift);
    }
}

void anTextAnpassenRechtsbuendig(QLabel* label) {
    const int rechts = label->geometry().right();
    const QSize groesse = textGroesse(label);
    label->setGeometry(rechts + 1 - groesse.width(), label->y(), groesse.width(), groesse.height());
}

} // namespace

TForm1::TForm1(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::TForm1>()) {
    // Before the controls exist, which then take it at once instead of each laying out again.
    gui::setzeSchrift(this, 11);
    {
        // A line edit lays out its empty text in the application's font while it is made, before
        // it takes the form's: the form's font stands in for that moment, so that no font is
        // loaded (and matched) that nothing shows. Widgets are not told of this change.
        const QFont anwendung = QGuiApplication::font();
        QGuiApplication::setFont(font());
        ui->setupUi(this);
        QGuiApplication::setFont(anwendung);
    }
    setWindowFlag(Qt::WindowStaysOnTopHint);
    QPalette farben = palette();
    farben.setColor(QPalette::Window, farben.color(QPalette::Button));
    setPalette(farben);
    setAutoFillBackground(true);
    // The designed colours of the preview and the sender, lighter on a dark window.
    for (QLabel* l : {ui->L_link, ui->L_absender})
        gui::setzeTextFarbe(l, l->palette().color(QPalette::WindowText));

    for (QLabel* l : {ui->L_text1, ui->L_text2, ui->L_text3, ui->L_text4, ui->L_absender})
        gui::setzeSchrift(l, 13);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->B_link_eintragen, ui->B_beenden, ui->L_link})
        gui::setzeSchrift(w, 16);

    // The window fits the controls as designed, whatever the labels' texts do later. It may be
    // made wider for long links, never narrower, and keeps its height.
    QRect umfang;
    for (const QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        umfang = umfang.united(w->geometry());
    m_entwurfsBreite = umfang.right() + 1 + 6;
    setMinimumSize(m_entwurfsBreite, umfang.bottom() + 1 + 6);
    setMaximumHeight(minimumHeight());
    resize(minimumSize());

    for (QLabel* l : {ui->L_text1, ui->L_text2, ui->L_text3, ui->L_text4}) {
        inEntwurfsbreite(l);
        anTextAnpassen(l);
    }
    anTextAnpassen(ui->L_link);
    anTextAnpassenRechtsbuendig(ui->L_absender);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->E_link, ui->E_text})
        m_mitwachsend.push_back({w, w->width()});
    for (QWidget* w : std::initializer_list<QWidget*>{ui->L_text4, ui->CB_rubrik, ui->B_link_eintragen,
                                                      ui->B_beenden, ui->B_hilfe})
        m_rechtsBleibend.push_back({w, w->x()});
    m_absenderRechts = ui->L_absender->geometry().right();

    if (const QScreen* bildschirm = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(bildschirm->availableGeometry().center());
        move(r.topLeft());
    }
    ui->E_link->setFocus();

    ui->L_link->installEventFilter(this);
    ui->L_absender->installEventFilter(this);
    // The edits' own text drop would paste a link's markup or a paragraph into them.
    setAcceptDrops(true);
    ui->E_link->installEventFilter(this);
    ui->E_text->installEventFilter(this);
    m_tippPause.setSingleShot(true);
    m_tippPause.setInterval(tippPauseMs);
    connect(&m_tippPause, &QTimer::timeout, this, &TForm1::titelHolen);
    connect(&m_titelAbruf, &titel::TitelAbruf::fertig, this, &TForm1::titelErhalten);
    connect(ui->E_link, &QLineEdit::textChanged, this, &TForm1::E_linkChange);
    connect(ui->E_text, &QLineEdit::textEdited, this, &TForm1::E_textEdited);
    connect(ui->B_link_eintragen, &QPushButton::clicked, this, &TForm1::B_link_eintragenClick);
    connect(ui->B_beenden, &QPushButton::clicked, this, &TForm1::B_beendenClick);
    connect(ui->B_hilfe, &QPushButton::clicked, this, &TForm1::B_hilfeClick);
    connect(ui->E_text, &QLineEdit::textChanged, this, &TForm1::E_textChange);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, &TForm1::B_hilfeClick);
    connect(new QShortcut(Qt::CTRL | Qt::Key_Q, this), &QShortcut::activated, this, &TForm1::B_beendenClick);
    gui::beiErsterAktivierung(this, [this] { FormActivate(); });
}

TForm1::~TForm1() = default;

bool TForm1::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == ui->E_link || objekt == ui->E_text) {
        switch (ereignis->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            ablageAnnehmen(static_cast<QDropEvent*>(ereignis));
            return true;
        case QEvent::Drop:
            dropEvent(static_cast<QDropEvent*>(ereignis));
            return true;
        default:
            return QWidget::eventFilter(objekt, ereignis);
        }
    }
    if (ereignis->type() == QEvent::MouseButtonRelease) {
        const auto* maus = static_cast<QMouseEvent*>(ereignis);
        const auto* label = static_cast<QLabel*>(objekt);
        if (maus->button() == Qt::LeftButton && label->rect().contains(maus->position().toPoint())) {
            if (objekt == ui->L_link)
                L_linkClick();
            else if (objekt == ui->L_absender)
                L_absenderClick();
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void TForm1::dragEnterEvent(QDragEnterEvent* ereignis) {
    ablageAnnehmen(ereignis);
}

void TForm1::dragMoveEvent(QDragMoveEvent* ereignis) {
    ablageAnnehmen(ereignis);
}

void TForm1::dropEvent(QDropEvent* ereignis) {
    gui::handlerGrenze(this, [this, ereignis] {
        if (!ablageAnnehmen(ereignis))
            return;
        if (const auto link = ablage::linkAus(*ereignis->mimeData()))
            linkAbgelegt(*link);
    });
}

void TForm1::keyPressEvent(QKeyEvent* ereignis) {
    // Enter reaches the form where the control left it: the edits, the category box, a button.
    const bool enter = ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter;
    if (!enter || (ereignis->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(ereignis);
        return;
    }
    ereignis->accept();
    // On a button it does what the button does, as the space bar would.
    if (auto* knopf = qobject_cast<QPushButton*>(focusWidget()))
        knopf->click();
    else
        B_link_eintragenClick();
}

void TForm1::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    // The width beyond the designed one goes to the two edits; the category column moves with
    // the right edge.
    const int mehr = std::max(0, width() - m_entwurfsBreite);
    for (const auto& [w, breite] : m_mitwachsend)
        w->resize(breite + mehr, w->height());
    for (const auto& [w, x] : m_rechtsBleibend)
        w->move(x + mehr, w->y());
    QLabel* absender = ui->L_absender;
    absender->move(m_absenderRechts + mehr + 1 - absender->width(), absender->y());
}

bool TForm1::ablageAnnehmen(QDropEvent* ereignis) {
    // Copied or linked, never moved: a file manager would delete a moved file.
    const Qt::DropActions moeglich = ereignis->possibleActions();
    if (!(moeglich & (Qt::CopyAction | Qt::LinkAction)) || !ereignis->mimeData() ||
        !ablage::linkAus(*ereignis->mimeData())) {
        ereignis->ignore();
        return false;
    }
    ereignis->setDropAction(moeglich & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
    ereignis->accept();
    return true;
}

void TForm1::linkAbgelegt(const ablage::Link& link) {
    m_linkWirdAbgelegt = true;
    ui->E_link->setText(link.url);
    m_linkWirdAbgelegt = false;
    if (!link.titel.isEmpty()) {
        if (titelErsetzbar())
            setzeVorschlag(link.titel);
    } else if (!m_vorschlag.isEmpty() && ui->E_text->text() == m_vorschlag) {
        ui->E_text->clear(); // the title of the link dropped before
    }
    activateWindow();
    ui->E_text->setFocus(Qt::OtherFocusReason);
    if (!m_vorschlag.isEmpty() && ui->E_text->text() == m_vorschlag)
        ui->E_text->selectAll();
    titelHolen();
}

void TForm1::E_linkChange() {
    m_titelAbruf.abbrechen();
    m_tippPause.stop();
    const qsizetype laenge = ui->E_link->text().size();
    // More than one character at once was pasted, not typed.
    const bool eingefuegt = laenge - m_linkLaenge > 1;
    m_linkLaenge = laenge;
    if (m_linkWirdAbgelegt)
        return;
    if (eingefuegt)
        titelHolen();
    else
        m_tippPause.start();
}

void TForm1::E_textEdited() {
    // The user's own words: no title replaces them.
    m_vorschlag.clear();
    m_titelAbruf.abbrechen();
}

void TForm1::titelHolen() {
    m_tippPause.stop();
    // The link is known (pasted, dropped, typed): the look for it on every page begins now, so
    // that the press reads again only the pages that changed since.
    if (!ui->E_link->text().isEmpty()) {
        m_dublettenSuche.vorbereiten(rubriken(), ui->E_link->text());
        m_site.eintragVorbereiten(rubriken());
    }
    if (!ui->E_text->text().isEmpty())
        return;
    const QUrl url = titel::abrufbareAdresse(ui->E_link->text());
    if (url.isValid())
        m_titelAbruf.abrufen(url);
}

void TForm1::titelErhalten(const QUrl& url, const QString& titel) {
    if (titel.isEmpty() || !ui->E_text->text().isEmpty() ||
        titel::abrufbareAdresse(ui->E_link->text()) != url)
        return;
    setzeVorschlag(titel);
}

bool TForm1::titelErsetzbar() const {
    const QString text = ui->E_text->text();
    return text.isEmpty() || (!m_vorschlag.isEmpty() && text == m_vorschlag);
}

void TForm1::setzeVorschlag(const QString& titel) {
    ui->E_text->setText(titel);
    ui->E_text->selectAll(); // typing replaces it
    m_vorschlag = titel;
}

bool TForm1::trotzDubletteEintragen() {
    const QList<dubletten::Fund> funde = m_dublettenSuche.fundstellen(rubriken(), ui->E_link->text());
    if (funde.isEmpty())
        return true;
    // Texts of a page that anyone may have written: a line of megabytes must not be laid out.
    const dubletten::Fund& erster = funde.first();
    const QString rubrik = pages::gekuerzt(erster.rubrik);
    const QString beschreibung = pages::gekuerzt(erster.eintrag.beschreibung);
    const QString absender = pages::gekuerzt(pages::absenderAnzeige(erster.eintrag.absender));
    QString text;
    if (funde.size() == 1)
        text = tr("Dieser Link steht schon in der Rubrik »%1« als »%2« (Absender: %3). Trotzdem eintragen?")
                   .arg(rubrik, beschreibung, absender);
    else if (funde.size() == 2)
        text = tr("Dieser Link steht schon in der Rubrik »%1« als »%2« (Absender: %3) und in einer weiteren "
                  "Rubrik. Trotzdem eintragen?")
                   .arg(rubrik, beschreibung, absender);
    else
        text = tr("Dieser Link steht schon in der Rubrik »%1« als »%2« (Absender: %3) und in %4 weiteren "
                  "Rubriken. Trotzdem eintragen?")
                   .arg(rubrik, beschreibung, absender, QString::number(funde.size() - 1));
    return gui::frage(this, text, gui::Vorgabe::Nein);
}

void TForm1::FormActivate() {
    gui::handlerGrenze(this, [this] {
        gui::setzeTitel(QStringLiteral("Zeigerle 1.0"));
        setWindowTitle(gui::titel());
        m_site.sitzung.titel = gui::titel();
        QString benutzer;
        QString rechner;
        NetzwerkNamen(benutzer, rechner);
        setzeLinkText(QString());
        setzeAbsenderText(tr("Absender: %1 an %2").arg(benutzer, rechner));
        // The pages carry the German form whatever the language of the window.
        m_site.sitzung.absenderText = pages::absenderText(benutzer, rechner);
        pages::Startanzeige anzeige;
        anzeige.listeFehlt = [this] {
            gui::zeigeNachricht(this, tr("Datei _rubriken.txt fehlt!"));
            B_hilfeClick();
            // The program ends once this event is handled; the site is still brought up to date.
            close();
        };
        anzeige.anbieten = [this](const QStringList& angeboten, const QStringList& uebergangen) {
            zeigeRubriken(angeboten);
            if (!uebergangen.isEmpty())
                gui::zeigeNachricht(this, pages::uebergangenText(uebergangen));
        };
        anzeige.rubrik = [this] { return ui->CB_rubrik->currentText(); };
        abgleich::einschalten();
        suche::einschalten();
        m_site.start(anzeige);
    });
}

void TForm1::NetzwerkNamen(QString& benutzer, QString& rechner) {
    try {
        pages::netzwerkNamen(benutzer, rechner);
    } catch (const std::exception&) {
        gui::zeigeNachricht(this, tr("Fehlerhafte Netzwerkanmeldung!"));
    }
}

QStringList TForm1::rubriken() const {
    // The box's items are set here alone; the list kept is the same one each time, so the look
    // prepared for the link knows at the press that the list did not change without comparing it.
    return m_rubriken;
}

void TForm1::zeigeRubriken(const QStringList& rubriken) {
    m_rubriken = rubriken;
    ui->CB_rubrik->clear();
    ui->CB_rubrik->addItems(rubriken);
    ui->CB_rubrik->setCurrentIndex(-1);
}

void TForm1::LinkEintragen() {
    m_site.linkEintragen(rubriken(), ui->CB_rubrik->currentText(), ui->E_link->text(), ui->E_text->text());
}

void TForm1::B_link_eintragenClick() {
    gui::handlerGrenze(this, [this] {
        if (ui->CB_rubrik->currentText().isEmpty() || ui->E_link->text().isEmpty() ||
            ui->E_text->text().isEmpty()) {
            gui::zeigeNachricht(this, tr("Bitte alle Felder ausfüllen!"));
            return;
        }
        // Refused before anyone is asked whether to enter it again.
        if (pages::istSkriptLink(ui->E_link->text()))
            throw pages::Abweisung::skriptLinkEintragen();
        if (!trotzDubletteEintragen())
            return;
        LinkEintragen();
        gui::zeigeNachricht(this, tr("Link wurde eingetragen. Danke!"));
        ui->CB_rubrik->setCurrentIndex(-1);
        ui->E_link->clear();
        ui->E_text->clear();
        m_vorschlag.clear();
        ui->E_link->setFocus(Qt::OtherFocusReason); // ready for the next link

        QLabel* absender = ui->L_absender;
        gui::setzeTextFarbe(absender, Qt::blue);
        QFont schrift = absender->font();
        schrift.setUnderline(true);
        absender->setFont(schrift);
        absender->setCursor(Qt::PointingHandCursor);
        setzeAbsenderText(HomepageText);
        absender->setToolTip(tr("Besuche meine HP!"));
    });
}

void TForm1::E_textChange() {
    gui::handlerGrenze(this, [this] { setzeLinkText(ui->E_text->text()); });
}

void TForm1::L_linkClick() {
    gui::handlerGrenze(this, [this] { gui::oeffneLink(ui->E_link->text()); });
}

void TForm1::L_absenderClick() {
    gui::handlerGrenze(this, [this] {
        if (ui->L_absender->text() == HomepageText)
            gui::oeffne(HomepageURL);
    });
}

void TForm1::B_hilfeClick() {
    gui::handlerGrenze(this, [this] { gui::oeffneHilfe(this); });
}

void TForm1::B_beendenClick() {
    gui::handlerGrenze(this, [this] { close(); });
}

void TForm1::setzeAbsenderText(const QString& text) {
    ui->L_absender->setText(text);
    anTextAnpassenRechtsbuendig(ui->L_absender);
}

void TForm1::setzeLinkText(const QString& text) {
    ui->L_link->setText(text);
    anTextAnpassen(ui->L_link);
}

} // namespace linkentry
