// The tool: one CLI11 application, a subcommand per command, and the one place where bad
// usage and unreadable files are reported.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "files/io_error.h"

namespace tolescope::cli {

// The order here is the order of the names in the usage line and of the subcommands in the
// application. Both ToolUsage and the Tool constructor read this list, so a command left out of it
// is neither shown nor accepted.
std::vector<CommandInfo> Commands() {
    return {DecodeCommandInfo(), HitsCommandInfo(),  RenderCommandInfo(),  CheckCommandInfo(), StatsCommandInfo(),
            SheetCommandInfo(),  ConvertCommandInfo(), ExportCommandInfo()};
}

namespace {

constexpr const char* kToolName = "tolescope-cli";

// "tolescope-cli decode|hits|... [ARGS...]"
std::string ToolUsage() {
    std::string usage = kToolName;
    // The comparison holds only before the first name is added, so that one follows a space and
    // the later ones a bar: " decode", then "|hits".
    for (const CommandInfo& info : Commands()) usage += (usage == kToolName ? " " : "|") + std::string(info.Name);
    return usage + " [ARGS...]";
}

// A command as the application holds it: its subcommand, its declarations, the command itself.
struct DeclaredCommand {
    std::string Name;
    // Owned by the parent application, which keeps it alive as long as the Tool. Chosen compares
    // this pointer to find the command again.
    CLI::App* App = nullptr;
    // Runner and Line are held by pointer, so both objects stay at the same address when commands_
    // grows and moves its elements.
    std::unique_ptr<Command> Runner;
    std::unique_ptr<CommandLine> Line;
};

// Good for one run: the constructor declares all commands, Run parses, picks the chosen command
// and runs it. Parse results stay inside app_, so RunTool builds a new Tool for each call.
class Tool {
public:
    Tool() : app_("Runs the window's engine without a window.", kToolName), line_(app_, kToolName, ToolUsage()) {
        app_.set_version_flag("--version", std::string(kToolName) + " " + TOLESCOPE_VERSION,
                              "print the version and exit");
        app_.set_help_flag("-h,--help", "print this help and exit");
        // Exactly one subcommand must be given; Run relies on this when it calls Chosen after a
        // successful parse.
        app_.require_subcommand(1);
        app_.footer(
            "'tolescope-cli COMMAND --help' describes one command.\n"
            "Exit codes: 0 success, 1 a check found a problem, 2 bad usage or a file that cannot be read.");
        for (const CommandInfo& info : Commands()) Add(info);
    }

    int Run(const Args& args, std::ostream& out, std::ostream& err) {
        std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
        try {
            app_.parse(reversed);
        } catch (const CLI::Success& success) {  // --help, --version
            // Success derives from ParseError in CLI11, so it has to be caught first, or --help
            // would end as bad usage with code 2. The help text comes from app_.help(), which
            // describes the subcommand if one was parsed.
            out << (dynamic_cast<const CLI::CallForHelp*>(&success) ? app_.help() : std::string(success.what()) + "\n");
            return 0;
        } catch (const CLI::ParseError& error) {
            return ReportParseError(error, err);
        }
        DeclaredCommand& chosen = Chosen();
        const CommandIo io{out, err, std::string(kToolName) + " " + chosen.Name};
        try {
            // Finish stands inside the try, before the command runs, so a UsageError from either
            // call is reported with the usage line of the chosen command. The command's own return
            // value becomes the exit code unchanged.
            chosen.Line->Finish();
            return chosen.Runner->Run(io);
        } catch (const UsageError& usage) {
            return ReportBadUsage(*chosen.Line, usage.Reason, err);
        } catch (const IoError& error) {
            err << io.Command << ": " << error.what() << "\n";
            return 2;
        }
    }

private:
    void Add(const CommandInfo& info) {
        DeclaredCommand command;
        command.Name = info.Name;
        command.App = app_.add_subcommand(info.Name, info.Summary);
        command.App->footer(info.Notes);
        command.App->set_help_flag("-h,--help", "print this help and exit");
        command.App->group("Commands");
        command.Runner = info.Make();
        command.Line = std::make_unique<CommandLine>(*command.App, std::string(kToolName) + " " + info.Name);
        command.Line->Describe(info.Description);
        // The line must exist before the command can declare itself on it, and the finished entry
        // is moved into commands_ last.
        command.Runner->Declare(*command.Line);
        commands_.push_back(std::move(command));
    }

    DeclaredCommand& Chosen() {
        // Called without arguments, get_subcommands gives the parsed ones, so at least one must
        // have been recognised before this is called. The search then finds its entry, since Add
        // makes every subcommand.
        const CLI::App* chosen = app_.get_subcommands().front();
        return *std::find_if(commands_.begin(), commands_.end(),
                             [chosen](const DeclaredCommand& c) { return c.App == chosen; });
    }

    int ReportParseError(const CLI::ParseError& error, std::ostream& err) {
        // If parsing failed after a subcommand was recognised, the error is told in that command's
        // words and with its usage line; otherwise it concerns the tool itself.
        if (!app_.get_subcommands().empty()) {
            const DeclaredCommand& chosen = Chosen();
            return ReportBadUsage(*chosen.Line, chosen.Line->ReasonOf(error), err);
        }
        // The arguments CLI11 could not place; only the first is named. With "--bogus" in front
        // the reason is "unknown option '--bogus'".
        const std::vector<std::string> rest = app_.remaining();
        const std::string reason = rest.empty()                 ? "a command is needed"
                                   : rest.front().starts_with("-") ? "unknown option '" + rest.front() + "'"
                                                                   : "unknown command '" + rest.front() + "'";
        return ReportBadUsage(line_, reason, err);
    }

    static int ReportBadUsage(const CommandLine& line, const std::string& reason, std::ostream& err) {
        err << line.Command() << ": " << reason << "\nusage: " << line.Usage() << "\n";
        return 2;
    }

    CLI::App app_;
    CommandLine line_;  // the tool's own usage line
    std::vector<DeclaredCommand> commands_;
};

}  // namespace

int RunTool(const Args& args, std::ostream& out, std::ostream& err) {
    // Only a lone "help" is turned into --help; with further arguments it goes to the parser as it
    // stands.
    if (args.size() == 1 && args.front() == "help") return Tool().Run({"--help"}, out, err);
    return Tool().Run(args, out, err);
}

int RunToolCommand(const std::string& name, const Args& args, std::ostream& out, std::ostream& err) {
    // The name goes in front, as it would be typed: "decode" with {"a"} is parsed as {"decode",
    // "a"}.
    Args all{name};
    all.insert(all.end(), args.begin(), args.end());
    return RunTool(all, out, err);
}

}  // namespace tolescope::cli
