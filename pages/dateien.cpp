#include "dateien.h"

#include "dateifehler.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace seiten {

namespace {

mode_t aktuelleUmask() {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

QByteArray pfad(const QString& name) {
    return QFile::encodeName(name);
}

// The temporary copy is the file's name, a dot and six letters or digits.
bool istRestVon(const QString& rest, const QString& name) {
    if (rest.size() != name.size() + 7 || !rest.startsWith(name) || rest[name.size()] != u'.')
        return false;
    for (qsizetype i = name.size() + 1; i < rest.size(); ++i)
        if (!rest[i].isLetterOrNumber() || rest[i].unicode() > 127)
            return false;
    return true;
}

} // namespace

void raeumeReste(const QString& name) {
    if (!istReinerName(name))
        return;
    const QDir ordner;
    for (const QString& n :
         ordner.entryList({name + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System))
        if (istRestVon(n, name))
            QFile::remove(n);
}

void raeumeAlleReste() {
    const QDir ordner;
    const QDateTime grenze = QDateTime::currentDateTimeUtc().addSecs(-60);
    for (const QFileInfo& info :
         ordner.entryInfoList({QStringLiteral("*.??????")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString n = info.fileName();
        const QString basis = n.left(n.size() - 7);
        const bool seitenDatei = basis.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive) ||
                                 basis == QStringLiteral("_rubriken.txt");
        if (seitenDatei && istRestVon(n, basis) && info.lastModified().toUTC() < grenze)
            QFile::remove(n);
    }
}

bool istReinerName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

bool dateiExistiert(const QString& name) {
    if (!istReinerName(name))
        return false;
    struct stat st {};
    return ::stat(pfad(name).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

QByteArray leseDatei(const QString& name) {
    if (!istReinerName(name))
        throw DateiFehler::oeffnen(name);
    QFile datei(name);
    if (!datei.open(QIODevice::ReadOnly))
        throw DateiFehler::oeffnen(name);
    QByteArray inhalt = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        throw DateiFehler::oeffnen(name);
    return inhalt;
}

namespace {

void ersetzeDatei(const QString& name, const QByteArray& inhalt, bool schreibschutzBeachten) {
    if (!istReinerName(name))
        throw DateiFehler::erstellen(name);
    // The replacement is renamed over the old file, which would pass a missing write bit;
    // a file the user may not write must refuse the write as it would in place.
    const QFileInfo info(name);
    if (info.exists() && (info.isDir() || (schreibschutzBeachten && !info.isWritable())))
        throw DateiFehler::erstellen(name);
    QSaveFile datei(name);
    // Unbuffered, and the error state checked before the commit: this Qt's commit renames a
    // short temporary copy over the old file when a buffered write failed (full disk, size
    // limit), reporting success.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw DateiFehler::erstellen(name);
    if (datei.write(inhalt) != inhalt.size() || !datei.flush() || datei.error() != QFileDevice::NoError) {
        datei.cancelWriting();
        throw DateiFehler::erstellen(name);
    }
    if (!datei.commit())
        throw DateiFehler::erstellen(name);
}

bool schreibeAlles(int fd, const QByteArray& inhalt) {
    qsizetype geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        const ssize_t n =
            ::write(fd, inhalt.constData() + geschrieben, std::size_t(inhalt.size() - geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        geschrieben += n;
    }
    return true;
}

} // namespace

bool legeAnFallsFehlt(const QString& name, const QByteArray& inhalt) {
    if (!istReinerName(name))
        throw DateiFehler::erstellen(name);
    const QByteArray ziel = pfad(name);
    struct stat st {};
    if (::lstat(ziel.constData(), &st) == 0)
        return false;
    // Written unnamed, then given its name by link(), which never replaces an existing file.
    const int fd = ::open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
        const bool ok = schreibeAlles(fd, inhalt);
        const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
        const int r =
            ok ? ::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, ziel.constData(), AT_SYMLINK_FOLLOW) : -1;
        const int fehler = errno;
        ::close(fd);
        if (r == 0)
            return true;
        if (ok && fehler == EEXIST)
            return false;
        if (!ok || fehler != ENOENT) // ENOENT: no /proc; take the named road below
            throw DateiFehler::erstellen(name);
    }
    // File systems without unnamed files: a named copy, linked; raeumeAlleReste() sweeps it
    // should this process die before it is unlinked.
    QByteArray vorlage = ziel + ".XXXXXX";
    const int tfd = ::mkostemp(vorlage.data(), O_CLOEXEC);
    if (tfd < 0)
        throw DateiFehler::erstellen(name);
    (void)::fchmod(tfd, 0666 & ~aktuelleUmask());
    const bool ok = schreibeAlles(tfd, inhalt);
    ::close(tfd);
    const int r = ok ? ::link(vorlage.constData(), ziel.constData()) : -1;
    const int fehler = errno;
    ::unlink(vorlage.constData());
    if (r == 0)
        return true;
    if (ok && fehler == EEXIST)
        return false;
    throw DateiFehler::erstellen(name);
}

void schreibeDatei(const QString& name, const QByteArray& inhalt) {
    ersetzeDatei(name, inhalt, true);
}

void schreibeSeitenDatei(const QString& name, const QByteArray& inhalt) {
    ersetzeDatei(name, inhalt, false);
}

void setzeArchiv(const QString& name) {
    if (!istReinerName(name))
        return;
    struct stat st {};
    const QByteArray p = pfad(name);
    if (::stat(p.constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return;
    const mode_t schreiben = (S_IWUSR | S_IWGRP | S_IWOTH) & ~aktuelleUmask();
    (void)::chmod(p.constData(), (st.st_mode & 07777) | schreiben | S_IWUSR);
}

void setzeSchreibgeschuetzt(const QString& name) {
    if (!istReinerName(name))
        return;
    struct stat st {};
    const QByteArray p = pfad(name);
    if (::stat(p.constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return;
    (void)::chmod(p.constData(), st.st_mode & 07777 & ~(S_IWUSR | S_IWGRP | S_IWOTH));
}

} // namespace seiten
