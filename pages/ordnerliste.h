#pragma once

#include <QStringList>

namespace pages {

// The names in the working folder, "." and ".." left out, hidden and system ones included, in
// no order; nurDateien: files and links to files alone. Straight from the folder's entries, as
// the entry looks at them before every press: a folder of thousands of pages lists in a fraction
// of what a listing that makes a file info of every name takes.
QStringList ordnerNamen(bool nurDateien);

// Whether name is a plain file of the folder (not a link) without any write bit: a page that
// needs nothing before an entry. One look, outside any lock.
bool seiteFertig(const QString& name);

// Whether the folder may hold name (of any kind), as the client's cache has it: a false answer
// costs no question to a file server and may be seconds old, a true one wants a fresh look.
bool vielleichtDa(const QString& name);

} // namespace pages
