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
    return utf8.hasError() ? seiten::ausCodepage(bytes) : text;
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

bool istNamenZeichen(QChar c) {
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':';
}

struct Tag {
    QStringView name; // without "/"
    bool ende = false;
    QVarLengthArray<std::pair<QStringView, QStringView>, 4> attribute; // values as written, unquoted
    qsizetype danach = 0;                                              // position after ">"

    QStringView attribut(QLatin1StringView n) const {
        for (const auto& [name, wert] : attribute)
            if (name.compare(n, Qt::CaseInsensitive) == 0)
                return wert;
        return {};
    }
};

// The tag that starts at text[i] == '<', read as HTML does: a quoted value may hold ">".
// Nothing when the file ends inside it.
std::optional<Tag> leseTag(QStringView text, qsizetype i) {
    Tag tag;
    qsizetype p = i + 1;
    if (p < text.size() && text[p] == u'/') {
        tag.ende = true;
        ++p;
    }
    const qsizetype nameAnfang = p;
    while (p < text.size() && istNamenZeichen(text[p]))
        ++p;
    tag.name = text.mid(nameAnfang, p - nameAnfang);
    while (p < text.size()) {
        const QChar c = text[p];
        if (c == u'>') {
            tag.danach = p + 1;
            return tag;
        }
        if (c.isSpace() || c == u'/') {
            ++p;
            continue;
        }
        const qsizetype a = p;
        while (p < text.size() && !text[p].isSpace() && text[p] != u'=' && text[p] != u'>')
            ++p;
        const QStringView name = text.mid(a, p - a);
        qsizetype q = p;
        while (q < text.size() && text[q].isSpace())
            ++q;
        if (q >= text.size() || text[q] != u'=') {
            tag.attribute.append({name, {}});
            continue;
        }
        p = q + 1;
        while (p < text.size() && text[p].isSpace())
            ++p;
        if (p >= text.size())
            return std::nullopt;
        if (text[p] == u'"' || text[p] == u'\'') {
            const qsizetype zu = text.indexOf(text[p], p + 1);
            if (zu < 0)
                return std::nullopt;
            tag.attribute.append({name, text.mid(p + 1, zu - p - 1)});
            p = zu + 1;
        } else {
            const qsizetype w = p;
            while (p < text.size() && !text[p].isSpace() && text[p] != u'>')
                ++p;
            tag.attribute.append({name, text.mid(w, p - w)});
        }
    }
    return std::nullopt;
}

bool ist(QStringView name, QLatin1StringView soll) {
    return name.compare(soll, Qt::CaseInsensitive) == 0;
}

// Text that a program wrote on one line is taken as it stands, blanks included (they are part
// of a description's sort order); text broken over lines by hand is joined into one.
QString textAus(QStringView roh) {
    const bool mehrzeilig = roh.contains(u'\n') || roh.contains(u'\r');
    return titel::entitaetenDekodieren(mehrzeilig ? roh.toString().simplified() : roh);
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

QList<Lesezeichen> leseLesezeichen(QByteArrayView bytes) {
    const QString ganz = alsText(bytes);
    const QStringView text(ganz);
    QList<Lesezeichen> liste;
    QStringList pfad;
    QList<bool> ebeneBenannt;          // per open <DL>: whether it is a folder's
    std::optional<QString> ordnerName; // an <H3> waiting for its <DL>
    qsizetype letztes = -1;            // the bookmark a <DD> would belong to
    qsizetype i = 0;

    // The text after a tag up to the next one.
    const auto inhalt = [&](qsizetype ab) {
        const qsizetype bis = text.indexOf(u'<', ab);
        return text.mid(ab, (bis < 0 ? text.size() : bis) - ab);
    };
    // A title up to its end tag, markup in it included: some managers write titles unescaped
    // ("<i>Oper</i>"), and that is the text they hold. Without an end tag before the next
    // bookmark or folder, up to the next tag. Moves i past the end tag.
    const auto titelBis = [&](QLatin1StringView ende) {
        qsizetype p = i;
        while ((p = text.indexOf(u'<', p)) >= 0) {
            const QStringView t = text.mid(p);
            const qsizetype n = t.startsWith(u"</") ? 2 : 1;
            qsizetype e = n;
            while (e < t.size() && istNamenZeichen(t[e]))
                ++e;
            const QStringView name = t.mid(n, e - n);
            if (n == 2 && ist(name, ende)) {
                const QStringView titel = text.mid(i, p - i);
                const qsizetype zu = text.indexOf(u'>', p);
                i = zu < 0 ? text.size() : zu + 1;
                return titel;
            }
            for (const char* struktur : {"dt", "dd", "dl", "h3", "a", "hr"})
                if (ist(name, QLatin1StringView(struktur)))
                    return inhalt(i);
            ++p;
        }
        return inhalt(i);
    };

    while ((i = text.indexOf(u'<', i)) >= 0) {
        const QStringView rest = text.mid(i);
        if (rest.startsWith(u"<!--")) {
            const qsizetype ende = text.indexOf(u"-->", i + 4);
            if (ende < 0)
                break;
            i = ende + 3;
            continue;
        }
        if (rest.startsWith(u"<!") || rest.startsWith(u"<?")) {
            const qsizetype ende = text.indexOf(u'>', i);
            if (ende < 0)
                break;
            i = ende + 1;
            continue;
        }
        // "<" before anything but a letter is text.
        const qsizetype n = rest.startsWith(u"</") ? 2 : 1;
        if (rest.size() <= n || !rest[n].isLetter()) {
            ++i;
            continue;
        }
        const std::optional<Tag> tag = leseTag(text, i);
        if (!tag)
            break;
        i = tag->danach;
        const QStringView name = tag->name;
        if (tag->ende) {
            if (ist(name, QLatin1StringView("dl")) && !ebeneBenannt.isEmpty()) {
                if (ebeneBenannt.takeLast())
                    pfad.removeLast();
                letztes = -1;
            }
            continue;
        }
        if (ist(name, QLatin1StringView("dl"))) {
            ebeneBenannt.append(ordnerName.has_value());
            if (ordnerName)
                pfad.append(*std::exchange(ordnerName, std::nullopt));
            letztes = -1;
        } else if (ist(name, QLatin1StringView("dt"))) {
            ordnerName.reset();
            letztes = -1;
        } else if (ist(name, QLatin1StringView("h3"))) {
            ordnerName = textAus(titelBis(QLatin1StringView("h3"))).trimmed();
            letztes = -1;
        } else if (ist(name, QLatin1StringView("a"))) {
            ordnerName.reset();
            Lesezeichen l;
            l.link = titel::entitaetenDekodieren(tag->attribut(QLatin1StringView("href"))).trimmed();
            l.titel = textAus(titelBis(QLatin1StringView("a")));
            l.ordner = pfad;
            l.datum = datumAusAttribut(tag->attribut(QLatin1StringView("add_date")));
            liste.append(std::move(l));
            letztes = liste.size() - 1;
        } else if (ist(name, QLatin1StringView("dd"))) {
            if (letztes >= 0)
                liste[letztes].notiz = textAus(inhalt(i).toString().simplified());
            letztes = -1;
        } else if (ist(name, QLatin1StringView("script")) || ist(name, QLatin1StringView("style"))) {
            // Their text is no markup; what looks like a bookmark in there is none.
            const qsizetype ende = text.indexOf(
                ist(name, QLatin1StringView("script")) ? u"</script" : u"</style", i, Qt::CaseInsensitive);
            if (ende < 0)
                break;
            i = ende;
        }
    }
    return liste;
}

namespace {

void zeile(QByteArray& aus, int tiefe, QStringView text) {
    aus.append(QByteArray(4 * tiefe, ' '));
    aus.append(text.toUtf8());
    aus.append('\n');
}

QString maskiert(QStringView text) {
    return seiten::htmlMaskieren(text);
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
