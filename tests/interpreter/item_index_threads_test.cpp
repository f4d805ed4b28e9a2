// The item index built on several threads answers every query exactly as the plain build:
// over the display lists of the examples, the fixtures (the looping ones among them, whose
// crowded cells drop hits drawn again alike) and random programs, from the run's start and
// from its last sheet, on 2, 3, 7 and 16 threads, for the whole plane, the drawing's bounds,
// the default view and random rectangles from a few millimetres to the whole sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "files/io_error.h"
#include "interpreter/interpreter.h"
#include "interpreter/session.h"
#include "render/item_index.h"
#include "../support/program_files.h"
#include "../support/program_runner.h"
#include "../support/random_blocks.h"

namespace tolescope {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Rectangles over the items' centres and beyond: the whole plane, the bounds, the default
// view, then random ones of every size.
std::vector<WorldRect> QueryRects(const DisplayList& list, std::size_t first, std::mt19937& random) {
    double minX = 0, minY = 0, maxX = 600, maxY = 600;
    for (std::size_t k = first; k < list.Items.size(); ++k) {
        const DisplayItem& item = list.Items[k];
        if (!IsHitOp(item.Op)) continue;
        const double x = static_cast<double>(item.X), y = static_cast<double>(item.Y);
        if (!(std::abs(x) < 1e6 && std::abs(y) < 1e6)) continue;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    std::vector<WorldRect> rects{{-kInfinity, -kInfinity, kInfinity, kInfinity}, {minX, minY, maxX, maxY},
                                 {-0.4, -0.4, 610.4, 610.4}};
    std::uniform_real_distribution<double> x(minX - 50, maxX + 50);
    std::uniform_real_distribution<double> y(minY - 50, maxY + 50);
    std::uniform_real_distribution<double> side(0.01, std::max(maxX - minX, maxY - minY) / 2 + 1);
    for (int q = 0; q < 40; ++q) {
        const double x0 = x(random), y0 = y(random);
        const double s = q % 4 == 0 ? side(random) / 100 : side(random);
        rects.push_back({x0, y0, x0 + s, y0 + s * (0.5 + (q % 3))});
    }
    return rects;
}

void ExpectThreadedBuildsAnswerAsThePlainOne(const DisplayList& list, std::size_t first, std::mt19937& random) {
    const std::size_t end = list.Items.size();
    ItemIndex plain;
    plain.Build(list, first, end);
    const std::vector<WorldRect> rects = QueryRects(list, first, random);
    std::vector<std::vector<std::uint32_t>> answers(rects.size());
    for (std::size_t q = 0; q < rects.size(); ++q) plain.Query(rects[q], answers[q]);
    for (const std::size_t threads : {2u, 3u, 7u, 16u}) {
        ItemIndex threaded;
        threaded.BuildOnThreads(list, first, end, threads);
        ASSERT_TRUE(threaded.Matches(list, first, end));
        std::vector<std::uint32_t> got;
        for (std::size_t q = 0; q < rects.size(); ++q) {
            threaded.Query(rects[q], got);
            ASSERT_EQ(got, answers[q]) << threads << " threads, items " << first << " .. " << end << ", rectangle "
                                       << rects[q].MinX << ", " << rects[q].MinY << " .. " << rects[q].MaxX << ", "
                                       << rects[q].MaxY;
        }
    }
}

// From the run's start and from its last sheet (where the replay starts).
void ExpectForTheRun(const Session& session, std::mt19937& random) {
    const DisplayList& list = session.Drawing.List;
    ExpectThreadedBuildsAnswerAsThePlainOne(list, list.RunStart, random);
    if (list.LastSheet > list.RunStart && list.LastSheet < list.Items.size()) {
        ExpectThreadedBuildsAnswerAsThePlainOne(list, list.LastSheet, random);
    }
}

TEST(ItemIndexThreads, AnswerAsThePlainBuildForTheExamplesAndFixtures) {
    std::mt19937 random(4242);
    int programs = 0;
    for (const auto& folder : {TOLESCOPE_EXAMPLES, TOLESCOPE_FIXTURES}) {
        for (const auto& file : testing::ProgramsIn(folder)) {
            SCOPED_TRACE(file.string());
            Session session;
            LoadSequenceOutcome outcome;
            try {
                RunLoadSequence(session, file.filename().string(), file.parent_path(), outcome,
                                LoadDrawing::RecordedOnly);
            } catch (const IoError&) {
                continue;
            }
            if (!outcome.Loaded) continue;
            ExpectForTheRun(session, random);
            ++programs;
        }
    }
    EXPECT_GE(programs, 10);
}

// Random blocks of hits, patterns, nibbling, origins and sheets, a huge tool among the others,
// and loops that punch the same places again and again.
std::vector<std::string> RandomProgram(std::mt19937& random) {
    const std::vector<std::string> kinds{"X{x}Y{y}",      "X{x}Y{y}C{a}",    "G26I{s}J{a}K7", "G28I{s}J{a}K5",
                                         "G36I{s}J{s}P3K2", "G68I25.J0K90Q5.", "G93X{x}Y{y}",   "T{t}",
                                         "G92X{x}Y{y}",   "G72X{x}Y{y}"};
    std::vector<std::string> lines{"T1"};
    const bool loops = random() % 2 == 0;
    if (loops) lines.insert(lines.end(), {"U1", "X100.Y100.", "G26I30.J0K8", "V1", "W1", "W1", "W1", "W1", "W1", "W1"});
    const int count = std::uniform_int_distribution<int>(5, 300)(random);
    testing::AppendRandomBlocks(lines, random, kinds, count, {200, 5});
    return lines;
}

TEST(ItemIndexThreads, AnswerAsThePlainBuildForRandomPrograms) {
    std::mt19937 random(2626);
    const std::vector<ToolRecord> tools{testing::RoundTool(10), testing::RectTool(30, 10, 15),
                                        testing::ObroundTool(25, 8, 30), testing::SquareTool(20, 20),
                                        testing::RoundTool(2500)};
    for (int program = 0; program < 40; ++program) {
        SCOPED_TRACE("program " + std::to_string(program));
        Session session;
        testing::ProgramOptions options;
        options.PlainFormat = program % 3 == 0;
        testing::RunLines(session, RandomProgram(random), tools, options);
        ExpectForTheRun(session, random);
    }
}

}  // namespace
}  // namespace tolescope
