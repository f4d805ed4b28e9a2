// Placeholder: these operations draw nothing yet.
#include "operations/operations.h"

namespace tolescope {

void ExecG66(Session&, DecodedBlock) {}
void ExecG67(Session&, DecodedBlock) {}

}  // namespace tolescope
