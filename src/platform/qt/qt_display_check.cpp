#include "platform/qt/qt_display_check.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QList>

#include <xcb/xcb.h>

namespace assistant::platform::qt {
namespace {

// The platforms that Qt tries, in order: the user's choice, else those of a Linux desktop.
QList<QByteArray> platformsTried() {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    QList<QByteArray> names;
    for (const QByteArray& entry : (chosen.isEmpty() ? QByteArray("wayland;xcb") : chosen).split(';')) {
        const QByteArray name = entry.split(':').front().trimmed();  // "xcb:option" names xcb
        if (!name.isEmpty()) names.append(name);
    }
    return names;
}

bool hasPlugin(const QString& filePrefix) {
    const QDir folder(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !folder.entryList({filePrefix + QStringLiteral("*.so")}, QDir::Files).isEmpty();
}

// A screen number the server does not have (":0.7") fails inside Qt as a server that is not there.
bool x11Opens(const QByteArray& display) {
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display.constData(), &screen);
    const bool opened = xcb_connection_has_error(connection) == 0 &&
                        screen < xcb_setup_roots_length(xcb_get_setup(connection));
    xcb_disconnect(connection);
    return opened;
}

QByteArray waylandSocket() {
    const QByteArray socket = qgetenv("WAYLAND_DISPLAY");
    return socket.isEmpty() ? QByteArray("wayland-0") : socket;
}

bool waylandOpens() {
    const QByteArray socket = waylandSocket();
    const QString path = QFileInfo(QString::fromLocal8Bit(socket)).isAbsolute()
                             ? QString::fromLocal8Bit(socket)
                             : QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR") + '/' + socket);
    return hasPlugin(QStringLiteral("libqwayland")) && QFileInfo(path).exists();
}

}  // namespace

std::optional<std::string> displayProblem() {
    const QByteArray display = qgetenv("DISPLAY");
    bool triesX11 = false;
    for (const QByteArray& name : platformsTried()) {
        if (name == "xcb") {
            triesX11 = true;
            if (!display.isEmpty() && x11Opens(display)) return std::nullopt;
        } else if (name.startsWith("wayland")) {
            if (waylandOpens()) return std::nullopt;
        } else {
            return std::nullopt;  // offscreen, vnc and the like need no display of ours to check
        }
    }
    if (!triesX11) return "cannot open the Wayland display \"" + waylandSocket().toStdString() + "\"";
    if (display.isEmpty()) return "no display: DISPLAY is not set";
    return "cannot open the display \"" + display.toStdString() + "\"";
}

}  // namespace assistant::platform::qt
