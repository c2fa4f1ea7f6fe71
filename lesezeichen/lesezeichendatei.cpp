#include "lesezeichendatei.h"

#include "htmltext.h"

#include "codepage.h"
#include "seite.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <optional>

namespace lesezeichen {

namespace {

constexpr QLatin1StringView kennung("<!DOCTYPE NETSCAPE-Bookmark-file-1");

QString alsText(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                          : QStringConverter::Utf16BE);
        return utf16(bytes.sliced(2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? pages::ausCodepage(bytes) : text;
}

// Where the markup begins: after white space and comments.
qsizetype markupAnfang(QStringView text) {
    qsizetype i = 0;
    for (;;) {
        while (i < text.size() && text[i].isSpace())
            ++i;
        if (!text.mid(i).startsWith(u"<!--"))
            return i;
        const qsizetype ende = text.indexOf(u"-->", i + 4);
        if (ende < 0)
            return text.size();
        i = ende + 3;
    }
}

bool istLeer(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A byte of a letter: ASCII, or any of a character beyond it.
bool istBuchstabe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

bool istNamenZeichen(char c) {
    return istBuchstabe(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':';
}

struct Tag {
    QByteArrayView name; // without "/"
    bool ende = false;
    QVarLengthArray<std::pair<QByteArrayView, qsizetype>, 4> attribute; // name, where its value begins
    QVarLengthArray<qsizetype, 4> laengen;                              // of the values, as written
    qsizetype danach = 0;                                               // position after ">"

    // Where the value lies in the text (start, length); length -1 when there is no such attribute.
    std::pair<qsizetype, qsizetype> attribut(QByteArrayView n) const {
        for (qsizetype k = 0; k < attribute.size(); ++k)
            if (attribute[k].first.compare(n, Qt::CaseInsensitive) == 0)
                return {attribute[k].second, laengen[k]};
        return {0, -1};
    }
};

// The tag that starts at text[i] == '<', read as HTML does: a quoted value may hold ">".
// Nothing when the file ends inside it.
std::optional<Tag> leseTag(QByteArrayView text, qsizetype i) {
    Tag tag;
    qsizetype p = i + 1;
    if (p < text.size() && text[p] == '/') {
        tag.ende = true;
        ++p;
    }
    const qsizetype nameAnfang = p;
    while (p < text.size() && istNamenZeichen(text[p]))
        ++p;
    tag.name = text.sliced(nameAnfang, p - nameAnfang);
    const auto nimm = [&](QByteArrayView name, qsizetype ab, qsizetype laenge) {
        tag.attribute.append({name, ab});
        tag.laengen.append(laenge);
    };
    while (p < text.size()) {
        const char c = text[p];
        if (c == '>') {
            tag.danach = p + 1;
            return tag;
        }
        if (istLeer(c) || c == '/') {
            ++p;
            continue;
        }
        const qsizetype a = p;
        while (p < text.size() && !istLeer(text[p]) && text[p] != '=' && text[p] != '>')
            ++p;
        const QByteArrayView name = text.sliced(a, p - a);
        qsizetype q = p;
        while (q < text.size() && istLeer(text[q]))
            ++q;
        if (q >= text.size() || text[q] != '=') {
            nimm(name, p, 0);
            continue;
        }
        p = q + 1;
        while (p < text.size() && istLeer(text[p]))
            ++p;
        if (p >= text.size())
            return std::nullopt;
        if (text[p] == '"' || text[p] == '\'') {
            const qsizetype zu = text.indexOf(text[p], p + 1);
            if (zu < 0)
                return std::nullopt;
            nimm(name, p + 1, zu - p - 1);
            p = zu + 1;
        } else {
            const qsizetype w = p;
            while (p < text.size() && !istLeer(text[p]) && text[p] != '>')
                ++p;
            nimm(name, w, p - w);
        }
    }
    return std::nullopt;
}

bool ist(QByteArrayView name, const char* soll) {
    return name.compare(QByteArrayView(soll), Qt::CaseInsensitive) == 0;
}

// The first "<" + ende at or after ab, ende in any case; -1 when there is none.
qsizetype findeEndeTag(QByteArrayView text, QByteArrayView ende, qsizetype ab) {
    for (qsizetype p = text.indexOf('<', ab); p >= 0; p = text.indexOf('<', p + 1))
        if (text.sliced(p + 1).startsWith(ende) ||
            (p + 1 + ende.size() <= text.size() &&
             text.sliced(p + 1, ende.size()).compare(ende, Qt::CaseInsensitive) == 0))
            return p;
    return -1;
}

// Text that a program wrote on one line is taken as it stands, blanks included (they are part
// of a description's sort order); text broken over lines by hand is joined into one.
QString textAus(const QString& roh) {
    const bool mehrzeilig = roh.contains(u'\n') || roh.contains(u'\r');
    return titel::entitaetenDekodieren(mehrzeilig ? roh.simplified() : roh);
}

qint64 datumAusBytes(QByteArrayView wert) {
    return datumAusAttribut(QString::fromLatin1(wert));
}

} // namespace

bool istLesezeichenDatei(QByteArrayView bytes) {
    const QString anfang = alsText(bytes.first(std::min<qsizetype>(bytes.size(), 4096)));
    return anfang.mid(markupAnfang(anfang)).startsWith(kennung, Qt::CaseInsensitive);
}

qint64 datumAusAttribut(QStringView wert) {
    bool ok = false;
    qint64 zahl = wert.trimmed().toLongLong(&ok);
    if (!ok || zahl <= 0)
        return ohneDatum;
    if (zahl > 100'000'000'000'000LL) // microseconds
        zahl /= 1'000'000;
    else if (zahl > 100'000'000'000LL) // milliseconds
        zahl /= 1000;
    return zahl <= 253'402'300'799LL ? zahl : ohneDatum; // up to the end of year 9999
}

Lesezeichenliste::Lesezeichenliste(QByteArray datei) {
    auto d = std::make_shared<Daten>();
    if (datei.startsWith("\xFF\xFE") || datei.startsWith("\xFE\xFF")) {
        d->bytes = alsText(datei).toUtf8();
    } else {
        d->codepage = !QByteArrayView(datei).isValidUtf8();
        d->bytes = std::move(datei);
    }
    lies(*d);
    m_daten = std::move(d);
}

QString Lesezeichenliste::roh(Stelle s) const {
    const QByteArrayView stueck = QByteArrayView(m_daten->bytes).sliced(s.anfang, s.laenge);
    return m_daten->codepage ? pages::ausCodepage(stueck) : QString::fromUtf8(stueck);
}

QString Lesezeichenliste::link(qsizetype i) const {
    return titel::entitaetenDekodieren(roh(m_daten->eintraege[size_t(i)].link)).trimmed();
}

QString Lesezeichenliste::titel(qsizetype i) const {
    return textAus(roh(m_daten->eintraege[size_t(i)].titel));
}

QString Lesezeichenliste::notiz(qsizetype i) const {
    return textAus(roh(m_daten->eintraege[size_t(i)].notiz).simplified());
}

QString Lesezeichenliste::ordnerName(qsizetype o) const {
    return textAus(roh(m_daten->ordner[size_t(o)].name)).trimmed();
}

QStringList Lesezeichenliste::ordnerPfad(qsizetype o) const {
    QStringList pfad;
    for (; o >= 0; o = elternOrdner(o))
        pfad.prepend(ordnerName(o));
    return pfad;
}

Lesezeichen Lesezeichenliste::lesezeichen(qsizetype i) const {
    return {link(i), titel(i), notiz(i), ordner(i) < 0 ? QStringList() : ordnerPfad(ordner(i)), datum(i)};
}

void Lesezeichenliste::lies(Daten& d) {
    const QByteArrayView text(d.bytes);
    // Room for every bookmark at once: a list that grows doubles its memory on the way.
    qsizetype anker = 0;
    for (qsizetype p = text.indexOf('<'); p >= 0 && p + 2 < text.size(); p = text.indexOf('<', p + 1))
        if ((text[p + 1] == 'a' || text[p + 1] == 'A') && (istLeer(text[p + 2]) || text[p + 2] == '>'))
            ++anker;
    d.eintraege.reserve(size_t(anker));

    const auto stelle = [](qsizetype anfang, qsizetype laenge) {
        return Stelle{qint32(anfang), qint32(laenge)};
    };
    std::vector<bool> ebeneBenannt;   // per open <DL>: whether it is a folder's
    qint32 aktuell = -1;              // the folder the next bookmark lies in
    std::optional<Stelle> ordnerName; // an <H3> waiting for its <DL>
    qsizetype letztes = -1;           // the bookmark a <DD> would belong to
    qsizetype i = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;

    // The text after a tag up to the next one.
    const auto inhalt = [&](qsizetype ab) {
        const qsizetype bis = text.indexOf('<', ab);
        return stelle(ab, (bis < 0 ? text.size() : bis) - ab);
    };
    // A title up to its end tag, markup in it included: some managers write titles unescaped
    // ("<i>Oper</i>"), and that is the text they hold. Without an end tag before the next
    // bookmark or folder, up to the next tag. Moves i past the end tag.
    const auto titelBis = [&](const char* ende) {
        qsizetype p = i;
        while ((p = text.indexOf('<', p)) >= 0) {
            const QByteArrayView t = text.sliced(p);
            const qsizetype n = t.startsWith("</") ? 2 : 1;
            qsizetype e = n;
            while (e < t.size() && istNamenZeichen(t[e]))
                ++e;
            const QByteArrayView name = t.sliced(n, e - n);
            if (n == 2 && ist(name, ende)) {
                const Stelle titel = stelle(i, p - i);
                const qsizetype zu = text.indexOf('>', p);
                i = zu < 0 ? text.size() : zu + 1;
                return titel;
            }
            for (const char* struktur : {"dt", "dd", "dl", "h3", "a", "hr"})
                if (ist(name, struktur))
                    return inhalt(i);
            ++p;
        }
        return inhalt(i);
    };

    while ((i = text.indexOf('<', i)) >= 0) {
        const QByteArrayView rest = text.sliced(i);
        if (rest.startsWith("<!--")) {
            const qsizetype ende = text.indexOf("-->", i + 4);
            if (ende < 0)
                break;
            i = ende + 3;
            continue;
        }
        if (rest.startsWith("<!") || rest.startsWith("<?")) {
            const qsizetype ende = text.indexOf('>', i);
            if (ende < 0)
                break;
            i = ende + 1;
            continue;
        }
        // "<" before anything but a letter is text.
        const qsizetype n = rest.startsWith("</") ? 2 : 1;
        if (rest.size() <= n || !istBuchstabe(rest[n])) {
            ++i;
            continue;
        }
        const std::optional<Tag> tag = leseTag(text, i);
        if (!tag)
            break;
        i = tag->danach;
        const QByteArrayView name = tag->name;
        if (tag->ende) {
            if (ist(name, "dl") && !ebeneBenannt.empty()) {
                if (ebeneBenannt.back())
                    aktuell = d.ordner[size_t(aktuell)].eltern;
                ebeneBenannt.pop_back();
                letztes = -1;
            }
            continue;
        }
        if (ist(name, "dl")) {
            ebeneBenannt.push_back(ordnerName.has_value());
            if (ordnerName) {
                d.ordner.push_back({*std::exchange(ordnerName, std::nullopt), aktuell});
                aktuell = qint32(d.ordner.size() - 1);
            }
            letztes = -1;
        } else if (ist(name, "dt")) {
            ordnerName.reset();
            letztes = -1;
        } else if (ist(name, "h3")) {
            ordnerName = titelBis("h3");
            letztes = -1;
        } else if (ist(name, "a")) {
            ordnerName.reset();
            Eintrag e;
            const auto [href, hrefLaenge] = tag->attribut("href");
            e.link = stelle(href, std::max<qsizetype>(0, hrefLaenge));
            const auto [datum, datumLaenge] = tag->attribut("add_date");
            if (datumLaenge >= 0)
                e.datum = datumAusBytes(text.sliced(datum, datumLaenge));
            e.titel = titelBis("a");
            e.ordner = aktuell;
            d.eintraege.push_back(e);
            letztes = qsizetype(d.eintraege.size()) - 1;
        } else if (ist(name, "dd")) {
            if (letztes >= 0)
                d.eintraege[size_t(letztes)].notiz = inhalt(i);
            letztes = -1;
        } else if (ist(name, "script") || ist(name, "style")) {
            // Their text is no markup; what looks like a bookmark in there is none.
            const qsizetype ende = findeEndeTag(text, ist(name, "script") ? "/script" : "/style", i);
            if (ende < 0)
                break;
            i = ende;
        }
    }
}

QList<Lesezeichen> leseLesezeichen(QByteArrayView bytes) {
    const Lesezeichenliste liste(bytes.toByteArray());
    QList<Lesezeichen> alle;
    alle.reserve(liste.size());
    for (qsizetype i = 0; i < liste.size(); ++i)
        alle.append(liste.lesezeichen(i));
    return alle;
}

namespace {

void zeile(QByteArray& aus, int tiefe, QStringView text) {
    aus.append(QByteArray(qsizetype(4) * tiefe, ' '));
    aus.append(text.toUtf8());
    aus.append('\n');
}

QString maskiert(QStringView text) {
    return pages::htmlMaskieren(text);
}

} // namespace

QByteArray lesezeichenDatei(const QString& titel, const QList<Ordner>& ordner) {
    QByteArray aus;
    zeile(aus, 0, QString(kennung) + u'>');
    zeile(aus, 0, u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">");
    zeile(aus, 0, QStringLiteral("<TITLE>%1</TITLE>").arg(maskiert(titel)));
    zeile(aus, 0, QStringLiteral("<H1>%1</H1>").arg(maskiert(titel)));
    zeile(aus, 0, u"<DL><p>");
    for (const Ordner& o : ordner) {
        zeile(aus, 1, QStringLiteral("<DT><H3>%1</H3>").arg(maskiert(o.name)));
        zeile(aus, 1, u"<DL><p>");
        for (const Lesezeichen& l : o.lesezeichen) {
            QString a = QStringLiteral("<DT><A HREF=\"") + maskiert(l.link) + u'"';
            if (l.datum != ohneDatum)
                a += QStringLiteral(" ADD_DATE=\"%1\"").arg(l.datum);
            a += u'>' + maskiert(l.titel) + QStringLiteral("</A>");
            zeile(aus, 2, a);
            if (!l.notiz.isEmpty())
                zeile(aus, 2, QStringLiteral("<DD>") + maskiert(l.notiz));
        }
        zeile(aus, 1, u"</DL><p>");
    }
    zeile(aus, 0, u"</DL><p>");
    return aus;
}

} // namespace lesezeichen
