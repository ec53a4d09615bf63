#include "qt_fixture.h"

#include "platform/qt/qt_native_window.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace assistant::platform::qt::testing {

WindowDesign testDesign() {
    WindowDesign window;
    window.name = "frmProbe";
    window.caption = "Probe";
    window.clientWidth = 6000;
    window.clientHeight = 4800;
    window.font = {"DejaVu Sans", 0, 8.4f};

    const FontSpec arial{"DejaVu Sans", 0, 8.4f};
    ControlDesign title{.name = "lblTitle", .kind = ControlKind::Label, .rect = {120, 120, 4800, 495},
                        .text = "Title", .font = FontSpec{"DejaVu Sans", 0, 14.4f, true}};
    ControlDesign message{.name = "txtMessage", .kind = ControlKind::TextBox, .rect = {240, 600, 3000, 600},
                          .font = arial, .tabIndex = 1, .multiLine = true, .verticalScroll = true,
                          .readOnly = true};
    ControlDesign link{.name = "lnkHelp", .kind = ControlKind::Label, .rect = {3600, 600, 1800, 255},
                       .text = "Printer Help", .font = FontSpec{"DejaVu Sans", 0, 9.6f, false, true},
                       .foreColour = kBlue, .align = Align::Right, .link = true};
    ControlDesign picture{.name = "Picture1", .kind = ControlKind::PictureBox,
                          .rect = {1200, 1200, kPictureWidth * 12, kPictureHeight * 12}, .tabIndex = 0,
                          .picture = "probe.bmp"};
    ControlDesign hover{.name = "Shape1", .index = 0, .kind = ControlKind::Shape, .rect = {120, 120, 240, 120},
                        .foreColour = kYellow, .visible = false, .borderPixels = 3, .containerName = "Picture1"};
    ControlDesign selected = hover;
    selected.index = 1;
    selected.foreColour = kBlue;
    ControlDesign check{.name = "chkDontShow", .kind = ControlKind::CheckBox, .rect = {3600, 2400, 255, 255},
                        .tabIndex = 2};
    ControlDesign close{.name = "cmdClose", .kind = ControlKind::Button, .rect = {4200, 4200, 1455, 375},
                        .text = "Close", .tabIndex = 3};
    ControlDesign list{.name = "lstErrors", .kind = ControlKind::ListBox, .rect = {240, 2400, 3000, 1500},
                       .tabIndex = 4};
    // Declared before its container: building must not depend on table order.
    window.controls = {hover, title, message, link, picture, selected, check, close, list};
    return window;
}

void QtBackendTest::SetUpTestSuite() {
    if (platform_) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    assets_ = std::make_unique<QTemporaryDir>();
    platform_ = std::make_unique<QtWindowPlatform>(nullptr, assets_->path());
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB888);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(assets_->filePath(QStringLiteral("probe.bmp")), "BMP"));
}

// The platform lives until the process ends; the suite's windows are gone by then.
void QtBackendTest::TearDownTestSuite() { settle(); }

void QtBackendTest::TearDown() {
    windows_.clear();
    settle();
}

Window& QtBackendTest::open(WindowDesign design, bool show) {
    windows_.push_back(std::make_unique<Window>(*platform_, std::move(design)));
    Window& window = *windows_.back();
    window.load();
    if (show) {
        window.show();
        if (QWidget* top = topLevel(window)) EXPECT_TRUE(QTest::qWaitForWindowExposed(top));
    }
    return window;
}

std::vector<Event>& QtBackendTest::record(Window& window, std::initializer_list<EventKind> kinds,
                                          std::initializer_list<std::pair<std::string, int>> controls) {
    records_.push_back(std::make_unique<std::vector<Event>>());
    std::vector<Event>* events = records_.back().get();
    for (const EventKind kind : kinds)
        for (const auto& [name, index] : controls)
            window.on(kind, name, [events](const Event& event) { events->push_back(event); }, index);
    return *events;
}

QWidget* QtBackendTest::topLevel(Window& window) {
    const auto* native = dynamic_cast<QtNativeWindow*>(window.native());
    return native ? native->topLevel() : nullptr;
}

QWidget* QtBackendTest::widget(Window& window, const QString& objectName) {
    QWidget* top = topLevel(window);
    return top ? top->findChild<QWidget*>(objectName) : nullptr;
}

void QtBackendTest::settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace assistant::platform::qt::testing
