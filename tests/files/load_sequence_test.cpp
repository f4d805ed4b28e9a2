/*
 * Runs LoadAndDecode, the full load sequence, on fixture programs and on files written to a
 * scratch folder, then checks what it leaves in ProgramData, the message sink and the view
 * choices. A load fills FileLines, the tool table, the program lines and the decoded blocks in
 * turn, so one ProgramData shows each stage. Three endings are told apart: true when loaded, false
 * when the name or the content is refused, and IoError when a file can't be read. The extension
 * list that can stop a load early is tested on its own at the end.
 */
#include <gtest/gtest.h>

#include "files/io_error.h"
#include "files/loader.h"
#include "files_test_support.h"

namespace tolescope {
namespace {

using Lines = std::vector<std::string>;
using testing::FilesFixtures;
using testing::RecordingSink;
using testing::ScratchFolder;

TEST(LoadAndDecode, DialogFixtureGivesHeaderToolsAndBlocks) {
    ProgramData data;
    RecordingSink sink;
    ViewChoices choices;
    ASSERT_TRUE(LoadAndDecode(data, sink, "DIALOG.NC", FilesFixtures(), choices));
    EXPECT_TRUE(choices.Enabled);
    EXPECT_FALSE(data.PlainFormat);
    EXPECT_EQ(data.FileLines[0], "PLATINE-ESSAI-12");  // program name cut to 16
    ASSERT_EQ(data.ToolTable.size(), 2u);
    EXPECT_EQ(data.ToolTable[1].Shape, "RE");
    // Seven header lines and six lines for each of two tools make 19, and the extra "*0" line
    // moves the start to 20.
    EXPECT_EQ(data.ProgramStart, 20);  // one "*0" line before the second tool
    EXPECT_EQ(data.ProgramLines(), (Lines{"G92X1250.Y1000.", "G90X100.Y100.T1", "X200.", "G91X50.T2", "Y50.",
                                        "G50"}));
    ASSERT_EQ(data.DecodedProgram.size(), 6u);
    EXPECT_EQ(data.DecodedProgram[1].Code(), ShortTextKey("ST"));
    EXPECT_EQ(data.DecodedProgram[3].Mode(), 'R');
    EXPECT_EQ(data.DecodedProgram[5].Code(), ShortTextKey("G50"));
    EXPECT_TRUE(sink.Messages.empty());
}

TEST(LoadAndDecode, PlainFixtureTakesItsToolsFromToolData) {
    ProgramData data;
    RecordingSink sink;
    ViewChoices choices;
    ASSERT_TRUE(LoadAndDecode(data, sink, "PLAIN.NC", FilesFixtures() / "plain", choices));
    EXPECT_TRUE(data.PlainFormat);
    // LoadProgramFile alone gives a plain file start 0. Here the header and two tools stand in
    // front of the program, so the start is 7 + 2 * 6 = 19.
    EXPECT_EQ(data.ProgramStart, 19);
    ASSERT_EQ(data.ToolTable.size(), 2u);
    EXPECT_EQ(data.ProgramLines(), (Lines{"G92X600.Y600.", "X100.Y100.T1", "X200.", "G50"}));
    EXPECT_EQ(data.FileLines.size(), 19u + 4u);
    ASSERT_EQ(data.DecodedProgram.size(), 4u);
    EXPECT_EQ(data.DecodedProgram[1].T().KeyText(), "1");
}

TEST(LoadAndDecode, StartsFromEmptyListsAndAnEmptyToolMemory) {
    ProgramData data;
    RecordingSink sink;
    ViewChoices choices;
    ASSERT_TRUE(LoadAndDecode(data, sink, "DIALOG.NC", FilesFixtures(), choices));
    const Lines first = data.FileLines.ToStrings();
    // If this survived into the second load, the first T1 call would count as a repeat and be
    // dropped, and the lines would differ from the first load.
    data.LastToolWord = "T1";  // as an editor might leave it
    data.ProgramBlocks.Reset(3);
    ASSERT_TRUE(LoadAndDecode(data, sink, "DIALOG.NC", FilesFixtures(), choices));
    EXPECT_EQ(data.FileLines, first);
    EXPECT_EQ(data.ToolTable.size(), 2u);
    EXPECT_EQ(data.ProgramBlocks.size(), data.ProgramLines().size());
}

TEST(LoadAndDecode, StopsBeforeOpeningForTheMaskOrAListedExtension) {
    ScratchFolder folder;
    folder.WriteLines("PIECE.NC", {"G92X600.Y600.", "G50"});
    // ABSENT.nc is not on disk, so opening it would throw IoError. A plain false proves that the
    // name is checked first.
    for (const char* name : {"*.*", "PIECE.NC", "ABSENT.nc"}) {
        ProgramData data;
        data.ExtensionList = {"nc"};
        data.FileLines = {"old"};
        data.ToolTable.resize(1);
        RecordingSink sink;
        ViewChoices choices{true};
        EXPECT_FALSE(LoadAndDecode(data, sink, name, folder.Path(), choices)) << name;
        EXPECT_FALSE(choices.Enabled) << name;
        EXPECT_TRUE(data.FileLines.empty()) << name;
        EXPECT_TRUE(data.ToolTable.empty()) << name;
    }
}

TEST(LoadAndDecode, MissingToolDataLeavesTheDefaultHeaderAndNoTools) {
    ScratchFolder folder;
    folder.WriteLines("BARE.NC", {"G92X600.Y600.", "X10.Y10.T1", "G50"});
    ProgramData data;
    RecordingSink sink;
    ViewChoices choices;
    // The file opens with G92, so it is plain and needs tool data, which this folder does not
    // hold. The throw comes after the program file itself was accepted.
    EXPECT_THROW(LoadAndDecode(data, sink, "BARE.NC", folder.Path(), choices), IoError);
    EXPECT_EQ(data.FileLines, (Lines{"Non Connu", "S235", "2", "60000", "60000", "5000", "45000"}));
    EXPECT_TRUE(data.ToolTable.empty());
    EXPECT_TRUE(data.DecodedProgram.empty());
    EXPECT_TRUE(choices.Enabled);  // as LoadProgramFile set them
}

TEST(LoadAndDecode, RefusedFileLoadsNothingAndSaysWhy) {
    ProgramData data;
    RecordingSink sink;
    ViewChoices choices;
    EXPECT_FALSE(LoadAndDecode(data, sink, "REFUSED.NC", FilesFixtures(), choices));
    EXPECT_EQ(sink.Messages, Lines{"Caractère inconnu :="});
    EXPECT_TRUE(data.FileLines.empty());
    EXPECT_FALSE(choices.Enabled);
}

TEST(ExtensionList, KeepsTheFirstSixCharactersOfEachLine) {
    ScratchFolder folder;
    folder.WriteLines("extensions.txt", {"exe", "backup1", "NC", ""});
    ProgramData data;
    // "backup1" is cut to "backup", while case and the empty line are kept. Both matter to
    // IsListedExtension, which does not lower-case the entries.
    LoadExtensionList(data, folder.Path());
    EXPECT_EQ(data.ExtensionList, (Lines{"exe", "backup", "NC", ""}));
}

TEST(ExtensionList, MissingFileThrowsAndLeavesTheListEmpty) {
    ScratchFolder folder;
    ProgramData data;
    data.ExtensionList = {"old"};
    EXPECT_THROW(LoadExtensionList(data, folder.Path()), IoError);
    EXPECT_TRUE(data.ExtensionList.empty());
}

TEST(IsListedExtension, ComparesTheLowerCasedTextAfterTheLastDot) {
    ProgramData data;
    data.ExtensionList = {"nc", "EXE", "abc", "tar"};
    struct Case {
        const char* name;
        bool listed;
    };
    // A name without a dot is compared whole, so "ABC" matches "abc". Of ARCHIVE.TAR.GZ only "gz"
    // counts, although "tar" is listed.
    const Case cases[] = {
        {"PIECE.NC", true},    {"piece.nc", true},  {"SETUP.EXE", false},  // an upper-case entry never matches
        {"ABC", true},         {"X.ABC", true},     {"ARCHIVE.TAR.GZ", false},
        {"NOTES.TXT", false},  {"PIECE.", false},   {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsListedExtension(data, c.name), c.listed) << c.name;

    data.ExtensionList.push_back("");  // an empty line lists names that end in a dot
    EXPECT_TRUE(IsListedExtension(data, "PIECE."));
}

}  // namespace
}  // namespace tolescope
