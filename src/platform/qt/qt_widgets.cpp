#include "platform/qt/qt_widgets.h"

#include "platform/qt/qt_application_font.h"
#include "platform/qt/qt_image_files.h"
#include "platform/qt/qt_units.h"

#include <QCloseEvent>
#include <QCursor>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>
#include <QWindow>


namespace assistant::platform::qt {
namespace {

// A text box's frame, in pixels: two while focused, one grey and one of its background otherwise.
constexpr int kTextBoxFrame = 2;

}  // namespace

ClientWidget::ClientWidget() : PointerSource<QWidget>(nullptr, nullptr) { setMouseTracking(true); }

void ClientWidget::placeClientAt(QPoint where) {
    designedPlace_ = where;
    placed_ = false;
    setGeometry(QRect(where, size()));
}

void ClientWidget::showEvent(QShowEvent* event) {
    placed_ = false;
    PointerSource<QWidget>::showEvent(event);
}

// Some managers put their frame where the client area was asked for, and Qt
// is not told. Once the frame's size is known, the frame goes where it leaves
// the client area at its place; where the manager placed it right this changes
// nothing. Once per show, so that a manager with a will of its own is not fought.
void ClientWidget::paintEvent(QPaintEvent* event) {
    PointerSource<QWidget>::paintEvent(event);
    if (!designedPlace_ || placed_ || !windowHandle()) return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) return;
    placed_ = true;
    windowHandle()->setFramePosition(*designedPlace_ - QPoint(frame.left(), frame.top()));
}

void ClientWidget::closeEvent(QCloseEvent* event) {
    // The window's logic decides: it unloads the window, which hides this widget.
    event->ignore();
    if (router()) router()->close();
}

LabelWidget::LabelWidget(InputRouter& router, const Control& control, QWidget* parent)
    : PointerSource<QLabel>(&router, &control, parent) {
    setTextFormat(Qt::PlainText);
    setMargin(0);
    setIndent(0);
    // Movement over a label is the label's, not the window background's.
    setAttribute(Qt::WA_NoMousePropagation);
}

void LabelWidget::setLink(bool link) {
    link_ = link;
    setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void LabelWidget::setCaption(const QString& caption) {
    {
        const ApplicationFontFor moment(font());
        setText(caption);
    }
    layOutCaption();
}

// A label that takes the focus keeps its caption in a text document, which Qt
// lays out when it next needs it. Left to the first paint, that asks for a
// second paint of the window; laid out as soon as it is out of date, the
// caption is drawn in one.
void LabelWidget::layOutCaption() {
    if (focusPolicy() != Qt::NoFocus) heightForWidth(width());
}

bool LabelWidget::event(QEvent* event) {
    const bool handled = PointerSource<QLabel>::event(event);
    switch (event->type()) {
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ContentsRectChange: layOutCaption(); break;
        default: break;
    }
    return handled;
}

void LabelWidget::paintEvent(QPaintEvent* event) {
    PointerSource<QLabel>::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    const QRect text = fontMetrics().boundingRect(contentsRect(), static_cast<int>(alignment()), this->text());
    painter.drawRect(text.intersected(rect().adjusted(0, 0, -1, -1)));
}

TextBoxWidget::TextBoxWidget(QWidget* parent) : QPlainTextEdit(parent) {
    // Room for the frame only: a plain box keeps all four edges at fractional
    // scales, where the style's sunken panel loses some.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(kTextBoxFrame);
}

// The widget's own paint is its frame; the text is the viewport's, and the
// text box never has a corner between two scroll bars.
bool TextBoxWidget::event(QEvent* event) {
    if (event->type() != QEvent::Paint) return QPlainTextEdit::event(event);
    paintFrame();
    return true;
}

void TextBoxWidget::paintFrame() {
    QPainter painter(this);
    const auto ring = [&painter](const QRect& r, const QColor& colour) {
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
    };
    // Unfocused, one pixel of grey with the box's own background inside it.
    const QColor edge = focused_ ? palette().color(QPalette::Highlight) : QColor(0xa0, 0xa0, 0xa0);
    ring(rect(), edge);
    ring(rect().adjusted(1, 1, -1, -1), focused_ ? edge : palette().color(QPalette::Base));
}

// The text control hears of the focus as ever, but the widget's own repaint of
// everything for it is left out: only the frame shows the focus, and drawing
// every line and the scroll bar again would double the cost of showing a window.
void TextBoxWidget::focusInEvent(QFocusEvent* event) {
    withoutOwnRepaint([&] { QPlainTextEdit::focusInEvent(event); });
    showFocus(true);
}

void TextBoxWidget::focusOutEvent(QFocusEvent* event) {
    withoutOwnRepaint([&] { QPlainTextEdit::focusOutEvent(event); });
    showFocus(false);
}

template <typename Step>
void TextBoxWidget::withoutOwnRepaint(Step&& step) {
    if (testAttribute(Qt::WA_UpdatesDisabled)) return step();
    // The attribute alone: setUpdatesEnabled(true) would repaint the whole widget.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    step();
    setAttribute(Qt::WA_UpdatesDisabled, false);
}

void TextBoxWidget::showFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    update(QRegion(rect()) - QRegion(rect().marginsRemoved(QMargins(kTextBoxFrame, kTextBoxFrame, kTextBoxFrame, kTextBoxFrame))));
}

PictureWidget::PictureWidget(InputRouter& router, const Control& control, QWidget* parent)
    : PointerSource<QWidget>(&router, &control, parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
}

void PictureWidget::setPicture(const QString& bitmapPath, const QString& drawingPath) {
    const QSize bitmapSize = imageFileSize(bitmapPath);
    bitmapPath_ = bitmapSize.isValid() ? bitmapPath : QString();
    drawingPath_ = drawingPath;
    drawn_ = QImage();
    drawnRatio_ = 0;
    size_ = bitmapSize.isValid() ? QSizeF(bitmapSize)
                                 : QSizeF(drawingPath_.isEmpty() ? QSize() : QImageReader(drawingPath_).size());
    update();
}

const QImage& PictureWidget::drawnAt(qreal ratio) {
    if (ratio != drawnRatio_) {
        QImageReader reader(drawingPath_);
        reader.setScaledSize((size_ * ratio).toSize());
        drawn_ = reader.read();
        drawn_.setDevicePixelRatio(ratio);
        drawnRatio_ = ratio;
    }
    return drawn_;
}

void PictureWidget::setToolTipText(const QString& text, const std::optional<QRect>& area) {
    setToolTip(text);
    if (area && hasFocus() && !text.isEmpty()) {
        // Chosen by the keyboard: the tip shows below the part it names.
        QToolTip::showText(mapToGlobal(area->bottomLeft()), text, this, *area);
    } else if (QToolTip::isVisible() && (underMouse() || hasFocus())) {
        // A tip already on screen follows the feature at once.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(QCursor::pos(), text, this);
    }
}

int PictureWidget::partCount() const { return control() ? static_cast<int>(control()->parts().size()) : 0; }

PictureWidget::Part PictureWidget::part(int index) const {
    const ControlPart part = control()->parts()[static_cast<std::size_t>(index)];
    return {toQString(part.name), toPlainText(part.description),
            pixelRect(part.area.left, part.area.top, part.area.width, part.area.height)};
}

void PictureWidget::paintEvent(QPaintEvent*) {
    if (size_.isEmpty()) return;
    QPainter painter(this);
    const QRectF area(QPointF(0, 0), size_);
    // Device pixels per pixel of whatever is painted on: the screen, or an image
    // that the widget is rendered into.
    const qreal ratio = painter.deviceTransform().m11();
    const bool fromDrawing = !drawingPath_.isEmpty() && (ratio != 1 || bitmapPath_.isEmpty());
    const QImage drawn = fromDrawing ? drawnAt(ratio) : QImage();
    if (!drawn.isNull()) {
        painter.drawImage(area, drawn);
    } else if (!bitmapPath_.isEmpty()) {
        // Read for the paint, not kept: what was painted stays in the window's
        // backing store, and the picture is painted again only where a frame
        // over it moves. Kept, its pixels cost the resident 260 KiB at rest.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(area.toRect(), readImageFile(bitmapPath_));
    }
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
        painter.drawRect(area.adjusted(1, 1, -1, -1));
    }
}

ShapeWidget::ShapeWidget(const QColor& colour, int borderPixels, QWidget* parent)
    : QWidget(parent), colour_(colour), borderPixels_(borderPixels) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const PixelEdges& band : outlineBands({0, 0, width(), height()}, borderPixels_))
        painter.fillRect(QRect(band.left, band.top, band.right - band.left, band.bottom - band.top), colour_);
}

ButtonWidget::ButtonWidget(InputRouter& router, const Control& control, QWidget* parent) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, [&router, &control] { router.click(&control); });
}

void ButtonWidget::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(), isEnabled(),
                         caption, QPalette::ButtonText);
}

ListBoxWidget::ListBoxWidget(InputRouter& router, const Control& control, QWidget* parent)
    : QListWidget(parent), router_(router), control_(control) {
    setAttribute(Qt::WA_NoMousePropagation);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // An item wider than the list is scrolled to, never cut: its end is the code.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTextElideMode(Qt::ElideNone);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        router_.choose(control_, row(item));
    });
}

void ListBoxWidget::keyPressEvent(QKeyEvent* event) {
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    const int after = currentRow();
    if (after != before && after >= 0) router_.choose(control_, after);
}

}  // namespace assistant::platform::qt
