#include "einhaengung.h"

#include "dateifehler.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSet>

#include <tuple>

#include <sys/stat.h>
#ifndef Q_OS_WIN
#include <sys/sysmacros.h>
#endif

namespace pages {

namespace {

QMutex g_schutz;
QString g_tabelle = QStringLiteral("/proc/self/mountinfo");
// The file system last looked at, and what it is.
struct Art {
    bool davfs = false;
    bool imNetz = false;
};
std::optional<std::pair<quint64, Art>> g_zuletzt;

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
#ifdef Q_OS_WIN
    // Linux's split of a device number, for tables read from a file (Windows has no such table).
    const quint64 haupt = ((geraet >> 8) & 0xfff) | ((geraet >> 32) & ~quint64(0xfff));
    const quint64 neben = (geraet & 0xff) | ((geraet >> 12) & ~quint64(0xff));
#else
    const quint64 haupt = ::major(dev_t(geraet)), neben = ::minor(dev_t(geraet));
#endif
    const QByteArray gesucht = QByteArray::number(haupt) + ':' + QByteArray::number(neben);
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

bool istImNetz(const Einhaengung& e) {
    // FUSE is sshfs and smbnetfs here (and exfat-fuse, where waiting on each other costs little).
    for (const QByteArrayView typ : {"nfs", "nfs4", "cifs", "smb3", "9p", "ceph", "fuse"})
        if (e.typ == typ)
            return true;
    return e.typ.startsWith("fuse.");
}

namespace {

// What the working folder is on; nothing where it cannot be looked at.
std::optional<Art> artDesOrdners() {
    struct stat st {};
    if (::stat(".", &st) != 0)
        return std::nullopt;
    const QMutexLocker sperre(&g_schutz);
    if (!g_zuletzt || g_zuletzt->first != quint64(st.st_dev)) {
        Art art;
        QFile datei(g_tabelle);
        // A table that cannot be read tells nothing: the write goes on as anywhere else.
        if (datei.open(QIODevice::ReadOnly))
            if (const std::optional<Einhaengung> e = einhaengungAus(datei.readAll(), quint64(st.st_dev)))
                art = {istDavfs(*e), istImNetz(*e)};
        g_zuletzt = std::pair{quint64(st.st_dev), art};
    }
    return g_zuletzt->second;
}

} // namespace

void pruefeOrdner() {
    // Where the folder cannot be looked at, the write that follows names the failure.
    if (const std::optional<Art> art = artDesOrdners(); art && art->davfs)
        throw DateiFehler::ueberDavfs(QDir::currentPath());
}

bool istOertlich(const Einhaengung& e) {
    static const QSet<QByteArray> typen{"ext2",    "ext3", "ext4",  "xfs",   "btrfs",   "f2fs",
                                        "jfs",     "vfat", "msdos", "exfat", "ntfs",    "ntfs3",
                                        "hfsplus", "zfs",  "tmpfs", "ramfs", "overlay", "fuseblk"};
    return typen.contains(e.typ) || (e.typ.startsWith("fuse") && e.quelle.startsWith("/dev/"));
}

namespace {

bool hatMarke(const QDir& ordner) {
    if (ordner.exists(QStringLiteral(".stfolder")) || ordner.exists(QStringLiteral(".owncloudsync.log")) ||
        ordner.exists(QStringLiteral(".dropbox")))
        return true;
    return !ordner
                .entryList({QStringLiteral(".sync_*.db"), QStringLiteral("._sync_*.db")},
                           QDir::Files | QDir::Hidden | QDir::System)
                .isEmpty();
}

std::optional<Einhaengung> einhaengungVon(quint64 geraet) {
    QFile datei(g_tabelle);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    return einhaengungAus(datei.readAll(), geraet);
}

} // namespace

bool imSyncOrdner() {
    struct stat st {};
    if (::stat(".", &st) != 0)
        return false;
    static std::optional<std::tuple<quint64, quint64, bool>> zuletzt;
    const QMutexLocker sperre(&g_schutz);
    if (zuletzt && std::get<0>(*zuletzt) == quint64(st.st_dev) && std::get<1>(*zuletzt) == quint64(st.st_ino))
        return std::get<2>(*zuletzt);
    bool sync = false;
    if (const std::optional<Einhaengung> e = einhaengungVon(quint64(st.st_dev)); e && istOertlich(*e)) {
        // Up to the root of this file system: a mark beyond it belongs to another folder.
        QDir ordner = QDir::current();
        for (int tiefe = 0; tiefe < 64 && !sync; ++tiefe) {
            sync = hatMarke(ordner);
            struct stat oben {};
            if (ordner.isRoot() || !ordner.cdUp() ||
                ::stat(QFile::encodeName(ordner.path()).constData(), &oben) != 0 || oben.st_dev != st.st_dev)
                break;
        }
    }
    zuletzt = std::tuple{quint64(st.st_dev), quint64(st.st_ino), sync};
    return sync;
}

bool ordnerImNetz() {
    const std::optional<Art> art = artDesOrdners();
    return art && art->imNetz;
}

void setzeEinhaengungstabelle(const QString& pfad) {
    const QMutexLocker sperre(&g_schutz);
    g_tabelle = pfad.isEmpty() ? QStringLiteral("/proc/self/mountinfo") : pfad;
    g_zuletzt.reset();
}

} // namespace pages
