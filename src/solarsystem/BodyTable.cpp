#include "solarsystem/BodyTable.h"

#include <array>

#include "text/Cp1251.h"

namespace zen {
namespace {

constexpr std::array<BodyCoefficientLayout, kBodyCount> kLayouts{{
    {1, 12, 8, 4},     // Mercury
    {145, 12, 32, 1},  // Venus
    {181, 15, 16, 2},  // Earth-Moon barycentre
    {271, 10, 32, 1},  // Mars
    {301, 9, 32, 1},   // Jupiter
    {328, 8, 32, 1},   // Saturn
    {352, 8, 32, 1},   // Uranus
    {376, 6, 32, 1},   // Neptune
    {394, 6, 32, 1},   // Pluto
    {412, 12, 4, 8},   // Moon, geocentric
    {700, 15, 32, 1},  // Sun
}};

constexpr std::array<long double, kBodyCount> kRadii{2440, 6052, 6378, 3394, 71400, 60000,
                                                     25900, 24800, 2000, 1737, 690990};

}  // namespace

const BodyCoefficientLayout& BodyLayout(int body) {
  static constexpr BodyCoefficientLayout none{0, 0, 32, 1};
  return ValidBody(body) ? kLayouts[static_cast<std::size_t>(body - 1)] : none;
}

std::string BodyName(int body) {
  static const std::array<std::string_view, kBodyCount> names{
      "Меркурий"_cp, "Венера"_cp, "Земля"_cp,  "Марс"_cp, "Юпитер"_cp, "Сатурн"_cp,
      "Уран"_cp,     "Нептун"_cp, "Плутон"_cp, "Луна"_cp, "Солнце"_cp};
  return ValidBody(body) ? std::string(names[static_cast<std::size_t>(body - 1)]) : std::string();
}

long double BodyRadius(int body) { return ValidBody(body) ? kRadii[static_cast<std::size_t>(body - 1)] : 0; }

}  // namespace zen
