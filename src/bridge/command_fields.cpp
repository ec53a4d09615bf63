/*
 * Screens the words that go into an assistant command: one function accepts or rejects a keyword
 * as a whole, the other rewrites free text byte by byte and never rejects it.
 */
#include "bridge/command_fields.h"

namespace assistant::bridge {
namespace {

bool isLowerLetter(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

bool isKeyword(std::string_view word) {
    if (word.empty() || word.size() > 255 || !isLowerLetter(word.front())) return false;
    for (const char c : word) {
        if (!isLowerLetter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.' && c != '_') return false;
    }
    return true;
}

std::string commandField(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string field;
    field.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because a negative char would give a negative index into kHex: 0xE9 must split
        // into 14 and 9, written "%E9".
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool plain = byte > ' ' && byte < 0x7F && byte != '|' && byte != '%' && !(i == 0 && byte == '-');
        if (plain) {
            field += static_cast<char>(byte);
        } else {
            field += '%';
            field += kHex[byte >> 4];
            field += kHex[byte & 0xF];
        }
    }
    return field;
}

}  // namespace assistant::bridge
