// Satellite-object events: the moments at which a body or another satellite, seen from a satellite, sets behind
// the Earth's limb and rises from it again, the tables of the line of sight around them, and the view block that
// heads the listing of a field seen from a satellite.
#pragma once

#include <string>
#include <vector>

#include "frames/Vector.h"
#include "orbits/ElementSet.h"
#include "solarsystem/Ephemeris.h"

namespace zen {

struct ChartObjectList;
struct FrameState;

// One occultation: the set and rise moments and the geocentric latitude of the point P at each.
struct EventRecord {
  long double setMoment = 0;     // UTC Julian date
  long double riseMoment = 0;    // UTC Julian date
  long double setLatitude = 0;   // degrees
  long double riseLatitude = 0;  // degrees
};

// What an event search needs of the ephemeris request.
struct EventRequest {
  TElementSet satellite;       // the observing satellite
  TElementSet otherSatellite;  // the observed satellite (observedKind 'S')
  char observedKind = 'P';     // 'P' a solar-system body, 'S' a satellite
  int observedBody = 11;       // 1-11 (observedKind 'P')
  long double period = 0;      // days, the observing satellite's period
  long double start = 0, finish = 0;  // UTC Julian dates
  long double step = 0;        // days, the table step
  long double limit = 0;       // km, the largest |height of P| printed
  bool visibility = false;     // each table holds only its event moment
};

// The line of sight of one moment as the last height computation left it.
struct SightLine {
  TElementSet satellite, otherSatellite;
  TOrbitTheory satelliteTheory, otherTheory;
  char observedKind = 'P';
  int observedBody = 11;
  Vec3 p;                        // foot of the perpendicular from the Earth's centre, km, true of date
  Vec3 sight;                    // L = B - S, km, true of date
  long double diameter = 0;      // projected diameter of the body, km
  long double sinLatitude = 0;   // sin of P's geocentric latitude
  bool recomputed = false;       // the last call recomputed P (the Earth stands in the way)
  // The moment's own frames and positions, private to the search.
  Mat3 celestialToTrue, earthRotation;
  Vec3 satellitePosition, objectPosition;
  bool objectKnown = false;      // the object's position could be computed (a body needs the ephemeris)
};

// Mean equatorial radius and flattening of the surface the heights are measured from.
inline constexpr long double kLimbEarthRadius = 6378.14L;
inline constexpr long double kLimbFlattening = 0.003352813177896914406L;

// MakeSightLine: the search state of a request (theory states of both satellites).
SightLine MakeSightLine(const EventRequest& request);

// HeightOfP: height above the Earth's surface of the point P of the line of sight at t.
//   line  the search state; on return it holds the moment's frames, S, B and L, and, when the object lies beyond
//         the Earth's centre along the line of sight, the new P, projected diameter and sin of P's latitude
//   t     UTC Julian date
// Returns |P| - R (1 - f sin^2 phi) km; the satellite's distance from the centre when the Earth is not in the way
// (or when the body's position is unknown), P keeping its previous value.
// Frames: IAU 1976 precession, IAU 1980 nutation, Earth rotation by apparent sidereal time (CelestialFrames).
long double HeightOfP(SightLine& line, EphemerisState& ephemeris, long double t);

// SearchEvents: every complete set-and-rise pair between the request's start and finish, in the order found.
// A refinement that misses the limb by more than 1 km ends the search.
std::vector<EventRecord> SearchEvents(const EventRequest& request, EphemerisState& ephemeris);

// The heading lines of the event listing (Windows-1251).
std::vector<std::string> EventHeaderLines();

// EventLine: the table line at t into text. False, text empty, when |height| exceeds the limit or when P was not
// recomputed for t (the Earth not in the way, whatever the limit): such moments print nothing.
bool EventLine(SightLine& line, EphemerisState& ephemeris, long double t, long double limit, std::string& text);

// The text of an event computation: the heading lines, then for each record its duration line and its two tables.
struct EventListing {
  std::vector<std::string> lines;
  std::vector<EventRecord> records;
  int lineCount = 0;  // the number of events printed
};

// ComputeEvents: searches the events of the request and prints them.
EventListing ComputeEvents(const EventRequest& request, EphemerisState& ephemeris);

// The look-from satellite's quantities the view block reads from the chart.
struct ViewBlockInput {
  TElementSet satellite;            // the look-from satellite
  long double moment = 0;           // UTC Julian date
  std::string sunElevationText;     // the chart header's Sun-elevation text (Windows-1251)
  const ChartObjectList* objects = nullptr;  // the chart as last drawn (orbital frame of the view)
  // The view-'L' quantities of the chart (LookGeometry): the Earth's centre from the satellite in the chart frame,
  // the Earth's angular radius (degrees) and the distance to the limb (km).
  Vec3 nadirInChart;
  long double limbAngle = 90;
  long double limbDistance = 0;
  const FrameState* frames = nullptr;        // horizonMatrix and earthRotationMatrix of the view
};

// ViewBlockLines: the view block that heads the field listing seen from a satellite.
std::vector<std::string> ViewBlockLines(const ViewBlockInput& input);

}  // namespace zen
