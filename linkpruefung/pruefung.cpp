#include "pruefung.h"

#include "httpdatum.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <optional>

namespace linkpruefung {

namespace {

constexpr qint64 nsJeMs = 1'000'000;

// An address in one spelling, so that two spellings of one address compare equal.
QString adresseText(const QUrl& url) {
    QUrl u = url;
    if (u.path().isEmpty())
        u.setPath(QStringLiteral("/"));
    return u.toString(QUrl::FullyEncoded);
}

QString ohneFragment(const QUrl& url) {
    return adresseText(url.adjusted(QUrl::RemoveFragment));
}

bool istUmleitung(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Answers to HEAD that many servers give wrongly; GET decides.
bool headZweifelhaft(int status) {
    return status == 400 || status == 403 || status == 404 || status == 405 || status == 410 ||
           status == 500 || status == 501;
}

// Seconds, or an HTTP date; negative when neither.
qint64 wartezeitS(const QByteArray& wert) {
    bool zahl = false;
    const qint64 s = wert.toLongLong(&zahl);
    if (zahl)
        return s < 0 ? -1 : s;
    const std::optional<QDateTime> zeit = httpDatum(wert);
    if (!zeit)
        return -1;
    return std::max<qint64>(0, QDateTime::currentDateTimeUtc().secsTo(*zeit));
}

bool istWindowsPfad(QStringView pfad) {
    static const QRegularExpression laufwerk(QStringLiteral("^/?[A-Za-z]:([\\\\/]|$)"));
    return pfad.contains(u'\\') || laufwerk.match(pfad).hasMatch();
}

// On Windows a drive's path names a file of this computer, checked as any other; elsewhere it
// cannot be looked at. A share's is another computer's on either.
std::optional<QString> laufwerksPfad(const QString& pfad) {
#ifdef Q_OS_WIN
    static const QRegularExpression laufwerk(QStringLiteral("^/?([A-Za-z]:([\\\\/].*)?)$"));
    if (const QRegularExpressionMatch m = laufwerk.match(pfad); m.hasMatch())
        return m.captured(1);
#else
    Q_UNUSED(pfad);
#endif
    return std::nullopt;
}

Ergebnis dateiErgebnis(const QString& pfad, const QString& ordner) {
    const QString voll = QDir(ordner).absoluteFilePath(pfad);
    if (QFileInfo::exists(voll))
        return {Art::InOrdnung, 0, voll, {}, Grund::Keiner, {}};
    return {Art::Tot, 0, voll, {}, Grund::DateiFehlt, {}};
}

} // namespace

Pruefung::Einordnung Pruefung::ordneEin(const QString& link, const QString& ordner) {
    const QString text = link.trimmed();
    if (text.isEmpty())
        return {false, {}, {Art::NichtPruefbar, 0, {}, {}, Grund::Leer, {}}};
    static const QRegularExpression schemaMuster(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch schema = schemaMuster.match(text);
    const QString art = schema.hasMatch() ? schema.captured(1).toLower() : QString();

    if (art == u"http" || art == u"https") {
        const QUrl url(text, QUrl::TolerantMode);
        if (!url.isValid() || url.host().isEmpty())
            return {false, {}, {Art::Unklar, 0, text, {}, Grund::UngueltigeAdresse, {}}};
        return {true, url, {}};
    }
    if (art == u"file") {
        const QUrl url(text, QUrl::TolerantMode);
        const QString host = url.host();
        if (!host.isEmpty() && host.compare(u"localhost", Qt::CaseInsensitive) != 0)
            return {false, {}, {Art::NichtPruefbar, 0, text, {}, Grund::AndererRechner, {}}};
        if (!url.isValid() || url.path().isEmpty())
            return {false, {}, {Art::Unklar, 0, text, {}, Grund::UngueltigeAdresse, {}}};
        if (const std::optional<QString> pfad = laufwerksPfad(url.path()))
            return {false, {}, dateiErgebnis(*pfad, ordner)};
        if (istWindowsPfad(url.path()))
            return {false, {}, {Art::NichtPruefbar, 0, text, {}, Grund::WindowsPfad, {}}};
        return {false, {}, dateiErgebnis(url.path(), ordner)};
    }
    if (!art.isEmpty()) // mailto:, javascript:, ftp: and the like
        return {false, {}, {Art::NichtPruefbar, 0, {}, {}, Grund::AnderesSchema, art + u':'}};

    // A path, as the browser takes it from the page's folder.
    if (const std::optional<QString> pfad = laufwerksPfad(text))
        return {false, {}, dateiErgebnis(*pfad, ordner)};
    if (istWindowsPfad(text))
        return {false, {}, {Art::NichtPruefbar, 0, text, {}, Grund::WindowsPfad, {}}};
    if (text.startsWith(u"//"))
        return {false, {}, {Art::NichtPruefbar, 0, text, {}, Grund::Netzwerkpfad, {}}};
    Ergebnis e = dateiErgebnis(text, ordner);
    if (e.art == Art::Tot) {
        // Read as the browser does: "%20" a blank, "#..." and "?..." not part of the name.
        const QUrl relativ(text, QUrl::TolerantMode);
        const QString pfad = relativ.path();
        if (relativ.isValid() && !pfad.isEmpty() && pfad != text) {
            const Ergebnis dekodiert = dateiErgebnis(pfad, ordner);
            if (dekodiert.art == Art::InOrdnung)
                e = dekodiert;
        }
    }
    return {false, {}, e};
}

Pruefung::Pruefung(Einstellungen einstellungen, QObject* eltern)
    : QObject(eltern)
    , m_einstellungen(std::move(einstellungen))
    , m_aufloeser(systemAufloeser()) {
    qRegisterMetaType<Ergebnis>();
    m_wecker.setSingleShot(true);
    // A coarse timer may fire early, and a pause must never be shorter than set.
    m_wecker.setTimerType(Qt::PreciseTimer);
    connect(&m_wecker, &QTimer::timeout, this, &Pruefung::planen);
}

Pruefung::~Pruefung() {
    const QSignalBlocker still(this);
    abbrechen();
}

void Pruefung::setzeAufloeser(Aufloeser aufloeser) {
    m_aufloeser = std::move(aufloeser);
}

void Pruefung::starte(const QStringList& links, const QString& ordner) {
    abbrechen();
    m_auftraege.clear();
    m_hosts.clear();
    m_zielBefund.clear();
    m_ergebnisse.clear();
    m_erledigt = 0;
    m_ordner = ordner;
    QSet<QString> schonDa;
    for (const QString& link : links) {
        if (schonDa.contains(link))
            continue;
        schonDa.insert(link);
        Auftrag a;
        a.link = link;
        m_auftraege.push_back(std::move(a));
    }
    m_laeuft = true;
    m_uhr.start();
    const quint64 lauf = ++m_lauf;
    QMetaObject::invokeMethod(
        this, [this, lauf] { beginne(lauf); }, Qt::QueuedConnection);
}

void Pruefung::beginne(quint64 lauf) {
    if (lauf != m_lauf || !m_laeuft)
        return;
    for (int i = 0; i < int(m_auftraege.size()); ++i) {
        Auftrag& a = m_auftraege[size_t(i)];
        const Einordnung e = ordneEin(a.link, m_ordner);
        if (!e.perAnfrage) {
            abschliessen(i, e.ergebnis);
            continue;
        }
        a.start = a.url = e.url;
        a.gesehen << ohneFragment(e.url);
        einreihen(i);
    }
    if (m_laeuft && m_auftraege.empty()) {
        m_laeuft = false;
        emit fertig(false);
        return;
    }
    planen();
}

void Pruefung::einreihen(int auftrag) {
    m_hosts[hostName(m_auftraege[size_t(auftrag)].url)].wartend.push_back(auftrag);
}

void Pruefung::planen() {
    if (!m_laeuft)
        return;
    constexpr qint64 nie = std::numeric_limits<qint64>::max();
    qint64 wecken = nie;
    for (;;) {
        if (int(m_laufend.size()) >= m_einstellungen.hoechstensHosts) {
            wecken = nie; // a request ending calls planen() anyway
            break;
        }
        const qint64 jetzt = jetztNs();
        // Of the hosts that may be asked now, the one with the most work left goes first, so
        // that the busiest host does not end up alone at the end; of equals, the one that has
        // waited longest, so that they finish together.
        Host* bester = nullptr;
        const QString* besterName = nullptr;
        size_t besterAuftrag = 0;
        wecken = nie;
        for (auto& [name, host] : m_hosts) {
            if (host.belegt || host.wartend.empty())
                continue;
            if (host.freiAbNs > jetzt) {
                wecken = std::min(wecken, host.freiAbNs);
                continue;
            }
            size_t bereit = host.wartend.size();
            for (size_t k = 0; k < host.wartend.size(); ++k) {
                const qint64 ab = m_auftraege[size_t(host.wartend[k])].nichtVorNs;
                if (ab <= jetzt) {
                    bereit = k;
                    break;
                }
                wecken = std::min(wecken, ab);
            }
            if (bereit == host.wartend.size())
                continue;
            if (!bester || host.wartend.size() > bester->wartend.size() ||
                (host.wartend.size() == bester->wartend.size() && host.freiAbNs < bester->freiAbNs)) {
                bester = &host;
                besterName = &name;
                besterAuftrag = bereit;
            }
        }
        if (!bester)
            break;
        const int auftrag = bester->wartend[besterAuftrag];
        bester->wartend.erase(bester->wartend.begin() + qsizetype(besterAuftrag));
        sende(*besterName, auftrag);
        if (!m_laeuft)
            return;
    }
    if (wecken == nie) {
        m_wecker.stop();
        return;
    }
    const qint64 restNs = wecken - jetztNs();
    m_wecker.start(int(std::max<qint64>(0, (restNs + nsJeMs - 1) / nsJeMs)));
}

void Pruefung::sende(const QString& hostName, int auftrag) {
    Auftrag& a = m_auftraege[size_t(auftrag)];
    const QString ziel = hostName + u':' + QString::number(a.url.port(a.url.scheme() == u"https" ? 443 : 80));
    // A host whose name does not resolve, or a port that refused twice, is not asked again.
    for (const QString& schluessel : {hostName, ziel}) {
        const auto befund = m_zielBefund.constFind(schluessel);
        if (befund != m_zielBefund.cend()) {
            if (befund->fehler == Antwort::Fehler::Abgelehnt)
                a.wiederholtNachAblehnung = true;
            verarbeite(auftrag, *befund);
            return;
        }
    }
    Host& host = m_hosts[hostName];
    host.belegt = true;
    m_aktuellerHost = hostName;
    Anfrageart art;
    art.methode = a.methode;
    art.benutzerAgent = m_einstellungen.benutzerAgent;
    art.zeitlimitMs = m_einstellungen.zeitlimitMs;
    art.hoechstensBytes = m_einstellungen.hoechstensBytes;
    auto* anfrage = new Anfrage(a.url, art, m_aufloeser, this);
    m_laufend.insert(anfrage, hostName);
    connect(anfrage, &Anfrage::fertig, this,
            [this, anfrage, auftrag, hostName, ziel](const Antwort& antwort) {
                m_laufend.remove(anfrage);
                anfrage->deleteLater();
                Host& h = m_hosts[hostName];
                h.belegt = false;
                h.freiAbNs = std::max(h.freiAbNs, jetztNs() + qint64(m_einstellungen.pauseMs) * nsJeMs);
                if (antwort.fehler == Antwort::Fehler::UnbekannterHost ||
                    antwort.fehler == Antwort::Fehler::Namensdienst)
                    m_zielBefund.insert(hostName, antwort);
                else if (antwort.fehler == Antwort::Fehler::Abgelehnt &&
                         m_auftraege[size_t(auftrag)].wiederholtNachAblehnung)
                    m_zielBefund.insert(ziel, antwort);
                verarbeite(auftrag, antwort);
                planen();
            });
    emit fortschritt(m_erledigt, gesamt(), hostName);
    anfrage->starte();
}

void Pruefung::verarbeite(int auftrag, const Antwort& antwort) {
    Auftrag& a = m_auftraege[size_t(auftrag)];
    const QString hier = adresseText(a.url);
    const auto ende = [&](Art art, Grund grund = Grund::Keiner, const QString& detail = {}) {
        abschliessen(auftrag, {art, antwort.status, hier, {}, grund, detail});
    };
    switch (antwort.fehler) {
    case Antwort::Fehler::Keiner:
        break;
    case Antwort::Fehler::UnbekannterHost:
        ende(Art::Tot, Grund::UnbekannterHost);
        return;
    case Antwort::Fehler::Namensdienst:
        ende(Art::Unklar, Grund::Namensdienst);
        return;
    case Antwort::Fehler::Abgelehnt:
        if (!a.wiederholtNachAblehnung) {
            // A server being restarted refuses for a moment; only a second refusal counts.
            a.wiederholtNachAblehnung = true;
            a.nichtVorNs = jetztNs() + qint64(m_einstellungen.wiederholungMs) * nsJeMs;
            einreihen(auftrag);
            return;
        }
        ende(Art::Tot, Grund::Abgelehnt);
        return;
    case Antwort::Fehler::Tls:
        ende(Art::Unklar, Grund::Tls, antwort.text);
        return;
    case Antwort::Fehler::Zeitueberschreitung:
    case Antwort::Fehler::Verbindung:
        if (a.methode == "HEAD") {
            a.methode = "GET";
            einreihen(auftrag);
            return;
        }
        ende(Art::Unklar, antwort.fehler == Antwort::Fehler::Zeitueberschreitung ? Grund::Zeitueberschreitung
                                                                                 : Grund::KeineAntwort);
        return;
    }

    const int status = antwort.status;
    if (istUmleitung(status) && !antwort.location.isEmpty()) {
        QUrl ziel = a.url.resolved(QUrl(QString::fromUtf8(antwort.location), QUrl::TolerantMode));
        if (ziel.fragment().isEmpty() && a.url.hasFragment())
            ziel.setFragment(a.url.fragment());
        const QString zielText = adresseText(ziel);
        const auto umleitungsEnde = [&](Art art, Grund grund) {
            abschliessen(auftrag, {art, status, zielText, {}, grund, {}});
        };
        if (!ziel.isValid() || ziel.host().isEmpty() ||
            (ziel.scheme() != u"http" && ziel.scheme() != u"https")) {
            umleitungsEnde(Art::Unklar, Grund::UmleitungNichtPruefbar);
            return;
        }
        if (a.gesehen.contains(ohneFragment(ziel))) {
            umleitungsEnde(Art::Unklar, Grund::Schleife);
            return;
        }
        if (++a.umleitungen > m_einstellungen.hoechstensUmleitungen) {
            umleitungsEnde(Art::Unklar, Grund::ZuVieleUmleitungen);
            return;
        }
        // Only a move that every hop so far calls permanent gives the link a new home.
        if (a.nurDauerhaft && (status == 301 || status == 308))
            a.neuerLink = ziel;
        else
            a.nurDauerhaft = false;
        a.gesehen << ohneFragment(ziel);
        a.url = ziel;
        einreihen(auftrag);
        return;
    }
    if (status == 429 || status == 503) {
        const qint64 warten = antwort.retryAfter.isEmpty() ? -1 : wartezeitS(antwort.retryAfter);
        if (warten >= 0 && warten <= m_einstellungen.retryAfterHoechstensS && !a.wiederholtNachRetryAfter) {
            // The server asked the whole host to be left alone for so long.
            a.wiederholtNachRetryAfter = true;
            Host& h = m_hosts[hostName(a.url)];
            h.freiAbNs = std::max(h.freiAbNs, jetztNs() + warten * 1000 * nsJeMs);
            einreihen(auftrag);
            return;
        }
        if (warten > m_einstellungen.retryAfterHoechstensS)
            ende(Art::Unklar, Grund::RetryAfterZuLang, QString::number(warten));
        else
            ende(Art::Unklar);
        return;
    }
    if (a.methode == "HEAD" && headZweifelhaft(status)) {
        a.methode = "GET";
        einreihen(auftrag);
        return;
    }
    if (status >= 200 && status < 300) {
        if (!a.neuerLink.isEmpty() && adresseText(a.neuerLink) != adresseText(a.start)) {
            abschliessen(auftrag,
                         {Art::Umgezogen, status, hier, adresseText(a.neuerLink), Grund::Keiner, {}});
            return;
        }
        ende(Art::InOrdnung);
        return;
    }
    if (a.methode == "GET" && (status == 404 || status == 410)) {
        ende(Art::Tot);
        return;
    }
    ende(Art::Unklar, istUmleitung(status) ? Grund::UmleitungOhneZiel : Grund::Keiner);
}

void Pruefung::abschliessen(int auftrag, const Ergebnis& ergebnis) {
    const QString& link = m_auftraege[size_t(auftrag)].link;
    m_ergebnisse.insert(link, ergebnis);
    ++m_erledigt;
    emit geprueft(link, ergebnis);
    emit fortschritt(m_erledigt, gesamt(), m_aktuellerHost);
    if (m_erledigt == gesamt() && m_laeuft) {
        m_laeuft = false;
        m_wecker.stop();
        const quint64 lauf = m_lauf;
        // Not from inside a request's handler, where the receiver could not delete this.
        QMetaObject::invokeMethod(
            this,
            [this, lauf] {
                if (lauf == m_lauf)
                    emit fertig(false);
            },
            Qt::QueuedConnection);
    }
}

void Pruefung::abbrechen() {
    m_wecker.stop();
    const QList<Anfrage*> laufend = m_laufend.keys();
    m_laufend.clear();
    for (Anfrage* a : laufend) {
        a->abbrechen();
        a->deleteLater();
    }
    if (!m_laeuft)
        return;
    m_laeuft = false;
    ++m_lauf;
    m_hosts.clear();
    emit fertig(true);
}

} // namespace linkpruefung
