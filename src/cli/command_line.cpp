/*
 * Wraps CLI11 so that each command declares its arguments once and gets the parsing, the usage
 * line and its own error wording from that. A declaration registers an option with CLI11, keeps a
 * record of it and adds a piece to the usage text. Parsing then stores raw text for the options
 * with values, and Finish, which must run after it, reports absent arguments and converts the
 * texts into the command's variables. Those variables are held by reference, so they must outlive
 * Finish. Errors that CLI11 raises itself are reworded by ReasonOf.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include "cli/cli_args.h"
#include "files/saving.h"

namespace tolescope::cli {

// What is remembered about one argument between its declaration and Finish. CLI11 keeps a
// reference to Text, so a record must not move in memory; that is why each one is allocated on its
// own.
struct CommandLine::Declared {
    CLI::Option* Option = nullptr;
    std::string UsageName;  // "FILE", "-o", "--zoom"
    std::string Missing;    // the reason when it is needed and absent
    // Stays empty for FILE and PATH, and ReasonOf skips records without it.
    std::string Needs;      // "a whole number": the reason when its value is missing or bad
    bool Needed = false;
    std::string Text;       // the value as given (options read as text)
    // Returns false for the general "needs ..." message, or throws UsageError itself when it has a
    // more exact reason.
    std::function<bool(const std::string&)> Convert;  // none: CLI11 stored the value itself
};

namespace {

// The usage line first (it is what a user looks for), then the description, the arguments
// and the notes.
class UsageFirstFormatter : public CLI::Formatter {
public:
    // Keeps references to both strings, not copies. The usage line grows with every declaration
    // after the formatter is made, and the help has to show its final state. The strings must
    // therefore live as long as help can be asked for.
    UsageFirstFormatter(const std::string& usage, const std::string& description)
        : usage_(usage), description_(description) {}

    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
        // Subcommands shown inside another command's help take CLI11's expanded form; the usage
        // line belongs to the top of the page only.
        if (mode == CLI::AppFormatMode::Sub) return make_expanded(app);
        std::string help = "usage: " + usage_ + "\n\n";
        // The app's own description stands in when none was set here.
        const std::string& description = description_.empty() ? app->get_description() : description_;
        if (!description.empty()) help += description + "\n";
        help += make_positionals(app) + make_groups(app, mode) + make_subcommands(app, mode);
        if (!app->get_footer().empty()) help += "\n" + app->get_footer() + "\n";
        (void)name;
        return help;
    }

private:
    const std::string& usage_;
    const std::string& description_;
};

// The name an option goes by in the usage line and in messages: the first one declared
// ("-o" of "-o,--output").
std::string FirstName(const std::string& names) { return names.substr(0, names.find(',')); }

}  // namespace

// Usage starts as the command name unless a text is given, and the declarations add to it:
// "export" grows into "export FILE --format svg|dxf -o OUT [--last-block N]".
CommandLine::CommandLine(CLI::App& app, std::string command, const std::string& usage)
    : app_(app), command_(std::move(command)) {
    usage_ = usage.empty() ? command_ : usage;
    app_.formatter(std::make_shared<UsageFirstFormatter>(usage_, description_));
}

// Defined here because destroying the owned records needs the full Declared type.
CommandLine::~CommandLine() = default;

// Pieces appear in the order of declaration, so that order is what the user reads. Optional ones
// get square brackets.
void CommandLine::AddToUsage(const std::string& piece, bool needed) {
    usage_ += needed ? " " + piece : " [" + piece + "]";
}

// CLI11 stores the name in the variable while parsing, so there is no Convert. The argument is not
// marked as required in CLI11; Finish checks for it and gives the message. The empty type name
// keeps CLI11's type label out of the help.
void CommandLine::File(std::string& file, const std::string& help) {
    auto declared = std::make_unique<Declared>();
    declared->Option = app_.add_option("FILE", file, help)->type_name("");
    declared->UsageName = "FILE";
    declared->Missing = "FILE is missing";
    declared->Needed = true;
    declared_.push_back(std::move(declared));
    AddToUsage("FILE", true);
}

// Works as File does, but the vector lets CLI11 take several positional values; at least one is
// needed.
void CommandLine::Paths(std::vector<std::string>& paths, const std::string& help) {
    auto declared = std::make_unique<Declared>();
    declared->Option = app_.add_option("PATH", paths, help)->type_name("");
    declared->UsageName = "PATH";
    declared->Missing = "PATH is missing";
    declared->Needed = true;
    declared_.push_back(std::move(declared));
    AddToUsage("PATH...", true);
}

// Common path of the options that carry a value. CLI11 sees them all as text, and the conversion
// waits until Finish, so a bad number gets this class's wording and not CLI11's.
void CommandLine::AddConverted(const std::string& name, const std::string& valueName, const std::string& help,
                               bool needed, const std::string& needs, std::function<bool(const std::string&)> convert) {
    auto declared = std::make_unique<Declared>();
    declared->Option = app_.add_option(name, declared->Text, help)->type_name(valueName);
    declared->UsageName = FirstName(name);
    // For "-o,--output" with OUT this gives "-o OUT is missing".
    declared->Missing = declared->UsageName + " " + valueName + " is missing";
    declared->Needs = needs;
    declared->Needed = needed;
    declared->Convert = std::move(convert);
    declared_.push_back(std::move(declared));
    AddToUsage(FirstName(name) + " " + valueName, needed);
}

void CommandLine::Output(std::string& output, const std::string& valueName, const std::string& help) {
    AddConverted("-o,--output", valueName, help, true, "a value", [&output](const std::string& text) {
        // An empty name counts as given, so the check for absence in Finish would let it through.
        if (text.empty()) throw UsageError{kEmptyOutputNameMessage};
        output = text;
        return true;
    });
}

void CommandLine::Choice(const std::string& name, std::string& value, const std::vector<std::string>& choices,
                         const std::string& help) {
    std::string listed;
    std::string spoken;
    for (std::size_t k = 0; k < choices.size(); ++k) {
        listed += (k ? "|" : "") + choices[k];
        // Joins the choices for the message: two give "svg or dxf", three would give "a, b or c".
        // The usage line uses the bars instead.
        spoken += (k == 0 ? "" : k + 1 == choices.size() ? " or " : ", ") + choices[k];
    }
    const std::string reason = FirstName(name) + " must be " + spoken;
    // The choices and the reason are captured by copy because this runs in Finish, long after
    // Choice has returned; the target alone is captured by reference.
    AddConverted(name, listed, help, true, "a value", [&value, choices, reason](const std::string& text) {
        for (const std::string& choice : choices) {
            if (text == choice) {
                value = text;
                return true;
            }
        }
        throw UsageError{reason};
    });
}

// The variable is written only on success, so its earlier value serves as the default when the
// option is absent.
void CommandLine::WholeNumber(const std::string& name, std::int32_t& value, const std::string& valueName,
                              const std::string& help) {
    AddConverted(name, valueName, help, false, "a whole number", [&value](const std::string& text) {
        const auto number = ParseInt32(text);
        if (number) value = *number;
        return number.has_value();
    });
}

// For options where absence has a meaning of its own: the optional stays as it was when the option
// is not given. Bad text empties it, and the false result then becomes a usage error.
void CommandLine::WholeNumber(const std::string& name, std::optional<std::int32_t>& value,
                              const std::string& valueName, const std::string& help) {
    AddConverted(name, valueName, help, false, "a whole number", [&value](const std::string& text) {
        value = ParseInt32(text);
        return value.has_value();
    });
}

void CommandLine::Number(const std::string& name, double& value, const std::string& valueName,
                         const std::string& help) {
    AddConverted(name, valueName, help, false, "a number", [&value](const std::string& text) {
        const auto number = ParseFiniteReal(text);
        if (number) value = *number;
        return number.has_value();
    });
}

void CommandLine::Size(const std::string& name, std::int32_t& width, std::int32_t& height, std::int32_t largest,
                       const std::string& help) {
    const std::string range = FirstName(name) + " sides must lie between 1 and " + std::to_string(largest);
    AddConverted(name, "WxH", help, false, "WxH, e.g. 800x600",
                 [&width, &height, largest, range](const std::string& text) {
                     // Splits at the first x of either case: "800x600" gives 800 and 600, while
                     // "800" has none and leads to "--size needs WxH, e.g. 800x600".
                     const std::size_t cross = text.find_first_of("xX");
                     if (cross == std::string::npos) return false;
                     const auto w = ParseInt32(text.substr(0, cross));
                     const auto h = ParseInt32(text.substr(cross + 1));
                     if (!w || !h) return false;
                     // Two numbers outside the range get the range message, as with "0x600". Both
                     // sides are checked before either is stored, so width and height change
                     // together or not at all.
                     if (*w < 1 || *h < 1 || *w > largest || *h > largest) throw UsageError{range};
                     width = *w;
                     height = *h;
                     return true;
                 });
}

// CLI11 sets the bool itself and there is no value to convert, so no record is kept and Finish has
// nothing to do for flags.
void CommandLine::Flag(const std::string& name, bool& value, const std::string& help) {
    app_.add_flag(name, value, help);
    AddToUsage(FirstName(name), false);
}

// Goes through the records in declaration order and throws at the first problem, so one message is
// given at a time. Variables converted before that point keep their new values.
void CommandLine::Finish() {
    for (const auto& declared : declared_) {
        // An optional argument that is absent is skipped before Convert, which would otherwise be
        // handed an empty text.
        if (declared->Option->count() == 0) {
            if (declared->Needed) throw UsageError{declared->Missing};
            continue;
        }
        // A false result gives the general message: "--zoom abc" ends as "--zoom needs a whole
        // number". A UsageError thrown inside Convert passes through with its own text.
        if (declared->Convert && !declared->Convert(declared->Text))
            throw UsageError{declared->UsageName + " needs " + declared->Needs};
    }
}

// Turns an error from CLI11's parse into this program's wording, and falls back to CLI11's own
// text for the kinds not handled here.
std::string CommandLine::ReasonOf(const CLI::ParseError& error) const {
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        bool optionsEnded = false;
        for (const std::string& arg : app_.remaining()) {
            if (arg == "--") {
                optionsEnded = true;
                continue;
            }
            // The first leftover decides. One with a leading dash is an unknown option, unless it
            // is a lone "-" or follows "--", where it counts as a further file name.
            if (!optionsEnded && arg.size() > 1 && arg[0] == '-') return "unknown option '" + arg + "'";
            return "one FILE only";
        }
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        const std::string what = error.what();
        for (const auto& declared : declared_) {
            // An option given without its value fails in CLI11 before Finish can see it. The
            // option is found by the name and colon that start CLI11's message, so this match
            // depends on that wording; without a match the original text is returned.
            if (!declared->Needs.empty() && what.starts_with(declared->Option->get_name() + ":"))
                return declared->UsageName + " needs " + declared->Needs;
        }
    }
    return error.what();
}

}  // namespace tolescope::cli
