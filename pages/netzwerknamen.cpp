#include "netzwerknamen.h"

#include "plattform.h"

#include <QCoreApplication>

namespace pages {

namespace {

NamenQuelle& namenQuelle() {
    static NamenQuelle q;
    return q;
}

QString anmeldeName() {
    const QString name = plattform::anmeldeName();
    return name.isEmpty() ? unbekannterName : name;
}

QString rechnerName() {
    QString name = plattform::rechnerName();
    if (const qsizetype punkt = name.indexOf(u'.'); punkt >= 0)
        name.truncate(punkt);
    return name.isEmpty() ? unbekannterName : name;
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
