// The general data view and its validation.
#include "ui/perfoview.h"

namespace tolescope {

void Tperfoview::rb_donneesClick() {}

void Tperfoview::bt_valide_donneesClick() {}

}  // namespace tolescope
