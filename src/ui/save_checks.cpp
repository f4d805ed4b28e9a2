/*
 * Rebuilds the tool table a folder would give and compares it with the program's own, without
 * writing anything.
 */
#include "ui/save_checks.h"

#include <algorithm>

#include "files/io_error.h"
#include "files/loader.h"

namespace tolescope {

namespace {

// Exact equality, with no tolerance on the numbers.
bool SameTool(const ToolRecord& a, const ToolRecord& b) {
    return a.Shape == b.Shape && a.Length == b.Length && a.Width == b.Width && a.Angle == b.Angle &&
           a.Fourth == b.Fourth && a.Used == b.Used;
}

}  // namespace

bool PlainLayoutKeepsTools(const ProgramData& program, const std::filesystem::path& folder) {
    // The tools of the folder as a plain program's load reads them.
    ProgramData reread;
    try {
        BuildDefaultHeader(reread, folder);
    } catch (const IoError&) {
        return program.ToolTable.empty();
    }
    ParseToolTable(reread);
    // Both ends are passed, so tables of different lengths differ; the order of the tools counts
    // too.
    return std::equal(program.ToolTable.begin(), program.ToolTable.end(), reread.ToolTable.begin(),
                      reread.ToolTable.end(), SameTool);
}

}  // namespace tolescope
