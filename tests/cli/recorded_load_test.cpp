// `check` loads its programs without painting them: the display list and the load's messages it
// reads must be those of the painted load, for every program the project carries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/program_files.h"
#include "cli/program_loading.h"
#include "files/io_error.h"
#include "render/display_list.h"

namespace tolescope::cli {
namespace {

std::vector<std::filesystem::path> ProgramFiles() {
    std::vector<std::filesystem::path> files = testing::ProgramsIn(TOLESCOPE_EXAMPLES);
    for (const auto& file : testing::ProgramsIn(TOLESCOPE_FIXTURES)) files.push_back(file);
    return files;
}

// What the findings, the counts and the messages are read from.
void ExpectSameRecord(const Session& painted, const Session& recorded, const std::string& name) {
    const DisplayList& a = painted.Drawing.List;
    const DisplayList& b = recorded.Drawing.List;
    EXPECT_EQ(painted.Program.DecodedProgram.size(), recorded.Program.DecodedProgram.size()) << name;
    ASSERT_EQ(a.Items.size(), b.Items.size()) << name;
    for (std::size_t k = 0; k < a.Items.size(); ++k) {
        const TraceRecord x = a.RecordOf(a.Items[k]);
        const TraceRecord y = b.RecordOf(b.Items[k]);
        ASSERT_TRUE(x.Block == y.Block && x.Op == y.Op && x.Fill == y.Fill && x.X == y.X && x.Y == y.Y &&
                    x.Length == y.Length && x.Width == y.Width && x.Angle == y.Angle &&
                    x.Diameter == y.Diameter && x.Clamp1 == y.Clamp1 && x.Clamp2 == y.Clamp2)
            << name << " item " << k;
        if (x.Op == ItemOp::Message) {
            EXPECT_EQ(a.TextOf(x), b.TextOf(y)) << name << " item " << k;
        }
    }
    ASSERT_EQ(painted.FileLineMessages.size(), recorded.FileLineMessages.size()) << name;
    for (std::size_t k = 0; k < painted.FileLineMessages.size(); ++k) {
        EXPECT_EQ(painted.FileLineMessages[k].Line, recorded.FileLineMessages[k].Line) << name;
        EXPECT_EQ(painted.FileLineMessages[k].Record, recorded.FileLineMessages[k].Record) << name;
    }
}

TEST(RecordedLoad, RecordsWhatThePaintedLoadRecords) {
    const std::vector<std::filesystem::path> files = ProgramFiles();
    ASSERT_GE(files.size(), 10u);
    int messages = 0;
    for (const std::filesystem::path& file : files) {
        Session painted;
        Session recorded;
        LoadSequenceOutcome a;
        try {
            a = LoadProgramAsWindow(painted, file);
        } catch (const IoError&) {  // a program without its tool file fails either way
            EXPECT_THROW(LoadProgramAsWindow(recorded, file, {}, LoadDrawing::RecordedOnly), IoError) << file;
            continue;
        }
        const LoadSequenceOutcome b = LoadProgramAsWindow(recorded, file, {}, LoadDrawing::RecordedOnly);
        EXPECT_EQ(a.Loaded, b.Loaded) << file;
        EXPECT_EQ(a.Choices.Refusal, b.Choices.Refusal) << file;
        ExpectSameRecord(painted, recorded, file.string());
        messages += static_cast<int>(recorded.Drawing.List.MessageItems.size());
    }
    EXPECT_GT(messages, 0);  // messages of the run among them
}

// A recorded load paints later exactly what the painted one showed.
TEST(RecordedLoad, ReplayThenPaintsThePicture) {
    const std::filesystem::path file = std::filesystem::path(TOLESCOPE_EXAMPLES) / "CAPOT.NC";
    Session painted;
    Session recorded;
    ASSERT_TRUE(LoadProgramAsWindow(painted, file).Loaded);
    ASSERT_TRUE(LoadProgramAsWindow(recorded, file, {}, LoadDrawing::RecordedOnly).Loaded);
    EXPECT_NE(painted.Drawing.DrawingBitmap.Pixels(), recorded.Drawing.DrawingBitmap.Pixels());
    ASSERT_TRUE(ReplayDrawing(recorded));
    EXPECT_EQ(painted.Drawing.DrawingBitmap.Pixels(), recorded.Drawing.DrawingBitmap.Pixels());
}

}  // namespace
}  // namespace tolescope::cli
