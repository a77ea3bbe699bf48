// The default site, sites made from a globe point, applying a site, and the one-line site descriptions.
#pragma once

#include <string>

#include "frames/FrameState.h"
#include "frames/Site.h"

namespace zen {

// DefaultSite: the built-in site 1872 "Звенигород" (Earth-fixed metres given, geodetic coordinates computed from
// them), zone 2 h, decree 1 h, summer time used.
TSite DefaultSite();

// A list holding only the default site, as at start-up before the site file is read.
SiteList DefaultSiteList();

// SiteFromPoint: a site for a point picked on the globe.
//   name       the name the user gave the point (Windows-1251, cut at 255)
//   latitude   geodetic, degrees
//   longitude  east, degrees
// Returns Number 0, height 0, X, Y, Z on the site ellipsoid, ZoneHours = trunc(q) with q = (longitude + 15)/15
// less 24 when above 12, no decree hours and no summer time.
TSite SiteFromPoint(const std::string& name, long double latitude, long double longitude);

// SiteTextRectangular: "  " number(4) "    " X "    " Y "    " Z "   " name, coordinates in metres, zero-filled
// 11 wide with 3 decimals. Windows-1251, at most 255 characters.
std::string SiteTextRectangular(const TSite& site);

// SiteTextGeodetic: "  " number(4) "  " longitude as hh mm ss.ssss "  " latitude as sign dd mm ss.sss "      "
// height (9 wide, 3 decimals) "   " name. Windows-1251, at most 255 characters.
std::string SiteTextGeodetic(const TSite& site);

// The settings that follow from the current site.
struct SiteSettings {
  long double localOffset = 0;      // (zone + decree hours)/24: local clock time minus UT in winter, days
  bool summerTimeUsed = false;      // the site's summer-time byte is 1
  long double centreAzimuth = 180;  // default chart centre, degrees
  long double centreElevation = 0;  // degrees
};

// SetDefaultCentre: the chart centre where the celestial equator crosses the meridian of the site, but at least
// fieldHalfHeight - 1 degrees high.
void SetDefaultCentre(SiteSettings& settings, const TSite& site, long double fieldHalfHeight);

// ApplySiteSettings: after the current site has changed, the time settings and the default chart centre from
// it, then the observer frames for the current moment.
//   settings         receives localOffset, summerTimeUsed, centreAzimuth, centreElevation
//   frames           receives the frame state (ObserverFrames)
//   currentSite      the new current site
//   currentMoment    UTC Julian date
//   fieldHalfHeight  degrees
//   viewState        'S', 'L' or 'W'; look is the satellite of view 'L'
void ApplySiteSettings(SiteSettings& settings, FrameState& frames, const TSite& currentSite,
                       long double currentMoment, long double fieldHalfHeight, char viewState,
                       const LookObserver* look = nullptr);

}  // namespace zen
