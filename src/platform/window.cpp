/*
 * Holds the state of a window and its controls apart from the screen, and tells the native side,
 * where there is one, which property to mirror. A setter writes the new value first and then
 * reports it through Control::changed and Window::controlChanged, because the native side reads
 * the value back from here. A load after the first does not report its reset at once: differences
 * wait as pending bits until show() sends them. Input comes the other way, through dispatch,
 * controlKey and pressPart, to handlers that outlast an unload.
 */
#include "platform/window.h"

#include "platform/window_platform.h"
#include "platform/window_trace.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace assistant::platform {
namespace {

bool kindHasFont(ControlKind kind) {
    return kind != ControlKind::Shape && kind != ControlKind::PictureBox;
}

}  // namespace

// A font of the control's own design wins over the window's. A shape or picture box without one
// stays without a font, and font() and setFont() then throw.
Control::Control(Window& owner, const ControlDesign& design) : owner_(owner), design_(design) {
    now_.text = design.text;
    now_.visible = design.visible;
    now_.left = static_cast<float>(design.rect.left);
    now_.top = static_cast<float>(design.rect.top);
    now_.width = static_cast<float>(design.rect.width);
    now_.height = static_cast<float>(design.rect.height);
    if (design.font)
        now_.font = design.font;
    else if (kindHasFont(design.kind))
        now_.font = owner.design().font;
}

namespace {

// One bit per property in Control::pending_: Font has the value 2, so its bit is 1 << 2 = 4.
constexpr unsigned bitOf(Property property) { return 1u << static_cast<unsigned>(property); }

class ListedParts final : public ControlParts {
public:
    explicit ListedParts(std::vector<ControlPart> parts) : parts_(std::move(parts)) {}
    std::size_t size() const override { return parts_.size(); }
    ControlPart operator[](std::size_t i) const override { return parts_[i]; }

private:
    std::vector<ControlPart> parts_;
};

// Gives callers that need a reference one shared empty list that lives until the program ends.
const ControlParts& noParts() {
    static const ListedParts none({});
    return none;
}

// Asked at a show after a reload (and for a list given whole): parts made again
// are compared one by one, so that a window shown again as it was costs its
// native side nothing.
bool sameParts(const ControlParts& a, const ControlParts& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

const ControlParts& Control::partsOf(const State& state) { return state.parts ? *state.parts : noParts(); }

// Compares one property of two states, which decides whether the native side must hear of it.
// Bounds and ToolTip cover several fields each. Parts compares the pointers first and walks the
// lists only when these differ.
bool Control::same(const State& a, const State& b, Property property) {
    switch (property) {
        case Property::Text: return a.text == b.text;
        case Property::Visible: return a.visible == b.visible;
        case Property::Font: return a.font == b.font;
        case Property::Bounds: return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
        case Property::AutoSize: return a.autoSize == b.autoSize;
        case Property::Checked: return a.checked == b.checked;
        case Property::ToolTip: return a.toolTip == b.toolTip && a.toolTipArea == b.toolTipArea;
        case Property::Items: return a.items == b.items;
        case Property::Parts: return a.parts == b.parts || sameParts(partsOf(a), partsOf(b));
    }
    return false;
}

// Call this after now_ holds the new value. A pending bit implies that shown_ has a value:
// resetToDesign fills shown_ before setting bits, and showReset clears the bits before emptying
// it.
void Control::changed(Property property) {
    // A reset property set again before the show: the native side hears of it now,
    // unless it shows this very value already.
    if (pending_ & bitOf(property)) {
        pending_ &= ~bitOf(property);
        if (same(now_, *shown_, property)) return;
    }
    owner_.controlChanged(*this, property);
}

void Control::resetToDesign() {
    // A reset may still be waiting if the window was loaded again without a show. Sending it first
    // makes now_ equal to what the native side shows, which the next line records.
    showReset();
    shown_ = now_;
    // A temporary control works out the designed state, so the constructor's font rule holds here
    // too. If "A" is on screen and the design says "B", Text becomes pending; setting "A" again
    // before the show clears the bit and the native side hears nothing.
    now_ = Control(owner_, design_).now_;
    // The selection is not part of State, so it needs its own reset.
    selected_ = -1;
    for (const Property property : kPropertyOrder)
        if (!same(now_, *shown_, property)) pending_ |= bitOf(property);
    // A list is filled item by item after its reset: its native side must see the reset first.
    if (pending_ & bitOf(Property::Items)) {
        pending_ &= ~bitOf(Property::Items);
        owner_.controlChanged(*this, Property::Items);
    }
}

void Control::showReset() {
    for (const Property property : kPropertyOrder)
        if (pending_ & bitOf(property)) {
            pending_ &= ~bitOf(property);
            owner_.controlChanged(*this, property);
        }
    // With nothing recorded and no bit left, later changes go straight to the owner.
    shown_.reset();
}

// Does nothing without a font. Bounds is reported even when the measured size is the same as
// before.
void Control::fitToText() {
    if (!now_.font) return;
    const SizeTwips size = owner_.platform().measureText(*now_.font, now_.text);
    now_.width = size.width;
    now_.height = size.height;
    changed(Property::Bounds);
}

void Control::setText(const std::string& text) {
    if (text == now_.text) return;
    now_.text = text;
    // The text is already stored, so the new caption is what gets measured. Bounds is therefore
    // reported before Text.
    if (now_.autoSize) fitToText();
    changed(Property::Text);
}

void Control::setVisible(bool visible) {
    if (visible == now_.visible) return;
    now_.visible = visible;
    changed(Property::Visible);
}

const FontSpec& Control::font() const {
    if (!now_.font) throw PlatformError("control " + name() + " has no font");
    return *now_.font;
}

void Control::setFont(const FontSpec& font) {
    if (!now_.font) throw PlatformError("control " + name() + " has no font");
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(font.size > 0) || font.size > 2160.0f) throw PlatformError("font size out of range");
    now_.font = font;
    if (now_.autoSize) fitToText();
    changed(Property::Font);
}

// Changes the size on a copy and leaves the range check to setFont, so a refused size leaves the
// control as it was.
void Control::setFontSize(float points) {
    FontSpec font = this->font();
    font.size = points;
    setFont(font);
}

void Control::setWidth(float twips) {
    if (twips < 0) throw PlatformError("negative width");
    now_.width = twips;
    changed(Property::Bounds);
}

void Control::move(float left, float top, float width, float height) {
    if (width < 0 || height < 0) throw PlatformError("negative size");
    now_.left = left;
    now_.top = top;
    now_.width = width;
    now_.height = height;
    changed(Property::Bounds);
}

// Turning it off keeps the last fitted size. Turning it on reports AutoSize before the Bounds that
// follow from it, as kPropertyOrder does.
void Control::setAutoSize(bool on) {
    now_.autoSize = on;
    changed(Property::AutoSize);
    if (on) fitToText();
}

void Control::setChecked(int value) {
    if (value == now_.checked) return;
    now_.checked = value;
    changed(Property::Checked);
}

void Control::setToolTip(const std::string& text, std::optional<RectTwips> area) {
    if (text == now_.toolTip && area == now_.toolTipArea) return;
    now_.toolTip = text;
    now_.toolTipArea = area;
    changed(Property::ToolTip);
}

const ControlParts& Control::parts() const { return partsOf(now_); }

// Compares only the pointers: another object with equal parts is still reported, unlike in the
// overload for a plain list.
void Control::setParts(std::shared_ptr<const ControlParts> parts) {
    if (parts == now_.parts) return;
    now_.parts = std::move(parts);
    changed(Property::Parts);
}

// Compares the contents with the current parts, so a list built again with the same entries keeps
// the old object and reports nothing.
void Control::setParts(std::vector<ControlPart> parts) {
    auto listed = std::make_shared<const ListedParts>(std::move(parts));
    if (!sameParts(*listed, this->parts())) setParts(std::move(listed));
}

void Control::addItem(const std::string& item) {
    now_.items.push_back(item);
    changed(Property::Items);
}

// With three items, -1 to 2 are accepted. The choice is only stored; the native side is not told.
void Control::select(int index) {
    if (index < -1 || index >= static_cast<int>(now_.items.size())) throw PlatformError("no such list item");
    selected_ = index;
}

std::string Control::selectedText() const {
    if (selected_ < 0) throw PlatformError("no list item selected");
    return now_.items[static_cast<std::size_t>(selected_)];
}

Window::Window(WindowPlatform& platform, WindowDesign design)
    : platform_(platform), design_(std::move(design)), title_(design_.caption), font_(design_.font) {}

Window::~Window() = default;

void Window::onLoad(std::function<void()> handler) { loadHandler_ = std::move(handler); }
void Window::onUnload(std::function<void()> handler) { unloadHandler_ = std::move(handler); }

// Bindings are searched in the order they were added and the first match wins, so a second handler
// for the same kind, control and index does not run.
void Window::on(EventKind kind, const std::string& control, Handler handler, int index) {
    bindings_.push_back({kind, control, index, std::move(handler)});
}

void Window::onKey(const std::string& control, KeyHandler handler) {
    keyBindings_.push_back({control, std::move(handler)});
}

void Window::onPartPress(const std::string& control, PartHandler handler) {
    partBindings_.push_back({control, std::move(handler)});
}

void Window::load() {
    if (loaded_) return;
    // Set before the load handler runs, so a handler that calls load() or show() on this window
    // does not start a second load.
    loaded_ = true;
    visible_ = false;
    centreOnShow_ = design_.centred;
    font_ = design_.font;
    // Records the title on screen only once. If a reset is already waiting, title_ was never shown
    // and shownTitle_ must stay as it is.
    if (native_ && !titlePending_) {
        shownTitle_ = title_;
        titlePending_ = true;
    }
    title_ = design_.caption;
    // Control objects are made once and reset afterwards, so a pointer to one stays valid across
    // unload and reload.
    if (controls_.empty())
        for (const ControlDesign& design : design_.controls)
            controls_.push_back(std::make_unique<Control>(*this, design));
    else
        for (const auto& control : controls_) control->resetToDesign();
    // Nothing of a window that is never shown is ever on screen: it has no native side.
    if (!design_.neverShown && !native_) native_ = platform_.createNative(*this);
    trace("loaded");
    if (loadHandler_) loadHandler_();
}

void Window::unload() {
    if (!loaded_ || unloading_) return;
    unloading_ = true;
    // Clears the flag on every way out, also when the unload handler throws; otherwise the window
    // could not be unloaded again.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{unloading_};
    // The window still counts as loaded here, so the handler can read its controls. A nested
    // unload() returns at once because of unloading_.
    if (unloadHandler_) unloadHandler_();
    if (!loaded_) return;
    visible_ = false;
    loaded_ = false;
    if (native_) native_->unloaded();
    trace("unloaded");
}

void Window::show() {
    load();
    if (design_.neverShown) return;
    // Showing a window that is on screen already brings it up, as a user expects
    // of the pop-up's "Assistant" button when the front panel lies behind.
    if (visible_) {
        if (native_) native_->bringToFront();
        return;
    }
    // Sent while visible_ is still false, so texts restored by the reset are neither announced as
    // a new alert nor traced as changes.
    showReset();
    visible_ = true;
    if (native_) {
        // Centring comes before the window appears, so it is not seen to jump. Later shows after a
        // hide leave it where it is.
        if (centreOnShow_) native_->centre();
        native_->visibilityChanged();
        // An alert on screen is announced, as a screen reader expects of a pop-up.
        if (!design_.alertTitle.empty()) native_->announceAlert(false);
        if (const std::vector<Control*> stops = tabStops(); !stops.empty()) native_->focus(*stops.front());
    }
    centreOnShow_ = false;
    trace("shown");
}

void Window::showReset() {
    for (const auto& control : controls_) control->showReset();
    if (!titlePending_) return;
    titlePending_ = false;
    // native_ is not null here: load() sets titlePending_ only when there is a native side.
    if (title_ != shownTitle_) native_->titleChanged();
}

void Window::hide() {
    if (!isVisible()) return;
    visible_ = false;
    if (native_) native_->visibilityChanged();
    trace("hidden");
}

void Window::bringToFront() {
    if (!loaded_) throw PlatformError("window " + name() + " is not loaded");
    if (native_) native_->bringToFront();
}

void Window::setTitle(const std::string& title) {
    if (!loaded_) throw PlatformError("window " + name() + " is not loaded");
    if (title == title_) return;
    title_ = title;
    // While a reset waits, the new title is compared with the one on screen. If "A" is shown and
    // the reset made it "B", setting "A" again needs no call.
    if (titlePending_) {
        titlePending_ = false;
        if (title_ == shownTitle_) return;
    }
    if (native_) native_->titleChanged();
}

// Shares the const search; the cast only takes off the const that as_const added.
Control* Window::findControl(const std::string& name, int index) {
    return const_cast<Control*>(std::as_const(*this).findControl(name, index));
}

// The controls still exist after an unload, but callers get an empty list, so findControl finds
// nothing until the next load.
const std::vector<std::unique_ptr<Control>>& Window::controls() const {
    static const std::vector<std::unique_ptr<Control>> none;
    return loaded_ ? controls_ : none;
}

const Control* Window::findControl(const std::string& name, int index) const {
    for (const auto& control : controls())
        if (control->name() == name && control->index() == index) return control.get();
    return nullptr;
}

Control& Window::control(const std::string& name, int index) {
    if (Control* found = findControl(name, index)) return *found;
    throw PlatformError("no control " + name + (index >= 0 ? "(" + std::to_string(index) + ")" : "") +
                        " on " + this->name());
}

void Window::dispatch(const Event& event) {
    if (!loaded_) return;
    for (const Binding& binding : bindings_) {
        if (binding.kind != event.kind || binding.control != event.control || binding.index != event.index)
            continue;
        binding.handler(event);
        return;
    }
}

// Matches by name alone, so controls that share a name and differ in index share one handler. The
// first binding decides.
bool Window::controlKey(const Control& control, Key key) {
    for (const auto& binding : keyBindings_)
        if (binding.control == control.name()) return binding.handler(key);
    return false;
}

void Window::pressPart(const Control& control, int part) {
    for (const auto& binding : partBindings_)
        if (binding.control == control.name()) return binding.handler(part);
}

std::vector<Control*> Window::tabStops() const {
    std::vector<Control*> stops;
    for (const auto& control : controls()) {
        const ControlDesign& design = control->design();
        // A label counts as a tab stop only when it is a link.
        const bool plainLabel = design.kind == ControlKind::Label && !design.link;
        if (design.tabIndex >= 0 && !plainLabel && design.kind != ControlKind::Shape && control->visible())
            stops.push_back(control.get());
    }
    // The stable sort keeps design order between equal tab indexes.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Control* a, const Control* b) { return a->design().tabIndex < b->design().tabIndex; });
    return stops;
}

void Window::focus(const Control& control) {
    if (!loaded_) throw PlatformError("window " + name() + " is not loaded");
    if (native_) native_->focus(control);
}

// Reads controls_ directly, so the order does not depend on the loaded state. Pairs compare their
// first member first: controls outside a container come before those in one. Within each group,
// tab indexes 2, -1 and 0 give the order 0, 2, -1, as a negative index ranks as INT_MAX.
std::vector<const Control*> Window::creationOrder() const {
    std::vector<const Control*> order;
    for (const auto& control : controls_) order.push_back(control.get());
    const auto rank = [](const Control* control) {
        const ControlDesign& design = control->design();
        return std::pair(!design.containerName.empty(), design.tabIndex < 0 ? INT_MAX : design.tabIndex);
    };
    std::stable_sort(order.begin(), order.end(), [&](const Control* a, const Control* b) { return rank(a) < rank(b); });
    return order;
}

// The native side takes the new text before the alert is announced, so readers are told of a
// window that already shows it. Changes made before the show are not announced, as isVisible() is
// still false.
void Window::controlChanged(const Control& control, Property property) {
    if (native_) native_->controlChanged(control, property);
    // A new title on screen is a new condition: readers hear of it as of the first.
    if (native_ && property == Property::Text && isVisible() && !design_.alertTitle.empty() &&
        control.name() == design_.alertTitle && control.index() < 0)
        native_->announceAlert(true);
    if (property == Property::Text && isVisible() &&
        (control.name() == "lblTitle" || control.name() == "txtMessage"))
        trace("changed");
}

// Only "shown" and "changed" carry texts; other events pass null for both. Without a title label
// the window's title stands in, and without a message an empty string does. That string is local,
// so the sink may use the pointers only during the call.
void Window::trace(const char* event) {
    WindowTrace* sink = platform_.trace();
    if (!sink) return;
    const std::string_view kind = event;
    if (kind != "shown" && kind != "changed") {
        sink->windowEvent(name(), traceSlot_, event, nullptr, nullptr);
        return;
    }
    const Control* title = findControl("lblTitle");
    const Control* text = findControl("txtMessage");
    const std::string none;
    sink->windowEvent(name(), traceSlot_, event, title ? &title->text() : &title_, text ? &text->text() : &none);
}

// A named title label that cannot be found, as while the window is unloaded, also leads to the
// plain title.
std::string Window::accessibleName() const {
    if (const Control* label = design_.alertTitle.empty() ? nullptr : findControl(design_.alertTitle))
        return label->text();
    return title_;
}

std::string Control::accessibleName() const {
    // A text box's text is what it holds, not what it is.
    if (!now_.text.empty() && design_.kind != ControlKind::TextBox) return now_.text;
    if (!design_.labelledBy.empty())
        if (const Control* label = owner_.findControl(design_.labelledBy); label && !label->text().empty()) {
            std::string name = label->text();
            // Takes off one colon only: "Name:" is read as "Name".
            if (name.back() == ':') name.pop_back();
            return name;
        }
    return design_.accessibleName;
}

std::string Control::accessibleDescription() const { return now_.toolTip.empty() ? design_.description : now_.toolTip; }

}  // namespace assistant::platform
