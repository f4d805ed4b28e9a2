/*
 * Keeps the window responsive during a run on its own thread. The outermost Begin puts a callback
 * into the session's budget; once the threshold has passed, that callback shows the busy signs,
 * then repaints and handles events at intervals. An application-wide event filter meanwhile
 * swallows the main window's input and turns Escape into a cancel, which the callback reports by
 * returning false. Each Begin needs its End, as the last one undoes all this.
 */
#include "ui/long_work.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QStatusBar>

#include "ui/perfoview.h"

namespace tolescope {

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Close:
        case QEvent::Drop:
        case QEvent::DragEnter:
        case QEvent::DragMove:
            return true;
        default:
            return false;
    }
}

}  // namespace

LongWork::LongWork(Tperfoview& window) : QObject(&window), window_(window) {}

void LongWork::Begin() {
    // Only the outermost call resets the state, so a cancel in one nested piece also holds for
    // those after it.
    if (depth_++ > 0) return;
    cancelled_ = false;
    shown_ = false;
    since_start_.start();
    since_repaint_.start();
    window_.session.Budget.KeepGoing = [this] { return KeepGoing(); };
}

void LongWork::End() {
    if (--depth_ > 0) return;
    window_.session.Budget.KeepGoing = nullptr;
    // Override cursors form a stack: restoring one that ShowBusy never set could remove someone
    // else's.
    if (!shown_) return;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    if (bar_ != nullptr) bar_->hide();
    shown_ = false;
}

void LongWork::ShowBusy() {
    shown_ = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (bar_ == nullptr) {
        bar_ = new QProgressBar(&window_);
        bar_->setObjectName(QStringLiteral("LongWorkBar"));
        bar_->setRange(0, 0);  // a run's length is not known ahead: a busy bar
        bar_->setMaximumWidth(160);
        window_.statusBar()->addPermanentWidget(bar_);
    }
    bar_->setFormat(tr("Dessin en cours... (Échap pour annuler)"));
    bar_->setToolTip(bar_->format());
    bar_->show();
    qApp->installEventFilter(this);
}

bool LongWork::KeepGoing() {
    if (cancelled_) return false;
    if (!shown_) {
        if (since_start_.elapsed() < ThresholdMs) return true;
        ShowBusy();
    }
    if (since_repaint_.elapsed() >= RepaintMs) {
        since_repaint_.restart();
        window_.Timer1Timer();
        // The time limit leaves the run a share of each interval even when many events wait.
        QCoreApplication::processEvents(QEventLoop::AllEvents, RepaintMs / 2);
    }
    // Read again, as the events just handled may have included Escape.
    return !cancelled_;
}

bool LongWork::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only the main window's input is held back; a message box of the run is another window.
    if (widget == nullptr || widget->window() != &window_ || !IsUserInput(event->type())) return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        cancelled_ = true;
    // A close event left accepted would still close the window, even though the filter stops it
    // here.
    event->ignore();
    return true;
}

}  // namespace tolescope
