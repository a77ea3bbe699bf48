#include "shell/ChartModel.h"

#include <algorithm>
#include <cmath>

#include "frames/ExtendedTrig.h"
#include "frames/LookGeometry.h"
#include "frames/Topocentric.h"
#include "orbits/SatellitePosition.h"
#include "orbits/SatelliteVisibility.h"
#include "orbits/TwoBody.h"
#include "solarsystem/BodyPlace.h"
#include "stars/StarPlace.h"

namespace zen {

LookObserver LookObserverAt(const TElementSet& satellite, long double moment) {
  const SatelliteStateVector state = SatelliteState(satellite, moment);
  return {state.position, OrbitalFrame(state.position, state.velocity)};
}

namespace {

bool LookView(const Session& session) { return session.viewState == 'L'; }

// The unit vector of a catalogue place (degrees) for the stars' coarse cone test, from the x87 sine and cosine:
// the test's margin of a degree dwarfs their last bits, and the library's extended ones would reduce every angle
// above a half right angle in full.
Vec3 CoarseDirection(long double decDeg, long double raDeg) {
  long double sd, cd, sr, cr;
  ExtendedSinCos(decDeg * kDegToRad, sd, cd);
  ExtendedSinCos(raDeg * kDegToRad, sr, cr);
  return {cd * cr, cd * sr, sd};
}

// The star routines' view of the chart at the session's moment (the Earth's velocity refreshed).
StarView MakeStarView(const Session& session, ChartSources& sources) {
  StarView view;
  SetStarViewMoment(view, sources.ephemeris, session.currentMoment);
  view.centreVector = session.centreVector;
  view.viewState = session.viewState;
  view.refractionOn = session.refractionOn;
  view.nadirInChart = session.look.nadirInChart;
  view.limbAngle = session.look.limbAngle;
  return view;
}

// The view-'L' geometry of the satellite looked from at the moment.
void ChartLookGeometry(Session& session) {
  if (!LookView(session)) return;
  session.look =
      ComputeLookGeometry(SatellitePosition(session.lookSatellite, session.currentMoment), session.frames.horizonMatrix);
}

// The stars of the field on the chart, appended to the chart object list.
void AppendChartStars(Session& session, ChartSources& sources) {
  ChartObjectList& list = session.chartObjects;
  const ChartProjection& chart = session.chart;
  CatalogueState& catalogue = sources.catalogue;
  const StarView view = MakeStarView(session, sources);
  const int starCount = std::min(catalogue.starCount, StarBuffer::Capacity());
  // Stars far outside the 60-degree cone are passed over on their catalogue place alone, before the apparent
  // place and refraction are computed: the margin covers aberration and the largest known proper motion
  // (10.4"/year) over the years from J2000.0, so exactly the stars of the cone remain.
  const HorizonDirection centre = HorizonToJ2000(session.frames, chart.centreElevation, chart.centreAzimuth);
  const Vec3 centreJ2000 = SphToCart(1, centre.dec, centre.ra);
  const long double years = std::fabs(session.currentMoment - kJ2000) / 365.25L;
  const long double cosPass = std::cos((60 + 1 + years * 10.4L / 3600) * kDegToRad);
  for (int k = 1; k <= starCount; ++k) {
    const StarRecord& record = catalogue.stars[k];
    if (cosPass > -1 && VecDot(CoarseDirection(record.DecDeg, record.RaDeg), centreJ2000) < cosPass) continue;
    StarSkyPlace place;
    if (!StarAzEl(catalogue, k, session.frames, view, place)) continue;
    ChartPixel pixel{kOutsideConePixel, kOutsideConePixel};
    if (place.inField) {
      const PlanePoint p = HorizonToPlane(chart, place.elevation, place.azimuth);
      pixel = PlaneToPixel(chart, p.xi, p.eta);
    }
    const StarRecord& star = catalogue.currentStar;
    if (!InPlotBox(chart, pixel.x, pixel.y) || !(star.MagV < session.magnitudeLimit)) continue;
    ++list.starsOnScreen;
    ChartObject object;
    object.number = k;
    object.kind = '*';
    object.azimuth = place.azimuth;
    object.elevation = place.elevation;
    object.distance = 1.0L;
    object.magnitude = star.MagV;
    object.phase = 1.0f;
    object.state = 0;
    object.aboveHorizon = true;
    object.drawn = true;
    object.x = pixel.x;
    object.y = pixel.y;
    AppendObject(list, std::move(object));
  }
}

}  // namespace

void ChartFrames(Session& session, ChartSources& sources) {
  if (LookView(session)) {
    const LookObserver look = LookObserverAt(session.lookSatellite, session.currentMoment);
    ObserverFrames(session.frames, session.currentSite, session.currentMoment, kJ2000, 'L', &look);
  } else {
    ObserverFrames(session.frames, session.currentSite, session.currentMoment, kJ2000, session.viewState);
  }
  EarthVelocityForAberration(sources.ephemeris, session.currentMoment);
}

void FollowChosenObject(Session& session, ChartSources& sources) {
  ChartProjection& chart = session.chart;
  const long double floor = chart.fieldHalfHeight - 1;
  if (!session.objectChosen) {
    if (session.viewState == 'S' && chart.centreElevation < floor) chart.centreElevation = floor;
    return;
  }
  const bool look = LookView(session);
  LookObserver observer;
  if (look) observer = LookObserverAt(session.lookSatellite, session.currentMoment);
  switch (session.chosenKind) {
    case '*': {
      const StarView view = MakeStarView(session, sources);
      CentreOnStar(sources.catalogue, session.chosenStar, session.frames, view, chart.fieldHalfHeight,
                   chart.centreAzimuth, chart.centreElevation);
      break;
    }
    case 'P': {
      ChartMomentAndCentre c{session.currentMoment, chart.centreAzimuth, chart.centreElevation};
      if (CentreOnBody(sources.ephemeris, session.frames, session.currentSite, session.chosenBody,
                       session.viewState, session.refractionOn, chart.fieldHalfHeight, c,
                       look ? &observer : nullptr) &&
          (!session.liveMode || c.currentMoment == session.currentMoment)) {
        session.currentMoment = c.currentMoment;
        chart.centreAzimuth = c.centreAzimuth;
        chart.centreElevation = c.centreElevation;
      }
      break;
    }
    case 'S': {
      SatelliteChartCentre c{session.currentMoment, chart.centreAzimuth, chart.centreElevation};
      // In live mode the moment is the clock's: a satellite that is down is not looked for at its rise.
      if (CentreOnSatellite(session.frames, session.chosenSatellite, session.currentSite, session.viewState,
                            session.refractionOn, chart.fieldHalfHeight, c, look ? &observer : nullptr) &&
          (!session.liveMode || c.currentMoment == session.currentMoment)) {
        session.currentMoment = c.currentMoment;
        chart.centreAzimuth = c.centreAzimuth;
        chart.centreElevation = c.centreElevation;
      }
      break;
    }
    default:
      break;
  }
  // The searches leave the frames of the last moment they tried: back to the (possibly new) current moment.
  ChartFrames(session, sources);
}

void ChartFieldOfView(Session& session, ChartSources& sources) {
  StarField& field = session.starField;
  field.halfWidth = session.chart.fieldHalfWidth;
  field.halfHeight = session.chart.fieldHalfHeight;
  field.magnitudeLimit = session.magnitudeLimit;
  field.magnitudeFloor = session.magnitudeFloor;
  session.centreVector = ChartStarField(sources.catalogue, session.frames, session.chart.centreElevation,
                                        session.chart.centreAzimuth, field, session.brightListInUse);
}

void ChartSkyState(Session& session, ChartSources& sources) {
  if (LookView(session)) {
    session.lookIllumination = LookSatelliteShadow(sources.ephemeris, session.lookSatellite, session.currentMoment);
    return;
  }
  if (session.viewState != 'W') {
    const SunStateResult sun = SunStateForChart(sources.ephemeris, session.frames, session.currentSite,
                                                session.currentMoment, session.refractionOn);
    session.sunState = sun.state;
    session.sunElevation = sun.elevation;
    session.sunElevationKnown = sun.ok;
  }
  // SunStateForChart leaves the site's frames of the moment, which the chart frame of view 'S' is; they are
  // rebuilt with the Earth's velocity all the same.
  ChartFrames(session, sources);
}

void BuildChartObjects(Session& session, ChartSources& sources) {
  ChartFrames(session, sources);
  ChartObjectList& list = session.chartObjects;
  list.starsOnScreen = 0;
  list.objectCount = 0;
  list.firstSatelliteObject = 0;
  list.unpropagatedSatellites = 0;
  FollowChosenObject(session, sources);
  ChartLookGeometry(session);
  // The centre may have moved with the chosen object: the visibility cone follows it.
  session.centreVector =
      HorizonToJ2000(session.frames, session.chart.centreElevation, session.chart.centreAzimuth).horizon;

  AppendChartStars(session, sources);

  BodySky sky{session.currentMoment, session.viewState, session.refractionOn, session.chart};
  ComputeBodies(list, sources.ephemeris, session.frames, sky);

  SatelliteSky satellites;
  satellites.currentMoment = session.currentMoment;
  satellites.viewState = session.viewState;
  satellites.refractionOn = session.refractionOn;
  satellites.chart = session.chart;
  satellites.threads = sources.satelliteThreads;
  if (LookView(session)) {
    satellites.lookSatellite = &session.lookSatellite;
    satellites.nadirInChart = session.look.nadirInChart;
    satellites.limbAngle = session.look.limbAngle;
    satellites.limbDistance = session.look.limbDistance;
  }
  ComputeChartSatellites(list, sources.elements, sources.ephemeris, session.frames, satellites);
}

void PrepareRedraw(Session& session, ChartSources& sources, const ChartScale* scale) {
  ChartFrames(session, sources);
  FollowChosenObject(session, sources);
  ChartSkyState(session, sources);
  if (scale != nullptr) {
    ScaleChart(session.chart, *scale);
    FollowChosenObject(session, sources);
  }
  ChartFrames(session, sources);
  ChartFieldOfView(session, sources);
  ChartLookGeometry(session);
  BuildChartObjects(session, sources);
}

void PrepareResizeRedraw(Session& session, ChartSources& sources, const ChartScale& scale) {
  ChartSkyState(session, sources);
  ScaleChart(session.chart, scale);
  ChartFieldOfView(session, sources);
  BuildChartObjects(session, sources);
}

void ForgetHoveredObject(Session& session) {
  if (session.viewState == 'S' || session.viewState == 'L') session.chosenIndex = 0;
}

GlobeSky PrepareGlobe(Session& session, EphemerisState& ephemeris, const ChartScale& scale) {
  ScaleChart(session.chart, scale);
  GlobeSatellites& globe = session.globeSatellites;
  globe.count = std::clamp<int>(session.globeSatelliteCount, 0, 8);
  GlobeSky sky;
  sky.satelliteSlots = globe.count;
  FrameState frames;
  sky.sun = SubBodyPoint(ephemeris, frames, 11, session.currentMoment);
  sky.moon = SubBodyPoint(ephemeris, frames, 10, session.currentMoment);
  // Without a Sun every satellite counts as lit: a Sun far out along the satellite's own direction.
  PlaceGlobeSatellites(globe, sky.sun.ok ? sky.sun.earthFixed : Vec3{0, 0, 0}, session.currentMoment);
  if (!sky.sun.ok)
    for (int i = 0; i < globe.count; ++i) globe.illumination[static_cast<std::size_t>(i)] = 0;
  session.globeSatelliteCount = static_cast<std::uint8_t>(globe.count);
  // Each slot placed passes through chosenSatellite, which is left holding the last one.
  if (globe.count > 0) session.chosenSatellite = globe.sets[static_cast<std::size_t>(globe.count - 1)];
  ObserverFrames(session.frames, session.currentSite, session.currentMoment, kJ2000, 'W');
  return sky;
}

}  // namespace zen
