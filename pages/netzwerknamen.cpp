#include "netzwerknamen.h"

#include <QByteArray>
#include <QCoreApplication>

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace pages {

namespace {

NamenQuelle& namenQuelle() {
    static NamenQuelle q;
    return q;
}

QString anmeldeName() {
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* wert = std::getenv(variable); wert && *wert)
            return QString::fromLocal8Bit(wert);
    return unbekannterName;
}

QString rechnerName() {
    char puffer[HOST_NAME_MAX + 1] = {};
    if (::gethostname(puffer, sizeof puffer - 1) != 0)
        return unbekannterName;
    QByteArray name(puffer);
    if (const qsizetype punkt = name.indexOf('.'); punkt >= 0)
        name.truncate(punkt);
    return name.isEmpty() ? unbekannterName : QString::fromLocal8Bit(name);
}

} // namespace

void netzwerkNamen(QString& benutzer, QString& rechner) {
    if (namenQuelle()) {
        namenQuelle()(benutzer, rechner);
        return;
    }
    benutzer = anmeldeName();
    rechner = rechnerName();
}

void setzeNamenQuelle(NamenQuelle quelle) {
    namenQuelle() = std::move(quelle);
}

QString absenderAnzeige(const QString& absender) {
    // A login name holds no space, so the first " an " is the one the stamp put there.
    const QString an = QStringLiteral(" an ");
    const qsizetype stelle = absender.indexOf(an);
    if (stelle <= 0)
        return absender;
    return QCoreApplication::translate("linkentry", "%1 an %2")
        .arg(absender.left(stelle), absender.mid(stelle + an.size()));
}

} // namespace pages
