#include "suchdaten.h"

#include "seite.h"

#include <QCryptographicHash>
#include <QFile>

namespace suche {

void jsTextNach(QByteArray& aus, QStringView text) {
    static constexpr char hex[] = "0123456789abcdef";
    aus += '"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            aus += '\\';
            aus += char(u);
        } else if (u >= 0x20 && u < 0x7F && u != u'<' && u != u'>' && u != u'&') {
            aus += char(u);
        } else {
            const char zeichen[] = {
                '\\', 'u', hex[(u >> 12) & 0xF], hex[(u >> 8) & 0xF], hex[(u >> 4) & 0xF], hex[u & 0xF]};
            aus.append(zeichen, sizeof zeichen);
        }
    }
    aus += '"';
}

QString datenName(const QString& rubrik) {
    QString name = QStringLiteral("_suche-") + rubrik + QStringLiteral(".js");
    // Five bytes longer than the page's name, which may just fit: such a name is cut, and a
    // hash of the whole keeps it apart from its neighbours.
    if (QFile::encodeName(name).size() <= 255)
        return name;
    const QByteArray hash =
        QCryptographicHash::hash(rubrik.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    QString kurz = rubrik;
    while (QFile::encodeName(kurz).size() > 255 - 7 - 3 - 13)
        kurz.chop(kurz.size() >= 2 && kurz[kurz.size() - 1].isLowSurrogate() ? 2 : 1);
    return QStringLiteral("_suche-") + kurz + u'-' + QString::fromLatin1(hash) + QStringLiteral(".js");
}

QByteArray datenSkript(const QString& rubrik, const QList<pages::Eintrag>& eintraege) {
    QByteArray aus;
    aus += "zeigerleDaten(";
    jsTextNach(aus, rubrik);
    aus += ",[";
    for (qsizetype i = 0; i < eintraege.size(); ++i) {
        const pages::Eintrag& e = eintraege[i];
        aus += i == 0 ? "\r\n[" : ",\r\n[";
        jsTextNach(aus, e.beschreibung);
        aus += ',';
        jsTextNach(aus, e.link);
        aus += ',';
        jsTextNach(aus, e.absender);
        aus += ']';
    }
    aus += "]);\r\n";
    return aus;
}

} // namespace suche
