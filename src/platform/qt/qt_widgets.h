// The widgets that stand for a window's client area and for the controls that
// stock Qt widgets do not cover: they report a user's pointer input as the
// system's events (Click on release over the control, DblClick, MouseMove in twips).
#pragma once

#include "platform/backend_input.h"
#include "platform/qt/qt_input_router.h"
#include "platform/qt/qt_units.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

namespace assistant::platform::qt {

// A widget that reports a user's pointer input for one control (or, with an
// empty control, the window's background): Click on a left press and release
// over it, DblClick, and MouseMove in twips while it tracks the mouse.
template <typename Base>
class PointerSource : public Base {
public:
    template <typename... Args>
    PointerSource(InputRouter* router, ControlRef control, Args&&... args)
        : Base(std::forward<Args>(args)...), router_(router), control_(std::move(control)) {}
    void setRouter(InputRouter* router) { router_ = router; }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) clicks_.press();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && clicks_.release(this->rect().contains(event->position().toPoint())))
            send(EventKind::Click);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        clicks_.doubleClick();
        send(EventKind::DblClick);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!this->hasMouseTracking()) return;
        const QPointF at = event->position();
        send(EventKind::MouseMove, pixelsToTwips(at.x()), pixelsToTwips(at.y()));
    }
    InputRouter* router() const { return router_; }
    void send(EventKind kind, float x = 0, float y = 0) {
        if (router_) router_->send(kind, control_, x, y);
    }

private:

    InputRouter* router_;
    ControlRef control_;
    ClickTracker clicks_;
};

// The top-level window itself: its background reports Click, DblClick and
// MouseMove with an empty control name; the close box asks the window to close.
class ClientWidget : public PointerSource<QWidget> {
public:
    ClientWidget();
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

// A label; one that acts as a link also opens by Enter or Space while it has
// the focus, and shows that it has it.
class LabelWidget : public PointerSource<QLabel> {
public:
    LabelWidget(InputRouter& router, ControlRef control, QWidget* parent);
    void setLink(bool link);
    bool isLink() const { return link_; }
    // A link's Click, as its keys and screen readers give it.
    void activate() { send(EventKind::Click); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool link_ = false;
};

// A text box whose plain frame takes the highlight colour while it has the focus.
class TextBoxWidget : public QPlainTextEdit {
public:
    explicit TextBoxWidget(QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showFocus(bool focused);
};

// Draws its picture whole at one logical pixel per picture pixel from the top
// left corner; reports the pointer's position in twips of that corner. Where
// the picture's drawing ships beside the bitmap and the screen has more than one
// device pixel per logical pixel, the drawing is rendered at the device pixels,
// so the picture stays as sharp as the text at any scale. At one device pixel
// per pixel the bitmap is already exact, and the drawing is never read.
class PictureWidget : public PointerSource<QWidget> {
public:
    PictureWidget(InputRouter& router, ControlRef control, QWidget* parent);
    // drawingPath: may be empty; the bitmap gives the size either way when it loaded.
    void setPicture(const QPixmap& bitmap, const QString& drawingPath);
    void setToolTipText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The drawing rendered at `ratio` device pixels per pixel; null when it cannot be read.
    const QImage& drawnAt(qreal ratio);

    QPixmap bitmap_;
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
    ButtonWidget(InputRouter& router, ControlRef control, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A list box whose choice by mouse or keyboard goes to its control, then Click.
class ListBoxWidget : public QListWidget {
public:
    ListBoxWidget(InputRouter& router, ControlRef control, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    InputRouter& router_;
    ControlRef control_;
};

}  // namespace assistant::platform::qt
