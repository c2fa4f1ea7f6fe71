/*
 * These tests drive the editor's "Links" menu, which checks whether links still work. A Testflotte
 * host answers scripted statuses: a redirect for /alt, 404 for /weg, 503 for /voll and 200 for
 * everything else. A second host keeps its connections open without answering, which the cancel
 * tests rely on. Pruefeditor shortens the check's global pauses and time limits and restores them
 * when it is destroyed. Each test writes pages into a Testordner, starts the editor, triggers an
 * action and waits for the results window. It then compares the colour marks in the editor's three
 * lists, the results table, the summary line and the files on disk.
 */
#include "editorfenster.h"
#include "ergebnisfenster.h"
#include "linkpruefung_editor.h"
#include "testflotte.h"
#include "testordner.h"

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QTableWidget>

using linkpruefung::Art;

namespace {

// The check as the editor runs it, with the short pauses of the tests.
class Pruefeditor : public Editor {
public:
    // The settings are global and shared by every editor. They are copied before being shortened
    // and put back in the destructor, so later tests start from the defaults.
    Pruefeditor() {
        auto& e = LinkpruefungImEditor::einstellungen();
        m_alt = e;
        e.pauseMs = 100;
        e.zeitlimitMs = 400;
        e.wiederholungMs = 300;
    }
    ~Pruefeditor() { LinkpruefungImEditor::einstellungen() = m_alt; }

    QAction* aktion(const QString& name) const { return w<QAction>(name); }
    // Looked up by object name under the form. It can be null before any check has run, which is
    // why menue tests for null first.
    QDialog* fortschritt() const { return form->findChild<QDialog*>(QStringLiteral("Fortschritt")); }
    ErgebnisFenster* ergebnisse() const { return w<ErgebnisFenster>(QStringLiteral("Ergebnisse")); }
    QTableWidget* tabelle() const {
        return ergebnisse()->findChild<QTableWidget*>(QStringLiteral("TW_ergebnisse"));
    }
    QPushButton* uebernehmen() const {
        return ergebnisse()->findChild<QPushButton*>(QStringLiteral("B_uebernehmen"));
    }

    // Runs a check to its end, as the menu starts it.
    [[nodiscard]] bool pruefe(const QString& aktionsName) {
        aktion(aktionsName)->trigger();
        return QTest::qWaitFor([this] { return ergebnisse()->isVisible() && !fortschritt()->isVisible(); },
                               10'000);
    }

    // Returns column s in the table's current row order, hidden rows included.
    QStringList tabellenSpalte(int s) const {
        QStringList z;
        for (int r = 0; r < tabelle()->rowCount(); ++r)
            z << tabelle()->item(r, s)->text();
        return z;
    }
    // Returns the first row whose description matches exactly, or -1 if there is none. With
    // duplicate descriptions, only the first is ever found.
    int zeileMit(const QString& beschreibung) const {
        for (int r = 0; r < tabelle()->rowCount(); ++r)
            if (tabelle()->item(r, ErgebnisFenster::Beschreibung)->text() == beschreibung)
                return r;
        return -1;
    }
    void doppelklick(int zeile) const {
        QTableWidgetItem* zelle = tabelle()->item(zeile, ErgebnisFenster::Beschreibung);
        const QPoint mitte = tabelle()->visualItemRect(zelle).center();
        // A double-click counts on the row that the press before it chose.
        QTest::mouseClick(tabelle()->viewport(), Qt::LeftButton, {}, mitte);
        QTest::mouseDClick(tabelle()->viewport(), Qt::LeftButton, {}, mitte);
    }
    // A single click selects the row, which is what enables or disables "übernehmen".
    void waehleErgebnis(int zeile) const {
        QTableWidgetItem* zelle = tabelle()->item(zeile, ErgebnisFenster::Beschreibung);
        QTest::mouseClick(tabelle()->viewport(), Qt::LeftButton, {},
                          tabelle()->visualItemRect(zelle).center());
    }

private:
    // The settings that were in force before construction; the destructor restores them.
    linkpruefung::Einstellungen m_alt;
};

// Hue of a row's mark, -1 when it has none; the same in all three columns.
int farbton(const Editor& e, int zeile) {
    // Comparing the whole QVariant also catches a column that has a mark while the others have
    // none.
    const QVariant links = daten(e.links(), zeile, Qt::BackgroundRole);
    for (const Listenfeld* l : {e.beschreibungen(), e.absender()})
        if (daten(l, zeile, Qt::BackgroundRole) != links)
            return -2;
    return links.isValid() ? links.value<QBrush>().color().hsvHue() : -1;
}

} // namespace

class TstEditorLinkpruefung : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void menue();
    void seiteMarkieren();
    void alleSeitenUndDoppelklick();
    void eintragVerschwunden();
    void uebernehmen_data();
    void uebernehmen();
    void abbrechen();
    void geloeschtVerlaesstErgebnisse();
    void abgebrochenZaehltEintraege();

private:
    // One fleet serves the whole test class. Its hosts are created once in initTestCase, and every
    // test builds its URLs from them.
    Testflotte m_flotte;
    QString m_gut, m_tot, m_alt, m_neu, m_unklar;
    // Stays -1 until initTestCase has created the silent host.
    int m_stumm = -1;
};

void TstEditorLinkpruefung::initTestCase() {
    // Expected outcomes: /weg gives "tot" with 404, /alt is redirected to /neu and gives
    // "umgezogen" with status 200, /voll gives "unklar" with 503, and any other path is fine.
    const int h = m_flotte.neuerHost([](const QByteArray&, const QByteArray& pfad, int) {
        if (pfad == "/alt")
            return Skriptantwort{301, {"Location: /neu"}};
        return Skriptantwort{pfad == "/weg" ? 404 : pfad == "/voll" ? 503 : 200};
    });
    // A negative value means the host could not be set up; every later test would then have
    // nothing to ask.
    QVERIFY(h >= 0);
    m_gut = m_flotte.url(h, "/gut");
    m_tot = m_flotte.url(h, "/weg");
    m_alt = m_flotte.url(h, "/alt");
    m_neu = m_flotte.url(h, "/neu");
    m_unklar = m_flotte.url(h, "/voll");
    // The last field of this script makes the host hold its requests open, so a check of its links
    // only ends on timeout or on cancel.
    m_stumm = m_flotte.neuerHost([](const QByteArray&, const QByteArray&, int) {
        return Skriptantwort{200, {}, 0, true};
    });
}

void TstEditorLinkpruefung::menue() {
    Testordner ordner;
    Pruefeditor e;
    QVERIFY(e.starte());
    const QMenu* menue =
        e.w<QMenuBar>("Menueleiste")->findChild<QMenu*>("M_Links", Qt::FindDirectChildrenOnly);
    QVERIFY(menue);
    QCOMPARE(menue->title(), "&Links");
    QStringList texte;
    for (const QAction* a : menue->actions())
        texte << a->text().remove('&');
    QCOMPARE(texte, (QStringList{u"Diese Seite prüfen"_qs, u"Alle Seiten prüfen"_qs}));
    // With no page loaded, "check this page" refuses with a message and opens no progress dialog.
    e.aktion("A_DieseSeitePruefen")->trigger();
    QCOMPARE(e.dialoge.size(), 1);
    QCOMPARE(e.dialoge[0].text, u"Bitte zuerst eine Datei wählen!"_qs);
    QVERIFY(!e.fortschritt() || !e.fortschritt()->isVisible());
}

void TstEditorLinkpruefung::seiteMarkieren() {
    Testordner ordner;
    const QByteArray seite = zeigerleSeite(
        {zeigerleEintrag("Apfel", m_gut), zeigerleEintrag("Birne", m_tot), zeigerleEintrag("Kirsche", m_alt),
         zeigerleEintrag("Pflaume", m_unklar), zeigerleEintrag("Post", "mailto:post@example.org")});
    Testordner::schreibe("Musik.html", seite);
    Testordner::schreibe("Sport.html", zeigerleSeite({zeigerleEintrag("Tor", m_tot)}));
    Pruefeditor e;
    QVERIFY(e.starte());
    e.waehle("Musik.html");
    e.aktion("A_DieseSeitePruefen")->trigger();
    QVERIFY(e.fortschritt()->isVisible());
    // The maximum counts all five entries, including the mailto link, which cannot be checked.
    QCOMPARE(e.fortschritt()->findChild<QProgressBar*>()->maximum(), 5);
    QCOMPARE(e.fortschritt()->findChild<QPushButton*>("B_abbrechen")->text(), "Abbrechen");
    // While one check runs, the other check cannot be started; the action is enabled again once
    // the check finishes.
    QVERIFY(!e.aktion("A_AlleSeitenPruefen")->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return e.ergebnisse()->isVisible(); }, 10'000));
    QVERIFY(!e.fortschritt()->isVisible());
    QVERIFY(e.aktion("A_AlleSeitenPruefen")->isEnabled());

    // Red, amber, blue; the rows in order and those out of reach of a check unmarked.
    const auto markierungen = [&] {
        // Row 0 is fine and row 4 cannot be checked, so neither gets a mark. The hue ranges then
        // take rows 1 to 3 as red, blue and amber, which stand for dead, moved and unclear.
        QCOMPARE(farbton(e, 0), -1);
        QVERIFY2(farbton(e, 1) <= 10 || farbton(e, 1) >= 350, qPrintable(QString::number(farbton(e, 1))));
        QVERIFY2(farbton(e, 2) >= 200 && farbton(e, 2) <= 240, qPrintable(QString::number(farbton(e, 2))));
        QVERIFY2(farbton(e, 3) >= 30 && farbton(e, 3) <= 50, qPrintable(QString::number(farbton(e, 3))));
        QCOMPARE(farbton(e, 4), -1);
    };
    markierungen();
    // Each kind of result is read from a different list, showing that all three columns carry the
    // same hint.
    QCOMPARE(hinweis(e.links(), 1), "tot\nStatus: 404\nEndadresse: " + m_tot);
    QCOMPARE(hinweis(e.beschreibungen(), 2), "umgezogen\nStatus: 200\nEndadresse: " + m_neu);
    QCOMPARE(hinweis(e.absender(), 3), "unklar\nStatus: 503\nEndadresse: " + m_unklar);
    QCOMPARE(hinweis(e.links(), 0), QString());

    // Only rows that have a problem get a table row: 3 of the 5 entries, without Apfel and Post.
    QCOMPARE(e.tabellenSpalte(ErgebnisFenster::Seite), QStringList(3, "Musik.html"));
    QCOMPARE(e.tabellenSpalte(ErgebnisFenster::Beschreibung), (QStringList{"Birne", "Kirsche", "Pflaume"}));
    QCOMPARE(e.tabellenSpalte(ErgebnisFenster::Link), (QStringList{m_tot, m_alt, m_unklar}));
    QCOMPARE(e.tabellenSpalte(ErgebnisFenster::Ergebnis), (QStringList{"tot", "umgezogen", "unklar"}));
    QCOMPARE(e.tabellenSpalte(ErgebnisFenster::Status), (QStringList{"404", "200", "503"}));
    QCOMPARE(e.tabellenSpalte(ErgebnisFenster::Endadresse), (QStringList{m_tot, m_neu, m_unklar}));
    // The summary counts every entry; the mailto link is listed as "nicht prüfbar".
    QVERIFY(e.ergebnisse()
                ->findChild<QLabel*>("L_zusammenfassung")
                ->text()
                .startsWith(
                    u"5 Links auf 1 Seite: 1 in Ordnung, 1 umgezogen, 1 tot, 1 unklar, 1 nicht prüfbar"_qs));

    // Sorted by a click on a column's head, numbers as numbers.
    QHeaderView* kopf = e.tabelle()->horizontalHeader();
    // Statuses 200, 404 and 503 sort as numbers, giving Kirsche, Birne and Pflaume.
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                      QPoint(kopf->sectionViewportPosition(ErgebnisFenster::Status) + 5, kopf->height() / 2));
    QCOMPARE(e.tabellenSpalte(ErgebnisFenster::Beschreibung), (QStringList{"Kirsche", "Birne", "Pflaume"}));
    // With no row chosen yet, "übernehmen" is disabled.
    QCOMPARE(e.uebernehmen()->isEnabled(), false);
    // The checkbox hides every row except the dead ones, leaving only Birne.
    QTest::mouseClick(e.ergebnisse()->findChild<QCheckBox*>("CB_nurTote"), Qt::LeftButton);
    QStringList sichtbar;
    for (int r = 0; r < e.tabelle()->rowCount(); ++r)
        if (!e.tabelle()->isRowHidden(r))
            sichtbar << e.tabelle()->item(r, ErgebnisFenster::Beschreibung)->text();
    QCOMPARE(sichtbar, QStringList{"Birne"});

    // The marks stay with the links when the page is read again; the check wrote nothing.
    e.waehle("Sport.html");
    // Tor on Sport has the same dead link as Birne, so it is marked red although Sport itself was
    // not part of the check.
    QVERIFY2(farbton(e, 0) <= 10 || farbton(e, 0) >= 350, "a checked link is marked on every page");
    e.waehle("Musik.html");
    markierungen();
    QCOMPARE(Testordner::lies("Musik.html"), seite);
    QVERIFY(e.dialoge.isEmpty());
}

void TstEditorLinkpruefung::alleSeitenUndDoppelklick() {
    Testordner ordner;
    Testordner::schreibe("_rubriken.txt", "Musik\r\nSport\r\n");
    Testordner::schreibe("Musik.html", zeigerleSeite({zeigerleEintrag("Apfel", m_gut)}));
    QStringList sport;
    // Thirty good entries push Tor down to row 30, below the visible area of the lists, so the
    // double click has to scroll to reach it.
    for (int i = 0; i < 30; ++i)
        sport << zeigerleEintrag(QStringLiteral("Ball %1").arg(i, 2, 10, QChar('0')), m_gut);
    sport << zeigerleEintrag("Tor", m_tot);
    Testordner::schreibe("Sport.html", zeigerleSeite(sport));
    Pruefeditor e;
    QVERIFY(e.starte());
    e.waehle("Musik.html");
    // "Alle Seiten" checks every page in the category file, not only the one that is loaded.
    QVERIFY(e.pruefe("A_AlleSeitenPruefen"));
    QCOMPARE(e.tabellenSpalte(ErgebnisFenster::Seite), QStringList{"Sport.html"});
    e.doppelklick(0);

    // The page is loaded and the entry selected in all three columns, scrolled into view.
    QCOMPARE(e.dateien()->currentText(), "Sport.html");
    for (Listenfeld* l : {e.links(), e.beschreibungen(), e.absender()}) {
        // Row 30, Tor, is selected in each list and lies within the visible rect.
        QCOMPARE(auswahl(l), 30);
        QVERIFY(l->viewport()->rect().contains(rechteck(l, 30).center()));
    }
    QCOMPARE(e.eLink()->text(), m_tot);
    QCOMPARE(e.eBeschreibung()->text(), "Tor");
    QVERIFY(farbton(e, 30) <= 10 || farbton(e, 30) >= 350);
    // "Löschen" is one click away.
    e.frage()->setChecked(false);
    e.druecke("B_Loeschen");
    // Tor is gone, and the page is rewritten by the admin form with the first 30 entries.
    QCOMPARE(Testordner::lies("Sport.html"), adminSeite(sport.mid(0, 30)));
    QVERIFY(e.dialoge.isEmpty());
}

void TstEditorLinkpruefung::eintragVerschwunden() {
    Testordner ordner;
    // A description that anyone may have written: the table and the message show its beginning.
    const QString birne = u"Birne "_qs + QString(1000, u'b');
    Testordner::schreibe("Musik.html",
                         zeigerleSeite({zeigerleEintrag("Apfel", m_gut), zeigerleEintrag(birne, m_tot)}));
    Pruefeditor e;
    QVERIFY(e.starte());
    e.waehle("Musik.html");
    QVERIFY(e.pruefe("A_DieseSeitePruefen"));
    const auto* zellen = qobject_cast<const QStyledItemDelegate*>(e.tabelle()->itemDelegate());
    QVERIFY(zellen);
    const QVariant beschreibung = e.tabelle()->item(0, ErgebnisFenster::Beschreibung)->data(Qt::DisplayRole);
    QCOMPARE(beschreibung.toString(), birne);
    // The cell keeps the full text as data, but its delegate displays the first 500 characters
    // followed by an ellipsis.
    QCOMPARE(zellen->displayText(beschreibung, QLocale()), birne.left(500) + u'…');
    // Another program removes the entry after the check.
    Testordner::schreibe("Musik.html", zeigerleSeite({zeigerleEintrag("Apfel", m_gut)}));
    e.doppelklick(0);
    QCOMPARE(e.dialoge.size(), 1);
    // The message shortens the description to 60 characters, "Birne " plus 54 b, followed by an
    // ellipsis.
    QCOMPARE(e.dialoge[0].text, u"Der Eintrag \"Birne "_qs + QString(54, u'b') +
                                    u"…\" steht nicht mehr auf der Seite Musik.html."_qs);
    // The double click rereads the page, so the editor shows the file as it is now.
    QCOMPARE(e.spalte(e.beschreibungen()), QStringList{"Apfel"});
    QCOMPARE(auswahl(e.links()), -1);
    // The row that no longer leads to an entry is removed from the table.
    QCOMPARE(e.tabelle()->rowCount(), 0);
}

void TstEditorLinkpruefung::uebernehmen_data() {
    QTest::addColumn<bool>("rueckfragen");
    QTest::addColumn<bool>("antwort");
    QTest::newRow("Rückfrage, Ja") << true << true;
    QTest::newRow("Rückfrage, Nein") << true << false;
    // Without a confirmation question the answer is never asked, so its value does not matter.
    QTest::newRow("ohne Rückfrage") << false << false;
}

void TstEditorLinkpruefung::uebernehmen() {
    QFETCH(bool, rueckfragen);
    QFETCH(bool, antwort);
    Testordner ordner;
    const QString apfel = zeigerleEintrag("Apfel", m_gut);
    const QString birne = zeigerleEintrag("Birne", m_tot);
    const QByteArray seite = zeigerleSeite({apfel, birne, zeigerleEintrag("Kirsche", m_alt)});
    Testordner::schreibe("Musik.html", seite);
    Pruefeditor e;
    QVERIFY(e.starte());
    e.frage()->setChecked(rueckfragen);
    e.antwort = antwort;
    e.waehle("Musik.html");
    QVERIFY(e.pruefe("A_DieseSeitePruefen"));
    // A dead link has no new address to take over, so "übernehmen" stays disabled.
    e.waehleErgebnis(e.zeileMit("Birne"));
    QVERIFY(!e.uebernehmen()->isEnabled());
    e.waehleErgebnis(e.zeileMit("Kirsche"));
    QVERIFY(e.uebernehmen()->isEnabled());
    QTest::mouseClick(e.uebernehmen(), Qt::LeftButton);

    QCOMPARE(e.dialoge.size(), rueckfragen ? 1 : 0);
    if (rueckfragen)
        QCOMPARE(e.dialoge[0].text, QString("Link wird KORRIGIERT!\nKorrigieren und Speichern?"));
    // The file is written when the answer is yes, or when no question is asked at all.
    const bool geschrieben = antwort || !rueckfragen;
    if (geschrieben) {
        // Kirsche's link is replaced by its final address, and the rewritten entry carries the
        // admin sender.
        QCOMPARE(Testordner::lies("Musik.html"),
                 adminSeite({apfel, birne, adminEintrag("Kirsche", m_neu, adminAbsender)}));
        QCOMPARE(e.spalte(e.links()), (QStringList{m_gut, m_tot, m_neu}));
        QCOMPARE(farbton(e, 2), -1); // the new link was not checked
        QCOMPARE(e.tabelle()->item(e.zeileMit("Kirsche"), ErgebnisFenster::Ergebnis)->text(),
                 u"umgezogen, übernommen"_qs);
        // Once taken over, the row cannot be taken over a second time.
        QVERIFY(!e.uebernehmen()->isEnabled());
    } else {
        QCOMPARE(Testordner::lies("Musik.html"), seite);
        QVERIFY(e.uebernehmen()->isEnabled());
    }
    // Birne's red mark remains in every row of the data.
    QVERIFY(farbton(e, 1) <= 10 || farbton(e, 1) >= 350);
}

void TstEditorLinkpruefung::abbrechen() {
    Testordner ordner;
    QStringList eintraege;
    for (int i = 0; i < 4; ++i)
        eintraege << zeigerleEintrag(QStringLiteral("Still %1").arg(i),
                                     m_flotte.url(m_stumm, QStringLiteral("/%1").arg(i)));
    Testordner::schreibe("Musik.html", zeigerleSeite(eintraege));
    Pruefeditor e;
    // A long time limit, set after the constructor, ensures the check ends by the cancel and not
    // by a timeout. The destructor still restores the old value.
    LinkpruefungImEditor::einstellungen().zeitlimitMs = 10'000;
    QVERIFY(e.starte());
    e.waehle("Musik.html");
    // The fleet counts open connections; the check should add exactly one to the silent host.
    const int vorher = m_flotte.offen();
    e.aktion("A_DieseSeitePruefen")->trigger();
    // Only one connection is opened at first, although there are four links to the same host.
    QTRY_COMPARE(m_flotte.offen(), vorher + 1);
    QElapsedTimer uhr;
    uhr.start();
    QTest::mouseClick(e.fortschritt()->findChild<QPushButton*>("B_abbrechen"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!e.fortschritt()->isVisible() && e.ergebnisse()->isVisible(), 1000);
    // Cancelling must close the open connection as well, and within one second of the click.
    QTRY_COMPARE_WITH_TIMEOUT(m_flotte.offen(), vorher, 1000);
    QVERIFY(uhr.elapsed() < 1000);
    QVERIFY(e.ergebnisse()
                ->findChild<QLabel*>("L_zusammenfassung")
                ->text()
                .startsWith("Abgebrochen nach 0 von 4 Links."));
    // No link was answered, so the table stays empty and the summary reads 0 of 4.
    QCOMPARE(e.tabelle()->rowCount(), 0);
    QVERIFY(e.aktion("A_DieseSeitePruefen")->isEnabled());
}

// Entries deleted or corrected after the check leave the results window and its figures; the
// window numbers its rows as before, so the rows left still lead to their entries.
void TstEditorLinkpruefung::geloeschtVerlaesstErgebnisse() {
    Testordner ordner;
    const QString apfel = zeigerleEintrag("Apfel", m_gut);
    const QString birne = zeigerleEintrag("Birne", m_tot);
    const QString kirsche = zeigerleEintrag("Kirsche", m_unklar);
    const QString pflaume = zeigerleEintrag("Pflaume", m_tot);
    // Birne appears twice, as rows 1 and 2 in the editor, but it is checked as one link.
    Testordner::schreibe("Musik.html", zeigerleSeite({apfel, birne, birne, kirsche, pflaume}));
    Pruefeditor e;
    QVERIFY(e.starte());
    e.frage()->setChecked(false);
    e.waehle("Musik.html");
    QVERIFY(e.pruefe("A_DieseSeitePruefen"));
    const QLabel* zusammenfassung = e.ergebnisse()->findChild<QLabel*>("L_zusammenfassung");
    // The total counts entries, not links: 5 entries, 3 of them dead, because both Birne entries
    // count.
    QCOMPARE(zusammenfassung->text(),
             "5 Links auf 1 Seite: 1 in Ordnung, 0 umgezogen, 3 tot, 1 unklar, 0 nicht prüfbar");
    QCOMPARE(e.tabellenSpalte(ErgebnisFenster::Beschreibung),
             (QStringList{"Birne", "Birne", "Kirsche", "Pflaume"}));

    // One of two equal entries goes; the other stays.
    e.doppelklick(1);
    QCOMPARE(auswahl(e.links()), 2);
    e.druecke("B_Loeschen");
    QCOMPARE(e.tabellenSpalte(ErgebnisFenster::Beschreibung), (QStringList{"Birne", "Kirsche", "Pflaume"}));
    QCOMPARE(zusammenfassung->text(),
             "4 Links auf 1 Seite: 1 in Ordnung, 0 umgezogen, 2 tot, 1 unklar, 0 nicht prüfbar");

    // A link corrected by hand is no longer the one the check found unclear.
    e.doppelklick(e.zeileMit("Kirsche"));
    // Setting a link that works by hand removes the row and the count of "unklar" drops from 1 to
    // 0.
    e.eLink()->setText(m_gut);
    e.druecke("E_Eintragen");
    QCOMPARE(e.tabellenSpalte(ErgebnisFenster::Beschreibung), (QStringList{"Birne", "Pflaume"}));
    QCOMPARE(zusammenfassung->text(),
             "3 Links auf 1 Seite: 1 in Ordnung, 0 umgezogen, 2 tot, 0 unklar, 0 nicht prüfbar");

    // After the rows above it were removed, zeileMit still finds Pflaume, and the double click
    // still reaches the right entry.
    e.doppelklick(e.zeileMit("Pflaume"));
    QCOMPARE(e.eBeschreibung()->text(), "Pflaume");
    e.druecke("B_Loeschen");
    // The file keeps Apfel, one Birne and the corrected Kirsche, rewritten by the admin form.
    QCOMPARE(Testordner::lies("Musik.html"),
             adminSeite({apfel, birne, adminEintrag("Kirsche", m_gut, adminAbsender)}));
    QCOMPARE(e.tabellenSpalte(ErgebnisFenster::Beschreibung), QStringList{"Birne"});
    QVERIFY(e.dialoge.isEmpty());
}

// Cancelled, the figures count the same things: the entries whose links were asked, of all the
// entries, on the pages they stand on. A link on three entries counts three times.
void TstEditorLinkpruefung::abgebrochenZaehltEintraege() {
    Testordner ordner;
    Testordner::schreibe("_rubriken.txt", "Musik\r\nSport\r\nLeer\r\n");
    Testordner::schreibe("Musik.html",
                         zeigerleSeite({zeigerleEintrag("Apfel 1", m_gut), zeigerleEintrag("Apfel 2", m_gut),
                                        zeigerleEintrag("Apfel 3", m_gut),
                                        zeigerleEintrag("Still 0", m_flotte.url(m_stumm, "/0"))}));
    Testordner::schreibe("Sport.html", zeigerleSeite({zeigerleEintrag("Still 1", m_flotte.url(m_stumm, "/1")),
                                                      zeigerleEintrag("Tor", m_tot)}));
    Testordner::schreibe("Leer.html", zeigerleSeite({}));
    Pruefeditor e;
    // A long time limit keeps the silent host's request open until the cancel.
    LinkpruefungImEditor::einstellungen().zeitlimitMs = 10'000;
    QVERIFY(e.starte());
    // "Alle Seiten" runs even though no page is loaded.
    e.aktion("A_AlleSeitenPruefen")->trigger();
    // Both links of the answering host asked; the silent host holds its first.
    const auto* balken = e.fortschritt()->findChild<QProgressBar*>("PB_fortschritt");
    // The answering host's two distinct links have been answered, while the silent host's first
    // request stays open.
    QTRY_COMPARE_WITH_TIMEOUT(balken->value(), 2, 5000);
    QTest::mouseClick(e.fortschritt()->findChild<QPushButton*>("B_abbrechen"), Qt::LeftButton);
    QTRY_VERIFY(e.ergebnisse()->isVisible());
    // Worked out: m_gut stands on 3 Apfel entries and m_tot on Tor, so 4 of the 6 entries were
    // asked, on Musik and Sport. Leer adds no entries, and the two silent entries are not counted.
    QCOMPARE(
        e.ergebnisse()->findChild<QLabel*>("L_zusammenfassung")->text(),
        "Abgebrochen nach 4 von 6 Links. 4 Links auf 2 Seiten: 3 in Ordnung, 0 umgezogen, 1 tot, 0 unklar, 0 "
        "nicht prüfbar");
    // Of the counted entries, only Tor has a problem, so the table shows only Tor.
    QCOMPARE(e.tabellenSpalte(ErgebnisFenster::Beschreibung), QStringList{"Tor"});
}

QTEST_MAIN(TstEditorLinkpruefung)
#include "tst_editor_linkpruefung.moc"
