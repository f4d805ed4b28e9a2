// The three save commands.
#include "ui/perfoview.h"

namespace tolescope {

void Tperfoview::save_progClick() {}

void Tperfoview::EnregistrerformatEditeurdialogue1Click() {}

void Tperfoview::EnregistreauformatTRAVEX1Click() {}

}  // namespace tolescope
