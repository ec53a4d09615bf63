// The Qt yardsticks, one program in three modes, each window of the given client size:
//   label W H            a window with one label, shown at once (a cold start)
//   timer W H            the same with a 300 ms timer that does nothing (at rest)
//   timer W H MAILBOX    the same, the timer trying to open the mailbox at each tick
//                        with one plain open(), the least that a tick can do; on a
//                        timeout of glib's main loop when Qt's event dispatcher is
//                        glib's (no timer event through Qt's event delivery), else
//                        on the QTimer
//   poll W H MAILBOX     no window until the mailbox asks: every 300 ms the file is
//                        taken; "show" creates a window with one label and shows it,
//                        "hide" destroys it (an event reaching the screen)
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

// One plain open() of the mailbox, the least that a tick can do.
void tryOpen(const char* path) {
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file >= 0) ::close(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: qt_minimal_window label|timer|poll WIDTH HEIGHT [MAILBOX]\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QWidget window;
    window.resize(width, height);
    QLabel label(QStringLiteral("Kelvo Lumetta Q40 Series"), &window);
    QTimer timer;
    timer.setInterval(300);
    std::unique_ptr<QWidget> shown;

    const QString mailbox = argc == 5 ? QString::fromLocal8Bit(argv[4]) : QString();
    const bool tickOnGlib = mode == QLatin1String("timer") && !mailbox.isEmpty() &&
                            QAbstractEventDispatcher::instance()->inherits("QEventDispatcherGlib");
    if (tickOnGlib) {
        g_timeout_add(
            300,
            [](gpointer path) -> gboolean {
                tryOpen(static_cast<const char*>(path));
                return G_SOURCE_CONTINUE;
            },
            argv[4]);
    } else if (!mailbox.isEmpty() && mode == QLatin1String("timer")) {
        QObject::connect(&timer, &QTimer::timeout, [path = argv[4]] { tryOpen(path); });
    } else if (!mailbox.isEmpty()) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QFile file(mailbox);
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray batch = file.readAll();
                file.remove();
                if (batch.contains("show")) {
                    shown = std::make_unique<QWidget>();
                    shown->resize(width, height);
                    new QLabel(QStringLiteral("Paper out"), shown.get());
                    shown->show();
                } else if (batch.contains("hide")) {
                    shown.reset();
                }
            }
            timer.start();
        });
    }
    if (mode != QLatin1String("poll")) window.show();
    if (mode != QLatin1String("label") && !tickOnGlib) timer.start();
    return QApplication::exec();
}
