// Writes a small site into the folder given as argument, through the same code the two
// programs run: the link-entry program's start-up and entries, then one correction by the
// editor. Sender and clock are fixed, so the site is the same on every run.

#include "seite.h"
#include "seitenbearbeitung.h"
#include "website.h"
#include "zeilenliste.h"
#include "zeitstempel.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <exception>

namespace {

struct Eintrag {
    const char* rubrik;
    const char* link;
    const char* beschreibung;
};

// UTF-8 here; the pages hold them in Windows-1252 or as references.
const Eintrag eintraege[] = {
    {"Küche", "https://www.example.org/rezepte?sorte=k%C3%A4se&seite=2", "Grüße aus der Küche für 5 €"},
    {"Küche", "https://www.example.org/polen", "Łódź: Pierogi"},
    {"Küche", "https://www.example.org/suche?title=", "Suche nach Titel"},
    {"C# Tipps", "https://www.example.org/xss",
     "<script>window.skriptLief = 1; document.title = 'XSS';</script> bleibt Text"},
    {"C# Tipps", "https://www.example.org/attr",
     "\"><img src=x onerror=\"window.skriptLief = 2\"> auch Text"},
    {"C# Tipps", "https://www.example.org/weg", "Wird vom Editor gelöscht"},
    {"1 Nachrichten", "https://www.example.org/nachrichten", "Nachrichten des Tages"},
};

void schreibeRubriken() {
    // Hand-kept list: unsorted, a blank line, Windows-1252 bytes; a name that reads as a URL.
    QFile f(QStringLiteral("_rubriken.txt"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("_rubriken.txt");
    f.write("K\xFC"
            "che\r\n2 Software\r\n1 Wetter\r\n\r\nC# Tipps\r\n100% Jazz\r\n1 Nachrichten\r\nMusik\r\n"
            "javascript:alert(1)\r\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <empty folder>\n", argv[0]);
        return 2;
    }
    try {
        if (!QDir().mkpath(QString::fromLocal8Bit(argv[1])) ||
            !QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
            throw std::runtime_error("folder");
        const QDateTime zeit(QDate(2026, 12, 15), QTime(9, 5));
        pages::setzeUhr([zeit] { return QDateTime(zeit); });
        schreibeRubriken();

        pages::Zeilenliste unsort;
        pages::Zeilenliste sort(pages::Zeilenliste::Art::Sortiert);
        pages::Website werk(unsort, sort);
        werk.sitzung = {QStringLiteral("Zeigerle 1.0"), QStringLiteral("Absender: u1 an PC7")};

        pages::Rubrikenliste rubriken = pages::Website::rubrikenLesen();
        werk.rubrikenBereinigen(rubriken);
        werk.indexSeiteSchreiben(rubriken.zeilen, QString());
        werk.unterseitenAnlegen(rubriken.zeilen, QString());
        for (const Eintrag& e : eintraege)
            werk.linkEintragen(rubriken.zeilen, QString::fromUtf8(e.rubrik), QString::fromUtf8(e.link),
                               QString::fromUtf8(e.beschreibung));

        // The editor deletes one entry of the page that holds the hostile ones and rewrites it.
        const QString seite = pages::seitenName(QStringLiteral("C# Tipps"));
        editor::Eintragszeilen zeilen(pages::Website::lesen(seite));
        pages::Stand stand{seite, {}, zeilen.seite().bytes()};
        qsizetype weg = -1;
        for (qsizetype r = 0; r < zeilen.anzahl() && weg < 0; ++r)
            if (zeilen.eintrag(r).beschreibung == QStringLiteral("Wird vom Editor gelöscht"))
                weg = r;
        if (weg < 0)
            throw std::runtime_error("entry to delete not read back");
        zeilen.entferne(weg);
        if (editor::speichereZeilen(werk, seite, zeilen, stand) != pages::Speicherung::Geschrieben)
            throw std::runtime_error("editor did not write");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "site not written: %s\n", e.what());
        return 1;
    }
    return 0;
}
