#include "kopiename.h"

#include <QRegularExpression>

namespace abgleich {

namespace {

// What the tools insert, matched against the name without its extension.
struct Form {
    QRegularExpression muster;
    Werkzeug werkzeug;
};

const QList<Form>& formen() {
    static const QList<Form> f{
        {QRegularExpression(QStringLiteral(R"(^(.+)\.sync-conflict-\d{8}-\d{6}(?:-[A-Z2-7]{7})?$)")),
         Werkzeug::Syncthing},
        {QRegularExpression(QStringLiteral(R"(^(.+) \(conflicted copy (?:.+ )?\d{4}-\d{2}-\d{2} \d{6}\)$)")),
         Werkzeug::Nextcloud},
        {QRegularExpression(QStringLiteral(R"(^(.+)_conflict-\d{8}-\d{6}$)")), Werkzeug::Nextcloud},
        {QRegularExpression(
             QStringLiteral(R"(^(.+) \(.+'s conflicted copy(?: \d{4}-\d{2}-\d{2})?(?: \(\d+\))?\)$)")),
         Werkzeug::Dropbox},
    };
    return f;
}

// A computer's name as Windows allows it: letters, digits and hyphens, at most 63.
bool rechnerName(QStringView n) {
    if (n.isEmpty() || n.size() > 63 || n.front() == u'-')
        return false;
    for (const QChar c : n)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'-')
            return false;
    return true;
}

} // namespace

QList<Kopiename> originaleVon(const QString& name) {
    // The extension is what follows the last dot, unless that dot starts the name.
    const qsizetype punkt = name.lastIndexOf(u'.');
    const qsizetype trenn = punkt > 0 ? punkt : name.size();
    const QString stamm = name.left(trenn);
    const QString endung = name.mid(trenn);
    QList<Kopiename> aus;
    for (const Form& f : formen())
        if (const QRegularExpressionMatch m = f.muster.match(stamm); m.hasMatch()) {
            aus.append({m.captured(1) + endung, f.werkzeug});
            break;
        }
    for (qsizetype i = stamm.size() - 1; i > 0; --i)
        if (stamm[i] == u'-' && rechnerName(QStringView(stamm).sliced(i + 1)))
            aus.append({stamm.left(i) + endung, Werkzeug::OneDrive});
    return aus;
}

} // namespace abgleich
