// zenivard-cli frames, constellation, refraction, geodetic, geocentric: the frame chain of a moment and site,
// the constellation of a direction, the refraction of the program's atmosphere and the site ellipsoid.
#include <string>

#include "cli/CliCommon.h"
#include "cli/SiteCli.h"
#include "frames/Constellations.h"
#include "frames/EarthFigure.h"
#include "frames/FrameState.h"
#include "frames/Refraction.h"
#include "sites/Sites.h"

namespace zen::cli {
namespace {

constexpr long double kRadToArcsec = 206264.80624709635515647L;

void PrintMatrix(const char* name, const Mat3& m) {
  std::string text;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (!text.empty()) text += ' ';
      text += Fixed(m[i][j], 15);
    }
  PrintField(name, text);
}

int RunFrames(const CliArgs& args) {
  const Options options(args, {"site", "sites", "geodetic", "data-folder"});
  options.RequirePositional(1, "MOMENT");
  const long double jd = ParseMoment(options.Positional()[0]);
  const TSite site = SiteOfOptions(options);

  FrameState frames;
  ObserverFrames(frames, site, jd, kJ2000, 'S');
  PrintField("dpsi", Fixed(frames.nutation.dpsi * kRadToArcsec, 9));
  PrintField("deps", Fixed(frames.nutation.deps * kRadToArcsec, 9));
  PrintField("eps0", Fixed(frames.nutation.eps0 * kRadToArcsec, 9));
  PrintField("gast", Fixed(frames.gast, 12));
  PrintMatrix("precession", frames.precessionMatrix);
  PrintMatrix("nutation", frames.nutationMatrix);
  PrintMatrix("celestial-to-true", frames.celestialToTrueMatrix);
  PrintMatrix("earth-rotation", frames.earthRotationMatrix);
  PrintMatrix("horizon", frames.horizonMatrix);
  const Vec3& o = frames.observerPosition;
  PrintField("observer", Fixed(o.x, 6) + ' ' + Fixed(o.y, 6) + ' ' + Fixed(o.z, 6));
  PrintField("site", Fixed(site.Latitude, 9) + ' ' + Fixed(site.Longitude, 9) + ' ' + Fixed(site.Height, 3));
  return 0;
}

int RunConstellation(const CliArgs& args) {
  const Options options(args, {"epoch"});
  options.RequirePositional(2, "RA_HOURS DEC_DEGREES");
  const long double ra = ParseNumber(options.Positional()[0], "right ascension");
  const long double dec = ParseNumber(options.Positional()[1], "declination");
  if (dec < -90 || dec > 90)
    throw UsageError("bad declination '" + options.Positional()[1] + "': must be -90 to 90");
  const long double year = options.Value("epoch") ? ParseNumber(*options.Value("epoch"), "epoch") : 2000;
  const std::string_view abbreviation = ConstellationOf(ra * kPi / 12, dec * kDegToRad, year);
  PrintField("abbreviation", abbreviation);
  const ConstellationName* name = FindConstellationName(abbreviation);
  PrintField("russian", name ? name->russian : "");
  PrintField("latin", name ? name->latin : "");
  return 0;
}

int RunRefraction(const CliArgs& args) {
  const Options options(args, {});
  options.RequirePositional(1, "ELEVATION_DEGREES");
  const long double elevation = ParseNumberInRange(options.Positional()[0], "elevation", -90, 90);
  PrintField("refraction", Fixed(Refraction(elevation), 12));
  return 0;
}

int RunGeodetic(const CliArgs& args) {
  const Options options(args, {});
  options.RequirePositional(3, "X Y Z");
  const Vec3 p{ParseNumber(options.Positional()[0], "x"), ParseNumber(options.Positional()[1], "y"),
               ParseNumber(options.Positional()[2], "z")};
  const GeodeticPoint g = GeocentricToGeodetic(p);
  PrintField("latitude", Fixed(g.latitude, 10));
  PrintField("longitude", Fixed(g.longitude, 10));
  PrintField("height", Fixed(g.height, 6));
  return 0;
}

int RunGeocentric(const CliArgs& args) {
  const Options options(args, {});
  options.RequirePositional(3, "LAT LON HEIGHT");
  const long double lat = ParseNumber(options.Positional()[0], "latitude");
  const long double lon = ParseNumber(options.Positional()[1], "longitude");
  const long double height = ParseNumber(options.Positional()[2], "height");
  if (lat < -90 || lat > 90) throw UsageError("bad latitude '" + options.Positional()[0] + "': must be -90 to 90");
  const Vec3 p = GeodeticToGeocentric(height, lon, lat);
  PrintField("x", Fixed(p.x, 6));
  PrintField("y", Fixed(p.y, 6));
  PrintField("z", Fixed(p.z, 6));
  return 0;
}

const CliCommand framesCommand(
    "frames", "MOMENT [--site NUMBER] [--sites FILE] [--geodetic LAT,LON,HEIGHT] [--data-folder DIR]",
    "nutation, obliquity, apparent sidereal time and the frame matrices of a moment for a site (default the "
    "built-in site 1872; --site NUMBER reads statfirs.txt of the data folders unless --sites appends a site file, --geodetic takes a "
    "point in degrees and metres)",
    RunFrames);
const CliCommand constellationCommand("constellation", "RA_HOURS DEC_DEGREES [--epoch YEAR]",
                                      "the constellation of a direction: abbreviation, Russian and Latin name "
                                      "(epoch default 2000)",
                                      RunConstellation);
const CliCommand refractionCommand("refraction", "ELEVATION_DEGREES",
                                   "refraction in degrees of the program's atmosphere at a true elevation",
                                   RunRefraction);
const CliCommand geodeticCommand("geodetic", "X Y Z",
                                 "geodetic latitude, east longitude and height of an Earth-fixed point (metres; "
                                 "kilometres when less than 10^6 from the centre)",
                                 RunGeodetic);
const CliCommand geocentricCommand("geocentric", "LAT LON HEIGHT",
                                   "Earth-fixed x, y, z in metres of a geodetic point (degrees, metres)",
                                   RunGeocentric);

}  // namespace
}  // namespace zen::cli
