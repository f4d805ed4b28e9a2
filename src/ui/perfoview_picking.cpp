// A hit and its program line, both ways: a click on the drawing selects the line of the hit on
// top; the editor's current line, and the step mode's block, highlight every hit its block
// drew. The hover read-out and the measuring ruler in the status bar. The highlighting is an
// overlay of the paint box: DrawingBitmap never holds it.
#include <algorithm>
#include <cmath>
#include <utility>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QToolButton>

#include "files/number_reader.h"
#include "interpreter/interpreter.h"
#include "render/view.h"
#include "ui/hit_description.h"
#include "ui/perfoview.h"
#include "ui/view_navigation.h"

namespace tolescope {

namespace {

constexpr double kSnapPixels = 6;        // device-independent pixels
constexpr double kArmPickPixels = 2;     // how near an origin marker's arm counts as on it
constexpr std::size_t kMostOutlines = 50000;  // drawn at once; the count still says all
constexpr int kCircleVertices = 32;

QPointF PixelOf(const ViewTransform& view, double x, double y) {
    const long double column = (static_cast<long double>(x) - view.ViewOriginX) * view.ViewScale;
    const long double row = view.Height - (static_cast<long double>(y) - view.ViewOriginY) * view.ViewScale;
    return {static_cast<double>(column), static_cast<double>(row)};
}

// The item's outline in picture pixels.
QPolygonF OutlineOf(const PickItem& item, const ViewTransform& view) {
    constexpr double kPi = 3.14159265358979323846;
    QPolygonF outline;
    const double a = item.Angle * kPi / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    auto add = [&](double u, double v) { outline << PixelOf(view, item.X + c * u - s * v, item.Y + s * u + c * v); };
    switch (item.Kind) {
        case PickKind::Round:
        case PickKind::Origin: {
            const double r = item.Kind == PickKind::Origin ? 6 : std::abs(item.Length) / 2;
            for (int k = 0; k < kCircleVertices; ++k) {
                const double t = 2 * kPi * k / kCircleVertices;
                add(r * std::cos(t), r * std::sin(t));
            }
            break;
        }
        case PickKind::Rect: {
            const double hx = std::abs(item.Length) / 2;
            const double hy = std::abs(item.Width) / 2;
            add(hx, hy);
            add(hx, -hy);
            add(-hx, -hy);
            add(-hx, hy);
            break;
        }
        case PickKind::Obround: {
            const double h = std::abs(item.Width) / 2;
            const double e = std::abs(std::abs(item.Length) / 2 - h);
            const int half = kCircleVertices / 2;
            for (int k = 0; k <= half; ++k) {
                const double t = -kPi / 2 + kPi * k / half;
                add(e + h * std::cos(t), h * std::sin(t));
            }
            for (int k = 0; k <= half; ++k) {
                const double t = kPi / 2 + kPi * k / half;
                add(-e + h * std::cos(t), h * std::sin(t));
            }
            break;
        }
    }
    return outline;
}

// The tool a record of the run's drawing was drawn with, from the run's log of tool changes:
// the first of the table before any T word, 0 without a table.
std::int32_t ToolOfRecord(const Session& session, std::int32_t record) {
    const std::vector<ToolSelection>& selections = session.Log.ToolSelections;
    const auto after = std::upper_bound(selections.begin(), selections.end(), static_cast<std::size_t>(record),
                                        [](std::size_t r, const ToolSelection& s) { return r < s.FirstRecord; });
    if (after != selections.begin()) return std::prev(after)->Tool;
    return session.Program.ToolTable.empty() ? 0 : 1;
}

// The findings give a hit by its centre, the very numbers of the drawing.
bool IsCentredAt(const PickItem& item, QPointF centre) { return item.X == centre.x() && item.Y == centre.y(); }

}  // namespace

const PickIndex& Tperfoview::Picking() {
    if (pick_index_stale_ || !pick_index_.Matches(session.Drawing.List)) {
        pick_index_.Build(session.Drawing.List);
        pick_index_stale_ = false;
    }
    return pick_index_;
}

void Tperfoview::SetPickIndexAside() {
    // A step after a step: the full drawing's index went aside with it already.
    if (!HoldsFullDrawing(session)) return;
    set_aside_pick_index_ = PickIndex{};
    if (pick_index_stale_ || !pick_index_.Matches(session.Drawing.List)) return;
    set_aside_pick_index_ = std::exchange(pick_index_, PickIndex{});
    set_aside_pick_generation_ = session.Drawing.List.Generation;
}

void Tperfoview::PutPickIndexBack() {
    // Built for another drawing than the one put back, it does not follow and is built again.
    pick_index_ = std::exchange(set_aside_pick_index_, PickIndex{});
    pick_index_.FollowGeneration(session.Drawing.List, set_aside_pick_generation_);
    pick_index_stale_ = !pick_index_.Matches(session.Drawing.List);
}

QPointF Tperfoview::WorldAt(QPointF at) const {
    const ViewTransform& view = session.Drawing.View;
    return {static_cast<double>(ToWorldX(view, at.x())), static_cast<double>(ToWorldY(view, at.y()))};
}

void Tperfoview::HighlightBlock(std::int32_t block) {
    highlighted_block_ = block;
    highlighted_hit_.reset();
    const std::size_t count = block < 0 ? 0 : Picking().ItemsOfBlock(block).size();
    Lb_surlignes->setText(DescribeHighlight(block, count));
    UpdateOverlay();
}

void Tperfoview::HighlightHit(std::int32_t block, QPointF centre) {
    highlighted_block_ = block;
    highlighted_hit_ = centre;
    const PickIndex& index = Picking();
    std::size_t count = 0;
    if (block >= 0) {
        for (const std::int32_t k : index.ItemsOfBlock(block))
            count += IsCentredAt(index.Item(k), centre) ? 1 : 0;
    }
    Lb_surlignes->setText(DescribeHighlight(block, count));
    UpdateOverlay();
}

void Tperfoview::UpdateOverlay() {
    PaintBoxOverlay overlay;
    const ViewTransform& view = session.Drawing.View;
    if (highlighted_block_ >= 0) {
        const PickIndex& index = Picking();
        // Only what the picture shows, with a margin for the outline's width.
        const QPointF lowLeft = WorldAt(QPointF(-4, session.Drawing.PictureHeight + 4));
        const QPointF highRight = WorldAt(QPointF(session.Drawing.PictureWidth + 4, -4));
        const PickBox shown{lowLeft.x(), lowLeft.y(), highRight.x(), highRight.y(), false};
        for (const std::int32_t k : index.ItemsOfBlock(highlighted_block_)) {
            const PickItem item = index.Item(k);
            if (highlighted_hit_ && !IsCentredAt(item, *highlighted_hit_)) continue;
            const PickBox box = BoxOf(item);
            if (box.MaxX < shown.MinX || box.MinX > shown.MaxX || box.MaxY < shown.MinY || box.MinY > shown.MaxY)
                continue;
            overlay.Outlines.push_back(OutlineOf(item, view));
            if (overlay.Outlines.size() >= kMostOutlines) break;
        }
    }
    if (ruler_shown_) {
        overlay.RulerShown = true;
        overlay.RulerFrom = PixelOf(view, ruler_from_x_, ruler_from_y_);
        overlay.RulerTo = PixelOf(view, ruler_to_x_, ruler_to_y_);
    }
    PaintBox1->SetOverlay(std::move(overlay));
}

void Tperfoview::PaintBox1Click(QPointF at) {
    // A click ends the last measure.
    if (ruler_shown_) {
        ruler_shown_ = false;
        Lb_mesure->clear();
        Lb_mesure->hide();
        UpdateOverlay();
    }
    const QPointF world = WorldAt(at);
    const PickIndex& index = Picking();
    const double armReach = kArmPickPixels * PaintBox1->PixelRatio() / static_cast<double>(session.Drawing.View.ViewScale);
    const std::int32_t picked = index.Pick(world.x(), world.y(), armReach);
    if (picked < 0) return;
    const PickItem item = index.Item(picked);
    Lb_statut->setText(DescribeItem(item, session.Program, ToolOfRecord(session, item.Record)));
    if (item.Block < 0) return;
    // The line is shown in the editor: its view opens first when another is shown.
    if (!editeur->isVisibleTo(this) && rb_ed->isEnabled()) {
        rb_ed->setChecked(true);
        rb_edClick();
    }
    const QTextBlock line = editeur->document()->findBlockByNumber(item.Block);
    if (line.isValid()) {
        QTextCursor cursor(line);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        selecting_from_drawing_ = true;
        editeur->setTextCursor(cursor);
        editeur->ensureCursorVisible();
        selecting_from_drawing_ = false;
    }
    HighlightBlock(item.Block);
}

void Tperfoview::PaintBox1Hover(QPointF at) {
    const QPointF world = WorldAt(at);
    const PickIndex& index = Picking();
    const double armReach = kArmPickPixels * PaintBox1->PixelRatio() / static_cast<double>(session.Drawing.View.ViewScale);
    const std::int32_t picked = index.Pick(world.x(), world.y(), armReach);
    Lb_statut->setText(picked < 0 ? QString()
                                  : DescribeItem(index.Item(picked), session.Program, ToolOfRecord(session, picked)));
}

void Tperfoview::PaintBox1Measure(QPointF from, QPointF to, bool) {
    const PickIndex& index = Picking();
    const double reach = kSnapPixels * PaintBox1->PixelRatio() / static_cast<double>(session.Drawing.View.ViewScale);
    // Each end goes to the nearest hit centre within the snapping distance.
    auto snapped = [&](QPointF at) {
        const QPointF world = WorldAt(at);
        QPointF best = world;
        double bestDistance = reach;
        for (const std::int32_t k : index.ItemsMeeting(
                 PickBox{world.x() - reach, world.y() - reach, world.x() + reach, world.y() + reach, false})) {
            const PickItem item = index.Item(k);
            const double distance = std::hypot(item.X - world.x(), item.Y - world.y());
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = QPointF(item.X, item.Y);
            }
        }
        return best;
    };
    const QPointF start = snapped(from);
    const QPointF end = snapped(to);
    ruler_shown_ = true;
    ruler_from_x_ = start.x();
    ruler_from_y_ = start.y();
    ruler_to_x_ = end.x();
    ruler_to_y_ = end.y();
    Lb_mesure->setText(DescribeMeasure(start.x(), start.y(), end.x(), end.y()));
    Lb_mesure->show();
    UpdateOverlay();
}

void Tperfoview::editeurCursorMove() {
    if (!editeur->isVisibleTo(this) && !selecting_from_drawing_) return;
    if (session.Program.DecodedProgram.empty()) return;
    HighlightBlock(editeur->textCursor().blockNumber());
}

void Tperfoview::StepBy(int step) {
    if (!rb_ed->isEnabled() || session.Program.DecodedProgram.empty()) return;
    UpDown3->Click(step < 0 ? UpDown::Button::Down : UpDown::Button::Up);
}

void Tperfoview::ed_ligne_progEnter() {
    // The box shows "p + 1    line": a typed number is the block to go to, counted the same.
    const IntegerReading typed = ReadInteger(ed_ligne_prog->text().trimmed().toStdString());
    if (typed.value < 1 || session.Program.DecodedProgram.empty()) return;
    UpDown3->SetMax(static_cast<std::int32_t>(session.Program.DecodedProgram.size()) - 1);
    UpDown3->SetPosition(typed.value - 1);
    UpDown3Click();
}

}  // namespace tolescope
