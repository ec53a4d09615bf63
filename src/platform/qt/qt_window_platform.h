// The window platform on Qt 6 Widgets: windows built from their design tables,
// text measured with the fonts that draw it, timers and the event loop of the
// QApplication that it creates.
#pragma once

#include "platform/qt/qt_font_start.h"
#include "platform/window_platform.h"

#include <QIcon>
#include <QString>

#include <memory>

class QApplication;

namespace assistant::platform::qt {

class QtWindowPlatform : public WindowPlatform {
public:
    // assetFolder holds the pictures and the icon; empty: the executable's folder.
    // Uses the process's QApplication when there is one, else creates it.
    explicit QtWindowPlatform(WindowTrace* trace, const QString& assetFolder = {});
    ~QtWindowPlatform() override;

    std::unique_ptr<NativeWindow> createNative(Window& window) override;
    SizeTwips measureText(const FontSpec& font, std::string_view text) override;
    std::unique_ptr<Timer> createTimer(int periodMs, std::function<void()> onTick) override;
    void doEvents() override;
    void run() override;

    // The path of a picture box's bitmap by its asset name.
    QString picturePath(const std::string& name) const;
    // The path of the drawing that the bitmap was made from (the same name ending
    // in .svg), or empty when none ships.
    QString drawingPath(const std::string& bitmapName) const;
    // The program's icon; empty when its images are missing.
    const QIcon& icon() const { return icon_; }

private:
    char programName_[16] = "tarvikmon";
    char* argv_[2] = {programName_, nullptr};
    int argc_ = 1;
    std::unique_ptr<QApplication> app_;
    // Made before the application and gone before it.
    FontStart fonts_;
    QString assetFolder_;
    QIcon icon_;
};

}  // namespace assistant::platform::qt
