// Placeholder: these operations draw nothing yet.
#include "operations/operations.h"

namespace tolescope {

void ExecG26(Session&, DecodedBlock) {}
void ExecG28(Session&, DecodedBlock) {}
void ExecG29(Session&, DecodedBlock) {}

}  // namespace tolescope
