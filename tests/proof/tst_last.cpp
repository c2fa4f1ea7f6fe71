// Several writers on one page at once: four programs entering links and an editor saving the
// page over and over. Every entry must be there exactly once and no reader may see a torn page.
// The same as two accounts of one group in a group-shared folder, the way a shared site is
// used, with the start-up running meanwhile (it sets every page read-only).
#include "seite.h"
#include "testordner.h"
#include "zeilenliste.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int schreiber = 4;

struct Ergebnis {
    int vorhanden = 0, doppelt = 0, fremd = 0; // entries found once, more than once, not entered
    int zerrissen = 0, lesungen = 0;
    int fehlgeschlagen = 0; // programs that ended with an error
    QString editor;         // the editor's own count of its saves
};

// Prefix of a command for process i (writers 0..3, the editor 4, the start-ups 5 and 6).
using Vorsatz = std::function<QStringList(int)>;

std::unique_ptr<QProcess> starte(const Vorsatz& vorsatz, int i, const QStringList& befehl) {
    const QStringList ganz = (vorsatz ? vorsatz(i) : QStringList{}) + befehl;
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel); // the output is read, errors shown
    p->start(ganz.first(), ganz.mid(1));
    return p;
}

// Runs in the current folder, which the programs share.
Ergebnis hammere(const QString& programm, int jeSchreiber, const QStringList& extra, const Vorsatz& vorsatz,
                 bool starten) {
    const QString ordner = QDir::currentPath();
    std::vector<std::unique_ptr<QProcess>> prozesse;
    prozesse.reserve(std::size_t(schreiber));
    for (int p = 0; p < schreiber; ++p)
        prozesse.push_back(starte(vorsatz, p,
                                  QStringList{programm, "eintragen", ordner, "Musik",
                                              QStringLiteral("p%1").arg(p), QString::number(jeSchreiber)} +
                                      extra));
    // The editor needs a page to load.
    for (int i = 0; i < 6000 && !QFile::exists("Musik.html"); ++i)
        QTest::qWait(10);
    auto editor = starte(vorsatz, schreiber,
                         QStringList{programm, "speichern", ordner, "Musik.html", "1000000"} + extra);
    // Two start-ups over and over (they set every page read-only), each as its prefix says.
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 1; starten && i <= 2; ++i)
        starts.push_back(starte(
            vorsatz, schreiber + i,
            {"sh", "-c", "while [ ! -e stop ]; do \"$0\" start \"$1\" || exit 1; done", programm, ordner}));

    Ergebnis e;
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
            ++e.lesungen;
            if (!bytes.startsWith("<html>\r\n") || !bytes.endsWith("</body>\r\n</html>\r\n"))
                ++e.zerrissen;
        }
        for (auto& p : prozesse)
            p->waitForFinished(5);
    }
    Testordner::schreibe("stop", "");
    prozesse.push_back(std::move(editor));
    for (auto& p : starts)
        prozesse.push_back(std::move(p));
    for (auto& p : prozesse) {
        if (p->state() != QProcess::NotRunning && !p->waitForFinished(60'000))
            p->kill();
        e.fehlgeschlagen += p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0;
    }
    e.editor = QString::fromUtf8(prozesse[schreiber]->readAllStandardOutput()).trimmed();

    pages::Zeilenliste seite;
    seite.load("Musik.html");
    QHash<QString, int> gefunden;
    for (const QString& zeile : seite.zeilen())
        if (pages::istEintrag(zeile))
            ++gefunden[pages::zerlegeEintrag(zeile).beschreibung];
    for (int p = 0; p < schreiber; ++p)
        for (int i = 0; i < jeSchreiber; ++i) {
            const int n = gefunden.take(QStringLiteral("p%1 %2").arg(p).arg(i, 4, 10, QChar(u'0')));
            e.vorhanden += n > 0;
            e.doppelt += n > 1;
        }
    e.fremd = int(gefunden.size());
    if (seite.zeilen().value(0) != u"<html>" || seite.zeilen().value(seite.zeilen().size() - 1) != u"</html>")
        ++e.zerrissen;
    return e;
}

// A folder that two accounts of one group share: owned by root, writable for the group, new
// files taking its group; and a copy of the driver that both accounts may run. Numeric ids:
// no account needs to exist.
class GeteilterOrdner {
public:
    static constexpr int gruppe = 64100, kontoA = 64101, kontoB = 64102;

    GeteilterOrdner() {
        QFile::setPermissions(m_basis.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                  QFile::ExeOther);
        m_programm = m_basis.filePath("zeigerle_last");
        QFile::copy(ZEIGERLE_LAST, m_programm);
    }
    ~GeteilterOrdner() { QDir::setCurrent(m_alt); }

    // A fresh site folder, made the current one, with a category list the group may write.
    bool neu(const QString& name) {
        const QByteArray pfad = QFile::encodeName(m_basis.filePath(name));
        if (!QDir().mkpath(m_basis.filePath(name)) || ::chown(pfad.constData(), 0, gruppe) != 0 ||
            ::chmod(pfad.constData(), 02775) != 0 || !QDir::setCurrent(m_basis.filePath(name)))
            return false;
        Testordner::schreibe("_rubriken.txt", "Musik\r\n");
        return ::chown("_rubriken.txt", 0, gruppe) == 0 && ::chmod("_rubriken.txt", 0664) == 0;
    }
    QString programm() const { return m_programm; }
    static QStringList als(int konto) {
        return {"setpriv", QStringLiteral("--reuid=%1").arg(konto), QStringLiteral("--regid=%1").arg(gruppe),
                QStringLiteral("--groups=%1").arg(gruppe), "--"};
    }

private:
    QString m_alt = QDir::currentPath();
    QTemporaryDir m_basis;
    QString m_programm;
};

} // namespace

class TstLast : public QObject {
    Q_OBJECT
private slots:
    void hammer_data();
    void hammer();
    void zweiKonten();
    void zweiKontenEditor();
    void falscheUhr_data();
    void falscheUhr();
};

void TstLast::hammer_data() {
    QTest::addColumn<bool>("sperre");
    QTest::newRow("mit Sperre") << true;
    // Shows that the test can fail: without the lock the same load loses entries.
    QTest::newRow("ohne Sperre") << false;
}

void TstLast::hammer() {
    QFETCH(bool, sperre);
    constexpr int jeSchreiber = 250;
    Testordner ordner;
    const Ergebnis e =
        hammere(ZEIGERLE_LAST, jeSchreiber, sperre ? QStringList{} : QStringList{"--ohne-sperre"}, {}, false);
    const int alle = schreiber * jeSchreiber;
    qInfo("%s: entries %d/%d, duplicated %d, torn pages %d (of %d reads)", sperre ? "locked" : "unlocked",
          e.vorhanden, alle, e.doppelt, e.zerrissen, e.lesungen);
    QCOMPARE(e.fehlgeschlagen, 0);
    QCOMPARE(e.zerrissen, 0);
    QCOMPARE(e.fremd, 0);
    if (sperre) {
        QCOMPARE(e.vorhanden, alle);
        QCOMPARE(e.doppelt, 0);
    } else {
        QVERIFY2(e.vorhanden < alle, "the unlocked run lost nothing: the test would not see lost updates");
    }
}

void TstLast::zweiKonten() {
    // Two writers and a start-up as one account, two writers, the editor and a start-up as the
    // other; with the usual umask neither may write the other's pages by their mode bits.
    if (!Testordner::istRoot())
        QSKIP("runs the programs as two accounts through setpriv, which needs root (as the suite has in CI)");
    constexpr int laeufe = 3, jeSchreiber = 100;
    GeteilterOrdner geteilt;
    const Vorsatz vorsatz = [](int i) {
        return GeteilterOrdner::als(i == schreiber || i % 2 ? GeteilterOrdner::kontoB
                                                            : GeteilterOrdner::kontoA);
    };
    int verloren = 0, fehler = 0, zerrissen = 0, doppelt = 0;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        QVERIFY(geteilt.neu(QStringLiteral("site%1").arg(lauf)));
        const Ergebnis e = hammere(geteilt.programm(), jeSchreiber, {}, vorsatz, true);
        qInfo("two accounts, run %d: entries %d/%d, duplicated %d, programs failed %d, torn %d; editor: %s",
              lauf + 1, e.vorhanden, schreiber * jeSchreiber, e.doppelt, e.fehlgeschlagen, e.zerrissen,
              qPrintable(e.editor));
        verloren += schreiber * jeSchreiber - e.vorhanden;
        fehler += e.fehlgeschlagen;
        zerrissen += e.zerrissen + e.fremd;
        doppelt += e.doppelt;
    }
    QCOMPARE(fehler, 0);
    QCOMPARE(verloren, 0);
    QCOMPARE(doppelt, 0);
    QCOMPARE(zerrissen, 0);
}

void TstLast::zweiKontenEditor() {
    // The editor of one account finds the page changed by the other's entry: its save is
    // refused, the page reloaded, and the correction saved over the other account's page.
    if (!Testordner::istRoot())
        QSKIP("runs the programs as two accounts through setpriv, which needs root (as the suite has in CI)");
    GeteilterOrdner geteilt;
    QVERIFY(geteilt.neu("site"));
    const QString ordner = QDir::currentPath();
    const auto eintragen = [&](const QString& praefix) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start("setpriv", GeteilterOrdner::als(GeteilterOrdner::kontoA).mid(1) +
                               QStringList{geteilt.programm(), "eintragen", ordner, "Musik", praefix, "1"});
        return p.waitForFinished(60'000) && p.exitCode() == 0;
    };
    QVERIFY(eintragen("a"));
    QProcess editor;
    editor.start("setpriv", GeteilterOrdner::als(GeteilterOrdner::kontoB).mid(1) +
                                QStringList{geteilt.programm(), "nachladen", ordner, "Musik.html"});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists("geladen"), 30'000);
    QVERIFY(eintragen("b"));
    Testordner::schreibe("weiter", "");
    QVERIFY(editor.waitForFinished(60'000));
    const QString fehler = QString::fromUtf8(editor.readAllStandardError()).trimmed();
    const QString ausgabe = QString::fromUtf8(editor.readAllStandardOutput()).trimmed();
    qInfo("editor of the other account: exit %d, %s%s", editor.exitCode(), qPrintable(ausgabe),
          qPrintable(fehler.isEmpty() ? QString() : ", the user sees \"" + fehler + '"'));
    QCOMPARE(fehler, QString());
    QCOMPARE(editor.exitCode(), 0);
    QCOMPARE(ausgabe, QStringLiteral("first save refused, second written"));
    const QByteArray seite = Testordner::lies("Musik.html");
    QVERIFY(seite.contains("edited by Admin"));
    QVERIFY(seite.contains(">a 0000 korrigiert</a>"));
    QVERIFY(seite.contains(">b 0000</a>"));
}

void TstLast::falscheUhr_data() {
    QTest::addColumn<QString>("versatz"); // of PC-B's clock, in libfaketime's form
    for (const char* v : {"+90s", "-90s", "+1h", "-1h"})
        QTest::newRow(v) << QString::fromLatin1(v);
}

void TstLast::falscheUhr() {
    // Two computers on one folder, each with two writers and a start-up, the editor on PC-A; PC-B's
    // clock is off. A lock's and a copy's age are the server's, which stamped them: PC-B neither
    // takes PC-A's live locks over nor sweeps its copies away while they are being written.
    if (!Testordner::istRoot())
        QSKIP("gives each computer its host name in a namespace of its own, which needs root (as the suite "
              "has in CI)");
    QFETCH(QString, versatz);
    const QString faketime = QStandardPaths::findExecutable("faketime");
    QVERIFY2(!faketime.isEmpty(), "faketime is missing (Debian package faketime)");
    constexpr int jeSchreiber = 100;
    Testordner ordner;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    const Vorsatz vorsatz = [&](int i) {
        const bool b = i == 1 || i == 3 || i == schreiber + 2;
        QStringList befehl{"unshare",          "-u", "sh", "-c", "hostname \"$0\" && exec \"$@\"",
                           b ? "PC-B" : "PC-A"};
        if (b)
            befehl += {"env", "NO_FAKE_STAT=1", "FAKETIME_DONT_FAKE_MONOTONIC=1", faketime, "-f", versatz};
        return befehl;
    };
    const Ergebnis e = hammere(ZEIGERLE_LAST, jeSchreiber, {}, vorsatz, true);
    qInfo("PC-B's clock %s: entries %d/%d, duplicated %d, programs failed %d, torn %d; editor: %s",
          qPrintable(versatz), e.vorhanden, schreiber * jeSchreiber, e.doppelt, e.fehlgeschlagen, e.zerrissen,
          qPrintable(e.editor));
    QCOMPARE(e.fehlgeschlagen, 0);
    QCOMPARE(e.vorhanden, schreiber * jeSchreiber);
    QCOMPARE(e.doppelt, 0);
    QCOMPARE(e.zerrissen + e.fremd, 0);
}

QTEST_GUILESS_MAIN(TstLast)
#include "tst_last.moc"
