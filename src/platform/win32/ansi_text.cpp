/*
 * Converts between code-page bytes and UTF-16 in two calls each way: the first asks for the
 * length, the second fills a string of exactly that size.
 */
#include "platform/win32/ansi_text.h"

#include <climits>

namespace assistant::platform::win32 {
namespace {

// The Windows calls take an int length, so longer input is cut at INT_MAX.
int clampedLength(std::size_t size) { return size > INT_MAX ? INT_MAX : static_cast<int>(size); }

}  // namespace

std::wstring widen(std::string_view bytes, UINT codePage) {
    if (bytes.empty()) return {};
    const int length = clampedLength(bytes.size());
    // Given an explicit length, the call counts no terminator: the two UTF-8 bytes of "é" give 1.
    const int wide = ::MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    if (wide <= 0) return {};
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    ::MultiByteToWideChar(codePage, 0, bytes.data(), length, text.data(), wide);
    return text;
}

std::string narrow(std::wstring_view text, UINT codePage) {
    if (text.empty()) return {};
    const int length = clampedLength(text.size());
    const int size = ::WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(codePage, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

}  // namespace assistant::platform::win32
