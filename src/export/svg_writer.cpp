/*
 * Builds the whole SVG text in one string. SvgDocument sizes the page from the drawing's bounds,
 * writes the root element and title, then walks the figures in order, opening a group whenever the
 * layer changes and leaving each shape to AppendFigure. Coordinates are written in world
 * millimetres with Y up; each group's scale(1,-1) does the flip, so only the viewBox is computed
 * in flipped coordinates. The title and layer names reach the markup only through Escaped or IdOf.
 */
#include "export/svg_writer.h"

#include <cmath>

#include "export/export_numbers.h"

namespace tolescope {

namespace {

// Room around the drawing, mm, so that outlines on its edge show whole.
constexpr double kMargin = 5;
// The outline's width, mm: about the picture's one pixel at its start zoom.
constexpr const char* kStrokeWidth = "0.5";

// Works byte by byte: bytes from 0x80 up pass unchanged, which keeps UTF-8 sequences whole, and
// line ends are dropped with the other controls below 0x20.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // XML allows no control character but tab and line ends.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
        }
    }
    return out;
}

// Fills the digits from the right, four bits at a time, so 0x1A2B3C gives "#1a2b3c"; bits above
// the low 24 are ignored.
std::string Hex(Colour colour) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#000000";
    for (int i = 0; i < 6; ++i) text[static_cast<std::size_t>(6 - i)] = kDigits[(colour >> (4 * i)) & 0xF];
    return text;
}

// An id from a layer name: letters, digits and '-' kept, the rest '_'.
std::string IdOf(const std::string& name, std::size_t run) {
    // The run number keeps ids unique when a layer opens several groups or two names differ only
    // in replaced characters: "T3 RE 20x5" as run 4 gives "layer4-T3_RE_20x5".
    std::string id = "layer" + std::to_string(run) + "-";
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        id += plain ? c : '_';
    }
    return id;
}

std::string Point(double x, double y) { return ExportNumber(x) + "," + ExportNumber(y); }

std::string OutlinePath(const std::vector<OutlineVertex>& vertices) {
    std::string d;
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        const OutlineVertex& from = vertices[k];
        // The modulo makes the first vertex the end of the last edge, which closes the outline.
        const OutlineVertex& to = vertices[(k + 1) % vertices.size()];
        if (k == 0) d += "M" + Point(from.X, from.Y);
        if (from.Bulge == 0) {
            // A straight last edge is left to the final Z, which draws it. An arc there must be
            // written out, since Z only draws a straight line.
            if (k + 1 < vertices.size()) d += " L" + Point(to.X, to.Y);
        } else {
            // A half circle turning counter-clockwise in world coordinates: the positive-angle
            // sweep of the path's own (unflipped) coordinates.
            const double radius = std::hypot(to.X - from.X, to.Y - from.Y) / 2;
            // Any non-zero Bulge is drawn as a half circle, so the radius is half the chord: an
            // edge from (10,0) to (10,4) gets radius 2.
            d += " A" + ExportNumber(radius) + "," + ExportNumber(radius) + " 0 0,1 " + Point(to.X, to.Y);
        }
    }
    return d + " Z";
}

void AppendFigure(std::string& svg, const ExportFigure& figure) {
    switch (figure.Kind) {
        case FigureKind::Circle:
            svg += "    <circle cx=\"" + ExportNumber(figure.CentreX) + "\" cy=\"" + ExportNumber(figure.CentreY) +
                   "\" r=\"" + ExportNumber(figure.Radius) + "\" fill=\"" + Hex(figure.Fill) + "\" stroke=\"" +
                   Hex(figure.Stroke) + "\"/>\n";
            return;
        case FigureKind::Outline:
            svg += "    <path d=\"" + OutlinePath(figure.Vertices) + "\" fill=\"" + Hex(figure.Fill) + "\" stroke=\"" +
                   Hex(figure.Stroke) + "\"/>\n";
            return;
        case FigureKind::Segment:
            // Both ends are read by index, so a segment must carry two vertices.
            svg += "    <line x1=\"" + ExportNumber(figure.Vertices[0].X) + "\" y1=\"" +
                   ExportNumber(figure.Vertices[0].Y) + "\" x2=\"" + ExportNumber(figure.Vertices[1].X) + "\" y2=\"" +
                   ExportNumber(figure.Vertices[1].Y) + "\" stroke=\"" + Hex(figure.Stroke) + "\"/>\n";
            return;
    }
}

}  // namespace

std::string SvgDocument(const ExportDrawing& drawing, const std::string& title) {
    ExportBounds box = drawing.Bounds;
    // With no figures the page is the margin alone around the origin: viewBox "-5 -5 10 10".
    if (box.Empty) box = {0, 0, 0, 0, false};
    const double minX = box.MinX - kMargin;
    // The world's top edge becomes the viewBox's top once negated: bounds of 0 to 100 by 0 to 50
    // give "-5 -55 110 60".
    const double maxY = box.MaxY + kMargin;
    const double width = box.MaxX - box.MinX + 2 * kMargin;
    const double height = box.MaxY - box.MinY + 2 * kMargin;

    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\"\n"
        "     width=\"" + ExportNumber(width) + "mm\" height=\"" + ExportNumber(height) + "mm\" viewBox=\"" +
        ExportNumber(minX) + " " + ExportNumber(-maxY) + " " + ExportNumber(width) + " " + ExportNumber(height) +
        "\">\n"
        "  <title>" + Escaped(title) + "</title>\n";
    std::size_t run = 0;
    for (std::size_t k = 0; k < drawing.Figures.size(); ++k) {
        const ExportFigure& figure = drawing.Figures[k];
        // Only the previous figure is compared, so a layer that comes back later opens a new
        // group. Merging its runs would change the drawing order, and with it which fill covers
        // which.
        const bool opens = k == 0 || drawing.Figures[k - 1].Layer != figure.Layer;
        if (opens) {
            if (k > 0) svg += "  </g>\n";
            const std::string& name = drawing.Layers[figure.Layer].Name;
            svg += "  <g inkscape:groupmode=\"layer\" inkscape:label=\"" + Escaped(name) + "\" id=\"" +
                   IdOf(name, ++run) + "\" transform=\"scale(1,-1)\" stroke-width=\"" +
                   kStrokeWidth + "\">\n";
        }
        AppendFigure(svg, figure);
    }
    // Closes the last run's group; with no figures none was opened.
    if (!drawing.Figures.empty()) svg += "  </g>\n";
    svg += "</svg>\n";
    return svg;
}

}  // namespace tolescope
