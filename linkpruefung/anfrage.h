#pragma once

#include "aufloeser.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QTcpSocket;

namespace linkpruefung {

// What one request brought: the status and the two headers the check acts on, or why none came.
struct Antwort {
    enum class Fehler {
        Keiner,
        UnbekannterHost,
        Namensdienst, // the lookup itself failed
        Abgelehnt,    // every address refused the connection
        Zeitueberschreitung,
        Tls,
        Verbindung, // broken off, or no HTTP answer
    };
    Fehler fehler = Fehler::Keiner;
    int status = 0;
    QByteArray location;
    QByteArray retryAfter;
    QString text; // the error in words, for TLS problems
};

struct Anfrageart {
    QByteArray methode;                // "HEAD" or "GET"
    QByteArray benutzerAgent;          // sent as User-Agent
    int zeitlimitMs = 10'000;          // for the whole request: lookup, connection and the answer's head
    qsizetype hoechstensBytes = 65536; // read at most this much of the answer
};

// One HTTP/1.1 request on a connection of its own, closed as soon as the head of the answer is
// in: no body is read, no cookie kept, no proxy used (a check from this machine asks directly).
class Anfrage : public QObject {
    Q_OBJECT

public:
    Anfrage(const QUrl& url, const Anfrageart& art, const Aufloeser& aufloeser, QObject* eltern = nullptr);
    ~Anfrage() override;

    void starte();
    // Nothing is reported after this.
    void abbrechen();

    // The request as it goes on the wire; also used by tests.
    static QByteArray kopfZeilen(const QUrl& url, const Anfrageart& art);
    // Parses the head of an answer: -1 when incomplete, 0 when it is no HTTP answer, else
    // the number of bytes it takes (interim 1xx answers included).
    static qsizetype leseKopf(const QByteArray& daten, Antwort& antwort);

signals:
    void fertig(const linkpruefung::Antwort& antwort);

private:
    void verbinde();
    void senden();
    void gelesen();
    void fehler();
    void beende(const Antwort& antwort);

    QUrl m_url;
    Anfrageart m_art;
    Aufloeser m_aufloeser;
    QList<QHostAddress> m_adressen;
    qsizetype m_naechsteAdresse = 0;
    bool m_abgelehnt = false;
    QPointer<QTcpSocket> m_socket;
    QByteArray m_puffer;
    QTimer m_uhr;
    bool m_aufgeloest = false;
    bool m_verbunden = false;
    bool m_fertig = false;
};

} // namespace linkpruefung

Q_DECLARE_METATYPE(linkpruefung::Antwort)
