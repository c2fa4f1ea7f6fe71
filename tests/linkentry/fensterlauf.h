#pragma once

// One run of the link-entry window in a fresh folder: fixed names and clock, dialogs and open
// requests recorded instead of shown, no page titles fetched (a test that wants them turns
// fetching on, for its loopback server only), and the expected files spelled out byte for byte.

#include "dialoge.h"
#include "linkentry/tform1.h"
#include "netzwerknamen.h"
#include "testordner.h"
#include "testseams.h"
#include "testseiten.h"
#include "titelabruf.h"
#include "zeitstempel.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTest>

#include <memory>

// Every line of a site file ends with CR LF.
inline QByteArray datei(const QList<QByteArray>& zeilen) {
    QByteArray b;
    for (const QByteArray& z : zeilen)
        b += z + "\r\n";
    return b;
}

inline QList<QByteArray> kopf(bool index, const QByteArray& rubrik) {
    QList<QByteArray> z{
        "<html>",
        "<head>",
        "<meta name=\"generator\" content=\"Zeigerle 1.0\">",
        "<meta name=\"last entry\" content=\"Absender: u1 an PC7 - 15.12.2026 09:05:00\">",
        "<title>",
        (index ? "Automatisch generierte Indexseite: " : "Automatisch generierte Unterseite: ") + rubrik +
            " - Zeigerle 1.0",
        "</title>",
        "<style type=\"text/css\">",
        "<!--",
        "a:link    {text-decoration:none; font-weight:bold;   color:#000088;}",
        "a:visited {text-decoration:none; font-weight:normal; color:#000088;}",
        "a:hover   {text-decoration:none; background-color:#FFFF00;}",
        "-->",
        "</style>",
        "</head>",
        "<body>",
    };
    if (!index)
        z << "<a href=\"index.html\"><b>Zur\xFC"
             "ck zur \xDC"
             "bersicht!</b></a><p>";
    return z;
}

inline const QList<QByteArray> fuss{"</body>", "</html>"};

inline QByteArray unterseite(const QByteArray& rubrik, const QList<QByteArray>& eintraege) {
    return datei(kopf(false, rubrik) + eintraege + fuss);
}

inline QByteArray platzhalterSeite(const QByteArray& rubrik) {
    return unterseite(rubrik, {"Es wurde noch kein Link eingetragen!"});
}

// An entry as written, texts already in their page form; the key is padded to 20 characters
// (a key holding escapes is longer).
inline QByteArray eintrag(const QByteArray& schluessel, const QByteArray& link, const QByteArray& text,
                          const QByteArray& stempel = testhilfe::festerStempel.toLatin1()) {
    return "<li><a sort=\"" + schluessel.leftJustified(20, ' ') + "\" href=\"" + link +
           "\" title=\"Absender: u1 an PC7 " + stempel + "\">" + text + "</a><br>";
}

class Fensterlauf : public testhilfe::Seams {
public:
    Fensterlauf() {
        titel::setzeAbrufErlaubt(false);
        gui::setzeTitel(QStringLiteral("Zeigerle"));
        pages::setzeUhr([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 5, 0)); });
        pages::setzeNamenQuelle([](QString& benutzer, QString& rechner) {
            benutzer = QStringLiteral("u1");
            rechner = QStringLiteral("PC7");
        });
    }
    ~Fensterlauf() { form.reset(); }

    // Shows a new window and waits for its start-up sequence to have run.
    [[nodiscard]] bool starten() {
        form = std::make_unique<linkentry::TForm1>();
        form->show();
        return QTest::qWaitFor([this] { return form->windowTitle() == QStringLiteral("Zeigerle 1.0"); });
    }

    template <class T = QWidget> T* kind(const char* name) const {
        T* w = form->findChild<T*>(QLatin1StringView(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QLineEdit* feld(const char* name) const { return kind<QLineEdit>(name); }
    QComboBox* rubrik() const { return kind<QComboBox>("CB_rubrik"); }
    QLabel* label(const char* name) const { return kind<QLabel>(name); }

    void tippe(const char* name, const QString& text) {
        QLineEdit* e = feld(name);
        e->setFocus();
        // keyClicks knows only ASCII; other characters go in as the text of a key event.
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(e, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Picks a category with the arrow keys, as a user without a mouse would.
    [[nodiscard]] bool waehle(const QString& name) {
        QComboBox* cb = rubrik();
        cb->setFocus();
        QTest::keyClick(cb, Qt::Key_Home);
        for (int i = 0; i < cb->count() && cb->currentText() != name; ++i)
            QTest::keyClick(cb, Qt::Key_Down);
        return cb->currentText() == name;
    }
    void klicke(const char* name) { QTest::mouseClick(kind(name), Qt::LeftButton); }

    QStringList rubrikEintraege() const {
        QStringList l;
        for (int i = 0; i < rubrik()->count(); ++i)
            l << rubrik()->itemText(i);
        return l;
    }

    Testordner ordner;
    std::unique_ptr<linkentry::TForm1> form;
};
