#include "aufruf.h"
#include "befehle.h"

#include "bericht.h"
#include "dateien.h"
#include "dateifehler.h"
#include "eingabe.h"
#include "pruefung.h"
#include "seite.h"

#include <QDir>
#include <QEventLoop>

#include <unistd.h>

namespace pflege {

namespace {

const char* const hilfe =
    QT_TRANSLATE_NOOP("pflege", R"(Aufruf: zeigerle-pflege pruefen [SEITE] [--ordner ORDNER] [--json]
                              [--pause MS] [--zeitlimit S]

Prüft die Links einer Seite (SEITE: die Rubrik oder ihre Datei, "Musik" oder
"Musik.html") oder, ohne SEITE, aller Seiten, die _rubriken.txt nennt. Web-
Adressen werden angefragt (HEAD, wo nötig GET), Datei-Links und Pfade darauf
geprüft, ob die Datei da ist; mailto:, javascript: und Ähnliches nicht. Es wird
nichts geändert.

Für jeden Link, der nicht in Ordnung ist, eine Zeile, durch Tabulatoren
getrennt: Seite, Ergebnis, Status, Link, Endadresse (bei "umgezogen" der neue
Link); zuletzt eine Zusammenfassung. "tot" heißt: 404 oder 410 auf GET,
unbekannter Host oder zweimal abgelehnte Verbindung, fehlende Datei. "unklar"
ist nie ein Beweis für einen toten Link.

  --ordner ORDNER  der Ordner der Seiten (sonst der aktuelle)
  --json           alle Einträge mit Ergebnis als JSON
  --pause MS       Pause zwischen zwei Anfragen an einen Host (1000)
  --zeitlimit S    Zeitlimit jeder Anfrage in Sekunden (10)

Exit-Status: 0 kein toter Link, 1 mindestens ein toter Link, 2 Fehler.
)");

// The link check's own texts (results, reasons, the summary) in the user's language.
QString pruefText(const char* quelle) {
    return QCoreApplication::translate("linkpruefung", quelle);
}

bool zahl(const QString& text, int& wert) {
    bool ok = false;
    wert = text.toInt(&ok);
    return ok && wert >= 0;
}

int pruefen(const QStringList& argumente, Ausgabe& aus) {
    QString seite;
    QString ordner;
    bool json = false;
    linkpruefung::Einstellungen einstellungen;
    einstellungen.benutzerAgent = QByteArray("zeigerle-pflege/") + ZEIGERLE_VERSION + " (Linkpruefung)";
    const std::optional<int> ende = leseAufruf(argumente, hilfe, aus, ordner, [&](qsizetype& i) {
        const QString& a = argumente[i];
        const auto wert = [&](QString& ziel) {
            if (i + 1 >= argumente.size())
                return false;
            ziel = argumente[++i];
            return true;
        };
        QString zahlText;
        int ms = 0;
        if (a == u"--json") {
            json = true;
        } else if (a == u"--pause") {
            if (!wert(zahlText) || !zahl(zahlText, ms))
                return aus.err << meldung(text(QT_TRANSLATE_NOOP("pflege", "--pause braucht Millisekunden"))),
                       Eigenes::Fehler;
            einstellungen.pauseMs = ms;
        } else if (a == u"--zeitlimit") {
            if (!wert(zahlText) || !zahl(zahlText, ms) || ms == 0)
                return aus.err << meldung(text(QT_TRANSLATE_NOOP("pflege", "--zeitlimit braucht Sekunden"))),
                       Eigenes::Fehler;
            einstellungen.zeitlimitMs = ms * 1000;
        } else if (a.startsWith(u"-") || !seite.isEmpty()) {
            return Eigenes::Unbekannt;
        } else {
            seite = a;
        }
        return Eigenes::Genommen;
    });
    if (ende)
        return *ende;
    if (!inDenOrdner(ordner, aus))
        return fehler;

    linkpruefung::Eingabe eingabe;
    try {
        if (seite.isEmpty()) {
            eingabe = linkpruefung::eintraegeAllerSeiten();
        } else {
            // A category's name stands for its page, unless a file of that very name exists.
            if (!pages::dateiExistiert(seite) &&
                (pages::dateiExistiert(pages::seitenName(seite)) || !seite.endsWith(u".html")))
                seite = pages::seitenName(seite);
            eingabe = linkpruefung::eintraegeDerSeite(seite);
        }
    } catch (const pages::DateiFehler& f) {
        aus.err << meldung(f.text());
        return fehler;
    }
    for (const QString& f : eingabe.fehler)
        aus.err << meldung(f);

    linkpruefung::Pruefung pruefung(einstellungen);
    QEventLoop schleife;
    QObject::connect(&pruefung, &linkpruefung::Pruefung::fertig, &schleife, &QEventLoop::quit);
    // Progress only where someone watches; cron mails stay as they are.
    const bool zuschauer = ::isatty(STDERR_FILENO) && !json;
    if (zuschauer)
        QObject::connect(&pruefung, &linkpruefung::Pruefung::fortschritt, &schleife,
                         [&aus](int erledigt, int gesamt, const QString& host) {
                             aus.err << "\r\033[K" << erledigt << "/" << gesamt << " " << host << Qt::flush;
                         });
    pruefung.starte(eingabe.links(), QDir::currentPath());
    schleife.exec();
    if (zuschauer)
        aus.err << "\r\033[K" << Qt::flush;

    const QList<linkpruefung::Befund> befunde =
        linkpruefung::befundeAus(eingabe.fundstellen, pruefung.ergebnisse());
    const linkpruefung::Zaehlung zaehlung = linkpruefung::zaehle(befunde, int(eingabe.seiten.size()));
    if (json) {
        aus.out << QString::fromUtf8(linkpruefung::alsJson(befunde, zaehlung, eingabe.fehler));
    } else {
        for (const linkpruefung::Befund& b : befunde)
            if (linkpruefung::istAuffaellig(b.ergebnis.art))
                aus.out << linkpruefung::berichtZeile(b, pruefText) << "\n";
        aus.out << linkpruefung::zusammenfassung(zaehlung, pruefText) << "\n";
    }
    if (!eingabe.fehler.isEmpty())
        return fehler;
    return zaehlung.anzahl(linkpruefung::Art::Tot) > 0 ? befund : ok;
}

} // namespace

Befehl pruefenBefehl() {
    return {QStringLiteral("pruefen"),
            QT_TRANSLATE_NOOP("pflege", "prüft die Links einer Seite oder aller Seiten"), pruefen};
}

} // namespace pflege
