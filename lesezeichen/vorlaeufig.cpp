#include "vorlaeufig.h"

#include "dateien.h"
#include "seite.h"
#include "zeilenliste.h"

namespace lesezeichen::vorlaeufig {

QString entitaetenDekodieren(QStringView text) {
    QString t = text.toString();
    t.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    t.replace(QStringLiteral("&nbsp;"), QStringLiteral("\u00A0"));
    return seiten::htmlDemaskieren(t);
}

QString normalform(QStringView link) {
    const qsizetype doppelpunkt = link.indexOf(u"://");
    if (doppelpunkt < 2)
        return link.toString();
    const QString schema = link.left(doppelpunkt).toString().toLower();
    QStringView rest = link.mid(doppelpunkt + 3);
    qsizetype ende = 0;
    while (ende < rest.size() && rest[ende] != u'/' && rest[ende] != u'?' && rest[ende] != u'#')
        ++ende;
    QString host = rest.left(ende).toString().toLower();
    if ((schema == u"http" && host.endsWith(u":80")) || (schema == u"https" && host.endsWith(u":443")))
        host.truncate(host.lastIndexOf(u':'));
    QString pfad = rest.mid(ende).toString();
    if (!pfad.startsWith(u'/'))
        pfad.prepend(u'/');
    return schema + QStringLiteral("://") + host + pfad;
}

bool rubrikTaugt(QStringView name) {
    const QString n = name.toString();
    const QString seite = seiten::seitenName(n);
    return seiten::istReinerName(seite) && seiten::ueberstehenRundreise({n}) &&
           seite.compare(seiten::indexSeite, Qt::CaseInsensitive) != 0 &&
           seite.compare(seiten::hilfeSeite, Qt::CaseInsensitive) != 0 && n != u"." && n != u"..";
}

} // namespace lesezeichen::vorlaeufig
