// Pan and zoom of the drawing, and the world coordinates under the mouse.
#include <QLineEdit>

#include "files/number_reader.h"
#include "interpreter/interpreter.h"
#include "ui/perfoview.h"
#include "ui/view_readout.h"

namespace tolescope {

namespace {

std::int32_t WholeNumberOf(const QLineEdit& edit) { return ReadInteger(edit.text().toStdString()).value; }

}  // namespace

void Tperfoview::RedrawOnNewBitmap() {
    // The picture is made again at the new view, nothing scaled from the old one: the last
    // full drawing is painted again from its display list (its messages shown again, Timer1
    // running as during a run); the program runs again only when the list holds no full
    // drawing (a step drawing replaced it, or none was made).
    NewDrawingBitmap(session.Drawing.DrawingBitmap);
    Timer1Start();
    if (!ReplayDrawing(session)) RunRedrawProgram();
    Timer1Start();
}

void Tperfoview::UpDown1Click() {
    RunGuarded([this] {
        Timer1Stop();
        session.Drawing.View.ViewOriginX = WholeNumberOf(*ed_xpos);
        RedrawOnNewBitmap();
    });
}

void Tperfoview::UpDown2Click() {
    RunGuarded([this] {
        Timer1Stop();
        session.Drawing.View.ViewOriginY = WholeNumberOf(*ed_ypos);
        RedrawOnNewBitmap();
    });
}

void Tperfoview::UD_echelleClick() {
    RunGuarded([this] {
        Timer1Stop();
        session.Drawing.View.ViewScale = ScaleOfZoomPosition(UD_echelle->Position());
        ed_echelle->setText(QString::fromStdString(ScaleReadout(session.Drawing.View.ViewScale)));
        RedrawOnNewBitmap();
    });
}

void Tperfoview::SpeedButton1Click() {
    RunGuarded([this] {
        Timer1Stop();
        UpDown1->SetPosition(0);
        UpDown2->SetPosition(0);
        ed_xpos->setText(QStringLiteral("0"));
        ed_ypos->setText(QStringLiteral("0"));
        UD_echelle->SetPosition(10);
        session.Drawing.View.ViewOriginX = WholeNumberOf(*ed_xpos);
        session.Drawing.View.ViewOriginY = WholeNumberOf(*ed_ypos);
        session.Drawing.View.ViewScale = ScaleOfZoomPosition(10);
        ed_echelle->setText(QString::fromStdString(ScaleReadout(session.Drawing.View.ViewScale)));
        RedrawOnNewBitmap();
    });
}

void Tperfoview::PaintBox1MouseMove(int X, int Y) {
    sourix->setText(QString::fromStdString(CursorReadout(session.Drawing.View, X, Y)));
}

}  // namespace tolescope
