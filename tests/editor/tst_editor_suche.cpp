// The editor's switch for the readers' search, in the real window: "Datei" → "Suche für die
// Leser" switches it on and off, its tick follows the folder, and a category named like one of
// the search's pages keeps it off.

#include "editorfenster.h"
#include "suchdaten.h"
#include "testordner.h"

#include <QAction>
#include <QMenu>

namespace {

class SuchEditor : public Editor {
public:
    QAction* schalter() const { return w<QAction>(QStringLiteral("A_Suche")); }
    // As the menu opens: the tick read from the folder.
    bool angehakt() const {
        QMenu* datei = qobject_cast<QMenu*>(schalter()->parent());
        emit datei->aboutToShow();
        return schalter()->isChecked();
    }
};

} // namespace

class TstEditorSuche : public QObject {
    Q_OBJECT

private slots:
    void anUndAus() {
        const Testordner ordner;
        Testordner::schreibe(pages::rubrikenDatei, "1 Musik\r\n");
        Testordner::schreibe("1 Musik.html",
                             zeigerleSeite({zeigerleEintrag("Chor", "http://chor.example/")}, "1 Musik"));
        SuchEditor e;
        QVERIFY(e.starte());
        QVERIFY(!e.angehakt());
        e.schalter()->trigger();
        QVERIFY(e.angehakt());
        QCOMPARE(e.texte().size(), 1);
        QVERIFY2(e.texte().first().contains(pages::suchSeite), qPrintable(e.texte().first()));
        QVERIFY(Testordner::lies(suche::datenName("1 Musik")).contains("\"Chor\""));
        QVERIFY(Testordner::lies(pages::indexSeite).contains("<form action=\"_suche.html\""));
        QVERIFY(QFile::exists(pages::neuFeed));
        // The search's own pages are none the editor offers.
        e.form->DateienSuchen();
        QCOMPARE(e.dateien()->findText(pages::suchSeite), -1);
        QCOMPARE(e.dateien()->findText(pages::neuSeite), -1);

        e.schalter()->trigger();
        QVERIFY(!e.angehakt());
        for (const QString& n : {pages::suchListe, pages::suchSeite, pages::neuSeite, pages::neuFeed,
                                 suche::datenName("1 Musik")})
            QVERIFY2(!QFile::exists(n), qPrintable(n));
        QVERIFY(!Testordner::lies(pages::indexSeite).contains("_suche"));

        // Switched on elsewhere: the tick says so when the menu opens.
        Testordner::schreibe(pages::suchListe, "zeigerleRubriken([]);\r\n");
        QVERIFY(e.angehakt());
    }

    void rubrikMitDemNamenEinerSuchseite() {
        const Testordner ordner;
        Testordner::schreibe(pages::rubrikenDatei, "1 Musik\r\n_suche\r\n");
        SuchEditor e;
        QVERIFY(e.starte());
        const QStringList vorher = QDir().entryList(QDir::Files | QDir::Hidden);
        e.schalter()->trigger();
        QVERIFY(!e.angehakt());
        QCOMPARE(e.texte().size(), 1);
        QVERIFY2(e.texte().first().contains("„_suche“"), qPrintable(e.texte().first()));
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), vorher);
    }
};

QTEST_MAIN(TstEditorSuche)
#include "tst_editor_suche.moc"
