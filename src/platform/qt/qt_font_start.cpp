#include "platform/qt/qt_font_start.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace assistant::platform::qt {

// fontconfig makes its current configuration once, whichever thread asks first.
FontStart::FontStart() : step_([] { FcInit(); }) {}

FontStart::~FontStart() { await(); }

void FontStart::awaitFontconfig() { await(); }

void FontStart::fillFontDatabase() {
    await();
    step_ = std::thread([] { QFontDatabase::families(); });
}

void FontStart::await() {
    if (step_.joinable()) step_.join();
}

}  // namespace assistant::platform::qt
