#pragma once

// A fleet of small HTTP servers on loopback addresses (127.0.0.2, 127.0.0.3, ...: Linux sends
// all of 127/8 to this machine), each a "host" of its own, answering from a script and
// recording when each request arrived and ended.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>

class QTcpServer;
class QTcpSocket;

struct Skriptantwort {
    Skriptantwort(int s = 200, QByteArrayList k = {}, int v = 0, bool n = false)
        : status(s)
        , kopf(std::move(k))
        , verzoegerungMs(v)
        , nie(n) {}
    int status;
    QByteArrayList kopf; // further header lines, "Location: /neu"
    int verzoegerungMs;
    bool nie; // accepts and never answers
};
// The answer to the n-th request (from 0) this host receives.
using Drehbuch = std::function<Skriptantwort(const QByteArray& methode, const QByteArray& pfad, int n)>;

Drehbuch immer(int status, const QByteArrayList& kopf = {}, int verzoegerungMs = 0);

struct Ankunft {
    int host = -1;
    QByteArray methode; // empty: no HTTP request came (a TLS handshake, say)
    QByteArray pfad;
    QByteArray kopf; // the whole head as sent
    double ankunftMs = 0;
    double endeMs = -1; // answered, or the client went away
};

class Testflotte : public QObject {
    Q_OBJECT

public:
    Testflotte();
    ~Testflotte() override;

    // A new host on the next address, on a free port; -1 when it cannot listen.
    int neuerHost(const Drehbuch& drehbuch);
    // The same on a given address and port, for a port opened late.
    int neuerHostAuf(const QHostAddress& adresse, quint16 port, Drehbuch drehbuch);
    // An address and port where nothing listens: connecting is refused.
    QString abgelehnteAdresse(QHostAddress* adresse = nullptr, quint16* port = nullptr);

    QString url(int host, const QString& pfad = QStringLiteral("/")) const;
    QString hostName(int host) const; // "127.0.0.5"

    QList<Ankunft> ankuenfte(int host = -1) const;
    int hoechstGleichzeitig() const;
    int offen() const;
    double jetztMs() const;

private:
    struct Server {
        QTcpServer* server;
        QHostAddress adresse;
        quint16 port;
        Drehbuch drehbuch;
        int anfragen = 0;
    };
    void verbindung(int host, QTcpSocket* socket);
    void beende(int ankunft);

    QList<Server> m_server;
    int m_naechsteAdresse = 2;
    QElapsedTimer m_uhr;
    mutable QMutex m_sperre;
    QList<Ankunft> m_ankuenfte;
    int m_offen = 0;
    int m_hoechst = 0;
};
