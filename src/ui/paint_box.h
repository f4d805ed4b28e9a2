// PaintBox: shows the last copy of the drawing, one to one, with the highlighting on top, and
// reports what the mouse and the keyboard do over it.
//
// It never draws the program itself: CopyFrom takes the whole picture (what the refresh timer
// does every 50 ms) and the box repaints from that copy only, so what is on the screen is
// exactly what was copied at the last tick. Until the first copy it stays blank. The overlay
// (highlighted outlines, the measuring ruler) is painted over the copy in the box alone: the
// picture itself never holds it.
//
// Coordinates: the picture has the box's size in physical pixels (its size times the device
// pixel ratio), and every position the box reports or is given is in those picture pixels, so
// that the window maps them through the view transform as they are. Overlay line widths are in
// device-independent pixels. The box follows its window to another screen and its screen
// through a change of pixel density, and checks the ratio at each paint: whenever the device
// pixel ratio it paints at has changed, it asks for the picture at its new size
// (pictureSizeChanged) and repaints.
//
// Mouse: a press and release without moving is a click; a move of more than kDragThreshold
// pixels with the left or middle button held is a drag: a pan, or a measure when Shift is held
// at the press or measuring is on. Keys are reported while the box has the focus.
#pragma once

#include <vector>

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QPolygonF>
#include <QWidget>

class QScreen;
class QWindow;

namespace tolescope {

class Bitmap;

// What the box paints over the picture, in picture pixels.
struct PaintBoxOverlay {
    std::vector<QPolygonF> Outlines;  // highlighted hits, closed outlines
    bool RulerShown = false;
    QPointF RulerFrom;
    QPointF RulerTo;
};

class PaintBox : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDragThreshold = 2;

    explicit PaintBox(QWidget* parent = nullptr);

    // Copies `bitmap` (0x00RRGGBB rows) into the shown picture, as opaque RGB32 pixels;
    // repaints when it changed.
    void CopyFrom(const Bitmap& bitmap);
    // Forgets the shown picture: the box turns blank.
    void Clear();
    const QImage& Picture() const { return picture_; }
    // A line of help drawn by the box over whatever it shows (never into the picture); empty:
    // none.
    void SetHint(const QString& hint);
    const QString& Hint() const { return hint_; }

    // The picture size that fills the box at its device pixel ratio.
    QSize PictureSizeForBox() const;
    qreal PixelRatio() const;
    // Compares the device pixel ratio with the one the box last painted at; when it changed
    // (and the box is shown), asks for the picture at the new size and repaints. Called on
    // every change of the window's screen or of that screen's dots per inch, and after a paint
    // at another ratio.
    void PixelRatioMayHaveChanged();

    void SetOverlay(PaintBoxOverlay overlay);
    const PaintBoxOverlay& Overlay() const { return overlay_; }

    // While on, a left drag measures instead of panning.
    void SetMeasuring(bool on) { measuring_ = on; }
    bool Measuring() const { return measuring_; }

    QSize sizeHint() const override { return {610, 610}; }
    QSize minimumSizeHint() const override { return {240, 200}; }

signals:
    // Mouse moves, in picture pixels (the read-out's X, Y).
    void mouseMoved(int x, int y);
    void hovered(QPointF at);
    void wheelTurned(QPointF at, int notches);
    // A pan by `delta` picture pixels since the last one (the first covers the whole way from
    // the press).
    void panDragged(QPointF delta);
    void measureDragged(QPointF from, QPointF to, bool finished);
    void clickedAt(QPointF at);
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    // The box changed size while shown: the picture should be made at `pictureSize`.
    void pictureSizeChanged(QSize pictureSize);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Gesture { None, Pressed, Panning, Measuring };

    QPointF ToPicture(QPointF logical) const;
    void PaintOverlay(QPainter& painter) const;
    // Listens to the top-level window's screen changes and to its screen's (again whenever
    // either is another one).
    void WatchWindow();
    void WatchScreen(QScreen* screen);

    QImage picture_;
    QString hint_;
    bool shown_ = false;  // a copy was made since the last Clear
    PaintBoxOverlay overlay_;
    bool measuring_ = false;
    Gesture gesture_ = Gesture::None;
    bool measureGesture_ = false;  // the press asked for a measure
    QPointF pressAt_;              // picture pixels
    QPointF lastAt_;
    int wheelRemainder_ = 0;       // eighths of a degree not yet a whole notch
    QPointer<QWindow> watchedWindow_;
    QPointer<QScreen> watchedScreen_;
    qreal ratio_ = 0;  // the device pixel ratio of the last picture size asked for
};

}  // namespace tolescope
