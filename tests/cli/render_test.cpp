// tolescope-cli render: the PNG holds exactly the picture the window's drawing makes.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <random>
#include <sstream>

#include "cli/commands.h"
#include "cli/png_output.h"
#include "print/bitmap_image.h"
#include "cli/program_loading.h"

namespace tolescope::cli {
namespace {

// Runs the render command in-process and compares the PNG it writes with the bitmap the same
// program leaves in a Session loaded through LoadProgramAsWindow. RunRender captures the exit code
// and both streams, Scratch holds the output files, WindowPicture makes the expected bitmap and
// SamePicture compares the two. Wrapping and saving a bitmap are tested alone first, then one
// table drives the view options and another the rejected command lines. A refused program still
// exits with 0 and a white picture, while bad usage and files that cannot be read or written exit
// with 2.
std::string Example(const char* name) { return std::string(TOLESCOPE_EXAMPLES) + "/" + name; }
std::string Fixture(const char* name) { return std::string(TOLESCOPE_FIXTURES) + "/files/" + name; }

struct RenderRun {
    // No test expects -1, so a run that never set its code cannot pass.
    int code = -1;
    std::string out;
    std::string err;
};

RenderRun RunRender(const Args& args) {
    std::ostringstream out, err;
    RenderRun run;
    run.code = Render(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Owns one temporary folder for the length of a test. Keep it a local and do not copy it: the
// first copy destroyed would delete the folder under the other.
struct Scratch {
    std::filesystem::path path;
    Scratch() {
        // The random number in the name keeps tests running at the same time in separate processes
        // out of each other's folder.
        std::random_device random;
        path = std::filesystem::temp_directory_path() / ("tolescope-render-" + std::to_string(random()));
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        // With an error_code, remove_all reports a failure instead of throwing it, and an
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const char* name) const { return (path / name).string(); }
};

// Pixel for pixel, with the first difference named.
testing::AssertionResult SamePicture(const QImage& image, const Bitmap& bitmap) {
    // Sizes come first because the loops below use the image's bounds to index both pictures.
    if (image.width() != bitmap.Width() || image.height() != bitmap.Height()) {
        return testing::AssertionFailure() << "size " << image.width() << " x " << image.height();
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // QImage::pixel returns alpha in the top byte. The mask drops it, so an opaque
            // 0xFF123456 compares equal to the Colour 0x123456.
            const Colour pixel = image.pixel(x, y) & 0xFFFFFFu;
            if (pixel != bitmap.Pixel(x, y)) {
                return testing::AssertionFailure() << "pixel " << x << "," << y << ": " << std::hex << pixel
                                                   << " instead of " << bitmap.Pixel(x, y);
            }
        }
    }
    return testing::AssertionSuccess();
}

// Makes the expected picture without going through Render. The value -2 for lastBlock means no
// step was asked for and leaves the full drawing; any other value redraws up to that block,
// provided the load succeeded. The bitmap is returned by value because the session ends here.
Bitmap WindowPicture(const std::string& file, const ViewSettings& view = {}, std::int32_t lastBlock = -2) {
    Session session;
    const LoadSequenceOutcome outcome = LoadProgramAsWindow(session, file, view);
    if (lastBlock != -2 && outcome.Loaded) DrawProgramUpTo(session, lastBlock);
    return session.Drawing.DrawingBitmap.Pixels();
}

// The pixels are placed so that no mirroring of the 3 x 2 bitmap maps them onto themselves, and
// 0x123456 has three different channel bytes, so swapped channels or flipped rows show up.
TEST(PngOutput, KeepsChannelsAndPositions) {
    Bitmap bitmap(3, 2);
    bitmap.SetPixel(0, 0, kRed);
    bitmap.SetPixel(2, 0, kBlue);
    bitmap.SetPixel(1, 1, kGreen);
    bitmap.SetPixel(2, 1, 0x123456);
    const QImage wrapped = WrapBitmap(bitmap);
    // The image reads the bitmap's own memory, so the bitmap must outlive it.
    EXPECT_EQ(static_cast<const void*>(wrapped.constBits()), static_cast<const void*>(bitmap.Data()));  // no copy
    EXPECT_TRUE(SamePicture(wrapped, bitmap));
    Scratch scratch;
    std::string reason;
    ASSERT_TRUE(SavePng(bitmap, scratch.File("tiny.png"), reason)) << reason;
    const QImage read(QString::fromStdString(scratch.File("tiny.png")));
    EXPECT_TRUE(SamePicture(read, bitmap));
}

// The same view written twice: options is what the command parses, view what WindowPicture is
// given. Change both together, or the pictures differ for no fault of the command.
struct ViewCase {
    const char* name;
    const char* example;
    Args options;
    ViewSettings view;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in its
    // reports.
    friend void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }
};

class RenderExamples : public testing::TestWithParam<ViewCase> {};

TEST_P(RenderExamples, WritesTheWindowsPicture) {
    const ViewCase& c = GetParam();
    Scratch scratch;
    Args args{Example(c.example), "-o", scratch.File("out.png")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const RenderRun run = RunRender(args);
    // Stops here on failure, since there would be no picture to read back.
    ASSERT_EQ(run.code, 0) << run.err;
    const QImage image(QString::fromStdString(scratch.File("out.png")));
    EXPECT_TRUE(SamePicture(image, WindowPicture(Example(c.example), c.view)));
    // Two blank pictures would also be equal. For the 610 x 610 views this makes sure something
    // was drawn.
    EXPECT_FALSE(SamePicture(image, Bitmap(610, 610, kWhite)));  // the sheet at least is there
}

// View values run zoom, x, y, width, height. BrideWideAndLow passes no --zoom yet expects 10,
// which pins the default. The names become test names, so they must be unique and hold no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Views, RenderExamples,
    testing::Values(ViewCase{"Platine", "PLATINE.NC", {}, {}},
                    ViewCase{"Capot", "CAPOT.NC", {}, {}},
                    ViewCase{"Bride", "BRIDE.NC", {}, {}},
                    ViewCase{"Equerre", "EQUERRE.NC", {}, {}},
                    ViewCase{"CapotZoomedAndPanned", "CAPOT.NC", {"--zoom", "25", "--x", "100", "--y", "50"}, {25, 100, 50}},
                    ViewCase{"PlatineSmallestZoom", "PLATINE.NC", {"--zoom", "1"}, {1, 0, 0}},
                    ViewCase{"PlatineLargestZoom", "PLATINE.NC", {"--zoom", "200", "--x", "25"}, {200, 25, 0}},
                    ViewCase{"CapotDecimalPanBelowZero", "CAPOT.NC", {"--zoom", "13", "--x", "-12.5", "--y", "-40.25"},
                             {13, -12.5, -40.25}},
                    ViewCase{"BrideWideAndLow", "BRIDE.NC", {"--size", "800x500", "--x", "-50"}, {10, -50, 0, 800, 500}},
                    ViewCase{"EquerreTallAndNarrow", "EQUERRE.NC", {"--size", "300x700", "--zoom", "7"},
                             {7, 0, 0, 300, 700}}),
    [](const auto& row) { return std::string(row.param.name); });

// A larger picture keeps the world point of the pan at its lower-left corner: the 610 x 610
// picture is its lower-left part, apart from the frame DrawSheet puts on the picture's edges.
// (At scales whose H / ViewScale is exact for both heights, so that rows shift exactly.)
TEST(Render, LargerPictureHoldsTheDefaultOneAtItsLowerLeft) {
    struct Case {
        const char* example;
        ViewSettings view;
    };
    for (const Case& c : {Case{"PLATINE.NC", {10, -20, -15}}, Case{"CAPOT.NC", {20, -20.5, 10.25}},
                          Case{"BRIDE.NC", {40, 100, 50}}}) {
        const char* example = c.example;
        const ViewSettings view = c.view;
        ViewSettings larger = view;
        larger.Width = 900;
        larger.Height = 750;
        const Bitmap small = WindowPicture(Example(example), view);
        const Bitmap big = WindowPicture(Example(example), larger);
        ASSERT_EQ(big.Width(), 900);
        ASSERT_EQ(big.Height(), 750);
        int differences = 0;
        // Rows count from the top, so row y of the small picture lies 750 - 610 = 140 rows lower
        // in the big one: row 609 falls on 749, the bottom of both. Row 0 and column 609 are left
        // out because they are frame in the small picture but inside the big one. The left and
        // bottom edges are shared and stay in.
        for (int y = 1; y < 610; ++y)
            for (int x = 0; x < 609; ++x) differences += small.Pixel(x, y) != big.Pixel(x, y + 140);
        EXPECT_EQ(differences, 0) << example;
    }
}

TEST(Render, LastBlockDrawsTheStepOnTheFullPicture) {
    Scratch scratch;
    const RenderRun run = RunRender({Example("CAPOT.NC"), "--last-block", "3", "-o", scratch.File("step.png")});
    ASSERT_EQ(run.code, 0) << run.err;
    const QImage image(QString::fromStdString(scratch.File("step.png")));
    const Bitmap step = WindowPicture(Example("CAPOT.NC"), {}, 3);
    EXPECT_TRUE(SamePicture(image, step));
    // Without this, a command that ignored --last-block could pass if the step happened to look
    // like the finished drawing.
    EXPECT_NE(step, WindowPicture(Example("CAPOT.NC")));
}

TEST(Render, RefusedFileGivesTheWhitePictureAndItsMessage) {
    Scratch scratch;
    const RenderRun run = RunRender({Fixture("REFUSED.NC"), "-o", scratch.File("refused.png")});
    EXPECT_EQ(run.code, 0);
    // The message names the file it came from, as every message of the tool does.
    EXPECT_NE(run.err.find("tolescope-cli render: " + Fixture("REFUSED.NC") + ": Caractère inconnu"), std::string::npos)
        << run.err;
    const QImage image(QString::fromStdString(scratch.File("refused.png")));
    EXPECT_TRUE(SamePicture(image, Bitmap(610, 610, kWhite)));
}

// "FILE" likewise stands for an example program that loads. The text in says needs only to occur
// somewhere in the error output.
struct UsageCase {
    const char* name;
    Args args;  // "OUT" stands for the output file
    const char* says;
    friend void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }
};

class RenderUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(RenderUsage, IsRefusedWithExit2AndWritesNothing) {
    Scratch scratch;
    // A copy, because the parameter is const and the scratch path is known only once the test
    // runs.
    Args args = GetParam().args;
    for (std::string& a : args) {
        if (a == "OUT") a = scratch.File("out.png");
        if (a == "FILE") a = Example("PLATINE.NC");
    }
    const RenderRun run = RunRender(args);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(scratch.File("out.png")));
}

// Limits are tried from just outside: 201 is refused here, while 200 and 1 are drawn in the table
// above. "0x600" is a width of 0 and a height of 600, not a hexadecimal number, and "12,5" shows
// that a decimal comma is not accepted. MissingProgram is well-formed usage whose file cannot be
// opened, and it shares exit code 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderUsage,
    testing::Values(UsageCase{"NoOutput", {"FILE"}, "-o OUT.png is missing"},
                    UsageCase{"NoFile", {"-o", "OUT"}, "FILE is missing"},
                    UsageCase{"ZoomZero", {"FILE", "-o", "OUT", "--zoom", "0"}, "between 1 and 200"},
                    UsageCase{"ZoomTooLarge", {"FILE", "-o", "OUT", "--zoom", "201"}, "between 1 and 200"},
                    UsageCase{"ZoomNotANumber", {"FILE", "-o", "OUT", "--zoom", "1.5"}, "whole number"},
                    UsageCase{"PanWithoutValue", {"FILE", "-o", "OUT", "--x"}, "needs a number"},
                    UsageCase{"PanNotANumber", {"FILE", "-o", "OUT", "--y", "12,5"}, "needs a number"},
                    UsageCase{"SizeWithoutHeight", {"FILE", "-o", "OUT", "--size", "800"}, "needs WxH"},
                    UsageCase{"SizeZero", {"FILE", "-o", "OUT", "--size", "0x600"}, "between 1 and 8192"},
                    UsageCase{"SizeHuge", {"FILE", "-o", "OUT", "--size", "610x9000"}, "between 1 and 8192"},
                    UsageCase{"UnknownOption", {"FILE", "-o", "OUT", "--scale", "2"}, "unknown option"},
                    UsageCase{"TwoFiles", {"FILE", "FILE", "-o", "OUT"}, "one FILE only"},
                    UsageCase{"MissingProgram", {"/nonexistent/NOPE.NC", "-o", "OUT"}, "NOPE.NC"}),
    [](const auto& row) { return std::string(row.param.name); });

// The program itself loads, so the failure comes from saving, and the message must name the output
// file.
TEST(Render, UnwritableOutputIsReported) {
    const RenderRun run = RunRender({Example("PLATINE.NC"), "-o", "/nonexistent-folder/out.png"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("out.png"), std::string::npos) << run.err;
}

// Help needs neither FILE nor -o, and goes to standard output rather than the error stream.
TEST(Render, HelpDescribesTheOptions) {
    const RenderRun run = RunRender({"--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("--zoom"), std::string::npos);
    EXPECT_NE(run.out.find("--last-block"), std::string::npos);
}

}  // namespace
}  // namespace tolescope::cli
