// The widgets that stand for a window's client area and for the controls that
// stock Qt widgets do not cover: they report a user's pointer input as the
// system's events (Click on release over the control, DblClick, MouseMove in twips).
#pragma once

#include "platform/qt/qt_input_router.h"
#include "platform/qt/qt_units.h"
#include "platform/user_input.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAccessibleInterface;

namespace assistant::platform::qt {

// A widget whose accessible object is of our own making (see qt_accessible.h).
class AccessibleSource {
public:
    virtual ~AccessibleSource() = default;
    // Null for the stock one; Qt's accessibility cache owns what is made.
    virtual QAccessibleInterface* makeAccessible() = 0;
};

// A widget that reports a user's pointer input for one control (or, with no
// control, the window's background): Click on a left press and release over
// it, DblClick, and MouseMove in twips while it tracks the mouse.
template <typename Base>
class PointerSource : public Base {
public:
    template <typename... Args>
    PointerSource(InputRouter* router, const Control* control, Args&&... args)
        : Base(std::forward<Args>(args)...), router_(router), control_(control) {}
    void setRouter(InputRouter* router) { router_ = router; }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) clicks_.press();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && clicks_.release(this->rect().contains(event->position().toPoint())) &&
            router_)
            router_->click(control_);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        clicks_.doubleClick();
        if (router_) router_->doubleClick(control_);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!this->hasMouseTracking() || !router_) return;
        const QPointF at = event->position();
        router_->pointerMove(control_, pixelsToTwips(at.x()), pixelsToTwips(at.y()));
    }
    InputRouter* router() const { return router_; }
    const Control* control() const { return control_; }

private:
    InputRouter* router_;
    const Control* control_;
    input::ClickTracker clicks_;
};

// The top-level window itself: its background reports Click, DblClick and
// MouseMove with an empty control name; the close box asks the window to close.
class ClientWidget : public PointerSource<QWidget>, public AccessibleSource {
public:
    ClientWidget();
    QAccessibleInterface* makeAccessible() override;
    // The designed place of the client area, kept also when a window manager frames the window.
    void placeClientAt(QPoint where);
    // A window that tells of a condition, as screen readers are told.
    void setAlert(bool alert) { alert_ = alert; }
    bool isAlert() const { return alert_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::optional<QPoint> designedPlace_;
    bool placed_ = false;
    bool alert_ = false;
};

// A label; one that acts as a link shows the hand and, while it has the focus, that it has it.
class LabelWidget : public PointerSource<QLabel>, public AccessibleSource {
public:
    LabelWidget(InputRouter& router, const Control& control, QWidget* parent);
    void setLink(bool link);
    // A link's Click, as screen readers give it.
    void activate() {
        if (router()) router()->click(control());
    }
    QAccessibleInterface* makeAccessible() override;
    void setCaption(const QString& caption);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layOutCaption();

    bool link_ = false;
};

// A text box whose plain frame takes the highlight colour while it has the
// focus. The frame is drawn here, two pixels wide whether focused or not: a
// frame that changed its width would lay the text out again at every focus.
class TextBoxWidget : public QPlainTextEdit {
public:
    explicit TextBoxWidget(QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void paintFrame();
    void showFocus(bool focused);
    template <typename Step>
    void withoutOwnRepaint(Step&& step);

    bool focused_ = false;
};

// Draws its picture whole at one logical pixel per picture pixel from the top
// left corner; reports the pointer's position in twips of that corner. Where
// the picture's drawing ships beside the bitmap and the screen has more than one
// device pixel per logical pixel, the drawing is rendered at the device pixels,
// so the picture stays as sharp as the text at any scale. At one device pixel
// per pixel the bitmap is already exact, and the drawing is never read.
class PictureWidget : public PointerSource<QWidget>, public AccessibleSource {
public:
    // A part of the picture as screen readers see it, in the widget's pixels:
    // made from the control's part when a screen reader asks for it.
    struct Part {
        QString name, description;
        QRect area;
    };

    PictureWidget(InputRouter& router, const Control& control, QWidget* parent);
    // drawingPath: may be empty; the bitmap gives the size either way when it can be read.
    void setPicture(const QString& bitmapPath, const QString& drawingPath);
    // area: where the keyboard chose the part that the tip speaks of; the tip
    // then shows there while the picture has the focus.
    void setToolTipText(const QString& text, const std::optional<QRect>& area);
    int partCount() const;
    Part part(int index) const;  // index below partCount()
    void pressPart(int part) {
        if (router()) router()->pressPart(*control(), part);
    }
    QAccessibleInterface* makeAccessible() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The drawing rendered at `ratio` device pixels per pixel; null when it cannot be read.
    const QImage& drawnAt(qreal ratio);

    QString bitmapPath_;  // empty when the bitmap cannot be read
    QString drawingPath_;
    QSizeF size_;
    QImage drawn_;
    qreal drawnRatio_ = 0;
};

// A rectangle outline drawn inside its bounds; pointer input passes through it
// to whatever lies beneath.
class ShapeWidget : public QWidget {
public:
    ShapeWidget(const QColor& colour, int borderPixels, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    int borderPixels_;
};

// A push button whose caption wraps at word boundaries to fit the button, as
// designed buttons with long captions expect.
class ButtonWidget : public QPushButton {
public:
    ButtonWidget(InputRouter& router, const Control& control, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A list box whose choice by mouse or keyboard goes to its control, then Click.
class ListBoxWidget : public QListWidget {
public:
    ListBoxWidget(InputRouter& router, const Control& control, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    InputRouter& router_;
    const Control& control_;
};

}  // namespace assistant::platform::qt
