/*
 * Writes an export drawing as the text of a DXF file. DxfOut collects code and value pairs and
 * gives out the handles by which objects refer to each other. DxfDocument reserves the handles
 * that are needed before their objects appear, then has the tables, blocks, entities and objects
 * written into one body in that order. The header is made last, because it must name a handle
 * beyond those used, and is joined on in front. Handles must come from the one body counter, or
 * two objects could share a number.
 */
#include "export/dxf_writer.h"

#include <cstdint>
#include <cstdio>

#include "export/export_numbers.h"

namespace tolescope {

namespace {

// The indexed colour nearest each of the picture's colours (7 shows white on a dark
// background and black on a light one, as CAD programs draw "white").
int IndexedColour(Colour colour) {
    // White and any colour not listed both give 7.
    switch (colour) {
        case kWhite: return 7;
        case kYellow: return 2;
        case kSilver: return 9;
        case kRed: return 1;
        case kGreen: return 94;
        case kBlue: return 5;
        case kBlack: return 250;
        default: return 7;
    }
}

// Group codes and values, one per line, CR LF; handles numbered as they are given out.
class DxfOut {
public:
    // A reader takes the lines strictly in twos, so a value must not contain a line break: one
    // extra line would shift every pair after it.
    void Pair(int code, const std::string& value) {
        text_ += std::to_string(code);
        text_ += "\r\n";
        text_ += value;
        text_ += "\r\n";
    }
    void Pair(int code, int value) { Pair(code, std::to_string(value)); }
    void Number(int code, double value) { Pair(code, ExportNumber(value)); }
    // Uses up one number per call and gives it in upper-case hexadecimal without a prefix: the
    // first is "20", the eleventh "2A".
    std::string NewHandle() {
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(next_++));
        return buffer;
    }
    // Shows the number NewHandle would give next, without using it up.
    std::string NextHandle() const {
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(next_));
        return buffer;
    }
    std::string& Text() { return text_; }

private:
    std::string text_;
    // Handles start above zero because "0" is written where an object has no owner.
    std::uint64_t next_ = 0x20;
};

// Handles that are referred to before, or far from, the place where their object is written.
// BLOCK_RECORD, for example, names the layouts, which only appear in the OBJECTS section.
struct Handles {
    std::string ModelRecord, PaperRecord;
    std::string RootDictionary, GroupDictionary, LayoutDictionary, ModelLayout, PaperLayout;
};

// The y and z codes follow from the x code in steps of ten: code 10 gives 10, 20 and 30. The
// drawing is flat, so z is 0.
void Point(DxfOut& out, int code, double x, double y) {
    out.Number(code, x);
    out.Number(code + 10, y);
    out.Number(code + 20, 0);
}

void Section(DxfOut& out, const char* name) {
    out.Pair(0, "SECTION");
    out.Pair(2, name);
}

void EndSection(DxfOut& out) { out.Pair(0, "ENDSEC"); }

// Returns the table's handle, which the caller passes to BeginRecord as the owner of each record.
// `count` is written before the records, so it has to be kept in step with them by hand.
std::string BeginTable(DxfOut& out, const char* name, int count) {
    const std::string handle = out.NewHandle();
    out.Pair(0, "TABLE");
    out.Pair(2, name);
    out.Pair(5, handle);
    out.Pair(330, "0");
    out.Pair(100, "AcDbSymbolTable");
    out.Pair(70, count);
    return handle;
}

void EndTable(DxfOut& out) { out.Pair(0, "ENDTAB"); }

// Without a handle the record takes a new one. The block records pass theirs, since other objects
// refer to them.
void BeginRecord(DxfOut& out, const char* type, const std::string& table, const char* subclass,
                 const std::string& handle = "") {
    out.Pair(0, type);
    out.Pair(5, handle.empty() ? out.NewHandle() : handle);
    out.Pair(330, table);
    out.Pair(100, "AcDbSymbolTableRecord");
    out.Pair(100, subclass);
}

// `handleSeedAt` must lie beyond every handle in the body, as a CAD program numbers new objects
// from there.
void WriteHeader(DxfOut& out, const ExportBounds& box, const std::string& handleSeedAt) {
    Section(out, "HEADER");
    out.Pair(9, "$ACADVER");
    out.Pair(1, "AC1015");
    out.Pair(9, "$DWGCODEPAGE");
    out.Pair(3, "ANSI_1252");
    out.Pair(9, "$INSBASE");
    Point(out, 10, 0, 0);
    out.Pair(9, "$EXTMIN");
    Point(out, 10, box.MinX, box.MinY);
    out.Pair(9, "$EXTMAX");
    Point(out, 10, box.MaxX, box.MaxY);
    out.Pair(9, "$INSUNITS");
    out.Pair(70, 4);
    out.Pair(9, "$MEASUREMENT");
    out.Pair(70, 1);
    out.Pair(9, "$HANDSEED");
    out.Pair(5, handleSeedAt);
    EndSection(out);
}

void WriteTables(DxfOut& out, const ExportDrawing& drawing, Handles& handles) {
    Section(out, "TABLES");
    const std::string vports = BeginTable(out, "VPORT", 1);
    BeginRecord(out, "VPORT", vports, "AcDbViewportTableRecord");
    out.Pair(2, "*Active");
    out.Pair(70, 0);
    const ExportBounds& box = drawing.Bounds;
    out.Number(10, 0), out.Number(20, 0), out.Number(11, 1), out.Number(21, 1);
    // The opening view is centred on the drawing and a tenth taller than it: y from 0 to 1000
    // gives centre 500 and height 1100. A drawing without height gets 100, since a view of height
    // zero shows nothing.
    out.Number(12, (box.MinX + box.MaxX) / 2), out.Number(22, (box.MinY + box.MaxY) / 2);
    out.Number(40, box.MaxY - box.MinY > 0 ? (box.MaxY - box.MinY) * 1.1 : 100);
    out.Number(41, 1);
    EndTable(out);

    const std::string ltypes = BeginTable(out, "LTYPE", 3);
    for (const char* name : {"ByBlock", "ByLayer", "Continuous"}) {
        BeginRecord(out, "LTYPE", ltypes, "AcDbLinetypeTableRecord");
        out.Pair(2, name);
        out.Pair(70, 0);
        out.Pair(3, std::string(name) == "Continuous" ? "Solid line" : "");
        out.Pair(72, 65);
        out.Pair(73, 0);
        out.Number(40, 0);
    }
    EndTable(out);

    // One more than the drawing's own layers, for layer "0", which is written first and which the
    // blocks are placed on.
    const std::string layers = BeginTable(out, "LAYER", static_cast<int>(drawing.Layers.size()) + 1);
    auto layer = [&](const std::string& name, int colour) {
        BeginRecord(out, "LAYER", layers, "AcDbLayerTableRecord");
        out.Pair(2, name);
        out.Pair(70, 0);
        out.Pair(62, colour);
        out.Pair(6, "Continuous");
        out.Pair(370, -3);
    };
    layer("0", 7);
    for (const ExportLayer& l : drawing.Layers) layer(l.Name, IndexedColour(l.Fill));
    EndTable(out);

    const std::string styles = BeginTable(out, "STYLE", 1);
    BeginRecord(out, "STYLE", styles, "AcDbTextStyleTableRecord");
    out.Pair(2, "Standard");
    out.Pair(70, 0);
    out.Number(40, 0), out.Number(41, 1), out.Number(50, 0);
    out.Pair(71, 0);
    out.Number(42, 2.5);
    out.Pair(3, "txt");
    out.Pair(4, "");
    EndTable(out);

    BeginTable(out, "VIEW", 0);
    EndTable(out);
    BeginTable(out, "UCS", 0);
    EndTable(out);

    const std::string apps = BeginTable(out, "APPID", 1);
    BeginRecord(out, "APPID", apps, "AcDbRegAppTableRecord");
    out.Pair(2, "ACAD");
    out.Pair(70, 0);
    EndTable(out);

    const std::string dimstyles = BeginTable(out, "DIMSTYLE", 1);
    // Written out by hand because a DIMSTYLE record carries its handle under code 105 instead of
    // 5, which BeginRecord would write. The table also has a subclass marker of its own.
    out.Pair(100, "AcDbDimStyleTable");
    out.Pair(0, "DIMSTYLE");
    out.Pair(105, out.NewHandle());
    out.Pair(330, dimstyles);
    out.Pair(100, "AcDbSymbolTableRecord");
    out.Pair(100, "AcDbDimStyleTableRecord");
    out.Pair(2, "Standard");
    out.Pair(70, 0);
    EndTable(out);

    const std::string records = BeginTable(out, "BLOCK_RECORD", 2);
    // The record and its layout point at each other: here code 340 names the layout, and Layout
    // ends with the handle of this record. Both sides must use the same pair of handles.
    BeginRecord(out, "BLOCK_RECORD", records, "AcDbBlockTableRecord", handles.ModelRecord);
    out.Pair(2, "*Model_Space");
    out.Pair(340, handles.ModelLayout);
    BeginRecord(out, "BLOCK_RECORD", records, "AcDbBlockTableRecord", handles.PaperRecord);
    out.Pair(2, "*Paper_Space");
    out.Pair(340, handles.PaperLayout);
    EndTable(out);
    EndSection(out);
}

void WriteBlocks(DxfOut& out, const Handles& handles) {
    Section(out, "BLOCKS");
    // Model space first, then paper space, each as an empty block with its end mark. The figures
    // go into the ENTITIES section instead, and code 67 marks what belongs to paper space.
    for (const bool paper : {false, true}) {
        const std::string& owner = paper ? handles.PaperRecord : handles.ModelRecord;
        const char* name = paper ? "*Paper_Space" : "*Model_Space";
        out.Pair(0, "BLOCK");
        out.Pair(5, out.NewHandle());
        out.Pair(330, owner);
        out.Pair(100, "AcDbEntity");
        if (paper) out.Pair(67, 1);
        out.Pair(8, "0");
        out.Pair(100, "AcDbBlockBegin");
        out.Pair(2, name);
        out.Pair(70, 0);
        Point(out, 10, 0, 0);
        out.Pair(3, name);
        out.Pair(1, "");
        out.Pair(0, "ENDBLK");
        out.Pair(5, out.NewHandle());
        out.Pair(330, owner);
        out.Pair(100, "AcDbEntity");
        if (paper) out.Pair(67, 1);
        out.Pair(8, "0");
        out.Pair(100, "AcDbBlockEnd");
    }
    EndSection(out);
}

// Writes the part common to all entities; the caller must follow with the fields of the subclass
// named last. figure.Layer is used as an index without a check, so it must be a valid place in
// drawing.Layers.
void BeginEntity(DxfOut& out, const char* type, const char* subclass, const ExportDrawing& drawing,
                 const ExportFigure& figure, const Handles& handles) {
    out.Pair(0, type);
    out.Pair(5, out.NewHandle());
    out.Pair(330, handles.ModelRecord);
    out.Pair(100, "AcDbEntity");
    out.Pair(8, drawing.Layers[figure.Layer].Name);
    out.Pair(62, IndexedColour(figure.Fill));
    out.Pair(100, subclass);
}

void WriteEntities(DxfOut& out, const ExportDrawing& drawing, const Handles& handles) {
    Section(out, "ENTITIES");
    for (const ExportFigure& figure : drawing.Figures) {
        switch (figure.Kind) {
            case FigureKind::Circle:
                BeginEntity(out, "CIRCLE", "AcDbCircle", drawing, figure, handles);
                Point(out, 10, figure.CentreX, figure.CentreY);
                out.Number(40, figure.Radius);
                break;
            case FigureKind::Outline:
                BeginEntity(out, "LWPOLYLINE", "AcDbPolyline", drawing, figure, handles);
                // The count must equal the number of vertices that follow. The closing side is
                // implied by the closed flag, so the first vertex is not repeated.
                out.Pair(90, static_cast<int>(figure.Vertices.size()));
                out.Pair(70, 1);  // closed
                out.Number(43, 0);
                for (const OutlineVertex& v : figure.Vertices) {
                    out.Number(10, v.X);
                    out.Number(20, v.Y);
                    // A bulge belongs to the side from this vertex to the next and is the tangent
                    // of a quarter of the arc's angle: 1 is a half circle, counter-clockwise. It
                    // must come after its vertex's coordinates; left out, it means a straight
                    // side.
                    if (v.Bulge != 0) out.Number(42, v.Bulge);
                }
                break;
            case FigureKind::Segment:
                BeginEntity(out, "LINE", "AcDbLine", drawing, figure, handles);
                // A segment must have at least two vertices; the first two are its ends.
                Point(out, 10, figure.Vertices[0].X, figure.Vertices[0].Y);
                Point(out, 11, figure.Vertices[1].X, figure.Vertices[1].Y);
                break;
        }
    }
    EndSection(out);
}

// Each entry is a name under code 3 followed by the handle it stands for under 350. An empty list
// gives a valid empty dictionary, as used for the groups.
void Dictionary(DxfOut& out, const std::string& handle, const std::string& owner,
                std::initializer_list<std::pair<const char*, std::string>> entries) {
    out.Pair(0, "DICTIONARY");
    out.Pair(5, handle);
    out.Pair(330, owner);
    out.Pair(100, "AcDbDictionary");
    out.Pair(281, 1);
    for (const auto& [name, entry] : entries) {
        out.Pair(3, name);
        out.Pair(350, entry);
    }
}

// The same codes return with other meanings after each subclass marker: 1 and 70 are written both
// under AcDbPlotSettings and under AcDbLayout, so pairs must not move across the markers. Code 330
// also comes twice, first for the owning dictionary, last for the block record.
void Layout(DxfOut& out, const std::string& handle, const Handles& handles, const char* name, int order,
            const std::string& record) {
    out.Pair(0, "LAYOUT");
    out.Pair(5, handle);
    out.Pair(330, handles.LayoutDictionary);
    out.Pair(100, "AcDbPlotSettings");
    out.Pair(1, "");
    out.Pair(4, "");
    out.Pair(6, "");
    for (int code = 40; code <= 49; ++code) out.Number(code, 0);
    out.Number(140, 0), out.Number(141, 0), out.Number(142, 1), out.Number(143, 1);
    out.Pair(70, 0);
    out.Pair(72, 1);  // millimetres
    out.Pair(73, 0), out.Pair(74, 0);
    out.Pair(7, "");
    out.Pair(75, 0);
    out.Number(147, 1), out.Number(148, 0), out.Number(149, 0);
    out.Pair(100, "AcDbLayout");
    out.Pair(1, name);
    out.Pair(70, 1);
    out.Pair(71, order);
    out.Number(10, 0), out.Number(20, 0), out.Number(11, 420), out.Number(21, 297);
    Point(out, 12, 0, 0);
    Point(out, 14, 0, 0);
    Point(out, 15, 0, 0);
    out.Number(146, 0);
    Point(out, 13, 0, 0);
    Point(out, 16, 1, 0);
    Point(out, 17, 0, 1);
    out.Pair(76, 0);
    out.Pair(330, record);
}

void WriteObjects(DxfOut& out, const Handles& handles) {
    Section(out, "OBJECTS");
    // The root dictionary has to be the first object of the section, since DXF readers find the
    // others through it. Its owner is "0", and the other two dictionaries name it as theirs.
    Dictionary(out, handles.RootDictionary, "0",
               {{"ACAD_GROUP", handles.GroupDictionary}, {"ACAD_LAYOUT", handles.LayoutDictionary}});
    Dictionary(out, handles.GroupDictionary, handles.RootDictionary, {});
    Dictionary(out, handles.LayoutDictionary, handles.RootDictionary,
               {{"Model", handles.ModelLayout}, {"Layout1", handles.PaperLayout}});
    Layout(out, handles.ModelLayout, handles, "Model", 0, handles.ModelRecord);
    Layout(out, handles.PaperLayout, handles, "Layout1", 1, handles.PaperRecord);
    EndSection(out);
}

}  // namespace

std::string DxfDocument(const ExportDrawing& source) {
    ExportDrawing drawing = source;
    // An empty drawing gets a box of zeros, so the header and the view are written with definite
    // numbers. This is why the function works on a copy.
    if (drawing.Bounds.Empty) drawing.Bounds = {0, 0, 0, 0, false};
    // The body is written first, its handles given out as it goes; the header, which names
    // the next free handle, is put in front of it.
    DxfOut body;
    Handles handles;
    // These seven take the handles 20 to 26, so the first table written gets 27. They must be
    // given out before WriteTables, which already writes some of them as references.
    handles.RootDictionary = body.NewHandle();
    handles.GroupDictionary = body.NewHandle();
    handles.LayoutDictionary = body.NewHandle();
    handles.ModelLayout = body.NewHandle();
    handles.PaperLayout = body.NewHandle();
    handles.ModelRecord = body.NewHandle();
    handles.PaperRecord = body.NewHandle();
    Section(body, "CLASSES");
    EndSection(body);
    WriteTables(body, drawing, handles);
    WriteBlocks(body, handles);
    WriteEntities(body, drawing, handles);
    WriteObjects(body, handles);
    body.Pair(0, "EOF");

    DxfOut header;
    // NextHandle is read after the last object of the body, so the seed is past them all. The
    // header has a counter of its own, which stays unused because WriteHeader gives out no
    // handles.
    WriteHeader(header, drawing.Bounds, body.NextHandle());
    return header.Text() + body.Text();
}

}  // namespace tolescope
