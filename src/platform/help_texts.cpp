#include "platform/help_texts.h"

#include <array>
#include <utility>

namespace assistant::platform {
namespace {

// Primary language (the low ten bits of an identifier) and its texts; the first row is the default.
const std::array<std::pair<std::uint32_t, HelpTexts>, 2> kRows{{
    {0x09,
     {"Help", "&Contents", "&Index", "&Search", "Type a keyword", "Index keyword", "Words to find", "Search words",
      "List &topics", "Topics found", "No topic holds these words.", "&Back", "&Forward", "&Home", "&Print",
      "Help navigation", "Navigation", "Topic", "The topic %1 is not in this help file."}},
    {0x11,
     {"\u30D8\u30EB\u30D7", "\u76EE\u6B21(&C)", "\u7D22\u5F15(&I)", "\u691C\u7D22(&S)",
      "\u30AD\u30FC\u30EF\u30FC\u30C9\u3092\u5165\u529B", "\u7D22\u5F15\u306E\u30AD\u30FC\u30EF\u30FC\u30C9",
      "\u691C\u7D22\u3059\u308B\u8A9E\u53E5", "\u691C\u7D22\u3059\u308B\u8A9E\u53E5",
      "\u30C8\u30D4\u30C3\u30AF\u306E\u8868\u793A(&T)", "\u898B\u3064\u304B\u3063\u305F\u30C8\u30D4\u30C3\u30AF",
      "\u3053\u308C\u3089\u306E\u8A9E\u53E5\u3092\u542B\u3080\u30C8\u30D4\u30C3\u30AF\u306F\u3042\u308A\u307E\u305B\u3093\u3002",
      "\u623B\u308B(&B)", "\u9032\u3080(&F)", "\u30DB\u30FC\u30E0(&H)", "\u5370\u5237(&P)",
      "\u30D8\u30EB\u30D7\u306E\u30CA\u30D3\u30B2\u30FC\u30B7\u30E7\u30F3", "\u30CA\u30D3\u30B2\u30FC\u30B7\u30E7\u30F3",
      "\u30C8\u30D4\u30C3\u30AF",
      "\u30C8\u30D4\u30C3\u30AF %1 \u306F\u3053\u306E\u30D8\u30EB\u30D7 \u30D5\u30A1\u30A4\u30EB\u306B\u3042\u308A\u307E\u305B\u3093\u3002"}},
}};

}  // namespace

const HelpTexts& helpTextsFor(std::uint32_t lcid) {
    for (const auto& [language, texts] : kRows)
        if (language == (lcid & 0x3FFu)) return texts;
    return kRows.front().second;
}

}  // namespace assistant::platform
