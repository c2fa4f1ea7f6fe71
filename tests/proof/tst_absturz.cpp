// A writer killed at any moment: at every occurrence of every system call that changes the
// folder (strace's fault injection), and at random moments. The page must be the old one or
// the old one plus the new entry, and nothing the writer left may stay once the next one ran.
#include "seite.h"
#include "testdateien.h"
#include "testordner.h"
#include "testprozess.h"
#include "testseiten.h"
#include "zeilenliste.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QString& stempel = testhilfe::festerStempel;

struct Lauf {
    bool getoetet;
    int code;
};

Lauf schreibe(const QString& ordner, const QStringList& vorher) {
    const testhilfe::Ende e = testhilfe::fuehreAus(
        vorher + QStringList{ZEIGERLE_LAST, "eintragen", ordner, "Musik", "neu", "1", "--stempel", stempel});
    return {e.getoetet, e.code};
}

QStringList reste() {
    return testhilfe::ordnerinhalt(QStringLiteral("."), {".~*"});
}

// A killed writer's copy is taken for a live one's until the lock's stale time has passed.
void altern() {
    for (const QString& n : reste())
        testhilfe::altere(n, 3'600'000);
}

} // namespace

class TstAbsturz : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { m_ordner.reset(); }
    void jederSystemaufruf();
    void zufaelligeMomente();
    void einfuhrJederSystemaufruf();

private:
    void setzeAlteSeite() {
        Testordner::schreibe("Musik.html", m_alt);
        QFile::setPermissions("Musik.html", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    // Old or old plus the new entry; counts which.
    void pruefeZustand(int& alt, int& neu) {
        const QByteArray jetzt = Testordner::lies("Musik.html");
        if (jetzt == m_alt)
            ++alt;
        else if (jetzt == m_neu)
            ++neu;
        else
            QFAIL(qPrintable("a third state of the page: " + QString::fromLatin1(jetzt.left(300))));
    }

    QString m_strace;
    QByteArray m_alt, m_neu;
    std::unique_ptr<Testordner> m_ordner;
};

void TstAbsturz::initTestCase() {
    m_strace = testhilfe::strace();
    if (m_strace.isEmpty())
        QFAIL(testhilfe::straceFehlt);
    // An old page of a few hundred entries, and what one more entry makes of it.
    Testordner ordner;
    pages::Zeilenliste unsort, sort(pages::Zeilenliste::Art::Sortiert);
    unsort.addAll(
        pages::seitenKopf(pages::KopfArt::Unter, {"Zeigerle 1.0", "Absender: u1 an PC7", "Musik", stempel}));
    for (int i = 0; i < 400; ++i)
        sort.add(pages::eintragszeile(QStringLiteral("Eintrag %1").arg(i * 7919 % 400),
                                      QStringLiteral("http://x/%1").arg(i),
                                      "Absender: u1 an PC7 " + stempel));
    unsort.addAll(sort.zeilen());
    unsort.addAll(pages::seitenFuss());
    m_alt = pages::zeilenZuBytes(unsort.zeilen());
    setzeAlteSeite();
    QCOMPARE(schreibe(ordner.pfad(), {}).code, 0);
    m_neu = Testordner::lies("Musik.html");
    QVERIFY(m_neu != m_alt);
}

void TstAbsturz::init() {
    m_ordner = std::make_unique<Testordner>();
    setzeAlteSeite();
}

void TstAbsturz::jederSystemaufruf() {
    int alt = 0, neu = 0, laeufe = 0;
    const QStringList aufrufe{"openat", "write",  "fdatasync", "fchmod", "chmod",
                              "mkdir",  "linkat", "rename",    "unlink", "rmdir"};
    for (const QString& aufruf : aufrufe) {
        for (int n = 1;; ++n) {
            QVERIFY2(n < 500, qPrintable(aufruf));
            const Lauf lauf = schreibe(
                m_ordner->pfad(), {m_strace, "-f", "-qq", "-o", "/dev/null", "-e",
                                   QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(aufruf).arg(n)});
            ++laeufe;
            pruefeZustand(alt, neu);
            if (!lauf.getoetet) {
                // Fewer than n calls of this kind: the entry went through untouched.
                QCOMPARE(lauf.code, 0);
                QCOMPARE(Testordner::lies("Musik.html"), m_neu);
                --neu;
                break;
            }
            setzeAlteSeite();
        }
        setzeAlteSeite();
    }
    // Whatever the killed writers left is gone after the next one, once it is old.
    altern();
    QCOMPARE(schreibe(m_ordner->pfad(), {}).code, 0);
    QVERIFY2(reste().isEmpty(), qPrintable(reste().join(u' ')));
    qInfo("killed at %d system calls: page old %d times, old plus entry %d times, third state 0",
          laeufe - int(aufrufe.size()), alt, neu);
    QVERIFY(alt > 0 && neu > 0);
}

void TstAbsturz::zufaelligeMomente() {
    QRandomGenerator zufall(20261215);
    QElapsedTimer uhr;
    uhr.start();
    QCOMPARE(schreibe(m_ordner->pfad(), {}).code, 0);
    const int dauer = int(uhr.elapsed()) + 5;
    int alt = 0, neu = 0;
    for (int i = 0; i < 200; ++i) {
        setzeAlteSeite();
        QProcess p;
        p.start(ZEIGERLE_LAST, {"eintragen", m_ordner->pfad(), "Musik", "neu", "1", "--stempel", stempel});
        QVERIFY(p.waitForStarted());
        QThread::usleep(zufall.bounded(dauer * 1000));
        p.kill();
        p.waitForFinished();
        pruefeZustand(alt, neu);
    }
    altern();
    QCOMPARE(schreibe(m_ordner->pfad(), {}).code, 0);
    QVERIFY2(reste().isEmpty(), qPrintable(reste().join(u' ')));
    qInfo("killed at 200 random moments within %d ms: page old %d times, old plus entry %d times, third "
          "state 0",
          dauer, alt, neu);
}

// A bookmark import killed at every file call: whatever it left, the overview links to no page
// that is missing, and the category list names none without its page.
void TstAbsturz::einfuhrJederSystemaufruf() {
    QTemporaryDir aussen;
    const QString datei = aussen.filePath("lesezeichen.html");
    Testordner::schreibe(datei, "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n"
                                "<DT><H3>Alt</H3><DL><p><DT><A HREF=\"http://a.example/\">A</A></DL><p>\n"
                                "<DT><H3>Neu A</H3><DL><p><DT><A HREF=\"http://b.example/\">B</A>\n"
                                "<DT><A HREF=\"http://c.example/\">C</A></DL><p>\n"
                                "<DT><H3>Neu B</H3><DL><p><DT><H3>Kind</H3><DL><p>\n"
                                "<DT><A HREF=\"http://d.example/\">D</A></DL><p></DL><p>\n"
                                "<DT><A HREF=\"http://e.example/\">E</A>\n</DL><p>\n");
    // The site as the start-up leaves it, kept to put back before every run.
    Testordner::schreibe("_rubriken.txt", "Alt\r\nLeer\r\n");
    const auto start = [] {
        QProcess p;
        p.start(ZEIGERLE_LAST, {"start", QDir::currentPath(), "--stempel", stempel});
        return p.waitForFinished(60'000) && p.exitCode() == 0;
    };
    QVERIFY(start());
    QFile::remove("Musik.html");
    QMap<QString, QByteArray> anfang;
    for (const QString& n : QDir().entryList(QDir::Files))
        anfang[n] = Testordner::lies(n);
    const auto zuruecksetzen = [&] {
        for (const QString& n : testhilfe::ordnerinhalt()) {
            QFile::setPermissions(n, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            if (!QFile::remove(n))
                QDir(n).removeRecursively();
        }
        for (auto i = anfang.cbegin(); i != anfang.cend(); ++i)
            Testordner::schreibe(i.key(), i.value());
    };
    // Every page that the overview or the list names.
    const auto fehlendeSeiten = [] {
        QStringList fehlt;
        static const QRegularExpression verweis(QStringLiteral("^<a href=\"([^\"]*)\">"));
        for (const QString& zeile : pages::zeilenAusBytes(Testordner::lies("index.html"))) {
            const QRegularExpressionMatch m = verweis.match(zeile);
            if (m.hasMatch() && !QFileInfo::exists(m.captured(1)))
                fehlt << "index.html: " + m.captured(1);
        }
        for (const QString& r : pages::zeilenAusBytes(Testordner::lies("_rubriken.txt")))
            if (!QFileInfo::exists(pages::seitenName(r)))
                fehlt << "_rubriken.txt: " + r;
        return fehlt;
    };
    const QStringList aufrufe{"openat", "write",  "fdatasync", "fchmod", "chmod",
                              "mkdir",  "linkat", "rename",    "unlink", "rmdir"};
    int laeufe = 0;
    for (const QString& aufruf : aufrufe) {
        for (int n = 1;; ++n) {
            QVERIFY2(n < 500, qPrintable(aufruf));
            zuruecksetzen();
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(m_strace,
                    {"-f", "-qq", "-o", "/dev/null", "-e",
                     QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(aufruf).arg(n), ZEIGERLE_LAST,
                     "einfuehren", QDir::currentPath(), datei, "--stempel", stempel});
            QVERIFY(p.waitForFinished(60'000));
            const bool getoetet = p.exitStatus() == QProcess::CrashExit || p.exitCode() == 128 + SIGKILL;
            ++laeufe;
            const QStringList fehlt = fehlendeSeiten();
            QVERIFY2(
                fehlt.isEmpty(),
                qPrintable(QStringLiteral("killed at %1 #%2: %3").arg(aufruf).arg(n).arg(fehlt.join(u", "))));
            if (!getoetet) {
                QCOMPARE(p.exitCode(), 0);
                break;
            }
        }
    }
    QCOMPARE(Testordner::lies("_rubriken.txt"), "Alt\r\nLeer\r\nLose\r\nNeu A\r\nNeu B - Kind\r\n");
    qInfo("import killed at %d file calls: no overview line and no category without its page",
          laeufe - int(aufrufe.size()));
}

QTEST_GUILESS_MAIN(TstAbsturz)
#include "tst_absturz.moc"
