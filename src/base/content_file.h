// The content file: every text the windows show, the front-panel features and
// the printer conditions, read once at start into the content tables.
#pragma once

#include "base/content_records.h"
#include "base/match_texts.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assistant {

struct UiCaptions {
    std::string closeCaption, printerHelpCaption, assistantCaption, dontShowCaption, detailLinkCaption;
};

struct FeatureEdges {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// An entry as the tables give it: its texts are views into the file's text,
// valid while the table that gave it lives.
struct PanelFeature : FeatureEdges {
    std::string_view helpTopic, title, explanation;
};

struct ConditionEntry {
    std::string_view action;
    std::int16_t number = 0;
    std::string_view matchText, helpTopic, title, message;
};

// A table of entries read again from the file's text when asked for, so that it
// holds per entry hardly more than where its record starts.
template <typename Table, typename Entry>
class EntryIterator {
public:
    EntryIterator(const Table* table, std::size_t at) : table_(table), at_(at) {}
    Entry operator*() const { return (*table_)[at_]; }
    EntryIterator& operator++() {
        ++at_;
        return *this;
    }
    bool operator==(const EntryIterator&) const = default;

private:
    const Table* table_;
    std::size_t at_;
};

class FeatureTable {
public:
    FeatureTable() = default;
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    PanelFeature operator[](std::size_t i) const;
    PanelFeature at(std::size_t i) const;
    PanelFeature front() const { return at(0); }
    PanelFeature back() const { return at(size() - 1); }
    // Only the rectangle, for the hit tests that go over every feature.
    const FeatureEdges& edges(std::size_t i) const { return records_.at(i).edges; }
    EntryIterator<FeatureTable, PanelFeature> begin() const { return {this, 0}; }
    EntryIterator<FeatureTable, PanelFeature> end() const { return {this, size()}; }

private:
    friend class ContentReader;
    struct Record {
        FeatureEdges edges;
        TextOffset texts;  // where its help topic line starts
    };
    std::shared_ptr<const ContentText> text_;
    std::vector<Record> records_;
};

class ConditionTable {
public:
    ConditionTable() = default;
    // Entries past the records of the file are empty: empty texts and a number of 0.
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    ConditionEntry operator[](std::size_t k) const;
    ConditionEntry at(std::size_t k) const;
    ConditionEntry front() const { return at(0); }
    // The first entry, in table order, whose match text occurs in the command.
    // The first command looked up builds the table of match texts.
    std::optional<std::size_t> firstMatchIn(std::string_view command) const;
    EntryIterator<ConditionTable, ConditionEntry> begin() const { return {this, 0}; }
    EntryIterator<ConditionTable, ConditionEntry> end() const { return {this, size()}; }

private:
    friend class ContentReader;
    std::string_view matchTextOf(std::size_t k) const;
    const MatchTexts& matchTexts() const;

    std::shared_ptr<const ContentText> text_;
    std::vector<TextOffset> records_;  // where each record's action line starts
    std::size_t size_ = 0;
    // Made when a command is first looked up: a start that only shows the front
    // panel never needs it.
    mutable std::shared_ptr<const MatchTexts> matchTexts_;
};

struct ContentTables {
    UiCaptions uiCaptions;
    std::string defaultTitle, defaultText;
    FeatureTable features;
    ConditionTable conditions;
};

// Reads the whole file, already converted to UTF-8, or gives nothing when any
// rule of the format is broken; no partial content is ever returned.
std::optional<ContentTables> parseContentFile(std::string text);

}  // namespace assistant
