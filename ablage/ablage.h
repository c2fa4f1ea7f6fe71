#pragma once

#include <QString>

#include <optional>

class QMimeData;

namespace ablage {

struct Link {
    QString url;
    QString titel; // empty when the drag names none
};

// The link a drag carries, as browsers and file managers hand it over: text/x-moz-url,
// _NETSCAPE_URL, text/html holding one link, text/uri-list, text/plain that is a URL or the path
// of an existing file. A format that also names a title is preferred; of several links the first
// is taken; a local file becomes its file:// URL. Nothing for text that is not a link.
std::optional<Link> linkAus(const QMimeData& daten);

// A text that is one link as the window takes it: a URL with a scheme (one with a host, or a
// mail, news, phone, URN or file address), or the absolute path of an existing file.
std::optional<QString> alsLink(const QString& text);

} // namespace ablage
