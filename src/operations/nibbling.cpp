// Placeholder: these operations draw nothing yet.
#include "operations/operations.h"

namespace tolescope {

void ExecG69G79(Session&, DecodedBlock) {}
void ExecG68G78(Session&, DecodedBlock) {}

}  // namespace tolescope
