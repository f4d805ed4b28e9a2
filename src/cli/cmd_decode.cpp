// Placeholder until this command is built.
#include "cli/commands.h"

namespace tolescope::cli {

int Decode(const Args&, std::ostream&, std::ostream& err) {
    err << "tolescope-cli decode: not built yet\n";
    return 2;
}

}  // namespace tolescope::cli
