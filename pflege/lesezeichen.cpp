#include "befehle.h"

#include "ausfuhr.h"
#include "dateifehler.h"
#include "einfuhr.h"
#include "netzwerknamen.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace pflege {

namespace {

const char* const exportHilfe = R"(Aufruf: zeigerle-pflege export DATEI [--rubrik RUBRIK] [--ordner ORDNER]

Schreibt die Seiten als Lesezeichendatei (das Format, das jeder Browser
importiert): ein Lesezeichen-Ordner je Rubrik in der Reihenfolge von
_rubriken.txt, darin die Einträge der Seite mit Beschreibung, Datum und
Absender. Mit --rubrik nur diese eine Seite.

  --rubrik RUBRIK  nur diese Rubrik
  --ordner ORDNER  der Ordner der Seiten (sonst der aktuelle)

Exit-Status: 0 geschrieben, 2 Fehler.
)";

const char* const importHilfe =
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
)";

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
                aus.err << programm << ": " << a << " ohne Wert\n";
                return false;
            }
            aufruf.werte[a] = argumente[++i];
        } else if (jaErlaubt && a == u"--ja") {
            aufruf.ja = true;
        } else if (a.startsWith(u'-') || !aufruf.datei.isEmpty()) {
            aus.err << programm << ": unbekanntes Argument \"" << a << "\"\n\n" << hilfe;
            return false;
        } else {
            aufruf.datei = a;
        }
    }
    if (aufruf.datei.isEmpty()) {
        aus.err << programm << ": keine Datei angegeben\n\n" << hilfe;
        return false;
    }
    // The file is named from where the command runs, the site may lie elsewhere.
    aufruf.datei = QFileInfo(aufruf.datei).absoluteFilePath();
    const QString ordner = aufruf.werte.value(QStringLiteral("--ordner"));
    if (!ordner.isEmpty() && !QDir::setCurrent(ordner)) {
        aus.err << programm << ": Ordner " << ordner << " nicht gefunden\n";
        return false;
    }
    return true;
}

bool hilfeVerlangt(const QStringList& argumente, const char* hilfe, Ausgabe& aus) {
    if (!argumente.contains(QStringLiteral("--help")) && !argumente.contains(QStringLiteral("-h")))
        return false;
    aus.out << hilfe;
    return true;
}

int exportieren(const QStringList& argumente, Ausgabe& aus) {
    if (hilfeVerlangt(argumente, exportHilfe, aus))
        return ok;
    Aufruf aufruf;
    if (!zerlege(argumente, {QStringLiteral("--rubrik"), QStringLiteral("--ordner")}, false, exportHilfe,
                 aufruf, aus))
        return fehler;
    try {
        QStringList rubriken = lesezeichen::rubrikenDerListe();
        if (aufruf.werte.contains(QStringLiteral("--rubrik"))) {
            const QString rubrik = aufruf.werte.value(QStringLiteral("--rubrik"));
            if (!rubriken.contains(rubrik)) {
                aus.err << programm << ": keine Rubrik \"" << rubrik << "\" in _rubriken.txt\n";
                return fehler;
            }
            rubriken = {rubrik};
        }
        const lesezeichen::Ausfuhr a = lesezeichen::exportiere(aufruf.datei, rubriken);
        aus.out << a.links << (a.links == 1 ? " Link" : " Links") << " in " << a.rubriken
                << (a.rubriken == 1 ? " Rubrik" : " Rubriken") << " nach " << aufruf.datei
                << " exportiert.\n";
        return ok;
    } catch (const seiten::DateiFehler& f) {
        aus.err << programm << ": " << f.text() << "\n";
        return fehler;
    }
}

bool bestaetigt(Ausgabe& aus) {
    aus.out << "Importieren? [j/N] " << Qt::flush;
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
        aus.err << programm << ": --in und --ohne-ordner schließen sich aus\n";
        return fehler;
    }
    try {
        const lesezeichen::Lesezeichenliste liste = lesezeichen::ladeLesezeichen(aufruf.datei);
        lesezeichen::Einstellung einstellung;
        einstellung.modus = alleInEine ? lesezeichen::Modus::AlleInEine : lesezeichen::Modus::Ordnerweise;
        einstellung.rubrik =
            aufruf.werte.value(alleInEine ? QStringLiteral("--in") : QStringLiteral("--ohne-ordner"));
        if (const qsizetype lose = lesezeichen::ohneOrdner(liste);
            !alleInEine && lose > 0 && einstellung.rubrik.isEmpty()) {
            aus.err
                << programm << ": " << lose << (lose == 1 ? " Lesezeichen liegt" : " Lesezeichen liegen")
                << " in keinem Ordner: --ohne-ordner RUBRIK nennt die Rubrik dafür, --in RUBRIK nimmt alle "
                   "in eine Rubrik\n";
            return fehler;
        }
        const lesezeichen::Plan plan = lesezeichen::planeEinfuhr(liste, einstellung);
        aus.out << "Aus " << aufruf.datei << ": " << lesezeichen::bilanzText(plan.bilanz) << ".\n";
        for (const QString& o : plan.abgewieseneOrdner)
            aus.out << "  kein Name für eine Rubrik, übersprungen: Ordner \"" << o << "\"\n";
        if (plan.bilanz.neu == 0) {
            aus.out << "Nichts zu importieren.\n";
            return ok;
        }
        if (!aufruf.ja && !bestaetigt(aus)) {
            aus.out << "Nichts geschrieben.\n";
            return nichtBestaetigt;
        }
        QString benutzer;
        QString rechner;
        linkentry::netzwerkNamen(benutzer, rechner);
        const lesezeichen::Bilanz nachher =
            lesezeichen::fuehreAus(plan, {programm + QStringLiteral(" ") + QStringLiteral(ZEIGERLE_VERSION),
                                          linkentry::absenderText(benutzer, rechner)});
        aus.out << "Importiert: " << lesezeichen::bilanzText(nachher) << ".\n";
        return ok;
    } catch (const seiten::DateiFehler& f) {
        aus.err << programm << ": " << f.text() << "\n";
        return fehler;
    }
}

} // namespace

Befehl exportBefehl() {
    return {QStringLiteral("export"), QStringLiteral("schreibt die Seiten als Lesezeichendatei für Browser"),
            exportieren};
}

Befehl importBefehl() {
    return {QStringLiteral("import"),
            QStringLiteral("übernimmt die Lesezeichen eines Browsers in die Seiten"), importieren};
}

} // namespace pflege
