// Drives the programs' own file code from the command line, for the multi-process, crash and
// fault tests:
//   zeigerle_last eintragen <ordner> <rubrik> <praefix> <anzahl> [--ohne-sperre] [--stempel S] [--weiter]
//   zeigerle_last speichern <ordner> <seite> <max> [--ohne-sperre] [--stop DATEI]  (editor saves
//       until the file DATEI exists, by default <ordner>/stop)
//   zeigerle_last start <ordner> [--stempel S]
//   zeigerle_last einfuehren <ordner> <lesezeichendatei>  (folder by folder, the loose ones into
//       "Lose")
//   zeigerle_last korrigieren <ordner> <seite> <beschreibung> [<neu>]  (an editor's correction of
//       the entry so described, or without <neu> its deletion; when refused as changed
//       meanwhile, reloads and tries again, up to 20 times)
//   zeigerle_last nachladen <ordner> <seite>  (an editor's correction: loads the page, waits
//       for <ordner>/weiter, saves; when refused as changed meanwhile, reloads and saves again)
// --wartezeit MS: how long to wait for a page lock. --pause MS: between two entries or saves.
// --weiter: an entry refused with a file error does not end the run; each refusal is printed and
// the count of entered and refused entries goes to stdout (exit code 2 if any was refused).
// --ohne-harte-links: as on a file system without them.
// Exit code 0 on success, 2 with the message on stderr on a file error, 3 on wrong arguments.
#include "abgleich.h"
#include "dateien.h"
#include "dateifehler.h"
#include "einfuhr.h"
#include "seitenbearbeitung.h"
#include "sperre.h"
#include "website.h"
#include "zeitstempel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cstdio>

namespace {

int g_pause = 0;

int eintragen(const QStringList& a, bool weiter) {
    if (a.size() < 4)
        return 3;
    const QString& rubrik = a[1];
    const QString& praefix = a[2];
    const int anzahl = a[3].toInt();
    pages::Website werk;
    werk.sitzung = {QStringLiteral("Zeigerle 1.0"), QStringLiteral("Absender: last an pc")};
    int abgewiesen = 0;
    for (int i = 0; i < anzahl; ++i) {
        if (i > 0 && g_pause > 0)
            QThread::msleep(g_pause);
        try {
            werk.linkEintragen({rubrik}, rubrik,
                               QStringLiteral("http://example.org/%1/%2").arg(praefix).arg(i),
                               QStringLiteral("%1 %2").arg(praefix).arg(i, 4, 10, QChar(u'0')));
        } catch (const pages::DateiFehler& f) {
            if (!weiter)
                throw;
            std::fprintf(stderr, "%s\n", qPrintable(f.text()));
            ++abgewiesen;
        }
    }
    if (weiter)
        std::printf("entered %d, refused %d\n", anzahl - abgewiesen, abgewiesen);
    return abgewiesen == 0 ? 0 : 2;
}

QString g_stop = QStringLiteral("stop");

int speichern(const QStringList& a) {
    if (a.size() < 3)
        return 3;
    const QString& seite = a[1];
    const int hoechstens = a[2].toInt();
    pages::Website site;
    int geschrieben = 0, abgewiesen = 0;
    for (int i = 0; i < hoechstens && !QFile::exists(g_stop); ++i) {
        if (i > 0 && g_pause > 0)
            QThread::msleep(g_pause);
        const editor::Eintragszeilen zeilen(pages::Website::lesen(seite));
        pages::Stand stand{seite, {}, zeilen.seite().bytes()};
        if (editor::speichereZeilen(site, seite, zeilen, stand) == pages::Speicherung::Geschrieben)
            ++geschrieben;
        else
            ++abgewiesen;
    }
    std::printf("saves %d, refused as changed meanwhile %d\n", geschrieben, abgewiesen);
    return 0;
}

int nachladen(const QStringList& a) {
    if (a.size() < 2)
        return 3;
    const QString& seite = a[1];
    pages::Website site;
    editor::Eintragszeilen zeilen(pages::Website::lesen(seite));
    pages::Stand stand{seite, {}, zeilen.seite().bytes()};
    if (zeilen.anzahl() == 0)
        return 3;
    const auto korrigieren = [&] {
        editor::Eintragszeilen neu = zeilen;
        pages::Eintrag e = neu.eintrag(0);
        e.beschreibung += QStringLiteral(" korrigiert");
        neu.setze(0, std::move(e));
        return editor::speichereZeilen(site, seite, neu, stand) == pages::Speicherung::Geschrieben;
    };
    QFile(QStringLiteral("geladen")).open(QIODevice::WriteOnly);
    for (int i = 0; i < 6000 && !QFile::exists(QStringLiteral("weiter")); ++i)
        QThread::msleep(10);
    const bool erster = korrigieren();
    bool zweiter = false;
    if (!erster) {
        zeilen = editor::Eintragszeilen(pages::Website::lesen(seite));
        stand = {seite, {}, zeilen.seite().bytes()};
        zweiter = korrigieren();
    }
    std::printf("first save %s, second %s\n", erster ? "written" : "refused",
                erster    ? "not needed"
                : zweiter ? "written"
                          : "refused");
    return 0;
}

int korrigieren(const QStringList& a) {
    if (a.size() < 3)
        return 3;
    const QString& seite = a[1];
    pages::Website site;
    for (int versuch = 0; versuch < 20; ++versuch) {
        // As the editor loads a page.
        abgleich::vorDemLaden(seite);
        pages::Seitenbild bild = pages::Website::lesen(seite);
        pages::Stand stand{seite, {}, bild.bytes()};
        editor::Eintragszeilen zeilen(std::move(bild));
        qsizetype reihe = -1;
        for (qsizetype r = 0; r < zeilen.anzahl() && reihe < 0; ++r)
            if (zeilen.eintrag(r).beschreibung == a[2])
                reihe = r;
        if (reihe < 0)
            return 3;
        if (a.size() > 3) {
            pages::Eintrag e = zeilen.eintrag(reihe);
            e.beschreibung = a[3];
            e.absender = QStringLiteral("ADMIN ") + pages::zeitstempel();
            zeilen.setze(reihe, e);
        } else {
            zeilen.entferne(reihe);
        }
        if (editor::speichereZeilen(site, seite, zeilen, stand) == pages::Speicherung::Geschrieben) {
            std::printf("written after %d refusals\n", versuch);
            return 0;
        }
        QThread::msleep(200);
    }
    std::printf("refused 20 times\n");
    return 2;
}

int start(const QStringList&) {
    pages::Website site;
    site.sitzung = {QStringLiteral("Zeigerle 1.0"), QStringLiteral("Absender: last an pc")};
    site.start();
    return 0;
}

int einfuehren(const QStringList& a) {
    if (a.size() < 2)
        return 3;
    const lesezeichen::Plan plan = lesezeichen::planeEinfuhr(
        lesezeichen::ladeLesezeichen(a[1]), {lesezeichen::Modus::Ordnerweise, QStringLiteral("Lose")});
    lesezeichen::fuehreAus(plan,
                           {QStringLiteral("ZeigerleEditor 1.0"), QStringLiteral("Absender: last an pc")});
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments().mid(1);
    if (a.size() < 2)
        return 3;
    abgleich::einschalten();
    if (const qsizetype i = a.indexOf(QStringLiteral("--ohne-sperre")); i >= 0) {
        pages::SeitenSperre::setzeAktiv(false);
        a.removeAt(i);
    }
    if (const qsizetype i = a.indexOf(QStringLiteral("--ohne-harte-links")); i >= 0) {
        pages::setzeOhneHarteLinks(true);
        a.removeAt(i);
    }
    if (const qsizetype i = a.indexOf(QStringLiteral("--stempel")); i >= 0 && i + 1 < a.size()) {
        const QDateTime fest = QDateTime::fromString(a[i + 1], QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        pages::setzeUhr([fest] { return QDateTime(fest); });
        a.remove(i, 2);
    }
    if (const qsizetype i = a.indexOf(QStringLiteral("--wartezeit")); i >= 0 && i + 1 < a.size()) {
        pages::SeitenSperre::setzeWartezeit(a[i + 1].toInt());
        a.remove(i, 2);
    }
    if (const qsizetype i = a.indexOf(QStringLiteral("--pause")); i >= 0 && i + 1 < a.size()) {
        g_pause = a[i + 1].toInt();
        a.remove(i, 2);
    }
    if (const qsizetype i = a.indexOf(QStringLiteral("--stop")); i >= 0 && i + 1 < a.size()) {
        g_stop = a[i + 1];
        a.remove(i, 2);
    }
    const qsizetype weiterBei = a.indexOf(QStringLiteral("--weiter"));
    if (weiterBei >= 0)
        a.removeAt(weiterBei);
    const QString befehl = a.takeFirst();
    if (!QDir::setCurrent(a.first()))
        return 3;
    try {
        if (befehl == u"eintragen")
            return eintragen(a, weiterBei >= 0);
        if (befehl == u"speichern")
            return speichern(a);
        if (befehl == u"start")
            return start(a);
        if (befehl == u"korrigieren")
            return korrigieren(a);
        if (befehl == u"nachladen")
            return nachladen(a);
        if (befehl == u"einfuehren")
            return einfuehren(a);
    } catch (const pages::DateiFehler& f) {
        std::fprintf(stderr, "%s\n", qPrintable(f.text()));
        return 2;
    }
    return 3;
}
