// A window as the system's logic sees it: a plain object built from its design
// table, loaded and unloaded, whose controls carry their state here. A window
// platform only mirrors that state on screen and feeds user input back as events.
#pragma once

#include "platform/design.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace assistant::platform {

class WindowPlatform;
class Window;

// Raised by any platform operation that cannot be carried out (a missing
// control, a control without a font, a refused value).
struct PlatformError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class EventKind { Load, Unload, Click, DblClick, MouseMove };

struct Event {
    EventKind kind = EventKind::Click;
    std::string control;  // empty: the window's own background
    int index = -1;
    float x = 0, y = 0;   // MouseMove position in twips of the control's client area
};

// The keys that the core gives a meaning (see user_input.h); Help is F1.
enum class Key { Help, Escape, Tab, Enter, Space, Left, Right, Up, Down, Home, End };

struct KeyPress {
    Key key = Key::Tab;
    bool shift = false;
    bool control = false;  // Ctrl held: only Tab means anything then, as Tab does
};

enum class Property { Text, Visible, Font, Bounds, AutoSize, Checked, ToolTip, Items, Parts };

// The order in which a new control takes its properties: the font before what
// is sized by it, the text before the bounds that automatic sizing gives it,
// and the visibility last, so that a control appears complete.
inline constexpr Property kPropertyOrder[] = {Property::Font,    Property::AutoSize, Property::Text,
                                              Property::Bounds,  Property::Checked,  Property::ToolTip,
                                              Property::Items,   Property::Parts,    Property::Visible};

// A part of a control that screen readers and the keyboard reach on its own (a
// feature of the front-panel picture): pressable, named, in the control's twips.
// The texts are views of texts that outlive the control (the content tables'):
// a picture of thousands of parts then costs no copy of them.
struct ControlPart {
    std::string_view name;
    std::string_view description;
    RectTwips area;
    friend bool operator==(const ControlPart&, const ControlPart&) = default;
};

// A control's parts, each made when it is asked for: a picture of thousands of
// features costs nothing at its load, only when a screen reader walks them.
class ControlParts {
public:
    virtual ~ControlParts() = default;
    virtual std::size_t size() const = 0;
    // i below size()
    virtual ControlPart operator[](std::size_t i) const = 0;
    bool empty() const { return size() == 0; }
};

struct SizeTwips {
    float width = 0, height = 0;
};

class Control {
public:
    Control(Window& owner, const ControlDesign& design);

    const ControlDesign& design() const { return design_; }
    const std::string& name() const { return design_.name; }
    int index() const { return design_.index; }
    ControlKind kind() const { return design_.kind; }
    Window& window() const { return owner_; }

    // A label's or button's caption, or a text box's text.
    const std::string& text() const { return now_.text; }
    void setText(const std::string& text);

    bool visible() const { return now_.visible; }
    void setVisible(bool visible);

    bool hasFont() const { return now_.font.has_value(); }
    const FontSpec& font() const;  // throws for a control without a font
    void setFont(const FontSpec& font);
    float fontSize() const { return font().size; }
    void setFontSize(float points);

    float left() const { return now_.left; }
    float top() const { return now_.top; }
    float width() const { return now_.width; }
    float height() const { return now_.height; }
    void setWidth(float twips);
    void move(float left, float top, float width, float height);

    // While on, the control is exactly as large as its caption on one line.
    bool autoSize() const { return now_.autoSize; }
    void setAutoSize(bool on);

    int checked() const { return now_.checked; }
    void setChecked(int value);

    const std::string& toolTip() const { return now_.toolTip; }
    // area: the part that the tip speaks of when the keyboard chose it, so that
    // the tip shows there; none while the tip follows the pointer.
    void setToolTip(const std::string& text, std::optional<RectTwips> area = std::nullopt);
    const std::optional<RectTwips>& toolTipArea() const { return now_.toolTipArea; }

    const ControlParts& parts() const;
    void setParts(std::shared_ptr<const ControlParts> parts);
    // A list given whole; the same list again changes nothing.
    void setParts(std::vector<ControlPart> parts);

    const std::vector<std::string>& items() const { return now_.items; }
    void addItem(const std::string& item);
    int selectedIndex() const { return selected_; }
    void select(int index);           // a user's choice; -1 for none
    std::string selectedText() const;  // throws when nothing is selected

    // What a screen reader says: the caption (a text box has none), else the
    // caption of the label designed for it without a closing colon, else the
    // design's fixed name.
    std::string accessibleName() const;
    // The tooltip while there is one, else what the design says the control is for.
    std::string accessibleDescription() const;

private:
    friend class Window;
    // Back to the design at a new load. The native side hears of it when the
    // window is next shown, and then only of what differs from what it shows:
    // a pop-up shown again with the same texts costs its native side nothing.
    void resetToDesign();
    // Just before that show: each reset property that differs, in the order a
    // new control takes them.
    void showReset();
    void changed(Property property);
    void fitToText();

    Window& owner_;
    ControlDesign design_;
    // What the native side mirrors, property by property.
    struct State {
        std::string text;
        std::optional<FontSpec> font;
        bool visible = true;
        float left = 0, top = 0, width = 0, height = 0;
        bool autoSize = false;
        int checked = 0;
        std::string toolTip;
        std::optional<RectTwips> toolTipArea;
        std::shared_ptr<const ControlParts> parts;  // none: no parts
        std::vector<std::string> items;
    };
    static bool same(const State& a, const State& b, Property property);
    static const ControlParts& partsOf(const State& state);

    State now_;
    // While a reset waits for the next show: what the native side shows, and
    // which properties were reset since without its hearing of them, as bits.
    std::optional<State> shown_;
    unsigned pending_ = 0;
    int selected_ = -1;
};

// What a backend keeps for one window, made at its first load and kept until
// the window object goes: an unload hides it and a new load refills it, so the
// native window and its controls are built once. It reads the state it needs
// from the Window and its controls; it never changes that state on its own.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;
    // The window was unloaded: off the screen, deaf to input, and back at its
    // designed place, with nothing left of what the user did to it (focus, tips,
    // a half-made click), as a window made anew would be.
    virtual void unloaded() = 0;
    virtual void titleChanged() = 0;
    virtual void visibilityChanged() = 0;
    virtual void controlChanged(const Control& control, Property property) = 0;
    virtual void centre() = 0;
    virtual void bringToFront() = 0;
    // The keyboard focus goes to this control.
    virtual void focus(const Control& control) = 0;
    // Screen readers are told of the window as of an alert: it has just come
    // up, or (`refill`) another condition fills it on screen.
    virtual void announceAlert(bool refill) = 0;
};

class Window {
public:
    using Handler = std::function<void(const Event&)>;
    // A control's own keys; true when the key was taken.
    using KeyHandler = std::function<bool(Key)>;
    using PartHandler = std::function<void(int part)>;

    Window(WindowPlatform& platform, WindowDesign design);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const WindowDesign& design() const { return design_; }
    const std::string& name() const { return design_.name; }
    WindowPlatform& platform() const { return platform_; }

    // Handlers live as long as the window object, across unload and reload.
    void onLoad(std::function<void()> handler);
    void onUnload(std::function<void()> handler);
    void on(EventKind kind, const std::string& control, Handler handler, int index = -1);
    void onKey(const std::string& control, KeyHandler handler);
    void onPartPress(const std::string& control, PartHandler handler);

    bool isLoaded() const { return loaded_; }
    bool isVisible() const { return loaded_ && visible_; }
    // Sets every control as designed and runs Load; no-op when loaded. The
    // controls and the native side are made at the first load only.
    void load();
    // Runs Unload; then the controls are gone for the logic and the native side
    // is hidden until the next load. The object stays.
    void unload();
    void show();     // loads when needed; centred on the first show after a load, the focus on the first tab stop
    void hide();
    void bringToFront();

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    // What a screen reader calls the window: an alert's title label, else the title.
    std::string accessibleName() const;
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& font) { font_ = font; }

    Control& control(const std::string& name, int index = -1);  // throws when absent
    Control* findControl(const std::string& name, int index = -1);
    const Control* findControl(const std::string& name, int index = -1) const;
    // None while the window is unloaded.
    const std::vector<std::unique_ptr<Control>>& controls() const;

    // Runs the matching handler, if any; input reaches it through user_input.h.
    void dispatch(const Event& event);
    // The control's own key handler; false when it has none or it left the key.
    bool controlKey(const Control& control, Key key);
    void pressPart(const Control& control, int part);

    // The controls that take the focus, in their tab order: shown, with a tab
    // index, and not a plain label; in design order where indexes are equal.
    std::vector<Control*> tabStops() const;
    void focus(const Control& control);
    // The order in which a backend makes the controls of its window, which is the
    // order a screen reader walks them: by tab index, those without one after, in
    // design order where indexes are equal; a shape drawn inside a picture comes
    // after every control of the window itself, so that its container is made first.
    std::vector<const Control*> creationOrder() const;

    NativeWindow* native() const { return native_.get(); }
    int traceSlot() const { return traceSlot_; }
    void setTraceSlot(int slot) { traceSlot_ = slot; }

private:
    friend class Control;
    void controlChanged(const Control& control, Property property);
    // A reset since the last show reaches the native side.
    void showReset();
    void trace(const char* event);

    struct Binding {
        EventKind kind;
        std::string control;
        int index;
        Handler handler;
    };

    template <typename H>
    struct ControlBinding {
        std::string control;
        H handler;
    };

    WindowPlatform& platform_;
    WindowDesign design_;
    std::vector<Binding> bindings_;
    std::vector<ControlBinding<KeyHandler>> keyBindings_;
    std::vector<ControlBinding<PartHandler>> partBindings_;
    std::function<void()> loadHandler_, unloadHandler_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::unique_ptr<NativeWindow> native_;
    std::string title_;
    // While a reset waits for the next show: the title that the native side shows.
    std::string shownTitle_;
    bool titlePending_ = false;
    FontSpec font_;
    bool loaded_ = false;
    bool visible_ = false;
    bool unloading_ = false;
    bool centreOnShow_ = false;
    int traceSlot_ = 0;
};

}  // namespace assistant::platform
