// Colours by the names the program gives them.
//
// A colour is held as the window system stores it: 0x00BBGGRR (red in the low byte). The sixteen named colours
// carry their standard values; ColourRed/Green/Blue take a colour apart. No Qt here, so that core routines (star
// and body colours, diagram tables) can name colours too.
#pragma once

#include <cstdint>

namespace zen {

using TColor = std::uint32_t;

constexpr TColor RgbColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return TColor{red} | (TColor{green} << 8) | (TColor{blue} << 16);
}
constexpr std::uint8_t ColourRed(TColor c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t ColourGreen(TColor c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t ColourBlue(TColor c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

inline constexpr TColor clBlack = RgbColour(0x00, 0x00, 0x00);
inline constexpr TColor clMaroon = RgbColour(0x80, 0x00, 0x00);
inline constexpr TColor clGreen = RgbColour(0x00, 0x80, 0x00);
inline constexpr TColor clOlive = RgbColour(0x80, 0x80, 0x00);
inline constexpr TColor clNavy = RgbColour(0x00, 0x00, 0x80);
inline constexpr TColor clPurple = RgbColour(0x80, 0x00, 0x80);
inline constexpr TColor clTeal = RgbColour(0x00, 0x80, 0x80);
inline constexpr TColor clGray = RgbColour(0x80, 0x80, 0x80);
inline constexpr TColor clSilver = RgbColour(0xC0, 0xC0, 0xC0);
inline constexpr TColor clRed = RgbColour(0xFF, 0x00, 0x00);
inline constexpr TColor clLime = RgbColour(0x00, 0xFF, 0x00);
inline constexpr TColor clYellow = RgbColour(0xFF, 0xFF, 0x00);
inline constexpr TColor clBlue = RgbColour(0x00, 0x00, 0xFF);
inline constexpr TColor clFuchsia = RgbColour(0xFF, 0x00, 0xFF);
inline constexpr TColor clAqua = RgbColour(0x00, 0xFF, 0xFF);
inline constexpr TColor clWhite = RgbColour(0xFF, 0xFF, 0xFF);

}  // namespace zen
