// One command's arguments, declared once: CLI11 parses them and writes the command's --help
// and its usage line from the same declarations. Values are read as text by CLI11 and
// converted here, so that every reason of bad usage reads the same whatever the command.
//
// Declaring an option is one call, in the order the usage line should show it:
//     line.File(options.File, "the program to draw");
//     line.Output(options.Output, "OUT.png", "the picture to write");
//     line.WholeNumber("--zoom", options.Zoom, "1..200", "the zoom arrows' position");
//     line.Flag("--json", options.Json, "one JSON array instead");
// The variables must outlive the parse; they keep their value when the option is absent.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace tolescope::cli {

// Bad usage found by a command after parsing (values that go together, ranges): the reason,
// one line. The tool reports it as it reports CLI11's own findings, and exits with 2.
struct UsageError {
    std::string Reason;
};

class CommandLine {
public:
    // `app` is the command's CLI11 (sub)application; `command` names it in messages
    // ("tolescope-cli render") and begins its usage line, unless `usage` is given.
    CommandLine(CLI::App& app, std::string command, const std::string& usage = "");
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // Exactly one program file.
    void File(std::string& file, const std::string& help);
    // One or more paths.
    void Paths(std::vector<std::string>& paths, const std::string& help);
    // -o, --output: needed, and not empty.
    void Output(std::string& output, const std::string& valueName, const std::string& help);
    // An option that needs one of `choices` (its usage shows them: "--layout dialog|plain").
    void Choice(const std::string& name, std::string& value, const std::vector<std::string>& choices,
                const std::string& help);
    // Whole decimal numbers within 32 bits ("--zoom 1.5" is bad usage).
    void WholeNumber(const std::string& name, std::int32_t& value, const std::string& valueName,
                     const std::string& help);
    void WholeNumber(const std::string& name, std::optional<std::int32_t>& value, const std::string& valueName,
                     const std::string& help);
    // Decimal numbers ("12.5", "-3"), finite.
    void Number(const std::string& name, double& value, const std::string& valueName, const std::string& help);
    // A picture size "WxH", each side a whole number from 1 to `largest`.
    void Size(const std::string& name, std::int32_t& width, std::int32_t& height, std::int32_t largest,
              const std::string& help);
    void Flag(const std::string& name, bool& value, const std::string& help);

    // What --help says between the usage line and the arguments (default: the app's
    // description, which its parent lists).
    void Describe(const std::string& description) { description_ = description; }

    // "tolescope-cli render FILE -o OUT.png [--zoom 1..200] ...", from the declarations.
    const std::string& Usage() const { return usage_; }
    const std::string& Command() const { return command_; }

    // After CLI11's parse: converts the values and checks that nothing needed is missing.
    // Throws UsageError.
    void Finish();
    // The one-line reason of a CLI11 parse error found in this command's arguments.
    std::string ReasonOf(const CLI::ParseError& error) const;

private:
    struct Declared;

    // Adds an option read as text; `convert` turns the text into the value (false: bad usage,
    // "NAME needs NEEDS").
    void AddConverted(const std::string& name, const std::string& valueName, const std::string& help,
                      bool needed, const std::string& needs, std::function<bool(const std::string&)> convert);
    void AddToUsage(const std::string& piece, bool needed);

    CLI::App& app_;
    std::string command_;
    std::string usage_;
    std::string description_;
    std::vector<std::unique_ptr<Declared>> declared_;
};

}  // namespace tolescope::cli
