// The content file: every text the windows show, the front-panel features and
// the printer conditions, read once at start into the content tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assistant {

struct UiCaptions {
    std::string closeCaption, printerHelpCaption, assistantCaption, dontShowCaption, detailLinkCaption;
};

struct PanelFeature {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::string helpTopic, title, explanation;
};

struct ConditionEntry {
    std::string action;
    std::int16_t number = 0;
    std::string matchText, helpTopic, title, message;
};

struct ContentTables {
    UiCaptions uiCaptions;
    std::string defaultTitle, defaultText;
    std::vector<PanelFeature> features;
    std::vector<ConditionEntry> conditions;
};

// Reads the whole file, already converted to UTF-8, or gives nothing when any
// rule of the format is broken; no partial content is ever returned.
std::optional<ContentTables> parseContentFile(std::string_view text);

}  // namespace assistant
