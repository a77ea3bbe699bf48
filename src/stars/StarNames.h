// Names of the bright stars the program names, by FK5 number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zen {

inline constexpr int kStarNameCount = 42;
// Every name is this many characters, padded with blanks as the information box shows it.
inline constexpr std::size_t kStarNameLength = 11;

struct StarName {
  std::int16_t fk5 = 0;
  std::string_view name;  // Windows-1251
};

// The 42 named stars, in the order of the table.
const StarName* StarNames();

// The 11-character name (Windows-1251) of the star with this FK5 number, or an empty text when it has none.
std::string_view StarNameByFk5(int fk5);

}  // namespace zen
