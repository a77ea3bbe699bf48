// zenivard-cli elements, propagate, fit: element files, satellite positions and the state-vector fit.
#include <cmath>
#include <iostream>
#include <memory>
#include <sys/stat.h>

#include <filesystem>

#include "cli/CliCommon.h"
#include "cli/ElementCli.h"
#include "cli/RecordFormat.h"
#include "cli/SiteCli.h"
#include "frames/FrameState.h"
#include "frames/Topocentric.h"
#include "orbits/ElementReaders.h"
#include "orbits/ElementsFromState.h"
#include "orbits/SatellitePosition.h"
#include "orbits/SatelliteVisibility.h"
#include "orbits/TheoryComparison.h"
#include "sites/Sites.h"
#include "solarsystem/BodyPlace.h"
#include "solarsystem/EarthShadow.h"
#include "solarsystem/Ephemeris.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/TimeScales.h"

namespace zen::cli {
namespace {

std::string VectorText(const Vec3& v) { return Fixed(v.x, 6) + ' ' + Fixed(v.y, 6) + ' ' + Fixed(v.z, 6); }

std::string SetLine(int number, const TElementSet& s) {
  return std::to_string(number) + ' ' + std::to_string(s.CatalogueNumber) + ' ' + std::to_string(s.DesignatorCode) +
         " \"" + TrimmedName(s.Name) + "\" " + Fixed(s.Magnitude, 2) + ' ' + Fixed(s.Epoch, 8) + ' ' +
         Fixed(s.ArgPerigee, 6) + ' ' + Fixed(s.Node, 6) + ' ' + Fixed(s.Inclination, 6) + ' ' +
         Fixed(s.Eccentricity, 8) + ' ' + Fixed(s.MeanAnomaly, 6) + ' ' + Fixed(s.MeanMotion, 8) + ' ' +
         Fixed(s.MeanMotionRate, 10);
}

int RunElements(const CliArgs& args) {
  const Options options(args, {});
  options.RequirePositional(1, "FILE");
  char kind = 'Z';
  const auto state = LoadElements(options.Positional()[0], &kind);
  PrintField("kind", ElementFormatName(kind));
  PrintField("count", std::to_string(state->ElementCount));
  for (int i = 1; i <= state->ElementCount; ++i) PrintLine(SetLine(i, ElementAt(*state, i)));
  return 0;
}

int RunPropagate(const CliArgs& args) {
  const Options options(args, {"theory"}, {"velocity"});
  options.RequirePositional(3, "FILE SEL MOMENT");
  char kind = 'Z';
  const auto state = LoadElements(options.Positional()[0], &kind, TheoryOption(options));
  const int number = SelectSatellite(*state, options.Positional()[1]);
  const long double t = ParseMoment(options.Positional()[2]);
  const TElementSet& set = ElementAt(*state, number);
  WarnAgedSet(set, t, t);
  if (SaidCannotPropagate(set, ElementTheory(*state, number), t)) return 1;
  PrintField("satellite", std::to_string(number) + " \"" + TrimmedName(set.Name) + '"');
  if (options.Flag("velocity")) {
    const SatelliteStateVector sv = SatelliteState(set, ElementTheory(*state, number), t);
    PrintField("position", VectorText(sv.position));
    PrintField("velocity", VectorText(sv.velocity));
  } else {
    PrintField("position", VectorText(SatellitePosition(set, ElementTheory(*state, number), t)));
  }
  return 0;
}

int RunFit(const CliArgs& args) {
  const Options options(args, {});
  options.RequirePositional(7, "X Y Z VX VY VZ MOMENT");
  const auto& p = options.Positional();
  const Vec3 position{ParseNumber(p[0], "X"), ParseNumber(p[1], "Y"), ParseNumber(p[2], "Z")};
  const Vec3 velocity{ParseNumber(p[3], "VX"), ParseNumber(p[4], "VY"), ParseNumber(p[5], "VZ")};
  const long double t = ParseMoment(p[6]);
  TElementSet set;
  ResetElementSet(set);
  if (!ElementsFromState(position, velocity, t, set))
    throw UsageError("state vector " + Quoted(p[0] + ' ' + p[1] + ' ' + p[2] + ' ' + p[3] + ' ' + p[4] + ' ' + p[5]) +
                     " gives no bound orbit");
  PrintField("epoch", Fixed(set.Epoch, 8));
  PrintField("argperigee", Fixed(set.ArgPerigee, 8));
  PrintField("node", Fixed(set.Node, 8));
  PrintField("inclination", Fixed(set.Inclination, 8));
  PrintField("eccentricity", Fixed(set.Eccentricity, 10));
  PrintField("meananomaly", Fixed(set.MeanAnomaly, 8));
  PrintField("meanmotion", Fixed(set.MeanMotion, 10));
  return 0;
}

int RunLook(const CliArgs& args) {
  const Options options(args, {"site", "sites", "geodetic", "refraction", "data-folder", "format", "theory"});
  options.RequirePositional(3, "FILE SEL MOMENT");
  const OutputFormat format = FormatOption(options);
  char kind = 'Z';
  const auto state = LoadElements(options.Positional()[0], &kind, TheoryOption(options));
  const int number = SelectSatellite(*state, options.Positional()[1]);
  const long double t = ParseMoment(options.Positional()[2]);
  const bool refractionOn =
      options.Value("refraction") ? ParseOnOff(*options.Value("refraction"), "refraction") : true;
  const TSite site = SiteOfOptions(options);
  EphemerisState ephemeris;
  ephemeris.dataFolders = DataFolders(options);
  OpenEphemeris(ephemeris);
  if (!ephemeris.ephemerisAvailable)
    std::cerr << "no planetary ephemeris file: illumination taken as lit (0), the sky as night (N)\n";

  const TElementSet& set = ElementAt(*state, number);
  WarnAgedSet(set, t, t);
  if (SaidCannotPropagate(set, ElementTheory(*state, number), t)) return 1;
  FrameState frames;
  const HorizonAndPosition hp = SatelliteHorizonAndPosition(frames, set, site, t);
  const AzElPoint place = HorizonToAzEl(hp.horizon, RefractionApplies(refractionOn, 'S'));
  const std::uint8_t illumination = SatelliteShadow(ephemeris, hp.position, t, frames.celestialToTrueMatrix);
  const SunStateResult sun = SunStateForChart(ephemeris, frames, site, t, refractionOn);
  if (ephemeris.ephemerisAvailable && !sun.ok)
    std::cerr << "no Sun at " << Fixed(t, 6) << ": " << EphemerisRefusalText(ephemeris, UtcToTT(t).jd) << '\n';
  if (format != OutputFormat::kText) {
    RecordTable table;
    table.columns = {"number", "catalogue", "name", "moment", "azimuth", "elevation", "range_km", "illumination",
                     "sky"};
    table.rows.push_back({Field{static_cast<long long>(number)}, Field{static_cast<long long>(set.CatalogueNumber)},
                          Field{Cp1251ToUtf8(TrimmedName(set.Name))}, Field{IsoMoment(t)},
                          Field{Decimal{place.azimuth, 6}}, Field{Decimal{place.elevation, 6}},
                          Field{Decimal{place.length, 3}}, Field{static_cast<long long>(illumination)},
                          Field{std::string(1, sun.state)}});
    WriteRecords(std::cout, table, format);
    return 0;
  }
  PrintField("satellite", std::to_string(number) + " \"" + TrimmedName(set.Name) + '"');
  PrintField("azimuth", Fixed(place.azimuth, 6));
  PrintField("elevation", Fixed(place.elevation, 6));
  PrintField("range", Fixed(place.length, 3));
  PrintField("illumination", std::to_string(illumination));
  PrintField("sky", std::string(1, sun.state));
  return 0;
}

// Steps of compare-theories at most, so that a mistyped interval does not print for ever.
constexpr long long kMostComparisonSteps = 1000000;

int RunCompareTheories(const CliArgs& args) {
  const Options options(args, {"start", "days", "step"});
  options.RequirePositional(2, "FILE SEL");
  const auto state = LoadElements(options.Positional()[0]);
  const int number = SelectSatellite(*state, options.Positional()[1]);
  const TElementSet& set = ElementAt(*state, number);
  if (!set.Sgp4Elements)
    throw UsageError("satellite " + Quoted(options.Positional()[1]) +
                     " has no SGP4 mean elements (a state-vector or nodal set): only the program's theory applies");
  if (!options.Value("start")) throw UsageError("--start MOMENT is required");
  if (!options.Value("days")) throw UsageError("--days D is required");
  const long double start = ParseMoment(*options.Value("start"));
  const long double days = ParseNumber(*options.Value("days"), "days");
  if (days < 0) throw UsageError("days " + Quoted(*options.Value("days")) + " is negative");
  long double step = 3600;
  if (options.Value("step")) {
    step = ParseNumber(*options.Value("step"), "step");
    if (!(step > 0)) throw UsageError("step " + Quoted(*options.Value("step")) + " must be above 0 seconds");
  }
  const long double steps = std::floor(days * 86400 / step + 1e-9L);
  if (steps > kMostComparisonSteps)
    throw UsageError("days " + Quoted(*options.Value("days")) + " with step " + Quoted(Fixed(step, 3)) +
                     " make more than " + std::to_string(kMostComparisonSteps) + " steps");
  const TheoryPair pair = MakeTheoryPair(set);
  PrintField("satellite", std::to_string(number) + " \"" + TrimmedName(set.Name) + '"');
  PrintField("epoch", Fixed(set.Epoch, 8));
  PrintLine("# moment (UTC JD), date and time, distance sgp4 - fixed-centres (km), its radial, along-track and "
            "cross-track parts (km)");
  for (long long k = 0; k <= static_cast<long long>(steps); ++k) {
    const long double t = start + k * step / 86400;
    const TheoryDifference d = CompareTheoriesAt(pair, t);
    std::string line = Fixed(t, 8) + "  " + DateTimeText(t) + "  ";
    if (d.defined)
      line += Fixed(d.distance, 3) + ' ' + Fixed(d.radial, 3) + ' ' + Fixed(d.along, 3) + ' ' + Fixed(d.cross, 3);
    else
      line += "undefined";
    PrintLine(line);
  }
  return 0;
}

const CliCommand elementsCommand("elements", "FILE", "kind, count and every element set of an element file",
                                 RunElements);
const CliCommand propagateCommand("propagate", std::string("FILE SEL MOMENT [--velocity] ") + kTheorySynopsis,
                                  "satellite position (km) and velocity (km/s), true equator of date; SEL is a "
                                  "catalogue number, an exact name or #k; two-line and OMM sets are propagated by "
                                  "SGP4/SDP4 unless --theory fixed-centres",
                                  RunPropagate);
const CliCommand lookCommand("look",
                             std::string("FILE SEL MOMENT [--site NUMBER] [--sites FILE] [--geodetic LAT,LON,HEIGHT] [--refraction on|off] [--data-folder DIR] "
                                         "[--format text|csv|json] ") +
                                 kTheorySynopsis,
                             "azimuth, elevation, range of a satellite from a site, its illumination (0 lit, 1 "
                             "penumbra, 2 shadow) and the site's sky (D day, T twilight, N night)",
                             RunLook);
const CliCommand compareTheoriesCommand(
    "compare-theories", "FILE SEL --start MOMENT --days D [--step SECONDS]",
    "the distance between the SGP4/SDP4 and the program's theory for a two-line or OMM set at steps (default one "
    "hour), with its radial, along-track and cross-track parts (km)",
    RunCompareTheories);
const CliCommand fitCommand("fit", "X Y Z VX VY VZ MOMENT",
                            "element set of a true-of-date state vector (km, km/s)", RunFit);

}  // namespace
}  // namespace zen::cli
