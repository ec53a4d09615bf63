// Builds content files in the shipped format for tests: captions, default
// texts, features and condition records, lines joined with CR LF.
#pragma once

#include "base/content_file.h"

#include <string>
#include <vector>

namespace assistant::testing {

struct ContentSpec {
    UiCaptions captions{"Close", "Printer Help", "Assistant", "Don't show on card insertion",
                        "Click here for more detail..."};
    std::string defaultTitle = "Welcome";
    std::string defaultText = "Point at a part of the printer.\r\n";  // block text, each line ending in CR LF
    std::vector<PanelFeature> features{{100, 200, 400, 500, "display.htm", "Display", "The display.\r\n"}};
    std::vector<ConditionEntry> conditions{{"e", 1, "E01", "paper.htm", "Out of paper", "Load paper.\r\n"}};
    int conditionCount = -1;  // -1: the number of records
};

std::string buildContentFile(const ContentSpec& spec);
// The tables that the reader makes of that file, as a start would have them.
ContentTables contentTablesOf(const ContentSpec& spec);

}  // namespace assistant::testing
