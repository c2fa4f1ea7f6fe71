#pragma once

// The bookmark file every browser and bookmark manager reads and writes
// (<!DOCTYPE NETSCAPE-Bookmark-file-1>): folders as <DT><H3> followed by a <DL> of their own,
// bookmarks as <DT><A HREF ADD_DATE>, a note as the <DD> after one.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace lesezeichen {

inline constexpr qint64 ohneDatum = -1;

struct Lesezeichen {
    QString link;
    QString titel;
    QString notiz;            // the <DD> text
    QStringList ordner;       // the folders it lies in, outermost first; empty outside any
    qint64 datum = ohneDatum; // ADD_DATE, Unix seconds
    bool operator==(const Lesezeichen&) const = default;
};

// Whether the bytes start as a bookmark file does.
bool istLesezeichenDatei(QByteArrayView bytes);

// Every bookmark of a bookmark file, in file order, read as a browser would: tags in any
// letter case, unclosed ones tolerated, references decoded, scripts and comments skipped.
// The file is UTF-8 (UTF-16 with its byte-order mark; Windows-1252 where it is not valid
// UTF-8). Call only for bytes istLesezeichenDatei() accepts.
QList<Lesezeichen> leseLesezeichen(QByteArrayView bytes);

// ADD_DATE as written: Unix seconds; milliseconds and microseconds, which some programs write,
// are recognised by their size. ohneDatum for anything else.
qint64 datumAusAttribut(QStringView wert);

struct Ordner {
    QString name;
    QList<Lesezeichen> lesezeichen; // their own ordner is not looked at
};

// A bookmark file in UTF-8 with one folder per entry of ordner, in that order; every text
// escaped, so nothing reaches the file as markup.
QByteArray lesezeichenDatei(const QString& titel, const QList<Ordner>& ordner);

} // namespace lesezeichen
