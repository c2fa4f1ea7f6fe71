#include "ablage.h"

#include "htmltext.h"

#include <QFileInfo>
#include <QMimeData>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace ablage {

namespace {

// Lines of a "URL\nTitle" list, the pairs taken in turn.
std::optional<Link> ausPaaren(const QString& text) {
    const QStringList zeilen = text.split(u'\n');
    for (qsizetype i = 0; i < zeilen.size(); i += 2) {
        if (const auto url = alsLink(zeilen[i].trimmed())) {
            const QString titel =
                i + 1 < zeilen.size() ? titel::zusammenfassen(zeilen[i + 1], titel::titelLaenge) : QString();
            return Link{*url, titel};
        }
        if (!zeilen[i].trimmed().isEmpty())
            return std::nullopt;
    }
    return std::nullopt;
}

// Firefox writes this format in UTF-16 of the machine's byte order, others in UTF-8.
QString mozText(const QByteArray& bytes) {
    if (bytes.size() % 2 == 0 && bytes.contains('\0')) {
        QStringDecoder utf16(QStringConverter::Utf16);
        QString text = utf16.decode(bytes);
        while (text.endsWith(QChar(u'\0')))
            text.chop(1);
        return text;
    }
    return QString::fromUtf8(bytes);
}

QString ohneZeilenende(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// A link dragged out of a page: markup holding exactly one <a href>.
std::optional<Link> ausHtml(const QString& html) {
    qsizetype ende = 0;
    qsizetype gefunden = -1;
    qsizetype gefundenEnde = 0;
    for (qsizetype a = titel::findeTag(html, QLatin1StringView("a"), 0, &ende); a >= 0;
         a = titel::findeTag(html, QLatin1StringView("a"), ende, &ende)) {
        if (titel::attribut(QStringView(html).mid(a, ende - a), QLatin1StringView("href")).isEmpty())
            continue;
        if (gefunden >= 0)
            return std::nullopt; // a piece of a page, not one link
        gefunden = a;
        gefundenEnde = ende;
    }
    if (gefunden < 0)
        return std::nullopt;
    const QString href = titel::entitaetenDekodieren(
        titel::attribut(QStringView(html).mid(gefunden, gefundenEnde - gefunden), QLatin1StringView("href")));
    const auto url = alsLink(href.trimmed());
    if (!url)
        return std::nullopt;
    qsizetype schluss = html.indexOf(u"</a", gefundenEnde, Qt::CaseInsensitive);
    if (schluss < 0)
        schluss = html.size();
    // A selection that holds a link among other words is a piece of text, not that link.
    const QString davor = titel::textInhalt(QStringView(html).left(gefunden), 1);
    const QString danach = titel::textInhalt(QStringView(html).mid(schluss), 1);
    if (!davor.isEmpty() || !danach.isEmpty())
        return std::nullopt;
    return Link{*url, titel::textInhalt(QStringView(html).mid(gefundenEnde, schluss - gefundenEnde),
                                        titel::titelLaenge)};
}

// One URL a line; "#" starts a comment.
std::optional<Link> ausUriListe(const QByteArray& bytes) {
    for (const QString& zeile : ohneZeilenende(QString::fromUtf8(bytes)).split(u'\n')) {
        const QString z = zeile.trimmed();
        if (z.isEmpty() || z.startsWith(u'#'))
            continue;
        if (const auto url = alsLink(z))
            return Link{*url, {}};
        return std::nullopt;
    }
    return std::nullopt;
}

// A URL, or several, one a line; any other text is not a link.
std::optional<Link> ausText(const QString& text) {
    std::optional<QString> erster;
    for (const QString& zeile : ohneZeilenende(text).split(u'\n')) {
        const QString z = zeile.trimmed();
        if (z.isEmpty())
            continue;
        const auto url = alsLink(z);
        if (!url)
            return std::nullopt;
        if (!erster)
            erster = url;
    }
    if (!erster)
        return std::nullopt;
    return Link{*erster, {}};
}

bool ohneHost(const QString& schema) {
    static const QString schemata[] = {QStringLiteral("mailto"), QStringLiteral("news"),
                                       QStringLiteral("tel"), QStringLiteral("urn")};
    return std::find(std::begin(schemata), std::end(schemata), schema) != std::end(schemata);
}

QString dateiUrl(const QString& pfad) {
    return QUrl::fromLocalFile(pfad).toString(QUrl::FullyEncoded);
}

} // namespace

std::optional<QString> alsLink(const QString& text) {
    if (text.isEmpty() || text.contains(u'\n') || text.contains(u'\r'))
        return std::nullopt;
    // A bare path would be taken relative to the site's folder by a browser.
    if (text.startsWith(u'/'))
        return QFileInfo::exists(text) ? std::optional(dateiUrl(text)) : std::nullopt;
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); }))
        return std::nullopt;
    const QUrl url(text);
    // One letter before the colon is a drive, not a scheme.
    if (!url.isValid() || url.scheme().size() < 2)
        return std::nullopt;
    if (url.isLocalFile())
        return dateiUrl(url.toLocalFile());
    if (url.host().isEmpty() && !ohneHost(url.scheme()))
        return std::nullopt;
    return text;
}

std::optional<Link> linkAus(const QMimeData& daten) {
    const QString moz = QStringLiteral("text/x-moz-url");
    const QString netscape = QStringLiteral("_NETSCAPE_URL");
    const QString uriListe = QStringLiteral("text/uri-list");
    // The formats that can name a title first; each is read only when the ones before had no
    // link with a title.
    const std::function<std::optional<Link>()> formate[] = {
        [&] {
            return daten.hasFormat(moz) ? ausPaaren(ohneZeilenende(mozText(daten.data(moz)))) : std::nullopt;
        },
        [&] {
            return daten.hasFormat(netscape)
                       ? ausPaaren(ohneZeilenende(QString::fromUtf8(daten.data(netscape))))
                       : std::nullopt;
        },
        [&] { return daten.hasHtml() ? ausHtml(daten.html()) : std::nullopt; },
        [&] { return daten.hasFormat(uriListe) ? ausUriListe(daten.data(uriListe)) : std::nullopt; },
        [&] { return daten.hasText() ? ausText(daten.text()) : std::nullopt; },
    };
    std::optional<Link> ohneTitel;
    for (const auto& format : formate) {
        std::optional<Link> link = format();
        if (!link)
            continue;
        // A page without a title, or a link without a text, is named by its address.
        if (link->titel == link->url || QUrl(link->titel) == QUrl(link->url))
            link->titel.clear();
        if (!link->titel.isEmpty())
            return link;
        if (!ohneTitel)
            ohneTitel = std::move(link);
    }
    return ohneTitel;
}

} // namespace ablage
