// The display list as JSON Lines: one object per item, in order, each with "block" and "op" and
// the fields of its kind (sheet, clamps, round, rect, obround, origin, message). Numbers in
// the shortest form that reads back exactly, colours by name, texts in UTF-8.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "render/display_list.h"

namespace tolescope::cli {

// One item as a JSON object, without the line end, appended to `out`.
void AppendTraceRecordJson(const DisplayList& list, const DisplayItem& item, std::string& out);
// Items `from` .. end, one line each.
void WriteTraceJsonLines(const DisplayList& list, std::ostream& out, std::size_t from = 0);

}  // namespace tolescope::cli
