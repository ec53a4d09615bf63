#include "platform/posix/settings_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace assistant::platform::posix {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr const char* kKeyPath = "Software\\Kelvodyne\\Tarvik\\TARVIKMON";

std::string dword(std::uint32_t number) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((number >> shift) & 0xFF);
    return bytes;
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "settings-file-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = (folder / "Kelvodyne" / "user.reg").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    void writeText(const std::string& text) {
        fs::create_directories(fs::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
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
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->type, want.type);
    EXPECT_EQ(got->bytes, want.bytes);
}

TEST_F(SettingsFile, EveryTypeComesBackAsStored) {
    struct Case {
        SettingValue value;
        std::string line;  // as an export writes it; empty where only the round trip counts
    };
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
        fs::remove(file);
        ASSERT_TRUE(store("v", c.value));
        expectValue(query("v"), c.value);
        if (!c.line.empty()) {
            EXPECT_NE(readText().find("]\n" + c.line + "\n"), std::string::npos) << readText();
        }
    }
}

TEST_F(SettingsFile, LongHexDataContinuesOnIndentedLines) {
    const SettingValue value{kRegBinary, std::string(100, '\x5A')};
    ASSERT_TRUE(store("Blob", value));
    const std::string text = readText();
    EXPECT_NE(text.find(",\\\n  5a,"), std::string::npos) << text;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST_F(SettingsFile, AFirstWriteCreatesThePrivateFolderAndEveryKeyOfThePath) {
    ASSERT_TRUE(store("ShowCard", {kRegDword, dword(0)}));
    EXPECT_EQ(readText(),
              "REGEDIT4\n\n"
              "[HKEY_CURRENT_USER\\Software]\n\n"
              "[HKEY_CURRENT_USER\\Software\\Kelvodyne]\n\n"
              "[HKEY_CURRENT_USER\\Software\\Kelvodyne\\Tarvik]\n\n"
              "[HKEY_CURRENT_USER\\Software\\Kelvodyne\\Tarvik\\TARVIKMON]\n"
              "\"ShowCard\"=dword:00000000\n\n");
    struct stat info {};
    ASSERT_EQ(::stat(fs::path(file).parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The temporary file of the atomic replace is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(file).parent_path()), fs::directory_iterator()), 1);
}

TEST_F(SettingsFile, AWriteKeepsEverythingElseInItsPlace) {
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
    ASSERT_TRUE(store("ShowCard", {kRegDword, dword(0)}));
    ASSERT_TRUE(store("Extra", {kRegSz, "x\0"s}));
    ASSERT_TRUE(store("n", {kRegDword, dword(2)}, "Software\\Kelvodyne\\Tarvik\\Other"));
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
    expectValue(query("ShowCard"), {kRegDword, dword(1)});
}

TEST_F(SettingsFile, ReadsAFileWrittenByHandWithCrLf) {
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
    EXPECT_EQ(text.find("SHOWCARD"), std::string::npos) << text;
}

TEST_F(SettingsFile, AMissingFileReadsAsMissing) {
    EXPECT_FALSE(query("ShowCard").has_value());
    EXPECT_FALSE(querySettingFile("", kKeyPath, "ShowCard").has_value());
    EXPECT_FALSE(storeSettingFile("", kKeyPath, "ShowCard", {kRegDword, dword(0)}));
}

TEST_F(SettingsFile, AMalformedFileReadsAsMissingAndIsNeverOverwritten) {
    const std::string key = "[HKEY_CURRENT_USER\\Software\\Kelvodyne\\Tarvik\\TARVIKMON]\n";
    const std::string good = "\"ShowCard\"=dword:00000000\n";
    const std::vector<std::string> cases = {
        "",
        "REGEDIT5\n\n" + key + good,
        "Windows Registry Editor Version 5.00\n\n" + key + good,
        "REGEDIT4\n\n" + good + key,
        "REGEDIT4\n\n" + key + good + "ShowCard=dword:00000000\n",
        "REGEDIT4\n\n" + key + good + "; a comment\n",
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\n" + key + good,
        "REGEDIT4\n\n" + key + good + "\"Bad\"=\"a\\tb\"\n",
        "REGEDIT4\n\n" + key + good + "\"Open\"=\"abc\n",
        "REGEDIT4\n\n" + key + good + "\"Gone\"=-\n",
        "REGEDIT4\n\n" + key + good + "\"Long\"=dword:000000001\n",
        "REGEDIT4\n\n" + key + good + "\"NotHex\"=dword:0000000g\n",
        "REGEDIT4\n\n" + key + good + "\"Odd\"=hex:1,02\n",
        "REGEDIT4\n\n" + key + good + "\"Trailing\"=hex:01,\n",
        "REGEDIT4\n\n" + key + good + "\"Type\"=hex(x):01\n",
        "REGEDIT4\n\n" + key + good + "\"Cut\"=hex:01,\\\n",
        "REGEDIT4\n\n" + key + good + "\"Space\" = dword:00000001\n",
        "REGEDIT4\n\n[]\n" + key + good,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        writeText(text);
        EXPECT_FALSE(query("ShowCard").has_value());
        EXPECT_FALSE(store("ShowCard", {kRegDword, dword(1)}));
        EXPECT_EQ(readText(), text);
    }
}

TEST_F(SettingsFile, AFileThatCannotBeReadIsLeftAlone) {
    fs::create_directories(file);  // a folder where the file should be
    EXPECT_FALSE(query("ShowCard").has_value());
    EXPECT_FALSE(store("ShowCard", {kRegDword, dword(1)}));
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(SettingsFile, AWriteThatCannotHappenSaysSo) {
    std::ofstream(folder / "plain");
    EXPECT_FALSE(storeSettingFile((folder / "plain" / "Kelvodyne" / "user.reg").string(), kKeyPath, "ShowCard",
                                  {kRegDword, dword(1)}));
}

TEST_F(SettingsFile, RefusesNamesThatTheFileCannotHold) {
    struct Case {
        std::string keyPath, name;
    };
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
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(SettingsFile, TheRootKeyHoldsValuesToo) {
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
    static std::optional<std::string> saved(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    std::optional<std::string> home = saved("HOME"), xdg = saved("XDG_CONFIG_HOME");
};

TEST_F(SettingsFilePath, FollowsTheBaseDirectoryRules) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string want;
    };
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
        restore("XDG_CONFIG_HOME", c.xdg);
        restore("HOME", c.home);
        EXPECT_EQ(settingsFilePath(), c.want);
    }
}

}  // namespace
}  // namespace assistant::platform::posix
