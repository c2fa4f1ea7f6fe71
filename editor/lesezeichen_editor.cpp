#include "lesezeichen_editor.h"

#include "ausfuhr.h"
#include "dateien.h"
#include "dateifehler.h"
#include "dialoge.h"
#include "einfuhr.h"
#include "netzwerknamen.h"
#include "seite.h"
#include "seitenbearbeitung.h"
#include "tform1.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

namespace {

QString filter() {
    return LesezeichenImEditor::tr("Lesezeichen (*.html *.htm);;Alle Dateien (*)");
}

QString links(qsizetype n) {
    return LesezeichenImEditor::tr("%n Link(s)", nullptr, int(n));
}

QString rubriken(qsizetype n) {
    return LesezeichenImEditor::tr("%n Rubrik(en)", nullptr, int(n));
}

// The categories of the list; none where there is no list yet (the import makes one).
QStringList vorhandeneRubriken() {
    return pages::Website::seitenRubriken(pages::Website::rubrikenFallsDa());
}

// The loaded page's category first, so that "everything into this page" is one click.
int vorgabeFuer(const QStringList& liste, const QString& geladeneSeite) {
    for (int i = 0; i < liste.size(); ++i)
        if (pages::seitenName(liste[i]) == geladeneSeite)
            return i;
    return 0;
}

// Names of folders that cannot be categories, at most a few: the box must fit on the screen.
QString abgewiesen(const QStringList& ordner) {
    constexpr qsizetype hoechstens = 10;
    QString text;
    for (qsizetype i = 0; i < ordner.size() && i < hoechstens; ++i)
        text +=
            u'\n' +
            LesezeichenImEditor::tr("Übersprungen, kein Name für eine Rubrik: Ordner „%1“").arg(ordner[i]);
    if (ordner.size() > hoechstens)
        text += u'\n' + LesezeichenImEditor::tr("… und %1 weitere Ordner").arg(ordner.size() - hoechstens);
    return text;
}

// A file of tens of thousands of bookmarks takes seconds to read and to write in.
class Sanduhr {
public:
    Sanduhr() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QGuiApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

} // namespace

LesezeichenImEditor::LesezeichenImEditor(editor::TForm1* form, QMenuBar* leiste)
    : QObject(form)
    , m_form(form) {
    QMenu* datei = m_menue = leiste->addMenu(tr("&Datei"));
    datei->setObjectName(QStringLiteral("M_Datei"));
    m_export = datei->addAction(tr("Als Lesezeichen &exportieren…"), this,
                                [this] { gui::handlerGrenze(m_form, [this] { exportieren(); }); });
    m_export->setObjectName(QStringLiteral("A_LesezeichenExportieren"));
    m_import = datei->addAction(tr("Lesezeichen &importieren…"), this,
                                [this] { gui::handlerGrenze(m_form, [this] { importieren(); }); });
    m_import->setObjectName(QStringLiteral("A_LesezeichenImportieren"));
}

void LesezeichenImEditor::exportieren() {
    const QString titel = tr("Als Lesezeichen exportieren");
    const QStringList liste = lesezeichen::rubrikenDerListe();
    const QString alle = tr("Alle Rubriken");
    const std::optional<QString> was =
        gui::waehle(m_form, {titel, tr("Welche Seiten?"), QStringList{alle} + liste, 0, false});
    if (!was)
        return;
    const QString pfad = gui::waehleDatei(
        m_form, {gui::DateiDialog::Art::Speichern, titel,
                 QDir::home().filePath(QStringLiteral("Zeigerle-Lesezeichen.html")), filter()});
    if (pfad.isEmpty())
        return;
    const lesezeichen::Ausfuhr a = lesezeichen::exportiere(pfad, *was == alle ? liste : QStringList{*was});
    gui::zeigeNachricht(m_form,
                        tr("%1 aus %2 nach %3 exportiert.")
                            .arg(links(a.links), rubriken(a.rubriken), QDir::toNativeSeparators(pfad)));
}

void LesezeichenImEditor::importieren() {
    const QString titel = tr("Lesezeichen importieren");
    const QString pfad =
        gui::waehleDatei(m_form, {gui::DateiDialog::Art::Oeffnen, titel, QDir::homePath(), filter()});
    if (pfad.isEmpty())
        return;
    // A file that is none says so before any question.
    const lesezeichen::Lesezeichenliste liste = [&] {
        const Sanduhr warten;
        return lesezeichen::ladeLesezeichen(pfad);
    }();

    const QString ordnerweise = tr("Jeder Ordner in die Rubrik seines Namens");
    const QString alleInEine = tr("Alle in eine Rubrik");
    const std::optional<QString> wie = gui::waehle(
        m_form, {titel, tr("Wohin sollen die Lesezeichen?"), {ordnerweise, alleInEine}, 0, false});
    if (!wie)
        return;
    lesezeichen::Einstellung einstellung;
    einstellung.modus = *wie == alleInEine ? lesezeichen::Modus::AlleInEine : lesezeichen::Modus::Ordnerweise;
    const qsizetype lose = lesezeichen::ohneOrdner(liste);
    if (einstellung.modus == lesezeichen::Modus::AlleInEine || lose > 0) {
        const QStringList vorhanden = vorhandeneRubriken();
        const QString frage =
            einstellung.modus == lesezeichen::Modus::AlleInEine
                ? tr("In welche Rubrik? Ein neuer Name legt sie an.")
                : tr("%n Lesezeichen liegt/liegen in keinem Ordner. In welche Rubrik soll es/sollen "
                     "sie? Ein neuer Name legt sie an.",
                     nullptr, int(lose));
        const std::optional<QString> rubrik = gui::waehle(
            m_form, {titel, frage, vorhanden, vorgabeFuer(vorhanden, m_form->geladeneSeite()), true});
        if (!rubrik || rubrik->trimmed().isEmpty())
            return;
        einstellung.rubrik = *rubrik;
    }

    const lesezeichen::Plan plan = [&] {
        const Sanduhr warten;
        return lesezeichen::planeEinfuhr(liste, einstellung);
    }();
    const QString bilanz = lesezeichen::bilanzText(plan.bilanz) + u'.' + abgewiesen(plan.abgewieseneOrdner);
    if (plan.bilanz.neu == 0) {
        gui::zeigeNachricht(m_form, tr("Nichts zu importieren: %1").arg(bilanz));
        return;
    }
    if (!gui::frage(m_form, bilanz + u'\n' + tr("Jetzt importieren?")))
        return;
    QString benutzer;
    QString rechner;
    pages::netzwerkNamen(benutzer, rechner);
    const lesezeichen::Bilanz nachher = [&] {
        const Sanduhr warten;
        try {
            const lesezeichen::Bilanz b = lesezeichen::fuehreAus(
                plan, {editor::anwendungsTitel, pages::absenderText(benutzer, rechner)});
            m_form->seitenNeuEinlesen();
            return b;
        } catch (const pages::DateiFehler&) {
            // The pages written before the error stay; the same import again adds the rest.
            m_form->seitenNeuEinlesen();
            throw;
        }
    }();
    gui::zeigeNachricht(m_form, tr("Importiert: %1.").arg(lesezeichen::bilanzText(nachher)));
}
