#include "sammlung.h"

#include "dateien.h"
#include "einhaengung.h"
#include "seite.h"
#include "sperre.h"
#include "suchdaten.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace suche {

namespace {

constexpr QByteArrayView listenAnfang = "zeigerleRubriken(";
constexpr QByteArrayView skriptEnde = ");\r\n";
constexpr QByteArrayView datenAnfang = "zeigerleDaten(";
constexpr QByteArrayView sammelAnfang = "zeigerleSammlung(";
constexpr qsizetype zeichenLaenge = 12;

QByteArray jsText(const QString& text) {
    QByteArray aus;
    jsTextNach(aus, text);
    return aus;
}

// The end of the name's literal that starts at i, or -1.
qsizetype namensEnde(QByteArrayView zeile, qsizetype i) {
    if (i >= zeile.size() || zeile[i] != '"')
        return -1;
    for (++i; i < zeile.size() && zeile[i] != '"'; ++i)
        if (zeile[i] == '\\')
            ++i;
    return i < zeile.size() ? i + 1 : -1;
}

// The collection's part of each category, one line each, by its name as the scripts spell it,
// where its mark closes it as written here.
struct Teil {
    QByteArrayView bytes;
    QByteArrayView zeichen;
};

QHash<QByteArray, Teil> teileDer(QByteArrayView sammlung) {
    QHash<QByteArray, Teil> teile;
    for (qsizetype anfang = 0; anfang < sammlung.size();) {
        qsizetype ende = sammlung.indexOf('\n', anfang);
        ende = ende < 0 ? sammlung.size() : ende + 1;
        const QByteArrayView teil = sammlung.sliced(anfang, ende - anfang);
        anfang = ende;
        const qsizetype name = namensEnde(teil, sammelAnfang.size());
        const qsizetype zeichenAb = teil.size() - skriptEnde.size() - 1 - zeichenLaenge;
        if (!teil.startsWith(sammelAnfang) || !teil.endsWith(skriptEnde) || name < 0 ||
            zeichenAb < name + 2 || teil.sliced(zeichenAb - 3, 3) != "',\"" ||
            teil[teil.size() - skriptEnde.size() - 1] != '"')
            continue;
        teile.insert(teil.sliced(sammelAnfang.size(), name - sammelAnfang.size()).toByteArray(),
                     {teil, teil.sliced(zeichenAb, zeichenLaenge)});
    }
    return teile;
}

// A category's data script as one line of the collection: zeigerleSammlung(rubrik, 'JSON',
// zeichen). A browser reads a large JSON text two to three times as fast as the same data as
// script, and keeps no copy of the literals for a second run. False for bytes that are no data
// script of this version.
bool sammle(QByteArray& aus, const QByteArray& skript, const QByteArray& zeichen) {
    const qsizetype name = namensEnde(skript, datenAnfang.size());
    if (!skript.startsWith(datenAnfang) || name < 0 || skript.size() < name + 1 + skriptEnde.size() ||
        skript[name] != ',' || !skript.endsWith("]" + skriptEnde.toByteArray()))
        return false;
    aus += sammelAnfang;
    aus += QByteArrayView(skript).sliced(datenAnfang.size(), name - datenAnfang.size());
    aus += ",'";
    // The entries are JSON already (every text as jsTextNach writes it): in a string literal of
    // their own their backslashes double and a quote is escaped; the line breaks go.
    for (const char c :
         QByteArrayView(skript).sliced(name + 1, skript.size() - name - 1 - skriptEnde.size())) {
        if (c == '\\' || c == '\'')
            aus += '\\';
        if (c != '\r' && c != '\n')
            aus += c;
    }
    aus += "',\"" + zeichen + '"' + skriptEnde.toByteArray();
    return true;
}

// From the collection as it is, and the scripts of the categories that moved past it.
void sammeln(Liste& liste) {
    const QByteArray alt =
        pages::dateiExistiert(sammlungName) ? pages::leseDatei(sammlungName) : QByteArray();
    const QHash<QByteArray, Teil> teile = teileDer(alt);
    QByteArray aus;
    aus.reserve(alt.size() + alt.size() / 8);
    for (const QString& r : liste.rubriken) {
        Liste::Rubrik& s = liste.stand[r];
        const auto teil = teile.constFind(jsText(r));
        if (s.gesammelt && teil != teile.cend() && teil->zeichen == s.zeichen) {
            aus += teil->bytes;
            continue;
        }
        const QString name = datenName(r);
        const QByteArray skript = pages::dateiExistiert(name) ? pages::leseDatei(name) : QByteArray();
        s.zeichen = skript.isEmpty() ? QByteArray() : zeichenVon(skript);
        // A script that is missing or not of this version is the page's to load by itself:
        // without a mark in the list.
        if (!s.zeichen.isEmpty() && !sammle(aus, skript, s.zeichen))
            s.zeichen.clear();
        s.gesammelt = true;
    }
    pages::schreibeDatei(sammlungName, aus);
}

} // namespace

QByteArray zeichenVon(const QByteArray& datenSkript) {
    return QCryptographicHash::hash(datenSkript, QCryptographicHash::Sha1).toHex().left(zeichenLaenge);
}

Liste listeLesen() {
    return listeAus(pages::dateiExistiert(pages::suchListe) ? pages::leseDatei(pages::suchListe)
                                                            : QByteArray());
}

Liste listeAus(const QByteArray& bytes) {
    Liste liste;
    if (!bytes.startsWith(listenAnfang) || !bytes.endsWith(skriptEnde))
        return liste;
    const QJsonArray zeilen =
        QJsonDocument::fromJson(
            bytes.sliced(listenAnfang.size(), bytes.size() - listenAnfang.size() - skriptEnde.size()))
            .array();
    for (const QJsonValue z : zeilen) {
        const QJsonArray felder = z.toArray();
        const QString r = felder.at(0).toString();
        if (r.isEmpty() || liste.stand.contains(r))
            continue;
        liste.rubriken << r;
        liste.stand.insert(r, {felder.at(3).toString().toLatin1(), felder.at(4).toInt() == 1});
    }
    return liste;
}

QByteArray listenSkript(const Liste& liste) {
    QByteArray aus = listenAnfang.toByteArray() + '[';
    for (qsizetype i = 0; i < liste.rubriken.size(); ++i) {
        const QString& r = liste.rubriken[i];
        const Liste::Rubrik s = liste.stand.value(r);
        aus += i == 0 ? "\r\n[" : ",\r\n[";
        jsTextNach(aus, r);
        aus += ',';
        // A name with a colon would read as a scheme.
        jsTextNach(aus, (r.contains(u':') ? QStringLiteral("./") : QString()) +
                            pages::pfadImLink(pages::seitenName(r)));
        aus += ',';
        jsTextNach(aus, pages::pfadImLink(datenName(r)));
        aus += ",\"" + s.zeichen + "\"," + (s.gesammelt ? '1' : '0') + ']';
    }
    aus += ']' + skriptEnde.toByteArray();
    return aus;
}

qsizetype listeFortschreiben(const std::optional<QStringList>& rubriken,
                             const QHash<QString, QByteArray>& neueZeichen, qsizetype grenze) {
    const pages::SeitenSperre sperre(pages::suchListe);
    return listeFortschreibenGesperrt(rubriken, neueZeichen, grenze);
}

qsizetype listeFortschreibenGesperrt(const std::optional<QStringList>& rubriken,
                                     const QHash<QString, QByteArray>& neueZeichen, qsizetype grenze) {
    const bool da = pages::dateiExistiert(pages::suchListe);
    const QByteArray vorher = da ? pages::leseDatei(pages::suchListe) : QByteArray();
    const Liste alt = listeAus(vorher);
    Liste neu;
    neu.rubriken = rubriken ? *rubriken : alt.rubriken;
    neu.rubriken.removeDuplicates();
    qsizetype vorbei = 0;
    for (const QString& r : neu.rubriken) {
        Liste::Rubrik s = alt.stand.value(r);
        if (const auto z = neueZeichen.constFind(r); z != neueZeichen.cend() && *z != s.zeichen)
            s = {*z, false};
        vorbei += s.gesammelt ? 0 : 1;
        neu.stand.insert(r, s);
    }
    if (grenze >= 0 && vorbei > grenze) {
        sammeln(neu);
        vorbei = 0;
    }
    const QByteArray bytes = listenSkript(neu);
    if (!da || vorher != bytes)
        pages::schreibeDatei(pages::suchListe, bytes);
    return vorbei;
}

qsizetype sammelGrenze() {
    // On a share, making the collection again reads and writes all of it through the network.
    return pages::ordnerImNetz() ? 64 : 16;
}

} // namespace suche
