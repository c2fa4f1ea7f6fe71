#include "suche_editor.h"

#include "dialoge.h"
#include "netzwerknamen.h"
#include "seitenbearbeitung.h"
#include "suche.h"
#include "website.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>
#include <QWidget>

SucheImEditor::SucheImEditor(QWidget* form, QMenu* datei)
    : QObject(form)
    , m_form(form) {
    datei->addSeparator();
    m_aktion = datei->addAction(tr("&Suche für die Leser"));
    m_aktion->setObjectName(QStringLiteral("A_Suche"));
    m_aktion->setCheckable(true);
    m_aktion->setToolTip(tr("Die Seiten bekommen eine Suchseite und die neuesten Links, für jeden, "
                            "der sie liest, aus dem Ordner oder von einem Webserver."));
    connect(m_aktion, &QAction::triggered, this, &SucheImEditor::schalten);
    connect(datei, &QMenu::aboutToShow, this, [this] {
        bool an = false;
        gui::handlerGrenze(m_form, [&] { an = suche::istAn(); });
        const QSignalBlocker still(m_aktion);
        m_aktion->setChecked(an);
    });
}

void SucheImEditor::schalten(bool an) {
    gui::handlerGrenze(m_form, [&] {
        // Whatever happens, the tick says afterwards what the folder holds.
        struct Nachher {
            QAction* aktion;
            ~Nachher() {
                const QSignalBlocker still(aktion);
                try {
                    aktion->setChecked(suche::istAn());
                } catch (...) {
                }
            }
        } nachher{m_aktion};
        pages::Website site;
        QString benutzer;
        QString rechner;
        pages::netzwerkNamen(benutzer, rechner);
        site.sitzung = {editor::anwendungsTitel, pages::absenderText(benutzer, rechner)};
        if (!an) {
            suche::ausschalten(site);
            return;
        }
        const QString hindernd = suche::hinderndeRubrik(pages::Website::rubrikenLesen().zeilen);
        if (!hindernd.isEmpty()) {
            gui::zeigeNachricht(m_form,
                                tr("Die Rubrik „%1“ hat den Namen einer Seite der Suche. Benennen Sie "
                                   "sie in _rubriken.txt um, dann lässt sich die Suche anschalten.")
                                    .arg(hindernd));
            return;
        }
        suche::anschalten(site);
        gui::zeigeNachricht(m_form, tr("Die Suche ist angeschaltet: Die Übersicht führt zur Suchseite %1 und "
                                       "zu den neuesten Links.")
                                        .arg(pages::suchSeite));
    });
}
