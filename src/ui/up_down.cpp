/*
 * Steps a bounded number from two arrow buttons or the Up and Down keys, which all end in Click.
 * Click reads the buddy's text, moves, writes the result back and then emits clicked(), so a
 * handler finds the control and the buddy already in agreement. Whole-number mode steps position_
 * and decimal mode steps value_; SetPosition and SetValue bring both into line.
 */
#include "ui/up_down.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include "files/number_reader.h"
#include "ui/view_navigation.h"

namespace tolescope {

namespace {

// Adds in 64 bits and pins the sum to the 32-bit range: 2147483647 plus 1 stays 2147483647 where a
// 32-bit sum would overflow.
std::int32_t SaturatedAdd(std::int32_t a, std::int64_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // Pressing an arrow leaves the keyboard focus where it was, for instance in the buddy.
    button->setFocusPolicy(Qt::NoFocus);
    // Held down, the arrows repeat like the platform's spin arrows.
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(80);
    return button;
}

}  // namespace

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::TabFocus);
    up_ = MakeArrow(this, Qt::UpArrow);
    down_ = MakeArrow(this, Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { Click(Button::Up); });
    connect(down_, &QToolButton::clicked, this, [this] { Click(Button::Down); });
    PlaceArrows();
}

void UpDown::SetRange(std::int32_t min, std::int32_t max) {
    min_ = min;
    max_ = std::max(min, max);
    // Only the stored numbers are clamped here; the buddy's text stays until the next write.
    position_ = std::clamp(position_, min_, max_);
    value_ = std::clamp<double>(value_, min_, max_);
}

void UpDown::SetPosition(std::int32_t position) {
    position_ = std::clamp(position, min_, max_);
    value_ = position_;
    WriteBuddy();
}

void UpDown::SetValue(double value) {
    // Clamping would let a NaN through, and converting it to an integer below is undefined, so a
    // value that is not finite becomes 0 first.
    value_ = std::clamp<double>(std::isfinite(value) ? value : 0, min_, max_);
    position_ = static_cast<std::int32_t>(std::nearbyint(value_));
    WriteBuddy();
}

void UpDown::SetBuddy(QLineEdit* buddy) {
    // Without this the former buddy's Up and Down keys would go on clicking this control.
    if (buddy_ != nullptr) buddy_->removeEventFilter(this);
    buddy_ = buddy;
    if (buddy_ != nullptr) buddy_->installEventFilter(this);
}

void UpDown::Click(Button button) {
    if (handling_click_) {
        // The box that holds the handler took the arrow's release: it would repeat for ever.
        up_->setDown(false);
        down_->setDown(false);
        return;
    }
    // With bounds 0 to 100 and a step of 5, a typed 12 goes up to 17, while a typed 250 is first
    // brought to 100 and stays there. Text that cannot be read leaves the last position as the
    // start.
    TakePositionFromBuddy();
    // Widened before the sign changes, because the lowest 32-bit number has no 32-bit opposite.
    const std::int64_t step = button == Button::Up ? increment_ : -static_cast<std::int64_t>(increment_);
    if (decimal_) {
        SetValue(value_ + static_cast<double>(step));
    } else {
        position_ = std::clamp(SaturatedAdd(position_, step), min_, max_);
        WriteBuddy();
    }
    // A handler may delete this control; the pointer is then null and the flag, gone with the
    // object, is not touched.
    const QPointer<UpDown> alive(this);
    handling_click_ = true;
    emit clicked(button);
    if (alive) handling_click_ = false;
}

void UpDown::TakePositionFromBuddy() {
    if (buddy_ == nullptr) return;
    if (decimal_) {
        const PanReading typed = ReadPanText(buddy_->text().toStdString());
        if (typed.Ok) value_ = std::clamp<double>(typed.Value, min_, max_);
        return;
    }
    const IntegerReading typed = ReadInteger(buddy_->text().toStdString());
    if (typed.ok) position_ = std::clamp(typed.value, min_, max_);
}

void UpDown::WriteBuddy() {
    if (buddy_ == nullptr) return;
    buddy_->setText(decimal_ ? QString::fromStdString(PanText(value_)) : QString::number(position_));
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) {
        Click(Button::Up);
    } else if (event->key() == Qt::Key_Down) {
        Click(Button::Down);
    } else {
        QWidget::keyPressEvent(event);
    }
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // The filter also runs while this control is disabled, hence the isEnabled test.
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Click(key == Qt::Key_Up ? Button::Up : Button::Down);
            // Consumes the key, so the edit does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceArrows();
}

void UpDown::PlaceArrows() {
    // The lower arrow takes the odd pixel: a height of 25 gives 12 and 13.
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

}  // namespace tolescope
