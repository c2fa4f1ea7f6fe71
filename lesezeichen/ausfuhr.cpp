#include "ausfuhr.h"

#include "dateien.h"
#include "dateifehler.h"
#include "rubrikenliste.h"
#include "seite.h"
#include "text.h"
#include "website.h"
#include "zeilenliste.h"
#include "zeitstempel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace lesezeichen {

namespace {

// The safe write takes bare names in the working folder; for the moment of one write the
// target's folder is the working folder. Both programs are single-threaded.
class ImOrdner {
public:
    explicit ImOrdner(const QString& ordner)
        : m_alt(QDir::currentPath())
        , m_ok(QDir::setCurrent(ordner)) {}
    ~ImOrdner() {
        if (m_ok)
            QDir::setCurrent(m_alt);
    }
    ImOrdner(const ImOrdner&) = delete;
    ImOrdner& operator=(const ImOrdner&) = delete;
    bool ok() const { return m_ok; }

private:
    QString m_alt;
    bool m_ok;
};

bool istSiteDatei(const QFileInfo& ziel, const QStringList& rubriken) {
    if (QFileInfo(ziel.absolutePath()).canonicalFilePath() != QDir::current().canonicalPath())
        return false;
    QStringList eigene{pages::indexSeite, pages::hilfeSeite, pages::rubrikenDatei};
    for (const QString& r : rubriken)
        eigene << pages::seitenName(r);
    return eigene.contains(ziel.fileName(), Qt::CaseInsensitive);
}

} // namespace

QString browserLink(const QString& link, const QString& ordner) {
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    const QString text = link.trimmed();
    if (text.isEmpty() || schema.match(text).hasMatch())
        return link;
    static const QRegularExpression laufwerk(QStringLiteral("^[/\\\\]?[A-Za-z]:([/\\\\]|$)"));
    if (!text.contains(u'\\') && !laufwerk.match(text).hasMatch()) {
        // A link as the page holds it, read as the browser reads it: "%20" a blank, "#" an anchor.
        const QUrl basis = QUrl::fromLocalFile(QDir(ordner).absolutePath() + u'/');
        return basis.resolved(QUrl(text, QUrl::TolerantMode)).toString(QUrl::FullyEncoded);
    }
    // A Windows path names a file, every character of it part of the name.
    QString pfad = text;
    pfad.replace(u'\\', u'/');
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    if (pfad.startsWith(u"//")) {
        const qsizetype schraeg = pfad.indexOf(u'/', 2);
        url.setHost(pfad.mid(2, schraeg < 0 ? -1 : schraeg - 2));
        url.setPath(schraeg < 0 ? QStringLiteral("/") : pfad.mid(schraeg), QUrl::DecodedMode);
    } else if (laufwerk.match(pfad).hasMatch()) {
        url.setPath(pfad.startsWith(u'/') ? pfad : u'/' + pfad, QUrl::DecodedMode);
    } else {
        return QUrl::fromLocalFile(QDir::cleanPath(QDir(ordner).absolutePath() + u'/' + pfad))
            .toString(QUrl::FullyEncoded);
    }
    if (!url.isValid())
        return link;
    return url.toString(QUrl::FullyEncoded);
}

QStringList rubrikenDerListe() {
    return pages::Website::seitenRubrikenDerListe();
}

QList<Ordner> seitenAlsOrdner(const QStringList& rubriken) {
    const QString ordner = QDir::currentPath();
    const QStringList mitSeite = pages::Website::rubrikenMitSeite(rubriken);
    const QSet<QString> da(mitSeite.begin(), mitSeite.end());
    QList<Ordner> alle;
    for (const QString& rubrik : rubriken) {
        Ordner o{rubrik, {}};
        if (da.contains(rubrik)) {
            for (const pages::Eintrag& e : pages::Website::eintraege(pages::seitenName(rubrik))) {
                const std::optional<qint64> zeit = pages::sekundenAmEnde(e.absender);
                o.lesezeichen.append({browserLink(e.link, ordner),
                                      e.beschreibung,
                                      QStringLiteral("Absender: ") + e.absender,
                                      {},
                                      zeit.value_or(ohneDatum)});
            }
        }
        alle.append(std::move(o));
    }
    return alle;
}

Ausfuhr exportiere(const QString& pfad, const QStringList& rubriken) {
    if (istSiteDatei(QFileInfo(pfad), rubriken))
        throw pages::DateiFehler::erstellen(pfad);
    const QList<Ordner> ordner = seitenAlsOrdner(rubriken);
    schreibeAusserhalb(pfad, lesezeichenDatei(dateiTitel, ordner));
    Ausfuhr a;
    a.rubriken = ordner.size();
    for (const Ordner& o : ordner)
        a.links += o.lesezeichen.size();
    return a;
}

QByteArray leseAusserhalb(const QString& pfad, qint64 grenze) {
    // A pipe or a device would hold the program forever.
    const QFileInfo info(pfad);
    if (!info.isFile() || info.size() > grenze)
        throw pages::DateiFehler::oeffnen(pfad);
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw pages::DateiFehler::oeffnen(pfad);
    // Room for the file as it is, not for the largest it may be.
    QByteArray inhalt = datei.read(std::min(grenze, info.size()) + 1);
    if (datei.error() != QFileDevice::NoError || inhalt.size() > grenze)
        throw pages::DateiFehler::oeffnen(pfad);
    return inhalt;
}

void schreibeAusserhalb(const QString& pfad, const QByteArray& inhalt) {
    const QFileInfo info(pfad);
    const ImOrdner ordner(info.absolutePath());
    if (!ordner.ok() || info.fileName().isEmpty())
        throw pages::DateiFehler::erstellen(pfad);
    try {
        pages::schreibeDatei(info.fileName(), inhalt);
    } catch (const pages::DateiFehler&) {
        throw pages::DateiFehler::erstellen(pfad);
    }
}

} // namespace lesezeichen
