#pragma once

#include "dialoge.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace testhilfe {

// Every seam of the programs for the life of one test: the boxes and dialogs answered and
// recorded, the shell's open recorded; at its end every seam is the real one again, the clock,
// the names and the title fetch included, so that a test that failed halfway leaves the next
// one nothing of its own.
class Seams {
public:
    Seams();
    ~Seams();
    Seams(const Seams&) = delete;
    Seams& operator=(const Seams&) = delete;

    // The texts of the boxes shown, in order; with art only those of that kind.
    QStringList texte() const;
    QStringList texte(gui::Dialog::Art art) const;

    QList<gui::Dialog> dialoge;
    bool antwort = true; // to every question
    QStringList geoeffnet;
    QList<gui::DateiDialog> dateiDialoge;
    QString dateiAntwort; // empty: the file dialog is cancelled
    QList<gui::Auswahl> auswahlen;
    QList<std::optional<QString>> auswahlAntworten; // one per choice; none left: cancelled
    QStringList ordnerVorgaben;
    QStringList ordnerAntworten; // one per folder dialog; none left: cancelled

private:
    bool m_abrufVorher;
};

} // namespace testhilfe
