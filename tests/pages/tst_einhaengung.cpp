// A folder mounted through davfs2 loses entries when several computers write it: the programs
// recognise such a mount in the kernel's table of mounts and write nothing there.
#include "dateien.h"
#include "dateifehler.h"
#include "einhaengung.h"
#include "rubrikenliste.h"
#include "sperre.h"
#include "testdateien.h"
#include "testordner.h"
#include "website.h"
#include "zeilenliste.h"
#include "zeitstempel.h"

#include <QtTest>

#include <ctime>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace pages;

namespace {

// A single root entry in the kernel's mountinfo layout (mount id, parent id, major:minor, root,
// mount point, options, optional fields, "-", type, source, super options) on device 8:1. Each
// table below starts with it, so the device under test is never the first line and never 8:1.
const QByteArray wurzel = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";

} // namespace

class TstEinhaengung : public QObject {
    Q_OBJECT
private slots:
    void einhaengung_data();
    void einhaengung();
    void startSchreibtNichts();
    void imNetzNebeneinander();
    void eintragVorbereitet_data();
    void eintragVorbereitet();
};

// Each row gives a mount table, the type expected for device 0:53 and whether istDavfs should call
// that mount davfs2. By these rows, davfs2 means type davfs, fuse.davfs, or plain fuse or coda
// with an http or https source in any case, while fuse.sshfs, fuse.smbnetfs and fuse over
// /dev/fuse are not.
void TstEinhaengung::einhaengung_data() {
    QTest::addColumn<QByteArray>("tabelle");
    QTest::addColumn<QByteArray>("typ"); // of device 0:53; empty: none in the table
    QTest::addColumn<bool>("davfs");
    QTest::newRow("lokale Platte") << wurzel + "40 22 0:53 / /home rw - ext4 /dev/sda2 rw\n"
                                   << QByteArray("ext4") << false;
    QTest::newRow("davfs2 über FUSE")
        << wurzel + "41 22 0:53 / /mnt/dav rw,nosuid,nodev,relatime - fuse http://127.0.0.1/dav "
                    "rw,user_id=0,group_id=0,allow_other,max_read=16384\n"
        << QByteArray("fuse") << true;
    QTest::newRow("davfs2 über FUSE, https, große Buchstaben")
        << wurzel + "41 22 0:53 / /mnt/dav rw - fuse HTTPS://cloud.example/remote.php/dav rw\n"
        << QByteArray("fuse") << true;
    QTest::newRow("davfs2 über Coda") << wurzel + "41 22 0:53 / /mnt/dav rw - coda http://server/dav rw\n"
                                      << QByteArray("coda") << true;
    QTest::newRow("Typ davfs") << wurzel + "41 22 0:53 / /mnt/dav rw - davfs http://server/dav rw\n"
                               << QByteArray("davfs") << true;
    QTest::newRow("FUSE mit Untertyp davfs")
        << wurzel + "41 22 0:53 / /mnt/dav rw - fuse.davfs http://server/dav rw\n"
        << QByteArray("fuse.davfs") << true;
    QTest::newRow("sshfs") << wurzel + "42 22 0:53 / /mnt/a rw master:3 - fuse.sshfs root@127.0.0.1:/srv rw\n"
                           << QByteArray("fuse.sshfs") << false;
    QTest::newRow("smbnetfs") << wurzel + "43 22 0:53 / /mnt/b rw - fuse.smbnetfs smbnetfs rw\n"
                              << QByteArray("fuse.smbnetfs") << false;
    QTest::newRow("anderes FUSE ohne Untertyp") << wurzel + "43 22 0:53 / /mnt/b rw - fuse /dev/fuse rw\n"
                                                << QByteArray("fuse") << false;
    // The mount point and the source are written with octal escapes for blanks.
    QTest::newRow("Einhängepunkt mit Leerzeichen, mehrere Zusatzfelder")
        << wurzel + "44 22 0:53 / /mnt/mein\\040dav rw,relatime shared:7 master:2 - fuse "
                    "http://server/mein\\040dav rw\n"
        << QByteArray("fuse") << true;
    // A later mount at the same device hides an earlier one.
    QTest::newRow("zweimal eingehängt, das letzte zählt")
        << wurzel + "45 22 0:53 / /mnt/c rw - fuse.sshfs a:/ rw\n46 22 0:53 / /mnt/d rw - fuse http://x/ rw\n"
        << QByteArray("fuse") << true;
    // The table holds only 8:1, so looking up 0:53 must give no value.
    QTest::newRow("Gerät nicht in der Tabelle") << wurzel << QByteArray() << false;
    // The line ends after the type, with no source or super options, and must be dropped rather
    // than read half.
    QTest::newRow("abgeschnittene Zeile")
        << wurzel + "47 22 0:53 / /mnt/e rw - fuse" << QByteArray() << false;
}

void TstEinhaengung::einhaengung() {
    QFETCH(QByteArray, tabelle);
    QFETCH(QByteArray, typ);
    QFETCH(bool, davfs);
    // makedev joins major 0 and minor 53 into the number the lookup compares against the "0:53"
    // field.
    const std::optional<Einhaengung> e = einhaengungAus(tabelle, quint64(::makedev(0, 53)));
    // A value is expected exactly when the row names a type.
    QCOMPARE(e.has_value(), !typ.isEmpty());
    if (e) {
        QCOMPARE(e->typ, typ);
        QCOMPARE(istDavfs(*e), davfs);
    }
    // In the davfs-named rows and the escaped-blank row the source must come back with its octal
    // escapes decoded, so no backslash remains.
    if (typ.contains("dav") || tabelle.contains("mein\\040dav"))
        QVERIFY(!e->quelle.contains('\\'));
}

void TstEinhaengung::startSchreibtNichts() {
    // zeigerle's start-up, an entry, the editor's save (under the page lock) and any whole-file
    // write: each says so, and the folder stays as it was, byte for byte.
    Testordner ordner;
    Testordner::schreibe("_rubriken.txt", "Musik\r\nSport\r\n");
    Testordner::schreibe("Musik.html", "<html>\r\n</html>\r\n");
    Testordner::schreibe(".~Musik.html.zgtmp-AbC123", "alt"); // a remnant the start-up would sweep
    // The remnant is aged so the start-up's sweep would take it on a local folder, as the end of
    // this test confirms.
    QVERIFY(testhilfe::altere(".~Musik.html.zgtmp-AbC123", 3'600'000));
    // The working folder's device, written as "major:minor", lets the made-up table describe this
    // very folder as a FUSE mount with an http source.
    struct stat st {};
    QVERIFY(::stat(".", &st) == 0);
    QTemporaryDir tabelle;
    const QByteArray geraet =
        QByteArray::number(::major(st.st_dev)) + ':' + QByteArray::number(::minor(st.st_dev));
    Testordner::schreibe(tabelle.filePath("mountinfo"),
                         wurzel + "41 22 " + geraet + " / " + QFile::encodeName(ordner.pfad()) +
                             " rw,nosuid,nodev - fuse http://127.0.0.1/dav rw,user_id=0,group_id=0\n");
    // From here the code reads this file instead of the kernel's table.
    setzeEinhaengungstabelle(tabelle.filePath("mountinfo"));
    // Snapshot of every name with its bytes, sorted so listing order cannot make two equal folders
    // differ.
    const auto vorher = [] {
        QStringList namen = testhilfe::ordnerinhalt();
        namen.sort();
        QByteArray alles;
        for (const QString& n : namen)
            alles += n.toUtf8() + '\n' + Testordner::lies(n) + '\n';
        return alles;
    };
    const QByteArray stand = vorher();
    // Every step below must throw a DateiFehler carrying exactly this text. A step that throws
    // nothing leaves the text empty and fails.
    const QString meldung = DateiFehler::ueberDavfs(ordner.pfad()).text();
    QVERIFY(meldung.contains(u"davfs2"));

    Zeilenliste unsort, sort(Zeilenliste::Art::Sortiert);
    pages::Website werk(unsort, sort);
    werk.sitzung = {QStringLiteral("Zeigerle 1.0"), QStringLiteral("Absender: u an pc")};
    const auto meldet = [&](const char* was, const std::function<void()>& schritt) {
        QString text;
        try {
            schritt();
        } catch (const DateiFehler& f) {
            text = f.text();
        }
        QVERIFY2(text == meldung, qPrintable(QStringLiteral("%1: \"%2\"").arg(was, text)));
    };
    meldet("start-up", [&] {
        werk.resteRaeumen();
        Rubrikenliste rubriken = pages::Website::rubrikenLesen();
        werk.rubrikenNeuSchreiben(rubriken);
        werk.indexSeiteSchreiben(rubriken.zeilen, QString());
        werk.unterseitenAnlegen(rubriken.zeilen, QString());
    });
    meldet("entry", [&] {
        werk.linkEintragen({"Musik", "Sport"}, "Musik", "http://example.org/", "Beispiel");
    });
    // Only taking the page lock, without writing, must already be refused.
    meldet("page lock", [] { const SeitenSperre sperre("Musik.html"); });
    meldet("write", [] { schreibeSeitenDatei("Musik.html", QByteArray("neu")); });
    meldet("create", [] { legeAnFallsFehlt("Sport.html", QByteArray("neu")); });
    // Nothing may have changed, not even the stale remnant.
    QCOMPARE(vorher(), stand);

    // The kernel's own table: this test's folder is on no such mount.
    setzeEinhaengungstabelle(QString());
    // With the kernel's table the same sweep now removes the remnant, so it survived above only
    // because of the davfs2 entry.
    werk.resteRaeumen();
    QVERIFY(!QFile::exists(".~Musik.html.zgtmp-AbC123"));
}

// On a share the start-up's looks and creations go out side by side; the folder they leave is the
// one they leave one after the other.
void TstEinhaengung::imNetzNebeneinander() {
    // A fixed clock makes both runs stamp their pages alike, so their folders can be compared byte
    // for byte. The clock is restored at the end.
    setzeUhr([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 5)); });
    // Builds a fresh folder of 200 rubrics, marks its device as an sshfs share or a local ext4
    // disk, runs the start-up and one entry, and returns each name with its read-only flag and
    // content. An empty result means setup failed and makes the checks below fail.
    const auto start = [](bool imNetz) {
        Testordner ordner;
        QByteArray rubriken;
        for (int i = 0; i < 200; ++i)
            rubriken += "Rubrik " + QByteArray::number(i) + "\r\n";
        Testordner::schreibe("_rubriken.txt", rubriken);
        Testordner::schreibe("Rubrik 7.html", "<html>\r\n</html>\r\n"); // filled, writable
        struct stat st {};
        if (::stat(".", &st) != 0)
            return QByteArray();
        QTemporaryDir tabelle;
        const QByteArray geraet =
            QByteArray::number(::major(st.st_dev)) + ':' + QByteArray::number(::minor(st.st_dev));
        Testordner::schreibe(tabelle.filePath("mountinfo"),
                             wurzel + "41 22 " + geraet + " / " + QFile::encodeName(ordner.pfad()) +
                                 " rw - " + (imNetz ? "fuse.sshfs u@host:/srv" : "ext4 /dev/sdb1") + " rw\n");
        setzeEinhaengungstabelle(tabelle.filePath("mountinfo"));
        // Guards that the made-up table really switches the folder's share status before anything
        // is written.
        if (ordnerImNetz() != imNetz)
            return QByteArray();
        Website site;
        site.sitzung = {QStringLiteral("Zeigerle 1.0"), QStringLiteral("Absender: u an pc")};
        site.start();
        site.linkEintragen(Website::rubrikenLesen().zeilen, "Rubrik 9", "http://example.org/", "Beispiel");
        // The table is reset before reading back, so the snapshot itself is taken as on a local
        // folder.
        setzeEinhaengungstabelle(QString());
        QStringList namen = testhilfe::ordnerinhalt();
        namen.sort();
        QByteArray alles;
        for (const QString& n : namen)
            alles += n.toUtf8() + ' ' + (Testordner::istSchreibgeschuetzt(n) ? "r " : "w ") +
                     Testordner::lies(n) + '\n';
        return alles;
    };
    const QByteArray nacheinander = start(false);
    // Missing pages are created and left read-only, as the last rubric shows.
    QVERIFY(nacheinander.contains("Rubrik 199.html r "));
    // Side-by-side work on the share must leave the same folder as the local, one-after-the-other
    // run.
    QCOMPARE(start(true), nacheinander);
    setzeUhr([] { return QDateTime::currentDateTime(); });
}

// The look at every page, begun once the link is known: what changes before the press is still
// seen to at the press, on a local folder through its watch, on a share page by page.
void TstEinhaengung::eintragVorbereitet_data() {
    QTest::addColumn<bool>("geteilt");
    QTest::newRow("local folder") << false;
    QTest::newRow("share") << true;
}

void TstEinhaengung::eintragVorbereitet() {
    QFETCH(bool, geteilt);
    Testordner ordner;
    // In the share row the AlsFreigabe lives until the test ends.
    std::optional<testhilfe::AlsFreigabe> freigabe;
    if (geteilt)
        freigabe.emplace();
    Testordner::schreibe("_rubriken.txt", "Alpha\r\nBeta\r\nDelta\r\nMusik\r\n");
    Website site;
    site.sitzung = {QStringLiteral("Zeigerle 1.0"), QStringLiteral("Absender: u an pc")};
    const QStringList rubriken = site.start();
    // Delta is missing when the look begins, so its page is one the look expects to create.
    QVERIFY(QFile::remove("Delta.html"));

    // The look is begun and awaited before any change below, so linkEintragen must notice these
    // later changes itself.
    site.eintragVorbereiten(rubriken);
    site.eintragAbwarten();
    QVERIFY(QFile::remove("Alpha.html"));                                              // gone since
    QVERIFY(QFile::setPermissions("Beta.html", QFile::ReadOwner | QFile::WriteOwner)); // made writable
    Testordner::schreibe("Delta.html", "<html>\r\n</html>\r\n"); // filled by another program
    site.linkEintragen(rubriken, "Musik", "http://example.org/", "Beispiel");

    // Alpha, deleted after the look, is created again as an empty page with its placeholder text
    // and made read-only.
    QVERIFY(Testordner::lies("Alpha.html").contains("Es wurde noch kein Link eingetragen!"));
    QVERIFY(Testordner::istSchreibgeschuetzt("Alpha.html"));
    // Beta, made writable after the look, is read-only again after the entry.
    QVERIFY(Testordner::istSchreibgeschuetzt("Beta.html"));
    // Delta, filled by another program, keeps that content untouched but is still made read-only.
    QCOMPARE(Testordner::lies("Delta.html"), QByteArray("<html>\r\n</html>\r\n"));
    QVERIFY(Testordner::istSchreibgeschuetzt("Delta.html"));
    QVERIFY(Testordner::lies("Musik.html").contains("http://example.org/"));
}

// Runs the slots with a QCoreApplication and no GUI. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstEinhaengung)
#include "tst_einhaengung.moc"
