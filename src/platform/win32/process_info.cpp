/*
 * Cuts the program's name off a raw command line, asks the system for the running executable's
 * path and reads four strings from a file's version resource. The functions share no state and
 * report failure by an empty string or an empty VersionInfo. A version lookup takes two steps: the
 * first translation entry of the resource gives the name of a string table, then each value is
 * looked up in that table.
 */
#include "platform/win32/process_info.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace assistant::platform::win32 {
namespace {

// Without the cast, a byte from 0x80 up would be negative where char is signed, and an accented
// letter would count as a blank.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string versionString(const std::vector<char>& block, const char* translation, const char* name) {
    char query[96];
    std::snprintf(query, sizeof query, "\\StringFileInfo\\%s\\%s", translation, name);
    void* value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(block.data(), query, &value, &length) || !value || length == 0) return {};
    std::string text(static_cast<const char*>(value), length);
    // The reported length may take in the ending NUL, so the text stops at the first one.
    if (const std::size_t end = text.find('\0'); end != std::string::npos) text.resize(end);
    return text;
}

}  // namespace

// The rule by which WinMain's command line is cut from the whole: a quoted
// program name ends at its closing quote, an unquoted one at a blank or a
// control character; the blanks after it go too.
std::string argumentsOf(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && isBlank(line[at])) ++at;
    if (at < line.size() && line[at] == '"') {
        // From "C:\a b.exe" /x this leaves /x. With no closing quote the whole line counts as the
        // name and the result is empty.
        const std::size_t close = line.find('"', at + 1);
        at = close == std::string_view::npos ? line.size() : close + 1;
    } else {
        while (at < line.size() && !isBlank(line[at])) ++at;
    }
    while (at < line.size() && isBlank(line[at])) ++at;
    return std::string(line.substr(at));
}

std::string modulePath() {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameA(::GetModuleHandleA(nullptr), buffer.data(),
                                                  static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        // A path that was cut short gives a length equal to the buffer size, so only a smaller one
        // proves it whole. The buffer doubles from 260 until it reaches 33280, the first size past
        // the limit below.
        if (length < buffer.size()) return std::string(buffer.data(), length);
        // A path that fills the buffer was cut short.
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

VersionInfo readVersionInfo(const std::string& path) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) return {};
    std::vector<char> block(size);
    if (!::GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return {};
    struct Translation {
        WORD language, codePage;
    };
    void* translations = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &translations, &length) ||
        length < sizeof(Translation))
        return {};
    const auto* first = static_cast<const Translation*>(translations);
    char key[16];
    // Language 0x0409 with code page 0x04E4 gives 040904e4: eight digits and the NUL, well within
    // the 16 bytes.
    std::snprintf(key, sizeof key, "%04x%04x", first->language, first->codePage);
    return {versionString(block, key, "FileVersion"), versionString(block, key, "ProductVersion"),
            versionString(block, key, "CompanyName"), versionString(block, key, "LegalCopyright")};
}

}  // namespace assistant::platform::win32
