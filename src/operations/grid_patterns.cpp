// Placeholder: these operations draw nothing yet.
#include "operations/operations.h"

namespace tolescope {

void ExecG36(Session&, DecodedBlock) {}
void ExecG37(Session&, DecodedBlock) {}

}  // namespace tolescope
