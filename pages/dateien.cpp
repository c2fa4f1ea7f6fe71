#include "dateien.h"

#include "dateifehler.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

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

} // namespace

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

void schreibeDatei(const QString& name, const QByteArray& inhalt) {
    if (!istReinerName(name))
        throw DateiFehler::erstellen(name);
    // The replacement is renamed over the old file, which would pass a missing write bit;
    // a file the user may not write must refuse the write as it would in place.
    const QFileInfo info(name);
    if (info.exists() && (info.isDir() || !info.isWritable()))
        throw DateiFehler::erstellen(name);
    QSaveFile datei(name);
    if (!datei.open(QIODevice::WriteOnly))
        throw DateiFehler::erstellen(name);
    if (datei.write(inhalt) != inhalt.size()) {
        datei.cancelWriting();
        throw DateiFehler::erstellen(name);
    }
    if (!datei.commit())
        throw DateiFehler::erstellen(name);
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
