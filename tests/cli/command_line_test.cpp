// The tool's one parser: bad usage of any command is one line of reason and the usage line,
// exit 2, nothing on the output stream and no file written; --help and --version come from
// the same declarations.
#include <filesystem>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/commands.h"

namespace tolescope::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A program that exists, so that a case is refused for its arguments and not for an absent file.
const std::string kExample = std::string(TOLESCOPE_EXAMPLES) + "/PLATINE.NC";

struct ToolRun {
    int Code = -1;
    std::string Out;
    std::string Err;
};

// The tool writes to string streams instead of the process's own, so a test can check the two
// channels apart and needs no child process.
ToolRun RunTheTool(const Args& args) {
    std::ostringstream out, err;
    ToolRun run;
    run.Code = RunTool(args, out, err);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

// An empty folder for one run of the tool. The path is built from the seed and the name of the
// running test, so it is the same for each object within a test: only one may live at a time, and
// it can be created only inside a test body.
class Scratch {
public:
    Scratch() {
        path_ = std::filesystem::temp_directory_path() /
                ("tolescope-usage-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left files under the same name; they would make Empty()
        // false before the tool has started.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Scratch() { std::filesystem::remove_all(path_); }
    // Only a path: nothing is created here, so a file at this place was written by the tool.
    std::string Out() const { return (path_ / "out").string(); }
    // Looks at the whole folder rather than at Out(), so an output left under another name counts
    // too.
    bool Empty() const { return std::filesystem::is_empty(path_); }

private:
    std::filesystem::path path_;
};

struct BadUsage {
    Args Arguments;  // "FILE" stands for an example, "OUT" for a file that must not appear
    // Compared with the whole first line, whereas Usage is only a prefix of the second.
    std::string Reason;
    std::string Usage;  // how the second line begins
};

TEST(ToolUsage, EveryBadUsageIsOneLineOfReasonThenTheUsageLineWithExit2) {
    // The rows cover, for different commands, an unknown option, a missing value, a value of the
    // wrong form, one just out of range and a missing or surplus operand. --zoom 201 is one above
    // the limit; --size 0x600 has the right form but a side below 1; -o with an empty text has its
    // own reason, unlike -o without a value. A.NC and B.NC need not exist, since the arguments
    // alone decide.
    const BadUsage cases[] = {
        {{"render", "FILE", "-o", "OUT", "--scale", "2"}, "tolescope-cli render: unknown option '--scale'",
         "usage: tolescope-cli render FILE -o OUT.png [--zoom 1..200]"},
        {{"render", "FILE", "-o", "OUT", "--zoom", "abc"}, "tolescope-cli render: --zoom needs a whole number",
         "usage: tolescope-cli render "},
        {{"render", "FILE", "-o", "OUT", "--zoom", "201"}, "tolescope-cli render: --zoom must lie between 1 and 200",
         "usage: tolescope-cli render "},
        {{"render", "FILE", "-o", "OUT", "--x"}, "tolescope-cli render: --x needs a number",
         "usage: tolescope-cli render "},
        {{"render", "FILE", "-o", "OUT", "--size", "800"}, "tolescope-cli render: --size needs WxH, e.g. 800x600",
         "usage: tolescope-cli render "},
        {{"render", "FILE", "-o", "OUT", "--size", "0x600"},
         "tolescope-cli render: --size sides must lie between 1 and 8192", "usage: tolescope-cli render "},
        {{"render", "FILE", "FILE", "-o", "OUT"}, "tolescope-cli render: one FILE only", "usage: tolescope-cli render "},
        {{"render", "FILE"}, "tolescope-cli render: -o OUT.png is missing", "usage: tolescope-cli render "},
        {{"hits", "FILE", "--last-block"}, "tolescope-cli hits: --last-block needs a whole number",
         "usage: tolescope-cli hits FILE [--last-block N]"},
        {{"hits", "FILE", "--last-block", "2.5"}, "tolescope-cli hits: --last-block needs a whole number",
         "usage: tolescope-cli hits "},
        {{"decode", "A.NC", "B.NC"}, "tolescope-cli decode: one FILE only", "usage: tolescope-cli decode FILE"},
        {{"decode", "--zoom", "A.NC"}, "tolescope-cli decode: unknown option '--zoom'", "usage: tolescope-cli decode "},
        {{"decode"}, "tolescope-cli decode: FILE is missing", "usage: tolescope-cli decode "},
        {{"check"}, "tolescope-cli check: PATH is missing", "usage: tolescope-cli check [--json] [--strict] [--clamp-margin MM] PATH..."},
        {{"check", "--bogus", "FILE"}, "tolescope-cli check: unknown option '--bogus'", "usage: tolescope-cli check "},
        {{"check", "--clamp-margin", "wide", "FILE"}, "tolescope-cli check: --clamp-margin needs a number",
         "usage: tolescope-cli check "},
        {{"check", "--clamp-margin", "-1", "FILE"}, "tolescope-cli check: --clamp-margin must be 0 or more",
         "usage: tolescope-cli check "},
        {{"stats"}, "tolescope-cli stats: FILE is missing", "usage: tolescope-cli stats FILE [--json]"},
        {{"sheet", "FILE", "-o"}, "tolescope-cli sheet: -o needs a value", "usage: tolescope-cli sheet FILE -o OUT.pdf"},
        {{"sheet", "FILE", "-o", ""}, "tolescope-cli sheet: Nom de fichier de sortie vide", "usage: tolescope-cli sheet "},
        {{"convert", "FILE", "-o", "OUT"}, "tolescope-cli convert: --layout dialog|plain is missing",
         "usage: tolescope-cli convert FILE --layout dialog|plain -o OUT"},
        {{"convert", "FILE", "--layout", "travex", "-o", "OUT"},
         "tolescope-cli convert: --layout must be dialog or plain", "usage: tolescope-cli convert "},
        {{"export", "FILE", "-o", "OUT"}, "tolescope-cli export: --format svg|dxf is missing",
         "usage: tolescope-cli export FILE --format svg|dxf -o OUT [--last-block N]"},
        {{"export", "FILE", "--format", "pdf", "-o", "OUT"}, "tolescope-cli export: --format must be svg or dxf",
         "usage: tolescope-cli export "},
        {{"frobnicate", "FILE"}, "tolescope-cli: unknown command 'frobnicate'", "usage: tolescope-cli decode|hits|"},
        {{"--frobnicate"}, "tolescope-cli: unknown option '--frobnicate'", "usage: tolescope-cli decode|"},
        {{}, "tolescope-cli: a command is needed", "usage: tolescope-cli decode|"},
    };
    for (const BadUsage& c : cases) {
        // Made anew for each case, so a file written by one case cannot be charged to the next.
        Scratch scratch;
        // A copy, because the table keeps the placeholders for the failure text in `shown`.
        Args args = c.Arguments;
        for (std::string& a : args) {
            if (a == "FILE") a = kExample;
            if (a == "OUT") a = scratch.Out();
        }
        const ToolRun run = RunTheTool(args);
        const std::string shown = ::testing::PrintToString(c.Arguments);
        EXPECT_EQ(run.Code, 2) << shown;
        EXPECT_EQ(run.Out, "") << shown;
        const std::size_t firstEnd = run.Err.find('\n');
        // Must stop the test here: npos + 1 wraps to 0, and the whole text would then pass for the
        // second line.
        ASSERT_NE(firstEnd, std::string::npos) << shown << run.Err;
        EXPECT_EQ(run.Err.substr(0, firstEnd), c.Reason) << shown;
        const std::string second = run.Err.substr(firstEnd + 1);
        EXPECT_THAT(second, StartsWith(c.Usage)) << shown;
        // The first line break must be the last character: a line of 8 characters and its break
        // has size 9 and the break at index 8.
        EXPECT_EQ(second.find('\n'), second.size() - 1) << shown << ": more than two lines\n" << run.Err;
        EXPECT_TRUE(scratch.Empty()) << shown;
    }
}

TEST(ToolUsage, EachCommandsHelpShowsItsUsageLineAndEveryOption) {
    // Goes through the command table, so a command added there is covered without a change here.
    for (const CommandInfo& info : Commands()) {
        const ToolRun run = RunTheTool({info.Name, "--help"});
        EXPECT_EQ(run.Code, 0) << info.Name;
        EXPECT_EQ(run.Err, "") << info.Name;
        EXPECT_THAT(run.Out, StartsWith("usage: tolescope-cli " + std::string(info.Name))) << info.Name;
        EXPECT_THAT(run.Out, HasSubstr(info.Notes)) << info.Name;
    }
    // The short -h is tried here only, and the option list is checked for render alone.
    const ToolRun render = RunTheTool({"render", "-h"});
    for (const char* option : {"-o,--output OUT.png", "--zoom 1..200", "--x MM", "--y MM", "--last-block N"})
        EXPECT_THAT(render.Out, HasSubstr(option));
}

TEST(ToolUsage, TheToolsHelpListsTheCommandsAndVersionIsTheProjects) {
    // Both spellings must give the tool's help; the expected prefix stops after convert, so what
    // follows it on the line is left open.
    for (const Args& args : {Args{"--help"}, Args{"help"}}) {
        const ToolRun help = RunTheTool(args);
        EXPECT_EQ(help.Code, 0);
        EXPECT_THAT(help.Out, StartsWith("usage: tolescope-cli decode|hits|render|check|stats|sheet|convert"));
        for (const CommandInfo& info : Commands()) EXPECT_THAT(help.Out, HasSubstr(info.Summary));
    }
    const ToolRun version = RunTheTool({"--version"});
    EXPECT_EQ(version.Code, 0);
    EXPECT_EQ(version.Out, std::string("tolescope-cli ") + TOLESCOPE_VERSION + "\n");
    EXPECT_EQ(version.Err, "");
}

}  // namespace
}  // namespace tolescope::cli
