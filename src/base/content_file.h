// The content file: every text the windows show, the front-panel features and
// the printer conditions, read once at start into the content tables.
#pragma once

#include "base/match_texts.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assistant {

struct UiCaptions {
    std::string closeCaption, printerHelpCaption, assistantCaption, dontShowCaption, detailLinkCaption;
};

// The texts of features and conditions are views into the file's text, which
// the tables keep (ContentText): a table of 32,767 conditions of five texts each
// then costs about the file's size again instead of four times it.
struct PanelFeature {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::string_view helpTopic, title, explanation;
};

struct ConditionEntry {
    std::string_view action;
    std::int16_t number = 0;
    std::string_view matchText, helpTopic, title, message;
};

// What the views of the tables point into: the file's text, and the blocks that
// could not be viewed in it as they stand (a line ended by a lone CR, which a
// block's text ends with CR LF).
struct ContentText {
    std::string file;
    std::deque<std::string> rebuiltBlocks;
};

struct ContentTables {
    UiCaptions uiCaptions;
    std::string defaultTitle, defaultText;
    std::vector<PanelFeature> features;
    std::vector<ConditionEntry> conditions;
    MatchTexts matchTexts;  // of conditions, filled with them
    std::shared_ptr<const ContentText> text;  // what features and conditions view
};

// Reads the whole file, already converted to UTF-8, or gives nothing when any
// rule of the format is broken; no partial content is ever returned.
std::optional<ContentTables> parseContentFile(std::string text);

}  // namespace assistant
