// zenivard-cli ephemeris-info, body, bodies, shadow: the planetary ephemeris file, the bodies it holds, the bodies
// seen from a site and the Earth's shadow.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

#include "cli/CliCommon.h"
#include "cli/SiteCli.h"
#include "frames/ChartObject.h"
#include "frames/EarthFigure.h"
#include "frames/FrameState.h"
#include "sites/Sites.h"
#include "solarsystem/BodyPlace.h"
#include "solarsystem/BodyTable.h"
#include "solarsystem/EarthShadow.h"
#include "solarsystem/Ephemeris.h"
#include "text/Cp1251.h"
#include "time/TimeScales.h"

namespace zen::cli {
namespace {

// The ephemeris as the program finds it: the working folder first, then the data folder (--data-folder, default
// data/). Why a file found was refused goes to stderr.
EphemerisState OpenForCli(const Options& options) {
  EphemerisState state;
  state.dataFolders = DataFolders(options);
  OpenEphemeris(state);
  if (!state.message.empty()) std::cerr << state.message << '\n';
  return state;
}

std::string NoFileText(const EphemerisState& state) {
  std::string folders;
  for (const std::string& f : state.dataFolders) folders += " or " + f + "/";
  return "no planetary ephemeris file (EphTheoL.dat, EphemAll.jpl, Ephem11.jpl) in the current folder" + folders;
}

int RunEphemerisInfo(const CliArgs& args) {
  const Options options(args, {"data-folder"});
  options.RequirePositional(0, "");
  const EphemerisState state = OpenForCli(options);
  if (!state.ephemerisAvailable) {
    std::cerr << NoFileText(state) << '\n';
    return 1;
  }
  PrintField("file", state.fileName);
  PrintField("first", Fixed(state.startDate, 6));
  PrintField("last", Fixed(state.endDate, 6));
  PrintField("records", std::to_string(state.lastRecord + 1));
  return 0;
}

// BODY: 1-11, the name the program shows or its English name, any case for the English names.
int ParseBody(const std::string& text) {
  static const char* const english[kBodyCount] = {"mercury", "venus",   "earth", "mars", "jupiter", "saturn",
                                                  "uranus",  "neptune", "pluto", "moon", "sun"};
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int body = 1; body <= kBodyCount; ++body)
    if (lower == english[body - 1] || text == Cp1251ToUtf8(BodyName(body))) return body;
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos)
    return static_cast<int>(ParseInteger(text, "body number", 1, kBodyCount));
  throw UsageError("bad body '" + text + "': a number 1-11 or a name (Mercury ... Sun, Меркурий ... Солнце)");
}

std::string Triple(const Vec3& v) { return Fixed(v.x, 6) + ' ' + Fixed(v.y, 6) + ' ' + Fixed(v.z, 6); }

int RunBody(const CliArgs& args) {
  const Options options(args, {"data-folder"});
  options.RequirePositional(2, "BODY TDB_JD");
  const int body = ParseBody(options.Positional()[0]);
  const long double jd = ParseNumber(options.Positional()[1], "TDB Julian date");
  EphemerisState state = OpenForCli(options);
  if (!state.ephemerisAvailable) {
    std::cerr << NoFileText(state) << '\n';
    return 1;
  }
  const BodyState s = EphemerisBody(state, body, jd);
  if (!state.ephemerisRecordOk) {
    std::cerr << "no bodies at TDB JD " << Fixed(jd, 6) << ": " << EphemerisRefusalText(state, jd) << '\n';
    return 1;
  }
  PrintField("body", std::to_string(body) + ' ' + BodyName(body));
  PrintField("position", Triple(s.position));
  PrintField("velocity", Triple(s.velocity));
  return 0;
}

int RunBodies(const CliArgs& args) {
  const Options options(args, {"site", "sites", "geodetic", "refraction", "data-folder"});
  options.RequirePositional(1, "MOMENT");
  const long double moment = ParseMoment(options.Positional()[0]);
  const bool refractionOn = options.Value("refraction") ? ParseOnOff(*options.Value("refraction"), "refraction")
                                                        : true;
  const TSite site = SiteOfOptions(options);
  EphemerisState ephemeris = OpenForCli(options);
  if (!ephemeris.ephemerisAvailable) std::cerr << NoFileText(ephemeris) << '\n';

  FrameState frames;
  ObserverFrames(frames, site, moment, kJ2000, 'S');
  BodySky sky;
  sky.currentMoment = moment;
  sky.refractionOn = refractionOn;
  ChartObjectList list;
  const int count = ephemeris.ephemerisAvailable ? ComputeBodies(list, ephemeris, frames, sky) : 0;
  if (ephemeris.ephemerisAvailable && count == 0)
    std::cerr << "no bodies at " << Fixed(moment, 6) << ": " << EphemerisRefusalText(ephemeris, UtcToTT(moment).jd)
              << '\n';
  std::vector<const ChartObject*> bodies;
  for (int i = 0; i < count; ++i) bodies.push_back(&list.objects[static_cast<std::size_t>(i)]);
  std::sort(bodies.begin(), bodies.end(), [](const ChartObject* a, const ChartObject* b) { return a->number < b->number; });
  for (const ChartObject* b : bodies)
    PrintLine(std::to_string(b->number) + ' ' + b->name + ' ' + Fixed(b->azimuth, 6) + ' ' + Fixed(b->elevation, 6) +
              ' ' + Fixed(b->distance, 3) + ' ' + Fixed(b->phase, 3) + ' ' + Fixed(b->magnitude, 3) + ' ' +
              std::to_string(b->state));
  const SunStateResult sun = SunStateForChart(ephemeris, frames, site, moment, refractionOn);
  PrintLine(std::string("sun-state ") + sun.state + (sun.ok ? ' ' + Fixed(sun.elevation, 6) : std::string()));
  return 0;
}

int RunShadow(const CliArgs& args) {
  const Options options(args, {"data-folder"});
  options.RequirePositional(4, "X Y Z MOMENT");
  const Vec3 satellite{ParseNumber(options.Positional()[0], "x"), ParseNumber(options.Positional()[1], "y"),
                       ParseNumber(options.Positional()[2], "z")};
  const long double moment = ParseMoment(options.Positional()[3]);
  EphemerisState ephemeris = OpenForCli(options);
  if (!ephemeris.ephemerisAvailable) std::cerr << NoFileText(ephemeris) << '\n';
  FrameState frames;
  const CelestialMatrices c = CelestialFrames(frames, moment, kJ2000);
  const std::uint8_t state = SatelliteShadow(ephemeris, satellite, moment, c.celestialToTrue);
  if (ephemeris.ephemerisAvailable && !ephemeris.ephemerisRecordOk)
    std::cerr << "no Sun at " << Fixed(moment, 6) << ": " << EphemerisRefusalText(ephemeris, UtcToTT(moment).jd)
              << "; taken as lit\n";
  PrintField("shadow", std::to_string(state));
  return 0;
}

const CliCommand ephemerisInfoCommand("ephemeris-info", "[--data-folder DIR]",
                                      "the planetary ephemeris file found, its first and last TDB date and records",
                                      RunEphemerisInfo);
const CliCommand bodyCommand("body", "BODY TDB_JD [--data-folder DIR]",
                             "position (km) and velocity (km/day) of a body from the ephemeris file, J2000.0; "
                             "3 is the Earth-Moon barycentre, 10 the geocentric Moon",
                             RunBody);
const CliCommand bodiesCommand(
    "bodies", "MOMENT [--site NUMBER] [--sites FILE] [--geodetic LAT,LON,HEIGHT] [--refraction on|off] [--data-folder DIR]",
    "the Sun, the Moon and the planets from a site: number, name, azimuth, elevation, distance, illuminated "
    "fraction, magnitude, eclipse state; then the day/twilight/night state and the Sun's elevation",
    RunBodies);
const CliCommand shadowCommand("shadow", "X Y Z MOMENT [--data-folder DIR]",
                               "the Earth's shadow at a geocentric true-of-date point (km): 0 lit, 1 penumbra, "
                               "2 shadow",
                               RunShadow);

}  // namespace
}  // namespace zen::cli
