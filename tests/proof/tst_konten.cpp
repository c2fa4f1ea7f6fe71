// Two people, each with a login of their own, on one folder their group shares: each rewrites
// what the other wrote (start-up, entries, the editor's save). Needs root to act as the two
// accounts, by numeric ids through setpriv; no account is created.
#include "testdateien.h"
#include "testordner.h"
#include "testprozess.h"
#include "testseiten.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr gid_t gruppe = 47100; // the shared group, like "users"
struct Konto {
    uid_t uid;
    gid_t gid; // primary group; the shared one is a further group of both
};
constexpr Konto erste{47101, gruppe};
constexpr Konto zweite{47102, 47102};

struct Stat {
    uid_t uid;
    gid_t gid;
    mode_t modus;
};
Stat statVon(const QString& name) {
    struct stat st {};
    if (::lstat(QFile::encodeName(name).constData(), &st) != 0)
        return {0, 0, 0};
    return {st.st_uid, st.st_gid, st.st_mode & 07777};
}

} // namespace

class TstKonten : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void zweiKonten_data();
    void zweiKonten();
    void sperreEinesGetoetetenKontos();
    void fremdeGruppe();

private:
    struct Ergebnis {
        int code;
        QString meldung;
    };
    Ergebnis als(const Konto& k, const QString& umask, const QStringList& argumente,
                 const QStringList& davor = {});

    QTemporaryDir m_basis;
    QString m_programm;
};

void TstKonten::initTestCase() {
    if (!Testordner::istRoot())
        QSKIP("needs root to act as two accounts (setpriv)");
    if (QStandardPaths::findExecutable("setpriv").isEmpty())
        QFAIL("setpriv is missing (Debian package util-linux)");
    // The build folder may be closed to the two accounts: they run a copy from here.
    QVERIFY(QFile::setPermissions(m_basis.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
    m_programm = m_basis.filePath("zeigerle_last");
    QVERIFY(QFile::copy(testhilfe::lastProgramm(), m_programm));
    QVERIFY(QFile::setPermissions(m_programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
}

TstKonten::Ergebnis TstKonten::als(const Konto& k, const QString& umask, const QStringList& argumente,
                                   const QStringList& davor) {
    const testhilfe::Ende e = testhilfe::fuehreAus(
        QStringList{"setpriv", QStringLiteral("--reuid=%1").arg(k.uid),
                    QStringLiteral("--regid=%1").arg(k.gid), QStringLiteral("--groups=%1").arg(gruppe), "--",
                    "sh", "-c", "umask " + umask + "; exec \"$@\"", "sh"} +
        davor + QStringList{m_programm} + argumente);
    return {e.getoetet ? -1 : e.code, e.fehler.trimmed()};
}

void TstKonten::zweiKonten_data() {
    QTest::addColumn<int>("ordnerModus");
    QTest::addColumn<QString>("umask");
    QTest::addColumn<int>("listenModus"); // of _rubriken.txt, which the first account owns
    QTest::addColumn<QString>("meldung"); // what the second account's start-up says; empty: nothing
    QTest::newRow("setgid-Ordner, umask 002") << 02775 << "002" << 0664 << QString();
    QTest::newRow("setgid-Ordner, umask 022") << 02775 << "022" << 0644 << QString();
    QTest::newRow("Ordner ohne setgid, umask 002") << 0775 << "002" << 0664 << QString();
    QTest::newRow("Ordner ohne setgid, umask 022") << 0775 << "022" << 0644 << QString();
    // Write protection is judged as the programs set it: no write bit for anyone.
    QTest::newRow("schreibgeschützte Rubrikenliste")
        << 02775 << "002" << 0444 << QStringLiteral("Datei _rubriken.txt kann nicht erstellt werden");
}

void TstKonten::zweiKonten() {
    QFETCH(int, ordnerModus);
    QFETCH(QString, umask);
    QFETCH(int, listenModus);
    QFETCH(QString, meldung);
    const QString ordner = m_basis.filePath(QTest::currentDataTag()).replace(u' ', u'_').remove(u',');
    QVERIFY(QDir().mkdir(ordner));
    const QByteArray o = QFile::encodeName(ordner);
    QVERIFY(::chown(o.constData(), 0, gruppe) == 0 && ::chmod(o.constData(), mode_t(ordnerModus)) == 0);
    const QString liste = ordner + "/_rubriken.txt";
    Testordner::schreibe(liste, "Sport\r\nMusik\r\n");
    const QByteArray l = QFile::encodeName(liste);
    QVERIFY(::chown(l.constData(), erste.uid, gruppe) == 0 && ::chmod(l.constData(), 0664) == 0);

    const auto eintrag = [&](const char* praefix, const char* stempel) {
        return QStringList{"eintragen", ordner, "Musik", praefix, "1", "--stempel", stempel};
    };
    const QString stempel1 = testhilfe::festerStempel, stempel2 = "16.12.2026 10:00:00";
    Ergebnis e = als(erste, umask, {"start", ordner, "--stempel", stempel1});
    QVERIFY2(e.code == 0, qPrintable(e.meldung));
    e = als(erste, umask, eintrag("erste", qPrintable(stempel1)));
    QVERIFY2(e.code == 0, qPrintable(e.meldung));
    // As the first one may leave it for the others.
    QVERIFY(::chmod(l.constData(), mode_t(listenModus)) == 0);
    const QByteArray listeVorher = Testordner::lies(liste);
    const QByteArray indexVorher = Testordner::lies(ordner + "/index.html");

    // The second account's start-up rewrites the list and the overview of the first.
    e = als(zweite, umask, {"start", ordner, "--stempel", stempel2});
    qInfo("%s: the second account's start-up: exit %d, the user sees \"%s\"", QTest::currentDataTag(), e.code,
          qPrintable(e.meldung));
    if (!meldung.isEmpty()) {
        QCOMPARE(e.code, 2);
        QCOMPARE(e.meldung, meldung);
        QCOMPARE(Testordner::lies(liste), listeVorher);
        QCOMPARE(Testordner::lies(ordner + "/index.html"), indexVorher);
        return;
    }
    QCOMPARE(e.code, 0);
    QVERIFY(Testordner::lies(ordner + "/index.html").contains(stempel2.toUtf8()));
    QCOMPARE(Testordner::lies(liste), QByteArray("Musik\r\nSport\r\n"));
    // Entries and the editor's save into the first one's page, then the first one's entry into
    // the page as the second one left it.
    e = als(zweite, umask, eintrag("zweite", qPrintable(stempel2)));
    QVERIFY2(e.code == 0, qPrintable(e.meldung));
    e = als(zweite, umask, {"speichern", ordner, "Musik.html", "1", "--stempel", stempel2});
    QVERIFY2(e.code == 0, qPrintable(e.meldung));
    e = als(erste, umask, eintrag("wieder", qPrintable(stempel1)));
    QVERIFY2(e.code == 0, qPrintable(e.meldung));
    const QByteArray seite = Testordner::lies(ordner + "/Musik.html");
    QVERIFY(seite.contains(">erste 0000</a>") && seite.contains(">zweite 0000</a>") &&
            seite.contains(">wieder 0000</a>"));

    // Every file keeps the group; pages end read-only, the list keeps its mode.
    const QDir d(ordner);
    QCOMPARE(testhilfe::ordnerinhalt(ordner),
             (QStringList{"_rubriken.txt", "index.html", "Musik.html", "Sport.html"}));
    for (const QString& n : d.entryList(QDir::Files)) {
        const Stat s = statVon(d.filePath(n));
        QVERIFY2(s.gid == gruppe, qPrintable(n));
        if (n.endsWith(".html"))
            QVERIFY2((s.modus & 0222) == 0, qPrintable(n));
    }
    QCOMPARE(statVon(liste).modus, mode_t(listenModus));
}

// A writer of one account killed while it holds a page's lock: a writer of the other account
// takes the lock over at once, as the dead writer was on this computer, whatever the umask.
void TstKonten::sperreEinesGetoetetenKontos() {
    const QString strace = testhilfe::strace();
    QVERIFY2(!strace.isEmpty(), testhilfe::straceFehlt);
    const QString ordner = m_basis.filePath("getoetet");
    QVERIFY(QDir().mkdir(ordner));
    const QByteArray o = QFile::encodeName(ordner);
    QVERIFY(::chown(o.constData(), 0, gruppe) == 0 && ::chmod(o.constData(), 02775) == 0);
    const QStringList eintrag{"eintragen", ordner, "Musik", "neu", "1", "--wartezeit", "2000"};
    Ergebnis e =
        als(erste, "022", eintrag,
            {strace, "-f", "-qq", "-o", "/dev/null", "-e",
             "inject=rename,renameat,renameat2:signal=SIGKILL:when=2"}); // the page's, under the lock
    QVERIFY2(e.code == -1, qPrintable(e.meldung));
    const QString sperre = ordner + "/.~Musik.html.lock";
    QVERIFY(QFileInfo::exists(sperre));
    e = als(zweite, "022", eintrag);
    QVERIFY2(e.code == 0, qPrintable(e.meldung));
    QVERIFY(Testordner::lies(ordner + "/Musik.html").contains(">neu 0000</a>"));
    QVERIFY(!QFileInfo::exists(sperre));
}

// A file of the writer's own in a group the writer has left: the rewritten file cannot keep that
// group, and the group it lands in must not get the rights the file granted the old one.
void TstKonten::fremdeGruppe() {
    const QString ordner = m_basis.filePath("fremde_gruppe");
    QVERIFY(QDir().mkdir(ordner));
    const QByteArray o = QFile::encodeName(ordner);
    QVERIFY(::chown(o.constData(), 0, gruppe) == 0 && ::chmod(o.constData(), 02775) == 0);
    const QString liste = ordner + "/_rubriken.txt";
    Testordner::schreibe(liste, "Sport\r\nMusik\r\n");
    const QByteArray l = QFile::encodeName(liste);
    constexpr gid_t verlassen = 47200;
    QVERIFY(::chown(l.constData(), zweite.uid, verlassen) == 0 && ::chmod(l.constData(), 0640) == 0);

    const Ergebnis e = als(zweite, "002", {"start", ordner, "--stempel", "16.12.2026 10:00:00"});
    QVERIFY2(e.code == 0, qPrintable(e.meldung));
    QCOMPARE(Testordner::lies(liste), QByteArray("Musik\r\nSport\r\n"));
    const Stat s = statVon(liste);
    QCOMPARE(s.uid, zweite.uid);
    QCOMPARE(s.gid, gruppe);
    QCOMPARE(s.modus, mode_t(0600));
}

QTEST_GUILESS_MAIN(TstKonten)
#include "tst_konten.moc"
