// UpDown: the small pair of arrows that steps a whole-number position within bounds.
//
// The up arrow adds the step, the down arrow takes it away; at a bound the position stays put
// (no wrap-around) and the click is still reported, so that its handler runs at the ends of
// the range too. With a buddy edit the control behaves like the platform's bound spin arrows:
// a click first takes the buddy's text as the position when it is a whole number (the user
// may have typed one), then moves, then writes the new position into the buddy as a plain
// number without digit grouping, and only then emits clicked(). The Up and Down keys, on the
// control or in its buddy, click the arrows. A click that comes while the handler of the last
// one still runs (a held arrow repeating inside the event loop of a message box the handler
// opened) is dropped, and the arrows are released, so that they stop repeating.
//
// In decimal mode (the pan boxes) the position is a real number: the buddy shows it to 0.1
// (whole numbers without decimals) and a typed number may have a point or a comma.
#pragma once

#include <cstdint>

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace tolescope {

class UpDown : public QWidget {
    Q_OBJECT

public:
    enum class Button { Up, Down };

    explicit UpDown(QWidget* parent = nullptr);

    std::int32_t Min() const { return min_; }
    std::int32_t Max() const { return max_; }
    std::int32_t Position() const { return position_; }
    std::int32_t Increment() const { return increment_; }

    // An upper bound below the lower one is raised to it; the position is kept within bounds.
    void SetRange(std::int32_t min, std::int32_t max);
    void SetMax(std::int32_t max) { SetRange(min_, max); }
    void SetIncrement(std::int32_t increment) { increment_ = increment; }
    // Clamped to the bounds and written into the buddy; emits nothing.
    void SetPosition(std::int32_t position);
    void SetBuddy(QLineEdit* buddy);
    void SetDecimal(bool on) { decimal_ = on; }
    // The position as a real number (decimal mode), clamped and written into the buddy.
    void SetValue(double value);
    double Value() const { return decimal_ ? value_ : position_; }

    // What a click on an arrow does, as the mouse or the keyboard would do it.
    void Click(Button button);

signals:
    void clicked(tolescope::UpDown::Button button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakePositionFromBuddy();
    void WriteBuddy();
    void PlaceArrows();

    std::int32_t min_ = 0;
    std::int32_t max_ = 100;
    std::int32_t position_ = 0;
    std::int32_t increment_ = 1;
    bool decimal_ = false;
    double value_ = 0;  // decimal mode: the real position
    QLineEdit* buddy_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    bool handling_click_ = false;  // clicked() has been emitted and its handler has not returned
};

}  // namespace tolescope
