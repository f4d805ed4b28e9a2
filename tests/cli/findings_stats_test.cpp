// tolescope-cli check's findings and exit codes, and stats, run in-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "../support/cli_run.h"

namespace tolescope::cli {
namespace {

namespace fs = std::filesystem;

class Folder {
public:
    Folder() {
        path_ = fs::temp_directory_path() / ("tolescope-findings-" +
                                             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A bare program (its lines are the file's, numbered from 1) with CR LF line ends.
    std::string Write(const std::string& name, const std::vector<std::string>& lines) const {
        std::ofstream file(path_ / name, std::ios::binary);
        for (const std::string& line : lines) file << line << "\r\n";
        return (path_ / name).string();
    }
    std::string Root() const { return path_.string(); }

private:
    fs::path path_;
};

using Result = CliResult;

// A folder of bare programs drawn with TOOLDT's tool 1, a round of 10 mm, on the default
// sheet 600 x 600 with clamps at 50 and 450 (zones x 20..80 and 420..480, y 0..15).
void WriteToolData(const Folder& folder) { folder.Write("TOOLDT", {"RO", "10.", "10.", "0", "0", "1"}); }

TEST(CheckFindings, EachFindingOnItsLineAndTheExitCodeOfAMixedFolder) {
    Folder folder;
    WriteToolData(folder);
    folder.Write("A_CLEAN.NC", {"G92X600.Y600.", "T1", "(PERCAGE)", "X100.Y100.", "G50"});
    folder.Write("B_WARNED.NC", {"G92X600.Y600.", "T1", "X605.Y100.", "G50"});
    folder.Write("C_CLAMP.NC", {"G92X600.Y600.", "T1", "X100.Y100.", "X50.Y20.", "G50"});
    folder.Write("D_N10.NC", {"G92X600.Y600.", "T1", "X100.Y100.", "N10X200.", "G50"});
    folder.Write("E_PERCENT.NC", {"G92X600.Y600.", "%", "T1", "X100.Y100.", "G50"});
    folder.Write("F_LOOP.NC", {"G92X600.Y600.", "T1", "U01", "G90", "W01", "G50"});  // calls itself for ever
    const std::string root = folder.Root();

    const Result r = RunCli(Check, {root});
    EXPECT_EQ(r.Code, 1) << r.Err;
    EXPECT_EQ(r.Out, root + "/A_CLEAN.NC: ok, 5 blocks, 1 hits, 0 outside\n" +
                         root + "/B_WARNED.NC:3: avertissement: Coup hors de la tôle\n" +
                         root + "/B_WARNED.NC: ok, 4 blocks, 1 hits, 0 outside\n" +
                         root + "/C_CLAMP.NC:4: erreur: Coup dans la zone de la pince 1\n" +
                         root + "/C_CLAMP.NC: ok, 5 blocks, 2 hits, 0 outside\n" +
                         root + "/D_N10.NC:4: erreur: Ligne 4 non reconnue : N10X200.\n" +
                         root + "/D_N10.NC: ok, 3 blocks, 1 hits, 0 outside\n"
                         "  loading: Ligne 4 non reconnue : N10X200.\n" +
                         root + "/E_PERCENT.NC:2: erreur: Ligne 2 non reconnue : %\n" +
                         root + "/E_PERCENT.NC: ok, 1 blocks, 0 hits, 0 outside\n"
                         "  loading: Ligne 2 non reconnue : %\n" +
                         root + "/F_LOOP.NC:5: erreur: Programme interrompu : trop de blocs exécutés\n" +
                         root + "/F_LOOP.NC: ok, 6 blocks, 0 hits, 0 outside\n"
                         "  block 4 [W01]: Programme interrompu : trop de blocs exécutés\n");

    // Warnings alone pass, unless --strict; a clean file passes either way.
    EXPECT_EQ(RunCli(Check, {root + "/A_CLEAN.NC"}).Code, 0);
    EXPECT_EQ(RunCli(Check, {"--strict", root + "/A_CLEAN.NC"}).Code, 0);
    EXPECT_EQ(RunCli(Check, {root + "/A_CLEAN.NC", root + "/B_WARNED.NC"}).Code, 0);
    EXPECT_EQ(RunCli(Check, {"--strict", root + "/A_CLEAN.NC", root + "/B_WARNED.NC"}).Code, 1);
    // One bad file does not stop the others; a path that cannot be read wins with 2.
    const Result missing = RunCli(Check, {root + "/C_CLAMP.NC", root + "/missing.NC", root + "/A_CLEAN.NC"});
    EXPECT_EQ(missing.Code, 2);
    EXPECT_NE(missing.Out.find("/A_CLEAN.NC: ok"), std::string::npos) << missing.Out;
}

TEST(CheckFindings, ClampMarginOptionAndJsonFields) {
    Folder folder;
    WriteToolData(folder);
    // 10 mm above clamp 1: outside the default margin, inside a margin of 10.
    const std::string file = folder.Write("NEAR.NC", {"G92X600.Y600.", "T1", "X50.Y30.", "G50"});
    EXPECT_EQ(RunCli(Check, {file}).Code, 0);
    const Result r = RunCli(Check, {"--json", "--clamp-margin", "10", file});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Out.find("\"findings\":[{\"kind\":\"clamp_zone\",\"severity\":\"erreur\",\"block\":2,\"line\":3,"
                         "\"x\":50,\"y\":30,\"tool\":1,\"text\":\"Coup dans la zone de la pince 1\"}]"),
              std::string::npos)
        << r.Out;
}

// The character check names the line of the file it refuses, loaded or not.
TEST(CheckFindings, ARefusedCharacterIsAnErreurOnItsLine) {
    Folder folder;
    WriteToolData(folder);
    const std::string tab = folder.Write("TAB.NC", {"G92X600.Y600.", "T1", "X100.\tY100.", "G50"});
    const std::string lf = folder.Write("LF.NC", {"G92X600.Y600.\nT1\nX100.Y100.\nG50"});  // one line
    Result r = RunCli(Check, {tab});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Out, tab + ":3: erreur: Caractère inconnu :<09>\n" + tab +
                         ": refused, 0 blocks, 0 hits, 0 outside\n  reason: caractère inconnu à la ligne 3\n"
                         "  loading: Caractère inconnu :<09>\n");
    r = RunCli(Check, {lf});
    EXPECT_EQ(r.Out.substr(0, r.Out.find('\n')), lf + ":1: erreur: Caractère inconnu :<0A>");
}

// A file whose program does not start on its first line is laid out with a header: a G92 (or
// G05) line among the seven header lines is read as header data, and the program taken from
// line 8 on is not the file's.
TEST(CheckFindings, AProgramStartInsideTheHeaderIsAnErreurOnItsLine) {
    Folder folder;
    WriteToolData(folder);
    const std::string percent = folder.Write("PERCENT.NC", {"%", "G92X600.Y600.", "T1", "X100.Y100.", "G50"});
    const std::string g05 = folder.Write("G05.NC", {"PIECE", "S235", "G05", " 60000", " 60000", "  5000", " 45000",
                                                    "G92X600.Y600.", "G50"});
    Result r = RunCli(Check, {percent});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Out, percent + ":2: erreur: Début du programme dans l'en-tête, ligne 2 : G92X600.Y600.\n" + percent +
                         ": ok, 0 blocks, 0 hits, 0 outside\n");
    // After the refused character of line 1, in line order.
    const std::string named = folder.Write("NAMED.NC", {"%O1234", "G92X600.Y600.", "G50"});
    r = RunCli(Check, {named});
    EXPECT_EQ(r.Out, named + ":1: erreur: Caractère inconnu :%\n" + named +
                         ":2: erreur: Début du programme dans l'en-tête, ligne 2 : G92X600.Y600.\n" + named +
                         ": ok, 0 blocks, 0 hits, 0 outside\n  loading: Caractère inconnu :%\n");
    r = RunCli(Check, {"--json", g05});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Out.find("\"findings\":[{\"kind\":\"program_start_in_header\",\"severity\":\"erreur\",\"block\":-1,"
                         "\"line\":3,\"x\":null,\"y\":null,\"tool\":null,"
                         "\"text\":\"Début du programme dans l'en-tête, ligne 3 : G05\"}]"),
              std::string::npos)
        << r.Out;
    // The program after the header and its tool, where a file with a header has it, is fine.
    const std::string header =
        folder.Write("HEADER.NC", {"PIECE", "S235", "2", " 60000", " 60000", "  5000", " 45000", "RO", "10.",
                                   "10.", "0", "0", "1", "G92X600.Y600.", "T1", "X100.Y100.", "G50"});
    r = RunCli(Check, {header});
    EXPECT_EQ(r.Code, 0) << r.Out;
    EXPECT_EQ(r.Out, header + ": ok, 4 blocks, 1 hits, 0 outside\n");
}

std::string Example(const char* name) { return std::string(TOLESCOPE_EXAMPLES) + "/" + name; }

TEST(StatsCommand, ExamplesAgainstCountsWorkedOutByHand) {
    // PLATINE: a 4 x 4 layout of one part: T1 four single hits and a bolt circle of 4 (5
    // blocks), T3 one hit, T2 a line of 3; each part selects T1, T3, T2.
    Result r = RunCli(Stats, {"--json", Example("PLATINE.NC")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Out.find("{\"totals\":{\"hits\":192,\"yellow_hits\":0,\"tool_changes\":48,\"moves\":0,"
                         "\"move_distance\":0,\"blocks\":15,\"lines\":15},"),
              std::string::npos)
        << r.Out;
    EXPECT_NE(r.Out.find("{\"tool\":1,\"shape\":\"RO\",\"length\":8,\"width\":8,\"angle\":0,\"hits\":128,\"blocks\":5,"
                         "\"nibble_hits\":0,\"nibble_length\":0}"),
              std::string::npos)
        << r.Out;
    EXPECT_NE(r.Out.find("\"tool\":2,\"shape\":\"RE\",\"length\":30,\"width\":6,\"angle\":0,\"hits\":48,\"blocks\":1"),
              std::string::npos);
    EXPECT_NE(r.Out.find("\"tool\":3,\"shape\":\"SQ\",\"length\":10,\"width\":10,\"angle\":0,\"hits\":16,\"blocks\":1"),
              std::string::npos);

    // BRIDE: a macro of four T1 hits run where it stands and called twice (12 hits, 4 blocks),
    // a line nibbled 200 mm long with a 5 mm tool at a 5 mm pitch (41 hits, 200 mm), a shear.
    r = RunCli(Stats, {"--json", Example("BRIDE.NC")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Out.find("{\"tool\":1,\"shape\":\"RO\",\"length\":10,\"width\":10,\"angle\":0,\"hits\":12,\"blocks\":4,"
                         "\"nibble_hits\":0,\"nibble_length\":0}"),
              std::string::npos)
        << r.Out;
    EXPECT_NE(r.Out.find("{\"tool\":5,\"shape\":\"RO\",\"length\":5,\"width\":5,\"angle\":0,\"hits\":41,\"blocks\":1,"
                         "\"nibble_hits\":41,\"nibble_length\":200}"),
              std::string::npos)
        << r.Out;
    // The first macro hit at (20, 40), radius 5, is the lowest and leftmost point.
    EXPECT_NE(r.Out.find("\"bounds\":{\"min_x\":15,\"min_y\":35,"), std::string::npos) << r.Out;

    // PATTERNS, one block of each pattern: T1 a bolt circle of 8, a line nibbled 120 mm at
    // 8 mm (16 hits) and one 60 mm long at 7.5 mm (8 intervals, 9 hits); T2 a line of 5 and
    // an arc of 8; T3 grids of 5 x 3 and 4 x 2 less their reference points (14 and 7); T4 an
    // arc of 5; T5 an arc of 16; T6 two shears (15 and 3) and two squares (one hit each).
    r = RunCli(Stats, {"--json", Example("PATTERNS.NC")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    const char* const tools[] = {
        "{\"tool\":1,\"shape\":\"RO\",\"length\":10,\"width\":10,\"angle\":0,\"hits\":33,"
        "\"blocks\":3,\"nibble_hits\":25,\"nibble_length\":180}",
        "\"tool\":2,\"shape\":\"RE\",\"length\":20,\"width\":6,\"angle\":0,\"hits\":13,\"blocks\":2,",
        "\"tool\":3,\"shape\":\"SQ\",\"length\":12,\"width\":12,\"angle\":0,\"hits\":21,\"blocks\":2,",
        "\"tool\":4,\"shape\":\"OB\",\"length\":24,\"width\":8,\"angle\":0,\"hits\":5,\"blocks\":1,",
        "\"tool\":5,\"shape\":\"RO\",\"length\":20,\"width\":20,\"angle\":0,\"hits\":16,\"blocks\":1,",
        "\"tool\":6,\"shape\":\"RE\",\"length\":30,\"width\":10,\"angle\":0,\"hits\":20,\"blocks\":4,",
    };
    for (const char* tool : tools) EXPECT_NE(r.Out.find(tool), std::string::npos) << tool << "\n" << r.Out;

    // CAPOT moves its clamps once, by 100 mm (G27 X100.).
    r = RunCli(Stats, {"--json", Example("CAPOT.NC")});
    EXPECT_NE(r.Out.find("\"moves\":1,\"move_distance\":100,"), std::string::npos) << r.Out;
}

TEST(StatsCommand, TableIsAligned) {
    const Result r = RunCli(Stats, {Example("PLATINE.NC")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out.substr(0, r.Out.find("\n\n")),
              "tool  shape  length  width  angle  hits  blocks  nibble hits  nibble length\n"
              "  T1  RO          8      8      0   128       5            0           0.00\n"
              "  T2  RE         30      6      0    48       1            0           0.00\n"
              "  T3  SQ         10     10      0    16       1            0           0.00");
    EXPECT_NE(r.Out.find("\nhits:           192\n"), std::string::npos) << r.Out;
}

TEST(StatsCommand, ARefusedFileGivesNothing) {
    Folder folder;
    const std::string file = folder.Write("NOEND.NC", {"G92X600.Y600.", "X10.Y10."});
    const Result r = RunCli(Stats, {file});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Out, "");
}

}  // namespace
}  // namespace tolescope::cli
