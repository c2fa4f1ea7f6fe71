#include "programm_editor.h"

#include "dialoge.h"
#include "seitenbearbeitung.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

ProgrammImEditor::ProgrammImEditor(QWidget* form, QMenu* datei, QMenuBar* leiste)
    : QObject(form)
    , m_form(form) {
    datei->addSeparator();
    QAction* beenden = datei->addAction(tr("&Beenden"), this, [this] { m_form->close(); });
    beenden->setObjectName(QStringLiteral("A_Beenden"));
    beenden->setShortcut(Qt::CTRL | Qt::Key_Q);

    QMenu* menue = leiste->addMenu(tr("&Hilfe"));
    menue->setObjectName(QStringLiteral("M_Hilfe"));
    QAction* seite = menue->addAction(tr("&Hilfeseite"), this, [this] { hilfe(); });
    seite->setObjectName(QStringLiteral("A_Hilfe"));
    seite->setShortcut(Qt::Key_F1);
    QAction* ueber =
        menue->addAction(tr("Ü&ber %1 …").arg(editor::programmName), this, [this] { this->ueber(); });
    ueber->setObjectName(QStringLiteral("A_Ueber"));
}

void ProgrammImEditor::hilfe() {
    gui::handlerGrenze(m_form, [this] { gui::oeffneHilfe(m_form); });
}

void ProgrammImEditor::ueber() {
    gui::zeigeNachricht(m_form, ueberText());
}

QString ProgrammImEditor::ueberText() {
    // The licence as the package's copyright file states it.
    return tr("%1, Version %2\n"
              "Bearbeitet die Einträge auf den Seiten einer Linksammlung.\n\n"
              "© 2026 Zeigerle-Team. Alle Rechte vorbehalten; unter welchen Bedingungen das Programm "
              "kopiert und weitergegeben werden darf, bestimmt sein Eigentümer.\n\n"
              "Mit Qt %3.")
        .arg(editor::programmName, QStringLiteral(ZEIGERLE_VERSION), QString::fromLatin1(qVersion()));
}
