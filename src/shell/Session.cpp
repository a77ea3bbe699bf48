#include "shell/Session.h"

#include <ctime>

#include "time/Calendar.h"

namespace zen {

void ClearChosenObject(Session& session) {
  session.chosenKind = ' ';
  session.objectChosen = false;
  session.chosenName.clear();
  session.globeSatelliteCount = 0;
  session.globeSitePicked = false;
}

bool ResetSessionDefaults(Session& session, int mode, const OpenCatalogueSources& sources) {
  if (!sources.brightListOpen && !sources.deepCatalogueOpen) return false;
  session.magnitudeLimit = 25.0f;
  session.magnitudeFloor = -5.0f;
  session.brightListInUse = sources.brightListOpen;
  session.chart.fieldHalfHeight = sources.brightListOpen ? 15.0L : 1.5L;
  session.refractionOn = true;
  session.viewState = 'S';
  if (mode == 0) {
    session.currentSiteIndex = 1;
    session.fieldIndex = 1;
  }
  session.timeStep = 1.0L / 24;
  session.timeStepIndex = kDefaultTimeStepIndex;
  ClearChosenObject(session);
  return true;
}

void SetStartFolders(Session& session, const std::string& currentFolder) {
  session.startFolder = currentFolder;
  session.elementsFolder = currentFolder;
  session.resultsFolder = currentFolder;
  session.sitesFolder = currentFolder;
}

long double MomentFromClock(const LocalClock& clock, long double localOffset, bool summerTimeUsed) {
  long double moment = CalendarToJD(clock.day, clock.month, clock.year);
  if (clock.utc) return moment + (clock.hour + clock.minute / 60.0L + clock.second / 3600.0L) / 24;
  moment += (clock.hour + clock.minute / 60.0L) / 24 - localOffset;
  if (summerTimeUsed && IsSummerTime(moment)) moment -= 1.0L / 24;
  return moment;
}

LocalClock ReadUtcClock() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, true};
}

void SetMomentFromClock(Session& session, const LocalClock& clock) {
  session.currentMoment =
      MomentFromClock(clock, session.siteSettings.localOffset, session.siteSettings.summerTimeUsed);
  ObserverFrames(session.frames, session.currentSite, session.currentMoment, kJ2000, session.viewState);
}

void SetDefaultCentre(Session& session) {
  SetDefaultCentre(session.siteSettings, session.currentSite, session.chart.fieldHalfHeight);
  session.chart.centreAzimuth = session.siteSettings.centreAzimuth;
  session.chart.centreElevation = session.siteSettings.centreElevation;
}

bool ResetSession(Session& session, int mode, const OpenCatalogueSources& sources, const LocalClock& clock) {
  if (!ResetSessionDefaults(session, mode, sources)) return false;
  if (mode == 0) {
    session.currentSite = DefaultSite();
    session.siteList = DefaultSiteList();
  }
  const TSite& site = session.currentSite;
  session.siteSettings.localOffset = (site.ZoneHours + site.DecreeHours) / 24.0L;
  session.siteSettings.summerTimeUsed = site.SummerTimeHours == 1;
  SetMomentFromClock(session, clock);
  SetDefaultCentre(session);
  return true;
}

}  // namespace zen
