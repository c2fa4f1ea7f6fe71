#include "linkpruefung_editor.h"

#include "dialoge.h"
#include "eintragsmodell.h"
#include "ergebnisfenster.h"
#include "listenfeld.h"
#include "seitenbearbeitung.h"
#include "text.h"
#include "tform1.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPair>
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

LinkpruefungImEditor::LinkpruefungImEditor(editor::TForm1* form, QMenuBar* leiste)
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
    connect(form, &editor::TForm1::seiteGeladen, this, [this] {
        markieren();
        abgleichen();
    });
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
    m_abgebrochen = abgebrochen;
    m_geaendert.clear();
    markieren();

    QList<linkpruefung::Befund> auffaellig;
    for (const linkpruefung::Befund& b : linkpruefung::befundeAus(m_eingabe.fundstellen, m_ergebnisse))
        if (linkpruefung::istAuffaellig(b.ergebnis.art))
            auffaellig << b;
    m_fenster->zeige(auffaellig, zusammenfassung());
    m_fenster->show();
    m_fenster->raise();
}

// Every figure counts entries, as the summary does: a link on three pages counts three times.
// A cancelled check counts the entries whose links it asked, on the pages they stand on.
QString LinkpruefungImEditor::zusammenfassung() const {
    const QList<linkpruefung::Befund> geprueft =
        linkpruefung::befundeAus(m_eingabe.fundstellen, m_ergebnisse);
    int seiten = int(m_eingabe.seiten.size());
    if (m_abgebrochen) {
        QStringList mitErgebnis;
        for (const linkpruefung::Befund& b : geprueft)
            if (!mitErgebnis.contains(b.fundstelle.seite))
                mitErgebnis << b.fundstelle.seite;
        seiten = int(mitErgebnis.size());
    }
    QString text =
        linkpruefung::zusammenfassung(linkpruefung::zaehle(geprueft, seiten), linkpruefungUebersetzung);
    if (m_abgebrochen)
        text =
            tr("Abgebrochen nach %1 von %2 Links. ").arg(geprueft.size()).arg(m_eingabe.fundstellen.size()) +
            text;
    for (const QString& f : m_eingabe.fehler)
        text += u'\n' + f;
    return text;
}

// The entries of the loaded page that the check read and that are gone from it (deleted,
// corrected) leave the results and its figures; an entry whose new link was taken over stays.
void LinkpruefungImEditor::abgleichen() {
    if (m_pruefung && m_pruefung->laeuft())
        return;
    const QString seite = m_form->geladeneSeite();
    const EintragsModell* modell = m_form->eintragsModell();
    QHash<QPair<QString, QString>, int> da; // link and description: how many rows hold them
    bool gelesen = false;
    QList<linkpruefung::Fundstelle> bleiben;
    QList<linkpruefung::Fundstelle> weg;
    for (const linkpruefung::Fundstelle& f : std::as_const(m_eingabe.fundstellen)) {
        if (f.seite != seite || m_geaendert.contains(f)) {
            bleiben << f;
            continue;
        }
        if (!gelesen) {
            for (int z = 0; z < modell->rowCount(); ++z) {
                const pages::Eintrag e = modell->eintrag(z);
                ++da[{e.link, e.beschreibung}];
            }
            gelesen = true;
        }
        int& anzahl = da[{f.link, f.beschreibung}];
        if (anzahl > 0) {
            --anzahl;
            bleiben << f;
        } else {
            weg << f;
        }
    }
    if (weg.isEmpty())
        return;
    m_eingabe.fundstellen = bleiben;
    QList<int> entfernt;
    const QList<linkpruefung::Befund>& befunde = m_fenster->befunde();
    for (int b = 0; b < befunde.size(); ++b)
        if (weg.contains(befunde[b].fundstelle))
            entfernt << b;
    m_fenster->entferne(entfernt, zusammenfassung());
}

void LinkpruefungImEditor::markieren() {
    EintragsModell* modell = m_form->eintragsModell();
    modell->markierungenEntfernen();
    if (m_ergebnisse.isEmpty())
        return;
    const QPalette farben = m_form->eintragsSpalten().first()->palette();
    for (int z = 0; z < modell->rowCount(); ++z) {
        const auto e = m_ergebnisse.constFind(modell->text(z, EintragsModell::Link));
        if (e != m_ergebnisse.cend() && linkpruefung::istAuffaellig(e->art))
            modell->markiere(z, markierungsFarbe(e->art, farben), markierungsHinweis(*e));
    }
}

void LinkpruefungImEditor::eintragZeigen(int befund) {
    const linkpruefung::Fundstelle& f = m_fenster->befunde().at(befund).fundstelle;
    if (!m_form->zeigeEintrag(f.seite, f.link, f.beschreibung, f.zeile))
        gui::zeigeNachricht(m_fenster, tr("Der Eintrag \"%1\" steht nicht mehr auf der Seite %2.")
                                           .arg(pages::gekuerzt(f.beschreibung), pages::gekuerzt(f.seite)));
}

void LinkpruefungImEditor::uebernehmen(int befund) {
    const linkpruefung::Befund& b = m_fenster->befunde().at(befund);
    if (b.ergebnis.art != Art::Umgezogen)
        return;
    const linkpruefung::Fundstelle& f = b.fundstelle;
    if (!m_form->zeigeEintrag(f.seite, f.link, f.beschreibung, f.zeile)) {
        gui::zeigeNachricht(m_fenster, tr("Der Eintrag \"%1\" steht nicht mehr auf der Seite %2.")
                                           .arg(pages::gekuerzt(f.beschreibung), pages::gekuerzt(f.seite)));
        return;
    }
    // The entry keeps its place in the results under its old link.
    m_geaendert << f;
    if (m_form->korrigiereLink(b.ergebnis.neuerLink))
        m_fenster->alsUebernommenMarkieren(befund);
    else
        m_geaendert.removeOne(f);
}
