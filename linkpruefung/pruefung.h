#pragma once

#include "anfrage.h"
#include "aufloeser.h"
#include "ergebnis.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <map>
#include <vector>

namespace linkpruefung {

struct Einstellungen {
    int pauseMs = 1000;             // between the end of one request to a host and the next
    int hoechstensHosts = 8;        // hosts asked at the same time
    int zeitlimitMs = 10'000;       // for each request
    int wiederholungMs = 3000;      // before the second try at a refused connection
    int retryAfterHoechstensS = 60; // a server asking for a longer wait: unklar
    int hoechstensUmleitungen = 10;
    qsizetype hoechstensBytes = qsizetype{64} * 1024;
    QByteArray benutzerAgent; // program and version, "ZeigerleEditor/1.0"
};

// Checks a set of links, each once: web addresses by request, file links and local paths by
// whether the file exists, every other kind not at all. Polite to every server: one request at
// a time per host, a pause between two, a Retry-After honoured. Runs in the event loop of its
// thread; nothing blocks.
class Pruefung : public QObject {
    Q_OBJECT

public:
    explicit Pruefung(Einstellungen einstellungen, QObject* eltern = nullptr);
    ~Pruefung() override;

    void setzeAufloeser(Aufloeser aufloeser);
    const Einstellungen& einstellungen() const { return m_einstellungen; }

    // Starts in the next turn of the event loop. Relative paths are taken from `ordner`.
    void starte(const QStringList& links, const QString& ordner);
    // Ends every request at once; fertig(true) is emitted before this returns.
    void abbrechen();
    bool laeuft() const { return m_laeuft; }

    int erledigt() const { return m_erledigt; }
    int gesamt() const { return int(m_auftraege.size()); }
    // By the link's text, as given to starte(); only the links checked so far.
    const QHash<QString, Ergebnis>& ergebnisse() const { return m_ergebnisse; }

    // How a link is checked: by request at `url`, or settled without one (`ergebnis`): file
    // links and local paths by whether the file exists, anything else not at all.
    struct Einordnung {
        bool perAnfrage = false;
        QUrl url;
        Ergebnis ergebnis;
    };
    static Einordnung ordneEin(const QString& link, const QString& ordner);

signals:
    void fortschritt(int erledigt, int gesamt, const QString& host);
    void geprueft(const QString& link, const linkpruefung::Ergebnis& ergebnis);
    // Once per run, after the last result; never from inside starte().
    void fertig(bool abgebrochen);

private:
    struct Auftrag {
        QString link;
        QUrl start;
        QUrl url;
        QByteArray methode = "HEAD";
        QStringList gesehen; // addresses reached, for loops
        QUrl neuerLink;      // where the leading permanent redirects lead
        bool nurDauerhaft = true;
        int umleitungen = 0;
        bool wiederholtNachAblehnung = false;
        bool wiederholtNachRetryAfter = false;
        qint64 nichtVorNs = 0;
    };
    struct Host {
        std::vector<int> wartend;
        bool belegt = false;
        qint64 freiAbNs = 0;
    };

    void beginne(quint64 lauf);
    void einreihen(int auftrag);
    void planen();
    void sende(const QString& host, int auftrag);
    void verarbeite(int auftrag, const Antwort& antwort);
    void abschliessen(int auftrag, const Ergebnis& ergebnis);
    qint64 jetztNs() const { return m_uhr.nsecsElapsed(); }

    Einstellungen m_einstellungen;
    Aufloeser m_aufloeser;
    QString m_ordner;
    std::vector<Auftrag> m_auftraege;
    std::map<QString, Host> m_hosts;      // ordered, so that a run goes the same way every time
    QHash<QString, Antwort> m_zielBefund; // a host (or host:port) that no request needs to ask again
    QHash<QString, Ergebnis> m_ergebnisse;
    QHash<Anfrage*, QString> m_laufend; // with its host
    QElapsedTimer m_uhr;
    QTimer m_wecker;
    QString m_aktuellerHost;
    int m_erledigt = 0;
    bool m_laeuft = false;
    quint64 m_lauf = 0; // tells a queued call of an earlier run from one of this run
};

} // namespace linkpruefung
