#pragma once

#include "bericht.h"

#include <QColor>
#include <QList>
#include <QPalette>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The check's own texts (results, reasons, the summary) in the user's language.
QString linkpruefungUebersetzung(const char* text);

// The mark of a result on a page's row and in the results window, under the palette of the list
// that shows it; none for "in Ordnung" and "nicht prüfbar".
QColor markierungsFarbe(linkpruefung::Art art, const QPalette& palette);
// Result, status and final address, one per line.
QString markierungsHinweis(const linkpruefung::Ergebnis& ergebnis);

// Every link of the last check that is not in order, one row each, sortable by every column.
// A double-click asks for the entry in the editor; "Neuen Link übernehmen" for a moved link's
// new address. It changes nothing itself.
class ErgebnisFenster : public QWidget {
    Q_OBJECT

public:
    explicit ErgebnisFenster(QWidget* eltern = nullptr);

    enum Spalte { Seite, Beschreibung, Link, Ergebnis, Status, Endadresse };

    void zeige(const QList<linkpruefung::Befund>& befunde, const QString& zusammenfassung);
    const QList<linkpruefung::Befund>& befunde() const { return m_befunde; }
    // The row of this finding now reads "übernommen"; it offers nothing more.
    void alsUebernommenMarkieren(int befund);
    // The rows of findings whose entries are gone from their pages leave; the findings keep
    // their numbers.
    void entferne(const QList<int>& befunde, const QString& zusammenfassung);

signals:
    void eintragGewuenscht(int befund);
    void uebernahmeGewuenscht(int befund);

private:
    int gewaehlterBefund() const;
    void filtern();
    void auswahlGeaendert();

    QList<linkpruefung::Befund> m_befunde;
    QList<bool> m_uebernommen;
    QLabel* m_zusammenfassung;
    QCheckBox* m_nurTote;
    QTableWidget* m_tabelle;
    QPushButton* m_uebernehmen;
};
