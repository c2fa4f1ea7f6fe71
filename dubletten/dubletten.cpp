#include "dubletten.h"

#include "codepage.h"
#include "dateien.h"
#include "dateifehler.h"
#include "plattform.h"
#include "website.h"
#include "zeilenliste.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace dubletten {

namespace {

bool istSchemaZeichen(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'+' ||
           c == u'-' || c == u'.';
}

QStringView standardPort(QStringView schema) {
    if (schema.compare(u"http", Qt::CaseInsensitive) == 0 || schema.compare(u"ws", Qt::CaseInsensitive) == 0)
        return u"80";
    if (schema.compare(u"https", Qt::CaseInsensitive) == 0 ||
        schema.compare(u"wss", Qt::CaseInsensitive) == 0)
        return u"443";
    if (schema.compare(u"ftp", Qt::CaseInsensitive) == 0)
        return u"21";
    return {};
}

// A link as the comparison sees it: scheme ":" rest, where a rest starting with "//" holds
// user "@" host ":" port before its path.
struct Teile {
    QStringView schema; // empty: no scheme, the link is taken as written
    bool autoritaet = false;
    QStringView benutzer; // with its "@"
    QStringView host;
    QStringView port;
    QStringView rest; // after the authority, or after the colon
};

Teile zerlege(QStringView link) {
    Teile t;
    qsizetype s = 0;
    while (s < link.size() && istSchemaZeichen(link[s]))
        ++s;
    // One letter before the colon is a drive, not a scheme.
    if (s < 2 || s >= link.size() || link[s] != u':' || !link[0].isLetter())
        return t;
    t.schema = link.left(s);
    const QStringView rest = link.mid(s + 1);
    if (!rest.startsWith(u"//")) {
        t.rest = rest;
        return t;
    }
    t.autoritaet = true;
    qsizetype ende = 2;
    while (ende < rest.size() && rest[ende] != u'/' && rest[ende] != u'?' && rest[ende] != u'#')
        ++ende;
    const QStringView autoritaet = rest.mid(2, ende - 2);
    const qsizetype at = autoritaet.lastIndexOf(u'@');
    t.benutzer = autoritaet.left(at + 1);
    const QStringView hostPort = autoritaet.mid(at + 1);
    // An IPv6 address holds colons of its own.
    const qsizetype klammer = hostPort.startsWith(u'[') ? hostPort.indexOf(u']') : -1;
    const qsizetype doppelpunkt = hostPort.indexOf(u':', klammer < 0 ? 0 : klammer);
    t.host = doppelpunkt < 0 ? hostPort : hostPort.left(doppelpunkt);
    t.port = doppelpunkt < 0 ? QStringView() : hostPort.mid(doppelpunkt + 1);
    t.rest = rest.mid(ende);
    return t;
}

// A piece that every link of this normal form holds as written (in any case where fall says
// so): what the search looks for in a page's bytes before it decodes the page. Empty where
// there is none that a page would hold unescaped.
struct Kennung {
    QString text;
    Qt::CaseSensitivity fall = Qt::CaseSensitive;
};

Kennung kennung(const QString& normal) {
    const Teile t = zerlege(normal);
    Kennung k;
    if (t.schema.isEmpty()) {
        k.text = normal;
    } else if (!t.autoritaet) {
        k.text = t.rest.toString();
    } else if (t.rest.size() > 1) {
        k.text = t.rest.mid(1).toString(); // an empty path was written without its "/"
    } else if (std::all_of(t.host.begin(), t.host.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        k.text = t.host.toString();
        k.fall = Qt::CaseInsensitive;
    }
    const bool maskiert = std::any_of(k.text.begin(), k.text.end(), [](QChar c) {
        return c == u'&' || c == u'<' || c == u'>' || c == u'"' || c.unicode() < 0x20 ||
               !pages::inCodepageDarstellbar(c.unicode());
    });
    if (maskiert)
        k.text.clear();
    return k;
}

// The path and what follows, with an empty path written as "/".
bool gleicherRest(QStringView a, QStringView b) {
    const bool aOhne = a.isEmpty() || a[0] != u'/';
    const bool bOhne = b.isEmpty() || b[0] != u'/';
    if (aOhne == bOhne)
        return a == b;
    return aOhne ? b.size() == a.size() + 1 && b.mid(1) == a : a.size() == b.size() + 1 && a.mid(1) == b;
}

QStringView ohneStandardPort(const Teile& t) {
    return t.port == standardPort(t.schema) ? QStringView() : t.port;
}

// Host names are ASCII almost always; Qt's general comparison folds every character.
bool gleicherHost(QStringView a, QStringView b) {
    const auto ascii = [](QStringView t) {
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 0x80; });
    };
    if (!ascii(a) || !ascii(b)) // as normalform lowers it
        return a.toString().toLower() == b.toString().toLower();
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x != y && (x | 0x20) != (y | 0x20))
            return false;
        if (x != y && !((x | 0x20) >= u'a' && (x | 0x20) <= u'z'))
            return false;
    }
    return true;
}

// Whether two links have the same normal form, without composing either.
bool gleich(QStringView link, const Teile& b, QStringView bText) {
    const Teile a = zerlege(link);
    if (a.schema.isEmpty() || b.schema.isEmpty())
        return a.schema.isEmpty() && b.schema.isEmpty() && link == bText;
    if (a.schema.compare(b.schema, Qt::CaseInsensitive) != 0 || a.autoritaet != b.autoritaet)
        return false;
    if (!a.autoritaet)
        return a.rest == b.rest;
    return a.benutzer == b.benutzer && gleicherHost(a.host, b.host) &&
           ohneStandardPort(a) == ohneStandardPort(b) && gleicherRest(a.rest, b.rest);
}

// Whether a numeric reference starts anywhere in the bytes; "&" is rare, so it is looked for alone.
bool enthaeltNummer(QByteArrayView bytes) {
    const char* p = bytes.data();
    const char* const ende = p + bytes.size();
    while ((p = static_cast<const char*>(std::memchr(p, '&', std::size_t(ende - p)))) && ++p < ende)
        if (*p == '#')
            return true;
    return false;
}

} // namespace

QString normalform(QStringView link) {
    const Teile t = zerlege(link);
    if (t.schema.isEmpty())
        return link.toString();
    QString aus;
    aus.reserve(link.size() + 1);
    aus += t.schema.toString().toLower();
    aus += u':';
    if (!t.autoritaet) {
        aus += t.rest;
        return aus;
    }
    aus += u"//";
    aus += t.benutzer;
    aus += t.host.toString().toLower();
    if (!t.port.isEmpty() && t.port != standardPort(t.schema)) {
        aus += u':';
        aus += t.port;
    }
    if (t.rest.isEmpty() || t.rest[0] != u'/')
        aus += u'/';
    aus += t.rest;
    return aus;
}

bool gleicherLink(QStringView a, QStringView b) {
    return gleich(a, zerlege(b), b);
}

namespace {

// The link searched for, in the forms the search of a page needs.
struct Ziel {
    explicit Ziel(QStringView link)
        : normal(normalform(link))
        , teile(zerlege(normal))
        , kenn(kennung(normal))
        , kennBytes(pages::inCodepage(kenn.text))
        , sucher(kennBytes.begin(), kennBytes.end()) {}
    Ziel(const Ziel&) = delete;
    Ziel& operator=(const Ziel&) = delete;

    // Escapes start with "&", and only a numeric one can stand for a character of the piece; a
    // NUL between its bytes is dropped on reading. Any other page without the piece cannot hold
    // the link and is not decoded at all.
    bool kannEnthalten(const QByteArray& seite) const {
        if (kenn.text.isEmpty() || enthaeltNummer(seite) ||
            std::memchr(seite.constData(), 0, std::size_t(seite.size())))
            return true;
        const QByteArray& worin = kenn.fall == Qt::CaseSensitive ? seite : seite.toLower();
        return std::search(worin.begin(), worin.end(), sucher) != worin.end();
    }

    // The first entry of the page holding the link; none where the page cannot be read.
    std::optional<pages::Eintrag> in(const QString& seite) const {
        pages::Seitenbild bild;
        try {
            bild = pages::Website::lesen(seite);
        } catch (const pages::DateiFehler&) {
            return std::nullopt;
        }
        std::optional<pages::Eintrag> fund;
        const qsizetype eintraege = kannEnthalten(bild.bytes()) ? bild.eintraege() : 0;
        for (qsizetype i = 0; i < eintraege && !fund; ++i) {
            const QString zeile = bild.zeile(bild.zeileDesEintrags(i));
            // The same test line by line, where it is cheap.
            if (kenn.fall == Qt::CaseSensitive && !kenn.text.isEmpty() && !zeile.contains(kenn.text) &&
                !zeile.contains(u"&#"))
                continue;
            pages::Eintrag eintrag = pages::zerlegeEintrag(zeile);
            if (gleich(eintrag.link, teile, normal))
                fund = std::move(eintrag);
        }
        // Kept for the next read: the entry into this page after the search reads it again.
        pages::pufferZurueckgeben(bild.hergeben());
        return fund;
    }

    const QString normal;
    const Teile teile;
    const Kennung kenn;
    const QByteArray kennBytes;
    const std::boyer_moore_horspool_searcher<QByteArray::const_iterator> sucher;
};

// Size and time of the page as the file server has them, before it is read; none where there is
// no such file.
std::optional<Suche::Marke> markeVon(const QString& seite) {
    pages::plattform::Stand s;
    if (pages::plattform::stand(pages::plattform::kodiere(seite), true, s) != 0)
        return std::nullopt;
    return Suche::Marke{s.groesse, s.geaendertNs};
}

} // namespace

QList<Fund> fundstellen(const QStringList& rubriken, QStringView link) {
    const Ziel ziel(link);
    QList<Fund> funde;
    for (const QString& rubrik : pages::Website::rubrikenMitSeite(rubriken))
        if (std::optional<pages::Eintrag> e = ziel.in(pages::seitenName(rubrik)))
            funde.append({rubrik, std::move(*e)});
    return funde;
}

Suche::~Suche() {
    anhalten();
}

void Suche::anhalten() {
    if (m_hintergrund.joinable()) {
        m_hintergrund.request_stop();
        m_hintergrund.join();
    }
}

void Suche::vorbereiten(const QStringList& rubriken, const QString& link) {
    anhalten();
    if (normalform(link) != m_link) {
        m_link = normalform(link);
        m_seiten.clear();
    }
    // Begun before the first look, so that whatever changes from then on is told at the press.
    m_wache = std::make_unique<pages::Ordnerwache>();
    if (!m_wache->wacht())
        m_wache.reset();
    m_rubriken = rubriken;
    m_vollstaendig = false;
    m_hintergrund = std::jthread([this, rubriken, link](const std::stop_token& halt) {
        const Ziel ziel(link);
        const QStringList mitSeite = pages::Website::rubrikenMitSeite(rubriken);
        std::vector<std::optional<Gelesen>> gelesen(std::size_t(mitSeite.size()));
        pages::Website::jedes(mitSeite.size(), [&](qsizetype i) {
            if (halt.stop_requested())
                return;
            const QString seite = pages::seitenName(mitSeite[i]);
            // Looked at before the page is read: a page written meanwhile has another mark at
            // the press and is read again then.
            if (const std::optional<Marke> marke = markeVon(seite))
                gelesen[std::size_t(i)] = Gelesen{*marke, ziel.in(seite)};
        });
        if (halt.stop_requested()) {
            for (qsizetype i = 0; i < mitSeite.size(); ++i)
                if (const std::optional<Gelesen>& g = gelesen[std::size_t(i)])
                    m_seiten.insert(mitSeite[i], *g);
            return;
        }
        // Every page there is looked at: what the search holds is the folder as it was, and
        // the watch tells what changed since.
        m_seiten.clear();
        for (qsizetype i = 0; i < mitSeite.size(); ++i)
            if (const std::optional<Gelesen>& g = gelesen[std::size_t(i)])
                m_seiten.insert(mitSeite[i], *g);
        m_seitenRubriken = pages::Website::seitenRubriken(rubriken);
        m_rubrikIndex.clear();
        for (qsizetype i = 0; i < m_seitenRubriken.size(); ++i)
            m_rubrikIndex.insert(pages::seitenName(m_seitenRubriken[i]), i);
        m_vollstaendig = true;
    });
}

std::optional<QList<Fund>> Suche::nurGeaenderte(const QStringList& rubriken, QStringView link) {
    if (!m_wache || !m_vollstaendig || rubriken != m_rubriken || normalform(link) != m_link)
        return std::nullopt;
    const std::optional<QSet<QString>> geaendert = m_wache->geaendert();
    std::vector<qsizetype> neu;
    bool bekannt = geaendert.has_value();
    if (bekannt)
        for (const QString& name : *geaendert) {
            if (const auto i = m_rubrikIndex.constFind(name); i != m_rubrikIndex.cend())
                neu.push_back(*i);
            else if (name.endsWith(u".html", Qt::CaseInsensitive))
                bekannt = false; // a page in another letter case, where names ignore it
        }
    if (!bekannt) {
        m_wache.reset();
        m_vollstaendig = false;
        return std::nullopt;
    }
    // Each page with news is read again, whatever its mark says: a page rewritten twice within
    // the file system's clock tick may keep its size and time.
    const Ziel ziel(link);
    for (const qsizetype i : neu) {
        const QString& rubrik = m_seitenRubriken[i];
        const QString seite = pages::seitenName(rubrik);
        if (const std::optional<Marke> marke = markeVon(seite))
            m_seiten.insert(rubrik, {*marke, ziel.in(seite)});
        else
            m_seiten.remove(rubrik);
    }
    std::vector<std::pair<qsizetype, Fund>> gefunden;
    for (auto g = m_seiten.cbegin(); g != m_seiten.cend(); ++g)
        if (g->eintrag)
            gefunden.emplace_back(m_rubrikIndex.value(pages::seitenName(g.key())),
                                  Fund{g.key(), *g->eintrag});
    std::sort(gefunden.begin(), gefunden.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Fund> funde;
    for (auto& [i, f] : gefunden)
        funde.append(std::move(f));
    return funde;
}

QList<Fund> Suche::fundstellen(const QStringList& rubriken, QStringView link) {
    abwarten();
    if (std::optional<QList<Fund>> funde = nurGeaenderte(rubriken, link))
        return *funde;
    // What is kept below may hold pages gone since; only a new search in the background vouches
    // for all of them again.
    m_wache.reset();
    m_vollstaendig = false;
    if (normalform(link) != m_link) {
        m_link = normalform(link);
        m_seiten.clear();
    }
    const Ziel ziel(link);
    // The folder read first: on sshfs that renews the sizes its client holds of every file in it.
    const QStringList mitSeite = pages::Website::rubrikenMitSeite(rubriken);
    std::vector<std::optional<Marke>> marken(std::size_t(mitSeite.size()));
    pages::Website::jedes(mitSeite.size(), [&](qsizetype i) {
        marken[std::size_t(i)] = markeVon(pages::seitenName(mitSeite[i]));
    });
    // What changed since, or was not read at all, is read now.
    std::vector<qsizetype> neu;
    for (qsizetype i = 0; i < mitSeite.size(); ++i) {
        const auto bekannt = m_seiten.constFind(mitSeite[i]);
        const std::optional<Marke>& marke = marken[std::size_t(i)];
        if (marke && (bekannt == m_seiten.cend() || !(bekannt->marke == *marke)))
            neu.push_back(i);
    }
    std::vector<std::optional<pages::Eintrag>> gefunden(neu.size());
    pages::Website::jedes(qsizetype(neu.size()), [&](qsizetype k) {
        gefunden[std::size_t(k)] = ziel.in(pages::seitenName(mitSeite[neu[std::size_t(k)]]));
    });
    for (std::size_t k = 0; k < neu.size(); ++k)
        m_seiten.insert(mitSeite[neu[k]], {*marken[std::size_t(neu[k])], std::move(gefunden[k])});

    QList<Fund> funde;
    for (qsizetype i = 0; i < mitSeite.size(); ++i) {
        if (!marken[std::size_t(i)])
            continue;
        const auto g = m_seiten.constFind(mitSeite[i]);
        if (g != m_seiten.cend() && g->eintrag)
            funde.append({mitSeite[i], *g->eintrag});
    }
    return funde;
}

void Suche::abwarten() {
    if (m_hintergrund.joinable())
        m_hintergrund.join();
}

} // namespace dubletten
