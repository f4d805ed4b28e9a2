/*
 * Writes one program's statistics either as text for reading or as a single line of JSON. The text
 * form turns the tool values into strings first, because column widths are known only once all
 * rows have been seen; a blank line and the totals follow the table. The JSON form goes straight
 * to the stream and keeps the digits that the text form rounds to hundredths.
 */
#include "cli/stats_report.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/json.h"

namespace tolescope::cli {

namespace {

// Millimetres of a length or a distance, to the hundredth.
std::string Hundredths(long double value) {
    char text[64];
    // Two decimals in fixed notation: 12.5 becomes 12.50. Text beyond 63 characters is cut by
    // snprintf.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Shortest text that reads back as the same double, so 12.5 stays 12.5.
std::string Exact(double value) { return JsonNumber(value); }

using Row = std::vector<std::string>;

// Columns as wide as their widest cell; the first two (tool and shape) on the left, the
// numbers on the right.
void WriteAligned(const std::vector<Row>& rows, std::ostream& out) {
    std::vector<std::size_t> widths;
    for (const Row& row : rows) {
        // Only grows: a shorter row keeps the columns already counted, and new ones start at 0.
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    }
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            // The width is the largest size in this column, so the unsigned subtraction cannot
            // wrap. In a column 4 wide, T12 gets 1 space.
            const std::string pad(widths[c] - row[c].size(), ' ');
            if (c > 0) line += "  ";
            line += c == 1 ? row[c] + pad : pad + row[c];
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << "\n";
    }
}

}  // namespace

void WriteStatisticsTable(const ProgramStatistics& stats, std::ostream& out) {
    std::vector<Row> rows{{"tool", "shape", "length", "width", "angle", "hits", "blocks", "nibble hits",
                           "nibble length"}};
    for (const ToolStatistics& t : stats.Tools) {
        rows.push_back({"T" + std::to_string(t.Tool), t.Shape, Exact(t.Length), Exact(t.Width), Exact(t.Angle),
                        std::to_string(t.Hits), std::to_string(t.Blocks), std::to_string(t.NibbleHits),
                        Hundredths(t.NibbleLength)});
    }
    WriteAligned(rows, out);
    out << "\n";
    std::vector<Row> totals{
        {"hits", std::to_string(stats.Hits)},
        {"yellow hits", std::to_string(stats.YellowHits)},
        {"tool changes", std::to_string(stats.ToolChanges)},
        {"moves", std::to_string(stats.Moves)},
        {"move distance", Hundredths(stats.MoveDistance)},
        {"blocks", std::to_string(stats.Blocks)},
        {"lines", std::to_string(stats.Lines)},
    };
    if (stats.Bounds) {
        const WorldBox& b = *stats.Bounds;
        totals.push_back({"bounds x", Hundredths(b.MinX) + " .. " + Hundredths(b.MaxX)});
        totals.push_back({"bounds y", Hundredths(b.MinY) + " .. " + Hundredths(b.MaxY)});
    }
    // Values start 16 characters in: hits takes 4, the colon 1 and the padding 11. A label longer
    // than 15 characters would wrap the unsigned subtraction.
    for (const Row& row : totals) out << row[0] << ":" << std::string(15 - row[0].size(), ' ') << row[1] << "\n";
}

void WriteStatisticsJson(const ProgramStatistics& stats, std::ostream& out) {
    // JsonNumber takes a double, so long double values are narrowed here; a non-finite one gives
    // null.
    const auto number = [](long double value) { return JsonNumber(static_cast<double>(value)); };
    out << "{\"totals\":{\"hits\":" << stats.Hits << ",\"yellow_hits\":" << stats.YellowHits
        << ",\"tool_changes\":" << stats.ToolChanges << ",\"moves\":" << stats.Moves
        << ",\"move_distance\":" << number(stats.MoveDistance) << ",\"blocks\":" << stats.Blocks
        << ",\"lines\":" << stats.Lines << "},\"tools\":[";
    for (std::size_t k = 0; k < stats.Tools.size(); ++k) {
        const ToolStatistics& t = stats.Tools[k];
        // The comma goes in front of each tool but the first, so an empty list gives [].
        out << (k ? "," : "") << "{\"tool\":" << t.Tool << ",\"shape\":" << JsonString(t.Shape)
            << ",\"length\":" << JsonNumber(t.Length) << ",\"width\":" << JsonNumber(t.Width)
            << ",\"angle\":" << JsonNumber(t.Angle) << ",\"hits\":" << t.Hits << ",\"blocks\":" << t.Blocks
            << ",\"nibble_hits\":" << t.NibbleHits << ",\"nibble_length\":" << number(t.NibbleLength) << "}";
    }
    out << "],\"bounds\":";
    if (stats.Bounds) {
        const WorldBox& b = *stats.Bounds;
        out << "{\"min_x\":" << number(b.MinX) << ",\"min_y\":" << number(b.MinY) << ",\"max_x\":" << number(b.MaxX)
            << ",\"max_y\":" << number(b.MaxY) << "}";
    } else {
        out << "null";
    }
    out << "}\n";
}

}  // namespace tolescope::cli
