/*
 * Drives LoadProgramFile alone, without the tool data and decoding steps that follow it in the
 * full sequence. Most tests write exact bytes to a scratch file, load it, and compare the lines,
 * layout, program start and messages left behind. A file that is not loaded must leave an empty
 * line list and disabled view choices, whether it was refused quietly, refused with a message or
 * could not be read.
 */
#include <gtest/gtest.h>

#include "files/io_error.h"
#include "files/loader.h"
#include "files/text_file.h"
#include "files_test_support.h"

namespace tolescope {
namespace {

using Lines = std::vector<std::string>;
using testing::RecordingSink;
using testing::ScratchFolder;

// Everything one load writes to, kept together so that each case starts from fresh data and an
// empty message list.
struct LoadOutcome {
    ProgramData data;
    RecordingSink sink;
    ViewChoices choices;
};

// LoadProgramFile alone on a file holding `bytes`, from a state the window's sequence leaves.
void Load(LoadOutcome& outcome, const std::string& bytes) {
    ScratchFolder folder;
    folder.WriteBytes("P.NC", bytes);
    outcome.choices.Enabled = true;  // so that a failed load must disable them
    LoadProgramFile(outcome.data, outcome.sink, "P.NC", folder.Path(), outcome.choices);
}

// Line ends are part of what is tested: CR LF or CR alone ends a line, but LF alone does not.
std::string CrLf(std::initializer_list<std::string_view> lines) { return ScratchFolder::CrLf(lines); }

// A first line with G92 or G05 makes the file plain, with start 0. Otherwise it is a dialog file,
// whose start is found from its G92 lines. A G05 counts only when a G92 follows: with G92 at 1,
// G05 at 2 and G92 at 3 the start is 2, but without that second G92 it stays 1.
TEST(LoadProgramFile, FindsTheLayoutAndTheProgramStart) {
    struct Case {
        const char* name;
        std::string bytes;
        bool plain;
        std::int32_t programStart;
        Lines programLines;  // filled for the plain layout only
    };
    const Case cases[] = {
        {"plain: G92 first", CrLf({"G92X2500.Y1250.", "X10.Y10.T1", "G50"}), true, 0,
         {"G92X2500.Y1250.", "X10.Y10.T1", "G50"}},
        {"plain: lines after G50 left out", CrLf({"G92X600.Y600.", "X5.", "G50", "%"}), true, 0,
         {"G92X600.Y600.", "X5.", "G50"}},
        {"plain: no line exactly G50 copies to the end", CrLf({"G92X600.Y600.", "G50X0", "X1.", "(FIN)"}),
         true, 0, {"G92X600.Y600.", "G50X0", "X1.", "(FIN)"}},
        {"plain: G05 first, G92 later", CrLf({"G05", "A", "G92X600.Y600.", "G50"}), true, 0,
         {"G05", "A", "G92X600.Y600.", "G50"}},
        {"plain: lines cleaned", CrLf({"G92 X600.00 Y600.0", "X10.0Y10.0T101", "X20.T101", "G50"}), true, 0,
         {"G92X600.Y600.", "X10.Y10.T101", "X20.", "G50"}},
        {"dialog: G92 on line 8", CrLf({"NOM", "S235", "2", "100000", "50000", "5000", "45000",
                                        "G92X1000.Y500.", "G50"}),
         false, 7, {}},
        {"dialog: G05 at 3, G92 at 9", CrLf({"N", "M", "E", "G05", "4", "5", "6", "7", "8", "G92X1.Y1.", "G50"}),
         false, 3, {}},
        {"dialog: G05 after G92 is no start", CrLf({"N", "G92X1.Y1.", "G05", "G50"}), false, 1, {}},
        {"dialog: the last G92 sets the start", CrLf({"N", "G92X1.Y1.", "X", "G92X2.Y2.", "G50"}), false, 3, {}},
        {"dialog: G05 before the last G92", CrLf({"N", "G92X1.Y1.", "G05", "G92X2.Y2.", "G50"}), false, 2, {}},
    };
    for (const Case& c : cases) {
        LoadOutcome o;
        Load(o, c.bytes);
        // An ASSERT, because the checks below mean nothing when no lines were loaded.
        ASSERT_FALSE(o.data.FileLines.empty()) << c.name;
        EXPECT_TRUE(o.choices.Enabled) << c.name;
        EXPECT_EQ(o.data.PlainFormat, c.plain) << c.name;
        EXPECT_EQ(o.data.ProgramStart, c.programStart) << c.name;
        EXPECT_EQ(o.data.ProgramLines(), c.programLines) << c.name;
        EXPECT_TRUE(o.sink.Messages.empty()) << c.name;
    }
}

// A file needs both a G92 and a G50 line. A bad character in the first line is only reported,
// while one in a later line refuses the file and ends the reading, so a second bad line adds no
// message. At the very end of a line it passes unreported, as with "X5.#". Byte 26 ends the text,
// so a G50 after it is not found.
TEST(LoadProgramFile, RefusesFilesWithoutG92OrG50OrWithABadCharacterAfterTheFirstLine) {
    struct Case {
        const char* name;
        std::string bytes;
        bool loaded;
        Lines messages;
    };
    const Case cases[] = {
        {"no G92", CrLf({"X1.", "G50"}), false, {}},
        {"no G50", CrLf({"G92X1.Y1.", "X1."}), false, {}},
        {"lower-case g92", CrLf({"g92X1.Y1.", "G50"}), false, {}},
        {"G9 is too short", CrLf({"G9", "G50"}), false, {}},
        {"empty file", "", false, {}},
        {"bad character in the first line only shows it", CrLf({"%O1234", "G92X1.Y1.", "G50"}), true,
         {"Caractère inconnu :%"}},
        {"bad character in line 2 rejects", CrLf({"N", "%O1234", "G92X1.Y1.", "G50"}), false,
         {"Caractère inconnu :%"}},
        {"last line only %", CrLf({"G92X1.Y1.", "G50", "%"}), true, {}},
        {"bad last character of a line", CrLf({"G92X1.Y1.", "X5.#", "G50"}), true, {}},
        {"lf-only file is one line", "G92X1.Y1.\nG50\n", false, {"Caractère inconnu :<0A>"}},
        {"reading stops at the refused line", CrLf({"N", "X=1", "Y=2", "G92", "G50"}), false,
         {"Caractère inconnu :="}},
        {"code 26 hides the G50", "G92X1.Y1.\r\n\x1aG50\r\n", false, {}},
    };
    for (const Case& c : cases) {
        LoadOutcome o;
        Load(o, c.bytes);
        // Both checks use the same flag: the line list and the view choices must agree on whether
        // a program is loaded.
        EXPECT_EQ(!o.data.FileLines.empty(), c.loaded) << c.name;
        EXPECT_EQ(o.choices.Enabled, c.loaded) << c.name;
        EXPECT_EQ(o.sink.Messages, c.messages) << c.name;
    }
}

TEST(LoadProgramFile, CutsTheDialogProgramNameTo16Characters) {
    LoadOutcome dialog;
    Load(dialog, CrLf({"ABCDEFGHIJKLMNOPQRST", "S235", "G92X1.Y1.", "G50"}));
    EXPECT_EQ(dialog.data.FileLines[0], "ABCDEFGHIJKLMNOP");

    LoadOutcome plain;  // a plain file's first line is its G92 block, kept whole
    Load(plain, CrLf({"G92X1000.Y1000.T101", "G50"}));
    // This block has 19 characters, so a cut at 16 would show as "G92X1000.Y1000.T".
    EXPECT_EQ(plain.data.FileLines[0], "G92X1000.Y1000.T101");
}

// A tool call equal to the last one is removed, a different one is kept and remembered. The line
// that held only T101 becomes empty but stays in the list, so 15 lines go in and 15 come out and
// line indexes still fit the file. Header and tool lines are cleaned too: "10.00" becomes "10.".
TEST(LoadProgramFile, CleansEveryLineWithTheToolCallMemory) {
    LoadOutcome o;
    Load(o, CrLf({"PIECE", "S235", "2", "1", "2", "3", "4", "RO", "10.00", "G92X1.Y1.", "X100.Y100.T101",
                  "X200.Y100.T101", "T101", "T102", "G50"}));
    EXPECT_EQ(o.data.FileLines, (Lines{"PIECE", "S235", "2", "1", "2", "3", "4", "RO", "10.", "G92X1.Y1.",
                                       "X100.Y100.T101", "X200.Y100.", "", "T102", "G50"}));
    EXPECT_EQ(o.data.LastToolWord.View(), "T102");
}

// The content would load under another name, so only the name can cause the refusal. The match
// ignores case and accepts a trailing dot.
TEST(LoadProgramFile, NeverReadsTheToolDataFile) {
    for (const char* name : {"TOOLDT", "tooldt", "ToolDt", "TOOLDT."}) {
        ScratchFolder folder;
        folder.WriteLines(name, {"G92X1.Y1.", "G50"});
        ProgramData data;
        RecordingSink sink;
        ViewChoices choices{true};
        LoadProgramFile(data, sink, name, folder.Path(), choices);
        EXPECT_TRUE(data.FileLines.empty()) << name;
        EXPECT_FALSE(choices.Enabled) << name;
    }
}

TEST(LoadProgramFile, AFileThatCannotBeReadThrowsNamingItAndLeavesNothingLoaded) {
    ScratchFolder folder;
    ProgramData data;
    data.FileLines = {"old"};
    RecordingSink sink;
    ViewChoices choices{true};
    try {
        LoadProgramFile(data, sink, "ABSENT.NC", folder.Path(), choices);
        // Reached only when the call returns normally, which would otherwise let the test pass
        // without checking the error.
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.File(), (folder.Path() / "ABSENT.NC").string());
        EXPECT_FALSE(e.Reason().empty());
    }
    // Checked after the catch: the old lines must be gone and the choices disabled even though the
    // call ended by throwing.
    EXPECT_TRUE(data.FileLines.empty());
    EXPECT_FALSE(choices.Enabled);
}

TEST(LoadProgramFile, LeavesTheFileOnDiskUntouched) {
    ScratchFolder folder;
    // The space and the zeros after the points are what cleaning removes in memory, so writing
    // cleaned lines back would change these bytes.
    const std::string bytes = "G92 X100.00\r\nX5.0T1\r\nG50\r\n";
    folder.WriteBytes("P.NC", bytes);
    ProgramData data;
    RecordingSink sink;
    ViewChoices choices;
    LoadProgramFile(data, sink, "P.NC", folder.Path(), choices);
    EXPECT_EQ(ReadFileBytes(folder.Path() / "P.NC"), bytes);
}

}  // namespace
}  // namespace tolescope

namespace tolescope {
namespace {

// A program of more lines than a run could execute is refused before it is split into lines
// (200 MB of empty lines once took 15 GB); one line fewer than the bound is still read.
TEST(LoadProgramFile, StopsAtMoreThanTenMillionProgramLines) {
    // The bound covers the whole file: the program lines, seven header lines and room for 100
    // tools of six lines each. With ten million program lines that makes 10,000,607.
    const std::size_t mostFileLines = kMostProgramLines + 7 + 6 * 100;
    for (const std::size_t lines : {mostFileLines + 1, mostFileLines + 1000}) {
        SCOPED_TRACE(lines);
        std::string bytes = "G92X600.Y600.\r";
        // Each CR alone is one empty line. With the G92 line before and the G50 line after, the
        // total is exactly `lines`, and since both codes are present only the length can refuse
        // the file.
        bytes.append(lines - 2, '\r');
        bytes += "G50\r";
        LoadOutcome outcome;
        Load(outcome, bytes);
        EXPECT_TRUE(outcome.data.FileLines.empty());
        EXPECT_FALSE(outcome.choices.Enabled);
        EXPECT_EQ(outcome.sink.Messages, Lines{"Programme trop long : plus de 10 000 000 lignes"});
        // The reason is kept in the choices as well as shown, and both texts must be the same.
        EXPECT_EQ(outcome.choices.Refusal, "Programme trop long : plus de 10 000 000 lignes");
    }
}

}  // namespace
}  // namespace tolescope
