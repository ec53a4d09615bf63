// Design tables: a window and its controls described as data, in twips, so that
// every window platform builds the same window from the same description.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assistant::platform {

enum class ControlKind { Label, TextBox, Button, CheckBox, ListBox, PictureBox, Shape };

enum class Align { Left, Right, Centre };

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kYellow{255, 255, 0};

struct FontSpec {
    std::string face;  // UTF-8; empty lets the platform choose for the character set
    int charset = 0;
    float size = 8.4f;  // points, fractional, as laid out at 120 dots per inch
    bool bold = false;
    bool underline = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct RectTwips {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const RectTwips&, const RectTwips&) = default;
};

struct ControlDesign {
    std::string name;
    int index = -1;  // element of a control array, or -1
    ControlKind kind = ControlKind::Label;
    RectTwips rect;
    std::string text;               // caption, or a text box's text
    std::optional<FontSpec> font;   // controls without a font (shapes) have none
    std::optional<Rgb> foreColour;  // text colour, or a shape's outline colour
    std::optional<Rgb> backColour;  // none: transparent (labels) or the platform's default
    Align align = Align::Left;
    int tabIndex = -1;  // -1: takes no focus
    bool visible = true;
    bool multiLine = false;   // text box
    bool verticalScroll = false;
    bool readOnly = false;
    bool link = false;         // a label that acts as a link: hand cursor
    int borderPixels = 0;      // shape outline width, in logical pixels
    std::string picture;       // asset name of a picture box's bitmap; empty: none
    std::string containerName; // a shape drawn inside this picture box; empty: the window
    // For screen readers: the label whose caption names this control when the
    // control shows none, a fixed name when neither does, and what it is for.
    std::string labelledBy;
    std::string accessibleName;
    std::string description;
};

struct WindowDesign {
    std::string name;      // frmMain, frmError, frmTest, frmTimer
    std::string caption;   // design caption, usually replaced at load
    int clientWidth = 0;   // twips
    int clientHeight = 0;
    int left = 0, top = 0;  // designed position, used when not centred
    Rgb backColour = kWhite;
    FontSpec font;          // the window's own font, copied to controls designed with the window default
    bool centred = true;    // centred on the screen each time it is shown after a load
    bool neverShown = false;  // the hidden poll window
    bool hasIcon = true;
    std::string helpControl;    // the link whose Click the help key (F1) stands for; empty: none
    bool escapeCloses = false;  // Escape closes the window as its close box does
    // For screen readers: a window that tells of a condition is an alert, named by
    // the caption of this label; empty: a plain window named by its title.
    std::string alertTitle;
    std::vector<ControlDesign> controls;
};

}  // namespace assistant::platform
