#include <cstring>
#include <iostream>
#include <string_view>

#include "cli/commands.h"

namespace {

struct Command {
    const char* name;
    int (*run)(const tolescope::cli::Args&, std::ostream&, std::ostream&);
    const char* summary;
};

constexpr Command kCommands[] = {
    {"decode", tolescope::cli::Decode, "decode FILE: the decoded program as JSON"},
    {"hits", tolescope::cli::Hits, "hits FILE [--last-block N]: every drawing call as JSON Lines"},
    {"render", tolescope::cli::Render,
     "render FILE -o OUT.png [--zoom 1..200] [--x MM] [--y MM] [--last-block N]"},
    {"check", tolescope::cli::Check, "check [--json] PATH...: check files and folders"},
    {"sheet", tolescope::cli::Sheet, "sheet FILE -o OUT.pdf: the programming sheet"},
    {"convert", tolescope::cli::Convert, "convert FILE --layout dialog|plain -o OUT"},
};

void Usage(std::ostream& out) {
    out << "usage: tolescope-cli COMMAND [ARGS...]\n\ncommands:\n";
    for (const Command& c : kCommands) out << "  " << c.summary << "\n";
    out << "\n'tolescope-cli COMMAND --help' describes one command.\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        Usage(std::cerr);
        return 2;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        Usage(std::cout);
        return 0;
    }
    for (const Command& c : kCommands) {
        if (name == c.name) {
            tolescope::cli::Args args(argv + 2, argv + argc);
            return c.run(args, std::cout, std::cerr);
        }
    }
    std::cerr << "tolescope-cli: unknown command '" << name << "'\n";
    Usage(std::cerr);
    return 2;
}
