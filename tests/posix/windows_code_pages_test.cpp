// Each language's content file as the Windows build ships it, in its code page:
// the decoder gives back the text as written, and encoding that text gives back
// the shipped bytes, so no character was lost or changed on the way.
#include "platform/posix/text_codec.h"

#include "assistant_languages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace assistant::platform::posix {
namespace {

std::string readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(WindowsCodePages, EveryLanguagesContentFileMakesTheRoundTripThroughItsCodePage) {
    for (const ShippedLanguage& language : kShippedLanguages) {
        const std::string name = language.name;
        SCOPED_TRACE(name);
        const std::string source =
            readWhole(std::string(ASSISTANT_ASSETS_DIR "/") + (name == "en" ? "" : name + "/") + "tarvikmon.txt");
        const std::string shipped = readWhole(ASSISTANT_BUILT_ASSETS_DIR "/" + name + "/windows/tarvikmon.txt");
        ASSERT_FALSE(source.empty());
        const TextCodec codec("windows-" + std::to_string(language.codePage));
        EXPECT_EQ(codec.toUtf8(shipped), source);
        EXPECT_EQ(codec.fromUtf8(source), shipped);
        if (name != "en") {
            EXPECT_NE(shipped, source) << "the shipped file is in the code page, not UTF-8";
        }
    }
}

}  // namespace
}  // namespace assistant::platform::posix
