// tolescope-cli hits and check, run in-process on small programs written to a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "files/cp1252.h"
#include "../support/cli_run.h"

namespace tolescope::cli {
namespace {

namespace fs = std::filesystem;

// A scratch folder removed at the end of the test.
class ScratchFolder {
public:
    ScratchFolder() {
        // The path is the same for a second object in the same test, whose constructor would
        // delete the first one's files. So keep to one folder per test, made inside the test body,
        // where current_test_info() is set.
        path_ = fs::temp_directory_path() /
                ("tolescope-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // Writes `lines` with CR LF after each, as the machine's files are.
    std::string Write(const std::string& name, const std::vector<std::string>& lines) const {
        // Binary mode keeps each CR LF as written. The stream closes when the method returns, so a
        // command run next sees the whole file.
        std::ofstream file(path_ / name, std::ios::binary);
        for (const std::string& line : lines) file << line << "\r\n";
        return (path_ / name).string();
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// A dialog-layout file: seven header lines, one round tool of 10 and one rectangle 30 x 10.
std::vector<std::string> DialogFile(const std::vector<std::string>& program) {
    std::vector<std::string> lines{"PIECE", "S235", "2", "50000", "40000", "5000", "45000",
                                   "RO", "10.", "10.", "0", "0", "1",
                                   "RE", "30.", "10.", "90.", "0", "1"};
    lines.insert(lines.end(), program.begin(), program.end());
    return lines;
}

using Result = CliResult;

TEST(HitsCommand, PrintsEveryRecordAsJsonLines) {
    ScratchFolder folder;
    const std::string file = folder.Write(
        "P1.NC", DialogFile({"G92X500.Y400.", "T1", "G90X100.Y100.", "X615.5Y0", "T2G93X50.Y0", "X0Y0",
                             "G27X20.", "T9", "X1.Y1.", "G50"}));
    const Result r = RunCli(Hits, {file});
    EXPECT_EQ(r.Code, 0) << r.Err;
    // The sheet has block -1, as it comes before the program. G93 sets the origin to (50, 0), so
    // X0Y0 in block 5 lands at x 50; the T2 on the G93 line makes that hit a rectangle. G27X20.
    // takes the clamps from 50 and 450 to 70 and 470 and yields four records, its message first.
    // T9 names no tool, so X1.Y1. in block 8 draws nothing.
    EXPECT_EQ(r.Out,
              "{\"block\":-1,\"op\":\"sheet\",\"length\":500,\"width\":400,\"clamp1\":50,\"clamp2\":450}\n"
              "{\"block\":2,\"op\":\"round\",\"x\":100,\"y\":100,\"diameter\":10,\"fill\":\"white\"}\n"
              "{\"block\":3,\"op\":\"round\",\"x\":615.5,\"y\":0,\"diameter\":10,\"fill\":\"yellow\"}\n"
              "{\"block\":4,\"op\":\"origin\",\"x\":50,\"y\":0}\n"
              "{\"block\":5,\"op\":\"rect\",\"x\":50,\"y\":0,\"length\":30,\"width\":10,\"angle\":90,"
              "\"fill\":\"white\"}\n"
              "{\"block\":6,\"op\":\"message\",\"text\":\"Deplacement impossible, reduisez sa valeur\"}\n"
              "{\"block\":6,\"op\":\"clamps\",\"clamp1\":70,\"clamp2\":470,\"colour\":\"red\"}\n"
              "{\"block\":6,\"op\":\"round\",\"x\":-200,\"y\":0,\"diameter\":50,\"fill\":\"red\"}\n"
              "{\"block\":6,\"op\":\"round\",\"x\":200,\"y\":0,\"diameter\":50,\"fill\":\"red\"}\n"
              "{\"block\":7,\"op\":\"message\",\"text\":\"Outil inexistant : T9\"}\n");
}

TEST(HitsCommand, LastBlockPrintsTheStepDrawingAlone) {
    ScratchFolder folder;
    const std::string file =
        folder.Write("P2.NC", DialogFile({"G92X500.Y400.", "T1", "X10.Y10.", "X20.Y20.", "G50"}));
    const Result r = RunCli(Hits, {file, "--last-block", "2"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    // The limit includes its block: G92 is 0, T1 is 1, X10.Y10. is 2, and X20.Y20. in block 3 must
    // not appear.
    EXPECT_EQ(r.Out,
              "{\"block\":-1,\"op\":\"sheet\",\"length\":500,\"width\":400,\"clamp1\":50,\"clamp2\":450}\n"
              "{\"block\":2,\"op\":\"round\",\"x\":10,\"y\":10,\"diameter\":10,\"fill\":\"white\"}\n");
}

TEST(HitsCommand, LoadMessagesComeFirstAndARefusedFileDrawsNothing) {
    ScratchFolder folder;
    const std::string file = folder.Write("P3.NC", {"G92X500.Y400.", "X10.Y10."});  // no G50
    const Result r = RunCli(Hits, {file});
    // hits treats a refused file as an empty drawing and exits with 0, where check exits with 1
    // for such a file.
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out.find("\"op\":\"sheet\""), std::string::npos);
}

TEST(HitsCommand, BadUsageAndUnreadableFilesExitWithTwo) {
    ScratchFolder folder;
    const std::string file = folder.Write("P4.NC", DialogFile({"G92X500.Y400.", "G50"}));
    // No file, an option without its value, a value that is no number, an option of another
    // command, two files, and a file that does not exist.
    const std::vector<Args> bad{{}, {file, "--last-block"}, {file, "--last-block", "x"},
                                {file, "--zoom", "2"}, {file, file}, {(folder.Path() / "none.NC").string()}};
    for (const Args& args : bad) {
        const Result r = RunCli(Hits, args);
        EXPECT_EQ(r.Code, 2);
        EXPECT_FALSE(r.Err.empty());
        EXPECT_TRUE(r.Out.empty());
    }
    EXPECT_EQ(RunCli(Hits, {"--help"}).Code, 0);
}

TEST(CheckCommand, ReportsEachFileOfAFolderInNameOrder) {
    ScratchFolder folder;
    // "bak" keeps old.BAK out of the report in spite of its capitals; neither this list nor TOOLDT
    // is reported as a program either.
    folder.Write("extensions.txt", {"bak"});
    folder.Write("TOOLDT", {"RO", "10.", "10.", "0", "0", "1"});
    folder.Write("old.BAK", {"anything"});
    // Written before A.NC, so the order of the report cannot come from the order of creation.
    folder.Write("B.NC", DialogFile({"G92X500.Y400.", "T1", "X100.Y100.", "X700.Y10.", "T3", "G50"}));
    folder.Write("A.NC", DialogFile({"G92X500.Y400.", "T1", "X100.Y100.", "G27X5.", "G50"}));
    folder.Write("C.NC", {"G92X500.Y400.", "T1", "X100.Y100.", "G50"});  // plain: tools from TOOLDT
    folder.Write("D.NC", {"G92X500.Y400.", "X100.Y100."});
    const std::string root = folder.Path().string();
    const Result r = RunCli(Check, {root});
    EXPECT_EQ(r.Code, 1) << r.Err;
    // The findings of a file come before its summary line, with their line in the file (the
    // dialog layout's 19 header and tool lines come first).
    EXPECT_EQ(r.Out, root + "/A.NC: ok, 5 blocks, 1 hits, 0 outside\n" +
                         root + "/B.NC:23: avertissement: Coup hors de la tôle\n" +
                         root + "/B.NC:23: avertissement: Coup hors des limites de travail\n" +
                         root + "/B.NC:24: erreur: Outil inexistant : T3\n" +
                         root + "/B.NC: ok, 6 blocks, 2 hits, 1 outside\n"
                         "  block 4 [T3]: Outil inexistant : T3\n" +
                         root + "/C.NC: ok, 4 blocks, 1 hits, 0 outside\n" +
                         root + "/D.NC: refused, 0 blocks, 0 hits, 0 outside\n"
                         "  reason: aucune ligne G50 : le programme n'a pas de fin\n");
}

// A message's line is quoted, as the messages quote lines: a line of a gigabyte would make
// a report of a gigabyte for each message it shows.
TEST(CheckCommand, QuotesTheFirstBytesOfAVeryLongLine) {
    ScratchFolder folder;
    folder.Write("TOOLDT", {"RO", "10.", "10.", "0", "0", "1"});
    // Each turn adds 6 bytes until the text is at least 10 over the limit, so the T3 put behind it
    // falls past the cut and only the message names it.
    std::string line;
    while (line.size() < kQuotedLineBytes + 10) line += "X1.Y1.";
    const std::string file = folder.Write("LONG.NC", {"G92X500.Y400.", line + "T3", "G50"});
    const std::string quoted = line.substr(0, kQuotedLineBytes) + "…";
    const Result r = RunCli(Check, {file});
    EXPECT_EQ(r.Out, file + ":2: erreur: Outil inexistant : T3\n" + file + ": ok, 3 blocks, 0 hits, 0 outside\n" +
                         "  block 1 [" + quoted + "]: Outil inexistant : T3\n");
    EXPECT_NE(RunCli(Check, {"--json", file}).Out.find("\"line\":\"" + quoted + "\""), std::string::npos);
}

TEST(CheckCommand, LeavesOutTheTemporariesOfASaveAndSaysWhenAFolderHasNoProgram) {
    ScratchFolder folder;
    // What an interrupted save of a former version, or one under way, leaves beside its file.
    folder.Write(".A.NC.tolescope-123456789", {"G92X500.Y400.", "X100.Y100."});
    // Neither temporary has a G50, so one taken for a program would show as refused in the output
    // that must be empty.
    folder.Write(".tolescope-0123456789abcdef", {"G92X500.Y400.", "X100.Y100."});
    const std::string root = folder.Path().string();
    Result r = RunCli(Check, {root});
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "tolescope-cli check: " + root + " : aucun programme à contrôler dans ce dossier\n");
    // A folder without programs does not count as a success, and the reason goes to the error
    // stream, which leaves the output to the reports.
    EXPECT_EQ(r.Code, 1);

    folder.Write("A.NC", DialogFile({"G92X500.Y400.", "T1", "X100.Y100.", "G50"}));
    r = RunCli(Check, {root});
    EXPECT_EQ(r.Out, root + "/A.NC: ok, 4 blocks, 1 hits, 0 outside\n");
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(r.Code, 0);
}

TEST(CheckCommand, SaysWhyEachRefusedFileWasRefused) {
    ScratchFolder folder;
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* reason;
    };
    // Each program has one fault: NOSTART lacks just G92, NOEND just G50, and BADCHAR has both but
    // a control character on its third line. The folder holds no TOOLDT, yet the exit is 1 and not
    // 2: the refusal is settled without the tool data.
    const Case cases[] = {
        {"NOSTART.NC", {"T1", "X100.Y100.", "G50"}, "aucune ligne G92 : le programme n'a pas de début"},
        {"NOEND.NC", {"G92X500.Y400.", "X100.Y100."}, "aucune ligne G50 : le programme n'a pas de fin"},
        {"BADCHAR.NC", {"G92X500.Y400.", "X100.Y100.", "X1\x01.Y1.", "G50"}, "caractère inconnu à la ligne 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder.Write(c.name, c.lines);
        const Result text = RunCli(Check, {file});
        EXPECT_EQ(text.Code, 1);
        // Searched for, not compared whole, because a refused character also adds a finding line
        // before the summary.
        EXPECT_NE(text.Out.find(": refused, 0 blocks, 0 hits, 0 outside\n"), std::string::npos) << text.Out;
        EXPECT_NE(text.Out.find("\n  reason: " + std::string(c.reason) + "\n"), std::string::npos) << text.Out;
        const Result json = RunCli(Check, {"--json", file});
        EXPECT_NE(json.Out.find("\"outcome\":\"refused\",\"reason\":\"" + std::string(c.reason) + "\""),
                  std::string::npos)
            << json.Out;
    }
}

TEST(CheckCommand, JsonStaysValidForANameThatIsNotUtf8) {
    ScratchFolder folder;
    // "bad\xe9 name.nc": a Windows-1252 e-acute, not UTF-8.
    const std::string file = folder.Write("bad\xe9 name.nc", DialogFile({"G92X500.Y400.", "T1", "X100.Y100.", "G50"}));
    const Result r = RunCli(Check, {"--json", file});
    EXPECT_EQ(r.Code, 0) << r.Err;
    // U+FFFD, ef bf bd in UTF-8, takes the place of the lone byte e9 in the shown path.
    const std::string shown = folder.Path().string() + "/bad\xef\xbf\xbd name.nc";
    std::string hex;
    // unsigned char is needed: as a signed char, e9 would be negative and index before the table.
    // As 0xe9 it gives digits 14 and 9, "e9".
    for (const unsigned char c : file) {
        static constexpr char kDigits[] = "0123456789abcdef";
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    // path_bytes gives the name's exact bytes, which the replaced character has lost; the reports
    // for valid names in the next test lack the field.
    EXPECT_EQ(r.Out, "[\n {\"path\":\"" + shown + "\",\"path_bytes\":\"" + hex +
                         "\",\"outcome\":\"ok\",\"blocks\":4,\"hits\":1,\"outside\":0,\"messages\":[],\"findings\":[]}\n]\n");
}

TEST(CheckCommand, CleanFilesExitWithZeroAndJsonGivesTheSameFacts) {
    ScratchFolder folder;
    const std::string clean = folder.Write("A.NC", DialogFile({"G92X500.Y400.", "T1", "X100.Y100.", "G50"}));
    EXPECT_EQ(RunCli(Check, {clean}).Code, 0);

    const std::string moved = folder.Write("B.NC", DialogFile({"G92X500.Y400.", "T1", "X30.Y100.", "G25X50.", "G50"}));
    const Result r = RunCli(Check, {"--json", clean, moved});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Out, "[\n {\"path\":\"" + clean +
                         "\",\"outcome\":\"ok\",\"blocks\":4,\"hits\":1,\"outside\":0,\"messages\":[],\"findings\":[]},\n"
                         " {\"path\":\"" + moved +
                         "\",\"outcome\":\"ok\",\"blocks\":5,\"hits\":1,\"outside\":0,\"messages\":[{\"block\":3,"
                         "\"line\":\"G25X50.\",\"text\":\"Deplacement impossible, reduisez sa valeur\"}],\"findings\":[{"
                         "\"kind\":\"message\",\"severity\":\"erreur\",\"block\":3,\"line\":23,\"x\":null,\"y\":null,"
                         "\"tool\":1,\"text\":\"Deplacement impossible, reduisez sa valeur\"}]}\n]\n");
}

TEST(CheckCommand, GoesOnPastAnUnreadablePathAndExitsWithTwo) {
    ScratchFolder folder;
    const std::string clean = folder.Write("A.NC", DialogFile({"G92X500.Y400.", "T1", "X100.Y100.", "G50"}));
    // The missing path stands first, so the clean file's report shows that the run went on after
    // the failure.
    const Result r = RunCli(Check, {(folder.Path() / "missing.NC").string(), clean});
    EXPECT_EQ(r.Code, 2);
    EXPECT_NE(r.Err.find("missing.NC"), std::string::npos);
    EXPECT_NE(r.Out.find(clean + ": ok"), std::string::npos);
    EXPECT_EQ(RunCli(Check, {}).Code, 2);
    EXPECT_EQ(RunCli(Check, {"--bogus", clean}).Code, 2);
}

// Reports far longer than the pieces the output is written in, with texts and centres that
// change from one finding to the next and repeat, and messages of two lines: every finding and
// message comes whole, in order, in both forms, for each file.
TEST(CheckCommand, LongReportsComeWholeInBothForms) {
    ScratchFolder folder;
    std::vector<std::string> program{"G92X500.Y400.", "T1"};
    // One expected report per file, with @0 and @1 for the paths, which are not known until the
    // files are written.
    std::string text[2];
    std::string json[2];
    const int hits = 3000;
    for (int k = 0; k < hits; ++k) {
        // Clamp 1 (at 50) and clamp 2 (at 450) in turn, each centre twice.
        const int clamp = k % 2;
        // k / 4 % 60 moves on by 1 mm every four hits and starts again after 240: k = 0 and 2 give
        // 20.5, 1 and 3 give 420.5, 4 gives 21.5. With radius 5 and Y 20 a hit reaches down to 15
        // and still counts as in the clamp zone.
        const std::string x = std::to_string((clamp ? 420 : 20) + k / 4 % 60) + ".5";
        program.push_back("X" + x + "Y20.");
        const std::string line = std::to_string(22 + k);
        const std::string said = "Coup dans la zone de la pince " + std::to_string(clamp + 1);
        for (int f = 0; f < 2; ++f) {
            text[f] += "@" + std::to_string(f) + ":" + line + ": erreur: " + said + "\n";
            json[f] += std::string(k ? "," : "") + "{\"kind\":\"clamp_zone\",\"severity\":\"erreur\",\"block\":" +
                       std::to_string(2 + k) + ",\"line\":" + line + ",\"x\":" + x + ",\"y\":20,\"tool\":1,\"text\":\"" +
                       said + "\"}";
        }
    }
    // Two sheet moves too far, each with its message, on lines of their own.
    const std::string tooFar = "Deplacement impossible, reduisez sa valeur";
    std::string messageLines;
    std::string messagesJson;
    for (const char* move : {"G25X5000.", "G25X6000."}) {
        const std::string block = std::to_string(program.size());
        program.push_back(move);
        messageLines += "  block " + block + " [" + move + "]: " + tooFar + "\n";
        messagesJson += std::string(messagesJson.empty() ? "" : ",") + "{\"block\":" + block + ",\"line\":\"" + move +
                        "\",\"text\":\"" + tooFar + "\"}";
        for (int f = 0; f < 2; ++f) {
            const std::string line = std::to_string(20 + std::stoi(block));
            text[f] += "@" + std::to_string(f) + ":" + line + ": erreur: " + tooFar + "\n";
            json[f] += ",{\"kind\":\"message\",\"severity\":\"erreur\",\"block\":" + block + ",\"line\":" + line +
                       ",\"x\":null,\"y\":null,\"tool\":1,\"text\":\"" + tooFar + "\"}";
        }
    }
    program.push_back("G50");
    // The same program twice: the second report must match the first but for its path, so anything
    // carried over from one file to the next shows.
    const std::string files[2] = {folder.Write("A.NC", DialogFile(program)), folder.Write("B.NC", DialogFile(program))};
    // The placeholder must stay two characters long, the count that replace takes out.
    const auto withPaths = [&](std::string report) {
        for (int f = 0; f < 2; ++f) {
            for (std::size_t at = 0; (at = report.find("@" + std::to_string(f), at)) != std::string::npos;)
                report.replace(at, 2, files[f]);
        }
        return report;
    };
    // hits + 5 is 3005 blocks: G92, T1, the 3000 hits, two moves and G50.
    const std::string summary =
        ", " + std::to_string(hits + 5) + " blocks, " + std::to_string(hits) + " hits, 0 outside\n" + messageLines;

    const Result r = RunCli(Check, {files[0], files[1]});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Out, withPaths(text[0] + "@0: ok" + summary + text[1] + "@1: ok" + summary));

    const Result j = RunCli(Check, {"--json", files[0], files[1]});
    EXPECT_EQ(j.Code, 1);
    std::string expected = "[";
    for (int f = 0; f < 2; ++f) {
        expected += std::string(f ? ",\n " : "\n ") + "{\"path\":\"@" + std::to_string(f) +
                    "\",\"outcome\":\"ok\",\"blocks\":" + std::to_string(hits + 5) + ",\"hits\":" +
                    std::to_string(hits) + ",\"outside\":0,\"messages\":[" + messagesJson + "],\"findings\":[" +
                    json[f] + "]}";
    }
    EXPECT_EQ(j.Out, withPaths(expected + "\n]\n"));
}

}  // namespace
}  // namespace tolescope::cli
