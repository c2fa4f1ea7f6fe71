// Refused writes, as an ordinary user: the old file must stay byte for byte.
#include "dateien.h"
#include "dateifehler.h"
#include "seite.h"
#include "testordner.h"
#include "zeilenliste.h"

#include <QtTest>

using namespace pages;

// Qt Test calls initTestCase before any test slot, and a QFAIL there stops the whole run, because
// a root user could write through the missing write bits and leave every refusal below untested.
class TstSchreibfehler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (Testordner::istRoot())
            QFAIL("runs as root, which writes through every missing write bit; run it unprivileged");
    }
    void schreibgeschuetzteDateiBleibt();
    void ordnerOhneSchreibrechtBleibt();
    void seiteWirdTrotzSchreibschutzGeschrieben();
};

// With the file set to owner-read only, save has to throw DateiFehler carrying the "cannot be
// created" text. The old bytes, CR LF endings included, must still be on disk afterwards.
void TstSchreibfehler::schreibgeschuetzteDateiBleibt() {
    Testordner ordner;
    Testordner::schreibe("_rubriken.txt", "B\r\na\r\n");
    QFile::setPermissions("_rubriken.txt", QFile::ReadOwner);
    Zeilenliste z;
    z.add("neu");
    try {
        z.save("_rubriken.txt");
        QFAIL("a read-only file was replaced");
    } catch (const DateiFehler& f) {
        QCOMPARE(f.text(), QString("Datei _rubriken.txt kann nicht erstellt werden"));
    }
    QCOMPARE(Testordner::lies("_rubriken.txt"), QByteArray("B\r\na\r\n"));
}

// The folder keeps its read and execute bits but loses its write bit. Neither replacing an
// existing page nor creating a new file may get through.
void TstSchreibfehler::ordnerOhneSchreibrechtBleibt() {
#ifdef Q_OS_WIN
    QSKIP("a folder's rights are an access list on Windows, which QFile::setPermissions leaves alone");
#endif
    Testordner ordner;
    Testordner::schreibe("Musik.html", "alt\r\n");
    QFile::setPermissions(".", QFile::ReadOwner | QFile::ExeOwner);
    Zeilenliste z;
    z.add("neu");
    QVERIFY_THROWS_EXCEPTION(DateiFehler, speichereSeite(z, "Musik.html"));
    QVERIFY_THROWS_EXCEPTION(DateiFehler, z.save("Neu.html"));
    // The write bit comes back before the checks. The entry list includes hidden files, so a
    // leftover dot-named lock or temporary copy would show up next to Musik.html.
    QFile::setPermissions(".", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(Testordner::lies("Musik.html"), QByteArray("alt\r\n"));
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{"Musik.html"});
}

// A page differs from the read-only list file of the first test: speichereSeite writes it despite
// its own missing write bit, then makes it read-only again.
void TstSchreibfehler::seiteWirdTrotzSchreibschutzGeschrieben() {
    Testordner ordner;
    Testordner::schreibe("Musik.html", "alt\r\n");
    QFile::setPermissions("Musik.html", QFile::ReadOwner);
    Zeilenliste z;
    z.add("neu");
    speichereSeite(z, "Musik.html");
    QCOMPARE(Testordner::lies("Musik.html"), QByteArray("neu\r\n"));
    QVERIFY(Testordner::istSchreibgeschuetzt("Musik.html"));
}

QTEST_GUILESS_MAIN(TstSchreibfehler)
#include "tst_schreibfehler.moc"
