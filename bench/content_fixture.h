// Content files and commands of a chosen size, the same for the program and for
// its yardsticks.
#pragma once

#include <filesystem>
#include <string>

namespace bench {

inline constexpr int kMaxFeatures = 8191;
inline constexpr int kMaxConditions = 32767;

std::string matchTextOf(int condition);  // condition i matches the command matchTextOf(i)
// A command that matches no condition, so that every command scans the whole table.
std::string unmatchedCommand(int k);

// Features and conditions as the format allows; condition i has the action "e".
std::string contentFileText(int features, int conditions);
void writeContentFile(const std::filesystem::path& path, int features, int conditions);
// The yardstick's input: the match texts and the commands, one a line.
void writeMatchTexts(const std::filesystem::path& path, int conditions);
void writeCommands(const std::filesystem::path& path, int commands);
// Those commands as posted records, ready to be taken as one batch.
void writeMailbox(const std::filesystem::path& path, int commands);
// A mailbox of the given size without any "|".
void writeBarlessMailbox(const std::filesystem::path& path, std::size_t bytes);

}  // namespace bench
