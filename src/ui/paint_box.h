// PaintBox: shows the last copy of the drawing, one to one, and reports the mouse.
//
// It never draws the program itself: CopyFrom takes the whole picture (what the refresh timer
// does every 50 ms) and the box repaints from that copy only, so what is on the screen is
// exactly what was copied at the last tick. Until the first copy it stays blank.
#pragma once

#include <QImage>
#include <QWidget>

namespace tolescope {

class Bitmap;

class PaintBox : public QWidget {
    Q_OBJECT

public:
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

signals:
    void mouseMoved(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    QString hint_;
    bool shown_ = false;  // a copy was made since the last Clear
};

}  // namespace tolescope
