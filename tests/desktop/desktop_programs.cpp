#include "desktop/desktop_programs.h"

#include "services/captions.h"
#include "testkit/child_process.h"
#include "testkit/wait_until.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

#include <locale.h>

namespace assistant::testing {
namespace fs = std::filesystem;

fs::path sourcesOf(const ShippedLanguage& language) {
    const std::string name = language.name;
    return fs::path(ASSISTANT_ASSETS_DIR) / (name == "en" ? "" : name);
}

const char* nameOf(Theme theme) { return theme == Theme::dark ? "dark" : "high_contrast"; }

namespace {

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

pid_t startAlertListener(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                         const fs::path& heard) {
    testkit::ChildOptions options;
    options.output = heard;
    options.errors = fs::path(heard).replace_extension(".err");
    options.noInput = true;
    options.environment = environment;
    const pid_t pid = testkit::startChild(argv, options);
    const bool listening = testkit::waitUntil(
        [&] { return contentsOf(heard).rfind("listening", 0) == 0; }, std::chrono::seconds(30));
    EXPECT_TRUE(listening) << contentsOf(heard) << contentsOf(options.errors);
    return pid;
}

std::vector<std::string> alertNamesIn(const fs::path& heard, const std::string& role) {
    std::vector<std::string> names;
    std::istringstream lines(contentsOf(heard));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // a Windows program's line end
        if (line.rfind(role + "|", 0) == 0) names.push_back(line.substr(role.size() + 1));
    }
    return names;
}

// ---- The Linux desktop program ----------------------------------------------

namespace {

constexpr const char* kPlatformThemes = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/";

// Light text on black, as high-contrast schemes have it, in qt6ct's order of the
// palette's roles (window text, button, light, midlight, dark, mid, text, bright
// text, button text, base, window, shadow, highlight, highlighted text, link,
// visited link, alternate base, none, tooltip base, tooltip text, placeholder).
constexpr const char* kHighContrastScheme =
    "#ffffffff, #ff000000, #ffffffff, #ffffffff, #ffffffff, #ffffffff, #ffffffff, #ffffff00, #ffffffff, #ff000000, "
    "#ff000000, #ffffffff, #ff1aebff, #ff000000, #ffffff00, #ff00ff00, #ff000000, #ff000000, #ff000000, #ffffffff, "
    "#ffc0c0c0";

// The family that fontconfig gives the East-Asian face of the language's code
// page, with the program's aliases; empty where the font table names no face.
const char* eastAsianFamilyOf(std::string_view language) {
    if (language == "ja") return "IPAPGothic";
    if (language == "zh_CN") return "AR PL UMing CN";
    if (language == "zh_TW") return "AR PL UMing TW";
    if (language == "ko") return "Baekmuk Gulim";
    return "";
}

}  // namespace

void LinuxDesktop::listenForAlerts() {
    if (const std::optional<std::string> why = AccessibilityBus::missing()) GTEST_SKIP() << *why;
    bus_ = std::make_unique<AccessibilityBus>(root, x->display());
    ASSERT_TRUE(bus_->started()) << readWhole(root / "session-bus.log") << readWhole(root / "accessibility-bus.log");
    for (const auto& [name, value] : testkit::variablesOf(bus_->programEnvironment())) environment[name] = value;
    started.push_back(startAlertListener(AccessibilityBus::treeCommand({"tarvikmon", "--announcements"}),
                                         testkit::environmentWith(testkit::variablesOf(bus_->clientEnvironment())),
                                         root / "alerts-heard.txt"));
}

LinuxDesktop::LinuxDesktop(Scale scale, std::string locale)
    : DesktopFixture(scale, true), locale_(std::move(locale)) {}

void LinuxDesktop::configureSession() {
    DesktopFixture::configureSession();
    if (locale_.empty()) return;
    environment["LANG"] = locale_;
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE"}) environment[variable] = "";
}

std::optional<std::string> LinuxDesktop::cannotSpeak(const ShippedLanguage& language) {
    const locale_t installed = ::newlocale(LC_ALL_MASK, language.locale, nullptr);
    if (!installed) return "no " + std::string(language.locale) + " locale (./go test makes one in LOCPATH)";
    ::freelocale(installed);
    return std::nullopt;
}

fs::path LinuxDesktop::contentFileOf(const ShippedLanguage& language) { return sourcesOf(language) / "tarvikmon.txt"; }

fs::path LinuxDesktop::helpFileOf(const ShippedLanguage& language) {
    return fs::path(ASSISTANT_BUILD_DIR) / "assets" / language.name / "Printer02.chm";
}

std::optional<long> LinuxDesktop::storedShowCard() {
    const std::string text = readWhole(root / "config" / "Kelvodyne" / "user.reg");
    const std::string key = "\"ShowCard\"=dword:";
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return std::nullopt;
    return std::strtol(text.c_str() + at + key.size(), nullptr, 16);
}

void LinuxDesktop::chooseTheme(Theme theme) {
    const char* plugin = theme == Theme::dark ? "libqgtk3.so" : "libqt6ct.so";
    if (!fs::exists(fs::path(kPlatformThemes) / plugin))
        GTEST_SKIP() << plugin << " is missing; ./go installs qt6-gtk-platformtheme and qt6ct";
    if (theme == Theme::dark) {
        environment["QT_QPA_PLATFORMTHEME"] = "gtk3";
        environment["GTK_THEME"] = "Adwaita:dark";
        return;
    }
    const fs::path config = fs::path(environment["XDG_CONFIG_HOME"]) / "qt6ct";
    fs::create_directories(config);
    const fs::path scheme = root / "high-contrast.conf";
    std::ofstream(scheme) << "[ColorScheme]\nactive_colors=" << kHighContrastScheme
                          << "\ninactive_colors=" << kHighContrastScheme << "\ndisabled_colors=" << kHighContrastScheme
                          << "\n";
    std::ofstream(config / "qt6ct.conf") << "[Appearance]\ncustom_palette=true\ncolor_scheme_path=" << scheme.string()
                                         << "\nstyle=Fusion\n";
    environment["QT_QPA_PLATFORMTHEME"] = "qt6ct";
}

void LinuxDesktop::expectFontsOf(const ShippedLanguage& language) {
    // What fontconfig makes of a pattern, with the aliases that ship with the program.
    const fs::path fonts = root / "fonts.conf";
    std::ofstream(fonts) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                            "<fontconfig>\n  <include>/etc/fonts/fonts.conf</include>\n  <include>"
                         << ASSISTANT_FONT_ALIASES << "</include>\n</fontconfig>\n";
    const auto match = [&](const std::string& pattern, const std::string& format) {
        return runTool({"fc-match", "-f", format, pattern}, {"FONTCONFIG_FILE=" + fonts.string()}).out;
    };
    platform::FontSpec font{"Arial", 0, 9.6f};
    setFontForCodePage(font, language.codePage);
    if (const std::string family = eastAsianFamilyOf(language.name); !family.empty()) {
        EXPECT_NE(match(font.face, "%{family}").find(family), std::string::npos) << font.face;
    } else {
        // No face named: the platform's choice for the script, a proportional one (spacing 0).
        const std::string script = ":lang=" + std::string(language.name).substr(0, 2);
        EXPECT_EQ(match(script, "%{spacing}"), "") << match(script, "%{family}");
    }
}

// ---- The Windows program under Wine -----------------------------------------

#ifdef ASSISTANT_WINDOWS_EXE
namespace {

// HKCU\Control Panel\Colors, "R G B".
using SystemColours = std::vector<std::pair<const char*, const char*>>;

const SystemColours kDarkColours{
    {"Window", "32 32 32"},       {"WindowText", "235 235 235"}, {"ButtonFace", "45 45 48"},
    {"ButtonText", "235 235 235"}, {"ButtonHilight", "80 80 80"}, {"ButtonLight", "70 70 70"},
    {"ButtonShadow", "20 20 20"}, {"ButtonDkShadow", "10 10 10"}, {"Hilight", "0 120 215"},
    {"HilightText", "255 255 255"}, {"GrayText", "150 150 150"}, {"InfoWindow", "45 45 48"},
    {"InfoText", "235 235 235"}};
const SystemColours kHighContrastColours{
    {"Window", "0 0 0"},           {"WindowText", "255 255 255"},   {"ButtonFace", "0 0 0"},
    {"ButtonText", "255 255 255"}, {"ButtonHilight", "255 255 255"}, {"ButtonLight", "255 255 255"},
    {"ButtonShadow", "255 255 255"}, {"ButtonDkShadow", "255 255 255"}, {"Hilight", "26 235 255"},
    {"HilightText", "0 0 0"},      {"GrayText", "63 242 63"},        {"InfoWindow", "0 0 0"},
    {"InfoText", "255 255 255"}};

// A face as Wine's font channel writes it: UTF-16, every unit past ASCII as \xxxx.
std::string wineFace(const std::string& utf8) {
    std::string written;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned code = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        for (int i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3Fu);
        at += length;
        if (code < 0x80) {
            written += static_cast<char>(code);
        } else {
            char unit[12];
            std::snprintf(unit, sizeof unit, "\\%04x", code);
            written += unit;
        }
    }
    return written;
}

}  // namespace

void WindowsDesktop::listenForAlerts() {
    std::vector<std::string> argv = launcher;
    argv.push_back(ASSISTANT_WINDOWS_ALERT_LISTENER);
    started.push_back(startAlertListener(argv, testkit::environmentWith(environment), root / "alerts-heard.txt"));
}

WindowsDesktop::WindowsDesktop(Scale scale, std::string locale) : WineFixture(scale, true, std::move(locale)) {}

std::optional<std::string> WindowsDesktop::cannotSpeak(const ShippedLanguage& language) {
    // Wine 8's Uniscribe reads past a table of Liberation Sans while it places Cyrillic
    // marks in an edit control, and the program ends with a page fault there; Windows lays
    // the same text out. The Russian texts are held on the Linux desktop program and by
    // the round trip through Windows' decoder.
    if (std::string_view(language.name) == "ru") return "Wine's Uniscribe faults on Cyrillic text in Liberation Sans";
    return std::nullopt;
}

// The Windows build ships each content file, and its help's project, contents and
// index, in the language's code page.
fs::path WindowsDesktop::contentFileOf(const ShippedLanguage& language) {
    return fs::path(ASSISTANT_BUILD_DIR) / "assets" / language.name / "windows" / "tarvikmon.txt";
}

fs::path WindowsDesktop::helpFileOf(const ShippedLanguage& language) {
    return fs::path(ASSISTANT_WINDOWS_ASSETS_DIR) / language.name / "Printer02.chm";
}

std::optional<long> WindowsDesktop::storedShowCard() {
    const std::optional<std::string> value = registryValue("Software\\Kelvodyne\\Tarvik\\TARVIKMON", "ShowCard");
    if (!value) return std::nullopt;
    return std::strtol(value->c_str(), nullptr, 16);
}

void WindowsDesktop::chooseTheme(Theme theme) {
    for (const auto& [name, value] : theme == Theme::dark ? kDarkColours : kHighContrastColours)
        ASSERT_EQ(runWine({ASSISTANT_WINE_LOADER, "reg", "add", "HKCU\\Control Panel\\Colors", "/v", name, "/t",
                           "REG_SZ", "/d", value, "/f"}),
                  0)
            << name;
}

// Wine's font channel names each font the program makes, with its character set and face.
LaunchOptions WindowsDesktop::watchingFonts() {
    environment["WINEDEBUG"] = "-all,trace+font";
    return {.folder = {}, .errors = fontLog()};
}

void WindowsDesktop::expectFontsOf(const ShippedLanguage& language) {
    // The title's font as the table makes it for this code page (English: as designed).
    platform::FontSpec font{"Arial", 0, 14.4f};
    if (std::string_view(language.name) != "en") setFontForCodePage(font, language.codePage);
    const std::regex made("NtGdiHfontCreate \\([-0-9 ]* " + std::to_string(font.charset) + "\\) L\"" +
                          std::regex_replace(wineFace(font.face), std::regex(R"(\\)"), R"(\\)") + "\"");
    EXPECT_TRUE(std::regex_search(readWhole(fontLog()), made))
        << "charset " << font.charset << ", face " << font.face << "; see " << fontLog();
}
#endif

}  // namespace assistant::testing
