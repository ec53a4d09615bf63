#include "base/number_rules.h"

#include <algorithm>
#include <string>
#include <utility>

namespace assistant {
namespace {

// A number as written: its digits with the point left out, how many of them stand
// before the point, and the exponent. Rounding works on these digits, so a half is
// recognised exactly and no binary fraction decides a tie.
struct WrittenNumber {
    bool negative = false;
    std::string digits;
    std::int64_t digitsBeforePoint = 0;
    std::int64_t exponent = 0;
};

// Far beyond any exponent of a value that fits, small enough that sums cannot overflow.
constexpr std::int64_t kExponentCap = 1'000'000;
// Whole parts with more digits than this fit no width we read; they are not built.
constexpr std::int64_t kMaxWholeDigits = 12;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSign(char c) { return c == '+' || c == '-'; }

// Reads "[sign] digits" of an exponent at text[pos]; false, with nothing taken, when
// no digit follows.
bool scanExponentDigits(std::string_view text, std::size_t& pos, std::int64_t& exponent) {
    std::size_t i = pos;
    bool negative = false;
    if (i < text.size() && isSign(text[i])) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !isDigit(text[i])) return false;
    std::int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = std::min(value * 10 + (text[i] - '0'), kExponentCap);
    }
    exponent = negative ? -value : value;
    pos = i;
    return true;
}

// Reads "[sign] digits [. digits]" at text[pos]; stops at the first character that
// cannot continue it.
WrittenNumber scanMantissa(std::string_view text, std::size_t& pos) {
    WrittenNumber number;
    if (pos < text.size() && isSign(text[pos])) {
        number.negative = text[pos] == '-';
        ++pos;
    }
    bool seenPoint = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (isDigit(c)) {
            number.digits += c;
            if (!seenPoint) ++number.digitsBeforePoint;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    return number;
}

// The nearest whole number, halves to the even neighbour; nothing when it is too
// large for any width we read.
std::optional<std::int64_t> roundHalfEven(const WrittenNumber& number) {
    std::string_view digits = number.digits;
    std::int64_t point = number.digitsBeforePoint;
    while (!digits.empty() && digits.front() == '0') {
        digits.remove_prefix(1);
        --point;
    }
    if (digits.empty()) return 0;
    point += number.exponent;
    if (point > kMaxWholeDigits) return std::nullopt;

    const auto count = static_cast<std::int64_t>(digits.size());
    std::int64_t whole = 0;
    for (std::int64_t i = 0; i < point; ++i) {
        whole = whole * 10 + (i < count ? digits[static_cast<std::size_t>(i)] - '0' : 0);
    }
    // A negative point means the value is below 0.1 and rounds to 0.
    if (point >= 0 && point < count) {
        const std::string_view rest = digits.substr(static_cast<std::size_t>(point));
        bool up = rest.front() > '5';
        if (rest.front() == '5') {
            up = rest.find_first_not_of('0', 1) != std::string_view::npos || whole % 2 != 0;
        }
        if (up) ++whole;
    }
    return number.negative ? -whole : whole;
}

// Nearly every number of a content file is a few plain digits: read at once,
// they give what the general rule gives them.
constexpr std::size_t kMaxPlainDigits = 9;

bool readPlainDigits(std::string_view text, std::int64_t& value) {
    if (text.empty() || text.size() > kMaxPlainDigits) return false;
    value = 0;
    for (const char c : text) {
        if (!isDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

template <typename Int>
std::optional<Int> narrow(std::optional<std::int64_t> value) {
    if (!value || !std::in_range<Int>(*value)) return std::nullopt;
    return static_cast<Int>(*value);
}

std::optional<std::int64_t> countValue(std::string_view line) {
    std::string packed;
    for (const char c : line) {
        if (c != ' ' && c != '\t' && c != '\n') packed += c;
    }
    std::size_t pos = 0;
    WrittenNumber number = scanMantissa(packed, pos);
    if (pos < packed.size()) {
        const char mark = packed[pos];
        if (mark == 'E' || mark == 'e' || mark == 'D' || mark == 'd') {
            ++pos;
            // An exponent mark without digits ends the number before the mark.
            scanExponentDigits(packed, pos, number.exponent);
        }
    }
    return roundHalfEven(number);
}

template <typename Int>
std::optional<Int> readCount(std::string_view line) {
    if (std::int64_t plain = 0; readPlainDigits(line, plain)) {
        if (!std::in_range<Int>(plain)) return std::nullopt;
        return static_cast<Int>(plain);
    }
    return narrow<Int>(countValue(line));
}

}  // namespace

std::optional<std::int16_t> readCount16(std::string_view line) { return readCount<std::int16_t>(line); }

std::optional<std::int32_t> readCount32(std::string_view line) { return readCount<std::int32_t>(line); }

std::optional<std::int32_t> readRectangleItem(std::string_view item) {
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (item.empty()) return std::nullopt;
    if (std::int64_t plain = 0; readPlainDigits(item, plain)) return static_cast<std::int32_t>(plain);

    std::size_t pos = 0;
    WrittenNumber number = scanMantissa(item, pos);
    if (number.digits.empty()) return std::nullopt;
    if (pos < item.size() && (item[pos] == 'E' || item[pos] == 'e')) {
        ++pos;
        if (!scanExponentDigits(item, pos, number.exponent)) return std::nullopt;
    }
    if (pos != item.size()) return std::nullopt;
    return narrow<std::int32_t>(roundHalfEven(number));
}

}  // namespace assistant
