#pragma once

#include "dubletten.h"
#include "seite.h"
#include "titelabruf.h"
#include "website.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace linkentry {
namespace Ui {
class TForm1;
}
} // namespace linkentry
namespace ablage {
struct Link;
}
class QDropEvent;
class QLabel;

namespace linkentry {

// The link-entry window: paste or drop a link, describe it, pick a category, enter it into that
// category's page. Its first activation brings the site in the working folder up to date.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* eltern = nullptr);
    ~TForm1() override;

    // "Absender: " + login name + " an " + computer name, fixed at start-up.
    const QString& absenderText() const { return m_site.sitzung.absenderText; }

    void NetzwerkNamen(QString& benutzer, QString& rechner);
    void LinkEintragen();
    // Until the look for the link in the background has read every page: the pause of a user
    // who is still describing the link, for the benchmark.
    void dublettenSucheAbwarten() {
        m_dublettenSuche.abwarten();
        m_site.eintragAbwarten();
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void dragEnterEvent(QDragEnterEvent* ereignis) override;
    void dragMoveEvent(QDragMoveEvent* ereignis) override;
    void dropEvent(QDropEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    void FormActivate();
    void B_link_eintragenClick();
    void E_textChange();
    void L_linkClick();
    void L_absenderClick();
    void B_hilfeClick();
    void B_beendenClick();
    void E_linkChange();
    void E_textEdited();

    // A drag anywhere on the window, the two edits included.
    bool ablageAnnehmen(QDropEvent* ereignis);
    void linkAbgelegt(const ablage::Link& link);
    // The page's title for an empty description, fetched in the background.
    void titelHolen();
    void titelErhalten(const QUrl& url, const QString& titel);
    bool titelErsetzbar() const;
    void setzeVorschlag(const QString& titel);
    // Whether to go on with a link that the site already holds: asks when it does.
    bool trotzDubletteEintragen();

    QStringList rubriken() const;
    void zeigeRubriken(const QStringList& rubriken);
    void setzeAbsenderText(const QString& text);
    void setzeLinkText(const QString& text);

    std::unique_ptr<Ui::TForm1> ui;
    pages::Website m_site;
    dubletten::Suche m_dublettenSuche;
    QStringList m_rubriken; // as the category box shows them
    titel::TitelAbruf m_titelAbruf;
    QTimer m_tippPause;
    QString m_vorschlag; // the title the program put into E_text, until someone edits it
    // What a wider window changes: the designed widths of the controls that grow, and the
    // designed places of those that keep to the right edge.
    int m_entwurfsBreite = 0;
    std::vector<std::pair<QWidget*, int>> m_mitwachsend;
    std::vector<std::pair<QWidget*, int>> m_rechtsBleibend;
    int m_absenderRechts = 0;
    qsizetype m_linkLaenge = 0;
    bool m_linkWirdAbgelegt = false;
};

} // namespace linkentry
