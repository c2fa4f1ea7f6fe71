// Keeps Wine's desktop up while the Windows tests run. A program's first window starts the
// desktop; a program that makes its window while another is still starting it may find none in
// time under load: its event dispatcher's hidden window is not made and it waits for good.
// Writes the file named by its argument once its own window is there.
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 3;
    const QString bereit = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(0, [&bereit] { QFile(bereit).open(QIODevice::WriteOnly); });
    return QCoreApplication::exec();
}
