// Colours as 0x00RRGGBB, the pixel format of Bitmap.
#pragma once

#include <cstdint>
#include <string>

namespace tolescope {

using Colour = std::uint32_t;

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kSilver = 0xC0C0C0;
inline constexpr Colour kRed = 0xFF0000;
inline constexpr Colour kBlue = 0x0000FF;
inline constexpr Colour kGreen = 0x008000;
inline constexpr Colour kYellow = 0xFFFF00;

// "white", "yellow", ... for the seven named colours; "#rrggbb" for any other.
std::string ColourName(Colour colour);

}  // namespace tolescope
