#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;

namespace linkpruefung {

struct Aufloesung {
    enum class Art {
        Gefunden,
        Unbekannt, // the name does not exist: the link is dead
        Fehler,    // no answer to be had now (no name server, a timeout): says nothing about the link
    };
    Art art = Art::Fehler;
    QList<QHostAddress> adressen;
};

// Looks a host name up and calls `fertig` once, later, in the thread of `kontext`; never after
// `kontext` is gone. Replaceable so that tests do not depend on this machine's name service.
using Aufloeser =
    std::function<void(const QString& host, QObject* kontext, std::function<void(const Aufloesung&)> fertig)>;

// The host of a web address in the one spelling it is looked up, counted and asked by: a name
// without the dot that may end a fully qualified one ("host.example." is "host.example", as
// browsers open it), an IPv4 address written as IPv6 ("::ffff:127.0.0.10") as that IPv4 address.
QString hostName(const QUrl& url, QUrl::ComponentFormattingOptions form = QUrl::PrettyDecoded);

// Addresses as they are; names under ".invalid" unknown at once, as that domain is reserved
// never to exist; every other name through the system's resolver.
Aufloeser systemAufloeser();

} // namespace linkpruefung
