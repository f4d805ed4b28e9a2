// The run-local state of one RunProgram call: what the flow-control words (labels and jumps,
// macros, multiple-part layouts) keep between blocks, created empty at the run's start.
//
// FlowIndex answers the look-ups of those words (first block with a label, last U before a
// block, next G75/G76 ...) without scanning the program at every jump: its tables are built
// in one pass the first time a run needs any of them, so a program without flow control pays
// nothing, and one with a million jumps costs one pass plus a binary search per jump.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "files/program_data.h"
#include "render/maths.h"

namespace tolescope {

class FlowIndex {
public:
    explicit FlowIndex(const DecodedBlockList& blocks) : blocks_(blocks) {}

    // First block before `before` whose A text has `key`.
    std::optional<std::int32_t> FirstLabelBefore(std::uint32_t key, std::int32_t before);
    // Last block before `before` whose U text has `key`.
    std::optional<std::int32_t> LastMacroBefore(std::uint32_t key, std::int32_t before);
    // First block after `after` whose Code is "V" and whose V text has `key`.
    std::optional<std::int32_t> FirstMacroEndAfter(std::uint32_t key, std::int32_t after);
    // First block after `after` whose Code is "G75" or "G76".
    std::optional<std::int32_t> NextLayoutStepAfter(std::int32_t after);

private:
    using IndexLists = std::unordered_map<std::uint32_t, std::vector<std::int32_t>>;
    // Blocks first to last, in a row of one U text that is not empty.
    struct BlockRun {
        std::int32_t First = 0;
        std::int32_t Last = 0;
    };
    struct Tables {
        std::unordered_map<std::uint32_t, std::int32_t> FirstLabel;
        // Blocks with a U text, by text. Those without one (nearly every block) are not listed:
        // the last of them before a block is found from the rows of blocks that have one.
        IndexLists MacroStarts;
        std::vector<BlockRun> MacroRows;
        IndexLists MacroEnds;
        std::vector<std::int32_t> LayoutSteps;
    };
    const Tables& Built();
    std::optional<std::int32_t> LastBlockWithoutMacroBefore(std::int32_t before);

    const DecodedBlockList& blocks_;
    std::optional<Tables> tables_;
};

// The sheet-size texts a G92 of the run wrote, with its position in the program.
struct SheetSizeTexts {
    std::int32_t Block = -1;  // none yet
    std::string Length;
    std::string Width;
};

// The words of the G98 at `Block` as the layout reads them, and the block its run goes on to
// (found when first needed).
struct LayoutSetUpWords {
    std::int32_t Block = -1;  // none yet
    WorldPoint Origin;
    long double PitchX = 0;
    long double PitchY = 0;
    std::int32_t CountX = 0;
    std::int32_t CountY = 0;
    std::optional<std::int32_t> Next;
};

// The block the G75/G76 at `Block` jumps back to, and its Q text (its ShortTextKey).
struct LayoutStepWords {
    std::int32_t Block = -1;  // none yet
    std::int32_t Target = 0;
    std::uint32_t QKey = 0;
};

struct RunLocalState {
    explicit RunLocalState(const DecodedBlockList& blocks) : Index(blocks) {}

    std::vector<std::int32_t> ReturnStack;
    bool ReturnPending = false;
    bool MacroActive = false;
    // 64 bits: part counts come from 32-bit words and their product must not wrap.
    std::int64_t PartsRemaining = 0;
    long double PartPitchX = 0;  // 0 until a G98 of the run sets them
    long double PartPitchY = 0;
    std::int32_t PartCountX = 0;
    std::int32_t PartCountY = 0;
    SheetSizeTexts SheetSizes;
    LayoutSetUpWords LastLayoutSetUp;
    LayoutStepWords LastLayoutStep;
    FlowIndex Index;
};

}  // namespace tolescope
