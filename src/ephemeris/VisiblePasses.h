// Visible passes of a whole element list over one site: every pass above a minimum elevation during which the
// satellite is sunlit and the site's sky is dark enough, with the moments, places and brightest magnitude of its
// visible part.
//
// The site's frames and the Sun depend on the moment alone, so they are computed once on a time grid of the
// interval (NightSky) and shared read-only by every satellite; a satellite then costs its orbit theory and a
// rotation per moment. Satellites are spread over a pool of threads; the list is the same for any number of them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ephemeris/PassSearch.h"
#include "frames/Site.h"
#include "frames/Topocentric.h"
#include "frames/Vector.h"
#include "orbits/ElementSet.h"
#include "solarsystem/Ephemeris.h"

namespace zen {

// Crossings and culminations are found to this (days: one millisecond), as the single-satellite search finds them.
inline constexpr long double kVisibleMomentTolerance = kPassMomentTolerance;

// Orbit classes of the filter: both, low (the pass search of a single satellite), high (IsHighOrbit).
enum class OrbitClassFilter { kAny, kLow, kHigh };

struct VisiblePassRequest {
  TSite site;
  long double start = 0;   // UTC JD
  long double finish = 0;  // UTC JD
  long double minElevation = 10;  // degrees
  bool twilight = false;          // twilight counts as dark sky (otherwise night only)
  bool refract = true;            // refraction added to elevations (as the pass list does)
  bool magnitudeLimited = false;  // keep only passes with a magnitude not above magnitudeLimit (unknown: dropped)
  float magnitudeLimit = 99;
  OrbitClassFilter orbitClass = OrbitClassFilter::kAny;
  // Name or catalogue-number pattern: '*' any run, '?' any one character, case of Latin letters ignored; empty:
  // every set. The name is compared without its padding blanks.
  std::string pattern;  // Windows-1251
  unsigned threads = 0;  // 0: UsableCores()
};

struct VisiblePass {
  int number = 0;  // the set's number in the list
  std::int32_t catalogue = 0;
  std::string name;  // Windows-1251, without padding blanks
  long double start = 0, culmination = 0, end = 0;  // UTC JD
  AzElPoint startPlace, culminationPlace, endPlace;  // degrees; the range (km) in .length
  float magnitude = 99;       // brightest of the visible part; 99 when the set gives no standard magnitude
  bool magnitudeEstimated = false;  // from an estimated standard magnitude (the radar cross-section)
  bool endsInShadow = false;  // the visible part ends when the satellite enters the Earth's shadow
  bool high = false;          // IsHighOrbit
};

// A moment interval [begin, end], UTC JD.
struct MomentSpan {
  long double begin = 0, end = 0;
};

// The moment-only part of every look over an interval: the equation of the equinoxes and the Sun (geocentric, true
// of date) on a grid, the site, and the spans of dark sky. Read-only once built; shared by threads.
class NightSky {
 public:
  // Built from the ephemeris (the Sun); without it every moment counts as dark and every satellite as lit.
  NightSky(EphemerisState* ephemeris, const TSite& site, long double start, long double finish, bool twilight,
           bool refract);

  long double Start() const { return start_; }
  long double Finish() const { return finish_; }
  bool HasSun() const { return hasSun_; }
  bool Refract() const { return refract_; }
  const TSite& Site() const { return site_; }
  // The site's Earth-fixed position, km.
  const Vec3& SitePosition() const { return sitePosition_; }
  // The spans of [start, finish] with the sky dark enough (night, or twilight too), to kVisibleMomentTolerance.
  const std::vector<MomentSpan>& DarkSpans() const { return dark_; }

  // Greenwich apparent sidereal time at t (radians): the mean time of the moment plus the interpolated equation of
  // the equinoxes.
  long double ApparentSiderealTime(long double t) const;
  // The geocentric Sun (km, true of date) at t, interpolated; zero without the ephemeris.
  Vec3 Sun(long double t) const;

 private:
  TSite site_;
  Vec3 sitePosition_;
  long double start_, finish_, gridStart_ = 0, gridStep_ = 0;
  bool hasSun_ = false, refract_ = true;
  std::vector<long double> equinoxes_, meanTimes_;
  std::vector<Vec3> sun_;
  std::vector<MomentSpan> dark_;
};

// A satellite seen from the site of a NightSky at t: the same look as the single-satellite pass list (one light-time
// correction, horizon frame north-west-zenith, refraction when it applies), with the shared sidereal time.
struct SkyLook {
  AzElPoint place;
  Vec3 fromObserver;  // km, true of date
  Vec3 position;      // geocentric at the retarded moment, km, true of date
  Vec3 observer;      // the site, km, true of date
};
SkyLook LookFromSky(const NightSky& sky, const TElementSet& set, const TOrbitTheory& theory, long double t);

// A pass above the minimum elevation, clipped to the interval: rise (or the start, when in progress), the highest
// point, set (or the finish).
struct AbovePass {
  long double rise = 0, culmination = 0, set = 0;
};

// AbovePasses: every pass of a satellite above eMin within [sky.Start(), sky.Finish()].
// A satellite whose orbital plane never comes within reach of the site's sky is not looked at. Far from the site
// the search strides by what the satellite's fastest angular motion allows before it could come within reach of
// the site's sky (no pass can be stepped over); near it, it samples every 0.01 period as the single-satellite
// search does (on an eccentric orbit in proportion to the square of the distance from the Earth's centre: an even
// step of the true anomaly), brackets each crossing and refines it to kVisibleMomentTolerance (BracketedCrossing); a sample maximum
// below eMin that may hide a top above it (MayTopBetween) is searched for the true maximum (a grazing pass is not
// lost). The culmination is the highest point, found by HighestPoint around the highest sample; these are the
// refinements of the single-satellite search (PassSearch.h).
//   filter  optional: whether a sample (moment, retarded geocentric position) may belong to a wanted pass; a pass
//           none of whose samples it accepts (from the one before its rise to the one after its set) is left out
//           before its moments are refined
using PassFilter = std::function<bool(long double t, const Vec3& position)>;
std::vector<AbovePass> AbovePasses(const NightSky& sky, const TElementSet& set, const TOrbitTheory& theory,
                                   long double eMin, const PassFilter& filter = {});

// SatelliteVisiblePasses: the visible parts of a satellite's passes: above eMin, within a dark-sky span, and not in
// the Earth's shadow (SatelliteShadowWithSun not 2; the penumbra counts as lit), each found to
// kVisibleMomentTolerance. The culmination of a part is its highest point; the magnitude the brightest
// SatelliteMagnitude along it.
std::vector<VisiblePass> SatelliteVisiblePasses(const NightSky& sky, const TElementSet& set,
                                                const TOrbitTheory& theory, long double eMin);

// PatternMatches: the glob pattern ('*', '?') against a name (Windows-1251) or a catalogue number.
bool PatternMatches(const std::string& pattern, const std::string& name, std::int32_t catalogue);

struct VisiblePassResult {
  std::vector<VisiblePass> passes;  // by start, then by set number
  std::string message;              // Windows-1251; empty when nothing needs saying
  // Sets passed over because they cannot be propagated at the start or the finish of the interval
  // (PropagationFault): none of their passes is listed.
  int unpropagated = 0;
};

// VisiblePasses: the visible passes of the element list over the request's site and interval, filtered and sorted
// by the start of visibility (ties by set number). Each satellite is computed alone on a pool of request.threads
// threads, so the list is the same for any number. The theory caches of the list are filled.
// An interval without dark sky gives no passes and the message "  нет тёмного неба" (no darkness); a finish
// before the start gives none and the message of a strange interval; an interval the planetary ephemeris file
// does not cover (a day's margin at each end) none and "  интервал вне файла эфемерид".
VisiblePassResult VisiblePasses(ElementListState& elements, EphemerisState* ephemeris,
                                const VisiblePassRequest& request);

// NightOf: the dark-sky span of the night that follows the local noon (mean solar time of the site's longitude) of
// the UTC date day, month, year: from the moment the sky turns dark (night; with twilight, the Sun's upper limb
// setting) to the moment it stops being so, searched up to the next local noon. An empty span (begin = end = that
// noon) when the sky never gets dark enough, without the ephemeris, or outside its span.
MomentSpan NightOf(EphemerisState& ephemeris, const TSite& site, int day, int month, int year, bool twilight,
                   bool refract);

// The local date whose night a moment belongs to: the moment's date in mean solar time of the longitude, counted
// from 6 h, so that the small hours belong to the night before.
void NightDateOf(long double moment, long double longitude, int& day, int& month, int& year);

// TonightRequest: the request of the night a moment belongs to (NightDateOf, NightOf) at a site, dark sky at
// night only, default filters. An interval of zero length when the night has no darkness.
VisiblePassRequest TonightRequest(EphemerisState& ephemeris, const TSite& site, long double moment, bool refract);

}  // namespace zen
