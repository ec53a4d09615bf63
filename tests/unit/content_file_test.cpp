/*
 * Checks how the text of a content file becomes tables, and which deviations make the whole file
 * fail. The helpers at the top build a valid file as a list of lines: the head with captions and
 * default text, a feature count with its records, a condition count with its records. A test swaps
 * one of these parts, joins the lines and passes the text to parseContentFile(), which returns no
 * tables at all when something is wrong. Text blocks run until an end marker line.
 */
#include "base/content_file.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using assistant::ContentTables;
using assistant::parseContentFile;

namespace {

using Lines = std::vector<std::string>;

Lines concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The terminator goes between lines only, so the text stops right after the last line. Tests that
// need something behind it append it themselves.
std::string joined(const Lines& lines, std::string_view terminator = "\r\n") {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += terminator;
        text += lines[i];
    }
    return text;
}

// Lines 1 to 8 and the default text, up to the feature count line.
Lines head(std::string defaultTextLine = "Point at a feature.") {
    // The blanks around some captions are there on purpose: they must come through untrimmed. The
    // eighth line is the default title, and the block from the ninth line to the marker is the
    // default text.
    return {"Kelvo content 1", "  Close  ", "Printer Help", "Open Assistant", "Do not show again",
            "Details", "front panel", " Front panel ", defaultTextLine, "[end]"};
}

Lines featureRecord(std::string rectangle = "10, 20, 110, 60") {
    // In order: the edges left, top, right and bottom, the help topic, the title, then the
    // explanation up to the marker.
    return {rectangle, "power.htm", "Power", "Turns the printer on", "and off.", "[end]"};
}

Lines conditionRecord(std::string matchText = "PAPER_OUT", std::string number = "5") {
    // In order: action, number, match text, help topic, title, then the message up to the marker.
    // The marker follows the title directly, so this record has no message. Note that the
    // parameters come in another order than the lines.
    return {"e", number, matchText, "paper.htm", "Out of paper", "[end]"};
}

Lines featureRecords(int count) {
    Lines lines;
    const Lines record = featureRecord();
    for (int i = 0; i < count; ++i) lines.insert(lines.end(), record.begin(), record.end());
    return lines;
}

Lines conditionRecords(int count) {
    Lines lines;
    // Six lines per record; the largest test asks for 32768 records, so growing step by step would
    // move many strings.
    lines.reserve(static_cast<std::size_t>(count) * 6);
    for (int i = 0; i < count; ++i) {
        // Numbered match texts, C0, C1 and so on, let a test tell which record landed in which
        // entry.
        const Lines record = conditionRecord("C" + std::to_string(i));
        lines.insert(lines.end(), record.begin(), record.end());
    }
    return lines;
}

// One feature and one condition record, the condition count line saying `conditionCount`.
Lines wellFormed(std::string conditionCount = "1") {
    return concat({head(), {"1"}, featureRecord(), {conditionCount}, conditionRecord()});
}

}  // namespace

TEST(ContentFile, ReadsEveryFieldInItsPlace) {
    // The second feature has its marker right after the title, and the second condition has a
    // message, so both kinds of record occur with and without block text.
    const Lines lines = concat({head(), {"2"}, featureRecord(), {"-5, 0, 7, 8", "", "Empty", "[end]"}, {"2"},
                                conditionRecord("PAPER_OUT", "-3"), {"c-", "0", "JAM", "jam.htm", "Paper jam",
                                                                     "Open the cover.", "[end]"}});
    const auto tables = parseContentFile(joined(lines));
    // Everything below dereferences the result, so a failed parse must end the test here.
    ASSERT_TRUE(tables);

    EXPECT_EQ(tables->uiCaptions.closeCaption, "  Close  ");
    EXPECT_EQ(tables->uiCaptions.printerHelpCaption, "Printer Help");
    EXPECT_EQ(tables->uiCaptions.assistantCaption, "Open Assistant");
    EXPECT_EQ(tables->uiCaptions.dontShowCaption, "Do not show again");
    EXPECT_EQ(tables->uiCaptions.detailLinkCaption, "Details");
    EXPECT_EQ(tables->defaultTitle, " Front panel ");
    // Each line of a block gets a CR LF in the result, the last one included.
    EXPECT_EQ(tables->defaultText, "Point at a feature.\r\n");

    ASSERT_EQ(tables->features.size(), 2u);
    const auto& power = tables->features[0];
    EXPECT_EQ((std::vector{power.left, power.top, power.right, power.bottom}), (std::vector{10, 20, 110, 60}));
    EXPECT_EQ(power.helpTopic, "power.htm");
    EXPECT_EQ(power.title, "Power");
    EXPECT_EQ(power.explanation, "Turns the printer on\r\nand off.\r\n");
    const auto& empty = tables->features[1];
    EXPECT_EQ((std::vector{empty.left, empty.top, empty.right, empty.bottom}), (std::vector{-5, 0, 7, 8}));
    EXPECT_EQ(empty.helpTopic, "");
    EXPECT_EQ(empty.explanation, "");

    ASSERT_EQ(tables->conditions.size(), 2u);
    const auto& paper = tables->conditions[0];
    EXPECT_EQ(paper.action, "e");
    EXPECT_EQ(paper.number, -3);
    EXPECT_EQ(paper.matchText, "PAPER_OUT");
    EXPECT_EQ(paper.helpTopic, "paper.htm");
    EXPECT_EQ(paper.title, "Out of paper");
    // A block without lines gives no text at all, not a lone line break.
    EXPECT_EQ(paper.message, "");
    const auto& jam = tables->conditions[1];
    EXPECT_EQ(jam.action, "c-");
    EXPECT_EQ(jam.number, 0);
    EXPECT_EQ(jam.matchText, "JAM");
    EXPECT_EQ(jam.message, "Open the cover.\r\n");
}

TEST(ContentFile, WhatFollowsTheLastEndMarkerDecides) {
    struct Case {
        std::string_view tail;
        bool loads;
    } const cases[] = {
        {"", true},
        {"\r\n", true},
        {"\r", true},
        {"\r\n\r\n", false},  // the empty line starts a record that is cut short
        {"\r\n\r\n\r\n", false},
        {"\r\n ", false},
    };
    // One line end after the last marker merely closes that line. Whatever comes after it, even a
    // single blank, counts as the start of a further record, and that record is incomplete.
    for (const auto& c : cases) {
        const std::string text = joined(wellFormed()) + std::string(c.tail);
        // PrintToString() writes control characters as escapes, which keeps the failure message
        // readable.
        EXPECT_EQ(parseContentFile(text).has_value(), c.loads) << testing::PrintToString(std::string(c.tail));
    }
}

TEST(ContentFile, LoneCarriageReturnEndsALine) {
    const auto crlf = parseContentFile(joined(wellFormed()));
    const auto cr = parseContentFile(joined(wellFormed(), "\r"));
    ASSERT_TRUE(crlf && cr);
    EXPECT_EQ(cr->uiCaptions.closeCaption, crlf->uiCaptions.closeCaption);
    EXPECT_EQ(cr->features[0].explanation, crlf->features[0].explanation);
    EXPECT_EQ(cr->conditions[0].matchText, "PAPER_OUT");

    // One block line ended by a lone CR among lines ended by CR LF.
    std::string mixed = joined(wellFormed());
    // The ten characters replaced are the eight of the text plus CR LF. The marker follows at
    // once, so the remaining CR stands alone. The result must still carry CR LF after both lines.
    mixed.replace(mixed.find("and off.\r\n"), 10, "and off.\r");
    const auto tables = parseContentFile(mixed);
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->features[0].explanation, "Turns the printer on\r\nand off.\r\n");

    // Every block built anew answers for its own entry.
    const Lines several = concat({head(), {"2"}, featureRecord(), {"1, 2, 3, 4", "b.htm", "B", "Second", "one.", "[end]"},
                                  {"2"}, {"e", "1", "X", "x.htm", "X", "Line one.", "Line two.", "[end]"},
                                  conditionRecord()});
    const auto allCr = parseContentFile(joined(several, "\r")), allCrLf = parseContentFile(joined(several));
    ASSERT_TRUE(allCr && allCrLf);
    EXPECT_EQ(allCr->defaultText, allCrLf->defaultText);
    // The entries differ on purpose: the first condition has a two-line message and the second
    // none, and the explanations differ too, so text attached to the wrong entry would show.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(allCr->features[i].explanation, allCrLf->features[i].explanation) << i;
        EXPECT_EQ(allCr->conditions[i].message, allCrLf->conditions[i].message) << i;
    }
    EXPECT_EQ(allCr->conditions[0].message, "Line one.\r\nLine two.\r\n");
}

// The entries are read again from the file's text, which every copy of the tables keeps.
TEST(ContentFile, ACopyOfTheTablesOutlivesTheReadTables) {
    std::optional<ContentTables> read = parseContentFile(joined(wellFormed()));
    ASSERT_TRUE(read);
    const ContentTables copy = *read;
    // Destroys the tables that were read before the copy is looked at, so the copy cannot lean on
    // them.
    read.reset();
    EXPECT_EQ(copy.features[0].explanation, "Turns the printer on\r\nand off.\r\n");
    EXPECT_EQ(copy.conditions[0].title, "Out of paper");
    // The match text may stand anywhere in the status text; the result is the index of the first
    // condition that occurs in it.
    EXPECT_EQ(copy.conditions.firstMatchIn("status PAPER_OUT now"), 0u);
}

TEST(ContentFile, LoneLineFeedStaysInTheLine) {
    // Without any CR the whole file is one single line, so everything after the first line is
    // missing.
    EXPECT_FALSE(parseContentFile(joined(wellFormed(), "\n")));

    Lines lines = concat({head("first\nsecond"), {"1"}, featureRecord(), {"1"}, conditionRecord("A\nB")});
    // Replaces the close caption, the second line of the head.
    lines[1] = "Close\n";
    const auto tables = parseContentFile(joined(lines));
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->uiCaptions.closeCaption, "Close\n");
    EXPECT_EQ(tables->defaultText, "first\nsecond\r\n");
    EXPECT_EQ(tables->conditions[0].matchText, "A\nB");
}

TEST(ContentFile, EndMarkerIgnoresCaseButNothingElse) {
    struct Case {
        std::string_view line;
        bool endsBlock;
    } const cases[] = {
        {"[end]", true}, {"[END]", true}, {"[EnD]", true}, {" [end]", false}, {"[end] ", false},
        {"[end]\n", false}, {"end", false}, {"[ end]", false},
    };
    for (const auto& c : cases) {
        // The line closes the file's last block: a line that is block text leaves it unterminated.
        Lines lines = wellFormed();
        lines.back() = c.line;
        EXPECT_EQ(parseContentFile(joined(lines)).has_value(), c.endsBlock) << c.line;
    }

    // The indented marker is ordinary text here and the real one after it ends the block, so the
    // file loads and the blank is kept.
    const auto tables = parseContentFile(joined(concat({head(" [end]"), {"1"}, featureRecord(), {"1"}, conditionRecord()})));
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->defaultText, " [end]\r\n");
}

TEST(ContentFile, AnyCutShortOfARecordFails) {
    const Lines full = wellFormed();
    // 10 head lines, the feature count, 6 record lines and the condition count make 18; the full
    // file has 24. Of all the cuts from 0 to 24 lines, just these two lengths load.
    const std::size_t afterConditionCount = head().size() + 1 + featureRecord().size() + 1;
    for (std::size_t kept = 0; kept <= full.size(); ++kept) {
        const Lines cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(kept));
        // A file may stop right after the condition count: it then has no condition records.
        const bool loads = kept == afterConditionCount || kept == full.size();
        // The line end closes the last line kept, so each cut falls between whole lines.
        EXPECT_EQ(parseContentFile(joined(cut) + "\r\n").has_value(), loads) << "lines kept: " << kept;
    }
}

// A number at the start is enough, so "12 apples" counts 12. Fractions are rounded with ties to
// even: 2.5 gives 2 and 3.5 gives 4. The count must lie between 1 and 8191.
TEST(ContentFile, FeatureCountLine) {
    struct Case {
        std::string_view line;
        int records;
        bool loads;
    } const cases[] = {
        {"0", 1, false},      {"", 1, false},      {"none", 1, false}, {"-1", 1, false},
        {"12 apples", 12, true}, {"2.5", 2, true},  {"3.5", 4, true},   {"8191", 8191, true},
        {"8192", 8192, false}, {"40000", 1, false},
    };
    for (const auto& c : cases) {
        // The rows that load, and 8192 as well, bring exactly as many records as counted. 8192
        // therefore fails because of the limit and not because records are missing.
        const Lines lines = concat({head(), {std::string(c.line)}, featureRecords(c.records), {"1"}, conditionRecord()});
        const auto tables = parseContentFile(joined(lines));
        ASSERT_EQ(tables.has_value(), c.loads) << c.line;
        if (tables) {
            EXPECT_EQ(tables->features.size(), static_cast<std::size_t>(c.records)) << c.line;
        }
    }
}

// Four numbers separated by commas are required, and a fifth field is ignored. Each field must be
// a number as a whole, so 6o fails, unlike the count line, which accepts trailing text. Ties go to
// the even neighbour: 1.5 and 2.5 both give 2. 1e2 is read as 100, and 2147483648 is one too many
// for 32 bits.
TEST(ContentFile, RectangleLine) {
    struct Case {
        std::string_view line;
        std::vector<int> edges;  // empty when the file must fail
    } const cases[] = {
        {"10, 20, 110, 60", {10, 20, 110, 60}},
        {"10,20,110,60", {10, 20, 110, 60}},
        {"10, 20, 110, 60, junk", {10, 20, 110, 60}},
        {"1.5, 2.5, -3, 1e2", {2, 2, -3, 100}},
        {"10, 20, 110", {}},
        {"10, 20, 110,", {}},
        {"10,, 110, 60", {}},
        {"10, 20, 110, 6o", {}},
        {"10, 20, 110, 2147483648", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const Lines lines = concat({head(), {"1"}, featureRecord(std::string(c.line)), {"1"}, conditionRecord()});
        const auto tables = parseContentFile(joined(lines));
        ASSERT_EQ(tables.has_value(), !c.edges.empty()) << c.line;
        if (!tables) continue;
        const auto& f = tables->features[0];
        EXPECT_EQ((std::vector{f.left, f.top, f.right, f.bottom}), c.edges) << c.line;
    }
}

// Follows the rounding of the feature count, but an excessive count is cut to 32768 entries
// instead of failing, as long as it fits 32 bits. 2147483648 no longer does.
TEST(ContentFile, ConditionCountLine) {
    struct Case {
        std::string_view line;
        std::size_t entries;  // 0 when the file must fail
    } const cases[] = {
        {"1", 1},   {"3", 3}, {"2.5", 2}, {"0", 0}, {"", 0}, {"none", 0}, {"-1", 0},
        {"2147483647", 32768},  // entries past 32768 could never be reached
        {"2147483648", 0},
    };
    for (const auto& c : cases) {
        // The file holds a single condition record whatever the count says, so a larger count must
        // load with fewer records than announced.
        const auto tables = parseContentFile(joined(wellFormed(std::string(c.line))));
        ASSERT_EQ(tables.has_value(), c.entries != 0) << c.line;
        if (tables) {
            EXPECT_EQ(tables->conditions.size(), c.entries) << c.line;
        }
    }
}

// The file may end early only between records. Here it stops after the first of three, and the two
// entries left over keep their initial values.
TEST(ContentFile, MissingConditionRecordsLeaveEmptyEntries) {
    const auto tables = parseContentFile(joined(wellFormed("3")));
    ASSERT_TRUE(tables);
    ASSERT_EQ(tables->conditions.size(), 3u);
    EXPECT_EQ(tables->conditions[0].matchText, "PAPER_OUT");
    for (const auto& entry : {tables->conditions[1], tables->conditions[2]}) {
        EXPECT_EQ(entry.action, "");
        EXPECT_EQ(entry.number, 0);
        EXPECT_EQ(entry.matchText, "");
        EXPECT_EQ(entry.helpTopic, "");
        EXPECT_EQ(entry.title, "");
        EXPECT_EQ(entry.message, "");
    }
}

TEST(ContentFile, MoreConditionRecordsThanCountedFails) {
    // The opposite case: the second record lies beyond the count, and what is left unread makes
    // the file fail.
    const Lines lines = concat({head(), {"1"}, featureRecord(), {"1"}, conditionRecords(2)});
    EXPECT_FALSE(parseContentFile(joined(lines)));
}

// The range is checked after rounding to a whole number, 3.5 to 4 for instance. A value outside
// -32768 to 32767 fails the file and is neither cut nor wrapped.
TEST(ContentFile, ConditionNumberMustFitSixteenBits) {
    struct Case {
        std::string_view line;
        std::optional<int> number;
    } const cases[] = {
        {"-32768", -32768}, {"32767", 32767}, {"", 0}, {"3.5", 4}, {"32768", std::nullopt}, {"-32769", std::nullopt},
    };
    for (const auto& c : cases) {
        const Lines lines = concat({head(), {"1"}, featureRecord(), {"1"}, conditionRecord("X", std::string(c.line))});
        const auto tables = parseContentFile(joined(lines));
        ASSERT_EQ(tables.has_value(), c.number.has_value()) << c.line;
        if (tables) {
            EXPECT_EQ(tables->conditions[0].number, *c.number) << c.line;
        }
    }
}

TEST(ContentFile, AtMost32767ConditionRecords) {
    // The count of 40000 is cut to 32768 entries, so in both calls there are enough entries and
    // the number of records alone decides.
    const auto withRecords = [](int count) {
        return joined(concat({head(), {"1"}, featureRecord(), {"40000"}, conditionRecords(count)}));
    };
    const auto most = parseContentFile(withRecords(32767));
    ASSERT_TRUE(most);
    // The last of 32767 records sits at index 32766, which shows that none was dropped or shifted
    // on the way.
    EXPECT_EQ(most->conditions[32766].matchText, "C32766");
    // One record more fails, although an entry for it exists.
    EXPECT_FALSE(parseContentFile(withRecords(32768)));
}
