// The content file that ships beside the program: it must load, its features
// must lie on the picture, and each condition must be reachable by its own code.
#include "startup/content_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace assistant {
namespace {

class ShippedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream file(ASSISTANT_ASSETS_DIR "/tarvikmon.txt", std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        tables = parseContentFile(text.str());
    }
    static std::optional<ContentTables> tables;
};

std::optional<ContentTables> ShippedContent::tables;

TEST_F(ShippedContent, LoadsWithTheCaptionsOfTheWindows) {
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->uiCaptions.closeCaption, "Close");
    EXPECT_EQ(tables->uiCaptions.assistantCaption, "Assistant");
    EXPECT_FALSE(tables->defaultTitle.empty());
}

TEST_F(ShippedContent, EveryFeatureLiesOnThePictureAndNoneHidesAnother) {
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

TEST_F(ShippedContent, EachConditionIsTheFirstMatchForItsOwnCodeAlsoWithADrive) {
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
TEST_F(ShippedContent, EachPrinterReasonShowsAndClosesThePopUpOfItsKindWhateverThePrinterIsCalled) {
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

TEST_F(ShippedContent, EveryHelpTopicIsAPageOfTheHelpFile) {
    ASSERT_TRUE(tables);
    std::vector<std::string> topics;
    for (const PanelFeature& f : tables->features) topics.emplace_back(f.helpTopic);
    for (const ConditionEntry& c : tables->conditions) topics.emplace_back(c.helpTopic);
    for (const std::string& topic : topics) {
        if (!topic.empty()) {
            EXPECT_TRUE(std::filesystem::exists(ASSISTANT_ASSETS_DIR "/help/" + topic)) << topic;
        }
    }
}

}  // namespace
}  // namespace assistant
