#include "testflotte.h"

#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

Drehbuch immer(int status, const QByteArrayList& kopf, int verzoegerungMs) {
    return [=](const QByteArray&, const QByteArray&, int) {
        return Skriptantwort{status, kopf, verzoegerungMs};
    };
}

Testflotte::Testflotte() {
    m_uhr.start();
}

Testflotte::~Testflotte() = default;

double Testflotte::jetztMs() const {
    return double(m_uhr.nsecsElapsed()) / 1e6;
}

int Testflotte::neuerHost(const Drehbuch& drehbuch) {
    while (m_naechsteAdresse < 255) {
        const QHostAddress adresse(QStringLiteral("127.0.0.%1").arg(m_naechsteAdresse++));
        const int host = neuerHostAuf(adresse, 0, drehbuch);
        if (host >= 0)
            return host;
    }
    return -1;
}

int Testflotte::neuerHostAuf(const QHostAddress& adresse, quint16 port, Drehbuch drehbuch) {
    auto* server = new QTcpServer(this);
    if (!server->listen(adresse, port)) {
        delete server;
        return -1;
    }
    const int host = int(m_server.size());
    m_server.append({server, adresse, server->serverPort(), std::move(drehbuch)});
    connect(server, &QTcpServer::newConnection, this, [this, server, host] {
        while (QTcpSocket* s = server->nextPendingConnection())
            verbindung(host, s);
    });
    return host;
}

QString Testflotte::abgelehnteAdresse(QHostAddress* adresse, quint16* port) {
    const QHostAddress a(QStringLiteral("127.0.0.%1").arg(m_naechsteAdresse++));
    QTcpServer probe;
    probe.listen(a, 0);
    const quint16 p = probe.serverPort();
    probe.close();
    if (adresse)
        *adresse = a;
    if (port)
        *port = p;
    return QStringLiteral("http://%1:%2/").arg(a.toString()).arg(p);
}

QString Testflotte::url(int host, const QString& pfad) const {
    const Server& s = m_server[host];
    return QStringLiteral("http://%1:%2%3").arg(s.adresse.toString()).arg(s.port).arg(pfad);
}

QString Testflotte::hostName(int host) const {
    return m_server[host].adresse.toString();
}

QList<Ankunft> Testflotte::ankuenfte(int host) const {
    const QMutexLocker l(&m_sperre);
    if (host < 0)
        return m_ankuenfte;
    QList<Ankunft> auswahl;
    for (const Ankunft& a : m_ankuenfte)
        if (a.host == host)
            auswahl << a;
    return auswahl;
}

int Testflotte::hoechstGleichzeitig() const {
    const QMutexLocker l(&m_sperre);
    return m_hoechst;
}

int Testflotte::offen() const {
    const QMutexLocker l(&m_sperre);
    return m_offen;
}

void Testflotte::beende(int ankunft) {
    const QMutexLocker l(&m_sperre);
    if (m_ankuenfte[ankunft].endeMs >= 0)
        return;
    m_ankuenfte[ankunft].endeMs = jetztMs();
    --m_offen;
}

void Testflotte::verbindung(int host, QTcpSocket* socket) {
    socket->setParent(this);
    auto ankunft = std::make_shared<int>(-1);
    connect(socket, &QTcpSocket::disconnected, this, [this, socket, ankunft] {
        if (*ankunft >= 0)
            beende(*ankunft);
        socket->deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, host, ankunft] {
        if (*ankunft >= 0)
            return;
        QByteArray daten = socket->peek(qint64(64) * 1024);
        const qsizetype ende = daten.indexOf("\r\n\r\n");
        const bool http = daten.startsWith("HEAD ") || daten.startsWith("GET ");
        if (ende < 0 && http)
            return;
        Ankunft a;
        a.host = host;
        a.ankunftMs = jetztMs();
        Skriptantwort antwort;
        if (http) {
            a.kopf = daten.left(ende + 4);
            const QList<QByteArray> teile = a.kopf.left(a.kopf.indexOf("\r\n")).split(' ');
            a.methode = teile.value(0);
            a.pfad = teile.value(1);
            Server& s = m_server[host];
            antwort = s.drehbuch(a.methode, a.pfad, s.anfragen++);
        }
        {
            const QMutexLocker l(&m_sperre);
            *ankunft = int(m_ankuenfte.size());
            m_ankuenfte << a;
            m_hoechst = std::max(m_hoechst, ++m_offen);
        }
        if (!http) {
            socket->write("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
            beende(*ankunft);
            socket->disconnectFromHost();
            return;
        }
        if (antwort.nie)
            return;
        const auto senden = [this, socket, antwort, ankunft] {
            QByteArray text = "HTTP/1.1 " + QByteArray::number(antwort.status) + " Skript\r\n";
            for (const QByteArray& zeile : antwort.kopf)
                text += zeile + "\r\n";
            text += "Content-Length: 0\r\nConnection: close\r\n\r\n";
            socket->write(text);
            beende(*ankunft);
            socket->disconnectFromHost();
        };
        if (antwort.verzoegerungMs > 0) {
            auto* wecker = new QTimer(socket);
            wecker->setSingleShot(true);
            wecker->setTimerType(Qt::PreciseTimer);
            connect(wecker, &QTimer::timeout, socket, senden);
            wecker->start(antwort.verzoegerungMs);
        } else {
            senden();
        }
    });
}
