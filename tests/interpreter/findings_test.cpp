/*
 * Checks what CollectFindings reports once a program has run. Most tests pass a few program lines
 * and a tool table to RunLines, which leaves the run in a Session, then collect the findings from
 * that session, so the run has to come first. The table of kinds reduces each finding to its kind,
 * severity and line, while other tests look at texts, blocks, tools and positions. One test skips
 * the run and measures hand-built hits against a clamp zone with HitDistanceToBox, which pins down
 * the geometry that the run tests then meet in whole programs.
 */
#include "interpreter/findings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../support/program_runner.h"
#include "interpreter/hit_geometry.h"

namespace tolescope {
namespace {

using testing::ObroundTool;
using testing::ProgramOptions;
using testing::RectTool;
using testing::RoundTool;
using testing::RunLines;
using testing::SquareTool;

// A bare program: its lines are the file's, numbered from 1. Sheet 600 x 600, clamps at 50
// and 450: clamp zones x 20..80 and 420..480, y 0..15.
ProgramOptions Plain() {
    ProgramOptions options;
    // Without this the program's lines come after a header and every expected line number below
    // would shift, as the dialog layout test shows.
    options.PlainFormat = true;
    return options;
}

// The part of a finding the table compares. Whole vectors are compared, so a missing, surplus or
// reordered finding fails the case too.
struct Seen {
    FindingKind kind;
    FindingSeverity severity;
    std::int64_t line;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Lets GoogleTest print a failed comparison as kind/severity@line instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << FindingKindName(s.kind) << "/" << FindingSeverityName(s.severity) << "@" << s.line;
}

// A finding without a line becomes -1, which cannot pass for a real line since those count from 1.
std::vector<Seen> SeenOf(const std::vector<Finding>& findings) {
    std::vector<Seen> out;
    for (const Finding& f : findings) out.push_back({f.Kind, f.Severity, f.Line.value_or(-1)});
    return out;
}

constexpr auto kError = FindingSeverity::Error;
constexpr auto kWarning = FindingSeverity::Warning;

TEST(Findings, OneRowPerKindWithItsSeverityAndLine) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::int64_t maxHits;
        std::vector<Seen> expected;
    };
    const Case cases[] = {
        {"clean", {"T1", "X100.Y100.", "G50"}, 1000, {}},
        {"comment line", {"T1", "(PERCAGE)", "X100.Y100.", "G50"}, 1000, {}},
        {"message of a block", {"T1", "X100.Y100.", "G27X500.", "G50"}, 1000, {{FindingKind::Message, kError, 3}}},
        {"unreadable line", {"T1", "X100.Y100.", "N10X5.", "G50"}, 1000, {{FindingKind::UnreadableLine, kError, 3}}},
        {"clamp zone", {"T1", "X100.Y100.", "X50.Y25.", "G50"}, 1000, {{FindingKind::ClampZone, kError, 3}}},
        {"off the sheet", {"T1", "X605.Y300.", "G50"}, 1000, {{FindingKind::OffSheet, kWarning, 2}}},
        {"outside the limits", {"T1", "X300.Y615.", "G50"}, 1000,
         {{FindingKind::OffSheet, kWarning, 2}, {FindingKind::OutsideLimits, kWarning, 2}}},
        {"tool not in the table", {"T1", "X100.Y100.", "T9", "X1.Y1.", "G50"}, 1000, {{FindingKind::Tool, kError, 3}}},
        {"tool without size", {"T2", "X100.Y100.", "G50"}, 1000, {{FindingKind::Tool, kError, 1}}},
        {"budget", {"T1", "X100.Y100.", "X200.Y100.", "G50"}, 1, {{FindingKind::Budget, kError, 3}}},
    };
    for (const Case& c : cases) {
        Session session;
        // Set before RunLines, because the run itself spends the budget.
        session.Budget.MaxHits = c.maxHits;
        RunLines(session, c.lines, {RoundTool(10), {"RO", 0, 0, 0, 0, "1"}}, Plain());
        EXPECT_EQ(SeenOf(CollectFindings(session)), c.expected) << c.name;
    }
}

TEST(Findings, CarryTheBlockPositionToolAndText) {
    Session session;
    RunLines(session, {"T1", "X10.Y10.", "T2", "X605.Y300.", "G50"}, {RoundTool(10), RoundTool(4)}, Plain());
    const std::vector<Finding> findings = CollectFindings(session);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].Kind, FindingKind::ClampZone);
    EXPECT_EQ(findings[0].Text, "Coup dans la zone de la pince 1");
    EXPECT_EQ(findings[0].Block, 1);
    EXPECT_EQ(findings[0].Tool, 1);
    ASSERT_TRUE(findings[0].Position.has_value());
    EXPECT_EQ(findings[0].Position->X, 10);
    EXPECT_EQ(findings[1].Kind, FindingKind::OffSheet);
    EXPECT_EQ(findings[1].Text, "Coup hors de la tôle");
    EXPECT_EQ(findings[1].Tool, 2);
    EXPECT_EQ(findings[1].Line, 4);
}

TEST(Findings, DialogLayoutLinesCountTheHeaderAndTools) {
    Session session;
    RunLines(session, {"T1", "X100.Y100.", "N10X5.", "G50"}, {RoundTool(10)});  // 7 header lines
    const std::vector<Finding> findings = CollectFindings(session);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Line, 10);
    EXPECT_EQ(findings[0].Text, "Ligne 10 non reconnue : N10X5.");
}

// Hits near clamp 1 (x 20..80, y 0..15): within the margin 0.01 mm inside, not 0.01 mm outside.
TEST(Findings, ClampZoneFollowsEachShapeToTheMargin) {
    // About 7.07. A square turned 45 degrees with its centre at y 20 + 7.07 has its lowest corner
    // at y 20, 5 mm above the zone.
    const long double corner = 5 * std::sqrt(2.0L);  // half the diagonal of a 10 mm square
    struct Case {
        const char* name;
        ToolRecord tool;
        long double x, y;
        bool inZone;
    };
    // The off-the-corner rounds need a true diagonal distance: at 10.01 mm from the corner the
    // disc is 5.01 mm away and out, though its bounding box is only about 2.08 mm away along each
    // axis.
    const Case cases[] = {
        {"round above, inside", RoundTool(10), 50, 24.99L, true},
        {"round above, outside", RoundTool(10), 50, 25.01L, false},
        {"round off the corner, inside", RoundTool(10), 80 + 9.99L / std::sqrt(2.0L), 15 + 9.99L / std::sqrt(2.0L), true},
        {"round off the corner, outside", RoundTool(10), 80 + 10.01L / std::sqrt(2.0L), 15 + 10.01L / std::sqrt(2.0L), false},
        {"rectangle above, inside", RectTool(20, 10), 50, 24.99L, true},
        {"rectangle above, outside", RectTool(20, 10), 50, 25.01L, false},
        {"rectangle beside, inside", RectTool(20, 10), 94.99L, 10, true},
        {"rectangle beside, outside", RectTool(20, 10), 95.01L, 10, false},
        {"obround beside, inside", ObroundTool(30, 10), 99.99L, 10, true},
        {"obround beside, outside", ObroundTool(30, 10), 100.01L, 10, false},
        {"obround upright above, inside", ObroundTool(30, 10, 90), 50, 34.99L, true},
        {"obround upright above, outside", ObroundTool(30, 10, 90), 50, 35.01L, false},
        {"turned square's corner alone, inside", SquareTool(10, 10, 45), 50, 20 + corner - 0.01L, true},
        {"turned square's corner alone, outside", SquareTool(10, 10, 45), 50, 20 + corner + 0.01L, false},
        {"the same square upright stays out", SquareTool(10, 10, 0), 50, 20 + corner - 0.01L, false},
        {"over the clamp", RectTool(100, 100), 50, 10, true},
    };
    for (const Case& c : cases) {
        DrawnItem hit;
        hit.Kind = DrawnKind::ToolHit;
        // Any shape other than RO and OB is measured as a rectangle, squares included.
        hit.Shape = c.tool.Shape == "RO" ? DrawnShape::Round : c.tool.Shape == "OB" ? DrawnShape::Obround : DrawnShape::Rect;
        hit.X = c.x;
        hit.Y = c.y;
        // A round has one diameter, taken from Width, so the record's Length plays no part.
        hit.Length = c.tool.Shape == "RO" ? c.tool.Width : c.tool.Length;
        hit.Width = c.tool.Width;
        hit.Angle = c.tool.Angle;
        const long double distance = HitDistanceToBox(hit, WorldBox{20, 0, 80, 15});
        EXPECT_EQ(distance <= kDefaultClampMargin, c.inZone) << c.name << ": " << static_cast<double>(distance) << " " << static_cast<double>(c.y);
    }
}

TEST(Findings, ClampZoneOfARunMatchesTheGeometry) {
    // The turned square from the drawing's own record: its corner alone comes within 5 mm.
    Session session;
    // The lowest corner is at 27 - 7.07 = 19.93, so 4.93 mm from the zone; the upright square run
    // next ends at y 22, 7 mm away.
    RunLines(session, {"T1", "X50.Y27.", "G50"}, {SquareTool(10, 10, 45)}, Plain());
    EXPECT_EQ(SeenOf(CollectFindings(session)), (std::vector<Seen>{{FindingKind::ClampZone, kError, 2}}));
    RunLines(session, {"T1", "X50.Y27.", "G50"}, {SquareTool(10, 10, 0)}, Plain());
    // The session is reused, so an empty result also shows that the first run's finding does not
    // linger.
    EXPECT_TRUE(CollectFindings(session).empty());
}

TEST(Findings, AfterAMoveTheClampsStandWhereTheMoveDrewThem) {
    Session session;
    // G25 X100: clamps at 150 and 550. The hit at 550 is then in clamp 2's zone, the one at
    // 450 (the header's clamp 2) no more.
    RunLines(session, {"T1", "X450.Y20.", "X300.Y300.", "G25X100.", "X450.Y20.", "X550.Y20.", "G50"}, {RoundTool(10)},
             Plain());
    const std::vector<Finding> findings = CollectFindings(session);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].Line, 2);
    EXPECT_EQ(findings[0].Text, "Coup dans la zone de la pince 2");
    EXPECT_EQ(findings[1].Line, 6);
    EXPECT_EQ(findings[1].Text, "Coup dans la zone de la pince 2");
}

TEST(Findings, TheMarginIsAnOption) {
    Session session;
    RunLines(session, {"T1", "X50.Y30.", "G50"}, {RoundTool(10)}, Plain());  // 10 mm from the clamp
    EXPECT_TRUE(CollectFindings(session).empty());
    // The margin applies when findings are collected, so the same run serves both calls. The disc
    // ends at y 25, exactly 10 mm above the zone, and a distance equal to the margin counts as
    // within it.
    EXPECT_EQ(CollectFindings(session, FindingOptions{10}).size(), 1u);
}

}  // namespace
}  // namespace tolescope
