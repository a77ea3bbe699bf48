// zenivard-cli elements, propagate, fit: element files, satellite positions and the state-vector fit.
#include <iostream>
#include <memory>
#include <sys/stat.h>

#include <filesystem>

#include "cli/CliCommon.h"
#include "solarsystem/Ephemeris.h"
#include "time/TimeScales.h"
#include "cli/ElementCli.h"
#include "cli/SiteCli.h"
#include "frames/FrameState.h"
#include "frames/Topocentric.h"
#include "orbits/SatelliteVisibility.h"
#include "sites/Sites.h"
#include "solarsystem/BodyPlace.h"
#include "solarsystem/EarthShadow.h"
#include "orbits/ElementReaders.h"
#include "orbits/ElementsFromState.h"
#include "orbits/SatellitePosition.h"
#include "text/Cp1251.h"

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
  PrintField("kind", std::string(1, kind));
  PrintField("count", std::to_string(state->ElementCount));
  for (int i = 1; i <= state->ElementCount; ++i) PrintLine(SetLine(i, ElementAt(*state, i)));
  return 0;
}

int RunPropagate(const CliArgs& args) {
  const Options options(args, {}, {"velocity"});
  options.RequirePositional(3, "FILE SEL MOMENT");
  char kind = 'Z';
  const auto state = LoadElements(options.Positional()[0], &kind);
  const int number = SelectSatellite(*state, options.Positional()[1]);
  const long double t = ParseMoment(options.Positional()[2]);
  const TElementSet& set = ElementAt(*state, number);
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

// The site of --site NUMBER from data/statfirs.txt (or statfirs.txt), else the built-in site.
TSite LookSite(const Options& options) {
  SiteList list = DefaultSiteList();
  const auto number = options.Value("site");
  if (!number) return list[1];
  for (const char* path : {"data/statfirs.txt", "statfirs.txt"})
    if (std::filesystem::is_regular_file(path)) {
      AppendSiteFile(list, path);
      break;
    }
  return SiteByNumber(list, *number);
}

int RunLook(const CliArgs& args) {
  const Options options(args, {"site", "refraction", "data-folder"});
  options.RequirePositional(3, "FILE SEL MOMENT");
  char kind = 'Z';
  const auto state = LoadElements(options.Positional()[0], &kind);
  const int number = SelectSatellite(*state, options.Positional()[1]);
  const long double t = ParseMoment(options.Positional()[2]);
  const bool refractionOn =
      options.Value("refraction") ? ParseOnOff(*options.Value("refraction"), "refraction") : true;
  const TSite site = LookSite(options);
  EphemerisState ephemeris;
  ephemeris.dataFolders = {options.Value("data-folder").value_or("data")};
  OpenEphemeris(ephemeris);
  if (!ephemeris.ephemerisAvailable)
    std::cerr << "no planetary ephemeris file: illumination taken as lit (0), the sky as night (N)\n";

  const TElementSet& set = ElementAt(*state, number);
  FrameState frames;
  const HorizonAndPosition hp = SatelliteHorizonAndPosition(frames, set, site, t);
  const AzElPoint place = HorizonToAzEl(hp.horizon, RefractionApplies(refractionOn, 'S'));
  const std::uint8_t illumination = SatelliteShadow(ephemeris, hp.position, t, frames.celestialToTrueMatrix);
  const SunStateResult sun = SunStateForChart(ephemeris, frames, site, t, refractionOn);
  if (ephemeris.ephemerisAvailable && !sun.ok)
    std::cerr << "no Sun at " << Fixed(t, 6) << ": " << EphemerisRefusalText(ephemeris, UtcToTT(t).jd) << '\n';
  PrintField("satellite", std::to_string(number) + " \"" + TrimmedName(set.Name) + '"');
  PrintField("azimuth", Fixed(place.azimuth, 6));
  PrintField("elevation", Fixed(place.elevation, 6));
  PrintField("range", Fixed(place.length, 3));
  PrintField("illumination", std::to_string(illumination));
  PrintField("sky", std::string(1, sun.state));
  return 0;
}

const CliCommand elementsCommand("elements", "FILE", "kind, count and every element set of an element file",
                                 RunElements);
const CliCommand propagateCommand("propagate", "FILE SEL MOMENT [--velocity]",
                                  "satellite position (km) and velocity (km/s), true equator of date; SEL is a "
                                  "catalogue number, an exact name or #k",
                                  RunPropagate);
const CliCommand lookCommand("look", "FILE SEL MOMENT [--site NUMBER] [--refraction on|off] [--data-folder DIR]",
                             "azimuth, elevation, range of a satellite from a site, its illumination (0 lit, 1 "
                             "penumbra, 2 shadow) and the site's sky (D day, T twilight, N night)",
                             RunLook);
const CliCommand fitCommand("fit", "X Y Z VX VY VZ MOMENT",
                            "element set of a true-of-date state vector (km, km/s)", RunFit);

}  // namespace
}  // namespace zen::cli
