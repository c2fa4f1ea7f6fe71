// Preloaded (LD_PRELOAD) into a program the tests start as users do: reports every window and
// box it shows on stdout and ends the program once the window's start-up has run, so the very
// program that is shipped needs no hook for tests.
//
//   fenster <class> "<title>" <width>x<height> visible|hidden
//   symbol <the window icon's sizes, smallest first>|keins
//   auswahl <combo box> <number of items>
//   box "<title>" "<text>"
//
// The start-up sets the window caption first; once the handler that did so has returned, the
// report is printed and the program ends with status 0.
//
// With FENSTERPROBE_ANTWORT set, a box's button of that text is pressed once the box is shown
// (a question answered "Ja" or "Nein"); without it boxes stay open.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {

void zeile(const QString& text) {
    std::fputs((text + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// The form's own name, as the program's namespace is nobody's concern in the report.
QString klassenname(const QObject* o) {
    const QString voll = QString::fromUtf8(o->metaObject()->className());
    return voll.mid(voll.lastIndexOf(u':') + 1);
}

QString zitiert(const QString& text) {
    return u'"' + QString(text).replace(u'\n', u' ') + u'"';
}

class Probe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (!objekt->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(objekt);
        if (!w->isWindow())
            return false;
        if (ereignis->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                zeile(QStringLiteral("box ") + zitiert(box->windowTitle()) + u' ' + zitiert(box->text()));
                antworten(box);
            } else if (!m_fenster && w->parentWidget() == nullptr)
                m_fenster = w;
        } else if (ereignis->type() == QEvent::WindowTitleChange && w == m_fenster && !m_berichtet) {
            m_berichtet = true;
            QMetaObject::invokeMethod(this, &Probe::berichten, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void antworten(QMessageBox* box) {
        const QString antwort = qEnvironmentVariable("FENSTERPROBE_ANTWORT");
        if (antwort.isEmpty())
            return;
        for (QAbstractButton* knopf : box->buttons())
            if (knopf->text() == antwort)
                QMetaObject::invokeMethod(knopf, &QAbstractButton::click, Qt::QueuedConnection);
    }

    void berichten() {
        if (QWidget* w = m_fenster) {
            zeile(QStringLiteral("fenster %1 %2 %3x%4 %5")
                      .arg(klassenname(w), zitiert(w->windowTitle()))
                      .arg(w->width())
                      .arg(w->height())
                      .arg(w->isVisible() ? QStringLiteral("visible") : QStringLiteral("hidden")));
            QList<int> breiten;
            for (const QSize& g : w->windowIcon().availableSizes())
                breiten << g.width();
            std::sort(breiten.begin(), breiten.end());
            QStringList groessen;
            for (int b : breiten)
                groessen << QString::number(b);
            zeile(QStringLiteral("symbol ") +
                  (groessen.isEmpty() ? QStringLiteral("keins") : groessen.join(u' ')));
            for (const QComboBox* auswahl : w->findChildren<QComboBox*>())
                if (auswahl->isVisibleTo(w))
                    zeile(QStringLiteral("auswahl %1 %2").arg(auswahl->objectName()).arg(auswahl->count()));
        }
        QCoreApplication::exit(0);
    }

    QPointer<QWidget> m_fenster;
    bool m_berichtet = false;
};

void einrichten() {
    QCoreApplication::instance()->installEventFilter(new Probe(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(einrichten)
