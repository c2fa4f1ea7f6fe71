// The floor of a window's start: one empty widget shown, whose "start-up" is setting its title,
// as zeigerle's first activation does first. Started and ended as zeigerle is by bench_fenster.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class ErsteAktivierung : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::WindowActivate)
            fertig(static_cast<QWidget*>(objekt));
        else if (ereignis->type() == QEvent::Show)
            // Without a window manager no activation follows; the shown window is the end then.
            QTimer::singleShot(0, this, [this, objekt] { fertig(static_cast<QWidget*>(objekt)); });
        return false;
    }

private:
    void fertig(QWidget* fenster) {
        if (!m_fertig)
            fenster->setWindowTitle(QStringLiteral("leer"));
        m_fertig = true;
    }

    bool m_fertig = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget fenster;
    ErsteAktivierung aktivierung;
    fenster.installEventFilter(&aktivierung);
    fenster.show();
    return QApplication::exec();
}
