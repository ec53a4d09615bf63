// The content file reader on any bytes: it reads the whole file or nothing, and
// what it reads keeps the format's limits: no line holds a CR, and a block's
// text is its lines each ended by CR LF; the match texts' table answers as
// looking for each text in table order would.
#include "base/content_file.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void requireLine(std::string_view text) {
    if (text.find('\r') != std::string_view::npos) std::abort();
}

void requireBlock(std::string_view text) {
    if (!text.empty() && !text.ends_with("\r\n")) std::abort();
    for (std::size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', cr + 1))
        if (cr + 1 >= text.size() || text[cr + 1] != '\n') std::abort();
}

// Every text of the file as a command: they share the match texts' bytes.
void requireFirstMatchAsLoop(const assistant::ContentTables& tables, std::string_view command) {
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < tables.conditions.size() && !first; ++i)
        if (command.find(tables.conditions[i].matchText) != std::string_view::npos) first = i;
    if (tables.conditions.firstMatchIn(command) != first) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<assistant::ContentTables> tables = assistant::parseContentFile(text);
    if (!tables) return 0;
    if (tables->features.empty() || tables->features.size() > 8191) std::abort();
    if (tables->conditions.empty() || tables->conditions.size() > 32768) std::abort();
    requireBlock(tables->defaultText);
    for (const auto& f : tables->features) {
        requireLine(f.helpTopic);
        requireLine(f.title);
        requireBlock(f.explanation);
    }
    for (const auto& c : tables->conditions) {
        for (const std::string_view line : {c.action, c.matchText, c.helpTopic, c.title}) requireLine(line);
        requireBlock(c.message);
        for (const std::string_view command : {c.matchText, c.title, c.message}) requireFirstMatchAsLoop(*tables, command);
    }
    requireFirstMatchAsLoop(*tables, text);
    return 0;
}
