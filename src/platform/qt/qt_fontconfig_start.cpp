#include "platform/qt/qt_fontconfig_start.h"

#include <fontconfig/fontconfig.h>

namespace assistant::platform::qt {

// fontconfig makes its current configuration once, whichever thread asks first.
FontconfigStart::FontconfigStart() : thread_([] { FcInit(); }) {}

FontconfigStart::~FontconfigStart() { wait(); }

void FontconfigStart::wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace assistant::platform::qt
