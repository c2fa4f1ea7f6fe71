#include "testseams.h"

#include "netzwerknamen.h"
#include "programm.h"
#include "titelabruf.h"
#include "zeitstempel.h"

#include <QDateTime>

namespace testhilfe {

Seams::Seams()
    : m_abrufVorher(titel::abrufErlaubt()) {
    gui::setzeDialogSeam([this](const gui::Dialog& d) {
        dialoge << d;
        return antwort;
    });
    gui::setzeOeffnenSeam([this](const QString& ziel) { geoeffnet << ziel; });
    gui::setzeDateiDialogSeam([this](const gui::DateiDialog& d) {
        dateiDialoge << d;
        return dateiAntwort;
    });
    gui::setzeAuswahlSeam([this](const gui::Auswahl& a) {
        auswahlen << a;
        return auswahlAntworten.isEmpty() ? std::nullopt : auswahlAntworten.takeFirst();
    });
    gui::setzeOrdnerDialogSeam([this](const QString& vorgabe) {
        ordnerVorgaben << vorgabe;
        return ordnerAntworten.isEmpty() ? QString() : ordnerAntworten.takeFirst();
    });
}

Seams::~Seams() {
    gui::setzeDialogSeam({});
    gui::setzeOeffnenSeam({});
    gui::setzeDateiDialogSeam({});
    gui::setzeAuswahlSeam({});
    gui::setzeOrdnerDialogSeam({});
    pages::setzeUhr([] { return QDateTime::currentDateTime(); });
    pages::setzeNamenQuelle({});
    titel::setzeAbrufErlaubt(m_abrufVorher);
}

QStringList Seams::texte() const {
    QStringList t;
    for (const gui::Dialog& d : dialoge)
        t << d.text;
    return t;
}

QStringList Seams::texte(gui::Dialog::Art art) const {
    QStringList t;
    for (const gui::Dialog& d : dialoge)
        if (d.art == art)
            t << d.text;
    return t;
}

} // namespace testhilfe
