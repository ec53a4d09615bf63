/*
 * Turns a ContentSpec into the text of a content file, and can pass that text through
 * parseContentFile to get its tables. The order is fixed: captions, a dash line, the default title
 * and text, then a count with the features and a count with the condition records.
 */
#include "support/content_builder.h"

#include <stdexcept>

namespace assistant::testing {
namespace {

void line(std::string& out, std::string_view text) {
    out += text;
    out += "\r\n";
}

// A block's text already ends each of its lines with CR LF.
void block(std::string& out, std::string_view text) {
    // Without the closing CR LF in the text, "Load paper." would come out as "Load paper.[end]" on
    // one line.
    out += text;
    line(out, "[end]");
}

}  // namespace

std::string buildContentFile(const ContentSpec& spec) {
    std::string out;
    line(out, "Test content");
    line(out, spec.captions.closeCaption);
    line(out, spec.captions.printerHelpCaption);
    line(out, spec.captions.assistantCaption);
    line(out, spec.captions.dontShowCaption);
    line(out, spec.captions.detailLinkCaption);
    line(out, "-");
    line(out, spec.defaultTitle);
    block(out, spec.defaultText);
    line(out, std::to_string(spec.features.size()));
    for (const PanelFeature& f : spec.features) {
        line(out, std::to_string(f.left) + ", " + std::to_string(f.top) + ", " + std::to_string(f.right) + ", " +
                      std::to_string(f.bottom));
        line(out, f.helpTopic);
        line(out, f.title);
        block(out, f.explanation);
    }
    // A count of 0 or more is written as given, even against the records: 3 with one record writes
    // 3, then that single record.
    line(out, std::to_string(spec.conditionCount < 0 ? static_cast<int>(spec.conditions.size()) : spec.conditionCount));
    for (const ConditionEntry& c : spec.conditions) {
        line(out, c.action);
        line(out, std::to_string(c.number));
        line(out, c.matchText);
        line(out, c.helpTopic);
        line(out, c.title);
        block(out, c.message);
    }
    return out;
}

ContentTables contentTablesOf(const ContentSpec& spec) {
    std::optional<ContentTables> tables = parseContentFile(buildContentFile(spec));
    if (!tables) throw std::invalid_argument("the content spec makes no readable file");
    return std::move(*tables);
}

}  // namespace assistant::testing
