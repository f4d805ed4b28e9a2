/*
 * Turns a colour into text by searching a small table of exact values, then falling back to
 * hexadecimal digits.
 */
#include "render/colour.h"

#include <array>
#include <string>

namespace tolescope {

namespace {

struct NamedColour {
    Colour value;
    std::string_view name;
};

constexpr std::array<NamedColour, 7> kNamedColours{{
    {kWhite, "white"},
    {kYellow, "yellow"},
    {kRed, "red"},
    {kSilver, "silver"},
    {kGreen, "green"},
    {kBlack, "black"},
    {kBlue, "blue"},
}};

std::string HexName(Colour colour) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#000000";
    // The lowest four bits go last: 0x12AB34 puts 4 at index 6 and 1 at index 1, giving "#12ab34".
    // Bits above the lowest 24 are dropped.
    for (int i = 0; i < 6; ++i) text[static_cast<std::size_t>(6 - i)] = kDigits[(colour >> (4 * i)) & 0xF];
    return text;
}

}  // namespace

std::string ColourName(Colour colour) {
    for (const NamedColour& named : kNamedColours) {
        if (named.value == colour) return std::string(named.name);
    }
    return HexName(colour);
}

}  // namespace tolescope
