// Pan and zoom of the drawing: the arrows and the 1:1 button, the wheel, drags, keys and the
// fit of "Tout voir", the picture following the drawing area's size, and the world
// coordinates under the mouse.
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "files/number_reader.h"
#include "interpreter/interpreter.h"
#include "ui/perfoview.h"
#include "ui/view_navigation.h"
#include "ui/view_readout.h"

namespace tolescope {

namespace {

// A pan box read as the handlers read it: a typed decimal with a point or a comma, the
// number reader's value of its leading digits otherwise.
double PanValueOf(const QLineEdit& edit) { return ReadPanText(edit.text().toStdString()).Value; }

// The sheet, its clamps and every hit of the last drawing.
PickBox DrawingBounds(const DisplayList& list, const PickIndex& index) {
    PickBox box = index.Bounds();
    for (const DisplayItem& item : list.Items) {
        if (item.Op != ItemOp::Sheet && item.Op != ItemOp::Clamps) continue;
        const TraceRecord r = list.RecordOf(item);
        if (r.Op == ItemOp::Sheet) box.Add(PickBox{0, 0, r.Length, r.Width, false});
        if (r.Op == ItemOp::Clamps) {
            const auto width = static_cast<double>(kClampMarkWidth);
            const auto height = static_cast<double>(kClampMarkHeight);
            box.Add(PickBox{r.Clamp1 - width / 2, 0, r.Clamp1 + width / 2, height, false});
            // Wide enough for the second mark, whether it stands centred on its clamp or beside.
            box.Add(PickBox{r.Clamp2 - width / 2, 0, r.Clamp2 + width, height, false});
        }
    }
    return box;
}

}  // namespace

void Tperfoview::RedrawOnNewBitmap() {
    // The picture is made again at the new view, nothing scaled from the old one.
    NewDrawingBitmap(session.Drawing.DrawingBitmap, session.Drawing.PictureWidth, session.Drawing.PictureHeight);
    Timer1Start();
    RedrawFullDrawing();
    Timer1Start();
}

void Tperfoview::RedrawFullDrawing() {
    // The last full drawing is painted again from its display list (its messages shown again,
    // Timer1 running as during a run), put back first when a step drawing holds its place;
    // the program runs again only when there is none (none was made, or the program changed).
    if (PutBackFullDrawing(session)) {
        PutPickIndexBack();
        RefreshControlView();
    }
    if (!ReplayDrawing(session)) RunRedrawProgram();
}

void Tperfoview::UpDown1Click() {
    RunGuarded([this] {
        Timer1Stop();
        session.Drawing.View.ViewOriginX = PanValueOf(*ed_xpos);
        RedrawOnNewBitmap();
    });
    UpdateOverlay();
}

void Tperfoview::UpDown2Click() {
    RunGuarded([this] {
        Timer1Stop();
        session.Drawing.View.ViewOriginY = PanValueOf(*ed_ypos);
        RedrawOnNewBitmap();
    });
    UpdateOverlay();
}

void Tperfoview::UD_echelleClick() {
    RunGuarded([this] {
        Timer1Stop();
        session.Drawing.View.ViewScale = PictureScale(UD_echelle->Position());
        ed_echelle->setText(QString::fromStdString(ScaleReadout(ScaleOfZoomPosition(UD_echelle->Position()))));
        RedrawOnNewBitmap();
    });
    UpdateOverlay();
}

void Tperfoview::SpeedButton1Click() {
    RunGuarded([this] {
        Timer1Stop();
        UpDown1->SetPosition(0);
        UpDown2->SetPosition(0);
        ed_xpos->setText(QStringLiteral("0"));
        ed_ypos->setText(QStringLiteral("0"));
        UD_echelle->SetPosition(10);
        session.Drawing.View.ViewOriginX = PanValueOf(*ed_xpos);
        session.Drawing.View.ViewOriginY = PanValueOf(*ed_ypos);
        session.Drawing.View.ViewScale = PictureScale(10);
        ed_echelle->setText(QString::fromStdString(ScaleReadout(ScaleOfZoomPosition(10))));
        RedrawOnNewBitmap();
    });
    UpdateOverlay();
}

long double Tperfoview::PictureScale(std::int32_t zoomPosition) const {
    return ScaleOfZoomPosition(zoomPosition) * static_cast<long double>(PaintBox1->PixelRatio());
}

void Tperfoview::PaintBox1MouseMove(int X, int Y) {
    sourix->setText(QString::fromStdString(CursorReadout(session.Drawing.View, X, Y)));
}

void Tperfoview::ShowViewInControls(std::int32_t zoomPosition) {
    const ViewTransform& view = session.Drawing.View;
    UD_echelle->SetPosition(zoomPosition);
    ed_echelle->setText(QString::fromStdString(ScaleReadout(ScaleOfZoomPosition(zoomPosition))));
    UpDown1->SetValue(view.ViewOriginX);
    UpDown2->SetValue(view.ViewOriginY);
}

void Tperfoview::RedrawForNavigation() {
    // Nothing drawn depends on the view: the items picked from stay those of the last run.
    const bool stale = pick_index_stale_;
    const std::uint64_t generation = session.Drawing.List.Generation;
    const std::size_t records = session.Drawing.List.Items.size();
    RunGuarded([this] {
        Timer1Stop();
        RedrawOnNewBitmap();
    });
    const DisplayList& list = session.Drawing.List;
    if (!stale && list.Generation == generation && list.Items.size() == records) pick_index_stale_ = false;
    // A gesture shows its picture at once, not at the next tick.
    if (!PaintBox1->Picture().isNull() || Timer1->isActive()) CopyDrawingToPaintBox();
    UpdateOverlay();
}

void Tperfoview::ApplyNavigation(const ViewTransform& wanted, std::int32_t zoomPosition) {
    ViewTransform view = wanted;
    ClampOrigin(view);
    // The boxes show the origin to 0.1 mm; the view keeps it exactly.
    session.Drawing.View = view;
    ShowViewInControls(zoomPosition);
    RedrawForNavigation();
}

void Tperfoview::PaintBox1Wheel(QPointF at, int notches) {
    const std::int32_t from = UD_echelle->Position();
    const std::int32_t to = ZoomPositionAfterWheel(from, notches);
    if (to == from) return;
    ViewTransform view = session.Drawing.View;
    ZoomAbout(view, PictureScale(to), at.x(), at.y());
    ApplyNavigation(view, to);
}

void Tperfoview::PaintBox1PanDrag(QPointF delta) {
    ViewTransform view = session.Drawing.View;
    PanByPixels(view, delta.x(), delta.y());
    ApplyNavigation(view, UD_echelle->Position());
}

void Tperfoview::PaintBox1Key(int key, Qt::KeyboardModifiers modifiers) {
    const double width = session.Drawing.PictureWidth;
    const double height = session.Drawing.PictureHeight;
    if (modifiers & Qt::ControlModifier) {
        if (key == Qt::Key_Left) StepBy(-1);
        if (key == Qt::Key_Right) StepBy(1);
        return;
    }
    switch (key) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: PaintBox1Wheel(QPointF(width / 2, height / 2), 1); break;
        case Qt::Key_Minus: PaintBox1Wheel(QPointF(width / 2, height / 2), -1); break;
        // The picture moves the other way from the view: Left shows what lies to the left.
        case Qt::Key_Left: PaintBox1PanDrag(QPointF(width / 10, 0)); break;
        case Qt::Key_Right: PaintBox1PanDrag(QPointF(-width / 10, 0)); break;
        case Qt::Key_Up: PaintBox1PanDrag(QPointF(0, height / 10)); break;
        case Qt::Key_Down: PaintBox1PanDrag(QPointF(0, -height / 10)); break;
        case Qt::Key_Home: SpeedButton1Click(); break;
        case Qt::Key_F: bt_tout_voirClick(); break;
        default: break;
    }
}

void Tperfoview::bt_tout_voirClick() {
    if (session.Program.FileLines.empty()) return;
    const PickBox box = DrawingBounds(session.Drawing.List, Picking());
    if (box.Empty) return;
    const FittedView fitted =
        FitBox(box, session.Drawing.PictureWidth, session.Drawing.PictureHeight, PaintBox1->PixelRatio());
    ViewTransform view = session.Drawing.View;
    view.ViewScale = PictureScale(fitted.ZoomPosition);
    view.ViewOriginX = fitted.OriginX;
    view.ViewOriginY = fitted.OriginY;
    ApplyNavigation(view, fitted.ZoomPosition);
}

void Tperfoview::PaintBox1PictureSize(QSize size) {
    DrawingContext& drawing = session.Drawing;
    if (size.width() == drawing.PictureWidth && size.height() == drawing.PictureHeight) return;
    drawing.PictureWidth = size.width();
    drawing.PictureHeight = size.height();
    drawing.View.Height = size.height();
    // A new device pixel ratio keeps the zoom as the user sees it.
    drawing.View.ViewScale = PictureScale(UD_echelle->Position());
    if (Timer1->isActive()) {
        RedrawForNavigation();
    } else {
        // Nothing drawn yet: the next drawing takes the new size.
        NewDrawingBitmap(drawing.DrawingBitmap, drawing.PictureWidth, drawing.PictureHeight);
    }
}

}  // namespace tolescope
