// The programming sheet printout.
#include "ui/perfoview.h"

namespace tolescope {

void Tperfoview::imprime_ficheClick() {}

}  // namespace tolescope
