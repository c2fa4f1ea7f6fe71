#include "aufruf.h"
#include "befehle.h"

#include "ausfuhr.h"
#include "einfuhr.h"
#include "netzwerknamen.h"

#include <QFileInfo>

#include <cstdio>

namespace pflege {

namespace {

const char* const exportHilfe =
    QT_TRANSLATE_NOOP("pflege", R"(Aufruf: zeigerle-pflege export DATEI [--rubrik RUBRIK] [--ordner ORDNER]

Schreibt die Seiten als Lesezeichendatei (das Format, das jeder Browser
importiert): ein Lesezeichen-Ordner je Rubrik in der Reihenfolge von
_rubriken.txt, darin die Einträge der Seite mit Beschreibung, Datum und
Absender. Mit --rubrik nur diese eine Seite.

  --rubrik RUBRIK  nur diese Rubrik
  --ordner ORDNER  der Ordner der Seiten (sonst der aktuelle)

Exit-Status: 0 geschrieben, 2 Fehler.
)");

const char* const importHilfe =
    QT_TRANSLATE_NOOP("pflege",
                      R"(Aufruf: zeigerle-pflege import DATEI [--in RUBRIK | --ohne-ordner RUBRIK] [--ja]
                             [--ordner ORDNER]

Übernimmt die Lesezeichen einer Lesezeichendatei (aus Firefox, Chrome, Edge,
Safari oder einem Lesezeichen-Manager exportiert) in die Seiten: jeder Ordner
in die Rubrik seines Namens (Unterordner als "Eltern - Kind"); fehlende
Rubriken werden angelegt. Links, die die Seite schon hat, werden übersprungen,
ebenso alles, was kein http-, https-, ftp- oder file-Link ist.

Zuerst wird gezeigt, was geschehen würde, und gefragt; ohne "j" wird nichts
geschrieben.

  --in RUBRIK           alle Lesezeichen in diese eine Rubrik
  --ohne-ordner RUBRIK  die Rubrik für Lesezeichen, die in keinem Ordner liegen
  --ja                  nicht fragen
  --ordner ORDNER       der Ordner der Seiten (sonst der aktuelle)

Exit-Status: 0 importiert (oder nichts zu tun), 1 nicht bestätigt, nichts
geschrieben, 2 Fehler.
)");

struct Aufruf {
    QString datei;
    QMap<QString, QString> werte; // option → value
    bool ja = false;
};

// Options with a value, and --ja where allowed. False after a message on err.
bool zerlege(const QStringList& argumente, const QStringList& mitWert, bool jaErlaubt, const char* hilfe,
             Aufruf& aufruf, Ausgabe& aus) {
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        if (mitWert.contains(a)) {
            if (i + 1 >= argumente.size()) {
                aus.err << meldung(text(QT_TRANSLATE_NOOP("pflege", "%1 ohne Wert")).arg(a));
                return false;
            }
            aufruf.werte[a] = argumente[++i];
        } else if (jaErlaubt && a == u"--ja") {
            aufruf.ja = true;
        } else if (a.startsWith(u'-') || !aufruf.datei.isEmpty()) {
            aus.err << meldung(text(QT_TRANSLATE_NOOP("pflege", "unbekanntes Argument \"%1\"")).arg(a))
                    << "\n"
                    << text(hilfe);
            return false;
        } else {
            aufruf.datei = a;
        }
    }
    if (aufruf.datei.isEmpty()) {
        aus.err << meldung(text(QT_TRANSLATE_NOOP("pflege", "keine Datei angegeben"))) << "\n" << text(hilfe);
        return false;
    }
    // The file is named from where the command runs, the site may lie elsewhere.
    aufruf.datei = QFileInfo(aufruf.datei).absoluteFilePath();
    return inDenOrdner(aufruf.werte.value(QStringLiteral("--ordner")), aus);
}

bool hilfeVerlangt(const QStringList& argumente, const char* hilfe, Ausgabe& aus) {
    if (!argumente.contains(QStringLiteral("--help")) && !argumente.contains(QStringLiteral("-h")))
        return false;
    aus.out << text(hilfe);
    return true;
}

int exportieren(const QStringList& argumente, Ausgabe& aus) {
    if (hilfeVerlangt(argumente, exportHilfe, aus))
        return ok;
    Aufruf aufruf;
    if (!zerlege(argumente, {QStringLiteral("--rubrik"), QStringLiteral("--ordner")}, false, exportHilfe,
                 aufruf, aus))
        return fehler;
    return mitDateifehlern(aus, [&] {
        QStringList rubriken = lesezeichen::rubrikenDerListe();
        if (aufruf.werte.contains(QStringLiteral("--rubrik"))) {
            const QString rubrik = aufruf.werte.value(QStringLiteral("--rubrik"));
            if (!rubriken.contains(rubrik)) {
                aus.err << meldung(
                    text(QT_TRANSLATE_NOOP("pflege", "keine Rubrik \"%1\" in _rubriken.txt")).arg(rubrik));
                return fehler;
            }
            rubriken = {rubrik};
        }
        const lesezeichen::Ausfuhr a = lesezeichen::exportiere(aufruf.datei, rubriken);
        const QString links = text(QT_TRANSLATE_N_NOOP("pflege", "%n Link(s)"), a.links);
        const QString rubrikenText = text(QT_TRANSLATE_N_NOOP("pflege", "%n Rubrik(en)"), a.rubriken);
        aus.out << text(QT_TRANSLATE_NOOP("pflege", "%1 in %2 nach %3 exportiert."))
                       .arg(links, rubrikenText, aufruf.datei)
                << "\n";
        return ok;
    });
}

bool bestaetigt(Ausgabe& aus) {
    aus.out << text(QT_TRANSLATE_NOOP("pflege", "Importieren? [j/N] ")) << Qt::flush;
    char zeile[64] = {};
    if (!std::fgets(zeile, sizeof zeile, stdin))
        return false;
    const QString antwort = QString::fromLocal8Bit(zeile).trimmed().toLower();
    return antwort == u"j" || antwort == u"ja" || antwort == u"y" || antwort == u"yes";
}

int importieren(const QStringList& argumente, Ausgabe& aus) {
    if (hilfeVerlangt(argumente, importHilfe, aus))
        return ok;
    Aufruf aufruf;
    if (!zerlege(argumente,
                 {QStringLiteral("--in"), QStringLiteral("--ohne-ordner"), QStringLiteral("--ordner")}, true,
                 importHilfe, aufruf, aus))
        return fehler;
    const bool alleInEine = aufruf.werte.contains(QStringLiteral("--in"));
    if (alleInEine && aufruf.werte.contains(QStringLiteral("--ohne-ordner"))) {
        aus.err << meldung(text(QT_TRANSLATE_NOOP("pflege", "--in und --ohne-ordner schließen sich aus")));
        return fehler;
    }
    return mitDateifehlern(aus, [&] {
        const lesezeichen::Lesezeichenliste liste = lesezeichen::ladeLesezeichen(aufruf.datei);
        lesezeichen::Einstellung einstellung;
        einstellung.modus = alleInEine ? lesezeichen::Modus::AlleInEine : lesezeichen::Modus::Ordnerweise;
        einstellung.rubrik =
            aufruf.werte.value(alleInEine ? QStringLiteral("--in") : QStringLiteral("--ohne-ordner"));
        if (const qsizetype lose = lesezeichen::ohneOrdner(liste);
            !alleInEine && lose > 0 && einstellung.rubrik.isEmpty()) {
            aus.err << meldung(
                text(QT_TRANSLATE_N_NOOP("pflege", "%n Lesezeichen liegt/liegen in keinem Ordner: "
                                                   "--ohne-ordner RUBRIK nennt die Rubrik dafür, "
                                                   "--in RUBRIK nimmt alle in eine Rubrik"),
                     lose));
            return fehler;
        }
        const lesezeichen::Plan plan = lesezeichen::planeEinfuhr(liste, einstellung);
        aus.out << text(QT_TRANSLATE_NOOP("pflege", "Aus %1: %2."))
                       .arg(aufruf.datei, lesezeichen::bilanzText(plan.bilanz))
                << "\n";
        for (const QString& o : plan.abgewieseneOrdner)
            aus.out << "  "
                    << text(QT_TRANSLATE_NOOP("pflege",
                                              "kein Name für eine Rubrik, übersprungen: Ordner \"%1\""))
                           .arg(o)
                    << "\n";
        if (plan.bilanz.neu == 0) {
            aus.out << text(QT_TRANSLATE_NOOP("pflege", "Nichts zu importieren.")) << "\n";
            return ok;
        }
        if (!aufruf.ja && !bestaetigt(aus)) {
            aus.out << text(QT_TRANSLATE_NOOP("pflege", "Nichts geschrieben.")) << "\n";
            return nichtBestaetigt;
        }
        QString benutzer;
        QString rechner;
        pages::netzwerkNamen(benutzer, rechner);
        const lesezeichen::Bilanz nachher =
            lesezeichen::fuehreAus(plan, {programm + QStringLiteral(" ") + QStringLiteral(ZEIGERLE_VERSION),
                                          pages::absenderText(benutzer, rechner)});
        aus.out << text(QT_TRANSLATE_NOOP("pflege", "Importiert: %1.")).arg(lesezeichen::bilanzText(nachher))
                << "\n";
        return ok;
    });
}

} // namespace

Befehl exportBefehl() {
    return {QStringLiteral("export"),
            QT_TRANSLATE_NOOP("pflege", "schreibt die Seiten als Lesezeichendatei für Browser"), exportieren};
}

Befehl importBefehl() {
    return {QStringLiteral("import"),
            QT_TRANSLATE_NOOP("pflege", "übernimmt die Lesezeichen eines Browsers in die Seiten"),
            importieren};
}

} // namespace pflege
