// A save the file system refuses, as an ordinary user: the page on disk stays, the lists keep
// the change that could not be written.
#include "editorfenster.h"
#include "testordner.h"

class TstEditorSchreibfehler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (Testordner::istRoot())
            QFAIL("runs as root, which writes through every missing write bit; run it unprivileged");
    }
    void speichernScheitert_data();
    void speichernScheitert();
};

void TstEditorSchreibfehler::speichernScheitert_data() {
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<QStringList>("beschreibungen");
    QTest::newRow("Eintragen") << "E_Eintragen" << QStringList{"Apfel", "Zitrone"};
    QTest::newRow("Löschen") << "B_Loeschen" << QStringList{"Apfel"};
}

void TstEditorSchreibfehler::speichernScheitert() {
    QFETCH(QString, knopf);
    QFETCH(QStringList, beschreibungen);
    Testordner ordner;
    const QByteArray seite = zeigerleSeite(
        {zeigerleEintrag("Apfel", "https://a.example/"), zeigerleEintrag("Birne", "https://b.example/")});
    Testordner::schreibe("Musik.html", seite);
    QFile::setPermissions("Musik.html", QFile::ReadOwner);
    Editor e;
    QVERIFY(e.starte());
    e.frage()->setChecked(false);
    e.waehle("Musik.html");
    e.klicke(e.links(), 1);
    e.eBeschreibung()->setText("Zitrone");
    QFile::setPermissions(".", QFile::ReadOwner | QFile::ExeOwner);
    e.druecke(knopf);
    QFile::setPermissions(".", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(e.dialoge.size(), 1);
    QCOMPARE(e.dialoge[0].art, gui::Dialog::Art::Fehler);
    QCOMPARE(e.dialoge[0].text, QString("Datei Musik.html kann nicht erstellt werden."));
    QCOMPARE(Testordner::lies("Musik.html"), seite);
    QVERIFY(Testordner::istSchreibgeschuetzt("Musik.html"));
    QCOMPARE(e.spalte(e.beschreibungen()), beschreibungen);
}

QTEST_MAIN(TstEditorSchreibfehler)
#include "tst_editor_schreibfehler.moc"
