// The trace as JSON Lines: one object per record, in order, each with "block" and "op" and
// the fields of its kind (sheet, clamps, round, rect, obround, origin, message). Numbers in
// the shortest form that reads back exactly, colours by name, texts in UTF-8.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "render/trace.h"

namespace tolescope::cli {

// One record as a JSON object, without the line end, appended to `out`.
void AppendTraceRecordJson(const Trace& trace, const TraceRecord& record, std::string& out);
// Records `from` .. end, one line each.
void WriteTraceJsonLines(const Trace& trace, std::ostream& out, std::size_t from = 0);

}  // namespace tolescope::cli
