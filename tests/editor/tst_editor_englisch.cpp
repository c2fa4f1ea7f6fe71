// The editor for an English user: its texts, tooltips and questions in English, the page it
// writes German to the byte.

#include "editorfenster.h"
#include "ergebnisfenster.h"
#include "sprache.h"
#include "testordner.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

namespace {

const QString apfel = zeigerleEintrag("Apfel", "https://apfel.example/");
const QString birne = zeigerleEintrag("Birne", "https://birne.example/");

} // namespace

class TstEditorEnglisch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(start::spracheLaden(), QStringLiteral("en")); }
    void beschriftung();
    void korrigieren();
    void geaendert();
    void linkpruefung();
    void lesezeichen();
    void hilfe();
};

void TstEditorEnglisch::beschriftung() {
    Testordner ordner;
    Editor e;
    QVERIFY(e.starte());
    QCOMPARE(e.form->windowTitle(), QStringLiteral("ZeigerleEditor 1.0"));
    QCOMPARE(e.w<QLabel>("L_Text1")->text(), QStringLiteral("1. Choose a file!"));
    QCOMPARE(e.w<QLabel>("L_Text8")->text(), QStringLiteral("5. Decide what to do!"));
    QCOMPARE(e.frage()->text(), QStringLiteral("Ask first"));
    QCOMPARE(e.w<QPushButton>("B_Loeschen")->text(), QStringLiteral("Delete"));
    QCOMPARE(e.w<QPushButton>("B_Loeschen")->toolTip(),
             QStringLiteral("Deletes the selected link, saves the file and opens it again!"));
    QCOMPARE(e.w<QPushButton>("B_Ende")->text(), QStringLiteral("Exit"));
}

void TstEditorEnglisch::korrigieren() {
    Testordner ordner;
    Testordner::schreibe("Musik.html", zeigerleSeite({apfel, birne}));
    Editor e;
    QVERIFY(e.starte());
    e.waehle("Musik.html");
    e.klicke(e.beschreibungen(), 0);
    e.eBeschreibung()->setText(QStringLiteral("Äpfel"));
    e.druecke("E_Eintragen");

    QCOMPARE(e.dialoge.size(), 1);
    QCOMPARE(e.dialoge[0].titel, QStringLiteral("Attention !!!"));
    QCOMPARE(e.dialoge[0].text, QStringLiteral("Link will be CORRECTED!\nCorrect and save?"));
    QCOMPARE(
        Testordner::lies("Musik.html"),
        adminSeite({adminEintrag(QStringLiteral("Äpfel"), "https://apfel.example/", adminAbsender), birne}));
    QCOMPARE(e.spalte(e.absender()), (QStringList{adminAbsender, zeigerleAbsender}));
}

void TstEditorEnglisch::geaendert() {
    Testordner ordner;
    Testordner::schreibe("Musik.html", zeigerleSeite({apfel}));
    Editor e;
    QVERIFY(e.starte());
    e.frage()->setChecked(false);
    e.waehle("Musik.html");
    Testordner::schreibe("Musik.html", zeigerleSeite({apfel, birne}));
    e.druecke("B_Loeschen");
    e.klicke(e.links(), 0);
    e.druecke("B_Loeschen");
    QCOMPARE(e.dialoge.size(), 1);
    QCOMPARE(e.dialoge[0].text,
             QStringLiteral("The page Musik.html was changed by another program in the "
                            "meantime. Nothing was saved; the page is loaded again. Please "
                            "make the change once more!"));
}

void TstEditorEnglisch::linkpruefung() {
    Testordner ordner;
    Testordner::schreibe("Musik.html", zeigerleSeite({zeigerleEintrag("Noten", "Noten.pdf"),
                                                      zeigerleEintrag("Post", "mailto:post@example.org")}));
    Editor e;
    QVERIFY(e.starte());
    QMenu* menue = e.w<QMenuBar>("Menueleiste")->findChild<QMenu*>("M_Links");
    QCOMPARE(menue->title(), QStringLiteral("&Links"));
    QCOMPARE(e.w<QAction>("A_DieseSeitePruefen")->text(), QStringLiteral("Check &this page"));
    QCOMPARE(e.w<QAction>("A_AlleSeitenPruefen")->text(), QStringLiteral("Check &all pages"));
    e.waehle("Musik.html");
    e.w<QAction>("A_DieseSeitePruefen")->trigger();
    auto* fenster = e.w<ErgebnisFenster>("Ergebnisse");
    QTRY_VERIFY(fenster->isVisible());
    auto* tabelle = fenster->findChild<QTableWidget*>("TW_ergebnisse");
    QCOMPARE(tabelle->horizontalHeaderItem(ErgebnisFenster::Endadresse)->text(),
             QStringLiteral("Final address"));
    QCOMPARE(tabelle->item(0, ErgebnisFenster::Ergebnis)->text(), QStringLiteral("dead (file missing)"));
    QCOMPARE(fenster->findChild<QLabel*>("L_zusammenfassung")->text(),
             QStringLiteral("2 links on 1 page: 0 OK, 0 moved, 1 dead, 0 unclear, 1 not checkable"));
    QCOMPARE(hinweis(e.links(), 0), QStringLiteral("dead (file missing)\nFinal address: ") + ordner.pfad() +
                                        QStringLiteral("/Noten.pdf"));
}

void TstEditorEnglisch::hilfe() {
    Testordner ordner;
    Editor e;
    QVERIFY(e.starte());
    QCOMPARE(e.w<QMenu>("M_Hilfe")->title(), QStringLiteral("&Help"));
    QCOMPARE(e.w<QAction>("A_Hilfe")->text(), QStringLiteral("&Help page"));
    QCOMPARE(e.w<QAction>("A_Ueber")->text(), u"&About ZeigerleEditor …"_qs);
    QCOMPARE(e.w<QAction>("A_Beenden")->text(), QStringLiteral("&Quit"));
    e.w<QAction>("A_Hilfe")->trigger();
    e.w<QAction>("A_Ueber")->trigger();
    QCOMPARE(e.texte().size(), 2);
    QCOMPARE(e.texte().at(0),
             QStringLiteral("The help page _hilfe.html is missing in the folder %1.").arg(ordner.pfad()));
    QVERIFY(e.texte().at(1).startsWith(QStringLiteral("ZeigerleEditor, version 1.0\nEdits the entries")));
    QVERIFY(e.texte().at(1).contains(QStringLiteral("All rights reserved")));
    QVERIFY(e.geoeffnet.isEmpty());
}

// The bookmark menu, its choices and its figures in English; the import's entries as German as
// every page's.
void TstEditorEnglisch::lesezeichen() {
    Testordner ordner;
    QDir().mkdir("site");
    QDir::setCurrent("site");
    Testordner::schreibe(pages::rubrikenDatei, "Musik\r\n");
    Testordner::schreibe("Musik.html", zeigerleSeite({apfel}));
    Testordner::schreibe("../b.html", "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n"
                                      "<DT><A HREF=\"https://apfel.example/\">Apfel</A>\n"
                                      "<DT><A HREF=\"https://birne.example/\">Birne</A>\n"
                                      "<DT><A HREF=\"place:sort=8\">Meistbesucht</A>\n</DL><p>\n");
    Editor e;
    QVERIFY(e.starte());
    QCOMPARE(e.w<QMenu>("M_Datei")->title(), QStringLiteral("&File"));
    QCOMPARE(e.w<QAction>("A_LesezeichenExportieren")->text(), u"&Export as bookmarks…"_qs);
    QCOMPARE(e.w<QAction>("A_LesezeichenImportieren")->text(), u"&Import bookmarks…"_qs);

    e.dateiAntwort = ordner.pfad() + QStringLiteral("/b.html");
    e.auswahlAntworten = {QStringLiteral("All into one category"), QStringLiteral("Musik")};
    e.w<QAction>("A_LesezeichenImportieren")->trigger();
    QCOMPARE(e.dateiDialoge[0].titel, QStringLiteral("Import bookmarks"));
    QCOMPARE(e.dateiDialoge[0].filter, QStringLiteral("Bookmarks (*.html *.htm);;All files (*)"));
    QCOMPARE(e.auswahlen[0].moeglichkeiten,
             (QStringList{"Each folder into the category of its name", "All into one category"}));
    QCOMPARE(e.auswahlen[1].text, QStringLiteral("Into which category? A new name creates it."));
    const QString bilanz =
        QStringLiteral("1 new link in 1 category (0 of them new), 1 duplicate skipped, 1 not importable");
    QCOMPARE(e.texte(), (QStringList{bilanz + ".\nImport now?", "Imported: " + bilanz + "."}));
    QVERIFY(Testordner::lies("Musik.html").contains("href=\"https://birne.example/\" title=\"Absender: "));

    e.dialoge.clear();
    e.dateiAntwort = ordner.pfad() + QStringLiteral("/site/Musik.html");
    e.w<QAction>("A_LesezeichenImportieren")->trigger();
    QCOMPARE(e.texte(), QStringList{"The file " + e.dateiAntwort +
                                    " is no bookmark file (it does not start with "
                                    "<!DOCTYPE NETSCAPE-Bookmark-file-1>)"});
}

QTEST_MAIN(TstEditorEnglisch)
#include "tst_editor_englisch.moc"
