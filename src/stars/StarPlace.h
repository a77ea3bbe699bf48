// Where a catalogue star stands for the chart: its apparent direction of date, its azimuth and elevation at the
// site, whether the chart can show it, the chart centred on a star, and the field refilled for the chart centre.
#pragma once

#include "frames/FrameState.h"
#include "frames/Refraction.h"
#include "frames/Vector.h"
#include "solarsystem/Ephemeris.h"
#include "stars/StarCatalogue.h"

namespace zen {

// What the star routines take from the chart of one moment: the moment, the Earth's velocity for aberration, the
// chart centre and the view.
struct StarView {
  long double moment = 0;      // UTC Julian date (currentMoment)
  bool aberration = false;     // the ephemeris answered for the moment: earthVelocity holds
  Vec3 earthVelocity;          // Earth's barycentric velocity, km/s, J2000.0 axes
  Vec3 centreVector{0, 0, 1};  // chart centre, unit vector in the chart's (horizon or orbital) frame
  char viewState = 'S';        // 'S' sky over the site, 'L' view from a satellite
  bool refractionOn = true;
  RefractionParameters atmosphere;
  // View 'L' only: the direction of the Earth's centre in the chart frame and the Earth's angular radius (degrees)
  // as seen from the satellite.
  Vec3 nadirInChart{0, 0, -1};
  long double limbAngle = 0;
};

// SetStarViewMoment: the moment of the view and, when the ephemeris answers for it, the Earth's velocity
// (EarthVelocityForAberration); otherwise aberration is left out.
void SetStarViewMoment(StarView& view, EphemerisState& ephemeris, long double moment);

// StarApparentDirection: the apparent direction of a catalogue star.
//   star    J2000.0 place at epoch J2000.0 and proper motions
//   frames  frame state of the moment (celestialToTrueMatrix)
//   view    the moment (UTC JD) and the Earth's velocity
// Returns the unit vector in the true equator and equinox of date: StarDirection at the moment, Aberrate with the
// Earth's barycentric velocity (left out without an ephemeris), then N P.
// Model: linear proper motion, relativistic annual aberration, IAU 1976 precession and IAU 1980 nutation.
Vec3 StarApparentDirection(const StarRecord& star, const FrameState& frames, const StarView& view);

struct StarSkyPlace {
  long double azimuth = 0;    // degrees from north through east, [0, 360)
  long double elevation = 0;  // degrees, refraction added in view 'S' when refractionOn
  bool inField = false;       // within 60 degrees of the chart centre (and, in view 'L', off the Earth's disc)
  Vec3 direction;             // unit vector in the chart frame
};

// StarPlaceOf: StarAzEl for a star record (the star need not be in the buffer).
StarSkyPlace StarPlaceOf(const StarRecord& star, const FrameState& frames, const StarView& view);

// StarAzEl: azimuth, elevation and in-field flag of star k of the buffer, which becomes currentStar.
//   frames  horizonMatrix (the site's horizon in view 'S', the satellite's orbital frame in view 'L')
// The direction is horizonMatrix times StarApparentDirection; azimuth and elevation by HorizonToAzEl with
// refraction in view 'S' when refractionOn; in field when its cosine with the chart centre exceeds 0.5 and, in
// view 'L', when its cosine with the Earth's centre is below the cosine of the Earth's angular radius.
// Returns false, and changes nothing, for a number outside the buffer.
bool StarAzEl(CatalogueState& state, int k, const FrameState& frames, const StarView& view, StarSkyPlace& place);

// CentreOnStar: the chart centre on a chosen star.
//   chosen           the star record kept when it was chosen; it becomes currentStar
//   fieldHalfHeight  degrees; in view 'S' the centre is raised to fieldHalfHeight - 1 when lower
// Sets centreAzimuth and centreElevation (degrees). Returns true.
bool CentreOnStar(CatalogueState& state, const StarRecord& chosen, const FrameState& frames, const StarView& view,
                  long double fieldHalfHeight, long double& centreAzimuth, long double& centreElevation);

// ChartStarField for the chart centre given by azimuth and elevation: HorizonToJ2000 gives the centre's J2000.0
// place (written into field) and its horizon unit vector (returned); then the field part of the buffer is refilled
// as by ChartStarField(state, field, brightListInUse).
Vec3 ChartStarField(CatalogueState& state, const FrameState& frames, long double centreElevation,
                    long double centreAzimuth, StarField& field, bool brightListInUse);

}  // namespace zen
