// Placeholder: these operations draw nothing yet.
#include "operations/operations.h"

namespace tolescope {

void ExecST(Session&, DecodedBlock) {}
void ExecG93(Session&, DecodedBlock) {}
void ExecG25G27(Session&, DecodedBlock) {}
void ExecG70(Session&, DecodedBlock) {}

}  // namespace tolescope
