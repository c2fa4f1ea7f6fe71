#include "aufloeser.h"

#include <QHostInfo>
#include <QTimer>

namespace linkpruefung {

QString hostName(const QUrl& url, QUrl::ComponentFormattingOptions form) {
    QString name = url.host(form);
    if (QHostAddress adresse; adresse.setAddress(name)) {
        bool v4 = false;
        const quint32 ip4 = adresse.toIPv4Address(&v4);
        return v4 ? QHostAddress(ip4).toString() : adresse.toString();
    }
    if (name.endsWith(u'.'))
        name.chop(1);
    return name;
}

Aufloeser systemAufloeser() {
    return [](const QString& host, QObject* kontext, const std::function<void(const Aufloesung&)>& fertig) {
        const auto spaeter = [kontext, fertig](const Aufloesung& a) {
            QTimer::singleShot(0, kontext, [fertig, a] { fertig(a); });
        };
        QHostAddress adresse;
        if (adresse.setAddress(host)) {
            spaeter({Aufloesung::Art::Gefunden, {adresse}});
            return;
        }
        QString name = host.toLower();
        if (name.endsWith(u'.'))
            name.chop(1);
        if (name == u"invalid" || name.endsWith(u".invalid")) {
            spaeter({Aufloesung::Art::Unbekannt, {}});
            return;
        }
        QHostInfo::lookupHost(host, kontext, [fertig](const QHostInfo& info) {
            if (info.error() == QHostInfo::NoError && !info.addresses().isEmpty())
                fertig({Aufloesung::Art::Gefunden, info.addresses()});
            else if (info.error() == QHostInfo::HostNotFound)
                fertig({Aufloesung::Art::Unbekannt, {}});
            else
                fertig({Aufloesung::Art::Fehler, {}});
        });
    };
}

} // namespace linkpruefung
