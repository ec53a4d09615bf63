#include "platform/qt/qt_native_window.h"

#include "platform/colour_pairs.h"

#include "platform/qt/qt_units.h"
#include "platform/qt/qt_widgets.h"
#include "platform/qt/qt_window_platform.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>

#include <algorithm>

namespace assistant::platform::qt {
namespace {

// The parent widget owns what is made here, as Qt's object tree has it.
template <typename W, typename... Args>
W* makeChild(Args&&... args) {
    return std::make_unique<W>(std::forward<Args>(args)...).release();
}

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
        default: return {QPalette::WindowText, QPalette::Window};
    }
}

}  // namespace

QtNativeWindow::QtNativeWindow(QtWindowPlatform& platform, Window& window)
    : platform_(platform), window_(window), client_(std::make_unique<ClientWidget>().release()) {
    router_ = makeChild<InputRouter>(window, client_.get());
    client_->setRouter(router_);

    const WindowDesign& design = window.design();
    client_->setObjectName(toQString(design.name));
    client_->setFixedSize(twipsToPixels(static_cast<float>(design.clientWidth)),
                          twipsToPixels(static_cast<float>(design.clientHeight)));
    const ColourPair colours = windowColours(design);
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, toQColor(*colours.back));
    palette.setColor(QPalette::WindowText, toQColor(*colours.text));
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
    client_->setAlert(!design.alertTitle.empty());
    if (design.hasIcon) client_->setWindowIcon(platform.icon());
    if (!design.centred)
        client_->placeClientAt(
            QPoint(twipsToPixels(static_cast<float>(design.left)), twipsToPixels(static_cast<float>(design.top))));
    titleChanged();

    // Controls drawn inside another control (the highlight frames in the
    // picture) are built once their container exists.
    for (const bool contained : {false, true})
        for (const auto& control : window.controls()) {
            const std::string& container = control->design().containerName;
            if (container.empty() == contained) continue;
            QWidget* parent = client_.get();
            if (contained) {
                const Control* holder = window.findControl(container);
                parent = holder ? widgetOf(*holder) : nullptr;
                if (!parent) parent = client_.get();
            }
            if (QWidget* widget = build(*control, parent)) widgets_.emplace_back(control.get(), widget);
        }
    setTabOrder();
    showAccessibleTexts();

    const std::pair<QKeySequence, Key> keys[] = {{QKeySequence(Qt::Key_F1), Key::Help},
                                                 {QKeySequence(Qt::Key_Escape), Key::Escape}};
    for (const auto& [sequence, key] : keys) {
        auto* shortcut = makeChild<QShortcut>(sequence, client_.get());
        QObject::connect(shortcut, &QShortcut::activated, router_, [router = router_, key = key] { router->press(key); });
    }
}

// A caption may name another control (the label beside a check box), so all follow.
void QtNativeWindow::showAccessibleTexts() {
    client_->setAccessibleName(toQString(window_.accessibleName()));
    for (const auto& [control, widget] : widgets_) {
        widget->setAccessibleName(toQString(control->accessibleName()));
        widget->setAccessibleDescription(toQString(control->accessibleDescription()));
    }
}

QtNativeWindow::~QtNativeWindow() {
    router_->detach();
    client_->hide();
}

QWidget* QtNativeWindow::topLevel() const { return client_.get(); }

QWidget* QtNativeWindow::widgetOf(const Control& control) const {
    for (const auto& [owner, widget] : widgets_)
        if (owner == &control) return widget;
    return nullptr;
}

QWidget* QtNativeWindow::build(const Control& control, QWidget* parent) {
    const ControlRef ref{control.name(), control.index()};
    QWidget* widget = nullptr;
    switch (control.kind()) {
        case ControlKind::Label: widget = makeChild<LabelWidget>(*router_, ref, parent); break;
        case ControlKind::TextBox: widget = makeChild<TextBoxWidget>(parent); break;
        case ControlKind::Button: widget = makeChild<ButtonWidget>(*router_, ref, parent); break;
        case ControlKind::CheckBox: {
            auto* box = makeChild<QCheckBox>(parent);
            QObject::connect(box, &QCheckBox::clicked, router_,
                             [router = router_, ref](bool checked) { router->toggle(ref, checked); });
            widget = box;
            break;
        }
        case ControlKind::ListBox: widget = makeChild<ListBoxWidget>(*router_, ref, parent); break;
        case ControlKind::PictureBox: widget = makeChild<PictureWidget>(*router_, ref, parent); break;
        case ControlKind::Shape: {
            const ControlDesign& design = control.design();
            widget = makeChild<ShapeWidget>(toQColor(design.foreColour.value_or(kBlack)), design.borderPixels, parent);
            break;
        }
    }
    widget->setObjectName(objectNameOf(control));
    // Movement over any control belongs to that control, never to the background.
    if (control.kind() != ControlKind::Shape) widget->setAttribute(Qt::WA_NoMousePropagation);
    applyDesign(control, *widget);
    for (const Property property : {Property::Font, Property::AutoSize, Property::Text, Property::Bounds,
                                    Property::Checked, Property::ToolTip, Property::Items, Property::Visible})
        apply(control, *widget, property);
    return widget;
}

void QtNativeWindow::applyDesign(const Control& control, QWidget& widget) {
    const ControlDesign& design = control.design();
    const auto [textRole, backRole] = colourRoles(design.kind);
    const ColourPair colours = controlColours(window_.design(), design);
    QPalette palette = widget.palette();
    if (colours.text) palette.setColor(textRole, toQColor(*colours.text));
    if (colours.back) palette.setColor(backRole, toQColor(*colours.back));
    // A label without a background of its own shows the window's through it.
    widget.setAutoFillBackground(design.backColour && backRole == QPalette::Window);
    widget.setPalette(palette);
    widget.setFocusPolicy(design.tabIndex >= 0 ? Qt::StrongFocus : Qt::NoFocus);

    if (auto* label = dynamic_cast<LabelWidget*>(&widget)) {
        label->setAlignment(alignmentOf(design.align));
        label->setLink(design.link);
    } else if (auto* text = dynamic_cast<QPlainTextEdit*>(&widget)) {
        text->setReadOnly(design.readOnly);
        text->setLineWrapMode(design.multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        text->setVerticalScrollBarPolicy(design.verticalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else if (auto* picture = dynamic_cast<PictureWidget*>(&widget)) {
        if (!design.picture.empty())
            picture->setPicture(platform_.picture(design.picture), platform_.drawingPath(design.picture));
    }
}

void QtNativeWindow::apply(const Control& control, QWidget& widget, Property property) {
    switch (property) {
        case Property::Text:
            if (auto* label = dynamic_cast<QLabel*>(&widget))
                label->setText(toQString(control.text()));
            else if (auto* button = dynamic_cast<QAbstractButton*>(&widget))
                button->setText(toQString(control.text()));
            else if (auto* text = dynamic_cast<QPlainTextEdit*>(&widget))
                text->setPlainText(toPlainText(control.text()));
            break;
        case Property::Visible: widget.setVisible(control.visible()); break;
        case Property::Font:
            if (control.hasFont()) widget.setFont(toQFont(control.font()));
            break;
        case Property::Bounds:
            widget.setGeometry(pixelRect(control.left(), control.top(), control.width(), control.height()));
            break;
        case Property::AutoSize:
            // A label wraps its caption within its width, except while it is
            // sized to the caption on one line.
            if (auto* label = dynamic_cast<QLabel*>(&widget)) label->setWordWrap(!control.autoSize());
            break;
        case Property::Checked:
            if (auto* box = dynamic_cast<QCheckBox*>(&widget)) {
                const QSignalBlocker quiet(box);
                const int state = control.checked();
                box->setCheckState(state == 0 ? Qt::Unchecked : state == 1 ? Qt::Checked : Qt::PartiallyChecked);
            }
            break;
        case Property::ToolTip:
            if (auto* picture = dynamic_cast<PictureWidget*>(&widget))
                picture->setToolTipText(toQString(control.toolTip()));
            else
                widget.setToolTip(toQString(control.toolTip()));
            break;
        case Property::Items:
            if (auto* list = dynamic_cast<QListWidget*>(&widget)) {
                const auto& items = control.items();
                if (static_cast<std::size_t>(list->count()) > items.size()) list->clear();
                for (std::size_t i = static_cast<std::size_t>(list->count()); i < items.size(); ++i)
                    list->addItem(toQString(items[i]));
            }
            break;
    }
}

void QtNativeWindow::setTabOrder() {
    std::vector<std::pair<int, QWidget*>> order;
    for (const auto& [control, widget] : widgets_)
        if (control->design().tabIndex >= 0) order.emplace_back(control->design().tabIndex, widget);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1].second, order[i].second);
}

void QtNativeWindow::titleChanged() {
    client_->setWindowTitle(toQString(window_.title()));
    client_->setAccessibleName(toQString(window_.accessibleName()));
}

void QtNativeWindow::visibilityChanged() {
    client_->setVisible(window_.isVisible());
    // An alert on screen is announced, as a screen reader expects of a pop-up.
    if (client_->isAlert() && window_.isVisible()) {
        QAccessibleEvent shown(client_.get(), QAccessible::Alert);
        QAccessible::updateAccessibility(&shown);
    }
}

void QtNativeWindow::controlChanged(const Control& control, Property property) {
    if (QWidget* widget = widgetOf(control)) apply(control, *widget, property);
    if (property == Property::Text || property == Property::ToolTip) showAccessibleTexts();
}

void QtNativeWindow::centre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QSize frame = client_->frameGeometry().size();
    client_->move(available.x() + (available.width() - frame.width()) / 2,
                  available.y() + (available.height() - frame.height()) / 2);
}

void QtNativeWindow::bringToFront() {
    client_->raise();
    client_->activateWindow();
}

}  // namespace assistant::platform::qt
