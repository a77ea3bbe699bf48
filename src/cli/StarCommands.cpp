// zenivard-cli stars: the catalogue stars of a field about a J2000.0 centre, from the bright list or the deep
// catalogue, as the chart takes them.
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/DataFolders.h"
#include "cli/CliCommon.h"
#include "cli/SiteCli.h"
#include "frames/FrameState.h"
#include "frames/Vector.h"
#include "sites/Sites.h"
#include "solarsystem/Ephemeris.h"
#include "stars/StarCatalogue.h"
#include "stars/StarPlace.h"
#include "text/Cp1251.h"

namespace zen::cli {
namespace {

// Bright-list and deep-catalogue field half-heights the program starts with.
constexpr long double kBrightFieldHalfHeight = 15.0L;
constexpr long double kDeepFieldHalfHeight = 1.5L;
constexpr char kDeepCatalogueFile[] = "TYC2bin.dat";

// An empty folder gives the bare name, which is relative to the current folder; adding a slash
// would point at the root instead. "data" and "data/" both give "data/TYC2bin.dat".
std::string JoinFolder(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : (folder.back() == '/' ? folder + name : folder + "/" + name);
}

// Opens the catalogues as the program does at start-up: in the folder given, or else in the current folder and
// then in data/.
std::string StartFrom(CatalogueState& state, const std::optional<std::string>& folder) {
  // Folders are tried in order and the first that starts is returned. When all fail, the error
  // quotes the earliest message that was not empty, so a later folder's failure does not hide the
  // one from the preferred folder.
  std::string firstMessage;
  for (const std::string& dataFolder : DataSearchFolders(folder)) {
    if (StartCatalogues(state, dataFolder)) return dataFolder;
    if (firstMessage.empty()) firstMessage = state.message;
  }
  throw std::runtime_error("no catalogues in " + (folder ? *folder + " or the other data folders" : std::string("the data folders")) +
                           (firstMessage.empty() ? std::string() : " (" + EnglishMessage(firstMessage) + ")"));
}

// Stars k with the same field and magnitude window as the regional query: near hemisphere, gnomonic coordinates
// within four half-widths and four half-heights.
bool InField(const StarRecord& s, const StarField& f) {
  const long double d0 = f.centreDec * kDegToRad, a0 = f.centreRa * kDegToRad;
  const long double d = s.DecDeg * kDegToRad, a = s.RaDeg * kDegToRad;
  // Cosine of the angle between star and centre. It must be positive because the gnomonic
  // projection sends a point and its opposite on the sphere to the same place in the plane;
  // without this test stars behind the centre would pass as field stars. The negated comparison
  // also turns away NaN.
  const long double cosDistance = std::sin(d) * std::sin(d0) + std::cos(d) * std::cos(d0) * std::cos(a - a0);
  if (!(cosDistance > 0)) return false;
  const PlanePoint p = Gnomonic(f.centreDec, f.centreRa, s.DecDeg, s.RaDeg);
  // The limits apply to tangent-plane coordinates, not to angles on the sky. With a half-height of
  // 15 the bound is 60 degrees, or 1.047 in the plane, which a star straight above the centre
  // reaches at about 46 degrees. Both magnitude ends are inclusive.
  return std::fabs(p.xi) * kRadToDeg < 4 * f.halfWidth && std::fabs(p.eta) * kRadToDeg < 4 * f.halfHeight &&
         f.magnitudeFloor <= s.MagV && s.MagV <= f.magnitudeLimit;
}

// The leading number k is the star's index in the state's buffer, not its position in the listing,
// so the numbers of bright stars can have gaps.
void PrintStar(int k, const StarRecord& s) {
  std::cout << k << ' ' << s.TycNumber << ' ' << s.TrcNumber << ' ' << s.HipNumber << ' ' << s.Fk5Number << ' '
            << Fixed(s.RaDeg, 7) << ' ' << Fixed(s.DecDeg, 7) << ' ' << Fixed(s.PmRa, 5) << ' ' << Fixed(s.PmDec, 5)
            << ' ' << Fixed(s.MagB, 3) << ' ' << Fixed(s.MagV, 3) << '\n';
}

// Says the catalogues' message once: it stays in the state until the next one.
void Warn(CatalogueState& state) {
  // Goes to the error stream, so the star lines on standard output stay clean for a reading
  // program. It is called after each catalogue step, before the next one can replace the message.
  if (!state.message.empty()) std::cerr << "zenivard-cli stars: " << EnglishMessage(state.message) << '\n';
  state.message.clear();
}

int RunStars(const CliArgs& args) {
  const Options options(args, {"ra", "dec", "half-height", "half-width", "catalogue", "magnitude-limit",
                               "magnitude-floor", "data-folder"});
  options.RequirePositional(0, "no positional arguments");
  const auto ra = options.Value("ra"), dec = options.Value("dec");
  if (!ra) throw UsageError("option --ra is required");
  if (!dec) throw UsageError("option --dec is required");

  StarField field;
  field.centreRa = ParseNumberInRange(*ra, "right ascension", 0, 360);
  // 360 is accepted as input but is the same direction as 0, so the field keeps its centre in the
  // range from 0 up to but not including 360.
  if (field.centreRa == 360) field.centreRa = 0;
  field.centreDec = ParseNumberInRange(*dec, "declination", -90, 90);
  const std::string catalogue = options.Value("catalogue").value_or("");
  // The name is checked only when the option was given; left out, the choice is made further down
  // from what could be opened.
  if (options.Value("catalogue") && catalogue != "bright" && catalogue != "deep")
    throw UsageError("bad catalogue '" + catalogue + "': expected bright or deep");
  if (auto v = options.Value("magnitude-limit"))
    field.magnitudeLimit = static_cast<float>(ParseNumberInRange(*v, "magnitude limit", -30, 30));
  if (auto v = options.Value("magnitude-floor"))
    field.magnitudeFloor = static_cast<float>(ParseNumberInRange(*v, "magnitude floor", -30, 30));
  // Kept optional because the default size depends on the catalogue in use, which is known only
  // after the catalogues have been opened.
  std::optional<long double> halfHeight, halfWidth;
  if (auto v = options.Value("half-height")) halfHeight = ParseNumberInRange(*v, "half-height", 0, 90, true);
  if (auto v = options.Value("half-width")) halfWidth = ParseNumberInRange(*v, "half-width", 0, 90, true);

  CatalogueState state;
  // Throws when no folder has catalogues, so everything below works on a started state. The folder
  // is kept as the fallback place to look for the deep catalogue.
  const std::string folder = StartFrom(state, options.Value("data-folder"));
  Warn(state);
  LoadBrightList(state);
  Warn(state);

  // As at start-up: the bright list serves when it is open, the deep catalogue otherwise; "deep" picks
  // TYC2bin.dat when the start-up catalogue is absent, as the "F" command does.
  bool useBright = catalogue.empty() ? state.brightListOpen : catalogue == "bright";
  // Reached only by an explicit "bright": the automatic choice takes the bright list just when it
  // is open.
  if (useBright && !state.brightListOpen) throw std::runtime_error("the bright list onlybrs.dat is not open");
  // The switch is tried only when the deep catalogue is wanted and not yet open, since the
  // conditions are evaluated left to right. On failure the reason is read from the state's
  // message.
  if (!useBright && !state.deepCatalogueOpen &&
      !SwitchDeepCatalogue(state, JoinFolder(state.catalogueFolder.empty() ? folder : state.catalogueFolder,
                                             kDeepCatalogueFile)))
    throw std::runtime_error(EnglishMessage(state.message));

  // The width follows the height, so --half-height 2 alone gives a half-width of 2 as well, and
  // with neither option the deep catalogue gets 1.5 by 1.5.
  field.halfHeight = halfHeight.value_or(useBright ? kBrightFieldHalfHeight : kDeepFieldHalfHeight);
  field.halfWidth = halfWidth.value_or(field.halfHeight);
  // Fills the buffer and gives the index of its last field star. The field must be complete by
  // now, as its sizes and magnitude limits are used here and again by InField.
  const int last = ChartStarField(state, field, useBright);
  Warn(state);
  if (state.starsOverwritten > 0)
    std::cerr << "zenivard-cli stars: the star buffer is full (" << kStarBufferCapacity << " stars, "
              << state.brightStarCount << " of them the bright list): " << state.starsOverwritten
              << " more stars of the field were written over its last entry\n";

  // Indices are gathered before printing because the count line comes ahead of the stars.
  std::vector<int> listed;
  // The bright list occupies entries 1 to brightStarCount whatever the field, so it has to be
  // filtered. Deep stars follow it and are already those of the field: with 100 bright stars and
  // last at 130, entries 101 to 130 are listed. When last equals brightStarCount the listing is
  // empty.
  if (useBright) {
    for (int k = 1; k <= state.brightStarCount; ++k)
      if (InField(state.stars[k], field)) listed.push_back(k);
  } else {
    for (int k = state.brightStarCount + 1; k <= last; ++k) listed.push_back(k);
  }
  PrintField("count", std::to_string(listed.size()));
  PrintField("fieldBrightest", Fixed(state.fieldBrightest, 3));
  PrintField("fieldFaintest", Fixed(state.fieldFaintest, 3));
  for (int k : listed) PrintStar(k, state.stars[k]);
  return 0;
}

// The apparent place of a star for a moment and site, as the chart draws it: true equator and equinox of date,
// then the site's horizon with refraction.
int RunStarApparent(const CliArgs& args) {
  const Options options(args, {"ra", "dec", "pmra", "pmdec", "site", "sites", "geodetic", "data-folder"});
  options.RequirePositional(1, "MOMENT");
  // All four are required, proper motions included, so a forgotten one is reported and not taken
  // as zero. This also makes the dereferences below valid.
  for (const char* name : {"ra", "dec", "pmra", "pmdec"})
    if (!options.Value(name)) throw UsageError("option --" + std::string(name) + " is required");
  StarRecord star;
  star.RaDeg = ParseNumberInRange(*options.Value("ra"), "right ascension", 0, 360);
  star.DecDeg = ParseNumberInRange(*options.Value("dec"), "declination", -90, 90);
  star.PmRa = ParseNumberInRange(*options.Value("pmra"), "proper motion in right ascension", -100, 100);
  star.PmDec = ParseNumberInRange(*options.Value("pmdec"), "proper motion in declination", -100, 100);
  const long double jd = ParseMoment(options.Positional()[0]);

  const TSite site = SiteOfOptions(options);

  FrameState frames;
  ObserverFrames(frames, site, jd, kJ2000, 'S');
  EphemerisState ephemeris;
  // The folders are set before OpenEphemeris, which gets nothing but this state to work from.
  ephemeris.dataFolders = DataFolders(options);
  OpenEphemeris(ephemeris);
  StarView view;
  // No test for a missing ephemeris comes before this: the command still gives a place, and its
  // "aberration" line tells whether that effect is included.
  SetStarViewMoment(view, ephemeris, jd);

  const Vec3 apparent = StarApparentDirection(star, frames, view);
  const Spherical of = CartToSphDeg(apparent);
  // Computed from the star again, not from the direction above. It includes refraction, so the
  // printed elevation is not a plain rotation of the printed ra and dec into the horizon.
  const StarSkyPlace place = StarPlaceOf(star, frames, view);
  PrintField("site", std::to_string(site.Number) + ' ' + site.Name);
  PrintField("aberration", view.aberration ? "on" : "off");
  PrintField("direction", Fixed(apparent.x, 12) + ' ' + Fixed(apparent.y, 12) + ' ' + Fixed(apparent.z, 12));
  PrintField("ra", Fixed(of.longitude, 7));
  PrintField("dec", Fixed(of.latitude, 7));
  PrintField("azimuth", Fixed(place.azimuth, 7));
  PrintField("elevation", Fixed(place.elevation, 7));
  return 0;
}

// Option names stand both in this usage text and in the Options list of RunStarApparent; a new
// option has to be added to both.
const CliCommand starApparentCommand(
    "star-apparent", "--ra DEG --dec DEG --pmra AS --pmdec AS MOMENT [--site NUMBER] [--sites FILE] [--geodetic LAT,LON,HEIGHT] [--data-folder DIR]",
    "apparent direction of a J2000.0 star (proper motions in arcseconds per year, pmra times cos dec) in the true "
    "equator of date, and its azimuth and elevation (refraction included) at a site; aberration needs the planetary "
    "ephemeris file",
    RunStarApparent);

const CliCommand starsCommand(
    "stars",
    "--ra DEG --dec DEG [--half-height DEG] [--half-width DEG] [--catalogue bright|deep] [--magnitude-limit M] "
    "[--magnitude-floor M] [--data-folder DIR]",
    "catalogue stars of the field about a J2000.0 centre (bright list, or the deep catalogue TYC2bin.dat)",
    RunStars);

}  // namespace
}  // namespace zen::cli
