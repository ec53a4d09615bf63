/*
 * Checks the settings store, a text file in the registry export format that is read and rewritten
 * value by value. Tests on the first fixture work in a temporary folder of their own and judge a
 * write both by querying the value and by the exact text in the file. Several start from a
 * prepared file, to show that a write keeps what it does not understand and that encoding and line
 * ends survive. The second fixture checks how the file's path follows from HOME and
 * XDG_CONFIG_HOME, and puts both variables back afterwards.
 */
#include "platform/posix/settings_file.h"

#include "platform/posix/registry_text.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace assistant::platform::posix {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Relative to HKEY_CURRENT_USER, which the store puts in front when it writes a section line.
constexpr const char* kKeyPath = "Software\\Kelvodyne\\Tarvik\\TARVIKMON";

// Gives the four bytes of a number lowest first, as a DWORD value holds them: 0xA1B2C3D4 becomes
// D4 C3 B2 A1, while the file shows it as dword:a1b2c3d4.
std::string dword(std::uint32_t number) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((number >> shift) & 0xFF);
    return bytes;
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "settings-file-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in the string's own buffer, so `pattern`
        // holds the real path afterwards. A fatal failure here keeps the test body from running.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The subfolder is not created here: a test that stores first also shows that the store
        // makes it.
        file = (folder / "Kelvodyne" / "user.reg").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    void writeText(const std::string& text) {
        fs::create_directories(fs::path(file).parent_path());
        // The unnamed stream is closed at the end of the statement, so the text is in the file
        // before the test goes on.
        std::ofstream(file, std::ios::binary) << text;
    }
    // A missing file gives the same empty text as an empty one; a test that must tell them apart
    // asks the file system.
    std::string readText() const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::optional<SettingValue> query(const std::string& name, const std::string& keyPath = kKeyPath) const {
        return querySettingFile(file, keyPath, name);
    }
    bool store(const std::string& name, const SettingValue& value, const std::string& keyPath = kKeyPath) const {
        return storeSettingFile(file, keyPath, name, value);
    }

    fs::path folder;
    std::string file;
};

void expectValue(const std::optional<SettingValue>& got, const SettingValue& want) {
    // A fatal assertion leaves only this helper, which guards the dereferences below; the calling
    // test goes on.
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->type, want.type);
    EXPECT_EQ(got->bytes, want.bytes);
}

TEST_F(SettingsFile, EveryTypeComesBackAsStored) {
    struct Case {
        SettingValue value;
        std::string line;  // as an export writes it; empty where only the round trip counts
    };
    // A string or DWORD gets its short form only if its bytes fit it. "0" with its terminator is
    // written quoted and the terminator comes back on reading, whereas a string of no bytes at all
    // needs hex(1), since "" would read back with a terminator. A DWORD of two bytes becomes
    // hex(4):01,02. The type number in brackets is itself hexadecimal, so type 11 is written as
    // hex(b).
    const std::vector<Case> cases = {
        {{kRegDword, dword(0)}, "\"v\"=dword:00000000\n"},
        {{kRegDword, dword(0xA1B2C3D4)}, "\"v\"=dword:a1b2c3d4\n"},
        {{kRegSz, "0\0"s}, "\"v\"=\"0\"\n"},
        {{kRegSz, "C:\\Pfad \"zwei\" \xC3\xA9\0"s}, "\"v\"=\"C:\\\\Pfad \\\"zwei\\\" \xC3\xA9\"\n"},
        {{kRegSz, ""s}, "\"v\"=hex(1):\n"},
        {{kRegSz, "no terminator"s}, ""},
        {{kRegSz, "two\nlines\0"s}, ""},
        {{kRegBinary, "\x01\x00\x00\x00"s}, "\"v\"=hex:01,00,00,00\n"},
        {{kRegBinary, ""}, "\"v\"=hex:\n"},
        {{kRegBinary, std::string(100, '\xFE')}, ""},
        {{kRegDword, "\x01\x02"s}, "\"v\"=hex(4):01,02\n"},
        {{2, "%TEMP%\0"s}, "\"v\"=hex(2):25,54,45,4d,50,25,00\n"},
        {{11, dword(7) + dword(0)}, "\"v\"=hex(b):07,00,00,00,00,00,00,00\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Starting without a file keeps the value of the round before from being found in place of
        // this one.
        fs::remove(file);
        ASSERT_TRUE(store("v", c.value));
        expectValue(query("v"), c.value);
        if (!c.line.empty()) {
            // The bracket before and the empty line after show that the value directly follows its
            // section line and is the only one there.
            EXPECT_NE(readText().find("]\n" + c.line + "\n"), std::string::npos) << readText();
        }
    }
}

TEST_F(SettingsFile, LongHexDataContinuesOnIndentedLines) {
    // Each byte takes three characters ("5a,"), so 100 bytes need about 300 and cannot fit on one
    // line of 80.
    const SettingValue value{kRegBinary, std::string(100, '\x5A')};
    ASSERT_TRUE(store("Blob", value));
    const std::string text = readText();
    EXPECT_NE(text.find(",\\\n  5a,"), std::string::npos) << text;
    std::istringstream lines(text);
    // getline removes only the line end, so the limit of 80 includes the continuing backslash.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST_F(SettingsFile, AFirstWriteCreatesThePrivateFolderAndEveryKeyOfThePath) {
    ASSERT_TRUE(store("ShowCard", {kRegDword, dword(0)}));
    // Each key on the path gets a section of its own, parents first, and only the last one holds a
    // value.
    EXPECT_EQ(readText(),
              "REGEDIT4\n\n"
              "[HKEY_CURRENT_USER\\Software]\n\n"
              "[HKEY_CURRENT_USER\\Software\\Kelvodyne]\n\n"
              "[HKEY_CURRENT_USER\\Software\\Kelvodyne\\Tarvik]\n\n"
              "[HKEY_CURRENT_USER\\Software\\Kelvodyne\\Tarvik\\TARVIKMON]\n"
              "\"ShowCard\"=dword:00000000\n\n");
    struct stat info {};
    ASSERT_EQ(::stat(fs::path(file).parent_path().c_str(), &info), 0);
    // The mask drops the file type bits that stat returns along with the permissions; what is left
    // must admit the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The temporary file of the atomic replace is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(file).parent_path()), fs::directory_iterator()), 1);
}

TEST_F(SettingsFile, AWriteKeepsEverythingElseInItsPlace) {
    // The text has a gap, as the parent key of the TARVIKMON section is absent. It also holds a
    // value name in another case and a value of a type that the writes below do not use.
    writeText(
        "REGEDIT4\n\n"
        "[HKEY_CURRENT_USER\\Software]\n\n"
        "[HKEY_CURRENT_USER\\Software\\Kelvodyne]\n"
        "@=\"maker\"\n\n"
        "[HKEY_CURRENT_USER\\Software\\Kelvodyne\\Tarvik\\TARVIKMON]\n"
        "\"First\"=\"a\"\n"
        "\"showcard\"=dword:00000001\n"
        "\"Last\"=hex:01,02\n\n"
        "[HKEY_CURRENT_USER\\Software\\Zeta]\n"
        "\"z\"=hex(7):41,00,00,00\n\n");
    // The three writes cover the three ways in: replace a value where it stands, add one at the
    // end of an existing section, and add a new key.
    ASSERT_TRUE(store("ShowCard", {kRegDword, dword(0)}));
    ASSERT_TRUE(store("Extra", {kRegSz, "x\0"s}));
    ASSERT_TRUE(store("n", {kRegDword, dword(2)}, "Software\\Kelvodyne\\Tarvik\\Other"));
    // "showcard" keeps its place and spelling. The absent parent section now stands before its
    // child, and the new key follows its sibling although "Other" sorts before it, ahead of the
    // unrelated Zeta section.
    EXPECT_EQ(readText(),
              "REGEDIT4\n\n"
              "[HKEY_CURRENT_USER\\Software]\n\n"
              "[HKEY_CURRENT_USER\\Software\\Kelvodyne]\n"
              "@=\"maker\"\n\n"
              "[HKEY_CURRENT_USER\\Software\\Kelvodyne\\Tarvik]\n\n"
              "[HKEY_CURRENT_USER\\Software\\Kelvodyne\\Tarvik\\TARVIKMON]\n"
              "\"First\"=\"a\"\n"
              "\"showcard\"=dword:00000000\n"
              "\"Last\"=hex:01,02\n"
              "\"Extra\"=\"x\"\n\n"
              "[HKEY_CURRENT_USER\\Software\\Kelvodyne\\Tarvik\\Other]\n"
              "\"n\"=dword:00000002\n\n"
              "[HKEY_CURRENT_USER\\Software\\Zeta]\n"
              "\"z\"=hex(7):41,00,00,00\n\n");
}

TEST_F(SettingsFile, AWriteOfAnotherTypeReplacesTheValue) {
    ASSERT_TRUE(store("ShowCard", {kRegSz, "0\0"s}));
    ASSERT_TRUE(store("ShowCard", {kRegDword, dword(1)}));
    // Type and bytes must both come from the second write: a line of the old type left in front
    // could still answer the query.
    expectValue(query("ShowCard"), {kRegDword, dword(1)});
}

TEST_F(SettingsFile, ReadsAFileWrittenByHandWithCrLf) {
    // The same key appears in two sections that differ in case, and values of both must be found.
    // The dword with one digit, the spaces after it and the continuation lines indented by spaces
    // or a tab are forms that a person might type.
    writeText(
        "REGEDIT4\r\n\r\n"
        "[hkey_current_user\\software\\kelvodyne\\tarvik\\tarvikmon]\r\n"
        "@=\"default\"\r\n"
        "\"ShowCard\"=dword:0000000A\r\n"
        "\"Short\"=dword:5   \r\n"
        "\"Say \\\"hi\\\"\"=\"back\\\\slash\"\r\n"
        "\"Wrapped\"=hex:01,02,\\\r\n"
        "  03,\\\r\n"
        "\t04\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\Kelvodyne\\Tarvik\\TARVIKMON]\r\n"
        "\"Later\"=hex(0):\r\n");
    struct Case {
        const char* keyPath;
        const char* name;
        std::optional<SettingValue> want;
    };
    // Key and value names match in any case, and the empty name asks for the default value,
    // written as @. "Later" comes from the second section, with type 0 and no bytes. ShowCard is
    // missing under the parent key because a query does not look into subkeys.
    const std::vector<Case> cases = {
        {kKeyPath, "showcard", SettingValue{kRegDword, dword(10)}},
        {"SOFTWARE\\Kelvodyne\\Tarvik\\TarvikMon", "SHOWCARD", SettingValue{kRegDword, dword(10)}},
        {kKeyPath, "", SettingValue{kRegSz, "default\0"s}},
        {kKeyPath, "Short", SettingValue{kRegDword, dword(5)}},
        {kKeyPath, "say \"HI\"", SettingValue{kRegSz, "back\\slash\0"s}},
        {kKeyPath, "Wrapped", SettingValue{kRegBinary, "\x01\x02\x03\x04"s}},
        {kKeyPath, "Later", SettingValue{0, ""}},
        {kKeyPath, "Missing", std::nullopt},
        {"Software\\Kelvodyne\\Tarvik", "ShowCard", std::nullopt},
        {"Software\\Other", "ShowCard", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keyPath) + " / " + c.name);
        const auto got = query(c.name, c.keyPath);
        if (c.want) {
            expectValue(got, *c.want);
        } else {
            EXPECT_FALSE(got.has_value());
        }
    }
}

TEST_F(SettingsFile, AValueNameKeepsItsCaseWhenRewritten) {
    ASSERT_TRUE(store("ShowCard", {kRegDword, dword(1)}));
    ASSERT_TRUE(store("SHOWCARD", {kRegDword, dword(0)}));
    expectValue(query("showCard"), {kRegDword, dword(0)});
    const std::string text = readText();
    EXPECT_NE(text.find("\"ShowCard\"=dword:00000000\n"), std::string::npos) << text;
    // With the second spelling absent, the write must have changed the existing line and not added
    // one beside it.
    EXPECT_EQ(text.find("SHOWCARD"), std::string::npos) << text;
}

TEST_F(SettingsFile, AMissingFileReadsAsMissing) {
    EXPECT_FALSE(query("ShowCard").has_value());
    // An empty path is what settingsFilePath returns when it has no base directory, so both calls
    // must report failure for it.
    EXPECT_FALSE(querySettingFile("", kKeyPath, "ShowCard").has_value());
    EXPECT_FALSE(storeSettingFile("", kKeyPath, "ShowCard", {kRegDword, dword(0)}));
}

// Every line of the original, in its order, each byte for byte.
void expectLinesKept(const std::string& original, const std::string& written) {
    std::size_t from = 0;
    for (std::size_t start = 0; start < original.size();) {
        // A last line without a line end makes find return npos, and the smaller value then stands
        // for the last byte. In "a\nb" the second line starts at 2, min gives 2 and `end` is 3,
        // the size of the text.
        const std::size_t end = std::min(original.find('\n', start), original.size() - 1) + 1;
        const std::string line = original.substr(start, end - start);
        // The search goes on behind the previous match, so a changed order fails and two equal
        // lines need two places. Lines that the write added in between are allowed.
        const std::size_t at = written.find(line, from);
        ASSERT_NE(at, std::string::npos) << "lost: " << line;
        from = at + line.size();
        start = end;
    }
}

// Whatever the file holds, the values it can read are read and a write loses nothing.
TEST_F(SettingsFile, ReadsWhatItCanAndAWriteKeepsEveryLineItCouldNotParse) {
    const std::string key = "[HKEY_CURRENT_USER\\Software\\Kelvodyne\\Tarvik\\TARVIKMON]\n";
    const std::string good = "\"ShowCard\"=dword:00000000\n";
    const std::string v4 = "REGEDIT4\n\n";
    struct Case {
        std::string text;
        bool readsZero;  // ShowCard reads as 0, else as missing
    };
    // Lines with a missing quote, a bad digit or nine digits in a dword are no values, yet they
    // must not hide the good line near them. In the last three cases ShowCard is missing for a
    // reason: it stands before any key, a later "=-" deletes it, or its section line deletes the
    // key.
    const std::vector<Case> cases = {
        {"", false},
        {"\n", false},
        {"\r\n", false},
        {"\xEF\xBB\xBF" + v4 + key + good, true},
        {v4 + "; a comment\n" + key + "  ; another\n" + good, true},
        {"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Kelvodyne\\Tarvik\\TARVIKMON]\r\n"
         "\"ShowCard\"=dword:00000000\r\n",
         true},
        {"REGEDIT5\n\n" + key + good, true},
        {v4 + key + "ShowCard=dword:00000001\n" + good + "ShowCard=dword:00000001\n", true},
        {v4 + key + "\"Bad\"=\"a\\tb\"\n" + good + "\"Open\"=\"abc\n", true},
        {v4 + key + "\"Long\"=dword:000000001\n\"NotHex\"=dword:0000000g\n" + good, true},
        {v4 + key + "\"Odd\"=hex:1,02\n\"Trailing\"=hex:01,\n\"Type\"=hex(x):01\n" + good, true},
        {v4 + key + good + "\"Space\" = dword:00000001\n\"Cut\"=hex:01,\\\n", true},
        {v4 + "[]\n[HKEY_CURRENT_USER\\Software\n" + key + good, true},
        {v4 + key + good + "no line end", true},
        {v4 + good + key, false},
        {v4 + key + good + "\"ShowCard\"=-\n", false},
        {v4 + "[-HKEY_CURRENT_USER\\Software\\Kelvodyne\\Tarvik\\TARVIKMON]\n" + good, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatDocument(parseDocument(c.text)), c.text) << "read and written unchanged, byte for byte";
        writeText(c.text);
        // Taken before the write, so that the check after it can show that adding another value
        // made ShowCard neither appear nor vanish.
        const auto before = query("ShowCard");
        if (c.readsZero) {
            expectValue(before, {kRegDword, dword(0)});
        } else {
            EXPECT_FALSE(before.has_value());
        }
        ASSERT_TRUE(store("Other", {kRegDword, dword(7)}));
        const std::string written = readText();
        expectLinesKept(c.text, written);
        expectValue(query("Other"), {kRegDword, dword(7)});
        EXPECT_EQ(query("ShowCard").has_value(), before.has_value()) << written;
        // A file that was empty or began with a blank line must have been given a header in front
        // of its old content.
        EXPECT_EQ(parseDocument(written).lines.front().kind, LineKind::Header) << "regedit can import it";
    }
}

// Version 5.00 as regedit saves it: UTF-16LE with a BOM and CR LF.
TEST_F(SettingsFile, AVersion5FileInUtf16StaysUtf16AndKeepsWhatItCannotRead) {
    // Copies each code unit low byte first behind the FF FE mark and does not check surrogates, so
    // that broken text can be built too.
    const auto utf16 = [](const std::u16string& text) {
        std::string bytes = "\xFF\xFE";
        for (const char16_t c : text) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
        return bytes;
    };
    const std::u16string head = u"Windows Registry Editor Version 5.00\r\n\r\n"
                                u"[HKEY_CURRENT_USER\\Software\\Kelvodyne\\Tarvik\\TARVIKMON]\r\n"
                                u"\"Gr\u00F6\u00DFe\"=\"\u65E5\u672C\"\r\n";
    // Half of a surrogate pair has no valid UTF-8 form, so this line survives only if its original
    // bytes are kept.
    const std::u16string loneSurrogate = u"\"Broken\"=\"\xD800\"\r\n";
    const std::u16string showCard = u"\"ShowCard\"=dword:00000000\r\n\r\n";
    const std::string text = utf16(head + loneSurrogate + showCard);
    EXPECT_EQ(formatDocument(parseDocument(text)), text);
    writeText(text);
    expectValue(query("ShowCard"), {kRegDword, dword(0)});
    // Case folding turns the sharp s into "ss", which is why the two spellings match although
    // their lengths differ. The text comes back as UTF-8 with its terminator.
    expectValue(query("GR\u00D6SSE"), {kRegSz, "\u65E5\u672C\0"s});  // names fold case beyond ASCII

    ASSERT_TRUE(store("ShowCard", {kRegDword, dword(1)}));
    ASSERT_TRUE(store("New", {kRegSz, "\u00E9\0"s}));
    // The changed value stays in place, the new one goes before the closing empty line, and both
    // are written in UTF-16 with CR LF like the rest.
    EXPECT_EQ(readText(), utf16(head + loneSurrogate + u"\"ShowCard\"=dword:00000001\r\n\"New\"=\"\u00E9\"\r\n\r\n"));
    expectValue(query("ShowCard"), {kRegDword, dword(1)});
    expectValue(query("new"), {kRegSz, "\u00E9\0"s});

    // Cut in the middle of a unit: the lines added after it stay in step.
    const std::string cut = utf16(u"Windows Registry Editor Version 5.00\r\n\r\nx") + "y";
    writeText(cut);
    ASSERT_TRUE(store("ShowCard", {kRegDword, dword(0)}));
    EXPECT_TRUE(readText().starts_with(cut));
    expectValue(query("ShowCard"), {kRegDword, dword(0)});
}

// A UTF-16 file cut in the middle of a code unit (found by fuzzing): what a
// write adds after the stray byte is still read back.
TEST_F(SettingsFile, AUtf16FileCutMidUnitStillReadsWhatAWriteAdds) {
    // The mark and half a code unit, the smallest such file; the s suffix keeps the zero byte in
    // the string.
    writeText("\xFF\xFE\x00"s);
    ASSERT_TRUE(store("ShowCard", {kRegDword, dword(0)}));
    expectValue(query("ShowCard"), {kRegDword, dword(0)});
    EXPECT_EQ(readText().substr(0, 2), "\xFF\xFE"s);
}

// A writer killed at any moment leaves the old file or the new one, and no
// temporary file that stays for ever.
TEST_F(SettingsFile, AWriterKilledMidWriteLeavesNoTemporaryFileBehind) {
    // A complete file exists before the first kill, so each round can insist on finding a value.
    ASSERT_TRUE(store("ShowCard", {kRegDword, dword(0)}));
    // 20000 bytes make about 60000 characters of hex text, so a rewrite takes longer and the kill
    // is more likely to land inside one.
    ASSERT_TRUE(store("Padding", {kRegBinary, std::string(20000, '\x5A')}));
    for (int round = 0; round < 30; ++round) {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The child never leaves this loop, so it ends only by the signal and runs none of the
            // test framework's code.
            for (std::uint32_t i = 0;; ++i) store("ShowCard", {kRegDword, dword(i & 1)});
        }
        // The product is taken before the remainder, so the wait moves between 200 and 5199
        // microseconds: round 5 gives 5185 and round 6 gives 1182.
        std::this_thread::sleep_for(std::chrono::microseconds(200 + 997 * round % 5000));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        // The writer has been waited for, so nothing else touches the file while it is read.
        ASSERT_TRUE(query("ShowCard").has_value()) << "round " << round;
    }
    // The folder is listed only after one more complete write, so the check is on what remains
    // once a later store has succeeded.
    ASSERT_TRUE(store("ShowCard", {kRegDword, dword(1)}));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"user.reg"});
}

TEST_F(SettingsFile, AFileThatCannotBeReadIsLeftAlone) {
    fs::create_directories(file);  // a folder where the file should be
    EXPECT_FALSE(query("ShowCard").has_value());
    // A failed read must not pass for a missing file, which the store would answer by creating a
    // new one.
    EXPECT_FALSE(store("ShowCard", {kRegDword, dword(1)}));
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(SettingsFile, AWriteThatCannotHappenSaysSo) {
    // No folder can be made below a plain file, not even by root, whom missing permissions would
    // not stop.
    std::ofstream(folder / "plain");
    EXPECT_FALSE(storeSettingFile((folder / "plain" / "Kelvodyne" / "user.reg").string(), kKeyPath, "ShowCard",
                                  {kRegDword, dword(1)}));
}

TEST_F(SettingsFile, RefusesNamesThatTheFileCannotHold) {
    struct Case {
        std::string keyPath, name;
    };
    // The backslash separates keys, so a doubled, leading or trailing one would make a key with an
    // empty name. A line end in a name would split its line in the file, and the rest would be
    // read as a line of its own.
    const std::vector<Case> cases = {
        {"Software\\\\Kelvodyne", "ShowCard"},
        {"Software\\Kelvodyne\\", "ShowCard"},
        {"\\Software", "ShowCard"},
        {"Software\nKelvodyne", "ShowCard"},
        {kKeyPath, "Show\nCard"},
        {kKeyPath, "Show\rCard"},
        {kKeyPath, "Show\0Card"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyPath + " / " + c.name);
        EXPECT_FALSE(store(c.name, {kRegDword, dword(1)}, c.keyPath));
        // The refusal has to come before anything is written: not even a file with only a header
        // may appear.
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(SettingsFile, TheRootKeyHoldsValuesToo) {
    // An empty key path is valid, unlike an empty part within a path, and stands for
    // HKEY_CURRENT_USER itself.
    ASSERT_TRUE(store("Top", {kRegDword, dword(3)}, ""));
    expectValue(query("top", ""), {kRegDword, dword(3)});
    EXPECT_EQ(readText(), "REGEDIT4\n\n[HKEY_CURRENT_USER]\n\"Top\"=dword:00000003\n\n");
}

class SettingsFilePath : public ::testing::Test {
protected:
    void TearDown() override {
        restore("HOME", home);
        restore("XDG_CONFIG_HOME", xdg);
    }
    // Copies the value, because the text that getenv points to may change once the variable is set
    // again.
    static std::optional<std::string> saved(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    // No value unsets the variable, which is not the same as setting it to an empty text. The test
    // also uses this to set up its cases.
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Initialised when the fixture is constructed, so the values are saved before the test body
    // changes them.
    std::optional<std::string> home = saved("HOME"), xdg = saved("XDG_CONFIG_HOME");
};

TEST_F(SettingsFilePath, FollowsTheBaseDirectoryRules) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string want;
    };
    // XDG_CONFIG_HOME counts only as an absolute path; unset, empty or relative, it gives way to
    // .config below HOME. If HOME is unset or empty as well, the result is an empty path.
    const std::vector<Case> cases = {
        {"/cfg", "/home/u", "/cfg/Kelvodyne/user.reg"},
        {std::nullopt, "/home/u", "/home/u/.config/Kelvodyne/user.reg"},
        {"", "/home/u", "/home/u/.config/Kelvodyne/user.reg"},
        {"relative/cfg", "/home/u", "/home/u/.config/Kelvodyne/user.reg"},
        {"/cfg", std::nullopt, "/cfg/Kelvodyne/user.reg"},
        {std::nullopt, std::nullopt, ""},
        {"relative", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        // Both variables are set or unset for each case, so nothing carries over from the one
        // before.
        restore("XDG_CONFIG_HOME", c.xdg);
        restore("HOME", c.home);
        EXPECT_EQ(settingsFilePath(), c.want);
    }
}

}  // namespace
}  // namespace assistant::platform::posix
