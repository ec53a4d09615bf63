/*
 * Shows each control of a window's design as a Qt widget and keeps the widget in step with the
 * control. makeQtControl makes the widget and then an adapter of the control's kind, whose
 * constructors set what the design fixes: name, colours, focus policy, key watching. State follows
 * through apply, one property at a time, where a kind's override adds its own part to the shared
 * one in QtControl::apply. Input runs the other way, from the widgets to the InputRouter. An
 * adapter holds its control by reference and its widget by plain pointer and owns neither.
 */
#include "platform/qt/qt_controls.h"

#include "platform/colour_pairs.h"
#include "platform/qt/qt_application_font.h"
#include "platform/qt/qt_input_router.h"
#include "platform/qt/qt_units.h"
#include "platform/qt/qt_widgets.h"
#include "platform/qt/qt_window_platform.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace assistant::platform::qt {
namespace {

// The parent widget owns what is made here, as Qt's object tree has it.
template <typename W, typename... Args>
W* makeChild(Args&&... args) {
    // The owning pointer is given up at once, so the arguments must include a parent that is not
    // null, or nothing would delete the widget.
    return std::make_unique<W>(std::forward<Args>(args)...).release();
}

// Made without a parent, a text box lays its empty document out in the
// application's font only, and not also in the one it would take from its parent.
TextBoxWidget* makeTextBox(const Control& control, QWidget* parent) {
    // Without a font of its own the box takes its parent's, so it can be made inside the parent
    // directly.
    if (!control.hasFont()) return makeChild<TextBoxWidget>(parent);
    const QFont own = toQFont(control.font());
    std::unique_ptr<TextBoxWidget> box;
    {
        // Lives only as long as the construction below, so nothing made after this block is made
        // under it.
        const ApplicationFontFor moment(own);
        box = std::make_unique<TextBoxWidget>(nullptr);
    }
    // Set before the box joins its parent, which would otherwise hand its own font down to it.
    box->setFont(own);
    // From here the parent owns the box; until then the unique_ptr deletes it if a step throws.
    box->setParent(parent);
    return box.release();
}

// An index of 0 or more is added in brackets, so that controls sharing a name stay apart: "cmd"
// with index 2 becomes "cmd(2)", with index -1 it stays "cmd".
QString objectNameOf(const Control& control) {
    QString name = toQString(control.name());
    if (control.index() >= 0) name += QStringLiteral("(%1)").arg(control.index());
    return name;
}

Qt::Alignment alignmentOf(Align align) {
    switch (align) {
        case Align::Right: return Qt::AlignRight | Qt::AlignTop;
        case Align::Centre: return Qt::AlignHCenter | Qt::AlignTop;
        case Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// Which palette roles carry a control's text and its background.
std::pair<QPalette::ColorRole, QPalette::ColorRole> colourRoles(ControlKind kind) {
    switch (kind) {
        case ControlKind::TextBox:
        case ControlKind::ListBox: return {QPalette::Text, QPalette::Base};
        case ControlKind::Button: return {QPalette::ButtonText, QPalette::Button};
        // The QtControl constructor compares the background role with Window to decide whether the
        // widget fills its background, so a kind given another role here loses that fill.
        default: return {QPalette::WindowText, QPalette::Window};
    }
}

class LabelControl : public QtControl {
public:
    LabelControl(const Control& control, LabelWidget* label, InputRouter& router)
        : QtControl(control, label, router), label_(label) {
        // Alignment and link come from the design and are set once; apply does not touch them
        // again.
        label->setAlignment(alignmentOf(control.design().align));
        label->setLink(control.design().link);
    }
    void apply(Property property) override {
        QtControl::apply(property);
        if (property == Property::Text) label_->setCaption(toQString(control_.text()));
        // A label wraps its caption within its width, except while it is sized
        // to the caption on one line.
        if (property == Property::AutoSize) label_->setWordWrap(!control_.autoSize());
    }

private:
    LabelWidget* label_;
};

class TextBoxControl : public QtControl {
public:
    TextBoxControl(const Control& control, TextBoxWidget* text, InputRouter& router)
        : QtControl(control, text, router), text_(text) {
        const ControlDesign& design = control.design();
        text->setReadOnly(design.readOnly);
        text->setLineWrapMode(design.multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        text->setVerticalScrollBarPolicy(design.verticalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // With this bar off and no wrapping, a line wider than the box is reached by moving the
        // cursor along it.
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    void apply(Property property) override {
        QtControl::apply(property);
        // setPlainText replaces the whole document, which also clears the undo history and puts
        // the cursor back at the start.
        if (property == Property::Text) text_->setPlainText(toPlainText(control_.text()));
    }

private:
    TextBoxWidget* text_;
};

// Connects no click signal, unlike the check box: makeQtControl hands the router and the control
// to the ButtonWidget itself.
class ButtonControl : public QtControl {
public:
    ButtonControl(const Control& control, ButtonWidget* button, InputRouter& router)
        : QtControl(control, button, router), button_(button) {}
    void apply(Property property) override {
        QtControl::apply(property);
        if (property == Property::Text) button_->setText(toQString(control_.text()));
    }

private:
    ButtonWidget* button_;
};

class CheckBoxControl : public QtControl {
public:
    CheckBoxControl(const Control& control, QCheckBox* box, InputRouter& router)
        : QtControl(control, box, router), box_(box) {
        // A plain QCheckBox knows nothing of the router, so its signal is connected here. The
        // router is the context object, so the connection ends with it; the control is captured by
        // reference and must live as long as the box can be clicked while the router is attached.
        QObject::connect(box, &QCheckBox::clicked, &router,
                         [&router, &control](bool checked) { router.toggle(control, checked); });
    }
    void apply(Property property) override {
        QtControl::apply(property);
        if (property == Property::Text) box_->setText(toQString(control_.text()));
        if (property == Property::Checked) {
            // The logic's state is shown; it is no click of the user's.
            const QSignalBlocker quiet(box_);
            // 0 is unchecked, 1 is checked, and every other value, such as 2, shows as partially
            // checked.
            const int state = control_.checked();
            box_->setCheckState(state == 0 ? Qt::Unchecked : state == 1 ? Qt::Checked : Qt::PartiallyChecked);
        }
    }

private:
    QCheckBox* box_;
};

class ListBoxControl : public QtControl {
public:
    ListBoxControl(const Control& control, ListBoxWidget* list, InputRouter& router)
        : QtControl(control, list, router), list_(list) {}
    void apply(Property property) override {
        QtControl::apply(property);
        if (property != Property::Items) return;
        const auto& items = control_.items();
        // Rows are appended, not compared: with 3 rows and 5 items, items 3 and 4 are added; with
        // 5 rows and 3 items, the list is cleared and items 0 to 2 are added. A change that does
        // not shrink the list must therefore leave the items already shown as they were. The loop
        // reads count() again, so it starts at 0 after a clear.
        if (static_cast<std::size_t>(list_->count()) > items.size()) list_->clear();
        for (std::size_t i = static_cast<std::size_t>(list_->count()); i < items.size(); ++i)
            list_->addItem(toQString(items[i]));
    }

private:
    ListBoxWidget* list_;
};

class PictureControl : public QtControl {
public:
    PictureControl(const Control& control, PictureWidget* picture, InputRouter& router, QtWindowPlatform& platform)
        : QtControl(control, picture, router), picture_(picture) {
        // The platform serves only to find the files here and is not kept; a design without a
        // picture name leaves the widget without one.
        if (const std::string& name = control.design().picture; !name.empty())
            picture->setPicture(platform.picturePath(name), platform.drawingPath(name));
    }
    void apply(Property property) override {
        // A picture's tooltip can be limited to an area, given in twips and converted to pixels,
        // so it goes to the PictureWidget. The early return keeps QtControl::apply from setting an
        // ordinary tooltip for the whole widget as well.
        if (property == Property::ToolTip) {
            const std::optional<RectTwips>& area = control_.toolTipArea();
            picture_->setToolTipText(toQString(control_.toolTip()),
                                     area ? std::optional(pixelRect(area->left, area->top, area->width, area->height))
                                          : std::nullopt);
            return;
        }
        // The parts are asked for when a screen reader wants them (PictureWidget::part).
        QtControl::apply(property);
    }

private:
    PictureWidget* picture_;
};

// Mirrors only the shared properties; colour and border width are fixed when makeQtControl makes
// the widget.
class ShapeControl : public QtControl {
public:
    ShapeControl(const Control& control, ShapeWidget* shape, InputRouter& router) : QtControl(control, shape, router) {}
};

}  // namespace

// Sets only what the design fixes. The state waits for applyAll, called once the adapter is
// complete, because a virtual call from this constructor would not reach the kind's own apply.
QtControl::QtControl(const Control& control, QWidget* widget, InputRouter& router)
    : control_(control), widget_(widget) {
    const ControlDesign& design = control.design();
    widget->setObjectName(objectNameOf(control));
    // Movement over any control belongs to that control, never to the background.
    if (design.kind != ControlKind::Shape) widget->setAttribute(Qt::WA_NoMousePropagation);
    const auto [textRole, backRole] = colourRoles(design.kind);
    const ColourPair colours = controlColours(control.window().design(), design);
    // Starting from the widget's present palette keeps the roles for which the colour pair holds
    // no value.
    QPalette palette = widget->palette();
    if (colours.text) palette.setColor(textRole, toQColor(*colours.text));
    if (colours.back) palette.setColor(backRole, toQColor(*colours.back));
    // A label without a background of its own shows the window's through it.
    widget->setAutoFillBackground(design.backColour && backRole == QPalette::Window);
    widget->setPalette(palette);
    // The core moves the focus by the keys; a click gives it where the design has a tab stop.
    widget->setFocusPolicy(design.tabIndex >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    // The router keeps the addresses of both widget and control, so both must stay in place while
    // it is attached.
    router.watchKeys(widget, &control);
}

void QtControl::applyAll() {
    for (const Property property : kPropertyOrder) apply(property);
}

void QtControl::apply(Property property) {
    switch (property) {
        case Property::Visible: widget_->setVisible(control_.visible()); break;
        case Property::Font:
            // A control without a font is left alone and keeps the one its widget inherits from
            // the parent.
            if (control_.hasFont()) widget_->setFont(toQFont(control_.font()));
            break;
        case Property::Bounds:
            widget_->setGeometry(pixelRect(control_.left(), control_.top(), control_.width(), control_.height()));
            break;
        case Property::ToolTip: widget_->setToolTip(toQString(control_.toolTip())); break;
        // Text, Items, Checked and AutoSize end here without effect; the kinds that show them act
        // on them in their overrides.
        default: break;
    }
}

std::unique_ptr<QtControl> makeQtControl(const Control& control, QWidget* parent, InputRouter& router,
                                         QtWindowPlatform& platform) {
    // Each widget is made inside the parent before its adapter, so the parent already owns it if
    // the adapter's constructor throws. The switch has no default, which lets a compiler warn of a
    // kind without a case.
    switch (control.kind()) {
        case ControlKind::Label:
            return std::make_unique<LabelControl>(control, makeChild<LabelWidget>(router, control, parent), router);
        case ControlKind::TextBox:
            return std::make_unique<TextBoxControl>(control, makeTextBox(control, parent), router);
        case ControlKind::Button:
            return std::make_unique<ButtonControl>(control, makeChild<ButtonWidget>(router, control, parent), router);
        case ControlKind::CheckBox:
            return std::make_unique<CheckBoxControl>(control, makeChild<QCheckBox>(parent), router);
        case ControlKind::ListBox:
            return std::make_unique<ListBoxControl>(control, makeChild<ListBoxWidget>(router, control, parent), router);
        case ControlKind::PictureBox:
            return std::make_unique<PictureControl>(control, makeChild<PictureWidget>(router, control, parent), router,
                                                    platform);
        case ControlKind::Shape: break;
    }
    const ControlDesign& design = control.design();
    // A shape without a foreground colour is drawn in black. Its widget gets neither router nor
    // control, so it reports no pointer input of its own.
    return std::make_unique<ShapeControl>(
        control, makeChild<ShapeWidget>(toQColor(design.foreColour.value_or(kBlack)), design.borderPixels, parent),
        router);
}

}  // namespace assistant::platform::qt
