// Grid patterns: (P + 1) x (K + 1) points from the current point, P steps of I along X and K
// steps of J along Y, every point but the current one punched, row after row.
//
// G36 and G37 draw the same hits; they differ only in where the current point is left: at the
// last hit of a path taking the rows (G36) or the columns (G37) alternately forwards and
// backwards. Each centre is worked out from its row and column, so a grid of any size holds no
// list and its loop stops at the hit budget.
#include "operations/block_words.h"
#include "operations/operations.h"
#include "operations/tool_hit.h"

namespace tolescope {

namespace {

struct GridWords {
    long double ColumnSpacing = 0;  // I, mm along X
    long double RowSpacing = 0;     // J, mm along Y
    std::int32_t Columns = 0;       // P: steps along X
    std::int32_t Rows = 0;          // K: steps along Y
    long double Turn = 0;           // C, degrees added to the tool's angle
};

GridWords ReadGridWords(const DecodedBlock& block) {
    GridWords words;
    words.ColumnSpacing = RealWord(block.I());
    words.RowSpacing = RealWord(block.J());
    words.Columns = IntegerWord(block.P());
    words.Rows = IntegerWord(block.K());
    words.Turn = RealWord(block.C());
    return words;
}

bool IsOdd(std::int32_t count) { return count % 2 != 0; }

// Draws the grid's hits; false when the hit budget ran out.
bool DrawGrid(MachineState& session, const GridWords& words, const WorldPoint& reference) {
    const ToolRecord& tool = session.CurrentTool;
    if (words.Rows < 0 || words.Columns < 0 || !DrawsPatternHits(tool)) return true;
    const PatternToolSizes sizes = PatternSizes(tool, true);
    const long double toolAngle = static_cast<long double>(tool.Angle) + words.Turn;
    for (std::int64_t row = 0; row <= words.Rows; ++row) {
        const long double dy = static_cast<long double>(row) * words.RowSpacing;
        for (std::int64_t column = 0; column <= words.Columns; ++column) {
            if (row == 0 && column == 0) continue;
            const WorldPoint centre = OffsetPoint(reference, static_cast<long double>(column) * words.ColumnSpacing, dy);
            if (!DrawPatternHit(session, centre, toolAngle, sizes.LengthUsed, sizes.WidthUsed)) return false;
        }
    }
    return true;
}

// The grid's hits, then the current point moved to the last hit of the back-and-forth path:
// rows for G36, columns for G37.
void RunGrid(MachineState& session, const DecodedBlock& block, bool columnwise) {
    const GridWords words = ReadGridWords(block);
    const WorldPoint reference = CurrentAbsolutePosition(session.Coordinates);
    if (!AllInGeometryRange(words.ColumnSpacing, words.RowSpacing, words.Turn, reference.X, reference.Y) ||
        !ToolInGeometryRange(session.CurrentTool)) {
        return;
    }
    if (!DrawGrid(session, words, reference)) return;

    // G36 with an odd number of row steps comes back to the reference column; G37 with an odd
    // number of column steps comes back to the reference row.
    const bool endsInLastColumn = columnwise || !IsOdd(words.Rows);
    const bool endsInLastRow = !columnwise || !IsOdd(words.Columns);
    WorldPoint& position = session.Coordinates.CurrentPosition;
    if (endsInLastColumn) position.X += static_cast<long double>(words.Columns) * words.ColumnSpacing;
    if (endsInLastRow) position.Y += static_cast<long double>(words.Rows) * words.RowSpacing;
}

}  // namespace

void ExecG36(MachineState& session, DecodedBlock block) { RunGrid(session, block, false); }

void ExecG37(MachineState& session, DecodedBlock block) { RunGrid(session, block, true); }

}  // namespace tolescope
