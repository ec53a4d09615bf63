// The content file's captions on a window's controls, and fonts that suit the
// user's locale.
#pragma once

#include "platform/design.h"
#include "platform/system_services.h"
#include "platform/window.h"

#include <cstdint>

namespace assistant {

struct UiCaptions;

// Each caption on the control it names, where the window has one; then the locale's fonts.
void applyCaptions(const UiCaptions& captions, platform::SystemServices& sys, platform::Window& window);
void applyLocaleFonts(platform::SystemServices& sys, platform::Window& window);
bool isEnglishLocale(std::uint32_t locale);
std::int32_t localeCodePage(platform::SystemServices& sys, std::uint32_t locale);
// Changes character set, face and (for the East-Asian code pages) size in place.
void setFontForCodePage(platform::FontSpec& font, std::int32_t codePage);
// Only the character set of the locale's code page, on one control (none for the
// English locales): its designed face gives way to one of that script where the
// face has none, and stays where it has.
void applyLocaleCharset(platform::SystemServices& sys, platform::Control& control);

}  // namespace assistant
