#include "base/content_file.h"

#include "base/number_rules.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <stdexcept>

namespace assistant {
namespace {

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

// Nearly every item is a few digits with blanks around them, read here as it
// is passed over; any other item is read by the rule.
FeatureEdges readRectangle(std::string_view line) {
    std::array<std::int32_t, 4> edges{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const std::size_t begin = at;
        while (at < line.size() && line[at] == ' ') ++at;
        const std::size_t digits = at;
        std::int32_t value = 0;
        while (at < line.size() && at - digits < 9 && line[at] >= '0' && line[at] <= '9') value = value * 10 + (line[at++] - '0');
        const bool plain = at > digits;
        while (at < line.size() && line[at] == ' ') ++at;
        if (!plain || (at < line.size() && line[at] != ',')) {
            while (at < line.size() && line[at] != ',') ++at;
            value = require(readRectangleItem(line.substr(begin, at - begin)));
        }
        if (at == line.size() && i + 1 < edges.size()) throw FormatError{};
        edges[i] = value;
        ++at;
    }
    return {edges[0], edges[1], edges[2], edges[3]};
}

struct ConditionTexts {
    ConditionEntry entry;
    BlockPlace message;
};

// A record as the file holds it, when an entry is asked for; the number is checked
// while it is read. The reading loop passes over the same lines field by field.
inline ConditionTexts readConditionTexts(LineReader& lines) {
    ConditionTexts record;
    ConditionEntry& entry = record.entry;
    entry.action = lines.next();
    entry.number = require(readRecordNumber(lines.next()));
    entry.matchText = lines.next();
    entry.helpTopic = lines.next();
    entry.title = lines.next();
    record.message = takeBlock(lines);
    return record;
}

struct FeatureTexts {
    std::string_view helpTopic, title;
    BlockPlace explanation;
};

inline FeatureTexts readFeatureTexts(LineReader& lines) {
    FeatureTexts texts;
    texts.helpTopic = lines.next();
    texts.title = lines.next();
    texts.explanation = takeBlock(lines);
    return texts;
}

}  // namespace

// Reads the file through once, checking every rule, and keeps of each record
// only where it starts (and a feature's rectangle).
class ContentReader {
public:
    explicit ContentReader(std::string text) : text_(std::make_shared<ContentText>()) {
        if (text.size() >= std::numeric_limits<TextOffset>::max()) throw std::bad_alloc();
        text_->file = std::move(text);
    }

    ContentTables read() {
        ContentTables tables;
        LineReader lines(text_->file, 0);
        lines.next();
        UiCaptions& captions = tables.uiCaptions;
        captions.closeCaption = lines.next();
        captions.printerHelpCaption = lines.next();
        captions.assistantCaption = lines.next();
        captions.dontShowCaption = lines.next();
        captions.detailLinkCaption = lines.next();
        lines.next();
        tables.defaultTitle = lines.next();
        tables.defaultText = block(takeBlock(lines));
        readFeatures(lines, tables.features);
        readConditions(lines, tables.conditions);
        return tables;
    }

private:
    // A block that is not its text as it stands is kept as its text, once.
    void keep(const BlockPlace& place) {
        if (!place.asInFile) text_->rebuiltBlocks.emplace_back(place.begin, rebuildBlock(text_->file, place.begin));
    }
    std::string_view block(const BlockPlace& place) {
        keep(place);
        return blockText(*text_, place);
    }

    // The loops read with a reader of their own, which the compiler can keep in registers.
    void readFeatures(LineReader& reader, FeatureTable& features) {
        LineReader lines = reader;
        const std::int16_t count = require(readCount16(lines.next()));
        if (count < 1 || count > kMaxFeatures) throw FormatError{};
        features.text_ = text_;
        features.records_.reserve(static_cast<std::size_t>(count));
        for (std::int16_t i = 0; i < count; ++i) {
            const FeatureEdges edges = readRectangle(lines.next());
            const TextOffset texts = lines.offset();
            // The texts as readFeatureTexts reads them, passed over field by field: a
            // record built whole and then taken apart went through memory at every step.
            lines.next();
            lines.next();
            keep(takeBlock(lines));
            features.records_.push_back({edges, texts});
        }
        reader = lines;
    }

    void readConditions(LineReader lines, ConditionTable& conditions) {
        const std::int32_t count = require(readCount32(lines.next()));
        if (count < 1) throw FormatError{};
        conditions.text_ = text_;
        conditions.size_ = static_cast<std::size_t>(std::min(count, kConditionTableCap));
        conditions.records_.reserve(std::min(conditions.size_, static_cast<std::size_t>(kMaxConditionRecords)));
        for (std::int32_t k = 0; !lines.atEnd(); ++k) {
            if (k >= count || k >= kMaxConditionRecords) throw FormatError{};
            const TextOffset start = lines.offset();
            // As readConditionTexts reads it, without building the entry (see readFeatures).
            lines.next();
            require(readRecordNumber(lines.next()));
            lines.next();
            lines.next();
            lines.next();
            keep(takeBlock(lines));
            conditions.records_.push_back(start);
        }
    }

    std::shared_ptr<ContentText> text_;
};

PanelFeature FeatureTable::operator[](std::size_t i) const {
    const Record& record = records_[i];
    LineReader lines(text_->file, record.texts);
    const FeatureTexts texts = readFeatureTexts(lines);
    PanelFeature feature;
    static_cast<FeatureEdges&>(feature) = record.edges;
    feature.helpTopic = texts.helpTopic;
    feature.title = texts.title;
    feature.explanation = blockText(*text_, texts.explanation);
    return feature;
}

PanelFeature FeatureTable::at(std::size_t i) const {
    if (i >= size()) throw std::out_of_range("no such feature");
    return (*this)[i];
}

ConditionEntry ConditionTable::operator[](std::size_t k) const {
    if (k >= records_.size()) return {};
    LineReader lines(text_->file, records_[k]);
    ConditionTexts record = readConditionTexts(lines);
    record.entry.message = blockText(*text_, record.message);
    return record.entry;
}

ConditionEntry ConditionTable::at(std::size_t k) const {
    if (k >= size()) throw std::out_of_range("no such condition");
    return (*this)[k];
}

std::string_view ConditionTable::matchTextOf(std::size_t k) const {
    if (k >= records_.size()) return {};
    LineReader lines(text_->file, records_[k]);
    lines.next();
    lines.next();
    return lines.next();
}

const MatchTexts& ConditionTable::matchTexts() const {
    if (!matchTexts_) {
        auto texts = std::make_shared<MatchTexts>(size_);
        const MatchTexts::TextOf earlier = [this](std::size_t k) { return matchTextOf(k); };
        for (std::size_t k = 0; k < size_; ++k) texts->add(matchTextOf(k), earlier);
        matchTexts_ = std::move(texts);
    }
    return *matchTexts_;
}

std::optional<std::size_t> ConditionTable::firstMatchIn(std::string_view command) const {
    return matchTexts().firstIn(command, [this](std::size_t k) { return matchTextOf(k); });
}

std::optional<ContentTables> parseContentFile(std::string text) {
    try {
        return ContentReader(std::move(text)).read();
    } catch (const FormatError&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace assistant
