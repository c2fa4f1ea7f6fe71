// --ordner-waehlen through the dialog seam: the folder chosen is entered and remembered for the
// next start, Cancel ends quietly, a chosen folder that cannot be entered is told; and the real
// dialog in the user's language.

#include "befehlszeile.h"
#include "dialoge.h"
#include "programm.h"
#include "sprache.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TstOrdnerwahl : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void gewaehltUndGemerkt();
    void abgebrochen();
    void gemerkterOrdnerWeg();
    void gewaehlterOrdnerFehlt();
    void dialogSprache_data();
    void dialogSprache();

private:
    // Answers the dialog with the given folder, recording what it was preset with.
    void antworte(const QString& ordner) {
        gui::setzeOrdnerDialogSeam([this, ordner](const QString& vorgabe) {
            m_vorgaben << vorgabe;
            return ordner;
        });
    }

    QTemporaryDir m_einstellungen;
    QTemporaryDir m_ort;
    QString m_vorher;
    QStringList m_vorgaben;
    QList<gui::Dialog> m_dialoge;
};

void TstOrdnerwahl::initTestCase() {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_einstellungen.path()));
    qputenv("HOME", QFile::encodeName(m_ort.path()));
    QVERIFY(QDir(m_ort.path()).mkdir("a") && QDir(m_ort.path()).mkdir("b"));
    gui::setzeTitel("Zeigerle");
    gui::setzeDialogSeam([this](const gui::Dialog& d) {
        m_dialoge << d;
        return true;
    });
}

void TstOrdnerwahl::init() {
    m_vorher = QDir::currentPath();
    m_vorgaben.clear();
    m_dialoge.clear();
}

void TstOrdnerwahl::cleanup() {
    QDir::setCurrent(m_vorher);
    gui::setzeOrdnerDialogSeam({});
}

void TstOrdnerwahl::gewaehltUndGemerkt() {
    const QString a = QDir(m_ort.path()).filePath("a");
    const QString b = QDir(m_ort.path()).filePath("b");
    antworte(a);
    QCOMPARE(gui::ordnerWaehlen(), std::nullopt);
    QCOMPARE(QDir::currentPath(), a);
    antworte(b);
    QCOMPARE(gui::ordnerWaehlen(), std::nullopt);
    QCOMPARE(QDir::currentPath(), b);
    antworte(QString());
    QCOMPARE(gui::ordnerWaehlen(), 0);
    // The first dialog of all is preset with the home folder, each later one with the last choice.
    QCOMPARE(m_vorgaben, (QStringList{QDir::homePath(), a, b}));
    QVERIFY(m_dialoge.isEmpty());
}

void TstOrdnerwahl::abgebrochen() {
    const QString letzter = start::letzterOrdner();
    antworte(QString());
    QCOMPARE(gui::ordnerWaehlen(), 0);
    QCOMPARE(QDir::currentPath(), m_vorher);
    QCOMPARE(start::letzterOrdner(), letzter);
    QVERIFY(m_dialoge.isEmpty());
}

void TstOrdnerwahl::gemerkterOrdnerWeg() {
    QTemporaryDir weg;
    antworte(weg.path());
    QCOMPARE(gui::ordnerWaehlen(), std::nullopt);
    QDir::setCurrent(m_vorher);
    QVERIFY(weg.remove());
    antworte(QString());
    QCOMPARE(gui::ordnerWaehlen(), 0);
    QCOMPARE(m_vorgaben.last(), QDir::homePath());
}

void TstOrdnerwahl::gewaehlterOrdnerFehlt() {
    const QString fehlt = QDir(m_ort.path()).filePath("fehlt");
    antworte(fehlt);
    QCOMPARE(gui::ordnerWaehlen(), start::aufrufFehler);
    QCOMPARE(QDir::currentPath(), m_vorher);
    QCOMPARE(m_dialoge.size(), 1);
    QCOMPARE(m_dialoge.first().titel, QStringLiteral("Zeigerle"));
    QCOMPARE(m_dialoge.first().text, QStringLiteral("Den Ordner „%1“ gibt es nicht.").arg(fehlt));
}

// Qt's own folder dialog speaks the window's language, its buttons included, not English beside
// a German "Abbrechen".
void TstOrdnerwahl::dialogSprache_data() {
    QTest::addColumn<QStringList>("sprachen"); // the user's
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QStringList>("knoepfe");
    QTest::newRow("deutsch") << QStringList{"de-DE"} << QString::fromUtf8("Ordner der Seite wählen")
                             << QStringList{QString::fromUtf8("&Auswählen"), "Abbrechen"};
    for (const char* andere : {"en-US", "C", "fr-FR"})
        QTest::newRow(andere) << QStringList{andere} << "Choose the site folder"
                              << QStringList{"&Choose", "Cancel"};
}

void TstOrdnerwahl::dialogSprache() {
    QFETCH(QStringList, sprachen);
    QFETCH(QString, titel);
    QFETCH(QStringList, knoepfe);
    start::spracheLaden(sprachen);
    QString gesehenerTitel;
    QStringList gesehen;
    QTimer warten;
    connect(&warten, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        gesehenerTitel = dialog->windowTitle();
        for (const QAbstractButton* k : dialog->findChild<QDialogButtonBox*>()->buttons())
            gesehen << k->text();
        dialog->reject();
    });
    warten.start(20);
    QCOMPARE(gui::ordnerWaehlen(), 0);
    start::spracheLaden(); // the suite's German for the other tests
    QCOMPARE(gesehenerTitel, titel);
    QCOMPARE(gesehen, knoepfe);
}

QTEST_MAIN(TstOrdnerwahl)
#include "tst_ordnerwahl.moc"
