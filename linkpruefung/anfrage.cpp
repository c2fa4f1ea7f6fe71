#include "anfrage.h"

#include <QNetworkProxy>
#include <QSslSocket>
#include <QTcpSocket>

namespace linkpruefung {

namespace {

int standardPort(const QUrl& url) {
    return url.scheme() == u"https" ? 443 : 80;
}

bool istHttps(const QUrl& url) {
    return url.scheme() == u"https";
}

// The end of a head: the first empty line, whichever line end the server uses.
qsizetype kopfEnde(const QByteArray& daten, qsizetype ab, qsizetype& laenge) {
    const qsizetype crlf = daten.indexOf("\r\n\r\n", ab);
    const qsizetype lf = daten.indexOf("\n\n", ab);
    if (crlf >= 0 && (lf < 0 || crlf <= lf)) {
        laenge = 4;
        return crlf;
    }
    laenge = 2;
    return lf;
}

} // namespace

Anfrage::Anfrage(const QUrl& url, const Anfrageart& art, const Aufloeser& aufloeser, QObject* eltern)
    : QObject(eltern)
    , m_url(url)
    , m_art(art)
    , m_aufloeser(aufloeser) {
    m_uhr.setSingleShot(true);
    connect(&m_uhr, &QTimer::timeout, this, [this] {
        Antwort a;
        a.fehler = m_aufgeloest ? Antwort::Fehler::Zeitueberschreitung : Antwort::Fehler::Namensdienst;
        beende(a);
    });
}

Anfrage::~Anfrage() {
    abbrechen();
}

QByteArray Anfrage::kopfZeilen(const QUrl& url, const Anfrageart& art) {
    QByteArray ziel = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!ziel.startsWith('/'))
        ziel.prepend('/');
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1 && url.port() != standardPort(url))
        host += ':' + QByteArray::number(url.port());
    return art.methode + ' ' + ziel + " HTTP/1.1\r\nHost: " + host + "\r\nUser-Agent: " + art.benutzerAgent +
           "\r\nAccept: */*\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n";
}

qsizetype Anfrage::leseKopf(const QByteArray& daten, Antwort& antwort) {
    qsizetype ab = 0;
    for (;;) {
        qsizetype trenner = 0;
        const qsizetype ende = kopfEnde(daten, ab, trenner);
        if (ende < 0)
            return daten.size() - ab >= 5 && !daten.mid(ab, 5).startsWith("HTTP/") ? 0 : -1;
        const QList<QByteArray> zeilen = daten.mid(ab, ende - ab).split('\n');
        const QByteArray statuszeile = zeilen.first().trimmed();
        // "HTTP/1.1 200 OK": the status is the three digits after the first blank.
        const qsizetype blank = statuszeile.indexOf(' ');
        bool ok = false;
        const int status = blank > 0 ? statuszeile.mid(blank + 1, 3).toInt(&ok) : 0;
        if (!statuszeile.startsWith("HTTP/") || !ok || status < 100 || status > 999)
            return 0;
        ab = ende + trenner;
        if (status >= 100 && status < 200 && status != 101)
            continue; // an interim answer; the real one follows
        antwort.status = status;
        for (qsizetype i = 1; i < zeilen.size(); ++i) {
            const QByteArray& zeile = zeilen[i];
            const qsizetype doppelpunkt = zeile.indexOf(':');
            if (doppelpunkt <= 0)
                continue;
            const QByteArray name = zeile.left(doppelpunkt).trimmed().toLower();
            const QByteArray wert = zeile.mid(doppelpunkt + 1).trimmed();
            if (name == "location" && antwort.location.isEmpty())
                antwort.location = wert;
            else if (name == "retry-after" && antwort.retryAfter.isEmpty())
                antwort.retryAfter = wert;
        }
        return ab;
    }
}

void Anfrage::starte() {
    m_uhr.start(m_art.zeitlimitMs);
    m_aufloeser(hostName(m_url, QUrl::EncodeUnicode), this, [this](const Aufloesung& a) {
        if (m_fertig)
            return;
        m_aufgeloest = true;
        Antwort antwort;
        switch (a.art) {
        case Aufloesung::Art::Unbekannt:
            antwort.fehler = Antwort::Fehler::UnbekannterHost;
            beende(antwort);
            return;
        case Aufloesung::Art::Fehler:
            antwort.fehler = Antwort::Fehler::Namensdienst;
            beende(antwort);
            return;
        case Aufloesung::Art::Gefunden:
            break;
        }
        m_adressen = a.adressen;
        verbinde();
    });
}

void Anfrage::verbinde() {
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    if (m_naechsteAdresse >= m_adressen.size()) {
        Antwort a;
        a.fehler = m_abgelehnt ? Antwort::Fehler::Abgelehnt : Antwort::Fehler::Verbindung;
        beende(a);
        return;
    }
    const QHostAddress adresse = m_adressen[m_naechsteAdresse++];
    const quint16 port = quint16(m_url.port(standardPort(m_url)));
    if (istHttps(m_url)) {
        if (!QSslSocket::supportsSsl()) {
            Antwort a;
            a.fehler = Antwort::Fehler::Tls;
            a.text = QStringLiteral("TLS nicht verfügbar");
            beende(a);
            return;
        }
        auto* ssl = new QSslSocket(this);
        m_socket = ssl;
        ssl->setProxy(QNetworkProxy::NoProxy);
        connect(ssl, &QAbstractSocket::connected, this, [this] { m_verbunden = true; });
        connect(ssl, &QSslSocket::encrypted, this, &Anfrage::senden);
        connect(ssl, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& fehler) {
            Antwort a;
            a.fehler = Antwort::Fehler::Tls;
            a.text = fehler.isEmpty() ? QString() : fehler.first().errorString();
            beende(a);
        });
        connect(ssl, &QAbstractSocket::readyRead, this, &Anfrage::gelesen);
        connect(ssl, &QAbstractSocket::errorOccurred, this, &Anfrage::fehler);
        // The name a certificate is checked against and the server told (SNI) has no final dot.
        ssl->connectToHostEncrypted(adresse.toString(), port, hostName(m_url, QUrl::EncodeUnicode));
    } else {
        m_socket = new QTcpSocket(this);
        m_socket->setProxy(QNetworkProxy::NoProxy);
        connect(m_socket, &QAbstractSocket::connected, this, [this] {
            m_verbunden = true;
            senden();
        });
        connect(m_socket, &QAbstractSocket::readyRead, this, &Anfrage::gelesen);
        connect(m_socket, &QAbstractSocket::errorOccurred, this, &Anfrage::fehler);
        m_socket->connectToHost(adresse, port);
    }
}

void Anfrage::senden() {
    m_socket->write(kopfZeilen(m_url, m_art));
}

void Anfrage::gelesen() {
    if (m_fertig || !m_socket)
        return;
    m_puffer += m_socket->read(m_art.hoechstensBytes - m_puffer.size());
    Antwort a;
    const qsizetype kopf = leseKopf(m_puffer, a);
    if (kopf > 0) {
        beende(a);
    } else if (kopf == 0 || m_puffer.size() >= m_art.hoechstensBytes) {
        a.fehler = Antwort::Fehler::Verbindung;
        a.text = QStringLiteral("keine HTTP-Antwort");
        beende(a);
    }
}

void Anfrage::fehler() {
    if (m_fertig || !m_socket)
        return;
    const QAbstractSocket::SocketError art = m_socket->error();
    if (!m_verbunden) {
        // This address cannot be reached; another of the same name may be.
        if (art == QAbstractSocket::ConnectionRefusedError)
            m_abgelehnt = true;
        verbinde();
        return;
    }
    // Whatever came before the connection closed may hold the whole head.
    gelesen();
    if (m_fertig)
        return;
    Antwort a;
    const auto* ssl = qobject_cast<QSslSocket*>(m_socket.data());
    if (ssl && !ssl->isEncrypted()) {
        a.fehler = Antwort::Fehler::Tls;
        a.text = m_socket->errorString();
    } else {
        a.fehler = Antwort::Fehler::Verbindung;
        a.text = m_socket->errorString();
    }
    beende(a);
}

void Anfrage::beende(const Antwort& antwort) {
    if (m_fertig)
        return;
    abbrechen();
    emit fertig(antwort);
}

void Anfrage::abbrechen() {
    m_fertig = true;
    m_uhr.stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

} // namespace linkpruefung
