#include "base/content_file.h"

#include "base/number_rules.h"

#include <algorithm>
#include <array>
#include <new>

namespace assistant {
namespace {

// Any broken rule of the format; parseContentFile turns it into no content at all.
struct FormatError {};

constexpr std::int16_t kMaxFeatures = 8191;  // 4·n − 1 edges must stay 16-bit indexable
constexpr std::int32_t kMaxConditionRecords = 32767;  // the record index is 16-bit signed
// The interpreter indexes conditions in 16 bits and at most 32767 records can be read, so
// entries past 32768 would be unreachable empty copies that could exhaust memory for a
// count near 2^31.
constexpr std::int32_t kConditionTableCap = 32768;

template <typename T>
T require(std::optional<T> value) {
    if (!value) throw FormatError{};
    return *value;
}

// Lines of the file: CR LF or a lone CR ends a line, a lone LF stays in the line's text.
// After the last terminator there is no further line.
class LineReader {
public:
    explicit LineReader(std::string_view text) : rest_(text) {}

    bool atEnd() const { return rest_.empty(); }

    std::string_view next() {
        if (atEnd()) throw FormatError{};
        const std::size_t cr = rest_.find('\r');
        const std::string_view line = rest_.substr(0, cr);
        endedByCrLf_ = false;
        if (cr == std::string_view::npos) {
            rest_ = {};
            return line;
        }
        std::size_t after = cr + 1;
        if (after < rest_.size() && rest_[after] == '\n') {
            ++after;
            endedByCrLf_ = true;
        }
        rest_.remove_prefix(after);
        return line;
    }

    // Whether the line last taken ended with CR LF, as a block's text ends each line.
    bool endedByCrLf() const { return endedByCrLf_; }

private:
    std::string_view rest_;
    bool endedByCrLf_ = false;
};

// No non-ASCII character lowers to a letter of "[end]", so ASCII lowering is exact here.
bool isEndMarker(std::string_view line) {
    constexpr std::string_view marker = "[end]";
    return std::ranges::equal(line, marker, [](char c, char m) {
        return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == m;
    });
}

// A block whose lines all end with CR LF in the file is its own text there, as
// it stands; only one with a line ended by a lone CR is built anew.
std::string_view readBlock(LineReader& lines, ContentText& storage) {
    const char* first = nullptr;
    std::size_t length = 0;
    bool asInFile = true;
    std::string rebuilt;
    for (std::string_view line = lines.next(); !isEndMarker(line); line = lines.next()) {
        if (!first) first = line.data();
        length = static_cast<std::size_t>(line.data() - first) + line.size() + 2;
        if (asInFile && !lines.endedByCrLf()) {
            asInFile = false;
            rebuilt.assign(first, static_cast<std::size_t>(line.data() - first));
        }
        if (!asInFile) {
            rebuilt += line;
            rebuilt += "\r\n";
        }
    }
    if (asInFile) return first ? std::string_view(first, length) : std::string_view();
    return storage.rebuiltBlocks.emplace_back(std::move(rebuilt));
}

void readRectangle(std::string_view line, PanelFeature& feature) {
    std::array<std::string_view, 4> items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos && i + 1 < items.size()) throw FormatError{};
        items[i] = line.substr(0, comma);
        line.remove_prefix(comma == std::string_view::npos ? line.size() : comma + 1);
    }
    feature.left = require(readRectangleItem(items[0]));
    feature.top = require(readRectangleItem(items[1]));
    feature.right = require(readRectangleItem(items[2]));
    feature.bottom = require(readRectangleItem(items[3]));
}

PanelFeature readFeature(LineReader& lines, ContentText& storage) {
    PanelFeature feature;
    readRectangle(lines.next(), feature);
    feature.helpTopic = lines.next();
    feature.title = lines.next();
    feature.explanation = readBlock(lines, storage);
    return feature;
}

void readCondition(LineReader& lines, ContentText& storage, ConditionEntry& entry) {
    entry.action = lines.next();
    entry.number = require(readCount16(lines.next()));
    entry.matchText = lines.next();
    entry.helpTopic = lines.next();
    entry.title = lines.next();
    entry.message = readBlock(lines, storage);
}

ContentTables readTables(LineReader& lines, ContentText& storage) {
    ContentTables tables;
    lines.next();
    UiCaptions& captions = tables.uiCaptions;
    captions.closeCaption = lines.next();
    captions.printerHelpCaption = lines.next();
    captions.assistantCaption = lines.next();
    captions.dontShowCaption = lines.next();
    captions.detailLinkCaption = lines.next();
    lines.next();
    tables.defaultTitle = lines.next();
    tables.defaultText = readBlock(lines, storage);

    const std::int16_t featureCount = require(readCount16(lines.next()));
    if (featureCount < 1 || featureCount > kMaxFeatures) throw FormatError{};
    tables.features.reserve(static_cast<std::size_t>(featureCount));
    for (std::int16_t i = 0; i < featureCount; ++i) tables.features.push_back(readFeature(lines, storage));

    const std::int32_t conditionCount = require(readCount32(lines.next()));
    if (conditionCount < 1) throw FormatError{};
    tables.conditions.resize(static_cast<std::size_t>(std::min(conditionCount, kConditionTableCap)));
    for (std::int32_t k = 0; !lines.atEnd(); ++k) {
        if (k >= conditionCount || k >= kMaxConditionRecords) throw FormatError{};
        readCondition(lines, storage, tables.conditions[static_cast<std::size_t>(k)]);
    }
    tables.matchTexts = MatchTexts(tables.conditions);
    return tables;
}

}  // namespace

std::optional<ContentTables> parseContentFile(std::string text) {
    try {
        auto storage = std::make_shared<ContentText>();
        storage->file = std::move(text);
        LineReader lines(storage->file);
        ContentTables tables = readTables(lines, *storage);
        tables.text = std::move(storage);
        return tables;
    } catch (const FormatError&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace assistant
