#include "titelabruf.h"

#include "htmltext.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace titel {

namespace {

bool& erlaubt() {
    static bool an = abrufGebaut();
    return an;
}

int& zeitlimitMs() {
    static int ms = 5000;
    return ms;
}

// Cookies a page sets are neither kept nor sent back.
class KeineKekse : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

bool istWebAdresse(const QUrl& url) {
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

bool statusGut(const QNetworkReply* antwort) {
    const int status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

// What else a link may point to (a picture, a download) has no title worth reading.
bool typGut(const QNetworkReply* antwort) {
    const QByteArray typ =
        antwort->header(QNetworkRequest::ContentTypeHeader).toByteArray().trimmed().toLower();
    return typ.isEmpty() || typ.startsWith("text/html") || typ.startsWith("application/xhtml+xml");
}

} // namespace

bool abrufGebaut() {
    return ZEIGERLE_TITELABRUF != 0;
}

bool abrufErlaubt() {
    return erlaubt();
}

void setzeAbrufErlaubt(bool an) {
    erlaubt() = an && abrufGebaut();
}

QUrl abrufbareAdresse(const QString& link) {
    const QString text = link.trimmed();
    if (text.isEmpty())
        return {};
    const QUrl url(text);
    return istWebAdresse(url) ? url : QUrl();
}

TitelAbruf::TitelAbruf(QObject* eltern)
    : QObject(eltern) {
    m_frist.setSingleShot(true);
    connect(&m_frist, &QTimer::timeout, this, [this] { beenden(false); });
}

// Made at the first request: a window that never fetches, or not yet, pays nothing for it.
QNetworkAccessManager* TitelAbruf::netz() {
    if (!m_netz) {
        m_netz = new QNetworkAccessManager(this);
        m_netz->setCookieJar(new KeineKekse(m_netz));
        // Redirects are followed here, each looked at first; this Qt's own following sends some
        // requests twice over.
        m_netz->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return m_netz;
}

TitelAbruf::~TitelAbruf() {
    abbrechen();
}

int TitelAbruf::zeitlimit() {
    return zeitlimitMs();
}

void TitelAbruf::setzeZeitlimit(int ms) {
    zeitlimitMs() = ms;
}

QByteArray TitelAbruf::benutzerAgent() {
    return QByteArrayLiteral("Zeigerle/" ZEIGERLE_VERSION);
}

void TitelAbruf::abrufen(const QUrl& url) {
    abbrechen();
    if (!abrufErlaubt() || !istWebAdresse(url))
        return;
    m_url = url;
    m_umleitungen = 0;
    QUrl ziel = url;
    ziel.setUserInfo({});
    anfragen(ziel);
    // No server may hold the request longer than this, redirects and slow trickling included.
    m_frist.start(zeitlimit());
}

void TitelAbruf::anfragen(QUrl ziel) {
    ziel.setFragment({});
    QNetworkRequest anfrage(ziel);
    anfrage.setHeader(QNetworkRequest::UserAgentHeader, benutzerAgent());
    anfrage.setRawHeader("Accept", "text/html,application/xhtml+xml;q=0.9,*/*;q=0.1");
    anfrage.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    anfrage.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    anfrage.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    anfrage.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    m_seite.clear();
    QNetworkReply* antwort = netz()->get(anfrage);
    m_antwort = antwort;
    // The network thread stops reading from the server once this much waits for us.
    antwort->setReadBufferSize(qint64(64) * 1024);
    connect(antwort, &QNetworkReply::metaDataChanged, this, [this, antwort] {
        if (antwort == m_antwort)
            kopfGelesen();
    });
    connect(antwort, &QNetworkReply::readyRead, this, [this, antwort] {
        if (antwort == m_antwort)
            gelesen();
    });
    connect(antwort, &QNetworkReply::finished, this, [this, antwort] {
        if (antwort == m_antwort && !kopfGelesen())
            beenden(antwort->error() == QNetworkReply::NoError);
    });
}

bool TitelAbruf::kopfGelesen() {
    const int status = m_antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl ort = m_antwort->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (status < 300 || status >= 400 || ort.isEmpty())
        return false;
    const QUrl neu = m_antwort->url().resolved(ort);
    const bool schwaecher = m_antwort->url().scheme() == u"https" && neu.scheme() == u"http";
    if (++m_umleitungen > hoechstUmleitungen || !istWebAdresse(neu) || !neu.userInfo().isEmpty() ||
        schwaecher) {
        beenden(false);
        return true;
    }
    loslassen();
    anfragen(neu);
    return true;
}

void TitelAbruf::gelesen() {
    if (!statusGut(m_antwort) || !typGut(m_antwort)) {
        beenden(false);
        return;
    }
    const qsizetype vorher = m_seite.size();
    m_seite += m_antwort->read(hoechstmenge - vorher);
    if (m_seite.size() >= hoechstmenge || titelEndeGelesen(m_seite, vorher))
        beenden(true);
}

void TitelAbruf::loslassen() {
    if (QNetworkReply* antwort = m_antwort) {
        m_antwort = nullptr;
        antwort->disconnect(this);
        // Deleting a running reply ends its request quietly; aborting it would fail it a second
        // time when the server's error status is still on its way.
        antwort->deleteLater();
    }
    m_seite.clear();
}

void TitelAbruf::abbrechen() {
    m_frist.stop();
    loslassen();
}

void TitelAbruf::beenden(bool auswerten) {
    QNetworkReply* antwort = m_antwort;
    if (!antwort)
        return;
    QString titel;
    if (auswerten && statusGut(antwort) && typGut(antwort)) {
        m_seite += antwort->read(hoechstmenge - m_seite.size());
        const QByteArray typ = antwort->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        titel = seitenTitel(m_seite, zeichensatzAusTyp(typ));
    }
    abbrechen();
    emit fertig(m_url, titel);
}

} // namespace titel
