/*
 * Pairs control names with caption strings, sets each text under its own attempt so that a missing
 * control does not stop the rest, then hands the whole window over for its fonts.
 */
#include "services/captions.h"

#include "base/attempt.h"
#include "base/content_file.h"

#include <string>
#include <utility>

namespace assistant {

void applyCaptions(const UiCaptions& captions, platform::SystemServices& sys, platform::Window& window) {
    // Holds pointers into captions, not copies, so a caption is read only when it is set.
    const std::pair<const char*, const std::string*> targets[] = {
        {"cmdClose", &captions.closeCaption},
        {"printerHelp", &captions.printerHelpCaption},
        {"cmdOpenAssistant", &captions.assistantCaption},
        {"lblDontShow", &captions.dontShowCaption},
        {"detailHyperlink", &captions.detailLinkCaption},
    };
    // Each window lacks one of the five controls; that pair is skipped.
    for (const auto& target : targets)
        attempt([&] { window.control(target.first).setText(*target.second); });
    applyLocaleFonts(sys, window);
}

}  // namespace assistant
