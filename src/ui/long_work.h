// Long work in the window: a run (or a load and its run) that lasts longer than ThresholdMs
// shows a busy cursor and a busy bar in the status bar, puts the picture as drawn so far on the
// screen at least every RepaintMs, and stops when Échap is pressed, the drawing kept.
//
// The run stays on the user-interface thread (the pictures are those of a plain run): the
// engine asks KeepGoing now and then, and there the window handles its pending events. While
// the work lasts, the window's own input (clicks, keys but Échap, closing) is held back, so no
// handler can start inside another; message boxes shown by the run take their input as usual.
#pragma once

#include <QElapsedTimer>
#include <QObject>

class QProgressBar;

namespace tolescope {

class Tperfoview;

class LongWork : public QObject {
    Q_OBJECT

public:
    explicit LongWork(Tperfoview& window);

    int ThresholdMs = 300;
    int RepaintMs = 100;

    // True while a piece of work is watched.
    bool Active() const { return depth_ > 0; }
    // Whether the last work was cancelled by Échap.
    bool Cancelled() const { return cancelled_; }

    // Watches the session's runs from now to the matching End (nested pairs count as one).
    void Begin();
    void End();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool KeepGoing();
    void ShowBusy();

    Tperfoview& window_;
    int depth_ = 0;
    bool shown_ = false;
    bool cancelled_ = false;
    QElapsedTimer since_start_;
    QElapsedTimer since_repaint_;
    QProgressBar* bar_ = nullptr;
};

// Begin in the constructor, End in the destructor.
class LongWorkScope {
public:
    explicit LongWorkScope(LongWork& work) : work_(work) { work_.Begin(); }
    ~LongWorkScope() { work_.End(); }
    LongWorkScope(const LongWorkScope&) = delete;
    LongWorkScope& operator=(const LongWorkScope&) = delete;

private:
    LongWork& work_;
};

}  // namespace tolescope
