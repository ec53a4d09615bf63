// The promises of the services that only a real system can show: its file
// system's links and folders, appends from many threads at once, programs it
// starts, and its own converters of the Windows code pages.
#include "contract/subjects.h"

#include "assistant_languages.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace assistant::testing {
namespace {

using platform::MailboxStatus;

TYPED_TEST_SUITE(SystemContract, ::testing::Types<SystemSubject>, SubjectNames);

// A second name of a file elsewhere would let a post append to that file.
TYPED_TEST(SystemContract, AMailboxWithASecondNameIsNeitherWrittenNorTakenAndWhatItNamesStays) {
    const std::string mailbox = this->subject.path("tarvikmon.tmp");
    const std::string other = this->subject.path("elsewhere.txt");
    this->subject.write(other, "|X");
    ASSERT_TRUE(this->subject.secondName(other, mailbox));
    EXPECT_EQ(this->sys().tryPostToMailbox(mailbox, "|A").failure, mailbox + " has another name (a hard link)");
    EXPECT_EQ(this->sys().tryTakeMailbox(mailbox, this->subject.path("tarvikmon-batch.tmp")).status,
              MailboxStatus::Missing);
    EXPECT_FALSE(this->sys().readMailboxFile(mailbox));
    EXPECT_FALSE(this->sys().openMailboxFile(mailbox)) << "nothing is appended to what it names";
    EXPECT_TRUE(this->sys().removeMailboxFile(mailbox));
    EXPECT_EQ(this->subject.read(other), "|X") << "the name goes, never what it names";
}

TYPED_TEST(SystemContract, AMailboxInAMissingFolderIsNeitherMadeNorWorthARetry) {
    const std::string mailbox = this->subject.path("no-such-folder") + this->sys().pathSeparator() + "tarvikmon.tmp";
    EXPECT_FALSE(this->sys().tryPostToMailbox(mailbox, "|B").posted);
    EXPECT_EQ(this->sys().tryTakeMailbox(mailbox, this->subject.path("tarvikmon-batch.tmp")).status,
              MailboxStatus::Missing);
    EXPECT_FALSE(this->subject.read(this->subject.path("no-such-folder")));
}

// Starts of the program log at the same moment; not every file system makes an append one piece.
TYPED_TEST(SystemContract, LinesAppendedAtOnceByManyWritersStayWhole) {
    const std::string log = this->subject.path("tarvikmon.log");
    this->subject.write(log, "");
    constexpr int kWriters = 8;
    constexpr int kLines = 500;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer)
        writers.emplace_back([this, &log, writer] {
            for (int line = 0; line < kLines; ++line)
                this->sys().appendToExistingFile(log, "writer " + std::to_string(writer) + " line " +
                                                          std::to_string(line) + "\r\n");
        });
    for (std::thread& writer : writers) writer.join();
    const std::string text = this->subject.read(log).value_or("");
    std::multiset<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        lines.insert(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(kWriters * kLines)) << "no line lost or torn in two";
    for (int writer = 0; writer < kWriters; ++writer)
        for (int line = 0; line < kLines; ++line)
            ASSERT_EQ(lines.count("writer " + std::to_string(writer) + " line " + std::to_string(line)), 1u)
                << "writer " << writer << " line " << line;
}

TYPED_TEST(SystemContract, TextInACodePageConvertsBothWaysAsWindowsMapsIt) {
    const struct {
        int codePage;
        std::string bytes, text;
    } cases[] = {
        {1252, "Caf\xe9 \x80", "Caf\u00e9 \u20ac"},
        {1252, "\x81", "\u0081"},  // a byte that 1252 leaves unassigned keeps its value
        {1251, "\xc0", "\u0410"},
        {932, "\x83\x65\x83\x58\x83\x67", "\u30c6\u30b9\u30c8"},
        {936, "\xb0\xa1", "\u554a"},
        {949, "\xb0\xa1", "\uac00"},
        {950, "\xa4\x40", "\u4e00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(this->subject.decode(c.bytes, c.codePage), c.text) << c.codePage;
        EXPECT_EQ(this->subject.encode(c.text, c.codePage), c.bytes) << c.codePage;
    }
}

// Without a shell, as they stand: the started program's command line is the
// arguments one blank apart, whatever their blanks, quotes and signs.
TYPED_TEST(SystemContract, AStartedProgramReadsItsArgumentsAsTheyStandOneBlankApart) {
    const std::string program = this->subject.recorder();
    ASSERT_TRUE(this->sys().startProgram(program, {"Paper Jam", "G:\\", "say \"hi\"", "%PATH%", "$HOME", "a&b|c;d", "*"},
                                         true));
    std::optional<std::string> recorded;
    for (int attempt = 0; attempt < 500 && !(recorded = this->subject.recorded()); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(recorded, "Paper Jam G:\\ say \"hi\" %PATH% $HOME a&b|c;d *");
    EXPECT_FALSE(this->sys().startProgram(this->subject.path("absent.exe"), {}, false));
}

std::string readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each language's content file as the Windows build ships it, in the language's
// code page: the decoder gives back the text as written and the encoder the
// shipped bytes, so no character was lost or changed on the way. The Windows
// build ships the help's project, contents and index so too, for its viewer.
TYPED_TEST(SystemContract, EveryLanguagesShippedFilesMakeTheRoundTripThroughItsCodePage) {
    for (const ShippedLanguage& language : kShippedLanguages) {
        const std::string name = language.name;
        const std::string sources = std::string(ASSISTANT_ASSETS_DIR "/") + (name == "en" ? "" : name + "/");
        const std::string built = ASSISTANT_BUILT_ASSETS_DIR "/" + name + "/";
        std::vector<std::pair<std::string, std::string>> files{{sources + "tarvikmon.txt", built + "windows/tarvikmon.txt"}};
        if (TypeParam::kHelpInCodePage)
            for (const char* help : {"help/Printer02.hhc", "help/Printer02.hhk", "help/Printer02.hhp"})
                files.emplace_back(sources + help, built + help);
        for (const auto& [sourcePath, shippedPath] : files) {
            SCOPED_TRACE(shippedPath);
            const std::string source = readWhole(sourcePath), shipped = readWhole(shippedPath);
            ASSERT_FALSE(source.empty());
            ASSERT_FALSE(shipped.empty());
            EXPECT_EQ(this->subject.decode(shipped, language.codePage), source);
            EXPECT_EQ(this->subject.encode(source, language.codePage), shipped);
        }
        if (name != "en") {
            EXPECT_NE(readWhole(files.front().second), readWhole(files.front().first))
                << name << ": the shipped content file is in the code page, not UTF-8";
        }
    }
}

}  // namespace
}  // namespace assistant::testing
