#include "stars/StarPlace.h"

#include <cmath>

#include "frames/Topocentric.h"

namespace zen {

void SetStarViewMoment(StarView& view, EphemerisState& ephemeris, long double moment) {
  view.moment = moment;
  view.aberration = EarthVelocityForAberration(ephemeris, moment);
  if (view.aberration) view.earthVelocity = ephemeris.earthVelocity;
}

Vec3 StarApparentDirection(const StarRecord& star, const FrameState& frames, const StarView& view) {
  Vec3 p = StarDirection(star.RaDeg, star.DecDeg, star.PmRa, star.PmDec, view.moment);
  if (view.aberration) p = Aberrate(p, view.earthVelocity);
  return MatMulVec(frames.celestialToTrueMatrix, p);
}

StarSkyPlace StarPlaceOf(const StarRecord& star, const FrameState& frames, const StarView& view) {
  StarSkyPlace place;
  place.direction = MatMulVec(frames.horizonMatrix, StarApparentDirection(star, frames, view));
  const AzElPoint a =
      HorizonToAzEl(place.direction, RefractionApplies(view.refractionOn, view.viewState), view.atmosphere);
  place.azimuth = a.azimuth;
  place.elevation = a.elevation;
  place.inField = VecCosAngle(place.direction, view.centreVector) > 0.5L;
  if (place.inField && view.viewState == 'L')
    place.inField = VecCosAngle(place.direction, view.nadirInChart) < std::cos(view.limbAngle * kDegToRad);
  return place;
}

bool StarAzEl(CatalogueState& state, int k, const FrameState& frames, const StarView& view, StarSkyPlace& place) {
  if (!GetStar(state, k)) return false;
  place = StarPlaceOf(state.currentStar, frames, view);
  return true;
}

bool CentreOnStar(CatalogueState& state, const StarRecord& chosen, const FrameState& frames, const StarView& view,
                  long double fieldHalfHeight, long double& centreAzimuth, long double& centreElevation) {
  state.currentStar = chosen;
  const StarSkyPlace place = StarPlaceOf(chosen, frames, view);
  centreAzimuth = place.azimuth;
  centreElevation = place.elevation;
  if (view.viewState == 'S' && centreElevation < fieldHalfHeight - 1) centreElevation = fieldHalfHeight - 1;
  return true;
}

Vec3 ChartStarField(CatalogueState& state, const FrameState& frames, long double centreElevation,
                    long double centreAzimuth, StarField& field, bool brightListInUse) {
  const HorizonDirection centre = HorizonToJ2000(frames, centreElevation, centreAzimuth);
  field.centreRa = centre.ra;
  field.centreDec = centre.dec;
  ChartStarField(state, field, brightListInUse);
  return centre.horizon;
}

}  // namespace zen
