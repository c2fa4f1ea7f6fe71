#include "linkpruefung_editor.h"

#include "dialoge.h"
#include "eintragsmodell.h"
#include "ergebnisfenster.h"
#include "seitenbearbeitung.h"
#include "text.h"
#include "tform1.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using linkpruefung::Art;

linkpruefung::Einstellungen& LinkpruefungImEditor::einstellungen() {
    static linkpruefung::Einstellungen e = [] {
        linkpruefung::Einstellungen s;
        // "ZeigerleEditor/1.0": the program and its version, as servers expect them.
        s.benutzerAgent = QString(editor::anwendungsTitel).replace(u' ', u'/').toLatin1() + " (Linkpruefung)";
        return s;
    }();
    return e;
}

linkpruefung::Aufloeser& LinkpruefungImEditor::aufloeser() {
    static linkpruefung::Aufloeser a = linkpruefung::systemAufloeser();
    return a;
}

LinkpruefungImEditor::LinkpruefungImEditor(TForm1* form, QMenuBar* leiste)
    : QObject(form)
    , m_form(form) {
    QMenu* menue = leiste->addMenu(tr("&Links"));
    menue->setObjectName(QStringLiteral("M_Links"));
    m_dieseSeite = menue->addAction(tr("&Diese Seite prüfen"), this,
                                    [this] { gui::handlerGrenze(m_form, [this] { pruefeDieseSeite(); }); });
    m_dieseSeite->setObjectName(QStringLiteral("A_DieseSeitePruefen"));
    m_dieseSeite->setShortcut(Qt::CTRL | Qt::Key_L);
    m_alleSeiten = menue->addAction(tr("&Alle Seiten prüfen"), this,
                                    [this] { gui::handlerGrenze(m_form, [this] { pruefeAlleSeiten(); }); });
    m_alleSeiten->setObjectName(QStringLiteral("A_AlleSeitenPruefen"));
    m_alleSeiten->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_L);

    m_fenster = new ErgebnisFenster(form);
    connect(m_fenster, &ErgebnisFenster::eintragGewuenscht, this,
            [this](int b) { gui::handlerGrenze(m_fenster, [this, b] { eintragZeigen(b); }); });
    connect(m_fenster, &ErgebnisFenster::uebernahmeGewuenscht, this,
            [this](int b) { gui::handlerGrenze(m_fenster, [this, b] { uebernehmen(b); }); });
    connect(form, &TForm1::seiteGeladen, this, &LinkpruefungImEditor::markieren);
}

LinkpruefungImEditor::~LinkpruefungImEditor() {
    if (m_pruefung) {
        const QSignalBlocker still(m_pruefung);
        m_pruefung->abbrechen();
    }
}

void LinkpruefungImEditor::pruefeDieseSeite() {
    const QString seite = m_form->geladeneSeite();
    if (seite.isEmpty()) {
        gui::zeigeNachricht(m_form, tr("Bitte zuerst eine Datei wählen!"));
        return;
    }
    pruefe(linkpruefung::eintraegeDerSeite(seite));
}

void LinkpruefungImEditor::pruefeAlleSeiten() {
    pruefe(linkpruefung::eintraegeAllerSeiten());
}

void LinkpruefungImEditor::pruefe(linkpruefung::Eingabe eingabe) {
    if (m_pruefung && m_pruefung->laeuft())
        return;
    m_eingabe = std::move(eingabe);
    // A check object per run, with the settings as they are now.
    if (m_pruefung) {
        m_pruefung->disconnect(this);
        m_pruefung->deleteLater();
    }
    m_pruefung = new linkpruefung::Pruefung(einstellungen(), this);
    m_pruefung->setzeAufloeser(aufloeser());
    connect(m_pruefung, &linkpruefung::Pruefung::fortschritt, this, &LinkpruefungImEditor::fortschritt);
    connect(m_pruefung, &linkpruefung::Pruefung::fertig, this, &LinkpruefungImEditor::beendet);
    if (!m_fortschritt) {
        // Window-modal, so nothing is changed while the check reads, but shown, never run in a
        // loop of its own: the check goes on in the editor's event loop.
        m_fortschritt = new QDialog(m_form);
        m_fortschritt->setObjectName(QStringLiteral("Fortschritt"));
        m_fortschritt->setWindowTitle(tr("Linkprüfung – %1").arg(gui::titel()));
        m_fortschritt->setWindowModality(Qt::WindowModal);
        m_host = new QLabel(m_fortschritt);
        m_host->setObjectName(QStringLiteral("L_host"));
        m_host->setMinimumWidth(360);
        m_balken = new QProgressBar(m_fortschritt);
        m_balken->setObjectName(QStringLiteral("PB_fortschritt"));
        m_balken->setFormat(QStringLiteral("%v/%m"));
        auto* knopf = new QPushButton(tr("Abbrechen"), m_fortschritt);
        knopf->setObjectName(QStringLiteral("B_abbrechen"));
        auto* spalte = new QVBoxLayout(m_fortschritt);
        spalte->addWidget(m_host);
        spalte->addWidget(m_balken);
        spalte->addWidget(knopf, 0, Qt::AlignRight);
        connect(knopf, &QPushButton::clicked, this, &LinkpruefungImEditor::abbrechen);
        // Closing the box by its title bar is a cancel too.
        connect(m_fortschritt, &QDialog::rejected, this, &LinkpruefungImEditor::abbrechen);
    }
    const QStringList links = m_eingabe.links();
    m_balken->setRange(0, std::max<int>(1, int(links.size())));
    m_balken->setValue(0);
    m_host->setText(tr("Die Links werden geprüft …"));
    m_dieseSeite->setEnabled(false);
    m_alleSeiten->setEnabled(false);
    m_fortschritt->show();
    m_pruefung->starte(links, QDir::currentPath());
}

void LinkpruefungImEditor::fortschritt(int erledigt, int gesamt, const QString& host) {
    m_balken->setRange(0, std::max(1, gesamt));
    m_balken->setValue(erledigt);
    if (!host.isEmpty())
        m_host->setText(tr("Rechner: %1").arg(host));
}

void LinkpruefungImEditor::abbrechen() {
    if (m_pruefung && m_pruefung->laeuft())
        m_pruefung->abbrechen();
}

void LinkpruefungImEditor::beendet(bool abgebrochen) {
    m_dieseSeite->setEnabled(true);
    m_alleSeiten->setEnabled(true);
    if (m_fortschritt) {
        const QSignalBlocker still(m_fortschritt);
        m_fortschritt->hide();
    }
    m_ergebnisse = m_pruefung->ergebnisse();
    markieren();

    const QList<linkpruefung::Befund> alle = linkpruefung::befundeAus(m_eingabe.fundstellen, m_ergebnisse);
    QList<linkpruefung::Befund> auffaellig;
    for (const linkpruefung::Befund& b : alle)
        if (linkpruefung::istAuffaellig(b.ergebnis.art))
            auffaellig << b;
    QString text = linkpruefung::zusammenfassung(linkpruefung::zaehle(alle, int(m_eingabe.seiten.size())),
                                                 linkpruefungUebersetzung);
    if (abgebrochen)
        text =
            tr("Abgebrochen nach %1 von %2 Links. ").arg(m_pruefung->erledigt()).arg(m_pruefung->gesamt()) +
            text;
    for (const QString& f : m_eingabe.fehler)
        text += u'\n' + f;
    m_fenster->zeige(auffaellig, text);
    m_fenster->show();
    m_fenster->raise();
}

void LinkpruefungImEditor::markieren() {
    EintragsModell* modell = m_form->eintragsModell();
    modell->markierungenEntfernen();
    if (m_ergebnisse.isEmpty())
        return;
    for (int z = 0; z < modell->rowCount(); ++z) {
        const auto e = m_ergebnisse.constFind(modell->text(z, EintragsModell::Link));
        if (e != m_ergebnisse.cend() && linkpruefung::istAuffaellig(e->art))
            modell->markiere(z, markierungsFarbe(e->art), markierungsHinweis(*e));
    }
}

void LinkpruefungImEditor::eintragZeigen(int befund) {
    const linkpruefung::Fundstelle& f = m_fenster->befunde().at(befund).fundstelle;
    if (!m_form->zeigeEintrag(f.seite, f.link, f.beschreibung, f.zeile))
        gui::zeigeNachricht(m_fenster, tr("Der Eintrag \"%1\" steht nicht mehr auf der Seite %2.")
                                           .arg(seiten::gekuerzt(f.beschreibung), seiten::gekuerzt(f.seite)));
}

void LinkpruefungImEditor::uebernehmen(int befund) {
    const linkpruefung::Befund& b = m_fenster->befunde().at(befund);
    if (b.ergebnis.art != Art::Umgezogen)
        return;
    const linkpruefung::Fundstelle& f = b.fundstelle;
    if (!m_form->zeigeEintrag(f.seite, f.link, f.beschreibung, f.zeile)) {
        gui::zeigeNachricht(m_fenster, tr("Der Eintrag \"%1\" steht nicht mehr auf der Seite %2.")
                                           .arg(seiten::gekuerzt(f.beschreibung), seiten::gekuerzt(f.seite)));
        return;
    }
    if (m_form->korrigiereLink(b.ergebnis.neuerLink))
        m_fenster->alsUebernommenMarkieren(befund);
}
