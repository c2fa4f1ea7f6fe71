// The conflict copies of the sync tools: their names as each tool makes them, the merge of
// their entries into the page, two computers merging the same copies, and the deletion list
// that keeps an entry the administrator deleted or corrected from coming back.
#include "abgleich.h"
#include "codepage.h"
#include "kopiename.h"
#include "loeschliste.h"
#include "seite.h"
#include "seitenbearbeitung.h"
#include "testordner.h"
#include "website.h"

#include <QtTest>

using abgleich::Werkzeug;

namespace {

// A page as the programs write it, with these entry lines.
QByteArray seite(const QByteArrayList& eintraege, const QByteArray& letzter = "PC-A - 17.12.2026 10:00:00") {
    QByteArray s = "<html>\r\n<head>\r\n<meta name=\"last entry\" content=\"Absender: u an " + letzter +
                   "\">\r\n<title>\r\nAutomatisch generierte Unterseite: Musik - Zeigerle 1.0\r\n</title>\r\n"
                   "<a href=\"index.html\">zur&uuml;ck</a>\r\n";
    if (eintraege.isEmpty())
        s += "Es wurde noch kein Link eingetragen!\r\n";
    for (const QByteArray& e : eintraege)
        s += e + "\r\n";
    return s + "</body>\r\n</html>\r\n";
}

QByteArray eintrag(const QString& text,
                   const QString& von = QStringLiteral("u an PC-A - 17.12.2026 10:00:00")) {
    return pages::inCodepage(pages::eintragszeile(
        text, "http://example.org/" + text.toLower().replace(u' ', u'-'), "Absender: " + von));
}

const QByteArray einsA = eintrag(QStringLiteral("Chor"));
const QByteArray zweiA = eintrag(QStringLiteral("Orchester"));
const QByteArray neuB =
    eintrag(QStringLiteral("Blasmusik"), QStringLiteral("v an PC-B - 17.12.2026 10:00:01"));
const QByteArray neuC = eintrag(QStringLiteral("Zither"), QStringLiteral("w an PC-C - 17.12.2026 10:00:02"));
// As a program of long ago may have written it: a blank inside the tag and after the line, an
// umlaut in the code page. It must come back byte for byte.
const QByteArray alt =
    "<li><a sort=\"Kl\xe4nge              \" href=\"http://example.org/k\" title=\"Absender: x "
    "an PC9 - 1.2.2003 04:05:06\" >Kl\xe4nge</a><br> ";

QByteArrayList eintragsZeilen(const QByteArray& datei) {
    QByteArrayList z;
    for (const QByteArray& zeile : datei.split('\n'))
        if (zeile.startsWith("<li>"))
            z << zeile.chopped(1);
    return z;
}

void schreibeRubriken(const QByteArray& liste) {
    Testordner::schreibe(QStringLiteral("_rubriken.txt"), liste);
}

} // namespace

class TstAbgleich : public QObject {
    Q_OBJECT
private slots:
    void kopienamen_data();
    void kopienamen();
    void imOrdner_data();
    void imOrdner();
    void zusammenfuehren_data();
    void zusammenfuehren();
    void rubrikenUndUebersicht();
    void zweiRechnerZugleich();
    void geloeschtKommtNichtWieder_data();
    void geloeschtKommtNichtWieder();
    void vorDemEintrag();
    void editorLaedtUndSpeichert();
};

void TstAbgleich::kopienamen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("original"); // empty: no copy of Musik.html
    QTest::addColumn<int>("werkzeug");
    const auto zeile = [](const char* n, const char* o, Werkzeug w) {
        QTest::newRow(n) << QString::fromUtf8(n) << QString::fromUtf8(o) << int(w);
    };
    zeile("Musik.sync-conflict-20261217-101010-ABCDEFG.html", "Musik.html", Werkzeug::Syncthing);
    zeile("Musik.sync-conflict-20261217-101010.html", "Musik.html", Werkzeug::Syncthing);
    zeile("1 Web 2.0.sync-conflict-20261217-101010-ABC2DE7.html", "1 Web 2.0.html", Werkzeug::Syncthing);
    zeile("_rubriken.sync-conflict-20261217-101010-ABCDEFG.txt", "_rubriken.txt", Werkzeug::Syncthing);
    zeile("Musik (conflicted copy 2026-12-17 101010).html", "Musik.html", Werkzeug::Nextcloud);
    zeile("Musik (conflicted copy Anna 2026-12-17 101010).html", "Musik.html", Werkzeug::Nextcloud);
    zeile("index (conflicted copy 2026-12-17 101010).html", "index.html", Werkzeug::Nextcloud);
    zeile("Musik_conflict-20261217-101010.html", "Musik.html", Werkzeug::Nextcloud);
    zeile("Musik (Anna's conflicted copy 2026-12-17).html", "Musik.html", Werkzeug::Dropbox);
    zeile("Musik (PC-B's conflicted copy 2026-12-17 (1)).html", "Musik.html", Werkzeug::Dropbox);
    zeile("_rubriken (Anna's conflicted copy 2026-12-17).txt", "_rubriken.txt", Werkzeug::Dropbox);
    zeile("_geloescht (Anna's conflicted copy 2026-12-17).txt", "_geloescht.txt", Werkzeug::Dropbox);
    zeile("Musik-PC7.html", "Musik.html", Werkzeug::OneDrive);
    zeile("_rubriken-BUERO-PC.txt", "_rubriken-BUERO.txt", Werkzeug::OneDrive); // longest first
    zeile("Musik.html", "", Werkzeug::Syncthing);
    zeile("Musik.sync-conflict.html", "", Werkzeug::Syncthing);
    zeile("Musik.sync-conflict-2026121-101010-ABCDEFG.html", "", Werkzeug::Syncthing);
    zeile("Musik (copy).html", "", Werkzeug::Syncthing);
    zeile("Musik (conflicted copy).html", "", Werkzeug::Syncthing);
    zeile(".syncthing.Musik.html.tmp", "", Werkzeug::Syncthing);
    zeile("Musik- PC7.html", "", Werkzeug::Syncthing);
}

void TstAbgleich::kopienamen() {
    QFETCH(QString, name);
    QFETCH(QString, original);
    QFETCH(int, werkzeug);
    const QList<abgleich::Kopiename> o = abgleich::originaleVon(name);
    if (original.isEmpty()) {
        // No copy of the page (a OneDrive form of another name may be read into a hyphen).
        for (const abgleich::Kopiename& k : o)
            QVERIFY2(k.original != u"Musik.html", qPrintable(name));
        return;
    }
    QVERIFY(!o.isEmpty());
    QCOMPARE(o.first().original, original);
    QCOMPARE(int(o.first().werkzeug), werkzeug);
}

// Which names of a folder are copies of the site's files: only where the original is there, is
// one of the site's own, and the name is no category's page.
void TstAbgleich::imOrdner_data() {
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QStringList>("rubriken");
    QTest::addColumn<QStringList>("kopien"); // "original <- copy"
    const QStringList musik{"Musik"};
    QTest::newRow("Syncthing")
        << QStringList{"Musik.html", "Musik.sync-conflict-20261217-101010-ABCDEFG.html"} << musik
        << QStringList{"Musik.html <- Musik.sync-conflict-20261217-101010-ABCDEFG.html"};
    QTest::newRow("original missing")
        << QStringList{"Musik.sync-conflict-20261217-101010-ABCDEFG.html"} << musik << QStringList{};
    QTest::newRow("no category's page")
        << QStringList{"Notizen.html", "Notizen.sync-conflict-20261217-101010-ABCDEFG.html"} << musik
        << QStringList{};
    QTest::newRow("help page left alone")
        << QStringList{"_hilfe.html", "_hilfe (conflicted copy 2026-12-17 101010).html"} << musik
        << QStringList{};
    QTest::newRow("OneDrive") << QStringList{"Musik.html", "Musik-PC7.html"} << musik
                              << QStringList{"Musik.html <- Musik-PC7.html"};
    QTest::newRow("a category with a hyphen")
        << QStringList{"Musik.html", "Musik-Alt.html"} << QStringList{"Musik", "Musik-Alt"} << QStringList{};
    QTest::newRow("OneDrive of a hyphenated category")
        << QStringList{"Musik.html", "Musik-Alt.html", "Musik-Alt-PC7.html"}
        << QStringList{"Musik", "Musik-Alt"} << QStringList{"Musik-Alt.html <- Musik-Alt-PC7.html"};
    QTest::newRow("the site's own files")
        << QStringList{"index.html",
                       "_rubriken.txt",
                       "_geloescht.txt",
                       "index.sync-conflict-20261217-101010-ABCDEFG.html",
                       "_rubriken (conflicted copy 2026-12-17 101010).txt",
                       "_geloescht (Anna's conflicted copy 2026-12-17).txt"}
        << musik
        << QStringList{"_geloescht.txt <- _geloescht (Anna's conflicted copy 2026-12-17).txt",
                       "_rubriken.txt <- _rubriken (conflicted copy 2026-12-17 101010).txt",
                       "index.html <- index.sync-conflict-20261217-101010-ABCDEFG.html"};
    QTest::newRow("the programs' hidden copies and locks")
        << QStringList{"Musik.html", ".~Musik.html.zgtmp-AbC123", ".~Musik.html.lock"} << musik
        << QStringList{};
}

void TstAbgleich::imOrdner() {
    QFETCH(QStringList, namen);
    QFETCH(QStringList, rubriken);
    QFETCH(QStringList, kopien);
    QStringList gefunden;
    const QMap<QString, QList<abgleich::Fund>> fund = abgleich::kopienImOrdner(namen, rubriken);
    for (auto it = fund.cbegin(); it != fund.cend(); ++it)
        for (const abgleich::Fund& f : it.value())
            gefunden << it.key() + " <- " + f.kopie;
    QCOMPARE(gefunden, kopien);
}

// A page and its copy as each tool names it: the merged page is the page's header and footer
// around every entry line of both, once, in order, each byte for byte; the copy goes.
void TstAbgleich::zusammenfuehren_data() {
    QTest::addColumn<QString>("kopie");
    QTest::addColumn<QByteArray>("seiteVorher");
    QTest::addColumn<QByteArray>("kopieInhalt");
    QTest::addColumn<QByteArray>("erwartet"); // empty: the page stays as it was
    QTest::addColumn<bool>("kopieWeg");
    const QByteArray p = seite({einsA, zweiA});
    const QByteArray k = seite({einsA, neuB}, "PC-B - 17.12.2026 10:00:01");
    const QByteArray beide = seite({neuB, einsA, zweiA});
    QTest::newRow("Syncthing") << "Musik.sync-conflict-20261217-100001-ABCDEFG.html" << p << k << beide
                               << true;
    QTest::newRow("Nextcloud") << "Musik (conflicted copy 2026-12-17 100001).html" << p << k << beide << true;
    QTest::newRow("ownCloud") << "Musik_conflict-20261217-100001.html" << p << k << beide << true;
    QTest::newRow("Dropbox") << "Musik (PC-B's conflicted copy 2026-12-17).html" << p << k << beide << true;
    QTest::newRow("OneDrive") << "Musik-PC-B.html" << p << k << beide << true;
    QTest::newRow("OneDrive, nothing shared: a page of its own")
        << "Musik-PC-B.html" << p << seite({neuB}) << QByteArray() << false;
    QTest::newRow("nothing new: only the copy goes")
        << "Musik.sync-conflict-20261217-100001-ABCDEFG.html" << p << seite({zweiA}) << QByteArray() << true;
    QTest::newRow("into the placeholder page") << "Musik.sync-conflict-20261217-100001-ABCDEFG.html"
                                               << seite({}) << k << seite({neuB, einsA}) << true;
    QTest::newRow("lines of the programs of long ago")
        << "Musik.sync-conflict-20261217-100001-ABCDEFG.html" << seite({einsA, alt}) << seite({alt, neuC})
        << seite({einsA, alt, neuC}) << true;
}

void TstAbgleich::zusammenfuehren() {
    QFETCH(QString, kopie);
    QFETCH(QByteArray, seiteVorher);
    QFETCH(QByteArray, kopieInhalt);
    QFETCH(QByteArray, erwartet);
    QFETCH(bool, kopieWeg);
    const Testordner ordner;
    schreibeRubriken("Musik\r\n");
    Testordner::schreibe(QStringLiteral("Musik.html"), seiteVorher);
    Testordner::schreibe(kopie, kopieInhalt);
    abgleich::alleAbgleichen();
    QCOMPARE(Testordner::lies(QStringLiteral("Musik.html")), erwartet.isEmpty() ? seiteVorher : erwartet);
    QCOMPARE(QFile::exists(kopie), !kopieWeg);
    QVERIFY(!QFile::exists(abgleich::loeschDatei));
}

// The category list's copies bring their categories; the overview's go, as it is written anew.
void TstAbgleich::rubrikenUndUebersicht() {
    const Testordner ordner;
    schreibeRubriken("Musik\r\nSport\r\n");
    Testordner::schreibe(QStringLiteral("_rubriken (conflicted copy 2026-12-17 101010).txt"), "Musik\r\nK\xfc"
                                                                                              "che\r\n");
    Testordner::schreibe(QStringLiteral("index.html"), "neu");
    Testordner::schreibe(QStringLiteral("index.sync-conflict-20261217-101010-ABCDEFG.html"), "alt");
    const abgleich::Ergebnis e = abgleich::alleAbgleichen();
    QCOMPARE(Testordner::lies(QStringLiteral("_rubriken.txt")), QByteArray("Musik\r\nSport\r\nK\xfc"
                                                                           "che\r\n"));
    QCOMPARE(Testordner::lies(QStringLiteral("index.html")), QByteArray("neu"));
    QCOMPARE(QDir().entryList(QDir::Files), (QStringList{"_rubriken.txt", "index.html"}));
    QCOMPARE(e.kopien, 2);
}

// Both computers hold the same page and copy and merge at once: each writes the same bytes (so
// the sync tool sees no new conflict), whichever of the two versions became the copy, and a
// second merge of the result changes nothing.
void TstAbgleich::zweiRechnerZugleich() {
    const QByteArray vonA = seite({einsA, zweiA, neuC});
    const QByteArray vonB = seite({einsA, neuB}, "PC-B - 17.12.2026 10:00:01");
    const QString kopie = QStringLiteral("Musik.sync-conflict-20261217-100001-ABCDEFG.html");
    QByteArray ergebnis[2];
    for (int r = 0; r < 2; ++r) {
        const Testordner ordner;
        schreibeRubriken("Musik\r\n");
        Testordner::schreibe(QStringLiteral("Musik.html"), vonB);
        Testordner::schreibe(kopie, vonA);
        abgleich::alleAbgleichen();
        ergebnis[r] = Testordner::lies(QStringLiteral("Musik.html"));
        QVERIFY(!QFile::exists(kopie));
    }
    QCOMPARE(ergebnis[0], ergebnis[1]);
    QCOMPARE(eintragsZeilen(ergebnis[0]), (QByteArrayList{neuB, einsA, zweiA, neuC}));

    // The other version as the page: the same entries.
    const Testordner ordner;
    schreibeRubriken("Musik\r\n");
    Testordner::schreibe(QStringLiteral("Musik.html"), vonA);
    Testordner::schreibe(kopie, vonB);
    abgleich::alleAbgleichen();
    const QByteArray andersherum = Testordner::lies(QStringLiteral("Musik.html"));
    QCOMPARE(eintragsZeilen(andersherum), eintragsZeilen(ergebnis[0]));
    // The result meets a copy of itself, as when both computers' merges conflict once more.
    Testordner::schreibe(kopie, ergebnis[0]);
    const abgleich::Ergebnis e = abgleich::alleAbgleichen();
    QCOMPARE(Testordner::lies(QStringLiteral("Musik.html")), andersherum);
    QCOMPARE(e.dazu, 0);
    QVERIFY(!QFile::exists(kopie));
}

// The administrator deleted an entry and corrected another; the page of another computer that
// has not heard of it comes back as the copy, or as the page with the administrator's page as
// the copy. Neither the deleted nor the uncorrected line comes back; every other entry stays.
void TstAbgleich::geloeschtKommtNichtWieder_data() {
    QTest::addColumn<bool>("alteIstSeite");
    QTest::newRow("the older version is the copy") << false;
    QTest::newRow("the older version is the page") << true;
}

void TstAbgleich::geloeschtKommtNichtWieder() {
    QFETCH(bool, alteIstSeite);
    const Testordner ordner;
    schreibeRubriken("Musik\r\n");
    const QByteArray korrigiert = eintrag(QStringLiteral("Orchester Stadt"));
    const QByteArray vorher = seite({einsA, zweiA, alt});
    const QByteArray admin = seite({korrigiert, alt});
    abgleich::merkeEntfernte(QStringLiteral("Musik.html"), vorher, admin);
    const QByteArray liste = Testordner::lies(abgleich::loeschDatei);
    QCOMPARE(liste, "Musik.html\t" + einsA + "\r\nMusik.html\t" + zweiA + "\r\n");
    // Another computer, meanwhile, entered one more into the page as it was.
    const QByteArray anderer = seite({einsA, zweiA, alt, neuB}, "PC-B - 17.12.2026 10:00:09");
    const QString kopie = QStringLiteral("Musik.sync-conflict-20261217-100009-ABCDEFG.html");
    Testordner::schreibe(QStringLiteral("Musik.html"), alteIstSeite ? anderer : admin);
    Testordner::schreibe(kopie, alteIstSeite ? admin : anderer);
    abgleich::alleAbgleichen();
    QCOMPARE(eintragsZeilen(Testordner::lies(QStringLiteral("Musik.html"))),
             (QByteArrayList{neuB, alt, korrigiert}));
    QVERIFY(!QFile::exists(kopie));
    // The list holds each line once, however often it is told.
    abgleich::merkeEntfernte(QStringLiteral("Musik.html"), vorher, admin);
    QCOMPARE(Testordner::lies(abgleich::loeschDatei), liste);

    // The deletion list of the other computer came as a copy of the list: both lists' lines
    // count, and a page that has no copies is cleared of them too.
    Testordner::schreibe(QStringLiteral("_geloescht.sync-conflict-20261217-100010-ABCDEFG.txt"),
                         "Musik.html\t" + neuB + "\r\n");
    abgleich::alleAbgleichen();
    QCOMPARE(eintragsZeilen(Testordner::lies(QStringLiteral("Musik.html"))),
             (QByteArrayList{alt, korrigiert}));
    QCOMPARE(Testordner::lies(abgleich::loeschDatei), liste + "Musik.html\t" + neuB + "\r\n");
}

// An entry into a page that has a copy: the copy's entries are in the page with the new one,
// and the copy is gone.
void TstAbgleich::vorDemEintrag() {
    const Testordner ordner;
    abgleich::einschalten();
    schreibeRubriken("Musik\r\n");
    Testordner::schreibe(QStringLiteral("Musik.html"), seite({einsA}));
    const QString kopie = QStringLiteral("Musik (conflicted copy 2026-12-17 100001).html");
    Testordner::schreibe(kopie, seite({einsA, neuB}));
    pages::Website site;
    site.sitzung = {QStringLiteral("Zeigerle 1.0"), QStringLiteral("Absender: u an PC-A")};
    site.linkEintragen({"Musik"}, "Musik", "http://example.org/neu", "Neu");
    const QByteArrayList zeilen = eintragsZeilen(Testordner::lies(QStringLiteral("Musik.html")));
    QCOMPARE(zeilen.size(), 3);
    QVERIFY(zeilen.contains(einsA));
    QVERIFY(zeilen.contains(neuB));
    QVERIFY(!QFile::exists(kopie));
    // A copy that came after the first entry's look is merged at the next one.
    const QString zweite = QStringLiteral("Musik.sync-conflict-20261217-100002-ABCDEFG.html");
    Testordner::schreibe(zweite, seite({einsA, neuC}));
    site.linkEintragen({"Musik"}, "Musik", "http://example.org/neu2", "Neu 2");
    QVERIFY(eintragsZeilen(Testordner::lies(QStringLiteral("Musik.html"))).contains(neuC));
    QVERIFY(!QFile::exists(zweite));
}

// The editor's load merges the page's copies first; its save (the button's path) remembers the
// entry it deleted, and a copy still holding it, merged at the save, does not bring it back.
void TstAbgleich::editorLaedtUndSpeichert() {
    const Testordner ordner;
    abgleich::einschalten();
    schreibeRubriken("Musik\r\n");
    Testordner::schreibe(QStringLiteral("Musik.html"), seite({einsA, zweiA}));
    const QString kopie = QStringLiteral("Musik.sync-conflict-20261217-100001-ABCDEFG.html");
    Testordner::schreibe(kopie, seite({einsA, neuB}));
    abgleich::vorDemLaden(QStringLiteral("Musik.html"));
    pages::Seitenbild bild = pages::Website::lesen(QStringLiteral("Musik.html"));
    QCOMPARE(bild.eintraege(), 3);
    QVERIFY(!QFile::exists(kopie));
    pages::Stand stand{QStringLiteral("Musik.html"), {}, bild.bytes()};
    editor::Eintragszeilen zeilen(std::move(bild));
    zeilen.entferne(2); // Orchester
    // Meanwhile the other computer's page, which has not heard of the deletion, became a copy.
    Testordner::schreibe(kopie, seite({einsA, zweiA, neuC}));
    pages::Website site;
    QCOMPARE(editor::speichereZeilen(site, QStringLiteral("Musik.html"), zeilen, stand),
             pages::Speicherung::Geschrieben);
    const QByteArray jetzt = Testordner::lies(QStringLiteral("Musik.html"));
    QCOMPARE(eintragsZeilen(jetzt), (QByteArrayList{neuB, einsA, neuC}));
    QVERIFY(!QFile::exists(kopie));
    QCOMPARE(Testordner::lies(abgleich::loeschDatei), "Musik.html\t" + zweiA + "\r\n");
    // What the editor holds is the page as merged, so its next save is not refused.
    QCOMPARE(stand.bytes.value_or(QByteArray()), jetzt);
}

QTEST_GUILESS_MAIN(TstAbgleich)
#include "tst_abgleich.moc"
