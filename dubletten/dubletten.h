#pragma once

#include "ordnerwache.h"
#include "seite.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <thread>

namespace dubletten {

// The form in which two links count as the same: scheme and host in lower case, the scheme's
// default port dropped, an empty path written as "/"; everything else as written. A text
// without a scheme (a path) stays as it is.
QString normalform(QStringView link);
// normalform(a) == normalform(b), without composing either. The programs compare normal forms
// they keep; the tests hold the rule against this, both ways round.
bool gleicherLink(QStringView a, QStringView b);

struct Fund {
    QString rubrik;
    pages::Eintrag eintrag;
    bool operator==(const Fund&) const = default;
};

// The first entry holding the link in each category's page that has one, in the order of
// rubriken (each name once). Pages that cannot be read are passed over.
QList<Fund> fundstellen(const QStringList& rubriken, QStringView link);

// The same search, begun once the link is known and finished at the press: the pages are read in
// the background, and at the press only those whose size or time has changed since (or that
// were not there) are read again, so that an entry made a moment ago elsewhere is still found.
class Suche {
public:
    Suche() = default;
    ~Suche();
    Suche(const Suche&) = delete;
    Suche& operator=(const Suche&) = delete;

    // Starts reading the pages of rubriken for link; a search still running is stopped first.
    void vorbereiten(const QStringList& rubriken, const QString& link);
    // As dubletten::fundstellen.
    QList<Fund> fundstellen(const QStringList& rubriken, QStringView link);
    // Until the search begun has read every page.
    void abwarten();

    struct Marke {
        qint64 groesse;
        qint64 zeit; // ns
        bool operator==(const Marke&) const = default;
    };

private:
    void anhalten();

    struct Gelesen {
        Marke marke;
        std::optional<pages::Eintrag> eintrag;
    };
    // At the press, where the folder told what changed since the search in the background began
    // and the list is the one searched: only the pages changed since are looked at again.
    std::optional<QList<Fund>> nurGeaenderte(const QStringList& rubriken, QStringView link);

    QString m_link; // normal form
    // By category; written by the search in the background alone while it runs, as are the
    // three after it.
    QHash<QString, Gelesen> m_seiten;
    QStringList m_rubriken;                  // the list the search in the background was given
    QStringList m_seitenRubriken;            // of it, the categories with a page of their own
    QHash<QString, qsizetype> m_rubrikIndex; // page name -> place in m_seitenRubriken
    bool m_vollstaendig = false;             // every page of m_rubriken looked at
    std::unique_ptr<pages::Ordnerwache> m_wache;
    std::jthread m_hintergrund;
};

} // namespace dubletten
