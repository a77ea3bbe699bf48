/*
 * Turns a sky direction into a constellation abbreviation, and an abbreviation into its full
 * names. The direction is precessed to the equinox of 1875, in which the boundary table is
 * expressed, and the table is then scanned for the first row that holds it. The abbreviation is
 * the only link between the two lookups: the result of the first can be passed to the second,
 * which searches the name table by text. Both only read constant tables, so they can be called in
 * any order.
 */
#include "frames/Constellations.h"

#include <cmath>

#include "frames/Precession.h"
#include "frames/Vector.h"
#include "text/Cp1251.h"

namespace zen {

// Takes ra and dec in radians, referred to the equinox of the given year; the year may be
// fractional.
std::string_view ConstellationOf(long double ra, long double dec, long double year) {
  constexpr long double kB1950 = 2433282.4234555134L;
  // 75 tropical years of 365.242198781 days before B1950: 75 * 365.242198781 = 27393.164908575.
  constexpr long double kB1875 = kB1950 - 27393.164908575L;
  // The year counts in the same tropical years, so 1950 gives kB1950 exactly and 1875 gives
  // kB1875, where no precession is left to apply.
  const long double source = kB1950 + (year - 1950) * 365.242198781L;
  const Vec3 u{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
  // The target equinox goes before the source one; swapping them would precess the wrong way.
  const Vec3 p = PrecessFK4(u, kB1875, source);
  // At the pole itself every right ascension is the same; take 0 h rather than dividing by zero.
  const long double rho = std::sqrt(p.x * p.x + p.y * p.y);
  long double raHours = rho > 0 ? QuadrantAngle(p.x / rho, p.y / rho) * 12 / kPi : 0;
  // Table rows use 0 to 24 h. The order of the two folds matters: a tiny negative angle plus 24
  // can round to exactly 24, which no half-open range ending at 24 would accept, and the second
  // fold brings it to 0.
  if (raHours < 0) raHours += 24;
  if (raHours >= 24) raHours -= 24;
  // rho is never negative, so the angle stays within -90 to 90 degrees.
  const long double decDeg = QuadrantAngle(rho, p.z) * kRadToDeg;
  // Rows give only a lower declination, so their order decides: of two rows over the same hours
  // with limits 50 and 20, a point at 60 satisfies both, and the one with 50 must come first.
  for (const ConstellationBoundary& row : kConstellationBoundaries) {
    // The hour range includes its low end and excludes its high end, so neighbouring rows don't
    // both claim a shared edge. It cannot wrap, so an area across 0 h needs two rows. Row numbers
    // count from 1.
    if (decDeg >= row.lowDec && row.lowRa <= raHours && raHours < row.highRa)
      return kConstellationAbbreviations[row.number - 1];
  }
  return kNoConstellation;
}

// Searched by abbreviation, so the order of rows carries no meaning here.
const std::array<ConstellationName, 88> kConstellationNames = {{
    {"And", "Андромеда"_cp, "Andromeda"},
    {"Peg", "Пегас"_cp, "Pegasus"},
    {"Per", "Персей"_cp, "Perseus"},
    {"Aqr", "Водолей"_cp, "Aquarius"},
    {"Aql", "Орел"_cp, "Aquila"},
    {"Ari", "Овен"_cp, "Aries"},
    {"UMa", "Большая Медведица"_cp, "Ursa Major"},
    {"UMi", "Малая Медведица"_cp, "Ursa Minor"},
    {"Vir", "Дева"_cp, "Virgo"},
    {"Aur", "Возничий"_cp, "Auriga"},
    {"Boo", "Волопас"_cp, "Bootes"},
    {"Leo", "Лев"_cp, "Leo"},
    {"Gem", "Близнецы"_cp, "Gemini"},
    {"CMa", "Большой Пес"_cp, "Canis Major"},
    {"CMi", "Малый Пес"_cp, "Canis Minor"},
    {"Tau", "Телец"_cp, "Taurus"},
    {"Ori", "Орион"_cp, "Orion"},
    {"Cap", "Козерог"_cp, "Capricornus"},
    {"Car", "Киль"_cp, "Carina"},
    {"Cas", "Кассиопея"_cp, "Cassiopeia"},
    {"Cyg", "Лебедь"_cp, "Cygnus"},
    {"Lyr", "Лира"_cp, "Lyra"},
    {"Cru", "Южный Крест"_cp, "Crux"},
    {"Eri", "Эридан"_cp, "Eridanus"},
    {"Sgr", "Стрелец"_cp, "Sagittarius"},
    {"Sco", "Скорпион"_cp, "Scorpius"},
    {"Cnc", "Рак"_cp, "Cancer"},
    {"Lib", "Весы"_cp, "Libra"},
    {"Her", "Геркулес"_cp, "Hercules"},
    {"Cen", "Центавр"_cp, "Centaurus"},
    {"Cep", "Цефей"_cp, "Cepheus"},
    {"Gru", "Журавль"_cp, "Grus"},
    {"Hor", "Часы"_cp, "Horologium"},
    {"Hya", "Гидра"_cp, "Hydra"},
    {"Hyi", "Южная Гидра"_cp, "Hydrus"},
    {"Ind", "Индеец"_cp, "Indus"},
    {"CVn", "Гончие Псы"_cp, "Canes Venatici"},
    {"Lac", "Ящерица"_cp, "Lacerta"},
    {"LMi", "Малый Лев"_cp, "Leo Minor"},
    {"Lep", "Заяц"_cp, "Lepus"},
    {"Lup", "Волк"_cp, "Lupus"},
    {"Lyn", "Рысь"_cp, "Lynx"},
    {"Men", "Столовая Гора"_cp, "Mensa"},
    {"Mic", "Микроскоп"_cp, "Microscopium"},
    {"Mon", "Единорог"_cp, "Monoceros"},
    {"Mus", "Муха"_cp, "Musca"},
    {"Nor", "Наугольник"_cp, "Norma"},
    {"Oct", "Октант"_cp, "Octans"},
    {"Oph", "Змееносец"_cp, "Ophiuchus"},
    {"Pav", "Павлин"_cp, "Pavo"},
    {"For", "Печь"_cp, "Fornax"},
    {"Phe", "Феникс"_cp, "Phoenix"},
    {"Pic", "Живописец"_cp, "Pictor"},
    {"Psc", "Рыбы"_cp, "Pisces"},
    {"PsA", "Южная Рыба"_cp, "Piscis Austrinus"},
    {"Pup", "Корма"_cp, "Puppis"},
    {"Pyx", "Компас"_cp, "Pyxis"},
    {"Ret", "Сетка"_cp, "Reticulum"},
    {"Sge", "Стрела"_cp, "Sagitta"},
    {"Scl", "Скульптор"_cp, "Sculptor"},
    {"Sct", "Щит"_cp, "Scutum"},
    {"Ser", "Змея"_cp, "Serpens"},
    {"Sex", "Секстан"_cp, "Sextans"},
    {"Del", "Дельфин"_cp, "Delphinus"},
    {"Dor", "Золотая Рыба"_cp, "Dorado"},
    {"Dra", "Дракон"_cp, "Draco"},
    {"Equ", "Малый Конь"_cp, "Equuleus"},
    {"Tel", "Телескоп"_cp, "Telescopium"},
    {"Tri", "Треугольник"_cp, "Triangulum"},
    {"TrA", "Южный Треугольник"_cp, "Triangul Australe"},
    {"Tuc", "Тукан"_cp, "Tucan"},
    {"Cet", "Кит"_cp, "Cetus"},
    {"Cha", "Хамелеон"_cp, "Chamaeleon"},
    {"Cir", "Циркуль"_cp, "Circinus"},
    {"Col", "Голубь"_cp, "Columba"},
    {"Com", "Волосы Вероники"_cp, "Coma Berenices"},
    {"CrA", "Южная Корона"_cp, "Corona Australis"},
    {"CrB", "Северная Корона"_cp, "Corona Borealis"},
    {"Crv", "Ворон"_cp, "Corvus"},
    {"Crt", "Чаша"_cp, "Crater"},
    {"Vel", "Паруса"_cp, "Velorum"},
    {"Cae", "Резец"_cp, "Caelum"},
    {"Cam", "Жираф"_cp, "Camelopardalis"},
    {"Ant", "Насос"_cp, "Antlia"},
    {"Ara", "Жертвенник"_cp, "Ara"},
    {"Aps", "Райская Птица"_cp, "Apus"},
    {"Vol", "Летучая Рыба"_cp, "Volans"},
    {"Vul", "Лисички"_cp, "Vulpecula"},
}};

// The match is exact, including case: "And" is found, "and" is not. The pointer refers to the
// constant table, so the caller must not free it, and must check for null.
const ConstellationName* FindConstellationName(std::string_view abbreviation) {
  for (const ConstellationName& entry : kConstellationNames)
    if (entry.abbreviation == abbreviation) return &entry;
  return nullptr;
}

}  // namespace zen
