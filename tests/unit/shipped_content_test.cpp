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
