#pragma once

// Pages as the programs write them, built from the page library's own pieces, and the fixed
// stamp the tests give the programs.

#include "seite.h"
#include "text.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace testhilfe {

inline const QDateTime festeZeit(QDate(2026, 12, 15), QTime(9, 5, 0));
inline const QString festerStempel = QStringLiteral("15.12.2026 09:05:00");

// An entry line; wer is what follows "Absender: " ("u1 an PC7 14.12.2026 18:00:00").
inline QString eintragVon(const QString& beschreibung, const QString& link, const QString& wer) {
    return pages::eintragszeile(beschreibung, link, QStringLiteral("Absender: ") + wer);
}

// A category page with these entry lines in their sorted order; none: the placeholder line.
inline QByteArray unterseite(const QStringList& eintraege, const pages::KopfDaten& kopf) {
    return pages::zeilenZuBytes(pages::seitenKopf(pages::KopfArt::Unter, kopf) +
                                (eintraege.isEmpty() ? QStringList{pages::platzhalterZeile} : eintraege) +
                                pages::seitenFuss());
}

inline QByteArray indexseite(const QStringList& rubriken, const pages::KopfDaten& kopf) {
    return pages::zeilenZuBytes(pages::seitenKopf(pages::KopfArt::Index, kopf) +
                                pages::uebersichtZeilen(rubriken) + pages::seitenFuss());
}

} // namespace testhilfe
