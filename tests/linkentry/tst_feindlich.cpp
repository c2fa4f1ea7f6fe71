// The link-entry window in a folder that someone with write access to the share has prepared:
// category names that are the site's own pages or no file names at all, a list saved as UTF-8,
// links that would run a script. The site's own files stay untouched, the other categories work.

#include "fensterlauf.h"
#include "testdateien.h"

#include "codepage.h"
#include "sperre.h"

#include <QApplication>
#include <QDir>

using Art = gui::Dialog::Art;

namespace {

const QByteArray hilfe = "<html>Hilfe</html>\r\n";

const QString meldungAnfang =
    QStringLiteral("Diese Rubriken werden übergangen, weil ihr Name nicht als Dateiname taugt: ");

QByteArray uebersichtsZeile(const QByteArray& href, const QByteArray& name) {
    return "<a href=\"" + href + ".html\">" + name + "</a><br>";
}

// Every name in the folder, of every kind, so that a page created under a name that differs
// only in letter case, or a folder, shows; in code-point order, as the expected lists are.
QStringList namenImOrdner() {
    QStringList namen = testhilfe::ordnerinhalt();
    namen.sort(Qt::CaseSensitive);
    return namen;
}

} // namespace

class TstFeindlich : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void rubriken_data();
    void rubriken();
    void skriptLinks_data();
    void skriptLinks();
    void importWaehrendDerMeldung();
};

void TstFeindlich::rubriken_data() {
    QTest::addColumn<QByteArray>("liste");
    QTest::addColumn<QByteArray>("neuGeschrieben");    // every line is kept, sorted
    QTest::addColumn<QStringList>("auswahl");          // the selector, and the pages beside index.html
    QTest::addColumn<QList<QByteArray>>("uebersicht"); // the overview's lines
    QTest::addColumn<QString>("meldung");              // empty: none

    const QByteArray musik = uebersichtsZeile("Musik", "Musik");
    QTest::newRow("Seiten der Site in anderer Schreibweise")
        << QByteArray("Musik\r\nindex\r\n_hilfe\r\nINDEX\r\n_Hilfe\r\n")
        << QByteArray("_hilfe\r\n_Hilfe\r\nindex\r\nINDEX\r\nMusik\r\n") << QStringList{"Musik"}
        << QList<QByteArray>{musik} << meldungAnfang + u"„_hilfe“, „_Hilfe“, „index“, „INDEX“."_qs;
    QTest::newRow("keine Dateinamen")
        << QByteArray("a/b\r\nMusik\r\n../oben\r\nx\ty\r\n.~Musik.html.lock\r\n")
        << QByteArray("../oben\r\n.~Musik.html.lock\r\na/b\r\nMusik\r\nx\ty\r\n") << QStringList{"Musik"}
        << QList<QByteArray>{musik}
        << meldungAnfang + u"„../oben“, „.~Musik.html.lock“, „a/b“, „x\uFFFDy“."_qs;
    // With ".html", 255 bytes: the longest file name.
    const QByteArray laengste(250, 'x');
    const QByteArray zuLang(251, 'y');
    QTest::newRow("zu lang für einen Dateinamen")
        << laengste + "\r\nMusik\r\n" + zuLang + "\r\n"
        << "Musik\r\n" + laengste + "\r\n" + zuLang + "\r\n"
        << QStringList{"Musik", QString::fromLatin1(laengste)}
        << QList<QByteArray>{musik, uebersichtsZeile(laengste, laengste)}
        << meldungAnfang + u"„"_qs + QString(60, u'y') + u"…“."_qs;
    const QByteArray riesig(1 << 20, 'z');
    QTest::newRow("eine Zeile von einem Megabyte") << "Musik\r\n" + riesig << "Musik\r\n" + riesig + "\r\n"
                                                   << QStringList{"Musik"} << QList<QByteArray>{musik}
                                                   << meldungAnfang + u"„"_qs + QString(60, u'z') + u"…“."_qs;
    QTest::newRow("UTF-8") << QByteArray("Musik\nK\xC3\xBC"
                                         "che\n")
                           << QByteArray("K\xFC"
                                         "che\r\nMusik\r\n")
                           << QStringList{u"Küche"_qs, "Musik"}
                           << QList<QByteArray>{uebersichtsZeile("K\xFC"
                                                                 "che",
                                                                 "K\xFC"
                                                                 "che"),
                                                musik}
                           << QString();
    QTest::newRow("UTF-8 mit BOM") << QByteArray("\xEF\xBB\xBFMusik\r\n") << QByteArray("Musik\r\n")
                                   << QStringList{"Musik"} << QList<QByteArray>{musik} << QString();
    // Written in the code page, that name would be lost to "?"; the list stays UTF-8.
    QTest::newRow("UTF-8 außerhalb der Codepage")
        << QByteArray("Musik\r\n\xC5\x81\xC3\xB3"
                      "d\xC5\xBA\r\n")
        << QByteArray("\xC5\x81\xC3\xB3"
                      "d\xC5\xBA\r\nMusik\r\n")
        << QStringList{"Musik"} << QList<QByteArray>{musik} << meldungAnfang + u"„Łódź“."_qs;
    QTest::newRow("ungültiges UTF-8 wie bisher")
        << QByteArray("Musik\r\n\xC3\xBC\xFC\r\n") << QByteArray("\xC3\xBC\xFC\r\nMusik\r\n")
        << QStringList{u"Ã¼ü"_qs, "Musik"}
        << QList<QByteArray>{uebersichtsZeile("\xC3\xBC\xFC", "\xC3\xBC\xFC"), musik} << QString();
    QTest::newRow("Doppelpunkt")
        << QByteArray("javascript:void(0)\r\nMusik\r\n") << QByteArray("javascript:void(0)\r\nMusik\r\n")
        << QStringList{"javascript:void(0)", "Musik"}
        << QList<QByteArray>{uebersichtsZeile("./javascript:void(0)", "javascript:void(0)"), musik}
        << QString();
}

void TstFeindlich::rubriken() {
    QFETCH(QByteArray, liste);
    QFETCH(QByteArray, neuGeschrieben);
    QFETCH(QStringList, auswahl);
    QFETCH(QList<QByteArray>, uebersicht);
    QFETCH(QString, meldung);

    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", liste);
    Testordner::schreibe("_hilfe.html", hilfe);
    QVERIFY(lauf.starten());

    QCOMPARE(lauf.texte(Art::Fehler), QStringList());
    QCOMPARE(lauf.texte(Art::Nachricht), meldung.isEmpty() ? QStringList() : QStringList{meldung});
    QCOMPARE(lauf.rubrikEintraege(), auswahl);
    QCOMPARE(Testordner::lies("_rubriken.txt"), neuGeschrieben);
    QCOMPARE(Testordner::lies("index.html"), datei(kopf(true, "") + uebersicht + fuss));
    QCOMPARE(Testordner::lies("_hilfe.html"), hilfe);
    QVERIFY(!Testordner::istSchreibgeschuetzt("_hilfe.html"));
    QStringList namen{"_hilfe.html", "_rubriken.txt", "index.html"};
    for (const QString& r : auswahl)
        namen << pages::seitenName(r);
    namen.sort();
    QCOMPARE(namenImOrdner(), namen);

    // The others take entries.
    for (const QString& r : auswahl) {
        lauf.dialoge.clear();
        lauf.tippe("E_link", "https://a.example/");
        lauf.tippe("E_text", "Alpha");
        QVERIFY(lauf.waehle(r));
        lauf.klicke("B_link_eintragen");
        QCOMPARE(lauf.texte(Art::Fehler), QStringList());
        QCOMPARE(lauf.texte(Art::Nachricht), QStringList{"Link wurde eingetragen. Danke!"});
        QCOMPARE(Testordner::lies(pages::seitenName(r)),
                 unterseite(pages::inCodepage(r), {eintrag("Alpha", "https://a.example/", "Alpha")}));
    }
    QCOMPARE(Testordner::lies("_hilfe.html"), hilfe);
    QCOMPARE(namenImOrdner(), namen);
}

void TstFeindlich::skriptLinks_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QByteArray>("gespeichert"); // empty: refused

    QTest::newRow("javascript") << "javascript:alert(document.cookie)" << QByteArray();
    QTest::newRow("Großbuchstaben, Blank davor") << " JavaScript:alert(1)" << QByteArray();
    QTest::newRow("Tab darin") << "java\tscript:alert(1)" << QByteArray();
    QTest::newRow("Steuerzeichen davor") << "\x01\x1Fjavascript:alert(1)" << QByteArray();
    QTest::newRow("vbscript") << "VBScript:MsgBox(1)" << QByteArray();
    QTest::newRow("data") << "data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg==" << QByteArray();

    QTest::newRow("http") << "https://x.example/?q=javascript:1"
                          << QByteArray("https://x.example/?q=javascript:1");
    QTest::newRow("file") << "file:///home/u1/a.pdf" << QByteArray("file:///home/u1/a.pdf");
    QTest::newRow("Pfad") << "/home/u1/Notizen.txt" << QByteArray("/home/u1/Notizen.txt");
    QTest::newRow("Laufwerk") << u"C:\\Dokumente\\Übung.pdf"_qs
                              << QByteArray("C:\\Dokumente\\\xDC"
                                            "bung.pdf");
    QTest::newRow("Freigabe") << "\\\\server\\share\\a.pdf" << QByteArray("\\\\server\\share\\a.pdf");
    QTest::newRow("mailto") << "mailto:u1@x.example" << QByteArray("mailto:u1@x.example");
}

void TstFeindlich::skriptLinks() {
    QFETCH(QString, link);
    QFETCH(QByteArray, gespeichert);
    const bool abgewiesen = gespeichert.isEmpty();

    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Alt\r\nMusik\r\n");
    // An older page holds a script link: it is refused all the same, and nobody is asked first
    // whether to enter it once more.
    if (abgewiesen)
        Testordner::schreibe("Alt.html", unterseite("Alt", {eintrag("Alt", pages::inCodepage(link), "Alt")}));
    QVERIFY(lauf.starten());
    const QByteArray seite = Testordner::lies("Musik.html");
    lauf.feld("E_link")->setText(link); // pasted: a tab would move the focus
    lauf.tippe("E_text", "Harmlos");
    lauf.klicke("L_link"); // the preview
    QVERIFY(lauf.waehle("Musik"));
    lauf.klicke("B_link_eintragen");

    QCOMPARE(lauf.texte(Art::Fehler), QStringList());
    QCOMPARE(lauf.texte(Art::Frage), QStringList());
    if (abgewiesen) {
        QCOMPARE(lauf.geoeffnet, QStringList());
        QCOMPARE(
            lauf.texte(Art::Nachricht),
            QStringList({"Dieser Link kann nicht geöffnet werden: Skript-Links sind nicht erlaubt.",
                         "Dieser Link kann nicht eingetragen werden: Skript-Links sind nicht erlaubt."}));
        QCOMPARE(Testordner::lies("Musik.html"), seite);
        // Nothing typed is lost: the user can correct it.
        QCOMPARE(lauf.feld("E_link")->text(), link);
        QCOMPARE(lauf.feld("E_text")->text(), QStringLiteral("Harmlos"));
        QCOMPARE(lauf.rubrik()->currentText(), QStringLiteral("Musik"));
    } else {
        QCOMPARE(lauf.geoeffnet, QStringList{link});
        QCOMPARE(lauf.texte(Art::Nachricht), QStringList{"Link wurde eingetragen. Danke!"});
        QCOMPARE(Testordner::lies("Musik.html"),
                 unterseite("Musik", {eintrag("Harmlos", gespeichert, "Harmlos")}));
    }
}

// A bookmark import adds a category while the start-up's message about unusable names is up:
// the start-up's rewrite of the list keeps it.
void TstFeindlich::importWaehrendDerMeldung() {
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\nindex\r\n");
    Testordner::schreibe("_hilfe.html", hilfe);
    gui::setzeDialogSeam([&lauf](const gui::Dialog& d) {
        lauf.dialoge << d;
        if (d.text.startsWith(meldungAnfang)) {
            // As the import adds it: under the list's lock.
            const pages::SeitenSperre sperre(pages::rubrikenDatei);
            Testordner::schreibe("_rubriken.txt", Testordner::lies("_rubriken.txt") + "Jazz\r\n");
        }
        return true;
    });
    QVERIFY(lauf.starten());
    QCOMPARE(lauf.texte(Art::Fehler), QStringList());
    QCOMPARE(lauf.texte(Art::Nachricht), QStringList{meldungAnfang + u"„index“."_qs});
    QCOMPARE(Testordner::lies("_rubriken.txt"), QByteArray("index\r\nJazz\r\nMusik\r\n"));
    QCOMPARE(lauf.rubrikEintraege(), (QStringList{"Jazz", "Musik"}));
    QCOMPARE(Testordner::lies("index.html"),
             datei(kopf(true, "") +
                   QList<QByteArray>{uebersichtsZeile("Jazz", "Jazz"), uebersichtsZeile("Musik", "Musik")} +
                   fuss));
    QCOMPARE(Testordner::lies("Jazz.html"), platzhalterSeite(""));
}

QTEST_MAIN(TstFeindlich)
#include "tst_feindlich.moc"
