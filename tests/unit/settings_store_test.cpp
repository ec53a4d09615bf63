/*
 * Checks how a number is read from and written to the settings. readRegLong gives the stored
 * number if it is a DWORD of exactly four bytes, and otherwise the fallback its caller passes;
 * writeRegLong replaces what was there, whatever its type.
 */
#include "services/settings_store.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

namespace assistant {
namespace {

constexpr const char* kKey = "Software\\Kelvodyne\\Tarvik\\TARVIKMON";

// The bytes of a number go in lowest first: {4, 3, 2, 1} is 0x01020304, and 0xFE followed by three
// 0xFF is -2.
std::string bytes(std::initializer_list<unsigned char> values) { return std::string(values.begin(), values.end()); }

TEST(SettingsStore, OnlyAFourByteNumberIsRead) {
    struct Case {
        const char* name;
        std::optional<platform::SettingValue> stored;
        std::int32_t expected;
    };
    // The fallback is 1, so a rejected zero shows up as 1; a reader that ignored type or length
    // would give 0.
    const Case cases[] = {
        {"missing", std::nullopt, 1},
        {"dword 0", platform::SettingValue{platform::kRegDword, bytes({0, 0, 0, 0})}, 0},
        {"dword 5", platform::SettingValue{platform::kRegDword, bytes({5, 0, 0, 0})}, 5},
        {"dword -2", platform::SettingValue{platform::kRegDword, bytes({0xFE, 0xFF, 0xFF, 0xFF})}, -2},
        {"dword 0x01020304", platform::SettingValue{platform::kRegDword, bytes({4, 3, 2, 1})}, 0x01020304},
        {"string \"0\"", platform::SettingValue{platform::kRegSz, "0"}, 1},
        {"binary of 4 bytes", platform::SettingValue{platform::kRegBinary, bytes({0, 0, 0, 0})}, 1},
        {"dword of 3 bytes", platform::SettingValue{platform::kRegDword, bytes({0, 0, 0})}, 1},
        {"dword of 8 bytes", platform::SettingValue{platform::kRegDword, bytes({0, 0, 0, 0, 0, 0, 0, 0})}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::FakeServices sys;
        if (c.stored) sys.storeSetting(kKey, "ShowCard", *c.stored);
        EXPECT_EQ(readRegLong(sys, "ShowCard", 1), c.expected);
    }
}

TEST(SettingsStore, AWriteStoresAFourByteNumberOverAnyOtherType) {
    testing::FakeServices sys;
    sys.storeSetting(kKey, "ShowCard", {platform::kRegSz, "0"});
    writeRegLong(sys, "ShowCard", 1);
    // Looks at the raw value because readRegLong would return 1 either way, as the number written
    // or as the fallback.
    auto stored = sys.querySetting(kKey, "ShowCard");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, platform::kRegDword);
    EXPECT_EQ(stored->bytes, bytes({1, 0, 0, 0}));

    writeRegLong(sys, "ShowCard", -2);
    EXPECT_EQ(sys.querySetting(kKey, "ShowCard")->bytes, bytes({0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(readRegLong(sys, "ShowCard", 1), -2);
}

}  // namespace
}  // namespace assistant
