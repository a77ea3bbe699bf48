#include "sites/Sites.h"

#include <cmath>

#include "frames/EarthFigure.h"
#include "text/Cp1251.h"
#include "time/NumberText.h"

namespace zen {

TSite DefaultSite() {
  TSite site;
  site.Number = 1872;
  site.Name = std::string("Звенигород"_cp);
  site.X = 2886365.206L;
  site.Y = 2155941.87L;
  site.Z = 5245817.642L;
  const GeodeticPoint g = GeocentricToGeodetic({site.X, site.Y, site.Z}, LengthUnit::Metres);
  site.Latitude = g.latitude;
  site.Longitude = g.longitude;
  site.Height = g.height;
  site.ZoneHours = 2;
  site.DecreeHours = 1;
  site.SummerTimeHours = 1;
  return site;
}

SiteList DefaultSiteList() {
  SiteList list;
  list[1] = DefaultSite();
  list.SiteCount = 1;
  return list;
}

TSite SiteFromPoint(const std::string& name, long double latitude, long double longitude) {
  TSite site;
  site.Number = 0;
  site.Name = CutShortText(name);
  site.Latitude = latitude;
  site.Longitude = longitude;
  site.Height = 0;
  const Vec3 p = GeodeticToGeocentric(0, longitude, latitude);
  site.X = p.x;
  site.Y = p.y;
  site.Z = p.z;
  long double q = (longitude + 15) / 15;
  if (q > 12) q -= 24;
  site.ZoneHours = static_cast<std::int8_t>(std::trunc(q));
  site.DecreeHours = 0;
  site.SummerTimeHours = 0;
  return site;
}

std::string SiteTextRectangular(const TSite& site) {
  return CutShortText("  " + IntToZeroStr(site.Number, 4) + "    " + RealToZeroStr(site.X, 11, 3) + "    " +
                      RealToZeroStr(site.Y, 11, 3) + "    " + RealToZeroStr(site.Z, 11, 3) + "   " + site.Name);
}

std::string SiteTextGeodetic(const TSite& site) {
  const SplitAngle lon = SplitAngleHMS(site.Longitude * kDegToRad);
  const SplitAngle lat = SplitAngleDMS(site.Latitude * kDegToRad);
  return CutShortText("  " + IntToZeroStr(site.Number, 4) + "  " + IntToZeroStr(lon.whole, 2) + " " +
                      IntToZeroStr(lon.minutes, 2) + " " + RealToZeroStr(lon.seconds, 7, 4) + "  " + lat.sign +
                      IntToZeroStr(lat.whole, 2) + " " + IntToZeroStr(lat.minutes, 2) + " " +
                      RealToZeroStr(lat.seconds, 6, 3) + "      " + RealToZeroStr(site.Height, 9, 3) + "   " +
                      site.Name);
}

void SetDefaultCentre(SiteSettings& settings, const TSite& site, long double fieldHalfHeight) {
  settings.centreAzimuth = 180;
  if (site.Latitude > 0) {
    settings.centreElevation = 90 - site.Latitude;
  } else {
    settings.centreElevation = 90 + site.Latitude;
    settings.centreAzimuth = 0;
  }
  if (settings.centreElevation < fieldHalfHeight - 1) settings.centreElevation = fieldHalfHeight - 1;
}

void ApplySiteSettings(SiteSettings& settings, FrameState& frames, const TSite& currentSite,
                       long double currentMoment, long double fieldHalfHeight, char viewState,
                       const LookObserver* look) {
  settings.localOffset = (currentSite.ZoneHours + currentSite.DecreeHours) / 24.0L;
  settings.summerTimeUsed = currentSite.SummerTimeHours == 1;
  SetDefaultCentre(settings, currentSite, fieldHalfHeight);
  ObserverFrames(frames, currentSite, currentMoment, kJ2000, viewState, look);
}

}  // namespace zen
