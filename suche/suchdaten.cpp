#include "suchdaten.h"

#include "seite.h"

#include <QCryptographicHash>
#include <QFile>

namespace suche {

void jsTextNach(QByteArray& aus, QStringView text) {
    static constexpr char hex[] = "0123456789abcdef";
    // Each character is at most six bytes: one growth, and the characters written in place.
    const qsizetype anfang = aus.size();
    aus.resize(anfang + 2 + 6 * text.size());
    char* z = aus.data() + anfang;
    *z++ = '"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            *z++ = '\\';
            *z++ = char(u);
        } else if (u >= 0x20 && u < 0x7F && u != u'<' && u != u'>' && u != u'&') {
            *z++ = char(u);
        } else {
            *z++ = '\\';
            *z++ = 'u';
            *z++ = hex[(u >> 12) & 0xF];
            *z++ = hex[(u >> 8) & 0xF];
            *z++ = hex[(u >> 4) & 0xF];
            *z++ = hex[u & 0xF];
        }
    }
    *z++ = '"';
    aus.resize(z - aus.constData());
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

void datenAnfangNach(QByteArray& aus, const QString& rubrik) {
    aus += "zeigerleDaten(";
    jsTextNach(aus, rubrik);
    aus += ",[";
}

void datenEintragNach(QByteArray& aus, const pages::Eintrag& e, bool erster) {
    aus += erster ? "\r\n[" : ",\r\n[";
    jsTextNach(aus, e.beschreibung);
    aus += ',';
    jsTextNach(aus, e.link);
    aus += ',';
    jsTextNach(aus, e.absender);
    aus += ']';
}

void datenEndeNach(QByteArray& aus) {
    aus += "]);\r\n";
}

QByteArray datenSkript(const QString& rubrik, const QList<pages::Eintrag>& eintraege) {
    QByteArray aus;
    datenAnfangNach(aus, rubrik);
    for (qsizetype i = 0; i < eintraege.size(); ++i)
        datenEintragNach(aus, eintraege[i], i == 0);
    datenEndeNach(aus);
    return aus;
}

} // namespace suche
