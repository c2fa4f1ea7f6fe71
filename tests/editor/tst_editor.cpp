/*
 * Qt Test suite for the page editor window: nearly every slot creates a Testordner, whose folder
 * serves as the current directory, then writes page files into it, starts an Editor harness and
 * drives its widgets by object name through clicks, keys and typed text. The checks cover the
 * window's layout, the three columns that move as one, the raw view, the dialogs the harness
 * records in e.dialoge, the links it records in e.geoeffnet and the bytes written back to disk.
 * Each x_data slot adds the columns and rows that slot x reads back with QFETCH in the same order.
 * Several tests also read editor::AuswahlIndex and editor::AuswahlTopIndex after a click and
 * compare them with the rows the columns show.
 */
#include "dateifehler.h"
#include "editorfenster.h"
#include "einhaengung.h"
#include "ergebnisfenster.h"
#include "farben.h"
#include "paletten.h"
#include "sperre.h"
#include "testdateien.h"
#include "testordner.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

using namespace pages;

namespace {

// Fixture entries built from description and link; tests pass them to zeigerleSeite for input
// pages and to adminSeite for the bytes they expect back.
const QString apfel = zeigerleEintrag("Apfel", "https://apfel.example/");
const QString birne = zeigerleEintrag("Birne", "https://birne.example/");
const QString kirsche = zeigerleEintrag("Kirsche", "https://kirsche.example/");

// Hand-written bytes of an entry line: Windows-1252 "ü" (0xFC), CR LF.
const QByteArray rohMuenchen = "<li><a sort=\"M\xFC"
                               "nchen             \" href=\"file://server/M\xFC"
                               "nchen.pdf\" title=\"Absender: u1 an PC7 14.12.2026 18:00:00\">M\xFC"
                               "nchen</a><br>\r\n";

// "Eintrag 00" → https://0.example/ and so on, in page order.
void schreibeNummerierteSeite(int anzahl) {
    QStringList eintraege;
    for (int i = 0; i < anzahl; ++i)
        eintraege << zeigerleEintrag(QString("Eintrag %1").arg(i, 2, 10, QChar('0')),
                                     QString("https://%1.example/").arg(i));
    // Relative path: callers create their Testordner first, so the page lands in that folder.
    Testordner::schreibe("Musik.html", zeigerleSeite(eintraege));
}

} // namespace

// QObject whose private slots QTest runs as test functions in declaration order; a slot named
// x_data supplies the table of rows for slot x.
class TstEditor : public QObject {
    Q_OBJECT
private slots:
    void fenster_data();
    void fenster();
    void fensterRahmen();
    void vergroessern_data();
    void vergroessern();
    void dateiliste();
    void laden_data();
    void laden();
    void tippenLaedtErstBeiVollemNamen();
    void ladefehlerBehaeltListen();
    void davfsBeimStart();
    void spaltenAbgleichen_data();
    void spaltenAbgleichen();
    void tastaturHaeltSpaltenZusammen_data();
    void tastaturHaeltSpaltenZusammen();
    void tastenWieInEinerListe_data();
    void tastenWieInEinerListe();
    void hervorhebungGemalt_data();
    void hervorhebungGemalt();
    void klickOhneAuswahlAendertNichts();
    void korrigierenVerschiebtUndZweitesEintragenFuegtHinzu();
    void eintragenAbgelehnt();
    void unveraendertesSpeichernBehaeltEintraege();
    void loeschen_data();
    void loeschen();
    void letzterEintragGeloescht();
    void speichernAbgelehnt_data();
    void speichernAbgelehnt();
    void neueSeiteUnterGetipptemNamen();
    void inzwischenGeaendertWirdNichtUeberschrieben();
    void gesperrteSeite();
    void feindlicheTexte_data();
    void feindlicheTexte();
    void skriptLinks_data();
    void skriptLinks();
    void langeZeilen_data();
    void langeZeilen();
    void testenUndEnde();
    void menuesUndTasten_data();
    void menuesUndTasten();
    void farben_data();
    void farben();
};

// Each row names a widget and gives its designed geometry in the control area, its text and its
// tooltip; the row name doubles as the object name.
void TstEditor::fenster_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("lage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hinweis");
    // The tooltip defaults to empty, so rows that give none expect the widget to have no tooltip
    // at all.
    const auto zeile = [](const char* name, QRect lage, const QString& text, const QString& hinweis = {}) {
        QTest::newRow(name) << QString(name) << lage << text << hinweis;
    };
    zeile("L_Text1", {0, 0, 97, 13}, u"1. Wähle eine Datei!"_qs);
    zeile("CB_dateien", {0, 16, 233, 21}, {});
    zeile("L_text9", {240, 0, 78, 13}, "Vor einer Aktion:");
    zeile("Frage", {240, 16, 89, 17}, u"Rückfragen"_qs);
    zeile("LB_original", {344, 0, 609, 41}, {});
    zeile("L_Text2", {0, 48, 184, 13}, u"2. Wähle einen Link zur Bearbeitung ..."_qs);
    zeile("L_Text3", {344, 48, 133, 13}, "...oder eine Beschreibung ...");
    zeile("L_Text4", {688, 48, 113, 13}, "... oder einen Absender!");
    zeile("LB_Links", {0, 64, 337, 201}, {});
    zeile("LB_Beschreibung", {344, 64, 337, 201}, {});
    zeile("LB_Absender", {688, 64, 265, 201}, {});
    zeile("L_Text6", {0, 272, 145, 13}, "3. Editiere bei Bedarf den Link!");
    zeile("L_Text7", {344, 272, 186, 13}, "4. Editiere bei Bedarf die Beschreibung!");
    zeile("L_Text8", {688, 272, 138, 13}, "5. Entscheide, was zu tun ist!");
    zeile("E_Link", {0, 288, 337, 21}, {});
    zeile("E_Beschreibung", {344, 288, 337, 21}, {});
    zeile("B_Test", {688, 289, 65, 21}, "Testen", "Ruft ausgewählten/editierten Link auf");
    zeile("B_Loeschen", {760, 289, 65, 21}, u"Löschen"_qs,
          u"Löscht ausgewählten Link, speichert in Datei und öffnet die Datei neu!"_qs);
    zeile("E_Eintragen", {832, 289, 65, 21}, "Eintragen",
          u"Speichert Datei inkl. eventueller Änderungen (bei 3. und 4.) ab und öffnet sie neu"_qs);
    zeile("B_Ende", {904, 289, 49, 21}, "Ende");
}

// Checks one widget per row against the designed form; labels are checked for position and minimum
// width only, everything else for its exact rectangle.
void TstEditor::fenster() {
    QFETCH(QString, name);
    QFETCH(QRect, lage);
    QFETCH(QString, text);
    QFETCH(QString, hinweis);
    Testordner ordner;
    // The editor is not started here, so the layout is checked as it stands right after
    // construction.
    Editor e;
    QWidget* w = e.w<QWidget>(name);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // Labels size to their text; the designed size is the least they take.
        QCOMPARE(w->pos(), lage.topLeft());
        QVERIFY(w->width() >= lage.width());
        QCOMPARE(label->text(), text);
    } else {
        // geometry() is in parent coordinates; fensterRahmen shows the parent starting at (6, 6 +
        // menu bar height), which is why the designed rectangles begin at 0,0.
        QCOMPARE(w->geometry(), lage);
    }
    // Buttons and line edits both check their text against the row, so the E_Eintragen row passes
    // whichever of the two it is.
    if (auto* knopf = qobject_cast<QAbstractButton*>(w))
        QCOMPARE(knopf->text(), text);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        QCOMPARE(edit->text(), text);
    QCOMPARE(w->toolTip(), hinweis);
    // Every widget listed uses an 11-pixel font, labels and lists included.
    QCOMPARE(w->font().pixelSize(), 11);
}

// Checks the main window's frame: title, size, menu bar, the control area's offset, the initial
// focus and the tab order.
void TstEditor::fensterRahmen() {
    Testordner ordner;
    Editor e;
    QVERIFY(e.starte());
    editor::TForm1& f = *e.form;
    QCOMPARE(f.objectName(), QString("Form1"));
    QCOMPARE(f.windowTitle(), QString("ZeigerleEditor 1.0"));
    QCOMPARE(gui::titel(), QString("ZeigerleEditor 1.0"));
    QVERIFY(!(f.windowFlags() & Qt::WindowStaysOnTopHint));
    // The controls reach to 953 x 310; a border of 6 all round, the menu bar above.
    const QMenuBar* menue = e.w<QMenuBar>("Menueleiste");
    const int leiste = menue->height();
    QVERIFY(leiste > 0);
    QCOMPARE(menue->geometry(), QRect(0, 0, 965, leiste));
    // Worked numbers: 953 + 6 + 6 = 965 wide and 310 + 6 + 6 = 322 high, plus the menu bar's
    // height.
    QCOMPARE(f.size(), QSize(965, 322 + leiste));
    // The minimum equals the designed size, which is why vergroessern expects a window asked to
    // shrink to keep its designed size.
    QCOMPARE(f.minimumSize(), QSize(965, 322 + leiste));
    QCOMPARE(f.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // LB_Links is designed at (0, 64), so it appears at (0 + 6, 64 + 6 + leiste) in form
    // coordinates.
    QCOMPARE(e.links()->mapTo(&f, QPoint(0, 0)), QPoint(6, 70 + leiste));
    QVERIFY(e.frage()->isChecked());
    QWidget* fokus = f.focusWidget();
    // The file combo may hold focus itself or through its line edit, depending on whether it is
    // editable.
    QVERIFY(fokus == e.dateien() || fokus == e.dateien()->lineEdit());
    Listenfeld* original = e.liste("LB_original");
    QCOMPARE(original->palette().color(QPalette::Active, QPalette::Text), QColor(128, 128, 128));
    QCOMPARE(original->font().pixelSize(), 11);

    const QStringList reihenfolge{"CB_dateien",      "LB_Links",    "E_Link",     "E_Beschreibung",
                                  "B_Test",          "E_Eintragen", "B_Ende",     "LB_original",
                                  "LB_Beschreibung", "LB_Absender", "B_Loeschen", "Frage"};
    QStringList kette;
    QWidget* w = e.dateien();
    // Walks the focus chain from the combo and keeps only widgets that Tab reaches and that are
    // visible; spin box internals and a combo's own line edit are skipped so each control is
    // counted once.
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&f) &&
            w->objectName() != "qt_spinbox_lineedit" &&
            !(w->parentWidget() && qobject_cast<QComboBox*>(w->parentWidget())))
            kette << w->objectName();
        w = w->nextInFocusChain();
    } while (w != e.dateien() && kette.size() < 40);
    QCOMPARE(kette, reihenfolge);
}

// Rows give the size added to the designed window; the negative row asks for a smaller window than
// designed.
void TstEditor::vergroessern_data() {
    QTest::addColumn<QSize>("mehr");
    QTest::newRow("wie entworfen") << QSize(0, 0);
    QTest::newRow("breiter") << QSize(401, 0);
    QTest::newRow("hoeher") << QSize(0, 303);
    // Grows the window to 1920 pixels wide and 1000 high plus the menu bar, a typical full-HD
    // desktop.
    QTest::newRow("Bildschirm 1920 x 1080") << QSize(1920 - 965, 1000 - 322);
    QTest::newRow("kleiner als entworfen") << QSize(-200, -100);
}

// Larger than designed, the three columns and the raw view take the room, side by side as
// designed; the edit row and the buttons stay at the bottom under their columns; the columns
// still move as one.
void TstEditor::vergroessern() {
    QFETCH(QSize, mehr);
    Testordner ordner;
    schreibeNummerierteSeite(80);
    Editor e;
    QVERIFY(e.starte());
    editor::TForm1& f = *e.form;
    const QSize entwurf = f.size();
    // expandedTo keeps each dimension at least the designed one; for the row (-200, -100), gross
    // equals entwurf and every extra below becomes zero.
    const QSize gross = (entwurf + mehr).expandedTo(entwurf);
    f.resize(entwurf + mehr);
    // The resize can take effect through events, so QTRY_COMPARE waits until the size settles.
    QTRY_COMPARE(f.size(), gross);
    // The page is loaded after the resize so the rows are laid out in the final geometry.
    e.waehle("Musik.html");
    QCoreApplication::processEvents();
    const int breiter = gross.width() - entwurf.width();
    const int hoeher = gross.height() - entwurf.height();
    const int leiste = e.w<QMenuBar>("Menueleiste")->height();
    QCOMPARE(e.w<QMenuBar>("Menueleiste")->width(), gross.width());
    const auto lage = [&](const char* name) {
        const QWidget* w = e.w<QWidget>(name);
        return QRect(w->mapTo(&f, QPoint(0, 0)), w->size());
    };
    // Form coordinates of a designed place in the controls' area.
    const auto entworfen = [&](int x, int y, int b, int h) { return QRect(6 + x, leiste + 6 + y, b, h); };

    const QRect links = lage("LB_Links");
    const QRect beschreibung = lage("LB_Beschreibung");
    const QRect absender = lage("LB_Absender");
    QCOMPARE(links.left(), 6);
    QCOMPARE(beschreibung.left(), links.right() + 8);
    QCOMPARE(absender.left(), beschreibung.right() + 8);
    // The right column's edge stays 7 pixels inside the window: 6 of border, plus one because
    // right() is inclusive.
    QCOMPARE(absender.right(), gross.width() - 7);
    // The three designed column widths add up to 939 (337 + 337 + 265), and each of the first two
    // gets its share of the extra width. Example with breiter 401: 401 * 337 / 939 = 142 in
    // integer division, so the columns are 479 wide; LB_Absender takes the rest and gets 382.
    QCOMPARE(links.width(), 337 + breiter * 337 / 939);
    QCOMPARE(beschreibung.width(), links.width());
    for (const QRect& r : {beschreibung, absender}) {
        QCOMPARE(r.top(), links.top());
        QCOMPARE(r.height(), links.height());
    }
    const QRect roh = lage("LB_original");
    QCOMPARE(roh, QRect(beschreibung.left(), leiste + 6, absender.right() - beschreibung.left() + 1,
                        41 + hoeher / 4));
    // In the design, the raw view ends at y 40 and the columns start at y 64, a gap of 24.
    QCOMPARE(links.top(), roh.bottom() + 24);
    QCOMPARE(links.height(), 201 + hoeher - hoeher / 4);
    for (const char* l : {"L_Text2", "L_Text3", "L_Text4"})
        QCOMPARE(lage(l).bottom(), links.top() - 4);
    QCOMPARE(lage("L_Text3").left(), beschreibung.left());
    QCOMPARE(lage("L_Text4").left(), absender.left());
    // The file combo and the question checkbox keep their designed places whatever the size.
    QCOMPARE(lage("CB_dateien"), entworfen(0, 16, 233, 21));
    QCOMPARE(lage("Frage"), entworfen(240, 16, 89, 17));

    // The edit row moves down by the whole extra height, and each edit field follows its column's
    // width.
    QCOMPARE(lage("E_Link"), entworfen(0, 288 + hoeher, links.width(), 21));
    QCOMPARE(lage("E_Beschreibung"),
             QRect(beschreibung.left(), lage("E_Link").top(), beschreibung.width(), 21));
    QCOMPARE(lage("L_Text7").left(), beschreibung.left());
    QCOMPARE(lage("L_Text8").left(), absender.left());
    for (const char* l : {"L_Text6", "L_Text7", "L_Text8"})
        QCOMPARE(lage(l).top(), lage("E_Link").top() - 16);
    // The buttons line up from the left edge of LB_Absender. x is converted back to the control
    // area's coordinates because entworfen adds the border again.
    const int x = absender.left() - 6;
    QCOMPARE(lage("B_Test"), entworfen(x, 289 + hoeher, 65, 21));
    QCOMPARE(lage("B_Loeschen"), entworfen(x + 72, 289 + hoeher, 65, 21));
    QCOMPARE(lage("E_Eintragen"), entworfen(x + 144, 289 + hoeher, 65, 21));
    QCOMPARE(lage("B_Ende"), entworfen(x + 216, 289 + hoeher, 49, 21));
    // Designed bottom 289 + 21 - 1 = 309, plus 6 and the menu bar, equals the window height of 322
    // + leiste less 7.
    QCOMPARE(lage("B_Ende").bottom(), gross.height() - 7);

    // A page down in one column moves all three by the rows it shows whole, less one.
    const QList<Listenfeld*> spalten{e.links(), e.beschreibungen(), e.absender()};
    Listenfeld* liste = e.beschreibungen();
    e.klicke(liste, 1);
    QTest::keyClick(liste, Qt::Key_PageDown);
    // ganz is the number of rows the viewport shows whole; for example, with 15 whole rows a page
    // down from row 1 selects row 15.
    const int ganz = liste->viewport()->height() / rechteck(liste, 0).height();
    QCOMPARE(auswahl(liste), 1 + ganz - 1);
    const int erste = liste->verticalScrollBar()->value();
    for (Listenfeld* l : spalten) {
        QCOMPARE(auswahl(l), auswahl(liste));
        QCOMPARE(l->viewport()->height(), liste->viewport()->height());
        // All columns show the same first row, so their rows stay level.
        QCOMPARE(l->indexAt(QPoint(2, 2)).row(), erste);
        // Each column's selected row has the same top and height as in the pressed column and
        // spans its own viewport's width.
        QCOMPARE(rechteck(l, auswahl(l)), QRect(0, rechteck(liste, auswahl(l)).top(), l->viewport()->width(),
                                                rechteck(liste, 0).height()));
    }
}

// Checks which names the file combo lists: names ending .html in any case, hidden ones and a
// directory so named; index.html, _hilfe.html, .htm and .bak are not listed.
void TstEditor::dateiliste() {
    Testordner ordner;
    for (const char* n : {"index.html", "_hilfe.html", "Musik.html", "Sport.html", "Index.html",
                          ".versteckt.html", "GROSS.HTML", "a.htm", "Musik.html.bak", "K\u00FCche.html"})
        Testordner::schreibe(QString::fromUtf8(n), "x\r\n");
    // A directory with a page's name is still listed; ladefehlerBehaeltListen shows that loading
    // it fails.
    QDir().mkdir("Ordner.html");
    Editor e;
    QVERIFY(e.starte());
    QStringList gelistet;
    for (int i = 0; i < e.dateien()->count(); ++i)
        gelistet << e.dateien()->itemText(i);
    QStringList erwartet{".versteckt.html", "GROSS.HTML",  "Index.html", u"Küche.html"_qs,
                         "Musik.html",      "Ordner.html", "Sport.html"};
    // Where the file system ignores case (Windows), Index.html is the overview's own file.
    if (QFileInfo::exists("INDEX.HTML"))
        erwartet.removeOne("Index.html");
    QCOMPARE(gelistet, erwartet);
    // At start no file is chosen, the raw view is empty and no dialog has appeared.
    QCOMPARE(e.dateien()->currentIndex(), -1);
    QCOMPARE(e.dateien()->currentText(), QString());
    QCOMPARE(anzahl(e.liste("LB_original")), 0);
    QVERIFY(e.dialoge.isEmpty());
}

// Each row gives a page's bytes and the link, description and sender columns expected after
// loading it.
void TstEditor::laden_data() {
    QTest::addColumn<QByteArray>("seite");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("beschreibungen");
    QTest::addColumn<QStringList>("absender");

    // A Windows path and characters outside ASCII survive the round trip through the page.
    QTest::newRow("von zeigerle") << zeigerleSeite(
                                         {apfel, zeigerleEintrag(u"Übersicht €"_qs, "C:\\Daten\\x.doc")})
                                  << QStringList{"https://apfel.example/", "C:\\Daten\\x.doc"}
                                  << QStringList{"Apfel", u"Übersicht €"_qs}
                                  << QStringList{zeigerleAbsender, zeigerleAbsender};
    QTest::newRow("rohe Bytes") << QByteArray("<html>\r\n") + rohMuenchen + "</html>\r\n"
                                << QStringList{u"file://server/München.pdf"_qs} << QStringList{u"München"_qs}
                                << QStringList{zeigerleAbsender};
    // A page without entries gives three empty columns.
    QTest::newRow("Platzhalter") << zeigerleSeite({}) << QStringList{} << QStringList{} << QStringList{};
    // The last entry line has no CR LF and is still read; the sender is the title's text after
    // "Absender: ".
    QTest::newRow("ohne Zeilenende")
        << QByteArray("<html>\r\n<li><a sort=\"A\" href=\"L\" title=\"Absender: s\">A</a><br>")
        << QStringList{"L"} << QStringList{"A"} << QStringList{"s"};
    // A title shorter than "Absender: ", or one holding nothing after it, gives an empty sender;
    // the entries still load.
    QTest::newRow("kurzer Titel") << QByteArray(
                                         "<li><a sort=\"A\" href=\"L\" title=\"Abs\">A</a><br>\r\n"
                                         "<li><a sort=\"B\" href=\"M\" title=\"Absender: \">B</a><br>\r\n"
                                         "<li><a sort=\"C\" href=\"N\" title=\"Absender: u\">C</a><br>\r\n")
                                  << QStringList{"L", "M", "N"} << QStringList{"A", "B", "C"}
                                  << QStringList{"", "", "u"};
    // An anchor with href but without sort or title attributes gives an empty link and sender
    // while its text becomes the description; the upper-case LI line without an anchor gives no
    // row.
    QTest::newRow("ohne title, LI klein") << QByteArray("<li><a href=\"x\">D</a><br>\r\n<LI>kein Eintrag\r\n")
                                          << QStringList{""} << QStringList{"D"} << QStringList{""};
}

void TstEditor::laden() {
    QFETCH(QByteArray, seite);
    QFETCH(QStringList, links);
    QFETCH(QStringList, beschreibungen);
    QFETCH(QStringList, absender);
    Testordner ordner;
    Testordner::schreibe("Musik.html", seite);
    Editor e;
    QVERIFY(e.starte());
    // Text set before loading shows that choosing a page leaves the edit fields alone.
    e.eLink()->setText("bleibt");
    e.waehle("Musik.html");
    QCOMPARE(e.spalte(e.links()), links);
    QCOMPARE(e.spalte(e.beschreibungen()), beschreibungen);
    QCOMPARE(e.spalte(e.absender()), absender);
    // The raw view shows the page line by line as zeilenAusBytes splits it.
    QCOMPARE(e.spalte(e.liste("LB_original")), zeilenAusBytes(seite));
    QCOMPARE(auswahl(e.links()), -1);
    QCOMPARE(e.eLink()->text(), QString("bleibt"));
    QVERIFY(e.dialoge.isEmpty());
}

// Only a name typed exactly as listed loads: a prefix, an unknown name and a name in different
// case leave the columns empty and raise no dialog.
void TstEditor::tippenLaedtErstBeiVollemNamen() {
    Testordner ordner;
    Testordner::schreibe("Musik.html", zeigerleSeite({apfel}));
    Editor e;
    QVERIFY(e.starte());
    e.tippeDatei("Mus");
    QCOMPARE(anzahl(e.links()), 0);
    e.tippeDatei("Neu.html");
    QCOMPARE(anzahl(e.links()), 0);
    e.tippeDatei("musik.html");
    QCOMPARE(anzahl(e.links()), 0);
    QVERIFY(e.dialoge.isEmpty());
    e.tippeDatei("Musik.html");
    QCOMPARE(e.spalte(e.beschreibungen()), QStringList{"Apfel"});
}

// Choosing the directory Ordner.html raises one error naming it, while the columns and raw view
// keep the page loaded before.
void TstEditor::ladefehlerBehaeltListen() {
    Testordner ordner;
    Testordner::schreibe("Musik.html", zeigerleSeite({apfel}));
    QDir().mkdir("Ordner.html");
    Editor e;
    QVERIFY(e.starte());
    e.waehle("Musik.html");
    const QStringList original = e.spalte(e.liste("LB_original"));
    e.waehle("Ordner.html");
    QCOMPARE(e.dialoge.size(), 1);
    QCOMPARE(e.dialoge[0].art, gui::Dialog::Art::Fehler);
    QCOMPARE(e.dialoge[0].text, u"Datei Ordner.html kann nicht geöffnet werden."_qs);
    QCOMPARE(e.spalte(e.beschreibungen()), QStringList{"Apfel"});
    QCOMPARE(e.spalte(e.liste("LB_original")), original);
}

void TstEditor::davfsBeimStart() {
    // A folder mounted through davfs2 is said at the start, writing nothing (a conflict copy
    // stays unmerged); its pages still load, and a save says it again.
#ifdef Q_OS_WIN
    QSKIP("davfs2 is a Linux mount");
#else
    Testordner ordner;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    Testordner::schreibe("Musik.html", zeigerleSeite({apfel}));
    // A conflict copy of Musik with another entry; the final snapshot proves it stays as it is.
    Testordner::schreibe("Musik.sync-conflict-20261217-101010-ABCDEFG.html", zeigerleSeite({birne}));
    // The device numbers of the current folder make the fake mount line match this folder.
    struct stat st {};
    QVERIFY(::stat(".", &st) == 0);
    QTemporaryDir tabelle;
    // One line in the kernel's mountinfo layout (ids, major:minor, root, mount point, options,
    // separator, fuse type, source, super options) that puts the test folder on a fuse mount.
    Testordner::schreibe(tabelle.filePath("mountinfo"),
                         "41 22 " + QByteArray::number(::major(st.st_dev)) + ':' +
                             QByteArray::number(::minor(st.st_dev)) + " / " +
                             QFile::encodeName(ordner.pfad()) +
                             " rw,nosuid,nodev - fuse http://127.0.0.1/dav rw,user_id=0,group_id=0\n");
    setzeEinhaengungstabelle(tabelle.filePath("mountinfo"));
    // The scope guard resets the table to an empty string even when a check fails, so later tests
    // do not see the fake mount.
    const auto zurueck = qScopeGuard([] { setzeEinhaengungstabelle(QString()); });
    // Snapshot of every file name and its contents in the folder, used to prove that nothing was
    // written or removed.
    const auto stand = [] {
        QByteArray alles;
        for (const QString& n : testhilfe::ordnerinhalt())
            alles += n.toUtf8() + '\n' + Testordner::lies(n);
        return alles;
    };
    const QByteArray vorher = stand();
    // The expected message is built the way the editor builds it, so the test does not depend on
    // its wording.
    const QString meldung = gui::fehlerText(DateiFehler::ueberDavfs(ordner.pfad()).text());

    Editor e;
    QVERIFY(e.starte());
    // Starting shows exactly this one message.
    QCOMPARE(e.texte(), QStringList{meldung});
    QCOMPARE(e.dialoge[0].art, gui::Dialog::Art::Fehler);
    e.waehle("Musik.html");
    QCOMPARE(e.spalte(e.beschreibungen()), QStringList{"Apfel"});
    e.setzeFelder("https://apfel.example/neu", "Apfel");
    e.druecke("E_Eintragen");
    // Pressing Eintragen shows the message again instead of saving, and the folder stays byte for
    // byte as before.
    QCOMPARE(e.texte().last(), meldung);
    QCOMPARE(stand(), vorher);
#endif
}

// Each row names the clicked column, another column scrolled elsewhere first, the clicked column's
// first shown row and the row clicked.
void TstEditor::spaltenAbgleichen_data() {
    QTest::addColumn<QString>("geklickt");
    QTest::addColumn<QString>("andere");
    QTest::addColumn<int>("oben");
    QTest::addColumn<int>("zeile");
    QTest::newRow("Links oben") << "LB_Links"
                                << "LB_Absender" << 0 << 2;
    QTest::newRow("Beschreibung gescrollt") << "LB_Beschreibung"
                                            << "LB_Links" << 10 << 14;
    QTest::newRow("Absender gescrollt") << "LB_Absender"
                                        << "LB_Beschreibung" << 25 << 27;
}

void TstEditor::spaltenAbgleichen() {
    QFETCH(QString, geklickt);
    QFETCH(QString, andere);
    QFETCH(int, oben);
    QFETCH(int, zeile);
    Testordner ordner;
    schreibeNummerierteSeite(40);
    Editor e;
    QVERIFY(e.starte());
    e.waehle("Musik.html");
    Listenfeld* liste = e.liste(geklickt);
    QCoreApplication::processEvents(); // lays the rows out, as the first paint does
    // Another column scrolled elsewhere first; the clicked one decides.
    e.liste(andere)->verticalScrollBar()->setValue(3);
    liste->verticalScrollBar()->setValue(oben);
    // With 40 rows the scroll position is accepted as set; otherwise the later comparisons would
    // test a clamped value.
    QCOMPARE(liste->verticalScrollBar()->value(), oben);
    e.klicke(liste, zeile);
    // The globals hold the selected row and the clicked column's first shown row.
    QCOMPARE(editor::AuswahlIndex, zeile);
    QCOMPARE(editor::AuswahlTopIndex, oben);
    // Every column takes the clicked row and the clicked column's scroll position, so the 3 set in
    // the other column is overridden.
    for (Listenfeld* l : {e.links(), e.beschreibungen(), e.absender()}) {
        QCOMPARE(auswahl(l), zeile);
        QCOMPARE(l->verticalScrollBar()->value(), oben);
        QCOMPARE(l->indexAt(QPoint(2, 2)).row(), oben);
    }
    QCOMPARE(e.eLink()->text(), QString("https://%1.example/").arg(zeile));
    QCOMPARE(e.eBeschreibung()->text(), QString("Eintrag %1").arg(zeile, 2, 10, QChar('0')));

    // The keyboard moves the selection as a click does.
    QTest::keyClick(liste, Qt::Key_Down);
    for (Listenfeld* l : {e.links(), e.beschreibungen(), e.absender()})
        QCOMPARE(auswahl(l), zeile + 1);
    QCOMPARE(e.eLink()->text(), QString("https://%1.example/").arg(zeile + 1));
    QVERIFY(e.dialoge.isEmpty());
}

// Rows give the clicked column, the key and the first shown row; Up starts at row 14 so six
// presses have room to scroll upwards.
void TstEditor::tastaturHaeltSpaltenZusammen_data() {
    QTest::addColumn<QString>("geklickt");
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("oben");
    QTest::newRow("Beschreibung, abwaerts") << "LB_Beschreibung" << int(Qt::Key_Down) << 0;
    QTest::newRow("Links, abwaerts") << "LB_Links" << int(Qt::Key_Down) << 0;
    QTest::newRow("Absender, Bild abwaerts") << "LB_Absender" << int(Qt::Key_PageDown) << 0;
    QTest::newRow("Beschreibung, aufwaerts") << "LB_Beschreibung" << int(Qt::Key_Up) << 14;
}

// The list scrolls to its new row only after it has announced the selection, so the other
// columns must follow its scrolling, not copy its first row at that moment.
void TstEditor::tastaturHaeltSpaltenZusammen() {
    QFETCH(QString, geklickt);
    QFETCH(int, taste);
    QFETCH(int, oben);
    Testordner ordner;
    schreibeNummerierteSeite(30);
    Editor e;
    QVERIFY(e.starte());
    e.waehle("Musik.html");
    Listenfeld* liste = e.liste(geklickt);
    QCoreApplication::processEvents();
    liste->verticalScrollBar()->setValue(oben);
    // The row at the edge the key moves towards, still whole in view.
    const int rand =
        taste == Qt::Key_Up ? oben : liste->indexAt(QPoint(2, liste->viewport()->height() - 2)).row() - 1;
    QVERIFY(rand >= 0);
    e.klicke(liste, rand);
    // Six presses step past the edge each time, so the list scrolls between presses.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(liste, Qt::Key(taste));
        const int zeile = auswahl(liste);
        const int erste = liste->indexAt(QPoint(2, 2)).row();
        // The selected row stays at least partly in view after each press.
        QVERIFY(rechteck(liste, zeile).intersects(liste->viewport()->rect()));
        for (Listenfeld* l : {e.links(), e.beschreibungen(), e.absender()}) {
            QCOMPARE(auswahl(l), zeile);
            QCOMPARE(l->indexAt(QPoint(2, 2)).row(), erste);
        }
        QCOMPARE(e.eLink()->text(), QString("https://%1.example/").arg(zeile));
    }
    // The list has actually scrolled, so the level rows came from following the scroll, not from
    // standing still.
    QVERIFY(liste->indexAt(QPoint(2, 2)).row() != oben);
    QVERIFY(e.dialoge.isEmpty());
}

void TstEditor::tastenWieInEinerListe_data() {
    QTest::addColumn<QString>("geklickt");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("taste");
    // The row the key goes to: start + seiten × (the rows shown whole − 1), within the page.
    QTest::addColumn<int>("seiten");
    // With seiten 1, PageDown from row 0 goes to row ganz - 1.
    QTest::newRow("Bild abwaerts") << "LB_Links" << 0 << int(Qt::Key_PageDown) << 1;
    QTest::newRow("Bild abwaerts, nah am Ende") << "LB_Beschreibung" << 36 << int(Qt::Key_PageDown) << 1;
    QTest::newRow("Bild aufwaerts") << "LB_Absender" << 30 << int(Qt::Key_PageUp) << -1;
    QTest::newRow("Bild aufwaerts, nah am Anfang") << "LB_Links" << 3 << int(Qt::Key_PageUp) << -1;
    // The values ±100 push the target past either end so the clamp picks the first or the last
    // row; 0 keeps the row for Left and Right.
    QTest::newRow("Pos1") << "LB_Beschreibung" << 20 << int(Qt::Key_Home) << -100;
    QTest::newRow("Ende") << "LB_Absender" << 5 << int(Qt::Key_End) << 100;
    QTest::newRow("links") << "LB_Beschreibung" << 7 << int(Qt::Key_Left) << 0;
    QTest::newRow("rechts") << "LB_Links" << 7 << int(Qt::Key_Right) << 0;
}

// The columns move as list boxes do: a page less one row, Home and End to the first and last
// row; the first row shown starts at the top, also on the last page, which leaves room below.
void TstEditor::tastenWieInEinerListe() {
    QFETCH(QString, geklickt);
    QFETCH(int, start);
    QFETCH(int, taste);
    QFETCH(int, seiten);
    Testordner ordner;
    schreibeNummerierteSeite(40);
    Editor e;
    QVERIFY(e.starte());
    e.waehle("Musik.html");
    Listenfeld* liste = e.liste(geklickt);
    QCoreApplication::processEvents();
    // Scrolling first puts the start row in view before it is clicked.
    liste->verticalScrollBar()->setValue(start);
    e.klicke(liste, start);
    QCOMPARE(auswahl(liste), start);
    const int ganz = liste->viewport()->height() / rechteck(liste, 0).height();
    // More than two whole rows keep a page step apart from a single-row step.
    QVERIFY(ganz > 2);
    // Example: 40 rows, ganz 15, start 36 and PageDown give 36 + 14 = 50, clamped to row 39.
    const int ziel = std::clamp(start + seiten * (ganz - 1), 0, anzahl(liste) - 1);

    QTest::keyClick(liste, Qt::Key(taste));
    const int erste = liste->verticalScrollBar()->value();
    QVERIFY(rechteck(liste, ziel).intersects(liste->viewport()->rect()));
    for (Listenfeld* l : {e.links(), e.beschreibungen(), e.absender()}) {
        QCOMPARE(auswahl(l), ziel);
        QCOMPARE(l->indexAt(QPoint(2, 2)).row(), erste);
        // The first shown row starts at the viewport's top, with no cut-off row above it.
        QCOMPARE(rechteck(l, erste).top(), 0);
    }
    QCOMPARE(e.eLink()->text(), QString("https://%1.example/").arg(ziel));
}

// Each row gives a first click, an optional second click in another column, a key and how many
// times to press it.
void TstEditor::hervorhebungGemalt_data() {
    QTest::addColumn<QString>("erste");
    QTest::addColumn<int>("ersteZeile"); // -1: the last row shown whole
    QTest::addColumn<QString>("zweite"); // empty: no second click
    QTest::addColumn<int>("zweiteZeile");
    QTest::addColumn<int>("taste"); // pressed in the column clicked last
    QTest::addColumn<int>("mal");
    QTest::newRow("Klick in einer anderen Spalte") << "LB_Links" << 7 << "LB_Absender" << 4 << 0 << 0;
    QTest::newRow("Bild abwaerts") << "LB_Beschreibung" << 0 << "" << 0 << int(Qt::Key_PageDown) << 1;
    // -1 resolves to the last whole row, so six Down presses scroll at every step.
    QTest::newRow("abwaerts am unteren Rand") << "LB_Links" << -1 << "" << 0 << int(Qt::Key_Down) << 6;
    QTest::newRow("Ende") << "LB_Absender" << 5 << "" << 0 << int(Qt::Key_End) << 1;
    QTest::newRow("Klick, dann abwaerts in einer anderen Spalte")
        << "LB_Links" << 3 << "LB_Beschreibung" << 10 << int(Qt::Key_Down) << 3;
}

// What the window shows, not what its selection holds: every column highlights the selected
// row and no other, after each click and key.
void TstEditor::hervorhebungGemalt() {
    QFETCH(QString, erste);
    QFETCH(int, ersteZeile);
    QFETCH(QString, zweite);
    QFETCH(int, zweiteZeile);
    QFETCH(int, taste);
    QFETCH(int, mal);
    Testordner ordner;
    schreibeNummerierteSeite(30);
    Editor e;
    QVERIFY(e.starte());
    e.waehle("Musik.html");
    QCoreApplication::processEvents();
    const QList<Listenfeld*> spalten{e.links(), e.beschreibungen(), e.absender()};
    // The rows each column shows highlighted on screen, read from the window's backing store:
    // a fresh paint (QWidget::grab) would show the selection right whatever the views repaint.
    const auto hervorgehoben = [&] {
        QCoreApplication::processEvents();
        QWidget* fenster = e.form.get();
        // The screen grab reads what is actually shown on screen, unlike a fresh paint.
        const QImage bild = fenster->screen()->grabWindow(fenster->winId()).toImage();
        QList<QList<int>> zeilen;
        for (Listenfeld* l : spalten) {
            const QColor grund = l->palette().color(QPalette::Base);
            // Right of every text, left of a focus frame.
            const int x = l->viewport()->width() - 8;
            QList<int> z;
            // Scans one pixel column from top to bottom. Any pixel that differs from the Base
            // colour counts the row under it as highlighted, and each row is listed once in the
            // order found.
            for (int y = 0; y < l->viewport()->height(); ++y) {
                const QPoint p = l->viewport()->mapTo(fenster, QPoint(x, y));
                const int zeile = l->indexAt(QPoint(x, y)).row();
                if (bild.pixelColor(p) != grund && !z.contains(zeile))
                    z << zeile;
            }
            zeilen << z;
        }
        return zeilen;
    };
    // Every column must select the clicked row and paint exactly that row.
    const auto pruefe = [&](Listenfeld* geklickt) {
        const int zeile = auswahl(geklickt);
        QVERIFY(zeile >= 0);
        const QList<QList<int>> gemalt = hervorgehoben();
        for (int s = 0; s < spalten.size(); ++s) {
            QCOMPARE(auswahl(spalten[s]), zeile);
            QString zeilen;
            // Builds the list of painted rows for the failure message.
            for (int z : gemalt[s])
                zeilen += QString::number(z) + u' ';
            QVERIFY2(gemalt[s] == QList<int>{zeile},
                     qPrintable(QString("%1 highlights rows %2, selected is %3")
                                    .arg(spalten[s]->objectName(), zeilen)
                                    .arg(zeile)));
        }
    };

    Listenfeld* liste = e.liste(erste);
    if (ersteZeile < 0)
        ersteZeile = liste->indexAt(QPoint(2, liste->viewport()->height() - 2)).row() - 1;
    e.klicke(liste, ersteZeile);
    pruefe(liste);
    if (!zweite.isEmpty()) {
        liste = e.liste(zweite);
        e.klicke(liste, zweiteZeile);
        pruefe(liste);
    }
    // Stops at the first failure, so one wrong paint does not repeat its message for every press.
    for (int i = 0; i < mal && !QTest::currentTestFailed(); ++i) {
        QTest::keyClick(liste, Qt::Key(taste));
        pruefe(liste);
    }
}

// Clicks that leave no row selected keep the edit fields and the other columns as they are.
void TstEditor::klickOhneAuswahlAendertNichts() {
    Testordner ordner;
    Testordner::schreibe("Musik.html", zeigerleSeite({apfel, birne}));
    Testordner::schreibe("Leer.html", zeigerleSeite({}));
    Editor e;
    QVERIFY(e.starte());
    e.waehle("Musik.html");
    e.klicke(e.links(), 1);
    e.eBeschreibung()->setText("getippt");
    // A click that leaves the column without a selected row.
    e.klicke(e.beschreibungen(), 1, Qt::ControlModifier);
    QCOMPARE(auswahl(e.beschreibungen()), -1);
    QCOMPARE(auswahl(e.links()), 1);
    QCOMPARE(e.eBeschreibung()->text(), QString("getippt"));
    // AuswahlIndex keeps the last selected row.
    QCOMPARE(editor::AuswahlIndex, 1);

    e.waehle("Leer.html");
    for (Listenfeld* l : {e.links(), e.beschreibungen(), e.absender()})
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(e.eBeschreibung()->text(), QString("getippt"));
    QVERIFY(e.dialoge.isEmpty());
}

// Changing the description of a selected row replaces that entry after a question, rewrites the
// page in the administrator's format and marks it read-only. With nothing selected after the
// reload, the same fields are added again as a new entry.
void TstEditor::korrigierenVerschiebtUndZweitesEintragenFuegtHinzu() {
    Testordner ordner;
    Testordner::schreibe("Musik.html", zeigerleSeite({apfel, birne, kirsche}));
    Editor e;
    QVERIFY(e.starte());
    e.waehle("Musik.html");
    e.klicke(e.beschreibungen(), 0);
    QCOMPARE(e.eBeschreibung()->text(), QString("Apfel"));
    e.eBeschreibung()->clear();
    QTest::keyClicks(e.eBeschreibung(), "Zitrone");
    e.druecke("E_Eintragen");

    QCOMPARE(e.dialoge.size(), 1);
    QCOMPARE(e.dialoge[0].art, gui::Dialog::Art::Frage);
    QCOMPARE(e.dialoge[0].titel, QString("Achtung !!!"));
    QCOMPARE(e.dialoge[0].text, QString("Link wird KORRIGIERT!\nKorrigieren und Speichern?"));
    const QString zitrone = adminEintrag("Zitrone", "https://apfel.example/", adminAbsender);
    // The corrected entry gets the administrator's sender and is placed after Birne and Kirsche;
    // the old Apfel line is gone.
    QCOMPARE(Testordner::lies("Musik.html"), adminSeite({birne, kirsche, zitrone}));
    QVERIFY(Testordner::istSchreibgeschuetzt("Musik.html"));
    QCOMPARE(e.spalte(e.beschreibungen()), (QStringList{"Birne", "Kirsche", "Zitrone"}));
    QCOMPARE(e.spalte(e.absender()), (QStringList{zeigerleAbsender, zeigerleAbsender, adminAbsender}));
    QCOMPARE(auswahl(e.links()), -1);
    // After the reload the edit fields still hold what was entered.
    QCOMPARE(e.eLink()->text(), QString("https://apfel.example/"));
    QCOMPARE(e.eBeschreibung()->text(), QString("Zitrone"));

    // Nothing is selected after the reload, so the same press adds a copy.
    e.druecke("E_Eintragen");
    QCOMPARE(e.dialoge.size(), 2);
    // The second press asks about adding, not correcting, and a second copy of the entry is
    // written.
    QCOMPARE(e.dialoge[1].text, u"Link wird HINZUGEFÜGT!\nHinzufügen und speichern?"_qs);
    QCOMPARE(Testordner::lies("Musik.html"), adminSeite({birne, kirsche, zitrone, zitrone}));
    QCOMPARE(e.spalte(e.beschreibungen()), (QStringList{"Birne", "Kirsche", "Zitrone", "Zitrone"}));
}

// Answering no to the correction question writes nothing and keeps the lists and the selection.
void TstEditor::eintragenAbgelehnt() {
    Testordner ordner;
    const QByteArray seite = zeigerleSeite({apfel, birne});
    Testordner::schreibe("Musik.html", seite);
    Editor e;
    QVERIFY(e.starte());
    e.waehle("Musik.html");
    e.klicke(e.links(), 1);
    e.eBeschreibung()->setText("Anders");
    e.antwort = false;
    e.druecke("E_Eintragen");
    QCOMPARE(e.dialoge.size(), 1);
    QCOMPARE(Testordner::lies("Musik.html"), seite);
    QCOMPARE(e.spalte(e.beschreibungen()), (QStringList{"Apfel", "Birne"}));
    QCOMPARE(auswahl(e.links()), 1);
}

void TstEditor::unveraendertesSpeichernBehaeltEintraege() {
    Testordner ordner;
    // The fixture's composition is the format pinned by hand.
    const QString muenchen = zeigerleEintrag(u"München"_qs, u"file://server/München.pdf"_qs);
    // Confirms that the helper builds exactly the hand-written bytes, so the helper and the raw
    // bytes test the same format.
    QCOMPARE(zeilenZuBytes({muenchen}), rohMuenchen);
    const QStringList eintraege{apfel, zeigerleEintrag("Kurz", "http://k.example/?a=1"), muenchen,
                                zeigerleEintrag(u"Übersicht € 2026 mit langem Text"_qs, "C:\\x.doc")};
    Testordner::schreibe("Musik.html", zeigerleSeite(eintraege));
    Editor e;
    QVERIFY(e.starte());
    // Questions are turned off, so no dialog is expected.
    e.frage()->setChecked(false);
    e.waehle("Musik.html");
    // With an empty link, pressing Eintragen adds no entry but still writes the page in the
    // administrator's format with the entries unchanged.
    e.setzeFelder("", "nur Beschreibung");
    e.druecke("E_Eintragen");
    QCOMPARE(Testordner::lies("Musik.html"), adminSeite(eintraege));
    // A second save gives the same bytes.
    e.druecke("E_Eintragen");
    QCOMPARE(Testordner::lies("Musik.html"), adminSeite(eintraege));
    QVERIFY(e.dialoge.isEmpty());
}

// Each row gives whether questions are on, the answer, the row clicked (-1 for none), the number
// of dialogs expected and whether the entry goes.
void TstEditor::loeschen_data() {
    QTest::addColumn<bool>("rueckfragen");
    QTest::addColumn<bool>("antwort");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("fragen");
    QTest::addColumn<bool>("geloescht");
    QTest::newRow("Rückfrage, Ja") << true << true << 1 << 1 << true;
    QTest::newRow("Rückfrage, Nein") << true << false << 1 << 1 << false;
    QTest::newRow("ohne Rückfrage") << false << false << 1 << 0 << true;
    // With no row selected, nothing is asked and nothing is deleted, even with questions on.
    QTest::newRow("keine Zeile gewählt") << true << true << -1 << 0 << false;
}

void TstEditor::loeschen() {
    QFETCH(bool, rueckfragen);
    QFETCH(bool, antwort);
    QFETCH(int, zeile);
    QFETCH(int, fragen);
    QFETCH(bool, geloescht);
    Testordner ordner;
    const QByteArray seite = zeigerleSeite({apfel, birne, kirsche});
    Testordner::schreibe("Musik.html", seite);
    Editor e;
    QVERIFY(e.starte());
    e.frage()->setChecked(rueckfragen);
    e.antwort = antwort;
    e.waehle("Musik.html");
    // The click is in the sender column; deleting acts on the row selected in all columns, here
    // Birne.
    if (zeile >= 0)
        e.klicke(e.absender(), zeile);
    e.druecke("B_Loeschen");
    QCOMPARE(e.dialoge.size(), fragen);
    if (fragen)
        QCOMPARE(e.dialoge[0].text, u"Link wirklich löschen?"_qs);
    if (geloescht) {
        QCOMPARE(Testordner::lies("Musik.html"), adminSeite({apfel, kirsche}));
        QCOMPARE(e.spalte(e.beschreibungen()), (QStringList{"Apfel", "Kirsche"}));
    } else {
        QCOMPARE(Testordner::lies("Musik.html"), seite);
        QCOMPARE(anzahl(e.links()), 3);
    }
}

// Deleting the only entry leaves an administrator page without entries, which the raw view then
// shows.
void TstEditor::letzterEintragGeloescht() {
    Testordner ordner;
    Testordner::schreibe("Musik.html", zeigerleSeite({apfel}));
    Editor e;
    QVERIFY(e.starte());
    e.waehle("Musik.html");
    e.klicke(e.links(), 0);
    e.druecke("B_Loeschen");
    QCOMPARE(Testordner::lies("Musik.html"), adminSeite({}));
    QCOMPARE(anzahl(e.links()), 0);
    QCOMPARE(e.spalte(e.liste("LB_original")), zeilenAusBytes(adminSeite({})));
}

// Names that are refused as save targets: empty, leading out of the folder, or into a subfolder.
void TstEditor::speichernAbgelehnt_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("leer") << "";
    QTest::newRow("Pfad hinauf") << "../aussen.html";
    QTest::newRow("Unterordner") << "unter/x.html";
}

void TstEditor::speichernAbgelehnt() {
    QFETCH(QString, name);
    Testordner ordner;
    QDir().mkdir("innen");
    QDir().mkdir("innen/unter");
    // Working inside "innen" means ../aussen.html would land in the test folder itself, where the
    // check can see it.
    QDir::setCurrent("innen");
    const QByteArray seite = zeigerleSeite({apfel});
    Testordner::schreibe("Musik.html", seite);
    Editor e;
    QVERIFY(e.starte());
    e.frage()->setChecked(false);
    e.waehle("Musik.html");
    // The typed name becomes the save target while the loaded page stays in the lists.
    e.tippeDatei(name);
    e.setzeFelder("https://neu.example/", "Neu");
    e.druecke("E_Eintragen");
    QCOMPARE(e.dialoge.size(), 1);
    QCOMPARE(e.dialoge[0].art, gui::Dialog::Art::Fehler);
    // The error message names the typed name exactly as typed.
    QCOMPARE(e.dialoge[0].text, QString("Datei %1 kann nicht erstellt werden.").arg(name));
    QCOMPARE(Testordner::lies("Musik.html"), seite);
    QVERIFY(!QFile::exists("../aussen.html"));
    // Nothing was created in the subfolder.
    QCOMPARE(testhilfe::ordnerinhalt("unter"), QStringList());
    // The lists keep the change that could not be written.
    QCOMPARE(e.spalte(e.beschreibungen()), (QStringList{"Apfel", "Neu"}));
}

// Saving under a new typed name writes the loaded page plus the new entry to that file.
void TstEditor::neueSeiteUnterGetipptemNamen() {
    Testordner ordner;
    Testordner::schreibe("Musik.html", zeigerleSeite({apfel}));
    Editor e;
    QVERIFY(e.starte());
    e.frage()->setChecked(false);
    e.waehle("Musik.html");
    e.tippeDatei("Neu.html");
    e.setzeFelder("https://neu.example/", "Neu");
    e.druecke("E_Eintragen");
    const QString neu = adminEintrag("Neu", "https://neu.example/", adminAbsender);
    QCOMPARE(Testordner::lies("Neu.html"), adminSeite({apfel, neu}));
    // What this editor wrote itself is no change by someone else.
    e.setzeFelder("", "");
    e.druecke("E_Eintragen");
    QVERIFY(e.dialoge.isEmpty());
    QCOMPARE(Testordner::lies("Neu.html"), adminSeite({apfel, neu}));
    // A page that appeared under the typed name since is not overwritten.
    Testordner::schreibe("Anders.html", zeigerleSeite({kirsche}));
    // Typing a name that now exists and pressing Eintragen gives one message and leaves that page
    // as it was.
    e.tippeDatei("Anders.html");
    e.druecke("E_Eintragen");
    QCOMPARE(e.dialoge.size(), 1);
    QCOMPARE(e.dialoge[0].art, gui::Dialog::Art::Nachricht);
    QCOMPARE(Testordner::lies("Anders.html"), zeigerleSeite({kirsche}));
}

// If the page changed on disk since loading, nothing is saved; the page reloads and the edit
// fields keep the text. A second attempt on the reloaded page then saves and keeps the other
// program's entry.
void TstEditor::inzwischenGeaendertWirdNichtUeberschrieben() {
    Testordner ordner;
    Testordner::schreibe("Musik.html", zeigerleSeite({apfel, kirsche}));
    Editor e;
    QVERIFY(e.starte());
    e.frage()->setChecked(false);
    e.waehle("Musik.html");
    e.klicke(e.links(), 0);
    e.eBeschreibung()->setText("Apfelkuchen");
    // The link-entry program adds an entry meanwhile.
    const QByteArray fremd = zeigerleSeite({apfel, birne, kirsche});
    Testordner::schreibe("Musik.html", fremd);
    e.druecke("E_Eintragen");

    QCOMPARE(e.dialoge.size(), 1);
    QCOMPARE(e.dialoge[0].art, gui::Dialog::Art::Nachricht);
    QCOMPARE(e.dialoge[0].text,
             u"Die Seite Musik.html wurde inzwischen von einem anderen Programm geändert. Es wurde "
             "nichts gespeichert; die Seite wird neu geladen. Bitte die Änderung noch einmal "
             "eintragen!"_qs);
    QCOMPARE(Testordner::lies("Musik.html"), fremd);
    QCOMPARE(e.spalte(e.beschreibungen()), (QStringList{"Apfel", "Birne", "Kirsche"}));
    // The typed description survives the reload, ready to be entered again.
    QCOMPARE(e.eBeschreibung()->text(), QString("Apfelkuchen"));

    // One click on the row and one press bring the correction in, the new entry kept.
    e.klicke(e.links(), 0);
    e.eBeschreibung()->setText("Apfelkuchen");
    e.druecke("E_Eintragen");
    // The second attempt adds no dialog; the one counted is still the earlier message.
    QCOMPARE(e.dialoge.size(), 1);
    QCOMPARE(
        Testordner::lies("Musik.html"),
        adminSeite({adminEintrag("Apfelkuchen", "https://apfel.example/", adminAbsender), birne, kirsche}));
}

void TstEditor::gesperrteSeite() {
    Testordner ordner;
    const QByteArray seite = zeigerleSeite({apfel});
    Testordner::schreibe("Musik.html", seite);
    Editor e;
    QVERIFY(e.starte());
    e.frage()->setChecked(false);
    e.waehle("Musik.html");
    e.klicke(e.links(), 0);
    // The previous wait is kept so it can be restored for later tests.
    const int alt = SeitenSperre::wartezeit();
    // A short wait of 100 ms keeps the test from waiting long for the lock.
    SeitenSperre::setzeWartezeit(100);
    {
        // Another holder locks the page while Löschen is pressed; leaving the block releases the
        // lock.
        const SeitenSperre anderer("Musik.html");
        e.druecke("B_Loeschen");
    }
    // The wait is restored before the checks, because a failing QCOMPARE returns early and would
    // leave the short wait in place.
    SeitenSperre::setzeWartezeit(alt);
    QCOMPARE(e.dialoge.size(), 1);
    QCOMPARE(e.dialoge[0].art, gui::Dialog::Art::Fehler);
    // The expected message is built the way the editor builds it.
    QCOMPARE(e.dialoge[0].text, gui::fehlerText(SperrFehler("Musik.html").text()));
    QCOMPARE(Testordner::lies("Musik.html"), seite);
}

// Texts that carry markup characters: quotes and brackets, a closing anchor tag, a script tag,
// entities already escaped, characters outside the code page, and a title attribute written inside
// the text.
void TstEditor::feindlicheTexte_data() {
    QTest::addColumn<QString>("beschreibung");
    QTest::addColumn<QString>("link");
    QTest::newRow("Anführungszeichen und Klammer") << "a\"> b"
                                                   << "https://x.example/?q=\"1\">";
    QTest::newRow("Ende des Links") << "vor</a>nach"
                                    << "https://x.example/</a>";
    QTest::newRow("Skript") << "<script>alert(1)</script>"
                            << "https://x.example/<script>alert(\"x\")</script>";
    QTest::newRow("schon maskiert") << "&amp; &lt; &#322;"
                                    << "https://x.example/?a=1&b=2";
    QTest::newRow("außerhalb der Codepage") << u"Łódź – ☃ 𝄞"_qs << u"https://ł.example/"_qs;
    QTest::newRow("title im Text") << "x\" title=\"y"
                                   << "\" title=\"";
}

void TstEditor::feindlicheTexte() {
    QFETCH(QString, beschreibung);
    QFETCH(QString, link);
    Testordner ordner;
    Testordner::schreibe("Leer.html", zeigerleSeite({}));
    Editor e;
    QVERIFY(e.starte());
    e.frage()->setChecked(false);
    e.waehle("Leer.html");
    e.setzeFelder(link, beschreibung);
    e.druecke("E_Eintragen");
    // After the reload the lists show exactly the typed text, so nothing escaped is shown and
    // nothing was lost in the round trip.
    QCOMPARE(e.spalte(e.links()), QStringList{link});
    QCOMPARE(e.spalte(e.beschreibungen()), QStringList{beschreibung});
    QCOMPARE(e.spalte(e.absender()), QStringList{adminAbsender});
    const QByteArray geschrieben = Testordner::lies("Leer.html");
    // The written bytes equal the helper's administrator entry for the same text.
    QCOMPARE(geschrieben, adminSeite({adminEintrag(beschreibung, link, adminAbsender)}));
    // An unchanged save writes the line again byte for byte.
    e.setzeFelder("", "");
    e.druecke("E_Eintragen");
    QCOMPARE(Testordner::lies("Leer.html"), geschrieben);
    QVERIFY(e.dialoge.isEmpty());
}

// Script links in several spellings: plain, with a tab inside, with a leading blank in upper case,
// and a data URL holding a script.
void TstEditor::skriptLinks_data() {
    QTest::addColumn<QString>("link");
    QTest::newRow("javascript") << "javascript:alert(document.cookie)";
    QTest::newRow("Tab darin") << "java\tscript:alert(1)";
    QTest::newRow("Blank davor, Großbuchstaben") << " VBScript:MsgBox(1)";
    QTest::newRow("data") << "data:text/html,<script>alert(1)</script>";
}

// A page from before script links were refused: its link is shown, but neither opened nor
// entered again; the entry itself stays until the administrator deletes it.
void TstEditor::skriptLinks() {
    QFETCH(QString, link);
    const QString oeffnenText =
        QStringLiteral("Dieser Link kann nicht geöffnet werden: Skript-Links sind nicht erlaubt.");
    const QString eintragenText =
        QStringLiteral("Dieser Link kann nicht eingetragen werden: Skript-Links sind nicht erlaubt.");
    Testordner ordner;
    const QString alt = zeigerleEintrag("Alt", link);
    const QByteArray seite = zeigerleSeite({alt, apfel});
    Testordner::schreibe("Musik.html", seite);
    Editor e;
    QVERIFY(e.starte());
    e.waehle("Musik.html");
    QCOMPARE(e.spalte(e.links()), (QStringList{link, "https://apfel.example/"}));
    e.klicke(e.links(), 0);
    QCOMPARE(e.eLink()->text(), link);
    // Testen refuses the script link and opens nothing.
    e.druecke("B_Test");
    QCOMPARE(e.geoeffnet, QStringList());
    // Refused before the question, as a correction and as a new entry.
    e.druecke("E_Eintragen");
    e.klicke(e.links(), 1);
    e.eLink()->setText(link);
    e.druecke("E_Eintragen");
    QCOMPARE(Testordner::lies("Musik.html"), seite);
    QCOMPARE(e.spalte(e.links()), (QStringList{link, "https://apfel.example/"}));
    // The three refusals are three messages and no question, although questions are on.
    QCOMPARE(e.dialoge.size(), 3);
    for (const gui::Dialog& d : e.dialoge) {
        QCOMPARE(d.art, gui::Dialog::Art::Nachricht);
        QCOMPARE(d.titel, QStringLiteral("ZeigerleEditor 1.0"));
    }
    QCOMPARE(e.dialoge[0].text, oeffnenText);
    QCOMPARE(e.dialoge[1].text, eintragenText);
    QCOMPARE(e.dialoge[2].text, eintragenText);

    // With questions off, correcting the other row writes the page and keeps the script entry
    // unchanged, and deleting that entry works without any message.
    e.frage()->setChecked(false);
    e.klicke(e.links(), 1);
    e.eBeschreibung()->setText("Apfelbaum");
    e.druecke("E_Eintragen");
    const QString apfelbaum = adminEintrag("Apfelbaum", "https://apfel.example/", adminAbsender);
    QCOMPARE(Testordner::lies("Musik.html"), adminSeite({alt, apfelbaum}));
    e.klicke(e.links(), 0);
    e.druecke("B_Loeschen");
    QCOMPARE(Testordner::lies("Musik.html"), adminSeite({apfelbaum}));
    QCOMPARE(e.dialoge.size(), 3);
}

// Each row puts a long run of x into one column's field; 40000 characters is small enough for the
// edit fields to be tested too.
void TstEditor::langeZeilen_data() {
    QTest::addColumn<QString>("spalte");
    QTest::addColumn<int>("laenge");
    QTest::newRow("Link, 10 MB") << "LB_Links" << 10'000'000;
    QTest::newRow("Beschreibung, 10 MB") << "LB_Beschreibung" << 10'000'000;
    QTest::newRow("Absender, 10 MB") << "LB_Absender" << 10'000'000;
    // Longer than an edit field holds by default.
    QTest::newRow("Beschreibung, 40000 Zeichen") << "LB_Beschreibung" << 40'000;
    QTest::newRow("Link, 40000 Zeichen") << "LB_Links" << 40'000;
}

// A line of megabytes loads at once, shows shortened in its row, keeps the columns in line and
// is edited and written back as a whole.
void TstEditor::langeZeilen() {
    QFETCH(QString, spalte);
    QFETCH(int, laenge);
    Testordner ordner;
    const QString lang(laenge, u'x');
    QString link = "https://lang.example/";
    QString beschreibung = "Aal";
    QString absender = zeigerleAbsender;
    (spalte == "LB_Links" ? link : spalte == "LB_Beschreibung" ? beschreibung : absender) += lang;
    QStringList eintraege{adminEintrag(beschreibung, link, absender)}; // sorts first
    for (int i = 0; i < 40; ++i)
        eintraege << zeigerleEintrag(QString("Eintrag %1").arg(i, 2, 10, QChar('0')),
                                     QString("https://%1.example/").arg(i));
    const QByteArray seite = zeigerleSeite(eintraege);
    Testordner::schreibe("Musik.html", seite);
    Editor e;
    QVERIFY(e.starte());
    e.frage()->setChecked(false);
    QElapsedTimer uhr;
    uhr.start();
    e.waehle("Musik.html");
    e.form->repaint();
    QCoreApplication::processEvents();
    // The load time is logged, not checked.
    qInfo("page of %lld bytes loaded and shown in %lld ms", qlonglong(seite.size()),
          qlonglong(uhr.elapsed()));

    // The text the column's delegate would paint for a row, empty if the delegate is not a
    // QStyledItemDelegate.
    const auto gezeigt = [](const Listenfeld* l, int zeile) {
        const auto* d = qobject_cast<const QStyledItemDelegate*>(l->itemDelegate());
        return d ? d->displayText(daten(l, zeile, Qt::DisplayRole), l->locale()) : QString();
    };
    Listenfeld* lange = e.liste(spalte);
    const QString voll = spalte == "LB_Links" ? link : spalte == "LB_Beschreibung" ? beschreibung : absender;
    QCOMPARE(text(lange, 0).size(), voll.size());
    // The shown text is cut to 500 characters plus an ellipsis, 501 in all, and starts with the
    // full text.
    QCOMPARE(gezeigt(lange, 0).size(), 501);
    QVERIFY(gezeigt(lange, 0).endsWith(u'…'));
    QVERIFY(voll.startsWith(gezeigt(lange, 0).chopped(1)));
    // Short rows are shown whole.
    QCOMPARE(gezeigt(lange, 1), text(lange, 1));
    Listenfeld* roh = e.liste("LB_original");
    const int rohZeile = 17; // the first entry line
    // The raw line holds markup as well as the long text, so it is longer than laenge, yet it is
    // shown cut to 501 characters too.
    QVERIFY(text(roh, rohZeile).size() > laenge);
    QCOMPARE(gezeigt(roh, rohZeile).size(), 501);

    // In line with each other, also at the bottom.
    const QList<Listenfeld*> spalten{e.links(), e.beschreibungen(), e.absender()};
    for (Listenfeld* l : spalten) {
        QCOMPARE(l->viewport()->height(), e.links()->viewport()->height());
        for (int i = 0; i < anzahl(l); ++i)
            QCOMPARE(rechteck(l, i).top(), rechteck(e.links(), i).top());
    }
    lange->verticalScrollBar()->setValue(lange->verticalScrollBar()->maximum());
    // The page has 41 entries, so the last row is 40.
    e.klicke(lange, anzahl(lange) - 1);
    for (Listenfeld* l : spalten) {
        QCOMPARE(auswahl(l), 40);
        // All columns show the top row recorded in AuswahlTopIndex.
        QCOMPARE(l->indexAt(QPoint(2, 2)).row(), editor::AuswahlTopIndex);
    }

    // The edit fields take the whole text (a 10 MB one takes seconds to lay out in a field).
    if (laenge > 1'000'000)
        return;
    e.klicke(lange, 0);
    QCOMPARE(e.eLink()->text(), link);
    QCOMPARE(e.eBeschreibung()->text(), beschreibung);
    e.druecke("E_Eintragen");
    // Saving writes the long entry back in full and in the administrator's format, while the other
    // 40 entries stay as they were.
    QCOMPARE(Testordner::lies("Musik.html"),
             adminSeite(QStringList{adminEintrag(beschreibung, link, adminAbsender)} + eintraege.mid(1)));
    QVERIFY(e.dialoge.isEmpty());
}

// Testen opens the selected link first and then the edited field's text; Ende hides the window
// without any dialog.
void TstEditor::testenUndEnde() {
    Testordner ordner;
    Testordner::schreibe("Musik.html", zeigerleSeite({apfel}));
    Editor e;
    QVERIFY(e.starte());
    e.waehle("Musik.html");
    e.klicke(e.links(), 0);
    e.druecke("B_Test");
    e.eLink()->setText("_hilfe.html");
    e.druecke("B_Test");
    QCOMPARE(e.geoeffnet, (QStringList{"https://apfel.example/", "_hilfe.html"}));
    e.druecke("B_Ende");
    QVERIFY(!e.form->isVisible());
    QVERIFY(e.dialoge.isEmpty());
}

void TstEditor::menuesUndTasten_data() {
    QTest::addColumn<QString>("aktion"); // triggered; empty: the key is pressed
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("umschalter");
    QTest::addColumn<QString>("fokus");
    QTest::addColumn<bool>("hilfeDa");
    QTest::addColumn<QStringList>("geoeffnet");
    // %ordner stands for the test folder's path in native separators.
    QTest::addColumn<QStringList>("nachricht"); // what the one box says, in parts; empty: no box
    QTest::addColumn<bool>("offen");
    // Each row gives an action to trigger or a key with modifiers, the widget to focus, whether
    // the help page exists, what should be opened, the message parts and whether the window stays
    // open.
    const QStringList hilfe{"_hilfe.html"};
    const int ohne = int(Qt::NoModifier);
    const int strg = int(Qt::ControlModifier);
    QTest::newRow("Hilfeseite") << "A_Hilfe" << 0 << ohne << "CB_dateien" << true << hilfe << QStringList{}
                                << true;
    QTest::newRow("F1 in einer Spalte")
        << "" << int(Qt::Key_F1) << ohne << "LB_Beschreibung" << true << hilfe << QStringList{} << true;
    QTest::newRow("F1 im Eingabefeld")
        << "" << int(Qt::Key_F1) << ohne << "E_Link" << true << hilfe << QStringList{} << true;
    QTest::newRow("F1 ohne Hilfeseite")
        << "" << int(Qt::Key_F1) << ohne << "CB_dateien" << false << QStringList{}
        << QStringList{"Die Hilfeseite _hilfe.html fehlt im Ordner %ordner."} << true;
    QTest::newRow("Ueber") << "A_Ueber" << 0 << ohne << "E_Link" << true << QStringList{}
                           << QStringList{"ZeigerleEditor, Version 1.0\n",
                                          "© 2026 Zeigerle-Team. Alle Rechte vorbehalten", "Qt 6."}
                           << true;
    QTest::newRow("Beenden") << "A_Beenden" << 0 << ohne << "E_Link" << true << QStringList{} << QStringList{}
                             << false;
    QTest::newRow("Strg+Q in einer Spalte")
        << "" << int(Qt::Key_Q) << strg << "LB_Links" << true << QStringList{} << QStringList{} << false;
    // Ctrl+L with no page chosen asks for a file to be chosen first.
    QTest::newRow("Strg+L: diese Seite pruefen")
        << "" << int(Qt::Key_L) << strg << "E_Beschreibung" << true << QStringList{}
        << QStringList{u"Bitte zuerst eine Datei wählen!"_qs} << true;
}

// The menu bar's entries and the keys that reach them from wherever the focus is.
void TstEditor::menuesUndTasten() {
    QFETCH(QString, aktion);
    QFETCH(int, taste);
    QFETCH(int, umschalter);
    QFETCH(QString, fokus);
    QFETCH(bool, hilfeDa);
    QFETCH(QStringList, geoeffnet);
    QFETCH(QStringList, nachricht);
    QFETCH(bool, offen);
    Testordner ordner;
    Testordner::schreibe("Musik.html", zeigerleSeite({apfel}));
    if (hilfeDa)
        Testordner::schreibe("_hilfe.html", "<html></html>\r\n");
    Editor e;
    QVERIFY(e.starte());
    // The window must be active so keyboard shortcuts reach it.
    QVERIFY(QTest::qWaitForWindowActive(e.form.get()));
    QWidget* w = e.w<QWidget>(fokus);
    w->setFocus();
    if (aktion.isEmpty())
        QTest::keyClick(w, Qt::Key(taste), Qt::KeyboardModifiers(umschalter));
    else
        e.w<QAction>(aktion)->trigger();

    QCOMPARE(e.geoeffnet, geoeffnet);
    QCOMPARE(e.dialoge.size(), nachricht.isEmpty() ? 0 : 1);
    // The loop takes each part by value because replace changes it in place.
    for (QString teil : nachricht)
        QVERIFY2(
            e.dialoge.first().text.contains(teil.replace("%ordner", QDir::toNativeSeparators(ordner.pfad()))),
            qPrintable(e.dialoge.first().text));
    QCOMPARE(e.form->isVisible(), offen);
}

void TstEditor::farben_data() {
    // Rows come from palettenZeilen and supply the palette and the dunkel flag that farben reads.
    palettenZeilen();
}

// The window's coloured texts under the desktop's palette: the raw lines' grey and a dead link's
// mark in the columns and in the results window, as designed under a light palette, readable at
// 4.5:1 under a dark one.
void TstEditor::farben() {
    QFETCH(QPalette, palette);
    QFETCH(bool, dunkel);
    const QPalette vorher = QApplication::palette();
    QApplication::setPalette(palette);
    // The guard restores the application palette even when a check fails.
    const auto zurueck = qScopeGuard([&] { QApplication::setPalette(vorher); });
    Testordner ordner;
    // Noten.pdf is not in the folder, so the check finds one dead link to mark.
    Testordner::schreibe("Musik.html", zeigerleSeite({zeigerleEintrag("Noten", "Noten.pdf")}));
    Editor e;
    QVERIFY(e.starte());
    e.waehle("Musik.html");
    // Runs the check on this page, which opens the results window and marks the dead link.
    e.w<QAction>("A_DieseSeitePruefen")->trigger();
    auto* fenster = e.w<ErgebnisFenster>("Ergebnisse");
    QTRY_VERIFY(fenster->isVisible());
    const auto* tabelle = fenster->findChild<QTableWidget*>("TW_ergebnisse");
    QCOMPARE(tabelle->rowCount(), 1);

    const Listenfeld* roh = e.liste("LB_original");
    // The colour the window chose (the raw lines' text, a mark's background) and its designed one.
    struct Text {
        const char* was;
        QColor text;
        QColor grund;
        QColor gewaehlt;
        QColor entwurf;
    };
    const QColor rohText = roh->palette().color(QPalette::Text);
    // The dead link's row in the link column is marked with this background colour.
    const QColor zeile = daten(e.links(), 0, Qt::BackgroundRole).value<QBrush>().color();
    const QColor befund = tabelle->item(0, 0)->background().color();
    const Text texte[] = {
        {"raw lines", rohText, roh->palette().color(QPalette::Base), rohText, QColor(128, 128, 128)},
        {"row mark", e.links()->palette().color(QPalette::Text), zeile, zeile, QColor(255, 160, 160)},
        {"results window", tabelle->palette().color(QPalette::Text), befund, befund, QColor(255, 160, 160)},
    };
    for (const Text& t : texte) {
        if (!dunkel) {
            // Under a light palette the chosen colours match the designed ones exactly.
            QCOMPARE(t.gewaehlt, t.entwurf);
            continue;
        }
        // Under a dark palette only the contrast between text and background is required to reach
        // the readable ratio.
        const double k = gui::kontrast(t.text, t.grund);
        QVERIFY2(k >= gui::lesbarerKontrast,
                 qPrintable(QString("%1: %2 on %3, %4:1").arg(t.was, t.text.name(), t.grund.name()).arg(k)));
    }
}

QTEST_MAIN(TstEditor)
#include "tst_editor.moc"
