// The view from a satellite: the aiming point of a line of sight, the limb listing along the track and the
// objects of a chart field chosen with the mouse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frames/ChartProjection.h"
#include "frames/Site.h"
#include "frames/Vector.h"
#include "orbits/ElementSet.h"

namespace zen {

struct CatalogueState;
struct EphemerisState;
struct ChartObjectList;
class StarBuffer;

// Earth radius, flattening and the radius below which no scattering angle is given, km.
inline constexpr long double kAimEarthRadius = 6378.14L;
inline constexpr long double kAimFlattening = 0.003352813177896914406L;
inline constexpr long double kAimThresholdRadius = 6328.14L;
// Scattering angle of a line of sight that passes below the threshold radius.
inline constexpr long double kNoScatteringAngle = -100;

struct AimingPoint {
  long double longitude = 0;  // east, degrees, [0, 360)
  long double latitude = 0;   // geocentric, degrees
  long double height = 0;     // km above the surface R (1 - f sin^2 latitude)
  long double scatteringAngle = kNoScatteringAngle;  // degrees, [0, 180], or -100
};

// AimingPointOf: where a line of sight from a satellite passes nearest to the Earth's centre.
//   u        the line of sight from the satellite, orbital-frame axes, any length
//   e        the vector from the satellite to the Earth's centre, same axes, km
//   orbital  O, true of date to the orbital frame (rows transverse, normal, radial)
//   earth    E, true of date to Earth-fixed
//   scatter  compute the scattering angle: the angle at the surface point beneath the nearest point between the
//            directions to the satellite and to the object; -100 when the line passes below 6328.14 km
// Returns the Earth-fixed longitude, latitude and height of the nearest point (and the angle when asked).
AimingPoint AimingPointOf(const Vec3& u, const Vec3& e, const Mat3& orbital, const Mat3& earth, bool scatter);

// AzElText: appends a longitude-like angle as ddd mm ss.s, two blanks and a latitude-like one as sdd mm ss.s
// (degrees; the 59.999 roll-over of SplitAngleDMS). 123.5 and -5.25 give "123 30 00.0  -05 15 00.0".
void AzElText(std::string& text, long double first, long double second);

// The limb listing's inputs (the look-from satellite, its moment and the chart's stars and satellites).
struct LimbListingInput {
  TElementSet lookSatellite;
  TSite site;                      // the current site (frames are built for it in view 'L')
  long double moment = 0;          // UTC Julian date of the first block
  long double step = 0;            // days between blocks
  long double limit = 1;           // degrees, the field size
  float magnitudeLimit = 25;       // stars this faint or fainter are skipped
  const StarBuffer* stars = nullptr;  // the star buffer, stars 1 ... starCount
  int starCount = 0;
  const ElementListState* elements = nullptr;
};

// Number of blocks of the limb listing.
inline constexpr int kLimbBlockCount = 25;

// LimbListing: the limb listing after the element-set block already in lines: the heading line inserted before
// the last line present, the format lines, then 25 blocks at moment + k step.
// Model: frames of view 'L' by ObserverFrames (IAU 1976/1980, orbital frame of the look-from satellite), annual
// aberration of the stars with the Earth's velocity of each moment, bodies with light time.
void LimbListing(std::vector<std::string>& lines, const LimbListingInput& input, EphemerisState& ephemeris);

// The objects of a chosen field and the quantities their lines need.
struct FieldObjectsInput {
  const ChartObjectList* objects = nullptr;  // the chart as last drawn
  PixelRect rect;                            // left, right, top, bottom, chart pixels
  const StarBuffer* stars = nullptr;
  const ElementListState* elements = nullptr;
  long double moment = 0;                    // currentMoment (stars moved to it for their constellation)
  ChartProjection chart;                     // plot box and field half-sizes
  bool objectChosen = false;
  char chosenKind = ' ';
  std::int32_t chosenDesignator = 0;         // DesignatorCode of the chosen satellite
};

// Index at which the field lines are inserted: after the two site lines (mode 'R'), after the date line ('Q'; the
// index of a seven-line element-set block, which ComputeFieldResults finds afresh when the block is longer).
inline constexpr int kFieldIndexSite = 3;
inline constexpr int kFieldIndexSatellite = 8;

// InsertFieldObjects: every drawn chart entry strictly inside the rectangle, one line each inserted at index (so
// in the reverse order of the chart list), then the star, body and satellite counts and the size line, each
// inserted at index. Returns the number of object lines.
int InsertFieldObjects(std::vector<std::string>& lines, std::size_t index, const FieldObjectsInput& input);

// The star tail of the field lists and reports: "  " magnitude(6.3) "  * " Russian constellation name " " and the
// star's name when its FK5 number is one of the named stars. ra, dec J2000.0 radians.
std::string StarTail(float magV, std::int16_t fk5, long double ra, long double dec);

}  // namespace zen
