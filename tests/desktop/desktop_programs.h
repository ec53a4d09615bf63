// One suite for the two desktop programs on a private X server: each case is a
// TYPED_TEST and runs on the Linux desktop program (Qt on Xvfb) and, where a
// Windows build folder is given, on the Windows program under Wine, with the
// same clicks, keys and expectations. What one program alone has (the
// installers, the Wine prefix, Wayland, the screen reader's bus, the Debian
// package) stays in tests/e2e and tests/e2e_windows.
//
// What the two programs do differently to reach the same state lies here, in
// the fixtures: how a program is started at a scale, in a locale or under a
// colour theme, where it keeps its settings, how its fonts are checked. A case
// that must differ asks the program's traits (kTickShowsInScreenshots ...).
//
// Adding a case: TYPED_TEST(DesktopSuite, WhatTheUserSees) { ... } in a file of
// this folder, with `TYPED_TEST_SUITE(DesktopSuite, DesktopPrograms, DesktopNames);`
// once in that file; use `this->` for the fixture (launch, waitWindow, clickControl,
// x->pressKeys, waitTrace ...). A case over values (scales, themes, languages)
// makes a type of each program and value (see geometry_test.cpp) and lists
// them with ForEachProgram.
#pragma once

#include "e2e/accessibility_bus.h"
#include "e2e/desktop_fixture.h"
#ifdef ASSISTANT_WINDOWS_EXE
#include "e2e_windows/wine_fixture.h"
#endif

#include "assistant_languages.h"

#include <optional>
#include <string>

namespace assistant::testing {

// The folder of a language's sources: its content file and help in UTF-8.
std::filesystem::path sourcesOf(const ShippedLanguage& language);

// A screen reader's ear for alerts, started before the program: a process that
// writes "listening" first, then one line per alert heard, ROLE|NAME.
pid_t startAlertListener(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                         const std::filesystem::path& heard);
// The names of the alerts that the lines of `heard` with this role give, in order.
std::vector<std::string> alertNamesIn(const std::filesystem::path& heard, const std::string& role);

// The colour themes a user may choose, under which every caption must still read.
enum class Theme { dark, highContrast };
const char* nameOf(Theme theme);

// The Linux desktop program: settings in its settings file, the locale from LANG,
// a theme from Qt's platform themes.
class LinuxDesktop : public DesktopFixture {
public:
    static std::string name() { return "desktop"; }
    static constexpr bool kTickShowsInScreenshots = true;
    // Why the program cannot be run in this language here, or nothing.
    static std::optional<std::string> cannotSpeak(const ShippedLanguage& language);
    // The content file and the help of the language as this build ships them.
    static std::filesystem::path contentFileOf(const ShippedLanguage& language);
    static std::filesystem::path helpFileOf(const ShippedLanguage& language);

protected:
    explicit LinuxDesktop(Scale scale = kScaleOne, std::string locale = "");
    void configureSession() override;

    // The stored ShowCard number, or nothing while none is stored.
    std::optional<long> storedShowCard();
    // Set up after SetUp, before the first start.
    void chooseTheme(Theme theme);
    // How a start is made so that expectFontsOf can look at the fonts afterwards.
    LaunchOptions watchingFonts() { return {}; }
    // The windows' fonts for the language's code page are drawn in a face of its script.
    void expectFontsOf(const ShippedLanguage& language);
    // Before the first start: a reader over AT-SPI on buses of the test's own (skips where none can be had).
    void listenForAlerts();
    std::vector<std::string> alertsHeard() const { return alertNamesIn(root / "alerts-heard.txt", "alert"); }

private:
    std::string locale_;
    std::unique_ptr<AccessibilityBus> bus_;
};

#ifdef ASSISTANT_WINDOWS_EXE
// The Windows program under Wine: settings in the registry of the test's own
// prefix, the code page from the locale Wine is started in, a theme as the
// user's system colours.
class WindowsDesktop : public WineFixture {
public:
    static std::string name() { return "windows"; }
    // Wine's tick is too thin to tell by brightness.
    static constexpr bool kTickShowsInScreenshots = false;
    static std::optional<std::string> cannotSpeak(const ShippedLanguage& language);
    static std::filesystem::path contentFileOf(const ShippedLanguage& language);
    static std::filesystem::path helpFileOf(const ShippedLanguage& language);

protected:
    explicit WindowsDesktop(Scale scale = kScaleOne, std::string locale = "en_US.UTF-8");

    std::optional<long> storedShowCard();
    void chooseTheme(Theme theme);
    LaunchOptions watchingFonts();
    void expectFontsOf(const ShippedLanguage& language);
    // Before the first start: a reader's hook on the system's alert events, in the test's prefix.
    void listenForAlerts();
    // ROLE_SYSTEM_ALERT is 8.
    std::vector<std::string> alertsHeard() const { return alertNamesIn(root / "alerts-heard.txt", "8"); }

private:
    std::filesystem::path fontLog() const { return root / "wine-fonts.log"; }
};
#endif

template <class Program>
class DesktopSuite : public Program {
protected:
    static ConditionEntry condition(const std::string& code) { return Program::conditionOf(Program::content(), code); }
};

// `Cases<Program>` (a ::testing::Types of that program's variants) for each desktop program, in one list.
template <class... Lists>
struct JoinedTypes;
template <class... A>
struct JoinedTypes<::testing::Types<A...>> {
    using type = ::testing::Types<A...>;
};
template <class... A, class... B, class... Rest>
struct JoinedTypes<::testing::Types<A...>, ::testing::Types<B...>, Rest...>
    : JoinedTypes<::testing::Types<A..., B...>, Rest...> {};

#ifdef ASSISTANT_WINDOWS_EXE
template <template <class> class Cases>
using ForEachProgram = typename JoinedTypes<Cases<LinuxDesktop>, Cases<WindowsDesktop>>::type;
using DesktopPrograms = ::testing::Types<LinuxDesktop, WindowsDesktop>;
#else
template <template <class> class Cases>
using ForEachProgram = Cases<LinuxDesktop>;
using DesktopPrograms = ::testing::Types<LinuxDesktop>;
#endif

// A program on a screen of one scale, named by both.
template <class Program, const Scale& kScale>
class AtScale : public Program {
public:
    static std::string name() { return Program::name() + "_" + kScale.name; }

protected:
    AtScale() : Program(kScale) {}
};

template <class Program>
using Scales = ::testing::Types<AtScale<Program, kScaleOne>, AtScale<Program, kScale120Dpi>, AtScale<Program, kScaleTwo>>;

struct DesktopNames {
    template <class Program>
    static std::string GetName(int) {
        return Program::name();
    }
};

}  // namespace assistant::testing
