// tolescope-cli's commands. Each takes its arguments (after the command name) and the output
// streams, and returns the exit code: 0 success, 1 a check found a problem, 2 bad usage or a
// file that cannot be read.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tolescope::cli {

using Args = std::vector<std::string>;

int Decode(const Args& args, std::ostream& out, std::ostream& err);
int Hits(const Args& args, std::ostream& out, std::ostream& err);
int Render(const Args& args, std::ostream& out, std::ostream& err);
int Check(const Args& args, std::ostream& out, std::ostream& err);
int Sheet(const Args& args, std::ostream& out, std::ostream& err);
int Convert(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace tolescope::cli
