#pragma once

// The bookmark file every browser and bookmark manager reads and writes
// (<!DOCTYPE NETSCAPE-Bookmark-file-1>): folders as <DT><H3> followed by a <DL> of their own,
// bookmarks as <DT><A HREF ADD_DATE>, a note as the <DD> after one.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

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

// The bookmarks of a bookmark file, in file order, read as a browser would: tags in any letter
// case, unclosed ones tolerated, references decoded, scripts and comments skipped. The file is
// UTF-8 (UTF-16 with its byte-order mark; Windows-1252 where it is not valid UTF-8). Held as the
// file's bytes and where each text lies in them, decoded when asked for: a file of a million
// bookmarks, or nested ten thousand folders deep, takes memory and time in proportion to its
// size. Copies share the bytes.
class Lesezeichenliste {
public:
    Lesezeichenliste() = default;
    // Call only for bytes istLesezeichenDatei() accepts, of less than 2 GiB.
    explicit Lesezeichenliste(QByteArray datei);

    qsizetype size() const { return m_daten ? qsizetype(m_daten->eintraege.size()) : 0; }
    QString link(qsizetype i) const;
    QString titel(qsizetype i) const;
    QString notiz(qsizetype i) const;
    qint64 datum(qsizetype i) const { return m_daten->eintraege[size_t(i)].datum; }
    // The folder it lies in directly; -1 outside any.
    qsizetype ordner(qsizetype i) const { return m_daten->eintraege[size_t(i)].ordner; }

    // Folders in file order, each after the one it lies in.
    qsizetype ordnerAnzahl() const { return m_daten ? qsizetype(m_daten->ordner.size()) : 0; }
    QString ordnerName(qsizetype o) const;
    qsizetype elternOrdner(qsizetype o) const { return m_daten->ordner[size_t(o)].eltern; }
    // The names from the outermost folder to o.
    QStringList ordnerPfad(qsizetype o) const;

    // The bookmark whole, with its folders' names.
    Lesezeichen lesezeichen(qsizetype i) const;

private:
    struct Stelle {
        qint32 anfang = 0;
        qint32 laenge = 0;
    };
    struct Eintrag {
        Stelle link, titel, notiz;
        qint32 ordner = -1;
        qint64 datum = ohneDatum;
    };
    struct Knoten {
        Stelle name;
        qint32 eltern = -1;
    };
    struct Daten {
        QByteArray bytes;
        bool codepage = false; // Windows-1252, not UTF-8
        std::vector<Eintrag> eintraege;
        std::vector<Knoten> ordner;
    };
    QString roh(Stelle s) const;
    static void lies(Daten& d);

    std::shared_ptr<const Daten> m_daten;
};

// Every bookmark whole; for files of a few. The import walks the file instead; the tests read
// what an export wrote with this.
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
