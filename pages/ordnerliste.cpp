#include "ordnerliste.h"

#include "plattform.h"

#include <QDir>
#include <QFile>

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace pages {

QStringList ordnerNamen(bool nurDateien) {
#ifdef _WIN32
    return QDir(QStringLiteral("."))
        .entryList((nurDateien ? QDir::Files : QDir::AllEntries) | QDir::Hidden | QDir::System |
                   QDir::NoDotAndDotDot);
#else
    DIR* ordner = ::opendir(".");
    if (!ordner)
        return {};
    QStringList namen;
    while (const dirent* e = ::readdir(ordner)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        if (nurDateien && e->d_type != DT_REG) {
            // A link counts as what it points to; some file systems do not tell the type here.
            if (e->d_type != DT_LNK && e->d_type != DT_UNKNOWN)
                continue;
            struct stat st {};
            if (::fstatat(::dirfd(ordner), n, &st, 0) != 0 || !S_ISREG(st.st_mode))
                continue;
        }
        namen.append(QFile::decodeName(n));
    }
    ::closedir(ordner);
    return namen;
#endif
}

bool seiteFertig(const QString& name) {
    plattform::Stand st;
    return plattform::gecachterStand(plattform::kodiere(name), false, st) == 0 &&
           plattform::istDatei(st.modus) && (st.modus & plattform::alleSchreibBits) == 0;
}

bool vielleichtDa(const QString& name) {
    plattform::Stand st;
    return plattform::gecachterStand(plattform::kodiere(name), false, st) == 0;
}

} // namespace pages
