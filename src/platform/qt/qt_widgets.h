// The widgets that stand for a window's client area and for the controls that
// stock Qt widgets do not cover: they report a user's pointer input as the
// system's events (Click on release over the control, DblClick, MouseMove in twips).
#pragma once

#include "platform/qt/qt_input_router.h"

#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

namespace assistant::platform::qt {

// Press and release over the same widget make a Click; the release that ends a
// double-click makes none.
class ClickTracker {
public:
    void press() { pressed_ = true; }
    void doubleClick() { pressed_ = false; }
    bool release(bool inside) {
        const bool click = pressed_ && inside;
        pressed_ = false;
        return click;
    }

private:
    bool pressed_ = false;
};

// The top-level window itself: its background reports Click, DblClick and
// MouseMove with an empty control name; the close box asks the window to close.
class ClientWidget : public QWidget {
public:
    explicit ClientWidget(InputRouter* router = nullptr);
    void setRouter(InputRouter* router) { router_ = router; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    InputRouter* router_;
    ClickTracker clicks_;
};

class LabelWidget : public QLabel {
public:
    LabelWidget(InputRouter& router, ControlRef control, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    InputRouter& router_;
    ControlRef control_;
    ClickTracker clicks_;
};

// Draws its bitmap whole at one logical pixel per picture pixel from the top
// left corner; reports the pointer's position in twips of that corner.
class PictureWidget : public QWidget {
public:
    PictureWidget(InputRouter& router, ControlRef control, QWidget* parent);
    void setPicture(const QPixmap& picture);
    void setToolTipText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    InputRouter& router_;
    ControlRef control_;
    ClickTracker clicks_;
    QPixmap picture_;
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
