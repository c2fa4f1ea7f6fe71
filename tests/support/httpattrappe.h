#pragma once

// A small HTTP server on the loopback address for the title fetch: canned answers by path,
// answers held back until released (or forever), large pages sent at the pace the client reads
// them, and every request recorded with its headers.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

class HttpAttrappe {
public:
    struct Antwort {
        QByteArray status = "200 OK";
        QList<QByteArray> kopf; // "Content-Type: text/html"
        QByteArray rumpf;
        qsizetype groesse = -1;     // > 0: a body of this many bytes of rumpf repeated, sent in pieces
        bool zurueckhalten = false; // answered only at freigeben()
    };
    struct Anfrage {
        QByteArray pfad;
        QMap<QByteArray, QByteArray> kopf; // names in lower case
    };

    HttpAttrappe() {
        if (!m_server.listen(QHostAddress::LocalHost))
            qFatal("no loopback port for the test server");
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection())
                annehmen(s);
        });
    }

    QString url(const QByteArray& pfad) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()) + QString::fromLatin1(pfad);
    }
    void setze(const QByteArray& pfad, const Antwort& antwort) { m_antworten[pfad] = antwort; }

    // Sends the answers held back so far.
    void freigeben() {
        const auto gehalten = std::exchange(m_gehalten, {});
        for (const auto& [s, antwort] : gehalten)
            if (s)
                senden(s, antwort);
    }

    QList<Anfrage> anfragen;
    // Connections the client closed while a large page was still being sent, and the bytes of
    // such pages handed to the connection by then.
    int abgebrochen = 0;
    qsizetype gesendet = 0;
    // Requests held back so far, and how many of their connections the client still keeps open.
    int wartend() const { return int(m_gehalten.size()); }
    int offen() const {
        return int(std::count_if(m_gehalten.begin(), m_gehalten.end(), [](const auto& g) {
            return g.first && g.first->state() == QAbstractSocket::ConnectedState;
        }));
    }

private:
    void annehmen(QTcpSocket* s) {
        auto puffer = std::make_shared<QByteArray>();
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, puffer] {
            *puffer += s->readAll();
            // Connections are kept open for the client's next request, as servers do.
            for (qsizetype ende; (ende = puffer->indexOf("\r\n\r\n")) >= 0;) {
                const QList<QByteArray> zeilen = puffer->left(ende).split('\n');
                puffer->remove(0, ende + 4);
                Anfrage anfrage;
                anfrage.pfad = zeilen.first().trimmed().split(' ').value(1);
                for (qsizetype i = 1; i < zeilen.size(); ++i) {
                    const qsizetype dp = zeilen[i].indexOf(':');
                    if (dp > 0)
                        anfrage.kopf[zeilen[i].left(dp).trimmed().toLower()] =
                            zeilen[i].mid(dp + 1).trimmed();
                }
                anfragen << anfrage;
                const Antwort antwort =
                    m_antworten.value(anfrage.pfad, Antwort{"404 Not Found", {}, "nichts"});
                if (antwort.zurueckhalten)
                    m_gehalten.emplace_back(s, antwort);
                else
                    senden(s, antwort);
            }
        });
    }

    void senden(QTcpSocket* s, const Antwort& antwort) {
        const qsizetype laenge = antwort.groesse > 0 ? antwort.groesse : antwort.rumpf.size();
        QByteArray kopf = "HTTP/1.1 " + antwort.status + "\r\n";
        for (const QByteArray& z : antwort.kopf)
            kopf += z + "\r\n";
        kopf += "Content-Length: " + QByteArray::number(laenge) + "\r\n\r\n";
        s->write(kopf);
        if (antwort.groesse <= 0) {
            s->write(antwort.rumpf);
            return;
        }
        // The next piece only when the last has left, so a client that stops reading stops us.
        auto rest = std::make_shared<qsizetype>(laenge);
        const auto weiter = [this, s, rest, stueck = antwort.rumpf] {
            if (s->bytesToWrite() > 0)
                return;
            if (*rest <= 0) {
                s->disconnectFromHost();
                return;
            }
            const QByteArray teil = stueck.left(*rest);
            *rest -= teil.size();
            gesendet += teil.size();
            s->write(teil);
        };
        QObject::connect(s, &QTcpSocket::bytesWritten, s, weiter);
        QObject::connect(s, &QTcpSocket::disconnected, s, [this, rest] {
            if (*rest > 0)
                ++abgebrochen;
        });
        weiter();
    }

    QTcpServer m_server;
    QMap<QByteArray, Antwort> m_antworten;
    std::vector<std::pair<QPointer<QTcpSocket>, Antwort>> m_gehalten;
};
