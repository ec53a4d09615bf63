// Small builders for the design tables, so that each table reads as one row per
// control of the layout.
#pragma once

#include "platform/design.h"

#include <optional>
#include <string>

namespace assistant::design {

using platform::Align;
using platform::ControlDesign;
using platform::ControlKind;
using platform::FontSpec;
using platform::RectTwips;

inline constexpr bool kBold = true;
inline constexpr bool kUnderline = true;

inline FontSpec arial(float size, bool bold = false, bool underline = false) {
    FontSpec font;
    font.face = "Arial";
    font.charset = 0;
    font.size = size;
    font.bold = bold;
    font.underline = underline;
    return font;
}

// A control designed with the window default font gets none here and inherits
// the window's font at load.
inline ControlDesign control(std::string name, ControlKind kind, RectTwips rect, std::string text = {},
                             std::optional<FontSpec> font = std::nullopt, int tabIndex = -1) {
    ControlDesign c;
    c.name = std::move(name);
    c.kind = kind;
    c.rect = rect;
    c.text = std::move(text);
    c.font = std::move(font);
    c.tabIndex = tabIndex;
    return c;
}

// Labels take no focus, so they carry no tab stop.
inline ControlDesign label(std::string name, RectTwips rect, std::string text, std::optional<FontSpec> font,
                           Align align = Align::Left) {
    ControlDesign c = control(std::move(name), ControlKind::Label, rect, std::move(text), std::move(font));
    c.align = align;
    return c;
}

// A label drawn as a link: blue, underlined, with the hand cursor; it takes the
// focus in its turn, so that it opens by keyboard too.
inline ControlDesign linkLabel(std::string name, RectTwips rect, std::string text, int tabIndex,
                               Align align = Align::Left) {
    ControlDesign c = label(std::move(name), rect, std::move(text), arial(9.6f, false, kUnderline), align);
    c.foreColour = platform::kBlue;
    c.link = true;
    c.tabIndex = tabIndex;
    return c;
}

inline ControlDesign button(std::string name, RectTwips rect, std::string text, int tabIndex) {
    return control(std::move(name), ControlKind::Button, rect, std::move(text), std::nullopt, tabIndex);
}

// The message box of both windows: several lines, scrolled, not editable.
inline ControlDesign messageBox(RectTwips rect, int tabIndex) {
    ControlDesign c = control("txtMessage", ControlKind::TextBox, rect, {}, arial(8.4f), tabIndex);
    c.multiLine = true;
    c.verticalScroll = true;
    c.readOnly = true;
    return c;
}

inline ControlDesign pictureBox(std::string name, int index, RectTwips rect, std::string picture, int tabIndex) {
    ControlDesign c = control(std::move(name), ControlKind::PictureBox, rect, {}, std::nullopt, tabIndex);
    c.index = index;
    c.picture = std::move(picture);
    return c;
}

inline ControlDesign hidden(ControlDesign c) {
    c.visible = false;
    return c;
}

// What the control is for, as a screen reader tells it.
inline ControlDesign about(std::string description, ControlDesign c) {
    c.description = std::move(description);
    return c;
}

// A control that shows no caption of its own is named by the label beside it.
inline ControlDesign namedBy(std::string label, ControlDesign c) {
    c.labelledBy = std::move(label);
    return c;
}

}  // namespace assistant::design
