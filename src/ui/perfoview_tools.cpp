// The tool table view and its validation.
#include "ui/perfoview.h"

namespace tolescope {

void Tperfoview::rb_toolsClick() {}

void Tperfoview::bt_modif_outilsClick() {}

}  // namespace tolescope
