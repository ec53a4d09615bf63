/*
 * Measures how strongly each visible caption stands out in a screenshot and words the weak ones
 * for a failure message. Each text-bearing control's design rectangle is mapped to screen pixels,
 * that area is cropped out with ImageMagick's convert, and the best contrast against its commonest
 * colour becomes the ratio. The polling function repeats this on fresh screenshots until two
 * rounds agree or time runs out, then filters the last round by the minimum. A ratio of 1.0 means
 * no ink was found, whether the area is blank, has no size or could not be read.
 */
#include "caption_contrast.h"

#include "platform/colour_pairs.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <thread>

namespace assistant::testing {
namespace {

// Control rectangles are in twips: 120 of them are 10 design pixels, or 20 device pixels at scale
// 2.
constexpr double kTwipsPerPixel = 12.0;

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

// The part of a control that holds its text and none of its frame: a button's
// face, a box's inside left of its scroll bar, a list's first rows.
Area textArea(const platform::ControlDesign& control, const XWindow& window, double scale) {
    const auto pixels = [&](int twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel * scale)); };
    Area area{window.x + pixels(control.rect.left), window.y + pixels(control.rect.top), pixels(control.rect.width),
              pixels(control.rect.height)};
    // The inset grows with the scale, as the frame does: at scale 2 a button loses 8 pixels on
    // each side, 16 of its width. A control too small for that ends with a size of zero or less,
    // which contrastOf answers with 1.0.
    const int inset = static_cast<int>(std::lround((control.kind == platform::ControlKind::Label ? 1 : 4) * scale));
    area.x += inset;
    area.y += inset;
    area.width -= 2 * inset;
    area.height -= 2 * inset;
    if (control.kind == platform::ControlKind::TextBox) area.width = area.width * 2 / 3;
    if (control.kind == platform::ControlKind::ListBox) area.height = area.height * 2 / 5;
    return area;
}

bool showsCaption(const platform::ControlDesign& control) {
    using platform::ControlKind;
    const bool textKind = control.kind == ControlKind::Label || control.kind == ControlKind::Button ||
                          control.kind == ControlKind::TextBox || control.kind == ControlKind::ListBox;
    return textKind && control.visible;
}

double contrastOf(const std::filesystem::path& shot, const Area& area) {
    if (area.width <= 0 || area.height <= 0) return 1.0;
    const std::string crop = std::to_string(area.width) + "x" + std::to_string(area.height) + "+" +
                             std::to_string(area.x) + "+" + std::to_string(area.y);
    const ToolResult raw = runTool({"convert", shot.string(), "-crop", crop, "+repage", "-depth", "8", "rgb:-"});
    if (raw.status != 0 || raw.out.size() < 3) return 1.0;
    std::map<unsigned, int> counts;
    std::vector<platform::Rgb> pixels;
    for (std::size_t i = 0; i + 2 < raw.out.size(); i += 3) {
        const platform::Rgb pixel{static_cast<std::uint8_t>(raw.out[i]), static_cast<std::uint8_t>(raw.out[i + 1]),
                                  static_cast<std::uint8_t>(raw.out[i + 2])};
        pixels.push_back(pixel);
        ++counts[(pixel.r << 16u) | (pixel.g << 8u) | pixel.b];
    }
    // The size check above leaves at least one pixel counted, so there is an entry to dereference.
    // On a tie the lowest packed colour wins, because the map is sorted and max_element keeps the
    // first maximum.
    const unsigned common =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    const platform::Rgb background{static_cast<std::uint8_t>(common >> 16u), static_cast<std::uint8_t>(common >> 8u),
                                   static_cast<std::uint8_t>(common)};
    double best = 1.0;
    for (const platform::Rgb& pixel : pixels) best = std::max(best, platform::contrastRatio(pixel, background));
    return best;
}

}  // namespace

std::vector<CaptionContrast> captionContrasts(const std::filesystem::path& shot, const XWindow& window,
                                              const platform::WindowDesign& design, double scale) {
    std::vector<CaptionContrast> found;
    for (const platform::ControlDesign& control : design.controls)
        if (showsCaption(control)) found.push_back({control.name, contrastOf(shot, textArea(control, window, scale))});
    return found;
}

std::string captionsBelow(const std::vector<CaptionContrast>& contrasts, double minimum) {
    std::string text;
    for (const CaptionContrast& caption : contrasts)
        if (caption.ratio < minimum) {
            // The comparison uses the unrounded ratio, so 4.496 against a minimum of 4.5 is listed
            // although it prints as 4.50:1.
            char ratio[32];
            std::snprintf(ratio, sizeof ratio, " %.2f:1", caption.ratio);
            text += (text.empty() ? "" : ", ") + caption.control + ratio;
        }
    return text;
}

}  // namespace assistant::testing

namespace assistant::testing {

std::string unreadableCaptions(const std::function<std::filesystem::path()>& shoot, const XWindow& window,
                               const platform::WindowDesign& design, double scale, double minimum) {
    const auto same = [](const std::vector<CaptionContrast>& a, const std::vector<CaptionContrast>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const auto& x, const auto& y) { return x.control == y.control && x.ratio == y.ratio; });
    };
    // A window not yet painted gives 1.0 for its captions round after round; without this test two
    // such rounds would count as settled.
    const auto drawn = [](const std::vector<CaptionContrast>& contrasts) {
        return std::any_of(contrasts.begin(), contrasts.end(), [](const auto& c) { return c.ratio > 1.0; });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::filesystem::path shot = shoot();
    std::vector<CaptionContrast> last = captionContrasts(shot, window, design, scale);
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        shot = shoot();
        std::vector<CaptionContrast> now = captionContrasts(shot, window, design, scale);
        // Compared before `now` is moved into `last`. With no caption to measure this stays false,
        // so the loop runs to its deadline.
        const bool settled = drawn(now) && same(now, last);
        last = std::move(now);
        if (settled) break;
    }
    const std::string below = last.empty() ? "no caption measured" : captionsBelow(last, minimum);
    return below.empty() ? below : below + " in " + shot.string();
}

}  // namespace assistant::testing
