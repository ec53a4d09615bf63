// One suite for the two desktop programs on a private X server: each case is a
// TYPED_TEST of DesktopSuite and runs on the Linux desktop program (Qt on Xvfb)
// and, where a Windows build folder is given, on the Windows program under Wine,
// with the same clicks, keys and expectations. What one program alone shows (a
// scale of Qt's, the installers, the Japanese faces) stays in tests/e2e and
// tests/e2e_windows; a case that must differ asks the program's traits.
//
// Adding a case: TYPED_TEST(DesktopSuite, WhatTheUserSees) { ... } in a file of
// this folder, with `TYPED_TEST_SUITE(DesktopSuite, DesktopPrograms, DesktopNames);`
// once in that file; use `this->` for the fixture (launch, waitWindow, clickControl,
// x->pressKeys, waitTrace ...).
#pragma once

#include "e2e/desktop_fixture.h"
#ifdef ASSISTANT_WINDOWS_EXE
#include "e2e_windows/wine_fixture.h"
#endif

#include <cstdlib>
#include <optional>
#include <string>

namespace assistant::testing {

// The Linux desktop program: settings in its settings file.
class LinuxDesktop : public DesktopFixture {
public:
    static constexpr const char* kName = "desktop";
    static constexpr bool kTickShowsInScreenshots = true;

protected:
    LinuxDesktop() : DesktopFixture(kScaleOne, true) {}
    // The stored ShowCard number, or nothing while none is stored.
    std::optional<long> storedShowCard() {
        const std::string text = readWhole(root / "config" / "Kelvodyne" / "user.reg");
        const std::string key = "\"ShowCard\"=dword:";
        const std::size_t at = text.find(key);
        if (at == std::string::npos) return std::nullopt;
        return std::strtol(text.c_str() + at + key.size(), nullptr, 16);
    }
};

#ifdef ASSISTANT_WINDOWS_EXE
// The Windows program under Wine: settings in the registry of the test's own prefix.
class WindowsDesktop : public WineFixture {
public:
    static constexpr const char* kName = "windows";
    // Wine's tick is too thin to tell by brightness.
    static constexpr bool kTickShowsInScreenshots = false;

protected:
    WindowsDesktop() : WineFixture(kScaleOne, true) {}
    std::optional<long> storedShowCard() {
        const std::optional<std::string> value = registryValue("Software\\Kelvodyne\\Tarvik\\TARVIKMON", "ShowCard");
        if (!value) return std::nullopt;
        return std::strtol(value->c_str(), nullptr, 16);
    }
};
#endif

template <class Program>
class DesktopSuite : public Program {
protected:
    static ConditionEntry condition(const std::string& code) { return Program::conditionOf(Program::content(), code); }
};

#ifdef ASSISTANT_WINDOWS_EXE
using DesktopPrograms = ::testing::Types<LinuxDesktop, WindowsDesktop>;
#else
using DesktopPrograms = ::testing::Types<LinuxDesktop>;
#endif

struct DesktopNames {
    template <class Program>
    static std::string GetName(int) {
        return Program::kName;
    }
};

}  // namespace assistant::testing
