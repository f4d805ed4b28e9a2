#include "ui/paint_box.h"

#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

#include "render/bitmap.h"

namespace tolescope {

namespace {

// No drawing of the program uses magenta: the highlighting can never be taken for a hit.
const QColor kOverlayColour(255, 0, 255);
constexpr qreal kOverlayWidth = 2;  // device-independent pixels
constexpr int kEighthsPerNotch = 120;

}  // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    // A click gives the drawing the keyboard; it stays out of the Tab chain of the controls.
    setFocusPolicy(Qt::ClickFocus);
    // The copy covers the whole box: nothing underneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PaintBox::CopyFrom(const Bitmap& bitmap) {
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    if (width <= 0 || height <= 0) {
        Clear();
        return;
    }
    bool changed = false;
    if (picture_.width() != width || picture_.height() != height) {
        picture_ = QImage(width, height, QImage::Format_RGB32);
        picture_.fill(Qt::white);
        changed = true;
    }
    // One pass that copies and sets the alpha byte Format_RGB32 expects; the box repaints only
    // when a pixel changed, so a still picture costs no repaint at each tick.
    for (int y = 0; y < height; ++y) {
        const Colour* source = bitmap.Row(y);
        auto* target = reinterpret_cast<QRgb*>(picture_.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb value = source[x] | 0xFF000000u;
            if (target[x] != value) {
                target[x] = value;
                changed = true;
            }
        }
    }
    if (changed || !shown_) {
        shown_ = true;
        update();
    }
}

void PaintBox::Clear() {
    if (picture_.isNull()) return;
    picture_ = QImage();
    shown_ = false;
    update();
}

void PaintBox::SetHint(const QString& hint) {
    if (hint == hint_) return;
    hint_ = hint;
    update();
}

qreal PaintBox::PixelRatio() const { return devicePixelRatioF(); }

QSize PaintBox::PictureSizeForBox() const {
    const qreal ratio = PixelRatio();
    return {std::max(1, static_cast<int>(std::lround(width() * ratio))),
            std::max(1, static_cast<int>(std::lround(height() * ratio)))};
}

void PaintBox::SetOverlay(PaintBoxOverlay overlay) {
    overlay_ = std::move(overlay);
    update();
}

QPointF PaintBox::ToPicture(QPointF logical) const { return logical * PixelRatio(); }

void PaintBox::paintEvent(QPaintEvent* event) {
    // A ratio may change with no signal of the screen's (Qt 6.4 has no event for it): the
    // first paint at the new ratio asks for the new picture, once this paint is over.
    if (PixelRatio() != ratio_)
        QMetaObject::invokeMethod(this, &PaintBox::PixelRatioMayHaveChanged, Qt::QueuedConnection);
    QPainter painter(this);
    if (picture_.isNull()) {
        painter.fillRect(event->rect(), palette().window());
    } else {
        painter.fillRect(rect(), Qt::white);
        // The picture is made at the physical size: drawn one picture pixel to one screen pixel.
        const qreal ratio = PixelRatio();
        painter.drawImage(QRectF(0, 0, picture_.width() / ratio, picture_.height() / ratio), picture_);
        PaintOverlay(painter);
    }
    if (!hint_.isEmpty()) {
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(rect().adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap, hint_);
    }
}

void PaintBox::PaintOverlay(QPainter& painter) const {
    if (overlay_.Outlines.empty() && !overlay_.RulerShown) return;
    const qreal ratio = PixelRatio();
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    QPen pen(kOverlayColour, kOverlayWidth * ratio);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const QPolygonF& outline : overlay_.Outlines) painter.drawPolygon(outline);
    if (overlay_.RulerShown) {
        painter.drawLine(overlay_.RulerFrom, overlay_.RulerTo);
        const qreal tick = 4 * ratio;
        for (const QPointF end : {overlay_.RulerFrom, overlay_.RulerTo})
            painter.drawEllipse(end, tick, tick);
    }
    painter.restore();
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = ToPicture(event->position());
    emit mouseMoved(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    if (gesture_ == Gesture::Pressed) {
        const QPointF moved = at - pressAt_;
        if (std::abs(moved.x()) + std::abs(moved.y()) > kDragThreshold * PixelRatio())
            gesture_ = measureGesture_ ? Gesture::Measuring : Gesture::Panning;
    }
    if (gesture_ == Gesture::Panning) {
        emit panDragged(at - lastAt_);
        lastAt_ = at;
    } else if (gesture_ == Gesture::Measuring) {
        emit measureDragged(pressAt_, at, false);
    } else if (gesture_ == Gesture::None) {
        emit hovered(at);
    }
    QWidget::mouseMoveEvent(event);
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (gesture_ != Gesture::None || (button != Qt::LeftButton && button != Qt::MiddleButton)) {
        QWidget::mousePressEvent(event);
        return;
    }
    gesture_ = Gesture::Pressed;
    measureGesture_ = button == Qt::LeftButton && (measuring_ || (event->modifiers() & Qt::ShiftModifier));
    pressAt_ = lastAt_ = ToPicture(event->position());
    setFocus(Qt::MouseFocusReason);
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
    const Gesture gesture = gesture_;
    if (gesture == Gesture::None || (event->buttons() & (Qt::LeftButton | Qt::MiddleButton))) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    gesture_ = Gesture::None;
    const QPointF at = ToPicture(event->position());
    if (gesture == Gesture::Pressed) {
        emit clickedAt(at);
    } else if (gesture == Gesture::Panning) {
        if (at != lastAt_) emit panDragged(at - lastAt_);
    } else {
        emit measureDragged(pressAt_, at, true);
    }
}

void PaintBox::wheelEvent(QWheelEvent* event) {
    // A fine-grained wheel sends parts of a notch: they add up to whole steps.
    wheelRemainder_ += event->angleDelta().y();
    const int notches = wheelRemainder_ / kEighthsPerNotch;
    wheelRemainder_ -= notches * kEighthsPerNotch;
    if (notches != 0) emit wheelTurned(ToPicture(event->position()), notches);
    event->accept();
}

void PaintBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
        case Qt::Key_Minus:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_F:
            emit keyPressed(event->key(), event->modifiers());
            event->accept();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void PaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!isVisible()) return;
    ratio_ = PixelRatio();
    emit pictureSizeChanged(PictureSizeForBox());
}

void PaintBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    WatchWindow();
    ratio_ = PixelRatio();
    emit pictureSizeChanged(PictureSizeForBox());
}

void PaintBox::PixelRatioMayHaveChanged() {
    if (!isVisible() || PixelRatio() == ratio_) return;
    ratio_ = PixelRatio();
    emit pictureSizeChanged(PictureSizeForBox());
    update();
}

void PaintBox::WatchWindow() {
    QWindow* const handle = window()->windowHandle();
    if (handle == nullptr || handle == watchedWindow_) return;
    if (watchedWindow_) disconnect(watchedWindow_, nullptr, this, nullptr);
    watchedWindow_ = handle;
    connect(handle, &QWindow::screenChanged, this, [this](QScreen* screen) {
        WatchScreen(screen);
        PixelRatioMayHaveChanged();
    });
    WatchScreen(handle->screen());
}

void PaintBox::WatchScreen(QScreen* screen) {
    if (screen == watchedScreen_) return;
    if (watchedScreen_) disconnect(watchedScreen_, nullptr, this, nullptr);
    watchedScreen_ = screen;
    if (screen == nullptr) return;
    // Queued: the ratio is read once Qt has taken the new density into its scaling.
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &PaintBox::PixelRatioMayHaveChanged,
            Qt::QueuedConnection);
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, &PaintBox::PixelRatioMayHaveChanged,
            Qt::QueuedConnection);
}

}  // namespace tolescope
