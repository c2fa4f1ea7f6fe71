#include "dialoge.h"

#include "dateien.h"
#include "dateifehler.h"
#include "seite.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace gui {

namespace {

QString& titelSpeicher() {
    static QString t;
    return t;
}
DialogSeam& dialogSeam() {
    static DialogSeam s;
    return s;
}
OeffnenSeam& oeffnenSeam() {
    static OeffnenSeam s;
    return s;
}
DateiDialogSeam& dateiDialogSeam() {
    static DateiDialogSeam s;
    return s;
}
AuswahlSeam& auswahlSeam() {
    static AuswahlSeam s;
    return s;
}

void zentrieren(QWidget* w) {
    w->adjustSize();
    if (const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen()) {
        QRect r = w->frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        w->move(r.topLeft());
    }
}

bool zeigeBox(QWidget* eltern, QMessageBox::Icon icon, const QString& caption, const QString& text,
              bool jaNein, bool vorgabeJa = true) {
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, eltern);
    QPushButton* ja = nullptr;
    if (jaNein) {
        ja = box.addButton(QCoreApplication::translate("gui", "Ja"), QMessageBox::YesRole);
        QPushButton* nein = box.addButton(QCoreApplication::translate("gui", "Nein"), QMessageBox::NoRole);
        box.setEscapeButton(nein);
        box.setDefaultButton(vorgabeJa ? ja : nein);
    } else {
        box.setDefaultButton(
            box.addButton(QCoreApplication::translate("gui", "OK"), QMessageBox::AcceptRole));
    }
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    zentrieren(&box);
    box.exec();
    return jaNein && box.clickedButton() == ja;
}

class Aktivierung : public QObject {
public:
    Aktivierung(QWidget* fenster, std::function<void()> start)
        : QObject(fenster)
        , m_start(std::move(start)) {
        fenster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::WindowActivate) {
            starten();
        } else if (ereignis->type() == QEvent::Show && !m_gezeigt) {
            m_gezeigt = true;
            // Without a window manager no activation follows the show; wait for the event
            // loop so a real activation still comes first where there is one.
            QTimer::singleShot(50, this, [this] { starten(); });
        }
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    void starten() {
        if (m_gelaufen)
            return;
        m_gelaufen = true;
        m_start();
    }

    std::function<void()> m_start;
    bool m_gezeigt = false;
    bool m_gelaufen = false;
};

} // namespace

void setzeTitel(const QString& t) {
    titelSpeicher() = t;
}
QString titel() {
    return titelSpeicher();
}

void setzeDialogSeam(DialogSeam seam) {
    dialogSeam() = std::move(seam);
}
void setzeDateiDialogSeam(DateiDialogSeam seam) {
    dateiDialogSeam() = std::move(seam);
}

QString waehleDatei(QWidget* eltern, const DateiDialog& d) {
    if (dateiDialogSeam())
        return dateiDialogSeam()(d);
    return d.art == DateiDialog::Art::Oeffnen
               ? QFileDialog::getOpenFileName(eltern, d.titel, d.vorschlag, d.filter)
               : QFileDialog::getSaveFileName(eltern, d.titel, d.vorschlag, d.filter);
}

void setzeAuswahlSeam(AuswahlSeam seam) {
    auswahlSeam() = std::move(seam);
}

std::optional<QString> waehle(QWidget* eltern, const Auswahl& a) {
    if (auswahlSeam())
        return auswahlSeam()(a);
    bool ok = false;
    const QString text =
        QInputDialog::getItem(eltern, a.titel, a.text, a.moeglichkeiten, a.vorgabe, a.neu, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

void setzeOeffnenSeam(OeffnenSeam seam) {
    oeffnenSeam() = std::move(seam);
}

void zeigeNachricht(QWidget* eltern, const QString& text) {
    if (dialogSeam()) {
        dialogSeam()({Dialog::Art::Nachricht, titel(), text});
        return;
    }
    zeigeBox(eltern, QMessageBox::NoIcon, titel(), text, false);
}

QString fehlerText(const QString& text) {
    if (!text.isEmpty() && text.back().unicode() > u'.')
        return text + u'.';
    return text;
}

void zeigeFehler(QWidget* eltern, const QString& text) {
    const QString gezeigt = fehlerText(text);
    if (dialogSeam()) {
        dialogSeam()({Dialog::Art::Fehler, titel(), gezeigt});
        return;
    }
    zeigeBox(eltern, QMessageBox::Critical, titel(), gezeigt, false);
}

bool frage(QWidget* eltern, const QString& text, Vorgabe vorgabe) {
    QString gezeigt = text;
    gezeigt.replace(u'\r', u'\n');
    const QString caption = QCoreApplication::translate("gui", "Achtung !!!");
    const bool vorgabeJa = vorgabe == Vorgabe::Ja;
    if (dialogSeam())
        return dialogSeam()({Dialog::Art::Frage, caption, gezeigt, vorgabeJa});
    return zeigeBox(eltern, QMessageBox::Question, caption, gezeigt, true, vorgabeJa);
}

void oeffne(const QString& ziel) {
    if (oeffnenSeam()) {
        oeffnenSeam()(ziel);
        return;
    }
    if (ziel.isEmpty())
        return;
    const QUrl url(ziel, QUrl::StrictMode);
    // One letter before the colon is a drive, not a scheme.
    if (url.isValid() && url.scheme().size() > 1) {
        QDesktopServices::openUrl(url);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::current().absoluteFilePath(ziel)));
}

void oeffneLink(const QString& link) {
    if (pages::istSkriptLink(link))
        throw pages::Abweisung::skriptLinkOeffnen();
    oeffne(link);
}

void oeffneHilfe(QWidget* eltern) {
    // A browser would show its own error page, or nothing at all.
    if (!pages::dateiExistiert(pages::hilfeSeite)) {
        zeigeNachricht(eltern, QCoreApplication::translate("gui", "Die Hilfeseite %1 fehlt im Ordner %2.")
                                   .arg(pages::hilfeSeite, QDir::toNativeSeparators(QDir::currentPath())));
        return;
    }
    oeffne(pages::hilfeSeite);
}

void handlerGrenze(QWidget* eltern, const std::function<void()>& arbeit) {
    try {
        arbeit();
    } catch (const pages::Abweisung& a) {
        zeigeNachricht(eltern, a.text());
    } catch (const pages::DateiFehler& f) {
        zeigeFehler(eltern, f.text());
    } catch (const std::exception& f) {
        zeigeFehler(eltern, QString::fromUtf8(f.what()));
    }
}

void beiErsterAktivierung(QWidget* fenster, std::function<void()> start) {
    new Aktivierung(fenster, std::move(start));
}

bool bildschirmVorhanden() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool bildschirmDa(const char* programm) {
    if (bildschirmVorhanden())
        return true;
    const QString text = QCoreApplication::translate(
                             "gui", "%1 braucht einen Bildschirm für sein Fenster, aber keiner ist "
                                    "eingestellt (weder DISPLAY noch WAYLAND_DISPLAY).\nStarten in einer "
                                    "Desktop-Sitzung, über „ssh -X“ oder auf einem virtuellen Bildschirm:\n"
                                    "    Xvfb :1 & DISPLAY=:1 %1\n")
                             .arg(QString::fromLocal8Bit(programm));
    std::fputs(text.toLocal8Bit().constData(), stderr);
    return false;
}

void setzeSchrift(QWidget* widget, int pixelHoehe) {
    QFont schrift = widget->font();
    schrift.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                         QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPixelSize(pixelHoehe);
    widget->setFont(schrift);
}

} // namespace gui
