/*
 * Generates the benches' inputs from nothing but counts, so equal arguments give identical bytes
 * on every run. Match texts and commands each come from one numbering function, which the content
 * file, the yardstick's plain lists and the mailbox share, so both sides of a comparison work on
 * the same strings. The writers open their files in binary mode and replace what was there.
 */
#include "content_fixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace bench {
namespace {

std::string numbered(const char* format, int number) {
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

}  // namespace

std::string matchTextOf(int condition) { return numbered("ERR_%05d", condition); }

// The X stands where each match text has a digit, so no condition is found in it. The remainder
// keeps four digits: 12345 gives "ERR_X2345 G:\".
std::string unmatchedCommand(int k) { return numbered("ERR_X%04d G:\\", k % 10000); }

std::string contentFileText(int features, int conditions) {
    std::ostringstream file;
    file << "Bench content\r\nClose\r\nPrinter Help\r\nAssistant\r\nDon't show on card insertion\r\n"
            "Click here for more detail...\r\nFeatures and conditions\r\nControl panel\r\n"
            "Point at a part of the control panel.\r\n[end]\r\n"
         << features << "\r\n";
    for (int i = 0; i < features; ++i) {
        // Lays 10-unit squares on a 12-unit grid, 300 to a row, so none overlap: feature 301 gets
        // 12, 12, 22, 22.
        file << (i % 300) * 12 << ", " << (i / 300) * 12 << ", " << (i % 300) * 12 + 10 << ", " << (i / 300) * 12 + 10
             << "\r\npanel_ok.htm\r\nFeature " << i << "\r\nWhat feature " << i << " does.\r\n[end]\r\n";
    }
    file << conditions << "\r\n";
    for (int i = 0; i < conditions; ++i) {
        file << "e\r\n" << i % 100 << "\r\n" << matchTextOf(i) << "\r\nerr_paper_jam.htm\r\nCondition " << i
             << " title\r\nWhat to do about condition " << i << ".\r\n[end]";
        // The last record ends right at its [end], with no line break after it.
        if (i + 1 < conditions) file << "\r\n";
    }
    return std::move(file).str();
}

void writeContentFile(const std::filesystem::path& path, int features, int conditions) {
    std::ofstream(path, std::ios::binary) << contentFileText(features, conditions);
}

void writeMatchTexts(const std::filesystem::path& path, int conditions) {
    std::ofstream file(path, std::ios::binary);
    for (int i = 0; i < conditions; ++i) file << matchTextOf(i) << '\n';
}

void writeCommands(const std::filesystem::path& path, int commands) {
    std::ofstream file(path, std::ios::binary);
    for (int k = 0; k < commands; ++k) file << unmatchedCommand(k) << '\n';
}

void writeMailbox(const std::filesystem::path& path, int commands) {
    std::ofstream file(path, std::ios::binary);
    for (int k = 0; k < commands; ++k) file << '|' << unmatchedCommand(k);
}

void writeBarlessMailbox(const std::filesystem::path& path, std::size_t bytes) {
    std::ofstream file(path, std::ios::binary);
    const std::string chunk(1 << 20, 'x');
    // The last write takes only the remainder, so the file has exactly the size asked for.
    for (std::size_t left = bytes; left > 0; left -= std::min(left, chunk.size()))
        file.write(chunk.data(), static_cast<std::streamsize>(std::min(left, chunk.size())));
}

}  // namespace bench
