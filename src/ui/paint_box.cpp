#include "ui/paint_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "render/bitmap.h"

namespace tolescope {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    // The copy covers the whole box: nothing underneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::CopyFrom(const Bitmap& bitmap) {
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    if (width <= 0 || height <= 0) {
        Clear();
        return;
    }
    if (picture_.width() != width || picture_.height() != height) {
        picture_ = QImage(width, height, QImage::Format_RGB32);
        picture_.fill(Qt::white);
    }
    // One pass that copies and sets the alpha byte Format_RGB32 expects; the box repaints only
    // when a pixel changed, so a still picture costs no repaint at each tick.
    bool changed = false;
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

void PaintBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (picture_.isNull()) {
        painter.fillRect(event->rect(), palette().window());
    } else {
        painter.fillRect(rect(), Qt::white);
        painter.drawImage(QPoint(0, 0), picture_);
    }
    if (!hint_.isEmpty()) {
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(rect().adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap, hint_);
    }
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit mouseMoved(at.x(), at.y());
    QWidget::mouseMoveEvent(event);
}

}  // namespace tolescope
