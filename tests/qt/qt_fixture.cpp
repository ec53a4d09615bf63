/*
 * Sets up the Qt platform once and gives each test windows of its own on it. A design goes through
 * open(), which loads it into a Window and shows it; topLevel() and widget() then reach the Qt
 * widgets behind that window, and record() collects the events it raises. The windows go after
 * each test, while the platform and its picture directory stay for the next suite. Only the global
 * environment at the end of the run takes those down.
 */
#include "qt_fixture.h"

#include "platform/qt/qt_native_window.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace assistant::platform::qt::testing {
namespace {

// An index of -1 marks a control that is not part of an indexed group; the two Shape1 frames use 0
// and 1.
ControlDesign control(const char* name, ControlKind kind, RectTwips rect, int index = -1) {
    ControlDesign design;
    design.name = name;
    design.index = index;
    design.kind = kind;
    design.rect = rect;
    return design;
}

}  // namespace

// All rectangles are in twips, 12 to a pixel here: the client area of 6000 x 4800 is 500 x 400
// pixels.
WindowDesign testDesign() {
    WindowDesign window;
    window.name = "frmProbe";
    window.caption = "Probe";
    window.clientWidth = 6000;
    window.clientHeight = 4800;
    window.font = {"DejaVu Sans", 0, 8.4f};

    ControlDesign title = control("lblTitle", ControlKind::Label, {120, 120, 4800, 495});
    title.text = "Title";
    title.font = FontSpec{"DejaVu Sans", 0, 14.4f, true};
    ControlDesign message = control("txtMessage", ControlKind::TextBox, {240, 600, 3000, 600});
    message.font = FontSpec{"DejaVu Sans", 0, 8.4f};
    message.tabIndex = 1;
    message.multiLine = message.verticalScroll = message.readOnly = true;
    ControlDesign link = control("lnkHelp", ControlKind::Label, {3600, 600, 1800, 255});
    link.text = "Printer Help";
    link.font = FontSpec{"DejaVu Sans", 0, 9.6f, false, true};
    link.foreColour = kBlue;
    link.align = Align::Right;
    link.link = true;
    ControlDesign picture =
        control("Picture1", ControlKind::PictureBox, {1200, 1200, kPictureWidth * 12, kPictureHeight * 12});
    picture.tabIndex = 0;
    picture.picture = "probe.bmp";
    ControlDesign hover = control("Shape1", ControlKind::Shape, {120, 120, 240, 120}, 0);
    hover.foreColour = kYellow;
    hover.visible = false;
    hover.borderPixels = 3;
    hover.containerName = "Picture1";
    // The copy shares the rectangle, the container and the hidden state with the first frame, so
    // only index and outline colour tell them apart.
    ControlDesign selected = hover;
    selected.index = 1;
    selected.foreColour = kBlue;
    ControlDesign check = control("chkDontShow", ControlKind::CheckBox, {3600, 2400, 255, 255});
    check.tabIndex = 2;
    ControlDesign close = control("cmdClose", ControlKind::Button, {4200, 4200, 1455, 375});
    close.text = "Close";
    close.tabIndex = 3;
    ControlDesign list = control("lstErrors", ControlKind::ListBox, {240, 2400, 3000, 1500});
    list.tabIndex = 4;
    // Declared before its container: building must not depend on table order.
    window.controls = {hover, title, message, link, picture, selected, check, close, list};
    return window;
}

// GoogleTest calls this for each suite built on the fixture, so the guard keeps the platform of
// the first one.
void QtBackendTest::SetUpTestSuite() {
    if (platform_) return;
    // Qt picks its platform plugin when the application object is created, so this must come
    // before the platform. A value that is already set wins, which allows a run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    assets_ = std::make_unique<QTemporaryDir>();
    platform_ = std::make_unique<QtWindowPlatform>(nullptr, assets_->path());
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB888);
    picture.fill(Qt::darkGreen);
    // BMP keeps the pixels without loss, so a test can compare the drawn colour exactly.
    ASSERT_TRUE(picture.save(assets_->filePath(QStringLiteral("probe.bmp")), "BMP"));
}

void QtBackendTest::TearDownTestSuite() { settle(); }

QString QtBackendTest::assetPath(const QString& name) { return assets_->filePath(name); }

class PlatformEnvironment : public ::testing::Environment {
public:
    void TearDown() override { QtBackendTest::closePlatform(); }
};

// The platform goes first because it was given the path of the directory, which QTemporaryDir
// deletes along with itself.
void QtBackendTest::closePlatform() {
    platform_.reset();
    assets_.reset();
}

// Registers the environment during static initialisation, before the tests run. GoogleTest takes
// ownership of the pointer, hence release().
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(std::make_unique<PlatformEnvironment>().release());

// Windows must go before the fixture's members do: records_ is declared after windows_ and so is
// destroyed first, while the handlers of a window still point into it.
void QtBackendTest::TearDown() {
    windows_.clear();
    settle();
}

// The reference stays valid until TearDown(), also when more windows are opened, because the
// vector holds pointers and not the windows themselves.
Window& QtBackendTest::open(WindowDesign design, bool show) {
    windows_.push_back(std::make_unique<Window>(*platform_, std::move(design)));
    Window& window = *windows_.back();
    window.load();
    if (show) {
        window.show();
        if (QWidget* top = topLevel(window)) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(top));
        }
    }
    return window;
}

// Adds one handler for each pair of kind and control; two kinds and three controls make six. All
// of them append to one vector, so the order of events across controls is kept. The vector lives
// on the heap because the handlers hold its address while records_ may grow.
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

// The search goes through all levels, so it also finds the frames inside Picture1.
QWidget* QtBackendTest::widget(Window& window, const QString& objectName) {
    QWidget* top = topLevel(window);
    return top ? top->findChild<QWidget*>(objectName) : nullptr;
}

// processEvents() leaves deleteLater() requests made outside an event loop in the queue, so they
// are sent explicitly.
void QtBackendTest::settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace assistant::platform::qt::testing
