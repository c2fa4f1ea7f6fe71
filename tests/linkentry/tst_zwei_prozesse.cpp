// Two programs entering links into one page at the same moment: every entry must survive.

#include "seite.h"
#include "sperre.h"
#include "testordner.h"
#include "zeilenliste.h"

#include <QProcess>
#include <QSet>
#include <QTest>

class TestZweiProzesse : public QObject {
    Q_OBJECT

private slots:
    void keinEintragGehtVerloren();
};

void TestZweiProzesse::keinEintragGehtVerloren() {
    constexpr int anzahl = 150;
    Testordner ordner;
    // The page is still missing, so both also race to create its placeholder.
    QList<QProcess*> prozesse;
    for (const QString& praefix : {QStringLiteral("eins"), QStringLiteral("zwei")}) {
        auto* p = new QProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(ZEIGERLE_EINTRAG_CLI),
                 {ordner.pfad(), QStringLiteral("Musik"), praefix, QString::number(anzahl)});
        prozesse << p;
    }
    for (QProcess* p : prozesse) {
        QVERIFY(p->waitForFinished(120'000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }

    const QStringList zeilen = pages::zeilenAusBytes(Testordner::lies("Musik.html"));
    QCOMPARE(zeilen.first(), QStringLiteral("<html>"));
    QCOMPARE(zeilen.last(), QStringLiteral("</html>"));
    QVERIFY(!zeilen.contains(pages::platzhalterZeile));
    QMultiHash<QString, int> gesehen;
    for (const QString& z : zeilen)
        if (pages::istEintrag(z))
            gesehen.insert(pages::zerlegeEintrag(z).beschreibung, 0);
    QCOMPARE(gesehen.size(), 2 * anzahl);
    for (const QString& praefix : {QStringLiteral("eins"), QStringLiteral("zwei")})
        for (int i = 0; i < anzahl; ++i) {
            const QString text = praefix + u' ' + QStringLiteral("%1").arg(i, 6, 10, QChar(u'0'));
            QVERIFY2(gesehen.count(text) == 1, qPrintable(text));
        }
    QVERIFY(Testordner::istSchreibgeschuetzt("Musik.html"));
    QVERIFY(!QFile::exists(pages::SeitenSperre::sperrName(QStringLiteral("Musik.html"))));
}

QTEST_GUILESS_MAIN(TestZweiProzesse)
#include "tst_zwei_prozesse.moc"
