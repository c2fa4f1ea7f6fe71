// Several writers on one page at once: four programs entering links and an editor saving the
// page over and over. Every entry must be there exactly once and no reader may see a torn page.
#include "seite.h"
#include "testordner.h"
#include "zeilenliste.h"

#include <QProcess>
#include <QtTest>

#include <memory>
#include <vector>

class TstLast : public QObject {
    Q_OBJECT
private slots:
    void hammer_data();
    void hammer();
};

void TstLast::hammer_data() {
    QTest::addColumn<bool>("sperre");
    QTest::newRow("mit Sperre") << true;
    // Shows that the test can fail: without the lock the same load loses entries.
    QTest::newRow("ohne Sperre") << false;
}

void TstLast::hammer() {
    QFETCH(bool, sperre);
    constexpr int schreiber = 4;
    constexpr int jeSchreiber = 250;
    Testordner ordner;
    const QStringList extra = sperre ? QStringList{} : QStringList{"--ohne-sperre"};

    std::vector<std::unique_ptr<QProcess>> prozesse;
    for (int p = 0; p < schreiber; ++p) {
        auto proc = std::make_unique<QProcess>();
        proc->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc->start(ZEIGERLE_LAST, QStringList{"eintragen", ordner.pfad(), "Musik",
                                               QStringLiteral("p%1").arg(p), QString::number(jeSchreiber)} +
                                       extra);
        prozesse.push_back(std::move(proc));
    }
    QProcess editor;
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The editor reads the page first; on a busy machine the first entry takes a while to make it.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(ordner.pfad()).filePath("Musik.html")), 60'000);
    editor.start(ZEIGERLE_LAST, QStringList{"speichern", ordner.pfad(), "Musik.html", "1000000"} + extra);

    int lesungen = 0, zerrissen = 0;
    const auto laufen = [&] {
        for (auto& p : prozesse)
            if (p->state() != QProcess::NotRunning)
                return true;
        return false;
    };
    QElapsedTimer uhr;
    uhr.start();
    while (laufen() && uhr.elapsed() < 240'000) {
        const QByteArray bytes = Testordner::lies("Musik.html");
        if (bytes != "<missing>") {
            ++lesungen;
            if (!bytes.startsWith("<html>\r\n") || !bytes.endsWith("</body>\r\n</html>\r\n"))
                ++zerrissen;
        }
        for (auto& p : prozesse)
            p->waitForFinished(5);
    }
    Testordner::schreibe("stop", "");
    QVERIFY(editor.state() == QProcess::NotRunning || editor.waitForFinished(60'000));
    for (auto& p : prozesse) {
        QVERIFY(p->state() == QProcess::NotRunning || p->waitForFinished(1000));
        QCOMPARE(p->exitCode(), 0);
    }
    QCOMPARE(editor.exitCode(), 0);

    seiten::Zeilenliste seite;
    seite.load("Musik.html");
    QHash<QString, int> gefunden;
    for (const QString& zeile : seite.zeilen())
        if (seiten::istEintrag(zeile))
            ++gefunden[seiten::zerlegeEintrag(zeile).beschreibung];
    int vorhanden = 0, doppelt = 0;
    for (int p = 0; p < schreiber; ++p)
        for (int i = 0; i < jeSchreiber; ++i) {
            const int n = gefunden.value(QStringLiteral("p%1 %2").arg(p).arg(i, 4, 10, QChar(u'0')));
            vorhanden += n > 0;
            doppelt += n > 1;
        }
    const int alle = schreiber * jeSchreiber;
    qInfo("%s: entries %d/%d, duplicated %d, torn pages %d (of %d reads)", sperre ? "locked" : "unlocked",
          vorhanden, alle, doppelt, zerrissen, lesungen);
    QCOMPARE(zerrissen, 0);
    QCOMPARE(seite.zeilen().first(), QString("<html>"));
    QCOMPARE(seite.zeilen().last(), QString("</html>"));
    if (sperre) {
        QCOMPARE(vorhanden, alle);
        QCOMPARE(doppelt, 0);
        QCOMPARE(gefunden.size(), alle);
    } else {
        QVERIFY2(vorhanden < alle, "the unlocked run lost nothing: the test would not see lost updates");
    }
}

QTEST_GUILESS_MAIN(TstLast)
#include "tst_last.moc"
