// The block loop's own message texts, shared with the findings that classify them.
#pragma once

namespace tolescope {

inline constexpr const char* kToolWithoutSizeMessage = "Outil courant sans dimensions";
inline constexpr const char* kUnknownToolMessage = "Outil inexistant : T";

}  // namespace tolescope
