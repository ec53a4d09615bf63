// The content files that ship beside the program, one per language: each must
// load, its features must lie on the picture, and each condition must be
// reachable by its own code. A translation changes the texts people read and
// nothing that printers send or the picture shows.
#include "base/content_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>

namespace assistant {
namespace {

struct Language {
    const char* name;
    const char* folder;  // under assets/, with its help/
    const char* closeCaption;
    const char* assistantCaption;
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

const Language kEnglish{"en", "", "Close", "Assistant"};
const Language kJapanese{"ja", "ja/", "\u9589\u3058\u308B", "\u30A2\u30B7\u30B9\u30BF\u30F3\u30C8"};

std::optional<ContentTables> readShipped(const Language& language) {
    std::ifstream file(std::string(ASSISTANT_ASSETS_DIR "/") + language.folder + "tarvikmon.txt", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return parseContentFile(text.str());
}

class ShippedContent : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override { tables = readShipped(GetParam()); }
    std::optional<ContentTables> tables;
};

INSTANTIATE_TEST_SUITE_P(Languages, ShippedContent, ::testing::Values(kEnglish, kJapanese),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ShippedContent, LoadsWithTheCaptionsOfTheWindows) {
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->uiCaptions.closeCaption, GetParam().closeCaption);
    EXPECT_EQ(tables->uiCaptions.assistantCaption, GetParam().assistantCaption);
    EXPECT_FALSE(tables->defaultTitle.empty());
}

TEST_P(ShippedContent, EveryFeatureLiesOnThePictureAndNoneHidesAnother) {
    ASSERT_TRUE(tables);
    constexpr int kTwipsPerPixel = 12, kWidth = 336 * kTwipsPerPixel, kHeight = 196 * kTwipsPerPixel;
    const auto& features = tables->features;
    for (std::size_t i = 0; i < features.size(); ++i) {
        const PanelFeature& f = features[i];
        SCOPED_TRACE(f.title);
        EXPECT_TRUE(0 <= f.left && f.left < f.right && f.right <= kWidth);
        EXPECT_TRUE(0 <= f.top && f.top < f.bottom && f.bottom <= kHeight);
        for (std::size_t j = 0; j < i; ++j) {
            const PanelFeature& g = features[j];
            EXPECT_FALSE(f.left < g.right && g.left < f.right && f.top < g.bottom && g.top < f.bottom)
                << "overlaps " << g.title;
        }
    }
}

TEST_P(ShippedContent, EachConditionIsTheFirstMatchForItsOwnCodeAlsoWithADrive) {
    ASSERT_TRUE(tables);
    const auto& conditions = tables->conditions;
    const std::set<std::string_view> words{"e", "e-", "c+", "c-", "d", "d-"};
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const std::string code(conditions[i].matchText);
        SCOPED_TRACE(code);
        EXPECT_FALSE(code.empty());
        EXPECT_TRUE(words.count(conditions[i].action));
        for (const std::string& command : {code, code + " G:\\"}) {
            std::size_t first = 0;
            while (command.find(conditions[first].matchText) == std::string::npos) ++first;
            EXPECT_EQ(first, i);
        }
    }
}

// The printer bridge starts the program with "+reason printer" and "-reason printer".
// A printer's name may hold any other code, so it must never decide the match.
TEST_P(ShippedContent, EachPrinterReasonShowsAndClosesThePopUpOfItsKindWhateverThePrinterIsCalled) {
    ASSERT_TRUE(tables);
    const auto& conditions = tables->conditions;
    const struct {
        const char* reason;
        const char* kind;
    } reasons[] = {
        {"media-empty", "e"},       {"media-needed", "e"},      {"media-jam", "e"},
        {"input-tray-missing", "e"}, {"cover-open", "e"},        {"door-open", "e"},
        {"marker-supply-empty", "e"}, {"toner-empty", "e"},      {"marker-waste-full", "e"},
        {"spool-area-full", "e"},   {"output-area-full", "e"},  {"marker-supply-low", "d"},
        {"toner-low", "d"},         {"marker-waste-almost-full", "d"}, {"paused", "d"},
    };
    for (const auto& r : reasons) {
        for (const char* printer : {"Office", "ERR_PAPER_OUT", "Lab-paused", "x+media-jam", "CARD_IN_SD"}) {
            for (const char* sign : {"+", "-"}) {
                const std::string command = sign + std::string(r.reason) + " " + printer;
                SCOPED_TRACE(command);
                std::size_t first = 0;
                while (first < conditions.size() && command.find(conditions[first].matchText) == std::string::npos)
                    ++first;
                ASSERT_LT(first, conditions.size());
                EXPECT_EQ(conditions[first].matchText, sign + std::string(r.reason) + " ");
                EXPECT_EQ(conditions[first].action, std::string(r.kind) + (*sign == '-' ? "-" : ""));
                EXPECT_FALSE(conditions[first].title.empty());
                EXPECT_FALSE(conditions[first].message.empty());
            }
        }
    }
}

TEST_P(ShippedContent, EveryHelpTopicIsAPageOfTheHelpFile) {
    ASSERT_TRUE(tables);
    std::vector<std::string> topics;
    for (const PanelFeature& f : tables->features) topics.emplace_back(f.helpTopic);
    for (const ConditionEntry& c : tables->conditions) topics.emplace_back(c.helpTopic);
    for (const std::string& topic : topics) {
        if (!topic.empty()) {
            EXPECT_TRUE(std::filesystem::exists(std::string(ASSISTANT_ASSETS_DIR "/") + GetParam().folder + "help/" + topic))
                << topic;
        }
    }
}

TEST(TranslatedContent, KeepsEveryCodeActionTopicAndRectangleAndTranslatesEveryText) {
    const std::optional<ContentTables> english = readShipped(kEnglish), japanese = readShipped(kJapanese);
    ASSERT_TRUE(english && japanese);
    ASSERT_EQ(japanese->features.size(), english->features.size());
    for (std::size_t i = 0; i < english->features.size(); ++i) {
        const PanelFeature &en = english->features[i], &ja = japanese->features[i];
        SCOPED_TRACE(en.title);
        EXPECT_EQ(std::tie(ja.left, ja.top, ja.right, ja.bottom, ja.helpTopic),
                  std::tie(en.left, en.top, en.right, en.bottom, en.helpTopic));
        EXPECT_NE(ja.title, en.title);
        EXPECT_NE(ja.explanation, en.explanation);
    }
    ASSERT_EQ(japanese->conditions.size(), english->conditions.size());
    for (std::size_t i = 0; i < english->conditions.size(); ++i) {
        const ConditionEntry &en = english->conditions[i], &ja = japanese->conditions[i];
        SCOPED_TRACE(en.matchText);
        EXPECT_EQ(std::tie(ja.action, ja.number, ja.matchText, ja.helpTopic),
                  std::tie(en.action, en.number, en.matchText, en.helpTopic));
        EXPECT_NE(ja.title, en.title);
        EXPECT_NE(ja.message, en.message);
    }
    const UiCaptions &en = english->uiCaptions, &ja = japanese->uiCaptions;
    for (const auto& [translated, original] :
         {std::pair{ja.closeCaption, en.closeCaption}, {ja.printerHelpCaption, en.printerHelpCaption},
          {ja.assistantCaption, en.assistantCaption}, {ja.dontShowCaption, en.dontShowCaption},
          {ja.detailLinkCaption, en.detailLinkCaption}, {japanese->defaultTitle, english->defaultTitle},
          {japanese->defaultText, english->defaultText}})
        EXPECT_NE(translated, original);
}

TEST(TranslatedHelp, HasEveryPageOfTheEnglishHelp) {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& page : fs::directory_iterator(ASSISTANT_ASSETS_DIR "/help")) {
        if (page.path().extension() != ".htm") continue;
        EXPECT_TRUE(fs::exists(fs::path(ASSISTANT_ASSETS_DIR "/ja/help") / page.path().filename())) << page.path();
    }
}

}  // namespace
}  // namespace assistant
