// How the content file's numbers are read: the count lines (and a condition's
// number) and the items of a rectangle line. Each gives nothing when the rule fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace assistant {

// The number at the start of a count line, rounded half to even. Blanks, tabs and
// line feeds anywhere are skipped; reading stops at the first character that cannot
// continue the number; a line without a number gives 0. Nothing when it does not fit.
std::optional<std::int16_t> readCount16(std::string_view line);
std::optional<std::int32_t> readCount32(std::string_view line);
// readCount16 for the number of each condition record: nearly always up to four
// plain digits, which give the value they spell.
inline std::optional<std::int16_t> readRecordNumber(std::string_view line) {
    if (line.empty() || line.size() > 4) return readCount16(line);
    std::int16_t value = 0;
    for (const char c : line) {
        if (c < '0' || c > '9') return readCount16(line);
        value = static_cast<std::int16_t>(value * 10 + (c - '0'));
    }
    return value;
}

// One item of a rectangle line: a decimal number with blanks around it allowed,
// rounded half to even. Nothing for an empty item, anything else than a number,
// or a value outside 32-bit signed.
std::optional<std::int32_t> readRectangleItem(std::string_view item);

}  // namespace assistant
