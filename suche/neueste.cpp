#include "neueste.h"

#include "dateien.h"
#include "seitenbild.h"
#include "sperre.h"
#include "website.h"
#include "zeilenliste.h"
#include "zeitstempel.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <tuple>

namespace suche {

namespace {

struct Stand {
    QUuid id;
    QList<Neuer> neueste;
};

Stand lesen() {
    Stand s;
    if (pages::dateiExistiert(neuStand)) {
        const QJsonObject o = QJsonDocument::fromJson(pages::leseDatei(neuStand)).object();
        s.id = QUuid(o.value(u"id").toString());
        for (const QJsonValue v : o.value(u"eintraege").toArray()) {
            const QJsonObject e = v.toObject();
            s.neueste.append({e.value(u"r").toString(),
                              {e.value(u"l").toString(), e.value(u"b").toString(), e.value(u"a").toString()},
                              qint64(e.value(u"s").toDouble())});
        }
    }
    // The feed's id stays the site's for good: made once, then it travels with the folder.
    if (s.id.isNull())
        s.id = QUuid::createUuid();
    return s;
}

QByteArray standBytes(const Stand& s) {
    QJsonArray eintraege;
    for (const Neuer& n : s.neueste)
        eintraege.append(QJsonObject{{QStringLiteral("r"), n.rubrik},
                                     {QStringLiteral("b"), n.eintrag.beschreibung},
                                     {QStringLiteral("l"), n.eintrag.link},
                                     {QStringLiteral("a"), n.eintrag.absender},
                                     {QStringLiteral("s"), double(n.sekunden)}});
    return QJsonDocument(QJsonObject{{QStringLiteral("id"), s.id.toString(QUuid::WithoutBraces)},
                                     {QStringLiteral("eintraege"), eintraege}})
        .toJson(QJsonDocument::Compact);
}

void schreiben(const Stand& s) {
    pages::schreibeDatei(pages::neuSeite, neuSeiteBytes(s.neueste));
    pages::schreibeDatei(pages::neuFeed, feedBytes(s.neueste, s.id));
    // Last: a write broken off before leaves the state that makes the next one try again.
    pages::schreibeDatei(neuStand, standBytes(s));
}

QList<Neuer> zusammen(QList<Neuer> alle) {
    std::sort(alle.begin(), alle.end(), frueherGezeigt);
    if (alle.size() > neuesteAnzahl)
        alle.resize(neuesteAnzahl);
    return alle;
}

// XML 1.0 holds no control character but tab and the line ends, nor a lone surrogate.
QString xmlText(QStringView text) {
    QString aus;
    aus.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == u'&')
            aus += u"&amp;";
        else if (u == u'<')
            aus += u"&lt;";
        else if (u == u'>')
            aus += u"&gt;";
        else if (u == u'"')
            aus += u"&quot;";
        else if (u < 0x20 || u == 0xFFFE || u == 0xFFFF)
            aus += u == u'\t' ? u"\t" : u" ";
        else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            aus += c;
            aus += text[++i];
        } else if (c.isSurrogate())
            aus += QChar(QChar::ReplacementCharacter);
        else
            aus += c;
    }
    return aus;
}

QString rfc3339(qint64 sekunden) {
    return QDateTime::fromSecsSinceEpoch(sekunden, Qt::UTC).toString(Qt::ISODate);
}

// The sender without the stamp that ends it: "u1 an PC7".
QString werOhneStempel(const QString& absender) {
    const qsizetype leer = absender.lastIndexOf(u' ');
    const qsizetype davor = leer > 0 ? absender.lastIndexOf(u' ', leer - 1) : -1;
    return davor > 0 ? absender.left(davor) : absender;
}

QString rubrikLink(const QString& rubrik) {
    return (rubrik.contains(u':') ? QStringLiteral("./") : QString()) +
           pages::pfadImLink(pages::seitenName(rubrik));
}

} // namespace

bool frueherGezeigt(const Neuer& a, const Neuer& b) {
    return std::tie(b.sekunden, a.rubrik, a.eintrag.beschreibung, a.eintrag.link, a.eintrag.absender) <
           std::tie(a.sekunden, b.rubrik, b.eintrag.beschreibung, b.eintrag.link, b.eintrag.absender);
}

void NeuesteSammler::pruefe(const pages::Eintrag& e) {
    const std::optional<qint64> s = pages::sekundenAmEnde(e.absender);
    if (!s)
        return;
    // Only the newest are kept: a page of 100,000 entries needs no full sort.
    if (m_halde.size() == neuesteAnzahl) {
        if (*s < m_halde.front().sekunden)
            return;
        Neuer neu{m_rubrik, e, *s};
        if (!frueherGezeigt(neu, m_halde.front()))
            return;
        std::pop_heap(m_halde.begin(), m_halde.end(), frueherGezeigt);
        m_halde.back() = std::move(neu);
    } else {
        m_halde.append({m_rubrik, e, *s});
    }
    std::push_heap(m_halde.begin(), m_halde.end(), frueherGezeigt);
}

QList<Neuer> NeuesteSammler::ergebnis() && {
    std::sort_heap(m_halde.begin(), m_halde.end(), frueherGezeigt);
    return std::move(m_halde);
}

QList<Neuer> neuesteDer(const QString& rubrik, const QList<pages::Eintrag>& eintraege) {
    NeuesteSammler sammler(rubrik);
    for (const pages::Eintrag& e : eintraege)
        sammler.pruefe(e);
    return std::move(sammler).ergebnis();
}

QByteArray neuSeiteBytes(const QList<Neuer>& neueste) {
    QStringList z;
    z << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html lang=\"de\">") << QStringLiteral("<head>")
      << QStringLiteral("<meta charset=\"windows-1252\">")
      << QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">")
      << QStringLiteral("<title>Die neuesten Links</title>")
      << QStringLiteral("<link rel=\"alternate\" type=\"application/atom+xml\" title=\"Die neuesten Links\" "
                        "href=\"_neu.atom\">")
      << QStringLiteral("<style type=\"text/css\">")
      << QStringLiteral("a:link    {text-decoration:none; font-weight:bold;   color:#000088;}")
      << QStringLiteral("a:visited {text-decoration:none; font-weight:normal; color:#000088;}")
      << QStringLiteral("a:hover   {text-decoration:none; background-color:#FFFF00;}")
      << QStringLiteral(".absender {color:#555555; font-size:0.85em;}") << QStringLiteral("</style>")
      << QStringLiteral("</head>") << QStringLiteral("<body>")
      << QStringLiteral("<p><a href=\"index.html\"><b>Zurück zur Übersicht!</b></a> &middot; <a "
                        "href=\"_suche.html\">Links suchen</a> &middot; <a href=\"_neu.atom\">Feed</a></p>")
      << QStringLiteral("<h1>Die neuesten Links</h1>");
    if (neueste.isEmpty())
        z << QStringLiteral("<p>Es wurde noch kein Link eingetragen!</p>");
    else
        z << QStringLiteral("<ol>");
    for (const Neuer& n : neueste) {
        const pages::Eintrag& e = n.eintrag;
        const QString titel = QStringLiteral(" title=\"Absender: ") + pages::htmlMaskieren(e.absender) + u'"';
        // A link that would run a script stands as text, as it does in the search.
        const QString link = pages::istSkriptLink(e.link)
                                 ? QStringLiteral("<span") + titel + u'>' +
                                       pages::htmlMaskieren(e.beschreibung) + QStringLiteral("</span>")
                                 : QStringLiteral("<a href=\"") + pages::htmlMaskieren(e.link) + u'"' +
                                       titel + u'>' + pages::htmlMaskieren(e.beschreibung) +
                                       QStringLiteral("</a>");
        z << QStringLiteral("<li>") + link + QStringLiteral(" <span class=\"absender\">in <a href=\"") +
                 pages::htmlMaskieren(rubrikLink(n.rubrik)) + QStringLiteral("\">") +
                 pages::htmlMaskieren(n.rubrik) + QStringLiteral("</a>, ") +
                 pages::htmlMaskieren(e.absender) + QStringLiteral("</span></li>");
    }
    if (!neueste.isEmpty())
        z << QStringLiteral("</ol>");
    z << pages::seitenFuss();
    return pages::zeilenZuBytes(z);
}

QByteArray feedBytes(const QList<Neuer>& neueste, const QUuid& id) {
    const QString feedId = id.toString(QUuid::WithoutBraces);
    // The newest entry's time: a feed written again with the same entries stays the same.
    const QString aktualisiert = rfc3339(neueste.isEmpty() ? 0 : neueste.first().sekunden);
    QString x;
    x += QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<feed "
                        "xmlns=\"http://www.w3.org/2005/Atom\" xml:lang=\"de\">\n");
    x += QStringLiteral("<title>Die neuesten Links</title>\n<id>urn:uuid:") + feedId +
         QStringLiteral("</id>\n<updated>") + aktualisiert +
         QStringLiteral("</updated>\n<link rel=\"alternate\" type=\"text/html\" href=\"_neu.html\"/>\n"
                        "<link rel=\"self\" type=\"application/atom+xml\" href=\"_neu.atom\"/>\n"
                        "<generator>Zeigerle</generator>\n");
    for (const Neuer& n : neueste) {
        const pages::Eintrag& e = n.eintrag;
        const QUuid eintragsId =
            QUuid::createUuidV5(id, n.rubrik + u'\t' + e.link + u'\t' + e.beschreibung + u'\t' + e.absender);
        const QString wer = werOhneStempel(e.absender);
        x += QStringLiteral("<entry>\n<id>urn:uuid:") + eintragsId.toString(QUuid::WithoutBraces) +
             QStringLiteral("</id>\n<title>") + xmlText(e.beschreibung) + QStringLiteral("</title>\n");
        if (!pages::istSkriptLink(e.link))
            x += QStringLiteral("<link href=\"") + xmlText(e.link) + QStringLiteral("\"/>\n");
        x += QStringLiteral("<updated>") + rfc3339(n.sekunden) +
             QStringLiteral("</updated>\n<author><name>") + xmlText(wer.isEmpty() ? n.rubrik : wer) +
             QStringLiteral("</name></author>\n<category term=\"") + xmlText(n.rubrik) +
             QStringLiteral("\"/>\n<summary>") + xmlText(n.rubrik) + QStringLiteral(": ") + xmlText(e.link) +
             QStringLiteral("</summary>\n</entry>\n");
    }
    x += QStringLiteral("</feed>\n");
    return x.toUtf8();
}

void neuesteErgaenzen(const QString& rubrik, const QList<Neuer>& neueDerRubrik) {
    const Stand alt = lesen();
    QList<Neuer> alle = neueDerRubrik;
    for (const Neuer& n : alt.neueste)
        if (n.rubrik != rubrik)
            alle.append(n);
    const Stand neu{alt.id, zusammen(std::move(alle))};
    if (neu.neueste != alt.neueste || !pages::dateiExistiert(pages::neuFeed) ||
        !pages::dateiExistiert(pages::neuSeite))
        schreiben(neu);
}

void neuesteNeu(const QStringList& rubriken) {
    QList<Neuer> alle;
    for (const QString& r : pages::Website::rubrikenMitSeite(rubriken)) {
        alle += neuesteDer(r, pages::Website::eintraege(pages::seitenName(r)));
        alle = zusammen(std::move(alle));
    }
    const pages::SeitenSperre sperre(pages::suchListe);
    Stand s = lesen();
    const bool gleich = s.neueste == alle;
    s.neueste = std::move(alle);
    if (!gleich || !pages::dateiExistiert(pages::neuFeed) || !pages::dateiExistiert(pages::neuSeite))
        schreiben(s);
}

} // namespace suche
