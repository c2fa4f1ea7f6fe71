#include "seitenbild.h"

#include <QMutex>

#include <algorithm>
#include <utility>

namespace pages {

namespace {

class Vorrat {
public:
    QByteArray nimm() {
        const QMutexLocker sperre(&m_sperre);
        return m_frei.isEmpty() ? QByteArray() : m_frei.takeLast();
    }
    void gib(QByteArray bytes) {
        // Small pages are read fast enough from fresh memory.
        constexpr qsizetype lohnend = 1 << 20;
        if (!bytes.isDetached() || bytes.capacity() < lohnend)
            return;
        const QMutexLocker sperre(&m_sperre);
        m_frei.append(std::move(bytes));
        // The largest last; two cover a read beside a write.
        std::sort(m_frei.begin(), m_frei.end(),
                  [](const QByteArray& a, const QByteArray& b) { return a.capacity() < b.capacity(); });
        if (m_frei.size() > 2)
            m_frei.removeFirst();
    }

private:
    QMutex m_sperre;
    QList<QByteArray> m_frei;
};

Vorrat& vorrat() {
    static Vorrat v;
    return v;
}

} // namespace

void pufferZurueckgeben(QByteArray bytes) {
    vorrat().gib(std::move(bytes));
}

QByteArray pufferNehmen() {
    return vorrat().nimm();
}

void pufferBereitstellen(qsizetype groesse) {
    // Room for the end mark and for a page grown by a few saves.
    QByteArray puffer(groesse + groesse / 16 + 1, Qt::Uninitialized);
    char* const anfang = puffer.data();
    for (qsizetype i = 0; i < puffer.size(); i += 4096)
        anfang[i] = 0;
    puffer.resize(0); // keeps the memory
    vorrat().gib(std::move(puffer));
}

Seitenbild::Seitenbild(QByteArray bytes)
    : m_bytes(std::move(bytes))
    , m_zeilen(zeilenStellen(m_bytes)) {
    // A NUL is dropped when a line is read, so "<\0li>" starts an entry as well.
    const bool nul = QByteArrayView(m_bytes).contains('\0');
    for (qsizetype i = 0; i < m_zeilen.size(); ++i) {
        const QByteArrayView roh = rohzeile(i);
        if (roh.startsWith("<li>") || (nul && roh.contains('\0') && istEintrag(zeile(i))))
            m_eintraege.append(i);
    }
}

QStringList Seitenbild::alleZeilen() const {
    QStringList z;
    z.reserve(zeilen());
    for (qsizetype i = 0; i < zeilen(); ++i)
        z << zeile(i);
    return z;
}

Eintrag Seitenbild::eintrag(qsizetype eintrag) const {
    return zerlegeEintrag(zeile(m_eintraege[eintrag]));
}

QByteArray Seitenbild::hergeben() {
    m_zeilen.clear();
    m_eintraege.clear();
    return std::exchange(m_bytes, QByteArray());
}

} // namespace pages
