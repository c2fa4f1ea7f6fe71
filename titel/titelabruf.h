#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;

namespace titel {

// Whether this build and this run may fetch pages at all; a site whose users must not have
// their links fetched turns it off at build time or on the command line.
bool abrufGebaut();
bool abrufErlaubt();
void setzeAbrufErlaubt(bool erlaubt); // no effect in a build without fetching

// The http or https address a link text names, trimmed; an invalid URL for anything else.
QUrl abrufbareAdresse(const QString& link);

// Fetches the beginning of one page at a time in the background and reports its title. It
// sends no cookies and keeps none, sends no credentials (not even those written into the URL),
// follows at most a few redirects and never from https to http, gives up after a time limit,
// and reads no more of a page than it needs.
class TitelAbruf : public QObject {
    Q_OBJECT

public:
    explicit TitelAbruf(QObject* eltern = nullptr);
    ~TitelAbruf() override;

    // Starts fetching url's title; a request still under way is dropped, without a report.
    // Does nothing when fetching is off or url is not http or https.
    void abrufen(const QUrl& url);
    void abbrechen();
    bool laeuft() const { return m_antwort != nullptr; }

    static constexpr qsizetype hoechstmenge = qsizetype{512} * 1024;
    static constexpr int hoechstUmleitungen = 5;
    static int zeitlimit(); // ms; 5000
    static void setzeZeitlimit(int ms);
    static QByteArray benutzerAgent(); // "Zeigerle/1.0"

signals:
    // Once per request that was not dropped: its title, empty when there is none, the page
    // failed or the time ran out.
    void fertig(const QUrl& url, const QString& titel);

private:
    QNetworkAccessManager* netz();
    void anfragen(QUrl ziel);
    bool kopfGelesen(); // true: a redirect, followed or refused
    void gelesen();
    void loslassen();
    void beenden(bool auswerten);

    QNetworkAccessManager* m_netz = nullptr;
    QPointer<QNetworkReply> m_antwort;
    QUrl m_url;
    int m_umleitungen = 0;
    QByteArray m_seite;
    QTimer m_frist;
};

} // namespace titel
