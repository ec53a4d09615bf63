// The bytes of the settings file as lines: UTF-8 (a BOM allowed) or UTF-16LE
// with its BOM, as regedit saves a version 5.00 file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace assistant::platform::posix {

struct RawLine {
    std::string raw;   // the bytes, line end included
    std::string text;  // as UTF-8, without the BOM, the line end and trailing blanks
};

struct RawLines {
    bool utf16 = false;
    std::vector<RawLine> lines;  // none for an empty file
};

RawLines splitRawLines(std::string_view bytes);
// UTF-8 text in the file's encoding.
std::string encodeText(std::string_view text, bool utf16);
bool endsWithLineBreak(std::string_view raw, bool utf16);

}  // namespace assistant::platform::posix
