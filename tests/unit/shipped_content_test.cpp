// The content files that ship beside the program, one per language: each must
// load, its features must lie on the picture, and each condition must be
// reachable by its own code. A translation changes the texts people read and
// nothing that printers send or the picture shows.
#include "base/content_file.h"

#include "assistant_languages.h"
#include "platform/help_texts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

namespace assistant {
namespace {

// The English files lie in the assets folder itself and those of another language in a subfolder
// named after it. The result ends in a slash, so callers append a file name directly.
std::string folderOf(std::string_view language) {
    return std::string(ASSISTANT_ASSETS_DIR "/") + (language == "en" ? "" : std::string(language) + "/");
}

// Binary mode keeps the line ends exactly as they ship. A file that cannot be opened gives an
// empty string and no error, so it shows up in the checks made on the text.
std::string readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::optional<ContentTables> readShipped(std::string_view language) {
    return parseContentFile(readWhole(folderOf(language) + "tarvikmon.txt"));
}

// Without English the list holds the languages to be compared with it; with English it holds each
// one that ships.
std::vector<std::string_view> languages(bool withEnglish) {
    std::vector<std::string_view> names;
    for (const ShippedLanguage& language : kShippedLanguages)
        if (withEnglish || std::string_view(language.name) != "en") names.emplace_back(language.name);
    return names;
}

class ShippedContent : public ::testing::TestWithParam<std::string_view> {
protected:
    // Holds no value when the content file fails to parse. A failed assertion here would not say
    // which check needed the tables, so each test asserts them before it reads them.
    void SetUp() override { tables = readShipped(GetParam()); }
    std::optional<ContentTables> tables;
};

INSTANTIATE_TEST_SUITE_P(Languages, ShippedContent, ::testing::ValuesIn(languages(true)),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(ShippedContent, LoadsWithACaptionForEveryControl) {
    ASSERT_TRUE(tables);
    const UiCaptions& c = tables->uiCaptions;
    for (const std::string_view caption : {c.closeCaption, c.printerHelpCaption, c.assistantCaption,
                                           c.dontShowCaption, c.detailLinkCaption, tables->defaultTitle}) {
        EXPECT_FALSE(caption.empty());
        // Captions have to stay on one line; the default text, checked below, is free of that
        // rule.
        EXPECT_EQ(caption.find_first_of("\r\n"), std::string_view::npos);
    }
    EXPECT_FALSE(tables->defaultText.empty());
}

TEST_P(ShippedContent, EveryFeatureLiesOnThePictureAndNoneHidesAnother) {
    ASSERT_TRUE(tables);
    // Rectangles are in twips, the picture in pixels: 336 x 196 pixels at 12 twips each make 4032
    // x 2352. A right or bottom edge may equal these limits, since it lies just outside the
    // rectangle.
    constexpr int kTwipsPerPixel = 12, kWidth = 336 * kTwipsPerPixel, kHeight = 196 * kTwipsPerPixel;
    const auto& features = tables->features;
    for (std::size_t i = 0; i < features.size(); ++i) {
        const PanelFeature& f = features[i];
        SCOPED_TRACE(f.title);
        EXPECT_TRUE(0 <= f.left && f.left < f.right && f.right <= kWidth);
        EXPECT_TRUE(0 <= f.top && f.top < f.bottom && f.bottom <= kHeight);
        // Comparing with the earlier features alone meets every pair once.
        for (std::size_t j = 0; j < i; ++j) {
            const PanelFeature& g = features[j];
            // Two rectangles overlap when each begins before the other ends, across and down. The
            // comparisons are strict, so neighbours may share an edge: one that ends at 100 and
            // one that begins at 100 do not overlap.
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
        // Commands come with or without a drive behind the code, and the addition must not let
        // another entry match first.
        for (const std::string& command : {code, code + " G:\\"}) {
            // The first entry whose text occurs anywhere in the command wins, so a short code
            // placed before a longer one that contains it would take the longer one's commands.
            // The search needs no bound, because entry i is contained in its own command and stops
            // it at the latest.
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
    // The kind is the action word expected for "+"; for "-" the same word gets a minus, so
    // "-toner-low Office" must find "d-".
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
        // Apart from the first, these names contain something that looks like a code. In
        // "+toner-low Lab-paused" the text "-paused" occurs, but the space that ends each printer
        // reason's match text is missing behind it, so that entry does not match. Names like
        // ERR_PAPER_OUT have no such guard: an entry whose code they contain has to come later in
        // the table.
        for (const char* printer : {"Office", "ERR_PAPER_OUT", "Lab-paused", "x+media-jam", "CARD_IN_SD"}) {
            for (const char* sign : {"+", "-"}) {
                const std::string command = sign + std::string(r.reason) + " " + printer;
                SCOPED_TRACE(command);
                std::size_t first = 0;
                // Bounded, unlike the search above, since these commands are not built from the
                // table and may match nothing; the assertion after it stops the test before the
                // index is used.
                while (first < conditions.size() && command.find(conditions[first].matchText) == std::string::npos)
                    ++first;
                ASSERT_LT(first, conditions.size());
                EXPECT_EQ(conditions[first].matchText, sign + std::string(r.reason) + " ");
                EXPECT_EQ(conditions[first].action, std::string(r.kind) + (*sign == '-' ? "-" : ""));
                // Entries that close a pop-up are held to this as well, because the loop covers
                // both signs.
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
        // An empty topic is allowed and means that the entry names no page. The others are looked
        // up in the help folder of the same language, so a page that exists just in English does
        // not count.
        if (!topic.empty()) {
            EXPECT_TRUE(std::filesystem::exists(folderOf(GetParam()) + "help/" + topic))
                << topic;
        }
    }
}

class Translation : public ::testing::TestWithParam<std::string_view> {};

INSTANTIATE_TEST_SUITE_P(Languages, Translation, ::testing::ValuesIn(languages(false)),
                         [](const auto& info) { return std::string(info.param); });

// Entries are paired by position, so the sizes are asserted first: an entry that is missing or
// moved would otherwise be compared with the wrong one, or read past the end.
TEST_P(Translation, KeepsEveryCodeActionTopicAndRectangleAndTranslatesEveryText) {
    const std::optional<ContentTables> english = readShipped("en"), translation = readShipped(GetParam());
    ASSERT_TRUE(english && translation);
    ASSERT_EQ(translation->features.size(), english->features.size());
    for (std::size_t i = 0; i < english->features.size(); ++i) {
        const PanelFeature &en = english->features[i], &tr = translation->features[i];
        SCOPED_TRACE(en.title);
        // std::tie compares all these fields at once. They steer the program and must be
        // identical, while the two texts that follow must differ, which catches a text left in
        // English.
        EXPECT_EQ(std::tie(tr.left, tr.top, tr.right, tr.bottom, tr.helpTopic),
                  std::tie(en.left, en.top, en.right, en.bottom, en.helpTopic));
        EXPECT_NE(tr.title, en.title);
        EXPECT_NE(tr.explanation, en.explanation);
    }
    ASSERT_EQ(translation->conditions.size(), english->conditions.size());
    for (std::size_t i = 0; i < english->conditions.size(); ++i) {
        const ConditionEntry &en = english->conditions[i], &tr = translation->conditions[i];
        SCOPED_TRACE(en.matchText);
        EXPECT_EQ(std::tie(tr.action, tr.number, tr.matchText, tr.helpTopic),
                  std::tie(en.action, en.number, en.matchText, en.helpTopic));
        EXPECT_NE(tr.title, en.title);
        EXPECT_NE(tr.message, en.message);
    }
    const UiCaptions &en = english->uiCaptions, &tr = translation->uiCaptions;
    for (const auto& [translated, original] :
         {std::pair{tr.closeCaption, en.closeCaption}, {tr.printerHelpCaption, en.printerHelpCaption},
          {tr.assistantCaption, en.assistantCaption}, {tr.dontShowCaption, en.dontShowCaption},
          {tr.detailLinkCaption, en.detailLinkCaption}, {translation->defaultTitle, english->defaultTitle},
          {translation->defaultText, english->defaultText}}) {
        // A one-word caption may be the same word in the language ("Assistant" in French).
        EXPECT_TRUE(translated != original || original.find(' ') == std::string_view::npos) << translated;
    }
}

// What a help file links to: the pages of its contents and index, and every href of a page.
std::multiset<std::string> linksOf(const std::string& text) {
    // Takes the value of an href or value attribute that contains .htm, including one with an
    // anchor behind it. The raw string needs its own delimiter because the pattern itself contains
    // a bracket followed by a quote.
    static const std::regex link(R"re((?:href|value)="([^"]*\.htm[^"]*)")re");
    // A multiset ignores the order of the links but keeps their number, so a link that occurs
    // twice in the English page must occur twice in the translation.
    std::multiset<std::string> links;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator(); ++it)
        links.insert((*it)[1]);
    return links;
}

TEST_P(Translation, HasEveryPageOfTheEnglishHelpWithTheSameLinks) {
    namespace fs = std::filesystem;
    // Walks the English folder, so the English files decide which ones a translation must have.
    for (const fs::directory_entry& page : fs::directory_iterator(ASSISTANT_ASSETS_DIR "/help")) {
        const std::string extension = page.path().extension().string();
        // Pages, contents and index are compared; other files in the folder carry no links to
        // check and are passed over.
        if (extension != ".htm" && extension != ".hhc" && extension != ".hhk") continue;
        const fs::path translated = fs::path(folderOf(GetParam())) / "help" / page.path().filename();
        SCOPED_TRACE(translated.string());
        ASSERT_TRUE(fs::exists(translated));
        const std::string text = readWhole(translated.string());
        EXPECT_EQ(linksOf(text), linksOf(readWhole(page.path().string())));
        if (extension == ".htm") {
            EXPECT_NE(text.find("charset=utf-8"), std::string::npos);
        }
    }
}

// The help window speaks the language of the help file it shows: the language that the
// help project names has its own texts, and every key letter of a tab or a button is its own.
TEST_P(Translation, TheHelpWindowHasItsOwnTextsInTheLanguageOfTheHelpFile) {
    const std::string project = readWhole(folderOf(GetParam()) + "help/Printer02.hhp");
    std::smatch language;
    // The pattern wants a line break in front, so Language= counts just at the start of a line.
    // The captured number keeps its 0x, which std::stoul accepts in base 16: "0x0409" becomes
    // 1033.
    ASSERT_TRUE(std::regex_search(project, language, std::regex("\nLanguage=(0x[0-9a-fA-F]+)")));
    const platform::HelpTexts& texts = platform::helpTextsFor(std::stoul(language[1], nullptr, 16));
    // 0x0409 is the Windows language identifier for English (United States).
    const platform::HelpTexts& english = platform::helpTextsFor(0x0409);
    // Equal captions would mean that this language was given the English texts.
    EXPECT_NE(texts.contents, english.contents);
    std::set<std::string> keys;
    for (const std::string* text : {&texts.contents, &texts.index, &texts.search, &texts.listTopics, &texts.back,
                                    &texts.forward, &texts.home, &texts.print}) {
        const std::size_t mark = text->find('&');
        ASSERT_NE(mark, std::string::npos) << *text;
        // The key is the letter after the mark, a Latin one without regard to case.
        const unsigned char lead = static_cast<unsigned char>((*text)[mark + 1]);
        // The first byte of a UTF-8 character tells its length: one starting with 0xD0, as many
        // Cyrillic letters do, takes two bytes. The byte is unsigned because a negative value
        // would pass as less than 0x80 and cut the letter apart.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::string key = text->substr(mark + 1, length);
        // Latin letters are folded, so "&Index" and "&index" would claim the same key. Longer
        // characters are compared byte for byte, with their case.
        if (length == 1) key[0] = static_cast<char>(std::tolower(lead));
        EXPECT_TRUE(keys.insert(key).second) << "the key of " << *text << " is taken";
    }
    for (const std::string* text : {&texts.helpTitle, &texts.keywordHint, &texts.keywordName, &texts.wordsHint,
                                    &texts.wordsName, &texts.topicsFound, &texts.noTopic, &texts.navigation,
                                    &texts.toolBar, &texts.page})
        EXPECT_FALSE(text->empty());
    // The placeholder has to survive the translation.
    EXPECT_NE(texts.missingTopic.find("%1"), std::string::npos);
}

TEST(HelpWindowTexts, EachLanguagesHelpFileGetsARowOfItsOwn) {
    std::set<std::string> rows;
    for (const std::string_view language : languages(true)) {
        const std::string project = readWhole(folderOf(language) + "help/Printer02.hhp");
        std::smatch id;
        ASSERT_TRUE(std::regex_search(project, id, std::regex("\nLanguage=(0x[0-9a-fA-F]+)"))) << language;
        // The contents caption serves as the mark of a row, so the insertion fails when two
        // languages get the same row, and also when their captions for it are the same word.
        EXPECT_TRUE(rows.insert(platform::helpTextsFor(std::stoul(id[1], nullptr, 16)).contents).second) << language;
    }
}

}  // namespace
}  // namespace assistant
