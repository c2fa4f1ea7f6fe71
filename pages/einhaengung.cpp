#include "einhaengung.h"

#include "dateifehler.h"

#include <QDir>
#include <QFile>
#include <QMutex>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace pages {

namespace {

QMutex g_schutz;
QString g_tabelle = QStringLiteral("/proc/self/mountinfo");
// The file system last looked at, and whether it is a davfs2 mount.
std::optional<std::pair<quint64, bool>> g_zuletzt;

// The table writes blank, tab, line end and backslash as three octal digits after a backslash.
QByteArray entschluesselt(QByteArrayView feld) {
    QByteArray klar;
    klar.reserve(feld.size());
    for (qsizetype i = 0; i < feld.size(); ++i) {
        if (feld[i] == '\\' && i + 3 < feld.size()) {
            const QByteArrayView ziffern = feld.sliced(i + 1, 3);
            bool ok = true;
            int wert = 0;
            for (const char c : ziffern) {
                ok = ok && c >= '0' && c <= '7';
                wert = wert * 8 + (c - '0');
            }
            if (ok) {
                klar += char(wert);
                i += 3;
                continue;
            }
        }
        klar += feld[i];
    }
    return klar;
}

} // namespace

std::optional<Einhaengung> einhaengungAus(QByteArrayView tabelle, quint64 geraet) {
    const QByteArray gesucht =
        QByteArray::number(::major(dev_t(geraet))) + ':' + QByteArray::number(::minor(dev_t(geraet)));
    std::optional<Einhaengung> gefunden;
    for (const QByteArray& zeile : tabelle.toByteArray().split('\n')) {
        // id, parent, major:minor, root, mount point, options, optional fields, "-", type,
        // source, options of the file system.
        const QList<QByteArray> felder = zeile.split(' ');
        if (felder.size() < 10 || felder[2] != gesucht)
            continue;
        const qsizetype strich = felder.indexOf(QByteArray("-"), 6);
        if (strich < 0 || strich + 2 >= felder.size())
            continue;
        gefunden = Einhaengung{entschluesselt(felder[strich + 1]), entschluesselt(felder[strich + 2])};
    }
    return gefunden;
}

bool istDavfs(const Einhaengung& e) {
    if (e.typ == "davfs" || e.typ == "fuse.davfs" || e.typ == "fuse.davfs2")
        return true;
    const QByteArray quelle = e.quelle.toLower();
    return (e.typ == "fuse" || e.typ == "coda") &&
           (quelle.startsWith("http://") || quelle.startsWith("https://"));
}

void pruefeOrdner() {
    struct stat st {};
    if (::stat(".", &st) != 0)
        return; // the write that follows names the failure
    bool davfs = false;
    {
        const QMutexLocker sperre(&g_schutz);
        if (g_zuletzt && g_zuletzt->first == quint64(st.st_dev)) {
            davfs = g_zuletzt->second;
        } else {
            QFile datei(g_tabelle);
            // A table that cannot be read tells nothing: the write goes on as anywhere else.
            if (datei.open(QIODevice::ReadOnly)) {
                const std::optional<Einhaengung> e = einhaengungAus(datei.readAll(), quint64(st.st_dev));
                davfs = e && istDavfs(*e);
            }
            g_zuletzt = std::pair{quint64(st.st_dev), davfs};
        }
    }
    if (davfs)
        throw DateiFehler::ueberDavfs(QDir::currentPath());
}

void setzeEinhaengungstabelle(const QString& pfad) {
    const QMutexLocker sperre(&g_schutz);
    g_tabelle = pfad.isEmpty() ? QStringLiteral("/proc/self/mountinfo") : pfad;
    g_zuletzt.reset();
}

} // namespace pages
