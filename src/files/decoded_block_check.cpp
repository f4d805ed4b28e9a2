/*
 * Checks a packed record against its source texts by reading each text afresh and comparing the
 * results. DecodedBlockDifference goes through code, mode and then the fields in record order, and
 * returns at the first mismatch; SameReading decides whether two number readings agree.
 */
#include "files/decoded_block_check.h"

#include <array>
#include <cmath>

namespace tolescope {

bool SameReading(const RealReading& a, const RealReading& b) {
    // NaN never equals itself, so two NaN readings are matched explicitly. The sign test below
    // then tells -0 from 0, which == does not.
    const bool sameValue = a.value == b.value || (std::isnan(a.value) && std::isnan(b.value));
    return sameValue && std::signbit(a.value) == std::signbit(b.value) && a.ok == b.ok;
}

bool SameReading(const IntegerReading& a, const IntegerReading& b) { return a.value == b.value && a.ok == b.ok; }

std::string DecodedBlockDifference(const DecodedBlock& block, const DecodedBlockTexts& texts) {
    using namespace decoded_program_detail;
    if (block.Code() != TextKey(texts.Code)) return "code differs from \"" + texts.Code.Str() + "\"";
    const char mode = texts.Mode.Empty() ? '\0' : texts.Mode.View()[0];
    if (block.Mode() != mode) return "mode differs from \"" + texts.Mode.Str() + "\"";
    // Must follow BlockField order, as must kLetters: the same index f picks the text, the letter
    // and the record's field.
    const std::array<std::string_view, kBlockFieldCount> fields = {
        texts.X.View(), texts.Y.View(), texts.I.View(), texts.J.View(), texts.P.View(), texts.Q.View(),
        texts.K.View(), texts.T.View(), texts.C.View(), texts.D.View(), texts.U.View(), texts.V.View(),
        texts.W.View(), texts.M.View(), texts.A.View(), texts.B.View()};
    static constexpr const char* kLetters = "XYIJPQKTCDUVWMAB";
    for (std::size_t f = 0; f < kBlockFieldCount; ++f) {
        const BlockWord word = block.Field(static_cast<BlockField>(f));
        const std::string_view text = fields[f];
        const std::string where = std::string("field ") + kLetters[f] + " \"" + std::string(text) + "\": ";
        // Comes first because an absent word reads as a failed 0, which could pass for the reading
        // of a bad text.
        if (word.Empty() != text.empty()) return where + "given differs";
        const std::uint16_t bit = Bit(static_cast<BlockField>(f));
        if ((kNumberFields & bit) != 0) {
            if (!SameReading(word.Real(), ReadReal(text))) return where + "real reading differs";
            if (!SameReading(word.Integer(), ReadInteger(text))) return where + "integer reading differs";
        }
        if ((kTextFields & bit) != 0) {
            if (word.Key() != ShortTextKey(text)) return where + "key differs";
            // A key keeps only three bytes, so a longer Q cannot be rebuilt and is compared by key
            // alone.
            if (text.size() <= 3 && word.KeyText() != text) return where + "text differs";
        }
    }
    return {};
}

}  // namespace tolescope
