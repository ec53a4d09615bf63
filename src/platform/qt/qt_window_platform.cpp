/*
 * Sets up Qt for the process, then makes windows and timers, measures text and pumps events on
 * request. The constructor settles the application object, asset folder, fonts and icon in that
 * order; the picture lookups later resolve names against the same folder.
 */
#include "platform/qt/qt_window_platform.h"

#include "platform/qt/qt_accessible.h"
#include "platform/qt/qt_font_aliases.h"
#include "platform/qt/qt_image_files.h"
#include "platform/qt/qt_native_window.h"
#include "platform/qt/qt_timer.h"
#include "platform/qt/qt_units.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPixmap>

namespace assistant::platform::qt {

QtWindowPlatform::QtWindowPlatform(WindowTrace* trace, const QString& assetFolder) : WindowPlatform(trace) {
    // An application that already exists is used and app_ stays empty; one that is not a
    // QApplication is refused, because widgets need that class.
    if (!QCoreApplication::instance())
        app_ = std::make_unique<QApplication>(argc_, argv_);
    else if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw PlatformError("the process has a Qt application without widgets");
    // Windows come and go while the resident instance keeps polling.
    QApplication::setQuitOnLastWindowClosed(false);
    installAccessibleControls();

    assetFolder_ = assetFolder.isEmpty() ? QCoreApplication::applicationDirPath() : assetFolder;
    fonts_.awaitFontconfig();
    loadFontAliases(assetFolder_);
    fonts_.fillFontDatabase();
    for (const char* name : {"icon-16.bmp", "icon-32.bmp"}) {
        // An icon that cannot be read is skipped, so the other size still serves alone.
        const QPixmap size = QPixmap::fromImage(readImageFile(QDir(assetFolder_).filePath(QString::fromLatin1(name))));
        if (!size.isNull()) icon_.addPixmap(size);
    }
    if (!icon_.isNull()) QApplication::setWindowIcon(icon_);
}

QtWindowPlatform::~QtWindowPlatform() = default;

std::unique_ptr<NativeWindow> QtWindowPlatform::createNative(Window& window) {
    return std::make_unique<QtNativeWindow>(*this, window);
}

SizeTwips QtWindowPlatform::measureText(const FontSpec& font, std::string_view text) {
    // At 96 dots per inch a 12 point font is set as 15 points, hence 20 pixels; the height is one
    // line's, whatever the text.
    const QFontMetricsF metrics(toQFont(font));
    return {pixelsToTwips(metrics.horizontalAdvance(toQString(text))), pixelsToTwips(metrics.height())};
}

std::unique_ptr<Timer> QtWindowPlatform::createTimer(int periodMs, std::function<void()> onTick) {
    return std::make_unique<QtTimer>(periodMs, std::move(onTick));
}

// Timer ticks arrive in here too, so a handler can run before this returns.
void QtWindowPlatform::doEvents() { QCoreApplication::processEvents(); }

void QtWindowPlatform::run() { QApplication::exec(); }

QString QtWindowPlatform::picturePath(const std::string& name) const { return QDir(assetFolder_).filePath(toQString(name)); }

QString QtWindowPlatform::drawingPath(const std::string& bitmapName) const {
    // Only the last suffix is replaced: a.b.bmp looks for a.b.svg.
    const QString path = QDir(assetFolder_).filePath(QFileInfo(toQString(bitmapName)).completeBaseName() + QStringLiteral(".svg"));
    return QFileInfo::exists(path) ? path : QString();
}

}  // namespace assistant::platform::qt
