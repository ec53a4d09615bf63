// Each language's files as the Windows build ships them, in the language's code
// page: Windows' own decoder gives back the text as written, and its encoder the
// shipped bytes. The help viewer reads the help's project, contents and index so.
#include "platform/win32/ansi_text.h"

#include "assistant_languages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace assistant::platform::win32 {
namespace {

std::string readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(CodePages, EveryLanguagesContentAndHelpIndexMakeTheRoundTripThroughWindowsDecoder) {
    for (const ShippedLanguage& language : kShippedLanguages) {
        const std::string name = language.name;
        const std::string sources = std::string(ASSISTANT_ASSETS_DIR "/") + (name == "en" ? "" : name + "/");
        const std::string built = ASSISTANT_BUILT_ASSETS_DIR "/" + name + "/";
        const struct {
            std::string source, shipped;
        } files[] = {
            {sources + "tarvikmon.txt", built + "windows/tarvikmon.txt"},
            {sources + "help/Printer02.hhc", built + "help/Printer02.hhc"},
            {sources + "help/Printer02.hhk", built + "help/Printer02.hhk"},
            {sources + "help/Printer02.hhp", built + "help/Printer02.hhp"},
        };
        for (const auto& file : files) {
            SCOPED_TRACE(file.shipped);
            const std::string source = readWhole(file.source), shipped = readWhole(file.shipped);
            ASSERT_FALSE(source.empty());
            ASSERT_FALSE(shipped.empty());
            const auto codePage = static_cast<UINT>(language.codePage);
            EXPECT_EQ(ansiToUtf8(shipped, codePage), source);
            EXPECT_EQ(utf8ToAnsi(source, codePage), shipped);
        }
    }
}

}  // namespace
}  // namespace assistant::platform::win32
