// What the user sees when the disk, the folder or the page refuses a write, and that nothing
// on disk was lost. Runs as an ordinary user: as root, missing write bits would not refuse.
#include "testdateien.h"
#include "testordner.h"
#include "testprozess.h"
#include "testseiten.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

const QString& stempel = testhilfe::festerStempel;
const QByteArray altSeite = "<html>\r\n<body>\r\n"
                            "<li><a sort=\"alt                 \" href=\"http://alt/\" title=\"Absender: a "
                            "an b 01.01.2026\">alt</a><br>\r\n"
                            "</body>\r\n</html>\r\n";

struct Ergebnis {
    int code;
    QString meldung;
};

Ergebnis lauf(const QStringList& vorher, const QStringList& argumente) {
    const testhilfe::Ende e =
        testhilfe::fuehreAus(vorher + QStringList{testhilfe::lastProgramm()} + argumente);
    return {e.code, e.fehler.trimmed()};
}

} // namespace

class TstFehler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (Testordner::istRoot())
            QFAIL("runs as root, which writes through every missing write bit; run it unprivileged");
    }
    void schreibfehler_data();
    void schreibfehler();
    void vollerDatentraeger_data();
    void vollerDatentraeger();
    void eingriffe_data();
    void eingriffe();
};

enum class Fall { VollePlatte, ZuGross, OrdnerGesperrt, SeiteSchreibgeschuetzt, SeiteIstLink };
Q_DECLARE_METATYPE(Fall)

void TstFehler::schreibfehler_data() {
    QTest::addColumn<Fall>("fall");
    QTest::addColumn<QString>("meldung"); // empty: the entry goes through
    const QString erstellen = QStringLiteral("Datei Musik.html kann nicht erstellt werden");
    QTest::newRow("voller Datenträger") << Fall::VollePlatte << erstellen;
    QTest::newRow("über die erlaubte Dateigröße") << Fall::ZuGross << erstellen;
    QTest::newRow("Ordner ohne Schreibrecht") << Fall::OrdnerGesperrt << erstellen;
    QTest::newRow("schreibgeschützte Seite") << Fall::SeiteSchreibgeschuetzt << QString();
    // A symlink is never written through, not even to a page of the folder.
    QTest::newRow("Seite ist ein Link") << Fall::SeiteIstLink << erstellen;
}

void TstFehler::schreibfehler() {
    QFETCH(Fall, fall);
    QFETCH(QString, meldung);
    Testordner ordner;
    const QString seite =
        fall == Fall::SeiteIstLink ? QStringLiteral("echt.html") : QStringLiteral("Musik.html");
    Testordner::schreibe(seite, altSeite);
    QFile::setPermissions(seite, QFile::ReadOwner);
    if (fall == Fall::SeiteIstLink)
        QVERIFY(QFile::link("echt.html", "Musik.html"));

    QStringList vorher;
    const QStringList eintrag{"eintragen", ordner.pfad(), "Musik", "neu", "1", "--stempel", stempel};
    switch (fall) {
    case Fall::VollePlatte: {
        const QString strace = testhilfe::strace();
        QVERIFY2(!strace.isEmpty(), testhilfe::straceFehlt);
        // Which write of its thread puts the page on disk, found by a run that only watches;
        // that write then finds the disk full, and every other write goes through.
        const QString protokoll =
            ordner.pfad() + "/../strace-" + QString::number(QCoreApplication::applicationPid());
        lauf({strace, "-f", "-qq", "-o", protokoll, "-e", "trace=write", "-s", "8"}, eintrag);
        QFile log(protokoll);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QHash<QByteArray, int> jeFaden;
        int n = 0;
        for (const QByteArray& zeile : log.readAll().split('\n')) {
            const QByteArray faden = zeile.left(zeile.indexOf(' '));
            const int nummer = ++jeFaden[faden];
            if (zeile.contains("\"<html>")) {
                n = nummer;
                break;
            }
        }
        log.remove();
        QVERIFY2(n > 0, "the page write was not seen");
        Testordner::schreibe(seite, altSeite);
        QFile::setPermissions(seite, QFile::ReadOwner);
        vorher = {strace,
                  "-f",
                  "-qq",
                  "-o",
                  "/dev/null",
                  "-e",
                  QStringLiteral("inject=write:error=ENOSPC:when=%1").arg(n)};
        break;
    }
    case Fall::ZuGross:
        vorher = {"sh", "-c", "trap '' XFSZ; exec prlimit --fsize=300 \"$@\"", "sh"};
        break;
    case Fall::OrdnerGesperrt:
        QFile::setPermissions(".", QFile::ReadOwner | QFile::ExeOwner);
        break;
    default:
        break;
    }
    const Ergebnis e = lauf(vorher, eintrag);
    QFile::setPermissions(".", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qInfo("%s: exit %d, the user sees \"%s\"", QTest::currentDataTag(), e.code, qPrintable(e.meldung));

    const QByteArray jetzt = Testordner::lies(seite);
    if (meldung.isEmpty()) {
        QCOMPARE(e.code, 0);
        QVERIFY(jetzt.contains(">alt</a>") && jetzt.contains(">neu 0000</a>"));
        QVERIFY(Testordner::istSchreibgeschuetzt(seite));
    } else {
        QCOMPARE(e.code, 2);
        QCOMPARE(e.meldung, meldung);
        QCOMPARE(jetzt, altSeite);
    }
    if (fall == Fall::SeiteIstLink)
        QVERIFY(QFileInfo("Musik.html").isSymLink());
    QStringList erwartet{seite};
    if (fall == Fall::SeiteIstLink)
        erwartet << "Musik.html";
    erwartet.sort();
    QStringList da = testhilfe::ordnerinhalt();
    da.sort();
    QCOMPARE(da, erwartet);
}

// A disk really full: a small file system of its own (a tmpfs, mounted in a user namespace of
// the test, which disappears with it), filled up to the last block or all but one.
void TstFehler::vollerDatentraeger_data() {
    QTest::addColumn<int>("freieBloecke");
    QTest::newRow("kein Block frei: die Sperre passt nicht") << 0;
    QTest::newRow("ein Block frei: die Sperre passt, die Seite nicht") << 1;
}

void TstFehler::vollerDatentraeger() {
    QFETCH(int, freieBloecke);
    Testordner ordner;
    Testordner::schreibe("vorher.html", altSeite);
    QVERIFY(QDir().mkdir("platte"));
    const Ergebnis probe = lauf(
        {"unshare", "-Urm", "sh", "-c", "mount -t tmpfs -o size=64k zeigerle \"$1\"", "sh", "platte"}, {});
    if (probe.code != 0)
        QSKIP(qPrintable("cannot mount a small tmpfs in a user namespace (unshare -Urm): " + probe.meldung));

    constexpr int wartezeit = 20'000;
    const QString skript = QStringLiteral(R"(
        mount -t tmpfs -o size=64k zeigerle platte && cp vorher.html platte/Musik.html && cd platte || exit 99
        cat /dev/zero > fuell 2>/dev/null
        [ "$1" = 0 ] || truncate -s -$(( $1 * $(getconf PAGESIZE) )) fuell
        "$2" eintragen . Musik neu 1 --stempel "$3" --wartezeit %1 2> ../meldung
        echo $? > ../code
        cp Musik.html ../nachher.html
        ls -A > ../liste)")
                               .arg(wartezeit);
    const QString programm = testhilfe::lastProgramm();
    QElapsedTimer uhr;
    uhr.start();
    const Ergebnis e = lauf(
        {"unshare", "-Urm", "sh", "-c", skript, "sh", QString::number(freieBloecke), programm, stempel}, {});
    const qint64 dauer = uhr.elapsed();
    QCOMPARE(e.code, 0);
    const QString meldung = QString::fromUtf8(Testordner::lies("meldung")).trimmed();
    qInfo("%s: exit %s after %lld ms, the user sees \"%s\"", QTest::currentDataTag(),
          Testordner::lies("code").trimmed().constData(), dauer, qPrintable(meldung));
    QCOMPARE(Testordner::lies("code").trimmed(), QByteArray("2"));
    QCOMPARE(meldung, QStringLiteral("Datei Musik.html kann nicht erstellt werden"));
    QCOMPARE_LT(dauer, wartezeit); // at once, not after waiting for a lock
    QCOMPARE(Testordner::lies("nachher.html"), altSeite);
    QStringList liste = QString::fromUtf8(Testordner::lies("liste")).split(u'\n', Qt::SkipEmptyParts);
    liste.sort();
    QCOMPARE(liste, (QStringList{"Musik.html", "fuell"}));
}

// Calls of the page's own file, changed by strace on their way: a share that holds the page
// open for a reader refuses the rename over it (EBUSY); a network file system whose cache lags
// behind the server reads the page shorter than it is (a read that ends early).
void TstFehler::eingriffe_data() {
    QTest::addColumn<QString>("befehl"); // an entry, or an editor's save
    QTest::addColumn<QString>("eingriff");
    QTest::addColumn<QString>("meldung"); // empty: goes through, nothing lost
    const QString erstellen = QStringLiteral("Datei Musik.html kann nicht erstellt werden");
    QTest::newRow("Seite kurz belegt") << "eintragen"
                                       << "inject=rename:error=EBUSY:when=2" << QString();
    QTest::newRow("Seite kurz belegt, gemeldet als EEXIST")
        << "eintragen"
        << "inject=rename:error=EEXIST:when=2" << QString();
    QTest::newRow("Seite dauernd belegt") << "eintragen"
                                          << "inject=rename:error=EBUSY:when=2+" << erstellen;
    QTest::newRow("Eintrag liest die Seite einmal zu kurz")
        << "eintragen"
        << "inject=read,pread64:retval=0:when=1" << QString();
    QTest::newRow("Editor liest die Seite beim Vergleich zu kurz")
        << "speichern"
        << "inject=read,pread64:retval=0:when=3" << QString();
    // exFAT's FUSE driver replaces a file in two steps: a reader outside the lock may find no
    // page for a moment.
    QTest::newRow("Editor findet die Seite einen Moment nicht")
        << "speichern"
        << "inject=openat:error=ENOENT:when=1" << QString();
    // smbnetfs answers EIO for a moment while the server is busy: taken for a missing page, the
    // entry would write a page without the entries it holds.
    QTest::newRow("Eintrag: die Freigabe antwortet einen Moment mit EIO")
        << "eintragen"
        << "inject=statx,openat:error=EIO:when=1..3" << QString();
    QTest::newRow("Editor: die Freigabe antwortet einen Moment mit EIO")
        << "speichern"
        << "inject=statx,openat:error=EIO:when=1..3" << QString();
    // It does so for about three seconds at a time.
    QTest::newRow("Eintrag: die Freigabe antwortet drei Sekunden lang mit EIO")
        << "eintragen"
        << "inject=statx:error=EIO:when=1..130" << QString();
    QTest::newRow("Editor: die Freigabe antwortet drei Sekunden lang mit EIO")
        << "speichern"
        << "inject=statx:error=EIO:when=1..130" << QString();
    // A rename answered with such a failure may have been carried out or not: tried again, and
    // the copy removed by its name before the entry counts as refused.
    QTest::newRow("Eintrag: das Umbenennen der Seite antwortet einen Moment mit EIO")
        << "eintragen"
        << "inject=rename:error=EIO:when=2" << QString();
    QTest::newRow("Eintrag: das Umbenennen der Seite antwortet dauernd mit EIO")
        << "eintragen"
        << "inject=rename:error=EIO:when=2+" << erstellen;
    QTest::newRow("Freigabe antwortet dauernd mit EIO")
        << "eintragen"
        << "inject=statx,newfstatat,openat:error=EIO" << erstellen;
    QTest::newRow("Seite immer zu kurz gelesen")
        << "eintragen"
        << "inject=read,pread64:retval=0" << QStringLiteral("Datei Musik.html kann nicht geöffnet werden");
}

void TstFehler::eingriffe() {
    QFETCH(QString, befehl);
    QFETCH(QString, eingriff);
    QFETCH(QString, meldung);
    const QString strace = testhilfe::strace();
    QVERIFY2(!strace.isEmpty(), testhilfe::straceFehlt);
    Testordner ordner;
    Testordner::schreibe("Musik.html", altSeite);
    QFile::setPermissions("Musik.html", QFile::ReadOwner);
    // Calls count on the page only (-P: by its name or its descriptors); an entry's first rename
    // puts the lock in place, the second the page.
    QStringList vorher{strace, "-f", "-qq", "-o", "/dev/null", "-e", eingriff};
    if (eingriff.contains("openat") || eingriff.contains("statx")) // by the name as the program uses it
        vorher << "-P"
               << "Musik.html";
    else if (!eingriff.contains("rename"))
        vorher << "-P" << QFileInfo("Musik.html").canonicalFilePath();
    const QStringList argumente =
        befehl == u"eintragen"
            ? QStringList{"eintragen", ordner.pfad(), "Musik", "neu", "1", "--stempel", stempel}
            : QStringList{"speichern", ordner.pfad(), "Musik.html", "1", "--stempel", stempel};
    Ergebnis e = lauf(vorher, argumente);
    // strace's own note on the path it was given is no message of the program.
    QStringList zeilen = e.meldung.split(u'\n');
    zeilen.removeIf([&](const QString& z) { return z.startsWith(strace + ":"); });
    e.meldung = zeilen.join(u'\n');
    qInfo("%s: exit %d, the user sees \"%s\"", QTest::currentDataTag(), e.code, qPrintable(e.meldung));
    const QByteArray jetzt = Testordner::lies("Musik.html");
    if (meldung.isEmpty()) {
        QCOMPARE(e.code, 0);
        QVERIFY2(jetzt.contains(">alt</a>"), jetzt.constData());
        if (befehl == u"eintragen")
            QVERIFY(jetzt.contains(">neu 0000</a>"));
        else
            QVERIFY(jetzt.contains("edited by Admin"));
    } else {
        QCOMPARE(e.code, 2);
        QCOMPARE(e.meldung, meldung);
        QCOMPARE(jetzt, altSeite);
    }
    QCOMPARE(testhilfe::ordnerinhalt(), QStringList{"Musik.html"});
}

QTEST_GUILESS_MAIN(TstFehler)
#include "tst_fehler.moc"
