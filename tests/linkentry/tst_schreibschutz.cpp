// A category list the user may not rewrite. Runs as an ordinary user: root would write
// through the missing write bit.

#include "fensterlauf.h"

#include <QApplication>
#include <QDir>

class TestSchreibschutz : public QObject {
    Q_OBJECT

private slots:
    void rubrikenSchreibgeschuetzt();
};

void TestSchreibschutz::rubrikenSchreibgeschuetzt() {
    if (Testordner::istRoot())
        QFAIL("must run as an ordinary user; as root the refused write is written through");
    Fensterlauf lauf;
    const QByteArray rubriken("B\r\n\r\na\r\n");
    const QByteArray alterIndex("alte Übersicht\r\n");
    Testordner::schreibe("_rubriken.txt", rubriken);
    Testordner::schreibe("index.html", alterIndex);
    QVERIFY(QFile::setPermissions("_rubriken.txt", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(lauf.starten());

    QCOMPARE(lauf.dialoge.size(), 1);
    QCOMPARE(lauf.dialoge.first().art, gui::Dialog::Art::Fehler);
    QCOMPARE(lauf.dialoge.first().titel, QStringLiteral("Zeigerle 1.0"));
    QCOMPARE(lauf.dialoge.first().text, QStringLiteral("Datei _rubriken.txt kann nicht erstellt werden."));
    // The selector offers the lines as read, the blank one included; nothing else was touched.
    QCOMPARE(lauf.rubrikEintraege(), QStringList({"", "a", "B"}));
    QCOMPARE(lauf.rubrik()->currentIndex(), -1);
    QCOMPARE(Testordner::lies("_rubriken.txt"), rubriken);
    QCOMPARE(Testordner::lies("index.html"), alterIndex);
    QCOMPARE(QDir().entryList({QStringLiteral("*.html")}, QDir::Files), QStringList{"index.html"});
    QVERIFY(lauf.form->isVisible());
}

QTEST_MAIN(TestSchreibschutz)
#include "tst_schreibschutz.moc"
