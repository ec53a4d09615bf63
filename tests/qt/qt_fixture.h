// The Qt backend under test: one window platform for the whole suite (a process
// has one QApplication), on the offscreen platform unless told otherwise, and a
// small window of every control kind with a picture of the test's own.
#pragma once

#include "platform/qt/qt_window_platform.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <ostream>
#include <vector>

// Failures name colours, not their bytes.
inline void PrintTo(const QColor& colour, std::ostream* out) { *out << colour.name(QColor::HexArgb).toStdString(); }

namespace assistant::platform::qt::testing {

inline constexpr int kPictureWidth = 40, kPictureHeight = 30;

// 500 x 400 pixels. Picture1 at (100, 100) pixels, 40 x 30; its frames
// Shape1(0) and Shape1(1) at (10, 10) inside it, 20 x 10.
WindowDesign testDesign();

class QtBackendTest : public ::testing::Test {
public:
    // Once all suites have run: the QApplication must go before the exit handlers.
    static void closePlatform();

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static QtWindowPlatform& platform() { return *platform_; }
    // Where the platform finds pictures; a test adds its own before it first uses them.
    static QString assetPath(const QString& name);

    // A window of the test, loaded and shown unless told otherwise.
    Window& open(WindowDesign design = testDesign(), bool show = true);
    // Records every event of the kinds given that reaches the window.
    std::vector<Event>& record(Window& window, std::initializer_list<EventKind> kinds,
                               std::initializer_list<std::pair<std::string, int>> controls);

    static QWidget* topLevel(Window& window);
    static QWidget* widget(Window& window, const QString& objectName);
    // Pending events, then the widgets that were handed over for deletion.
    static void settle();

    void TearDown() override;

private:
    static inline std::unique_ptr<QTemporaryDir> assets_;
    static inline std::unique_ptr<QtWindowPlatform> platform_;
    std::vector<std::unique_ptr<Window>> windows_;
    std::vector<std::unique_ptr<std::vector<Event>>> records_;
};

}  // namespace assistant::platform::qt::testing
