// The link-entry window driven through its controls in a scratch site folder.

#include "fensterlauf.h"

#include "dateifehler.h"
#include "sperre.h"

#include <QApplication>
#include <QDir>

using Art = gui::Dialog::Art;

namespace {

const QByteArray musikSeite = unterseite("Musik", {eintrag("Bravo", "https://b.example/", "Bravo"),
                                                   "<p>von Hand</p>", "<LI>gross geschrieben, kein Eintrag",
                                                   eintrag("Delta", "https://d.example/", "Delta")});

QStringList seitenImOrdner() {
    return QDir().entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

} // namespace

class TestFenster : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void fenster();
    void start_data();
    void start();
    void bestehendeSeiteBleibt();
    void startNurEinmal();
    void ungueltigerRubrikname();
    void rubrikenFehlen_data();
    void rubrikenFehlen();
    void eintragen_data();
    void eintragen();
    void geloeschteSeiteNeuAngelegt();
    void fehlendeFelder_data();
    void fehlendeFelder();
    void seiteGesperrt();
    void vorschau();
    void oeffnen_data();
    void oeffnen();
    void hilfeFehlt_data();
    void hilfeFehlt();
    void absenderNachEintrag();
    void beenden();
    void breiter();
    void enterTraegtEin_data();
    void enterTraegtEin();
    void tasten_data();
    void tasten();
};

void TestFenster::fenster() {
    const QFont anwendung = QGuiApplication::font();
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    linkentry::TForm1* f = lauf.form.get();
    // The form's font is the application's only while its controls are made: boxes and
    // tooltips keep the application's.
    QCOMPARE(QGuiApplication::font(), anwendung);
    QCOMPARE(f->size(), QSize(784, 174));
    QCOMPARE(f->minimumSize(), f->size());
    QCOMPARE(f->maximumSize(), QSize(QWIDGETSIZE_MAX, 174));
    QVERIFY(f->windowFlags() & Qt::WindowStaysOnTopHint);

    struct Soll {
        const char* name;
        QRect geometrie;
        int pixel;
    };
    for (const Soll& s :
         {Soll{"E_link", {1, 24, 777, 21}, 11}, Soll{"E_text", {0, 80, 554, 21}, 11},
          Soll{"CB_rubrik", {561, 80, 217, 21}, 11}, Soll{"B_link_eintragen", {561, 112, 121, 33}, 16},
          Soll{"B_beenden", {689, 112, 89, 33}, 16}, Soll{"B_hilfe", {721, 0, 57, 20}, 11}}) {
        QCOMPARE(lauf.kind(s.name)->geometry(), s.geometrie);
        QCOMPARE(lauf.kind(s.name)->font().pixelSize(), s.pixel);
    }
    for (const Soll& s : {Soll{"L_text1", {1, 0, 0, 0}, 13}, Soll{"L_text2", {1, 56, 0, 0}, 13},
                          Soll{"L_text4", {561, 56, 0, 0}, 13}, Soll{"L_text3", {1, 112, 0, 0}, 13},
                          Soll{"L_link", {1, 136, 0, 0}, 16}}) {
        QCOMPARE(lauf.label(s.name)->pos(), s.geometrie.topLeft());
        QCOMPARE(lauf.label(s.name)->font().pixelSize(), s.pixel);
        if (!lauf.label(s.name)->text().isEmpty())
            QCOMPARE(lauf.label(s.name)->size(), lauf.label(s.name)->sizeHint());
    }
    QCOMPARE(lauf.label("L_text4")->text(), QStringLiteral("Hier bitte eine Rubrik auswählen!"));
    QCOMPARE(lauf.label("L_absender")->geometry().right(), 777);
    QCOMPARE(lauf.label("L_absender")->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(lauf.label("L_link")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QVERIFY(lauf.label("L_link")->font().underline());
    QCOMPARE(lauf.label("L_link")->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!lauf.rubrik()->isEditable());

    QCOMPARE(f->focusWidget(), lauf.kind("E_link"));
    QStringList reihenfolge;
    for (QWidget* w = lauf.kind("E_link")->nextInFocusChain(); w != lauf.kind("E_link");
         w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            reihenfolge << w->objectName();
    QCOMPARE(reihenfolge, QStringList({"E_text", "CB_rubrik", "B_link_eintragen", "B_beenden", "B_hilfe"}));
}

void TestFenster::start_data() {
    QTest::addColumn<QByteArray>("rubriken");
    QTest::addColumn<QByteArray>("neuGeschrieben");
    QTest::addColumn<QList<QByteArray>>("uebersicht");
    QTest::addColumn<QStringList>("seiten");

    QTest::newRow("sorted, blank lines dropped")
        << QByteArray("B\r\n\r\na\r\n   \r\nC") << QByteArray("a\r\nB\r\nC\r\n")
        << QList<QByteArray>{"<a href=\"a.html\">a</a><br>", "<a href=\"B.html\">B</a><br>",
                             "<a href=\"C.html\">C</a><br>"}
        << QStringList{"a.html", "B.html", "C.html"};
    QTest::newRow("control characters count as blank")
        << QByteArray("x\n\t\n \x01 \n") << QByteArray("x\r\n")
        << QList<QByteArray>{"<a href=\"x.html\">x</a><br>"} << QStringList{"x.html"};
    QTest::newRow("numbered groups") << QByteArray("Kunst\n2 Gamma\n1 Beta\nKultur\n1 Alpha\n")
                                     << QByteArray("1 Alpha\r\n1 Beta\r\n2 Gamma\r\nKultur\r\nKunst\r\n")
                                     << QList<QByteArray>{"<a href=\"1 Alpha.html\">1 Alpha</a><br>",
                                                          "<a href=\"1 Beta.html\">1 Beta</a><br>",
                                                          "<br>",
                                                          "<a href=\"2 Gamma.html\">2 Gamma</a><br>",
                                                          "<a href=\"Kultur.html\">Kultur</a><br>",
                                                          "<a href=\"Kunst.html\">Kunst</a><br>"}
                                     << QStringList{"1 Alpha.html", "1 Beta.html", "2 Gamma.html",
                                                    "Kultur.html", "Kunst.html"};
    QTest::newRow("trailing blank kept")
        << QByteArray("Musik \r\n") << QByteArray("Musik \r\n")
        << QList<QByteArray>{"<a href=\"Musik .html\">Musik </a><br>"} << QStringList{"Musik .html"};
    QTest::newRow("same name twice") << QByteArray("Musik\r\nMusik\r\n") << QByteArray("Musik\r\nMusik\r\n")
                                     << QList<QByteArray>{"<a href=\"Musik.html\">Musik</a><br>",
                                                          "<a href=\"Musik.html\">Musik</a><br>"}
                                     << QStringList{"Musik.html"};
    QTest::newRow("umlaut") << QByteArray("K\xFC"
                                          "che\r\n")
                            << QByteArray("K\xFC"
                                          "che\r\n")
                            << QList<QByteArray>{"<a href=\"K\xFC"
                                                 "che.html\">K\xFC"
                                                 "che</a><br>"}
                            << QStringList{QStringLiteral("Küche.html")};
    QTest::newRow("empty list") << QByteArray() << QByteArray() << QList<QByteArray>{} << QStringList{};
}

void TestFenster::start() {
    QFETCH(QByteArray, rubriken);
    QFETCH(QByteArray, neuGeschrieben);
    QFETCH(QList<QByteArray>, uebersicht);
    QFETCH(QStringList, seiten);

    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", rubriken);
    QVERIFY(lauf.starten());

    QCOMPARE(Testordner::lies("_rubriken.txt"), neuGeschrieben);
    QCOMPARE(Testordner::lies("index.html"), datei(kopf(true, "") + uebersicht + fuss));
    QVERIFY(Testordner::istSchreibgeschuetzt("index.html"));
    QStringList erwarteteSeiten = seiten;
    erwarteteSeiten << QStringLiteral("index.html");
    erwarteteSeiten.sort();
    QCOMPARE(seitenImOrdner(), erwarteteSeiten);
    for (const QString& seite : seiten) {
        QCOMPARE(Testordner::lies(seite), platzhalterSeite(""));
        QVERIFY(Testordner::istSchreibgeschuetzt(seite));
    }
    QVERIFY(lauf.dialoge.isEmpty());

    // Idle: the selector holds the rewritten list with nothing picked.
    QStringList zeilen = pages::zeilenAusBytes(neuGeschrieben);
    QCOMPARE(lauf.rubrikEintraege(), zeilen);
    QCOMPARE(lauf.rubrik()->currentIndex(), -1);
    QCOMPARE(lauf.rubrik()->currentText(), QString());
    QCOMPARE(lauf.label("L_link")->text(), QString());
    QCOMPARE(lauf.label("L_absender")->text(), QStringLiteral("Absender: u1 an PC7"));
    QCOMPARE(lauf.form->absenderText(), QStringLiteral("Absender: u1 an PC7"));
}

void TestFenster::bestehendeSeiteBleibt() {
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\nSport\r\n");
    Testordner::schreibe("Musik.html", musikSeite);
    QVERIFY(lauf.starten());
    QCOMPARE(Testordner::lies("Musik.html"), musikSeite);
    QVERIFY(Testordner::istSchreibgeschuetzt("Musik.html"));
    QCOMPARE(Testordner::lies("Sport.html"), platzhalterSeite(""));
}

void TestFenster::startNurEinmal() {
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    QVERIFY(Testordner::entferne("index.html"));
    QVERIFY(Testordner::entferne("Musik.html"));
    QEvent aktiv(QEvent::WindowActivate);
    QApplication::sendEvent(lauf.form.get(), &aktiv);
    lauf.form->hide();
    lauf.form->show();
    QTest::qWait(100);
    QVERIFY(!QFile::exists("index.html"));
    QVERIFY(!QFile::exists("Musik.html"));
}

void TestFenster::ungueltigerRubrikname() {
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "A\r\nB/x\r\nC\r\n");
    QVERIFY(lauf.starten());
    // Said once, as a message; the categories after it still get their pages.
    QCOMPARE(lauf.dialoge.size(), 1);
    QCOMPARE(lauf.dialoge.first().art, Art::Nachricht);
    QCOMPARE(lauf.dialoge.first().titel, QStringLiteral("Zeigerle 1.0"));
    QCOMPARE(lauf.dialoge.first().text,
             u"Diese Rubriken werden übergangen, weil ihr Name nicht als Dateiname taugt: „B/x“."_qs);
    QCOMPARE(lauf.rubrikEintraege(), QStringList({"A", "C"}));
    QCOMPARE(seitenImOrdner(), QStringList({"A.html", "C.html", "index.html"}));
    QCOMPARE(Testordner::lies("_rubriken.txt"), QByteArray("A\r\nB/x\r\nC\r\n"));
    QVERIFY(lauf.form->isVisible());
}

void TestFenster::rubrikenFehlen_data() {
    QTest::addColumn<bool>("mitHilfe");
    QTest::newRow("help page there") << true;
    QTest::newRow("no help page") << false;
}

void TestFenster::rubrikenFehlen() {
    QFETCH(bool, mitHilfe);
    Fensterlauf lauf;
    if (mitHilfe)
        Testordner::schreibe("_hilfe.html", "<html></html>\r\n");
    QVERIFY(lauf.starten());
    QStringList meldungen{"Datei _rubriken.txt fehlt!"};
    if (!mitHilfe)
        meldungen << u"Die Hilfeseite _hilfe.html fehlt im Ordner %1."_qs.arg(
            QDir::toNativeSeparators(QDir::currentPath()));
    QCOMPARE(lauf.texte(Art::Nachricht), meldungen);
    QCOMPARE(lauf.dialoge.size(), meldungen.size());
    QCOMPARE(lauf.dialoge.first().titel, QStringLiteral("Zeigerle 1.0"));
    QCOMPARE(lauf.geoeffnet, mitHilfe ? QStringList{"_hilfe.html"} : QStringList{});
    QVERIFY(!lauf.form->isVisible());
    QCOMPARE(Testordner::lies("_rubriken.txt"), QByteArray());
    QCOMPARE(Testordner::lies("index.html"), datei(kopf(true, "") + fuss));
    QCOMPARE(seitenImOrdner(),
             (mitHilfe ? QStringList{"_hilfe.html", "index.html"} : QStringList{"index.html"}));

    // The next start finds the empty list and says nothing.
    lauf.dialoge.clear();
    lauf.geoeffnet.clear();
    QVERIFY(lauf.starten());
    QVERIFY(lauf.dialoge.isEmpty());
    QVERIFY(lauf.geoeffnet.isEmpty());
    QVERIFY(lauf.form->isVisible());
    QCOMPARE(lauf.rubrik()->count(), 0);
}

void TestFenster::eintragen_data() {
    QTest::addColumn<QByteArray>("vorher"); // empty: the placeholder of the start-up
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QByteArray>>("eintraege");

    QTest::newRow("into the placeholder page")
        << QByteArray() << "https://a.example/"
        << "Alpha" << QList<QByteArray>{eintrag("Alpha", "https://a.example/", "Alpha")};
    QTest::newRow("sorted place, hand-made lines dropped")
        << musikSeite << "https://c.example/"
        << "Charlie"
        << QList<QByteArray>{eintrag("Bravo", "https://b.example/", "Bravo"),
                             eintrag("Charlie", "https://c.example/", "Charlie"),
                             eintrag("Delta", "https://d.example/", "Delta")};
    QTest::newRow("leading blanks sort first")
        << musikSeite << "https://z.example/"
        << "  Zulu"
        << QList<QByteArray>{eintrag("  Zulu", "https://z.example/", "  Zulu"),
                             eintrag("Bravo", "https://b.example/", "Bravo"),
                             eintrag("Delta", "https://d.example/", "Delta")};
    QTest::newRow("same entry again differs by its stamp")
        << unterseite("Musik", {eintrag("Alpha", "https://a.example/", "Alpha", "14.12.2026 08:00:00")})
        << "https://a.example/"
        << "Alpha"
        << QList<QByteArray>{eintrag("Alpha", "https://a.example/", "Alpha", "14.12.2026 08:00:00"),
                             eintrag("Alpha", "https://a.example/", "Alpha")};
    QTest::newRow("key cut at 20 characters")
        << QByteArray() << "/home/u1/Notizen.txt"
        << "Eine lange Beschreibung der Datei"
        << QList<QByteArray>{
               eintrag("Eine lange Beschreib", "/home/u1/Notizen.txt", "Eine lange Beschreibung der Datei")};
    QTest::newRow("one letter each") << QByteArray() << "x"
                                     << "y" << QList<QByteArray>{eintrag("y", "x", "y")};
    QTest::newRow("one blank each") << QByteArray() << " "
                                    << " " << QList<QByteArray>{eintrag(" ", " ", " ")};
    QTest::newRow("markup written escaped")
        << QByteArray() << "https://q.example/?a=1&b=2"
        << "Sag \"<b>\""
        << QList<QByteArray>{eintrag("Sag &quot;&lt;b&gt;&quot;" + QByteArray(11, ' '),
                                     "https://q.example/?a=1&amp;b=2", "Sag &quot;&lt;b&gt;&quot;")};
    QTest::newRow("umlaut in one byte") << QByteArray() << "https://k.example/" << QStringLiteral("Küche")
                                        << QList<QByteArray>{eintrag("K\xFC"
                                                                     "che",
                                                                     "https://k.example/",
                                                                     "K\xFC"
                                                                     "che")};
}

void TestFenster::eintragen() {
    QFETCH(QByteArray, vorher);
    QFETCH(QString, link);
    QFETCH(QString, text);
    QFETCH(QList<QByteArray>, eintraege);

    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\nSport\r\n");
    if (!vorher.isEmpty())
        Testordner::schreibe("Musik.html", vorher);
    QVERIFY(lauf.starten());
    const QByteArray index = Testordner::lies("index.html");
    QVERIFY(Testordner::istSchreibgeschuetzt("Musik.html"));

    lauf.tippe("E_link", link);
    lauf.tippe("E_text", text);
    QVERIFY(lauf.waehle("Musik"));
    lauf.klicke("B_link_eintragen");

    QCOMPARE(lauf.texte(Art::Fehler), QStringList());
    QCOMPARE(lauf.texte(Art::Nachricht), QStringList{"Link wurde eingetragen. Danke!"});
    QCOMPARE(Testordner::lies("Musik.html"), unterseite("Musik", eintraege));
    QVERIFY(Testordner::istSchreibgeschuetzt("Musik.html"));
    QCOMPARE(Testordner::lies("Sport.html"), platzhalterSeite(""));
    QCOMPARE(Testordner::lies("index.html"), index);

    QCOMPARE(lauf.feld("E_link")->text(), QString());
    QCOMPARE(lauf.feld("E_text")->text(), QString());
    QCOMPARE(lauf.label("L_link")->text(), QString());
    QCOMPARE(lauf.rubrik()->currentIndex(), -1);
    QCOMPARE(lauf.rubrik()->currentText(), QString());
}

void TestFenster::geloeschteSeiteNeuAngelegt() {
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\nSport\r\nWetter\r\n");
    QVERIFY(lauf.starten());
    QVERIFY(Testordner::entferne("Sport.html"));
    // A page made writable meanwhile is read-only again after the entry, and keeps its bytes.
    const QByteArray wetter = Testordner::lies("Wetter.html");
    QVERIFY(QFile::setPermissions("Wetter.html", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    lauf.tippe("E_link", "x");
    lauf.tippe("E_text", "y");
    QVERIFY(lauf.waehle("Musik"));
    lauf.klicke("B_link_eintragen");
    // Named after the category picked at that moment, not after its own.
    QCOMPARE(Testordner::lies("Sport.html"), platzhalterSeite("Musik"));
    QVERIFY(Testordner::istSchreibgeschuetzt("Sport.html"));
    QCOMPARE(Testordner::lies("Wetter.html"), wetter);
    // Its other rights as they were; Windows has only the read-only attribute.
#ifndef Q_OS_WIN
    QCOMPARE(QFile::permissions("Wetter.html") & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::ReadGroup);
#endif
}

void TestFenster::fehlendeFelder_data() {
    QTest::addColumn<bool>("mitRubrik");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("text");
    QTest::newRow("no category") << false << "x"
                                 << "y";
    QTest::newRow("no link") << true << ""
                             << "y";
    QTest::newRow("no description") << true << "x"
                                    << "";
    QTest::newRow("nothing") << false << ""
                             << "";
}

void TestFenster::fehlendeFelder() {
    QFETCH(bool, mitRubrik);
    QFETCH(QString, link);
    QFETCH(QString, text);

    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    const QByteArray seite = Testordner::lies("Musik.html");
    lauf.tippe("E_link", link);
    lauf.tippe("E_text", text);
    if (mitRubrik)
        QVERIFY(lauf.waehle("Musik"));
    lauf.klicke("B_link_eintragen");

    QCOMPARE(lauf.dialoge.size(), 1);
    QCOMPARE(lauf.dialoge.first().art, Art::Nachricht);
    QCOMPARE(lauf.dialoge.first().titel, QStringLiteral("Zeigerle 1.0"));
    QCOMPARE(lauf.dialoge.first().text, QStringLiteral("Bitte alle Felder ausfüllen!"));
    QCOMPARE(Testordner::lies("Musik.html"), seite);
    QCOMPARE(lauf.feld("E_link")->text(), link);
    QCOMPARE(lauf.feld("E_text")->text(), text);
    QCOMPARE(lauf.rubrik()->currentIndex(), mitRubrik ? 0 : -1);
    QCOMPARE(lauf.label("L_absender")->text(), QStringLiteral("Absender: u1 an PC7"));
}

void TestFenster::seiteGesperrt() {
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    const QByteArray seite = Testordner::lies("Musik.html");
    const int wartezeit = pages::SeitenSperre::wartezeit();
    pages::SeitenSperre::setzeWartezeit(100);
    {
        // Another writer holds the page for longer than the wait.
        const pages::SeitenSperre anderer(QStringLiteral("Musik.html"));
        lauf.tippe("E_link", "x");
        lauf.tippe("E_text", "y");
        QVERIFY(lauf.waehle("Musik"));
        lauf.klicke("B_link_eintragen");
    }
    pages::SeitenSperre::setzeWartezeit(wartezeit);

    QCOMPARE(lauf.dialoge.size(), 1);
    QCOMPARE(lauf.dialoge.first().art, Art::Fehler);
    QCOMPARE(lauf.dialoge.first().text, pages::SperrFehler(QStringLiteral("Musik.html")).text());
    QCOMPARE(Testordner::lies("Musik.html"), seite);
    QCOMPARE(lauf.feld("E_link")->text(), QStringLiteral("x"));
    QCOMPARE(lauf.feld("E_text")->text(), QStringLiteral("y"));
    QCOMPARE(lauf.rubrik()->currentText(), QStringLiteral("Musik"));
}

void TestFenster::vorschau() {
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    QLineEdit* text = lauf.feld("E_text");
    QLabel* vorschau = lauf.label("L_link");
    text->setFocus();
    QString getippt;
    for (const char c : {'A', 'b', ' ', '<', 'i', '>'}) {
        QTest::keyClick(text, c);
        getippt += QLatin1Char(c);
        QCOMPARE(vorschau->text(), getippt);
        QCOMPARE(vorschau->textFormat(), Qt::PlainText);
        QCOMPARE(vorschau->size(), vorschau->sizeHint());
    }
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_Backspace);
    QCOMPARE(vorschau->text(), QString());
    QVERIFY(lauf.dialoge.isEmpty());
}

void TestFenster::oeffnen_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QByteArray>("klick");
    QTest::addColumn<QStringList>("erwartet");
    QTest::newRow("preview opens the link")
        << "https://x.example/a b" << QByteArray("L_link") << QStringList{"https://x.example/a b"};
    QTest::newRow("preview with empty link") << "" << QByteArray("L_link") << QStringList{""};
    QTest::newRow("help") << "" << QByteArray("B_hilfe") << QStringList{"_hilfe.html"};
    QTest::newRow("sender before any entry")
        << "https://x.example/" << QByteArray("L_absender") << QStringList{};
}

void TestFenster::oeffnen() {
    QFETCH(QString, link);
    QFETCH(QByteArray, klick);
    QFETCH(QStringList, erwartet);

    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    Testordner::schreibe("_hilfe.html", "<html></html>\r\n");
    QVERIFY(lauf.starten());
    lauf.tippe("E_link", link);
    lauf.tippe("E_text", "Vorschau");
    lauf.klicke(klick.constData());
    QCOMPARE(lauf.geoeffnet, erwartet);
    QVERIFY(lauf.dialoge.isEmpty());
}

void TestFenster::hilfeFehlt_data() {
    QTest::addColumn<bool>("ordnerStattDatei");
    QTest::addColumn<bool>("perTaste"); // F1, else the button
    QTest::newRow("missing, button") << false << false;
    QTest::newRow("missing, F1") << false << true;
    QTest::newRow("a folder of that name") << true << false;
}

void TestFenster::hilfeFehlt() {
    QFETCH(bool, ordnerStattDatei);
    QFETCH(bool, perTaste);
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    if (ordnerStattDatei)
        QVERIFY(QDir().mkdir("_hilfe.html"));
    QVERIFY(lauf.starten());
    QVERIFY(QTest::qWaitForWindowActive(lauf.form.get()));
    if (perTaste)
        QTest::keyClick(lauf.feld("E_link"), Qt::Key_F1);
    else
        lauf.klicke("B_hilfe");
    QCOMPARE(lauf.dialoge.size(), 1);
    QCOMPARE(lauf.dialoge.first().art, Art::Nachricht);
    QCOMPARE(lauf.dialoge.first().titel, QStringLiteral("Zeigerle 1.0"));
    QCOMPARE(lauf.dialoge.first().text, u"Die Hilfeseite _hilfe.html fehlt im Ordner %1."_qs.arg(
                                            QDir::toNativeSeparators(QDir::currentPath())));
    QVERIFY(lauf.geoeffnet.isEmpty());
}

void TestFenster::absenderNachEintrag() {
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    lauf.tippe("E_link", "https://a.example/");
    lauf.tippe("E_text", "Alpha");
    QVERIFY(lauf.waehle("Musik"));
    lauf.klicke("B_link_eintragen");

    QLabel* absender = lauf.label("L_absender");
    const QString homepage = QStringLiteral(ZEIGERLE_HOMEPAGE_TEXT);
    QCOMPARE(absender->text(), homepage);
    QCOMPARE(absender->geometry().right(), 777);
    QCOMPARE(absender->size(), absender->sizeHint());
    QCOMPARE(absender->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QVERIFY(absender->font().underline());
    QCOMPARE(absender->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(absender->toolTip(), QStringLiteral("Besuche meine HP!"));
    lauf.klicke("L_absender");
    QCOMPARE(lauf.geoeffnet, QStringList{ZEIGERLE_HOMEPAGE_URL});

    // The next entry still names the user, not the homepage.
    lauf.tippe("E_link", "https://b.example/");
    lauf.tippe("E_text", "Bravo");
    QVERIFY(lauf.waehle("Musik"));
    lauf.klicke("B_link_eintragen");
    QCOMPARE(Testordner::lies("Musik.html"),
             unterseite("Musik", {eintrag("Alpha", "https://a.example/", "Alpha"),
                                  eintrag("Bravo", "https://b.example/", "Bravo")}));
    QCOMPARE(absender->text(), homepage);
}

void TestFenster::beenden() {
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    lauf.klicke("B_beenden");
    QVERIFY(!lauf.form->isVisible());
    QVERIFY(lauf.dialoge.isEmpty());
}

void TestFenster::breiter() {
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    linkentry::TForm1* f = lauf.form.get();
    const QSize entwurf = f->size();
    const auto geometrien = [&lauf] {
        QList<QRect> g;
        for (const char* name : {"E_link", "E_text", "L_text4", "CB_rubrik", "B_link_eintragen", "B_beenden",
                                 "B_hilfe", "L_absender"})
            g << lauf.kind(name)->geometry();
        return g;
    };
    const QList<QRect> vorher = geometrien();

    // Wider and higher: the edits take the width, the category column moves along, the
    // height stays.
    f->resize(entwurf.width() + 200, entwurf.height() + 100);
    QTRY_COMPARE(f->size(), QSize(entwurf.width() + 200, entwurf.height()));
    const QList<QRect> breit = geometrien();
    QCOMPARE(breit[0], vorher[0].adjusted(0, 0, 200, 0));
    QCOMPARE(breit[1], vorher[1].adjusted(0, 0, 200, 0));
    for (int i = 2; i < breit.size(); ++i)
        QCOMPARE(breit[i], vorher[i].translated(200, 0));
    QCOMPARE(lauf.label("L_absender")->geometry().right(), 977);

    // The homepage link that an entry leaves keeps to the right edge too.
    lauf.tippe("E_link", "https://a.example/");
    lauf.tippe("E_text", "Alpha");
    QVERIFY(lauf.waehle("Musik"));
    lauf.klicke("B_link_eintragen");
    QCOMPARE(lauf.label("L_absender")->text(), QStringLiteral(ZEIGERLE_HOMEPAGE_TEXT));
    QCOMPARE(lauf.label("L_absender")->geometry().right(), 977);

    // Never narrower than designed.
    f->resize(entwurf.width() - 300, entwurf.height());
    QTRY_COMPARE(f->size(), entwurf);
    const QList<QRect> zurueck = geometrien();
    for (int i = 0; i < 7; ++i)
        QCOMPARE(zurueck[i], vorher[i]);
    QCOMPARE(lauf.label("L_absender")->geometry().right(), 777);
}

void TestFenster::enterTraegtEin_data() {
    QTest::addColumn<QByteArray>("feld"); // where the focus is when Enter is pressed
    QTest::addColumn<int>("taste");
    QTest::addColumn<bool>("mitRubrik");

    QTest::newRow("link field") << QByteArray("E_link") << int(Qt::Key_Return) << true;
    QTest::newRow("description, keypad") << QByteArray("E_text") << int(Qt::Key_Enter) << true;
    QTest::newRow("category box") << QByteArray("CB_rubrik") << int(Qt::Key_Return) << true;
    QTest::newRow("the button") << QByteArray("B_link_eintragen") << int(Qt::Key_Return) << true;
    QTest::newRow("no category") << QByteArray("E_text") << int(Qt::Key_Return) << false;
}

void TestFenster::enterTraegtEin() {
    QFETCH(QByteArray, feld);
    QFETCH(int, taste);
    QFETCH(bool, mitRubrik);

    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    QVERIFY(QTest::qWaitForWindowActive(lauf.form.get()));
    const QByteArray vorher = Testordner::lies("Musik.html");
    lauf.tippe("E_link", "https://a.example/");
    lauf.tippe("E_text", "Alpha");
    if (mitRubrik)
        QVERIFY(lauf.waehle("Musik"));
    QWidget* w = lauf.kind(feld.constData());
    w->setFocus();
    QTest::keyClick(w, Qt::Key(taste));

    if (!mitRubrik) {
        QCOMPARE(lauf.texte(Art::Nachricht), QStringList{"Bitte alle Felder ausfüllen!"});
        QCOMPARE(Testordner::lies("Musik.html"), vorher);
        QCOMPARE(lauf.feld("E_link")->text(), QStringLiteral("https://a.example/"));
        return;
    }
    QCOMPARE(lauf.texte(Art::Fehler), QStringList());
    QCOMPARE(lauf.texte(Art::Nachricht), QStringList{"Link wurde eingetragen. Danke!"});
    QCOMPARE(Testordner::lies("Musik.html"),
             unterseite("Musik", {eintrag("Alpha", "https://a.example/", "Alpha")}));
    QCOMPARE(lauf.feld("E_text")->text(), QString());
    QCOMPARE(lauf.rubrik()->currentIndex(), -1);
    // The next link can be pasted at once.
    QCOMPARE(lauf.form->focusWidget(), lauf.kind("E_link"));
}

void TestFenster::tasten_data() {
    QTest::addColumn<QByteArray>("feld");
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("umschalter");
    QTest::addColumn<QStringList>("geoeffnet");
    QTest::addColumn<bool>("offen"); // the window still shown

    QTest::newRow("F1 in the link field") << QByteArray("E_link") << int(Qt::Key_F1) << int(Qt::NoModifier)
                                          << QStringList{"_hilfe.html"} << true;
    QTest::newRow("F1 in the category box") << QByteArray("CB_rubrik") << int(Qt::Key_F1)
                                            << int(Qt::NoModifier) << QStringList{"_hilfe.html"} << true;
    QTest::newRow("Ctrl+Q in the description")
        << QByteArray("E_text") << int(Qt::Key_Q) << int(Qt::ControlModifier) << QStringList{} << false;
    QTest::newRow("Enter on Beenden")
        << QByteArray("B_beenden") << int(Qt::Key_Return) << int(Qt::NoModifier) << QStringList{} << false;
    QTest::newRow("Enter on Hilfe") << QByteArray("B_hilfe") << int(Qt::Key_Return) << int(Qt::NoModifier)
                                    << QStringList{"_hilfe.html"} << true;
    QTest::newRow("Shift+Enter enters nothing")
        << QByteArray("E_text") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << QStringList{} << true;
}

void TestFenster::tasten() {
    QFETCH(QByteArray, feld);
    QFETCH(int, taste);
    QFETCH(int, umschalter);
    QFETCH(QStringList, geoeffnet);
    QFETCH(bool, offen);

    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    Testordner::schreibe("_hilfe.html", "<html></html>\r\n");
    QVERIFY(lauf.starten());
    QVERIFY(QTest::qWaitForWindowActive(lauf.form.get()));
    const QByteArray vorher = Testordner::lies("Musik.html");
    // Filled in, so that a key that entered the link would show in the page.
    lauf.tippe("E_link", "https://a.example/");
    lauf.tippe("E_text", "Alpha");
    QVERIFY(lauf.waehle("Musik"));
    QWidget* w = lauf.kind(feld.constData());
    w->setFocus();
    QTest::keyClick(w, Qt::Key(taste), Qt::KeyboardModifiers(umschalter));

    QCOMPARE(lauf.geoeffnet, geoeffnet);
    QCOMPARE(lauf.form->isVisible(), offen);
    QVERIFY(lauf.dialoge.isEmpty());
    QCOMPARE(Testordner::lies("Musik.html"), vorher);
}

QTEST_MAIN(TestFenster)
#include "tst_fenster.moc"
