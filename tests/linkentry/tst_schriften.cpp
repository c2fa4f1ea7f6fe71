// The entry window on Windows' own platform, in the fonts the system gives it: the design's face
// is found, not a wider stand-in, and each button's text fits inside the button. Runs on a real
// display (under Wine: a virtual one), where the system draws the title bar too.

#include "fensterlauf.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStyle>
#include <QStyleOptionButton>

class TestSchriften : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void systemSchriften();
    void knopfTextPasst_data();
    void knopfTextPasst();
};

void TestSchriften::initTestCase() {
    // Offscreen the fonts are Qt's own, and nothing here would be tried.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
}

void TestSchriften::systemSchriften() {
    // The title bars' buttons are glyphs of this face; without it they show as letters.
    QVERIFY(QFontDatabase::hasFamily(QStringLiteral("Marlett")));
    // The application's font is the system's message font, found as itself.
    QCOMPARE(QFontInfo(QGuiApplication::font()).family(), QGuiApplication::font().family());
}

void TestSchriften::knopfTextPasst_data() {
    QTest::addColumn<QString>("name");
    for (const char* n : {"B_link_eintragen", "B_beenden", "B_hilfe"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

void TestSchriften::knopfTextPasst() {
    QFETCH(QString, name);
    Fensterlauf lauf;
    Testordner::schreibe("_rubriken.txt", "Musik\r\n");
    QVERIFY(lauf.starten());
    auto* knopf = lauf.kind<QPushButton>(name.toLatin1().constData());
    QStyleOptionButton option;
    option.initFrom(knopf);
    option.text = knopf->text();
    const QRect innen = knopf->style()->subElementRect(QStyle::SE_PushButtonContents, &option, knopf);
    QString text = knopf->text();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    const int breite = knopf->fontMetrics().horizontalAdvance(text);
    QVERIFY2(breite <= innen.width(),
             qPrintable(QStringLiteral("%1 px of text in %2 px").arg(breite).arg(innen.width())));
    QCOMPARE(QFontInfo(knopf->font()).family(), QStringLiteral("MS Sans Serif"));
}

QTEST_MAIN(TestSchriften)
#include "tst_schriften.moc"
