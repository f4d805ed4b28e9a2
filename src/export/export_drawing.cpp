/*
 * Turns a display list into a drawing of circles, closed outlines and line segments, sorted onto
 * named layers. DrawingBuilder goes through the items in order; each kind of item has a method
 * that picks a layer and builds figures in sheet coordinates. All figures pass through AddFigure,
 * which sets the stroke, drops those with numbers that are not finite and widens the bounds. The
 * pen is shared state: Add sets it for an item before any figure of that item is made. Hits get
 * their layer from the first tool in the table that fits them.
 */
#include "export/export_drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

#include "render/drawing.h"
#include "render/maths.h"

namespace tolescope {

namespace {

// The sheet's clamp marks and the origin marker, as the picture draws them.
constexpr long double kOriginDiscDiameter = 12;
// Measured from the centre: each line of the cross is 36 long and reaches 12 past the rim of the
// disc, whose radius is 6.
constexpr long double kOriginArm = 18;

// Gives the shortest text that reads back as the same value: 20.0 becomes "20", 0.5 becomes "0.5".
// Zero is handled first so that a negative zero does not become "-0" and make a second layer name.
std::string ShortNumber(double value) {
    if (value == 0) return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The tool shape codes that draw each kind of hit.
bool ToolDraws(const std::string& shape, ItemOp op) {
    // Only the first two letters count. A shorter shape text is taken whole, without an exception,
    // and matches nothing.
    const std::string code = shape.substr(0, 2);
    switch (op) {
        case ItemOp::Round: return code == "RO";
        case ItemOp::Rect: return code == "RE" || code == "SQ";
        case ItemOp::Obround: return code == "OB";
        default: return false;
    }
}

// Whether the tool's sizes, as the operations use them (absolute values; a zero length may
// stand for the width), give the hit's.
bool ToolSizeFits(const ToolRecord& tool, ItemOp op, long double length, long double width) {
    const long double toolWidth = std::fabs(static_cast<long double>(tool.Width));
    const long double toolLength = std::fabs(static_cast<long double>(tool.Length));
    // Sizes are compared exactly, without a tolerance, and a round hit by width alone. A tool of
    // width 10 and length 0 fits a hit of 10 by 10.
    if (op == ItemOp::Round) return width == toolWidth;
    return width == toolWidth && (length == toolLength || (toolLength == 0 && length == toolWidth));
}

// Keeps references to the list and the tools, so both must outlive it. Build moves the drawing
// out, so a builder serves for one call.
class DrawingBuilder {
public:
    DrawingBuilder(const DisplayList& list, const std::vector<ToolRecord>& tools) : list_(list), tools_(tools) {}

    ExportDrawing Build() {
        for (const DisplayItem& item : list_.Items) Add(item);
        return std::move(drawing_);
    }

private:
    // The pen is settled before the switch because AddFigure reads it for the stroke of every
    // circle and outline that the item makes.
    void Add(const DisplayItem& item) {
        // The picture outlines round hits and the origin's disc in black, turned hits in blue,
        // the sheet and the clamp marks in the pen the previous figure left.
        pen_ = item.Op == ItemOp::Round || item.Op == ItemOp::Origin      ? kBlack
               : item.Op == ItemOp::Rect || item.Op == ItemOp::Obround ? kBlue
                                                                       : list_.ColourOf(item.Pen);
        switch (item.Op) {
            case ItemOp::Sheet: return AddSheet(list_.ShapeOf(item));
            case ItemOp::Clamps: return AddClampMarks(item.X, item.Y, list_.ColourOf(item.Fill));
            case ItemOp::Round: return AddRound(item);
            case ItemOp::Rect: return AddRect(item);
            case ItemOp::Obround: return AddObround(item);
            case ItemOp::Origin: return AddOrigin(item.X, item.Y);
            case ItemOp::Message: return;
        }
    }

    // The shape's A and B are the far corner of the sheet, whose near corner is at 0, 0; C and D
    // are the two clamp positions.
    void AddSheet(const ItemShape& sheet) {
        const std::size_t layer = LayerNamed(kSheetLayer, kSilver);
        AddBox(layer, kSilver, 0, 0, sheet.A, sheet.B);
        AddClampMarks(sheet.C, sheet.D, kBlack);
    }

    void AddClampMarks(long double clamp1, long double clamp2, Colour colour) {
        const std::size_t layer = LayerNamed(kClampLayer, colour);
        for (const long double clamp : {clamp1, clamp2}) {
            // The mark is centred on the clamp position along x and rises from the sheet's edge at
            // y 0.
            const long double left = clamp - kClampMarkWidth / 2;
            AddBox(layer, colour, left, 0, left + kClampMarkWidth, kClampMarkHeight);
        }
    }

    void AddRound(const DisplayItem& item) {
        const Colour fill = list_.ColourOf(item.Fill);
        // The diameter is passed to HitLayer as both length and width, though a round hit is
        // matched and named by width alone.
        const long double diameter = list_.ShapeOf(item).A;
        // Red discs are the marks of a move; tool hits are white or yellow.
        const std::size_t layer = fill == kRed ? LayerNamed(kMoveMarkLayer, fill) : HitLayer(ItemOp::Round, diameter, diameter, fill);
        AddCircle(layer, fill, item.X, item.Y, diameter / 2);
    }

    void AddRect(const DisplayItem& item) {
        const ItemShape& shape = list_.ShapeOf(item);
        const Colour fill = list_.ColourOf(item.Fill);
        // Half sizes, as the corners are given around the hit's own centre: 20 by 5 starts at (10,
        // 2.5) and goes on to (10, -2.5).
        const long double hx = shape.A / 2;
        const long double hy = shape.B / 2;
        // The corners in the order the picture turns them.
        AddTurned(HitLayer(ItemOp::Rect, shape.A, shape.B, fill), fill, item,
                  {{hx, hy, 0}, {hx, -hy, 0}, {-hx, -hy, 0}, {-hx, hy, 0}}, shape.C);
    }

    // An obround of half width h whose end centres lie e either side of its own: its straight
    // sides joined by two half circles turning counter-clockwise, whatever the signs of h and e.
    void AddObround(const DisplayItem& item) {
        const ItemShape& shape = list_.ShapeOf(item);
        const Colour fill = list_.ColourOf(item.Fill);
        // For 20 by 5, h is 2.5 and e is 7.5, and the reach below is 7.5 + 2.5 = 10. That reach is
        // used in both axes, so it holds at any angle.
        const long double h = shape.B / 2;
        const long double e = shape.A / 2 - h;
        // Without width there is nothing to outline; returning here also keeps an unused layer
        // from being made.
        if (h == 0) return;
        const std::size_t layer = HitLayer(ItemOp::Obround, shape.A, shape.B, fill);
        if (e == 0) {
            // Length equals width, so there are no straight sides: two vertices joined by two half
            // circles make the full circle. Four vertices would give two sides of length zero.
            AddTurned(layer, fill, item, {{0, -h, 1}, {0, h, 1}}, shape.C);
        } else {
            // Each bulge shapes the side that leaves its vertex: a half circle from (e, -h) to (e,
            // h), a straight side to (-e, h), a half circle to (-e, -h) and a straight side back.
            AddTurned(layer, fill, item, {{e, -h, 1}, {e, h, 0}, {-e, h, 1}, {-e, -h, 0}}, shape.C);
        }
        // The arcs reach past the corners: the whole obround lies within its outer box.
        const long double reach = std::fabs(e) + std::fabs(h);
        Extend(item.X - reach, item.Y - reach);
        Extend(item.X + reach, item.Y + reach);
    }

    void AddOrigin(long double x, long double y) {
        const std::size_t layer = LayerNamed(kOriginLayer, kRed);
        AddCircle(layer, kRed, x, y, kOriginDiscDiameter / 2);
        AddSegment(layer, x - kOriginArm, y, x + kOriginArm, y);
        AddSegment(layer, x, y - kOriginArm, x, y + kOriginArm);
    }

    struct Corner {
        long double X, Y;
        double Bulge;
    };

    void AddTurned(std::size_t layer, Colour fill, const DisplayItem& item, std::initializer_list<Corner> corners,
                   long double angle) {
        // The corners are turned around the hit's own centre first and moved to its place
        // afterwards; the other order would swing the hit around the sheet's origin. Bulges stay
        // as they are, since turning does not change an arc's angle.
        const Rotation rotation = RotationBy(DegToRad(angle));
        ExportFigure figure;
        figure.Kind = FigureKind::Outline;
        figure.Layer = layer;
        figure.Fill = fill;
        for (const Corner& corner : corners) {
            WorldPoint p;
            p.X = corner.X;
            p.Y = corner.Y;
            const WorldPoint turned = RotatePoint(p, rotation);
            figure.Vertices.push_back({static_cast<double>(turned.X + item.X), static_cast<double>(turned.Y + item.Y),
                                       corner.Bulge});
        }
        AddFigure(std::move(figure));
    }

    void AddBox(std::size_t layer, Colour fill, long double x1, long double y1, long double x2, long double y2) {
        ExportFigure figure;
        figure.Kind = FigureKind::Outline;
        figure.Layer = layer;
        figure.Fill = fill;
        const double left = static_cast<double>(x1), right = static_cast<double>(x2);
        const double bottom = static_cast<double>(y1), top = static_cast<double>(y2);
        // Four corners are enough, as an outline is closed from the last back to the first.
        figure.Vertices = {{left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}};
        AddFigure(std::move(figure));
    }

    void AddCircle(std::size_t layer, Colour fill, long double x, long double y, long double radius) {
        // Written as a negated comparison so that a NaN radius is refused along with zero and
        // negative ones.
        if (!(radius > 0)) return;
        ExportFigure figure;
        figure.Kind = FigureKind::Circle;
        figure.Layer = layer;
        figure.Fill = fill;
        figure.CentreX = static_cast<double>(x);
        figure.CentreY = static_cast<double>(y);
        figure.Radius = static_cast<double>(radius);
        AddFigure(std::move(figure));
    }

    void AddSegment(std::size_t layer, long double x1, long double y1, long double x2, long double y2) {
        ExportFigure figure;
        figure.Kind = FigureKind::Segment;
        figure.Layer = layer;
        figure.Fill = kRed;
        figure.Vertices = {{static_cast<double>(x1), static_cast<double>(y1), 0}, {static_cast<double>(x2), static_cast<double>(y2), 0}};
        AddFigure(std::move(figure));
    }

    // The one way into the drawing. A figure with a coordinate that is not finite is dropped whole
    // before it can touch the bounds. A segment has no area to fill, so its stroke is its own
    // colour and not the pen.
    void AddFigure(ExportFigure figure) {
        figure.Stroke = figure.Kind == FigureKind::Segment ? figure.Fill : pen_;
        bool finite = std::isfinite(figure.CentreX) && std::isfinite(figure.CentreY) && std::isfinite(figure.Radius);
        for (const OutlineVertex& v : figure.Vertices) finite = finite && std::isfinite(v.X) && std::isfinite(v.Y);
        if (!finite) return;
        if (figure.Kind == FigureKind::Circle) {
            // Two opposite corners of the circle's box are enough: centre 100 and radius 6 give 94
            // and 106.
            Extend(figure.CentreX - figure.Radius, figure.CentreY - figure.Radius);
            Extend(figure.CentreX + figure.Radius, figure.CentreY + figure.Radius);
        }
        for (const OutlineVertex& v : figure.Vertices) Extend(v.X, v.Y);
        drawing_.Figures.push_back(std::move(figure));
    }

    void Extend(long double x, long double y) {
        const double dx = static_cast<double>(x), dy = static_cast<double>(y);
        // Tested after the narrowing, because a finite long double can be too large for a double.
        if (!std::isfinite(dx) || !std::isfinite(dy)) return;
        ExportBounds& b = drawing_.Bounds;
        // The first point sets all four sides. Widening from a box of zeros would wrongly include
        // the origin in every drawing.
        if (b.Empty) {
            b = {dx, dy, dx, dy, false};
            return;
        }
        b.MinX = std::min(b.MinX, dx), b.MinY = std::min(b.MinY, dy);
        b.MaxX = std::max(b.MaxX, dx), b.MaxY = std::max(b.MaxY, dy);
    }

    // "T3 RE 20x5" for the first tool that draws the hit, else "RE 20x5".
    std::size_t HitLayer(ItemOp op, long double length, long double width, Colour fill) {
        const std::string size = op == ItemOp::Round ? ShortNumber(static_cast<double>(width))
                                                     : ShortNumber(static_cast<double>(length)) + "x" +
                                                           ShortNumber(static_cast<double>(width));
        // The first fitting tool wins, so a later one of the same shape and size gets no layer of
        // its own. Tools are numbered from 1 in table order, and the name keeps the tool's own
        // code: a square tool gives "SQ", not "RE".
        for (std::size_t k = 0; k < tools_.size(); ++k) {
            const ToolRecord& tool = tools_[k];
            if (ToolDraws(tool.Shape, op) && ToolSizeFits(tool, op, length, width))
                return LayerNamed("T" + std::to_string(k + 1) + " " + tool.Shape.substr(0, 2) + " " + size, fill);
        }
        const char* code = op == ItemOp::Round ? "RO" : op == ItemOp::Rect ? "RE" : "OB";
        return LayerNamed(std::string(code) + " " + size, fill);
    }

    // Finds the layer by name or adds it at the end. Layers are never removed or reordered, so an
    // index kept in a figure stays valid. The colour counts only when the layer is made; later
    // figures of another colour keep theirs in their own fill.
    std::size_t LayerNamed(const std::string& name, Colour colour) {
        for (std::size_t k = 0; k < drawing_.Layers.size(); ++k) {
            if (drawing_.Layers[k].Name == name) return k;
        }
        drawing_.Layers.push_back({name, colour});
        return drawing_.Layers.size() - 1;
    }

    const DisplayList& list_;
    const std::vector<ToolRecord>& tools_;
    ExportDrawing drawing_;
    Colour pen_ = kBlack;
};

}  // namespace

// The builder holds its references only during this call; the result refers to its layers by
// index, not by pointer, so it can be copied freely.
ExportDrawing ExportDrawingOf(const DisplayList& list, const std::vector<ToolRecord>& tools) {
    return DrawingBuilder(list, tools).Build();
}

}  // namespace tolescope
