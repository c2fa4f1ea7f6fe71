#pragma once

#include "bericht.h"
#include "eingabe.h"
#include "pruefung.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QAction;
class QDialog;
class QLabel;
class QMenuBar;
class QProgressBar;
class ErgebnisFenster;
namespace editor {
class TForm1;
}

// The editor's "Links" menu: checks the loaded page or every page, shows the progress, marks
// the loaded page's rows, lists what is not in order and leads from there to the entry. Every
// change it offers goes through the editor's own correction; the check itself writes nothing.
class LinkpruefungImEditor : public QObject {
    Q_OBJECT

public:
    LinkpruefungImEditor(editor::TForm1* form, QMenuBar* leiste);
    ~LinkpruefungImEditor() override;

    // The settings every check of the editor uses; tests make the pauses short.
    static linkpruefung::Einstellungen& einstellungen();
    // The name lookup of every check; the system's unless replaced.
    static linkpruefung::Aufloeser& aufloeser();

    void pruefeDieseSeite();
    void pruefeAlleSeiten();
    void abbrechen();

private:
    void pruefe(linkpruefung::Eingabe eingabe);
    void fortschritt(int erledigt, int gesamt, const QString& host);
    void beendet(bool abgebrochen);
    void markieren();
    void abgleichen();
    QString zusammenfassung() const;
    void eintragZeigen(int befund);
    void uebernehmen(int befund);

    editor::TForm1* m_form;
    QAction* m_dieseSeite;
    QAction* m_alleSeiten;
    linkpruefung::Pruefung* m_pruefung = nullptr;
    QDialog* m_fortschritt = nullptr;
    QLabel* m_host = nullptr;
    QProgressBar* m_balken = nullptr;
    ErgebnisFenster* m_fenster = nullptr;
    linkpruefung::Eingabe m_eingabe;                     // of the last check, less the entries gone since
    QHash<QString, linkpruefung::Ergebnis> m_ergebnisse; // of the last check, by link
    bool m_abgebrochen = false;
    QList<linkpruefung::Fundstelle> m_geaendert; // taken over: their entries carry the new link
};
