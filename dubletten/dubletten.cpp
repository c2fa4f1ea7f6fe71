#include "dubletten.h"

#include "dateien.h"
#include "dateifehler.h"
#include "zeilenliste.h"

#include <QFileInfo>
#include <QSet>

namespace dubletten {

namespace {

bool istSchemaZeichen(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'+' ||
           c == u'-' || c == u'.';
}

QStringView standardPort(QStringView schema) {
    if (schema == u"http" || schema == u"ws")
        return u"80";
    if (schema == u"https" || schema == u"wss")
        return u"443";
    if (schema == u"ftp")
        return u"21";
    return {};
}

} // namespace

QString normalform(QStringView link) {
    qsizetype s = 0;
    while (s < link.size() && istSchemaZeichen(link[s]))
        ++s;
    // One letter before the colon is a drive, not a scheme.
    if (s < 2 || s >= link.size() || link[s] != u':' || !link[0].isLetter())
        return link.toString();
    const QString schema = link.left(s).toString().toLower();
    const QStringView rest = link.mid(s + 1);
    if (!rest.startsWith(u"//"))
        return schema + u':' + rest.toString();

    qsizetype ende = 2;
    while (ende < rest.size() && rest[ende] != u'/' && rest[ende] != u'?' && rest[ende] != u'#')
        ++ende;
    const QStringView autoritaet = rest.mid(2, ende - 2);
    const qsizetype at = autoritaet.lastIndexOf(u'@');
    const QStringView benutzer = autoritaet.left(at + 1); // with its "@"; case matters
    const QStringView hostPort = autoritaet.mid(at + 1);
    // An IPv6 address holds colons of its own.
    const qsizetype klammer = hostPort.startsWith(u'[') ? hostPort.indexOf(u']') : -1;
    const qsizetype doppelpunkt = hostPort.indexOf(u':', klammer < 0 ? 0 : klammer);
    const QStringView host = doppelpunkt < 0 ? hostPort : hostPort.left(doppelpunkt);
    const QStringView port = doppelpunkt < 0 ? QStringView() : hostPort.mid(doppelpunkt + 1);
    QStringView pfad = rest.mid(ende);

    QString aus;
    aus.reserve(link.size() + 1);
    aus += schema;
    aus += u"://";
    aus += benutzer;
    aus += host.toString().toLower();
    if (!port.isEmpty() && port != standardPort(schema)) {
        aus += u':';
        aus += port;
    }
    if (pfad.isEmpty() || pfad[0] != u'/')
        aus += u'/';
    aus += pfad;
    return aus;
}

QList<Fund> fundstellen(const QStringList& rubriken, QStringView link) {
    const QString ziel = normalform(link);
    QList<Fund> funde;
    QSet<QString> gesehen;
    for (const QString& rubrik : rubriken) {
        if (gesehen.contains(rubrik))
            continue;
        gesehen.insert(rubrik);
        const QString seite = seiten::seitenName(rubrik);
        // Only a plain file: a pipe of that name would hold the window forever.
        if (!QFileInfo(seite).isFile())
            continue;
        QByteArray bytes;
        try {
            bytes = seiten::leseDatei(seite);
        } catch (const seiten::DateiFehler&) {
            continue;
        }
        for (const QString& zeile : seiten::zeilenAusBytes(bytes)) {
            if (!seiten::istEintrag(zeile))
                continue;
            seiten::Eintrag eintrag = seiten::zerlegeEintrag(zeile);
            if (normalform(eintrag.link) == ziel) {
                funde.append({rubrik, std::move(eintrag)});
                break;
            }
        }
    }
    return funde;
}

} // namespace dubletten
