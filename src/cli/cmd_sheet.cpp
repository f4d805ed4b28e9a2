// Placeholder until this command is built.
#include "cli/commands.h"

namespace tolescope::cli {

int Sheet(const Args&, std::ostream&, std::ostream& err) {
    err << "tolescope-cli sheet: not built yet\n";
    return 2;
}

}  // namespace tolescope::cli
