// Links dropped onto the window as browsers and file managers send them, and the page titles
// fetched for them from a test server on the loopback address.

#include "fensterlauf.h"
#include "httpattrappe.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

using Formate = QMap<QString, QByteArray>;

namespace {

// Firefox's own format: UTF-16 in the machine's byte order.
QByteArray utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

struct Ablage {
    bool angenommen; // the drop cursor
    bool abgelegt;
    Qt::DropAction aktion;
};

// Drags the payload onto the control and lets go, as the platform does: the drop only reaches a
// target whose enter event was accepted.
Ablage ablegen(QWidget* ziel, const Formate& formate,
               Qt::DropActions moeglich = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) {
    QMimeData daten;
    for (auto f = formate.begin(); f != formate.end(); ++f) {
        QByteArray wert = f.value();
        wert.replace("%ORDNER%", QDir::currentPath().toUtf8());
        daten.setData(f.key(), wert);
    }
    const QPoint punkt = ziel->rect().center();
    QDragEnterEvent hinein(punkt, moeglich, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &hinein);
    QDragMoveEvent bewegt(punkt, moeglich, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &bewegt);
    QDropEvent los(QPointF(punkt), moeglich, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &los);
    return {hinein.isAccepted() && bewegt.isAccepted(), los.isAccepted(), los.dropAction()};
}

Formate firefoxLink(const QString& url, const QString& titel) {
    return {{"text/x-moz-url", utf16(url + u'\n' + titel)},
            {"text/uri-list", url.toUtf8() + "\r\n"},
            {"text/html", "<a href=\"" + url.toUtf8() + "\">" + titel.toUtf8() + "</a>"},
            {"text/plain", url.toUtf8()}};
}

} // namespace

class TestAblegen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init() { titel::TitelAbruf::setzeZeitlimit(5000); }

    void ablegen_data();
    void ablegen();
    void abgelehnt_data();
    void abgelehnt();
    void vorschlagErsetzen_data();
    void vorschlagErsetzen();

    void titelAbruf_data();
    void titelAbruf();
    void nieAntwortenderServer();
    void tippenVorDerAntwort();
    void abgeschaltetKeineAnfrage();
};

void TestAblegen::ablegen_data() {
    QTest::addColumn<QByteArray>("ziel");
    QTest::addColumn<Formate>("formate");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("text");

    QTest::newRow("Firefox, a link onto the link field")
        << QByteArray("E_link") << firefoxLink("https://www.example.org/jazz", "Jazz Radio")
        << "https://www.example.org/jazz"
        << "Jazz Radio";
    QTest::newRow("Firefox, the address bar onto the description")
        << QByteArray("E_text")
        << Formate{{"text/x-moz-url",
                    utf16(QStringLiteral("https://de.example/wiki/K%C3%BCche\nKüche – Wikipedia"))},
                   {"text/uri-list", "https://de.example/wiki/K%C3%BCche\r\n"},
                   {"text/plain", "https://de.example/wiki/K%C3%BCche"}}
        << "https://de.example/wiki/K%C3%BCche" << QStringLiteral("Küche – Wikipedia");
    QTest::newRow("Chromium, a link out of a page")
        << QByteArray("L_text3")
        << Formate{{"text/uri-list", "https://c.example/?a=1&b=2\r\n"},
                   {"text/html", "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">"
                                 "<a href=\"https://c.example/?a=1&amp;b=2\">Zwei &amp; <b>Drei</b>\n</a>"},
                   {"text/plain", "https://c.example/?a=1&b=2"}}
        << "https://c.example/?a=1&b=2"
        << "Zwei & Drei";
    QTest::newRow("Chromium, the address bar")
        << QByteArray("B_link_eintragen")
        << Formate{{"text/uri-list", "https://chromium.example/\r\n"},
                   {"_NETSCAPE_URL", "https://chromium.example/\nDie Seite"},
                   {"text/plain", "https://chromium.example/"}}
        << "https://chromium.example/"
        << "Die Seite";
    QTest::newRow("file manager") << QByteArray("E_link")
                                  << Formate{{"text/uri-list", "file://%ORDNER%/Notizen%20neu.txt\r\n"},
                                             {"text/plain", "%ORDNER%/Notizen neu.txt"}}
                                  << "file://%ORDNER%/Notizen%20neu.txt"
                                  << "";
    QTest::newRow("path of a file as plain text")
        << QByteArray("E_link") << Formate{{"text/plain", "%ORDNER%/Notizen neu.txt\n"}}
        << "file://%ORDNER%/Notizen%20neu.txt"
        << "";
    QTest::newRow("plain text that is a URL")
        << QByteArray("TForm1") << Formate{{"text/plain", "  https://p.example/a?b=c  \n"}}
        << "https://p.example/a?b=c"
        << "";
    QTest::newRow("several URLs: the first")
        << QByteArray("E_link")
        << Formate{{"text/uri-list", "# von Hand\r\nhttps://eins.example/\r\nhttps://zwei.example/\r\n"},
                   {"text/plain", "https://eins.example/\nhttps://zwei.example/"}}
        << "https://eins.example/"
        << "";
    QTest::newRow("several Firefox links: the first with its title")
        << QByteArray("E_link")
        << Formate{{"text/x-moz-url", utf16("https://eins.example/\nEins\nhttps://zwei.example/\nZwei")}}
        << "https://eins.example/"
        << "Eins";
    QTest::newRow("a title that is only the address")
        << QByteArray("E_link") << firefoxLink("https://ohne.example/", "https://ohne.example/")
        << "https://ohne.example/"
        << "";
}

void TestAblegen::ablegen() {
    QFETCH(QByteArray, ziel);
    QFETCH(Formate, formate);
    QFETCH(QString, link);
    QFETCH(QString, text);

    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    Testordner::schreibe("Notizen neu.txt", "x");
    QVERIFY(lauf.starten());
    link.replace("%ORDNER%", QDir::currentPath());
    lauf.feld("E_link")->setText("https://alt.example/");
    QWidget* wohin = ziel == "TForm1" ? lauf.form.get() : lauf.kind(ziel.constData());

    const Ablage a = ::ablegen(wohin, formate);
    QVERIFY(a.angenommen);
    QVERIFY(a.abgelegt);
    QCOMPARE(a.aktion, Qt::CopyAction);
    QCOMPARE(lauf.feld("E_link")->text(), link);
    QCOMPARE(lauf.feld("E_text")->text(), text);
    QCOMPARE(lauf.feld("E_text")->selectedText(), text);
    QCOMPARE(lauf.form->focusWidget(), lauf.kind("E_text"));
    QCOMPARE(lauf.label("L_link")->text(), text);
    QVERIFY(lauf.dialoge.isEmpty());
}

void TestAblegen::abgelehnt_data() {
    QTest::addColumn<QByteArray>("ziel");
    QTest::addColumn<Formate>("formate");
    QTest::addColumn<int>("aktionen");

    const int alle = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QTest::newRow("a paragraph from a page")
        << QByteArray("E_link")
        << Formate{{"text/plain", "Ein Absatz mit https://x.example/ darin."},
                   {"text/html", "<p>Ein Absatz mit <a href=\"https://x.example/\">Link</a> darin.</p>"}}
        << alle;
    QTest::newRow("two links of a page")
        << QByteArray("E_text")
        << Formate{{"text/html",
                    "<a href=\"https://a.example/\">A</a> und <a href=\"https://b.example/\">B</a>"}}
        << alle;
    QTest::newRow("URL and words") << QByteArray("E_link")
                                   << Formate{{"text/plain", "https://x.example/\nSiehe oben"}} << alle;
    QTest::newRow("no scheme") << QByteArray("E_link") << Formate{{"text/plain", "www.example.org"}} << alle;
    QTest::newRow("a word with a colon")
        << QByteArray("E_link") << Formate{{"text/plain", "Hinweis:unten"}} << alle;
    QTest::newRow("path of no file") << QByteArray("TForm1") << Formate{{"text/plain", "/gibt/es/nicht.txt"}}
                                     << alle;
    QTest::newRow("only a comment") << QByteArray("E_link") << Formate{{"text/uri-list", "# nichts\r\n"}}
                                    << alle;
    QTest::newRow("a picture") << QByteArray("E_link") << Formate{{"image/png", "\x89PNG"}} << alle;
    QTest::newRow("move only") << QByteArray("E_link")
                               << Formate{{"text/uri-list", "file:///etc/hostname\r\n"}}
                               << int(Qt::MoveAction);
}

void TestAblegen::abgelehnt() {
    QFETCH(QByteArray, ziel);
    QFETCH(Formate, formate);
    QFETCH(int, aktionen);

    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    lauf.tippe("E_link", "https://alt.example/");
    lauf.tippe("E_text", "Alt");
    QWidget* wohin = ziel == "TForm1" ? lauf.form.get() : lauf.kind(ziel.constData());

    const Ablage a = ::ablegen(wohin, formate, Qt::DropActions(aktionen));
    QVERIFY(!a.angenommen);
    QVERIFY(!a.abgelegt);
    QCOMPARE(lauf.feld("E_link")->text(), QStringLiteral("https://alt.example/"));
    QCOMPARE(lauf.feld("E_text")->text(), QStringLiteral("Alt"));
}

void TestAblegen::vorschlagErsetzen_data() {
    QTest::addColumn<Formate>("erste");
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<Formate>("zweite");
    QTest::addColumn<QString>("text");

    const Formate alt = firefoxLink("https://alt.example/", "Alt");
    const Formate neu = firefoxLink("https://neu.example/", "Neu");
    const Formate neuOhneTitel{{"text/uri-list", "https://neu.example/\r\n"}};
    QTest::newRow("a dropped title gives way") << alt << "" << neu << "Neu";
    QTest::newRow("a dropped title goes with its link") << alt << "" << neuOhneTitel << "";
    QTest::newRow("typed words stay") << Formate{} << "Meins" << neu << "Meins";
    QTest::newRow("an edited title stays") << alt << "!" << neu << "Alt!";
}

void TestAblegen::vorschlagErsetzen() {
    QFETCH(Formate, erste);
    QFETCH(QString, getippt);
    QFETCH(Formate, zweite);
    QFETCH(QString, text);

    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    if (!erste.isEmpty())
        QVERIFY(::ablegen(lauf.kind("E_link"), erste).abgelegt);
    if (!getippt.isEmpty()) {
        lauf.feld("E_text")->end(false);
        lauf.tippe("E_text", getippt);
    }
    QVERIFY(::ablegen(lauf.kind("E_link"), zweite).abgelegt);
    QCOMPARE(lauf.feld("E_link")->text(), QStringLiteral("https://neu.example/"));
    QCOMPARE(lauf.feld("E_text")->text(), text);
    QCOMPARE(lauf.label("L_link")->text(), text);
}

void TestAblegen::titelAbruf_data() {
    QTest::addColumn<QString>("wie");
    QTest::newRow("dropped") << "abgelegt";
    QTest::newRow("pasted") << "eingefuegt";
    QTest::newRow("typed, after the pause") << "getippt";
}

void TestAblegen::titelAbruf() {
    if (!titel::abrufGebaut())
        QSKIP("built without the title fetch");
    QFETCH(QString, wie);
    HttpAttrappe attrappe;
    attrappe.setze("/jazz", {"200 OK", {"Content-Type: text/html"}, "<title>Jazz &amp; Blues</title>"});
    const QString url = attrappe.url("/jazz");

    Fensterlauf lauf;
    titel::setzeAbrufErlaubt(true);
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    if (wie == "abgelegt") {
        QVERIFY(::ablegen(lauf.kind("E_link"), {{"text/uri-list", url.toUtf8()}}).abgelegt);
    } else if (wie == "eingefuegt") {
        QApplication::clipboard()->setText(url);
        lauf.feld("E_link")->setFocus();
        QTest::keyClick(lauf.feld("E_link"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(lauf.feld("E_link")->text(), url);
    } else {
        lauf.tippe("E_link", url);
    }
    QTRY_COMPARE(lauf.feld("E_text")->text(), QStringLiteral("Jazz & Blues"));
    QCOMPARE(lauf.feld("E_text")->selectedText(), QStringLiteral("Jazz & Blues"));
    QCOMPARE(lauf.label("L_link")->text(), QStringLiteral("Jazz & Blues"));
    // Typing is not fetched letter by letter.
    for (const HttpAttrappe::Anfrage& a : attrappe.anfragen)
        QCOMPARE(a.pfad, QByteArray("/jazz"));
    QVERIFY(lauf.dialoge.isEmpty());
}

void TestAblegen::nieAntwortenderServer() {
    if (!titel::abrufGebaut())
        QSKIP("built without the title fetch");
    HttpAttrappe attrappe;
    attrappe.setze("/", {"200 OK", {}, "<title>Nie</title>", -1, true});
    titel::TitelAbruf::setzeZeitlimit(300);

    Fensterlauf lauf;
    titel::setzeAbrufErlaubt(true);
    Testordner::schreibe("_rubriken.txt", "Musik\r\nSport\r\n");
    QVERIFY(lauf.starten());
    QVERIFY(::ablegen(lauf.kind("E_link"), {{"text/uri-list", attrappe.url("/").toUtf8()}}).abgelegt);
    QTRY_COMPARE(attrappe.wartend(), 1);
    // The window goes on while the server keeps silent.
    QCOMPARE(attrappe.offen(), 1);
    QVERIFY(lauf.waehle("Sport"));
    lauf.klicke("L_link");
    QCOMPARE(lauf.geoeffnet, QStringList{attrappe.url("/")});
    QTRY_COMPARE(attrappe.offen(), 0);
    QCOMPARE(lauf.feld("E_text")->text(), QString());
    QVERIFY(lauf.dialoge.isEmpty());
}

void TestAblegen::tippenVorDerAntwort() {
    if (!titel::abrufGebaut())
        QSKIP("built without the title fetch");
    HttpAttrappe attrappe;
    attrappe.setze("/", {"200 OK", {"Content-Type: text/html"}, "<title>Zu spät</title>", -1, true});

    Fensterlauf lauf;
    titel::setzeAbrufErlaubt(true);
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    QVERIFY(::ablegen(lauf.kind("E_link"), {{"text/uri-list", attrappe.url("/").toUtf8()}}).abgelegt);
    QTRY_COMPARE(attrappe.wartend(), 1);
    lauf.tippe("E_text", "Eigen");
    attrappe.freigeben();
    QTest::qWait(100);
    QCOMPARE(lauf.feld("E_text")->text(), QStringLiteral("Eigen"));
    QCOMPARE(lauf.label("L_link")->text(), QStringLiteral("Eigen"));
}

void TestAblegen::abgeschaltetKeineAnfrage() {
    HttpAttrappe attrappe;
    attrappe.setze("/", {"200 OK", {"Content-Type: text/html"}, "<title>Nein</title>"});
    Fensterlauf lauf; // fetching off
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    QVERIFY(::ablegen(lauf.kind("E_link"), {{"text/uri-list", attrappe.url("/").toUtf8()}}).abgelegt);
    lauf.feld("E_link")->setFocus();
    QTest::keyClick(lauf.feld("E_link"), Qt::Key_Backspace);
    QTest::qWait(700);
    QVERIFY(attrappe.anfragen.isEmpty());
    QCOMPARE(lauf.feld("E_text")->text(), QString());
}

QTEST_MAIN(TestAblegen)
#include "tst_ablegen.moc"
