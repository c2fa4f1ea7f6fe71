#pragma once

#include <QList>
#include <QString>

namespace abgleich {

// The sync tools that keep the losing version of a file changed on two computers at once as a
// copy beside it, under a name of their own making.
enum class Werkzeug { Syncthing, Nextcloud, Dropbox, OneDrive };

struct Kopiename {
    QString original; // the file's name the copy was made of
    Werkzeug werkzeug;
    bool operator==(const Kopiename&) const = default;
};

// The files `name` may be a conflict copy of, by the forms the tools give such copies (the name
// of the original with this inserted before its extension):
//   Syncthing            ".sync-conflict-20261217-101010-ABCDEFG" (older versions: no device)
//   Nextcloud, ownCloud  " (conflicted copy 2026-12-17 101010)", optionally with the user's name
//                        before the date; ownCloud before 2.5: "_conflict-20261217-101010"
//   Dropbox              " (Name's conflicted copy 2026-12-17)", optionally numbered " (1)"
//   OneDrive             "-COMPUTERNAME"
// A OneDrive name is no more than a hyphen and a computer's name, which a category's own name
// may hold as well ("Musik-Alt"): each split at a hyphen is a candidate, the longest original
// first, after the other tools' one. Empty for a name of none of these forms.
QList<Kopiename> originaleVon(const QString& name);

} // namespace abgleich
