// Placeholder until this command is built.
#include "cli/commands.h"

namespace tolescope::cli {

int Render(const Args&, std::ostream&, std::ostream& err) {
    err << "tolescope-cli render: not built yet\n";
    return 2;
}

}  // namespace tolescope::cli
