// Runs one command of tolescope-cli in the test's own process, its two streams caught.
#pragma once

#include <ostream>
#include <sstream>
#include <string>

#include "cli/commands.h"

namespace tolescope::cli {

struct CliResult {
    int Code = 0;
    std::string Out;
    std::string Err;
};

inline CliResult RunCli(int (*command)(const Args&, std::ostream&, std::ostream&), const Args& args) {
    std::ostringstream out, err;
    CliResult r;
    r.Code = command(args, out, err);
    r.Out = out.str();
    r.Err = err.str();
    return r;
}

}  // namespace tolescope::cli
