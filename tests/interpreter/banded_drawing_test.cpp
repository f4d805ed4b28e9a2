// A picture drawn in horizontal bands, each band on its own canvas clipped to its rows and the
// bands put together, is byte for byte the picture drawn whole: for the examples, the test
// fixtures and random programs, at zooms 1 to 200 and several origins, in 1, 2, 3, 7 and 16
// bands of equal and of uneven heights.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "files/decoder.h"
#include "files/loader.h"
#include "files/text_file.h"
#include "interpreter/interpreter.h"
#include "interpreter/session.h"
#include "render/bitmap.h"

namespace tolescope {
namespace {

namespace fs = std::filesystem;

struct View {
    int Zoom;  // 1 .. 200, as the window's zoom: a scale of a tenth of it
    std::int32_t X, Y;
};

const View kViews[] = {{10, 0, 0}, {1, -300, -200}, {4, 0, 0}, {37, 25, 50}, {120, 300, 20}, {200, 100, 100},
                       {200, 0, 0}};

// Band boundaries: `count` bands of equal height, or (uneven) of heights drawn at random.
std::vector<RowRange> Bands(int count, bool uneven, std::mt19937& random, std::int32_t height) {
    std::vector<std::int32_t> cuts{0, height};
    for (int i = 1; i < count; ++i) {
        cuts.push_back(uneven ? static_cast<std::int32_t>(random() % static_cast<unsigned>(height + 1))
                              : height * i / count);
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<RowRange> bands;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) bands.push_back({cuts[i], cuts[i + 1]});
    return bands;
}

// A colour no drawing uses, left on the rows outside a band: a pixel painted there shows.
constexpr Colour kUntouched = 0x123456;

void FillOutside(Bitmap& bitmap, RowRange band, Colour colour) {
    for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
        if (y >= band.Begin && y < band.End) continue;
        for (std::int32_t x = 0; x < bitmap.Width(); ++x) bitmap.SetPixel(x, y, colour);
    }
}

// The picture at `view`, drawn on a canvas clipped to `band`; the rows outside stay untouched.
Bitmap DrawnAt(Session& session, const View& view, RowRange band) {
    Canvas& canvas = session.Drawing.DrawingBitmap;
    canvas.SetRowBand(band.Begin, band.End);
    NewDrawingBitmap(canvas);
    FillOutside(canvas.Pixels(), band, kUntouched);
    session.Drawing.View.ViewScale = view.Zoom * 0.1L;
    session.Drawing.View.ViewOriginX = view.X;
    session.Drawing.View.ViewOriginY = view.Y;
    session.Drawing.List.Clear();
    RedrawProgram(session);
    Bitmap outside = canvas.Pixels();
    FillOutside(outside, band, kUntouched);
    EXPECT_TRUE(outside == canvas.Pixels()) << "a pixel outside rows " << band.Begin << " .. " << band.End - 1;
    return canvas.Pixels();
}

// Every view of the loaded program, whole and in bands.
void ExpectBandsGiveTheWholePicture(Session& session, const std::string& name) {
    std::mt19937 random(3);
    for (const View& view : kViews) {
        const Bitmap whole = DrawnAt(session, view, {0, Canvas::kSize});
        for (const int count : {1, 2, 3, 7, 16}) {
            for (const bool uneven : {false, true}) {
                Bitmap composed(Canvas::kSize, Canvas::kSize, kBlack);
                for (const RowRange band : Bands(count, uneven, random, Canvas::kSize)) {
                    CopyRows(DrawnAt(session, view, band), composed, band);
                }
                ASSERT_EQ(composed, whole) << name << " at zoom " << view.Zoom << ", origin " << view.X << ", "
                                           << view.Y << ", " << count << (uneven ? " uneven" : "") << " bands";
            }
        }
    }
    session.Drawing.DrawingBitmap.SetRowBand(0, Canvas::kSize);
}

TEST(BandedDrawing, ExamplesAndFixturesInBandsGiveTheWholePicture) {
    const fs::path folders[] = {TOLESCOPE_EXAMPLES, fs::path(TOLESCOPE_FIXTURES) / "files",
                                fs::path(TOLESCOPE_FIXTURES) / "sheets"};
    int programs = 0;
    for (const fs::path& folder : folders) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".NC") continue;
            Session session;
            LoadSequenceOutcome outcome;
            RunLoadSequence(session, entry.path().filename().string(), folder, outcome);
            if (!outcome.Loaded) continue;
            ExpectBandsGiveTheWholePicture(session, entry.path().string());
            ++programs;
        }
    }
    EXPECT_GE(programs, 6);
}

// The replay painted on 2, 3, 7 and 16 threads, one band each, gives the one-thread picture.
TEST(BandedDrawing, TheReplayOnSeveralThreadsGivesTheOneThreadPicture) {
    const fs::path folder = TOLESCOPE_EXAMPLES;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".NC") continue;
        Session session;
        LoadSequenceOutcome outcome;
        RunLoadSequence(session, entry.path().filename().string(), folder, outcome);
        if (!outcome.Loaded) continue;
        session.Drawing.ItemsPerThread = 1;  // a band for every thread, however few the items
        for (const View& view : kViews) {
            session.Drawing.Threads = 1;
            const Bitmap one = DrawnAt(session, view, {0, Canvas::kSize});
            for (const std::size_t threads : {2u, 3u, 7u, 16u}) {
                session.Drawing.Threads = threads;
                ASSERT_TRUE(DrawnAt(session, view, {0, Canvas::kSize}) == one)
                    << entry.path() << " at zoom " << view.Zoom << " on " << threads << " threads";
            }
        }
    }
}

// Programs of random blocks over a tool of each shape: hits, patterns, nibbling and moves,
// centres on and off the sheet and near the picture's edges.
std::vector<std::string> RandomProgram(std::mt19937& random) {
    const auto number = [&](int lo, int hi) {
        return std::to_string(lo + static_cast<int>(random() % static_cast<unsigned>(hi - lo + 1))) + ".";
    };
    std::vector<std::string> lines{"G92X" + number(300, 1500) + "Y" + number(300, 1250)};
    for (int i = 0; i < 40; ++i) {
        const std::string tool = "T" + std::to_string(1 + random() % 5);
        switch (random() % 7) {
            case 0: lines.push_back("G72X" + number(-50, 650) + "Y" + number(-50, 650) + tool); break;
            case 1: lines.push_back("X" + number(-50, 650) + "Y" + number(-50, 650) + tool); break;
            case 2: lines.push_back("G26I" + number(5, 200) + "J" + number(0, 359) + "K" + number(2, 12)); break;
            case 3: lines.push_back("G28I" + number(5, 60) + "J" + number(0, 359) + "K" + number(2, 12)); break;
            case 4: lines.push_back("G36I" + number(5, 40) + "J" + number(5, 40) + "P" + number(2, 6) + "K" + number(2, 6)); break;
            case 5: lines.push_back("G69I" + number(20, 200) + "J" + number(0, 359) + "P1Q" + number(2, 10)); break;
            default: lines.push_back("X" + number(-50, 650) + "Y" + number(-50, 650) + "C" + number(0, 359) + tool); break;
        }
    }
    return lines;
}

TEST(BandedDrawing, RandomProgramsInBandsGiveTheWholePicture) {
    const std::vector<std::string> tools = {"RO", "10", "10", "0", "0", "1", "RE", "20", "5", "0", "0", "1",
                                            "SQ", "8", "8", "0", "0", "1", "OB", "30", "10", "45", "0", "1",
                                            "RO", "3", "3", "0", "0", "1"};
    std::mt19937 random(17);
    for (int k = 0; k < 12; ++k) {
        Session session;
        ProgramData& program = session.Program;
        program.FileLines = {"BANDES", "S235", "2", "60000", "50000", "5000", "45000"};
        for (const auto& line : tools) program.FileLines.push_back(line);
        program.ProgramStart = static_cast<std::int32_t>(program.FileLines.size());
        ParseToolTable(program);
        std::string lastToolWord = "T0";
        const std::size_t first = program.FileLines.size();
        for (const std::string& line : RandomProgram(random)) {
            program.FileLines.push_back(CleanLine(line, lastToolWord));
        }
        program.SetProgramRange(first, program.FileLines.size() - first);
        DecodeBlocks(program, session);
        ExpectBandsGiveTheWholePicture(session, "random program " + std::to_string(k));
    }
}

}  // namespace
}  // namespace tolescope
