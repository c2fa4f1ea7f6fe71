// --ordner-waehlen through the dialog seam: the folder chosen is entered and remembered for the
// next start, Cancel ends quietly, a chosen folder that cannot be entered is told, one that holds
// no site becomes one only when the user says so.

#include "befehlszeile.h"
#include "dialoge.h"
#include "programm.h"
#include "sprache.h"
#include "testdateien.h"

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
    void ohneSeite_data();
    void ohneSeite();

private:
    // Answers the dialog with the given folder, recording what it was preset with.
    void antworte(const QString& ordner) { antworte(QStringList{ordner}); }
    // One folder for each time the dialog is shown, in turn; Cancel after the last.
    void antworte(const QStringList& ordner) {
        gui::setzeOrdnerDialogSeam([this, ordner, n = 0](const QString& vorgabe) mutable {
            m_vorgaben << vorgabe;
            return ordner.value(n++);
        });
    }

    QTemporaryDir m_einstellungen;
    QTemporaryDir m_ort;
    QString m_vorher;
    QStringList m_vorgaben;
    QList<gui::Dialog> m_dialoge;
    bool m_ja = true; // the answer to a question
};

void TstOrdnerwahl::initTestCase() {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_einstellungen.path()));
    qputenv("HOME", QFile::encodeName(m_ort.path()));
    QVERIFY(QDir(m_ort.path()).mkdir("a") && QDir(m_ort.path()).mkdir("b"));
    for (const char* seite : {"a/_rubriken.txt", "b/_rubriken.txt"})
        QVERIFY(QFile(QDir(m_ort.path()).filePath(seite)).open(QIODevice::WriteOnly));
    gui::setzeTitel("Zeigerle");
    gui::setzeDialogSeam([this](const gui::Dialog& d) {
        m_dialoge << d;
        return m_ja;
    });
}

void TstOrdnerwahl::init() {
    m_vorher = QDir::currentPath();
    m_vorgaben.clear();
    m_dialoge.clear();
    m_ja = true;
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
    QVERIFY(QFile(QDir(weg.path()).filePath("_rubriken.txt")).open(QIODevice::WriteOnly));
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

void TstOrdnerwahl::ohneSeite_data() {
    QTest::addColumn<bool>("ja");
    QTest::addColumn<bool>("dannSeite"); // after "Nein", a site folder is chosen, else Cancel

    QTest::newRow("Ja") << true << false;
    QTest::newRow("Nein, then Cancel") << false << false;
    QTest::newRow("Nein, then a site") << false << true;
}

void TstOrdnerwahl::ohneSeite() {
    QFETCH(bool, ja);
    QFETCH(bool, dannSeite);
    const QString a = QDir(m_ort.path()).filePath("a");
    antworte(a);
    QCOMPARE(gui::ordnerWaehlen(), std::nullopt);
    QDir::setCurrent(m_vorher);
    m_vorgaben.clear();

    QTemporaryDir leer;
    m_ja = ja;
    antworte(dannSeite ? QStringList{leer.path(), a} : QStringList{leer.path()});
    const std::optional<int> ende = gui::ordnerWaehlen();

    QCOMPARE(m_dialoge.size(), 1);
    QCOMPARE(m_dialoge.first().art, gui::Dialog::Art::Frage);
    QCOMPARE(m_dialoge.first().titel, QStringLiteral("Achtung !!!"));
    QCOMPARE(m_dialoge.first().text,
             u"Im Ordner „%1“ gibt es noch keine Linksammlung (keine _rubriken.txt).\n"
             u"Hier eine neue anlegen? Die Rubriken stehen dann in _rubriken.txt, eine je Zeile."_qs.arg(
                 leer.path()));
    QVERIFY(!m_dialoge.first().vorgabeJa);
    const QStringList inhalt = testhilfe::ordnerinhalt(leer.path());
    if (ja) {
        QCOMPARE(ende, std::nullopt);
        QCOMPARE(QDir::currentPath(), leer.path());
        QCOMPARE(inhalt, QStringList{"_rubriken.txt"});
        QCOMPARE(QFileInfo(leer.filePath("_rubriken.txt")).size(), 0);
        QCOMPARE(start::letzterOrdner(), leer.path());
        QCOMPARE(m_vorgaben, QStringList{a});
        return;
    }
    // Nothing written, nothing remembered; the dialog again, where the user was.
    QCOMPARE(inhalt, QStringList{});
    QCOMPARE(m_vorgaben, (QStringList{a, leer.path()}));
    if (dannSeite) {
        QCOMPARE(ende, std::nullopt);
        QCOMPARE(QDir::currentPath(), a);
    } else {
        QCOMPARE(ende, 0);
    }
    QCOMPARE(start::letzterOrdner(), a);
}

QTEST_MAIN(TstOrdnerwahl)
#include "tst_ordnerwahl.moc"
