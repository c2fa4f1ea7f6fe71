#pragma once

// Drives the real editor window by its controls' names, with a fixed clock, answered
// questions, file dialogs and choices, and recorded open requests.

#include "dialoge.h"
#include "editor/tform1.h"
#include "listenfeld.h"
#include "seite.h"
#include "testseams.h"
#include "testseiten.h"
#include "zeilenliste.h"
#include "zeitstempel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <optional>

using testhilfe::festerStempel;
using testhilfe::festeZeit;
inline const QString adminAbsender = QStringLiteral("ADMIN 15.12.2026 09:05:00");
// What the link-entry program writes as title text for user u1 on PC7.
inline const QString zeigerleTitel = QStringLiteral("Absender: u1 an PC7 14.12.2026 18:00:00");
inline const QString zeigerleAbsender = QStringLiteral("u1 an PC7 14.12.2026 18:00:00");

inline QString zeigerleEintrag(const QString& beschreibung, const QString& link) {
    return testhilfe::eintragVon(beschreibung, link, zeigerleAbsender);
}

inline QString adminEintrag(const QString& beschreibung, const QString& link, const QString& absender) {
    return testhilfe::eintragVon(beschreibung, link, absender);
}

// A category page as the link-entry program writes it; the entries in their sorted order.
inline QByteArray zeigerleSeite(const QStringList& eintraege,
                                const QString& rubrik = QStringLiteral("Musik")) {
    return testhilfe::unterseite(eintraege,
                                 {QStringLiteral("Zeigerle 1.0"), QStringLiteral("Absender: u1 an PC7"),
                                  rubrik, QStringLiteral("14.12.2026 18:00:00")});
}

// The page the editor writes at the fixed time.
inline QByteArray adminSeite(const QStringList& eintraege) {
    return pages::zeilenZuBytes(pages::adminSeitenKopf(QStringLiteral("ZeigerleEditor 1.0"), festerStempel) +
                                (eintraege.isEmpty() ? QStringList{pages::platzhalterZeile} : eintraege) +
                                pages::seitenFuss());
}

// A list shows one column of its model; these read that column's rows as the list shows them.
inline QModelIndex zeileIn(const Listenfeld* liste, int zeile) {
    return liste->model()->index(zeile, liste->modelColumn());
}

inline int anzahl(const Listenfeld* liste) {
    return liste->model()->rowCount();
}

inline QVariant daten(const Listenfeld* liste, int zeile, int rolle) {
    const QModelIndex i = zeileIn(liste, zeile);
    if (!i.isValid())
        qFatal("no row %d in %s", zeile, qPrintable(liste->objectName()));
    return i.data(rolle);
}

inline QString text(const Listenfeld* liste, int zeile) {
    return daten(liste, zeile, Qt::DisplayRole).toString();
}

inline QString hinweis(const Listenfeld* liste, int zeile) {
    return daten(liste, zeile, Qt::ToolTipRole).toString();
}

inline QRect rechteck(const Listenfeld* liste, int zeile) {
    return liste->visualRect(zeileIn(liste, zeile));
}

inline QStringList zeilenVon(const Listenfeld* liste) {
    QStringList z;
    for (int i = 0; i < anzahl(liste); ++i)
        z << text(liste, i);
    return z;
}

inline int auswahl(const Listenfeld* liste) {
    const QModelIndexList zeilen = liste->selectionModel()->selectedIndexes();
    return zeilen.isEmpty() ? -1 : zeilen.first().row();
}

class Editor : public testhilfe::Seams {
public:
    Editor() {
        pages::setzeUhr([] { return festeZeit; });
        form = std::make_unique<editor::TForm1>();
    }
    ~Editor() { form.reset(); }

    // Shows the window and waits for its start-up to have run.
    [[nodiscard]] bool starte() {
        form->show();
        return QTest::qWaitForWindowExposed(form.get()) && QTest::qWaitFor([this] {
                   return form->windowTitle() == QStringLiteral("ZeigerleEditor 1.0");
               });
    }

    template <class T> T* w(const QString& name) const {
        T* widget = form->findChild<T*>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    QComboBox* dateien() const { return w<QComboBox>(QStringLiteral("CB_dateien")); }
    Listenfeld* liste(const QString& name) const { return w<Listenfeld>(name); }
    Listenfeld* links() const { return liste(QStringLiteral("LB_Links")); }
    Listenfeld* beschreibungen() const { return liste(QStringLiteral("LB_Beschreibung")); }
    Listenfeld* absender() const { return liste(QStringLiteral("LB_Absender")); }
    QLineEdit* eLink() const { return w<QLineEdit>(QStringLiteral("E_Link")); }
    QLineEdit* eBeschreibung() const { return w<QLineEdit>(QStringLiteral("E_Beschreibung")); }
    QCheckBox* frage() const { return w<QCheckBox>(QStringLiteral("Frage")); }

    // A choice from the selector's list.
    void waehle(const QString& datei) const {
        const int i = dateien()->findText(datei, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i < 0)
            qFatal("%s is not listed", qPrintable(datei));
        dateien()->setCurrentIndex(i);
    }
    void tippeDatei(const QString& text) const {
        dateien()->clearEditText();
        QTest::keyClicks(dateien(), text);
    }
    void klicke(Listenfeld* l, int zeile, Qt::KeyboardModifiers mod = {}) const {
        QTest::mouseClick(l->viewport(), Qt::LeftButton, mod, rechteck(l, zeile).center());
    }
    void druecke(const QString& knopf) const { QTest::mouseClick(w<QPushButton>(knopf), Qt::LeftButton); }
    void setzeFelder(const QString& link, const QString& beschreibung) const {
        eLink()->setText(link);
        eBeschreibung()->setText(beschreibung);
    }

    QStringList spalte(const Listenfeld* l) const { return zeilenVon(l); }
    std::unique_ptr<editor::TForm1> form;
};
