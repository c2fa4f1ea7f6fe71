#pragma once

#include <QByteArray>
#include <QString>

namespace seiten {

// Every file of the site is a bare name in the working folder. A name with a path separator,
// a control character, or "." / ".." is refused, so nothing outside the folder is touched.
bool istReinerName(const QString& name);

// True for an existing file, false for a missing one, a folder or a refused name.
bool dateiExistiert(const QString& name);

// Whole file; raises "kann nicht geöffnet werden".
QByteArray leseDatei(const QString& name);

// The one way any file is written: the new content is complete on disk before it takes the
// old file's place, so a failed write leaves the old file as it was. Raises "kann nicht erstellt
// werden" for a refused name, a file the user may not write, or any failure of the write.
void schreibeDatei(const QString& name, const QByteArray& inhalt);
// The same for a page, whose write rule lifts the write protection anyway: a mode changed by
// another program between that step and the save must not refuse it.
void schreibeSeitenDatei(const QString& name, const QByteArray& inhalt);

// Creates the file with this content only if no file of that name exists, in one atomic step:
// a file another program has just written is never replaced, and no half-written file is ever
// seen. Returns whether it created the file; raises "kann nicht erstellt werden".
bool legeAnFallsFehlt(const QString& name, const QByteArray& inhalt);

// A writer killed at the last moment of a write leaves its complete temporary copy beside the
// file ("Musik.html.AbC123"). Removes such copies of the one file (the page lock does so for its
// page, where no other writer can be busy with it), or of every site file whose copy is older
// than a minute (at a program's start, where writers elsewhere may be busy).
void raeumeReste(const QString& name);
void raeumeAlleReste();

// The two attribute states of a page; results are ignored, as a missing file stays missing.
// "Archiv" makes the file writable again as the umask allows, "schreibgeschützt" clears every
// write bit.
void setzeArchiv(const QString& name);
void setzeSchreibgeschuetzt(const QString& name);

} // namespace seiten
