#include "base/content_records.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace assistant {
namespace {

struct Line {
    std::string text;
    bool crLf;
    bool operator==(const Line&) const = default;
};

// What the reader must give: each CR ends a line (with the LF after it, if any),
// a lone LF stays in the line, and text after the last terminator is one more line.
std::vector<Line> splitByHand(const std::string& text, std::size_t from) {
    std::vector<Line> lines;
    std::string line;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] != '\r') {
            line += text[i];
            continue;
        }
        const bool crLf = i + 1 < text.size() && text[i + 1] == '\n';
        lines.push_back({line, crLf});
        line.clear();
        if (crLf) ++i;
    }
    if (!line.empty()) lines.push_back({line, false});
    return lines;
}

std::vector<Line> readAll(const std::string& text, std::size_t from) {
    std::vector<Line> lines;
    LineReader reader(text, static_cast<TextOffset>(from));
    while (!reader.atEnd()) {
        const std::string_view line = reader.next();
        lines.push_back({std::string(line), reader.endedByCrLf()});
    }
    return lines;
}

// Lines of every length around the 64 bytes the reader looks at a time, a CR LF
// split across two looks, and readers started anywhere.
TEST(LineReader, AgreesWithASplitByHandOnRandomText) {
    std::mt19937 random(20261221);
    const std::string alphabet = "ab\r\n\r\xff";
    for (int round = 0; round < 2000; ++round) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, 300)(random), ' ');
        const std::size_t spread = std::uniform_int_distribution<std::size_t>(1, 80)(random);
        for (char& c : text) {
            const bool end = std::uniform_int_distribution<std::size_t>(0, spread)(random) == 0;
            c = end ? alphabet[std::uniform_int_distribution<std::size_t>(2, 4)(random)]
                    : alphabet[std::uniform_int_distribution<std::size_t>(0, 5)(random)];
        }
        const std::size_t from = text.empty() ? 0 : std::uniform_int_distribution<std::size_t>(0, text.size())(random);
        ASSERT_EQ(readAll(text, from), splitByHand(text, from)) << testing::PrintToString(text) << " from " << from;
    }
}

TEST(LineReader, ReadingPastTheLastLineFails) {
    const std::string text = std::string(63, 'x') + "\r\n";
    LineReader reader(text, 0);
    EXPECT_EQ(reader.next(), std::string(63, 'x'));
    EXPECT_TRUE(reader.endedByCrLf());
    EXPECT_TRUE(reader.atEnd());
    EXPECT_THROW(reader.next(), FormatError);
}

}  // namespace
}  // namespace assistant
