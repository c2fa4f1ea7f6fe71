// Locks that outlive their writer: one of a killed writer on this computer is taken over at
// once; a fresh one from another computer sharing the folder is respected until it is stale.
#include "sperre.h"
#include "testordner.h"

#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

const QByteArray altSeite =
    "<html>\r\n<body>\r\nEs wurde noch kein Link eingetragen!\r\n</body>\r\n</html>\r\n";

int eintragen(const QString& ordner, const QStringList& vorher = {}, QString* fehler = nullptr) {
    QProcess p;
    const QStringList befehl =
        vorher + QStringList{ZEIGERLE_LAST, "eintragen", ordner, "Musik", "neu", "1", "--wartezeit", "1500"};
    p.start(befehl.first(), befehl.mid(1));
    p.waitForFinished(60'000);
    if (fehler)
        *fehler = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return p.exitStatus() == QProcess::CrashExit ? -1 : p.exitCode();
}

// The lock file another computer's writer would leave: its process id means nothing here.
void legeFremdeSperre(const QString& name, int alterSekunden) {
    Testordner::schreibe(name, "4242\nzeigerle\nanderer-pc\n0123456789abcdef\n");
    QFile f(name);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-alterSekunden),
                          QFileDevice::FileModificationTime));
}

} // namespace

class TstSperren : public QObject {
    Q_OBJECT
private slots:
    void sperreEinesGetoetetenSchreibers_data();
    void sperreEinesGetoetetenSchreibers();
    void fremdeSperre_data();
    void fremdeSperre();
};

void TstSperren::sperreEinesGetoetetenSchreibers_data() {
    QTest::addColumn<bool>("leereHilfssperre");
    QTest::newRow("Sperre") << false;
    // Killed while taking another stale lock over: QLockFile's own helper lock, left empty.
    QTest::newRow("mit leerer Hilfssperre") << true;
}

void TstSperren::sperreEinesGetoetetenSchreibers() {
    QFETCH(bool, leereHilfssperre);
    const QString strace = QStandardPaths::findExecutable("strace");
    QVERIFY2(!strace.isEmpty(), "strace is missing (Debian package strace)");
    Testordner ordner;
    Testordner::schreibe("Musik.html", altSeite);
    // Killed while it holds the page lock, just before the page takes its new place.
    QCOMPARE(eintragen(ordner.pfad(),
                       {strace, "-f", "-qq", "-o", "/dev/null", "-e", "inject=rename:signal=SIGKILL:when=1"}),
             -1);
    const QString sperre = seiten::SeitenSperre::sperrDateiName("Musik.html");
    QVERIFY(QFile::exists(sperre));
    QCOMPARE(Testordner::lies("Musik.html"), altSeite);
    if (leereHilfssperre) {
        Testordner::schreibe(sperre + ".rmlock", "");
        QFile f(sperre + ".rmlock");
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
    }
    QCOMPARE(eintragen(ordner.pfad()), 0);
    QVERIFY(Testordner::lies("Musik.html").contains(">neu 0000</a>"));
    QVERIFY(!QFile::exists(sperre));
    QVERIFY(!QFile::exists(sperre + ".rmlock"));
}

void TstSperren::fremdeSperre_data() {
    QTest::addColumn<int>("alter");
    QTest::addColumn<bool>("uebernommen");
    QTest::newRow("frisch") << 5 << false;
    QTest::newRow("älter als die Frist") << seiten::SeitenSperre::staleZeitMs / 1000 + 30 << true;
}

void TstSperren::fremdeSperre() {
    QFETCH(int, alter);
    QFETCH(bool, uebernommen);
    Testordner ordner;
    Testordner::schreibe("Musik.html", altSeite);
    const QString sperre = seiten::SeitenSperre::sperrDateiName("Musik.html");
    legeFremdeSperre(sperre, alter);
    QString fehler;
    const int code = eintragen(ordner.pfad(), {}, &fehler);
    qInfo("lock of another computer, %d s old: exit %d %s", alter, code, qPrintable(fehler));
    if (uebernommen) {
        QCOMPARE(code, 0);
        QVERIFY(Testordner::lies("Musik.html").contains(">neu 0000</a>"));
        QVERIFY(!QFile::exists(sperre));
    } else {
        QCOMPARE(code, 2);
        QVERIFY(
            fehler.startsWith("Die Seite Musik.html wird gerade von einem anderen Programm geschrieben."));
        QCOMPARE(Testordner::lies("Musik.html"), altSeite);
        QVERIFY(QFile::exists(sperre));
    }
}

QTEST_GUILESS_MAIN(TstSperren)
#include "tst_sperren.moc"
