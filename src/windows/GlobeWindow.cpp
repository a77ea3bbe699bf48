/*
 * Joins the globe map to the session: it draws the globe, answers the mouse, and turns a click
 * into the current site. The number of satellites is kept twice, and session.globeSatelliteCount
 * is the one that rules: methods copy it into the count of the satellite set before passing the
 * set on, and write it back only after an accepted dialog. Pick sets currentSite and the picked
 * point in the map, which Diagrams and SiteObjects then work from.
 */
#include "windows/GlobeWindow.h"

#include <algorithm>
#include <chrono>

#include "chart/ChartFields.h"
#include "chart/ChartRedraw.h"
#include "chart/GlobeView.h"
#include "reports/ObjectBoxLines.h"
#include "shell/ChosenObject.h"
#include "shell/SatelliteChoice.h"
#include "sites/Sites.h"
#include "solarsystem/BodyPlace.h"
#include "text/Cp1251.h"
#include "time/NumberText.h"

namespace zen {

// The generator is seeded from the clock, so random choices differ from run to run. runModal asks
// for both Qt's result code and the dialog's own Accepted().
TGlobeView::TGlobeView(QWidget* parent)
    : satMas(new TfmSatMas(parent)),
      random(static_cast<std::mt19937::result_type>(
          std::chrono::system_clock::now().time_since_epoch().count())),
      runModal([](TfmSatMap& dialog) { return dialog.exec() == QDialog::Accepted && dialog.Accepted(); }),
      parent_(parent) {}

// The lambda keeps references, so host, session and elements must outlive every use of
// chooseElementSet, including those by dialogs that received a copy.
void TGlobeView::UseSatelliteChooser(DialogHost& host, Session& session, ElementListState& elements) {
  chooseElementSet = [&host, &session, &elements] { return ChooseSatellite(host, session, elements); };
}

std::string TGlobeView::ReadCoastlineFile(const std::string& path) {
  return ReadCoastlines(map, path) ? std::string() : map.coastlineMessage;
}

void TGlobeView::Enter(Session& session, CatalogueState& catalogue, const ElementListState& elements) {
  // The callback gives an index from 0 to n - 1, for example 0 to 4 for n = 5. It needs n of at
  // least 1, since a distribution from 0 to -1 is undefined.
  ChooseGlobeSatellites(session, catalogue, elements, session.globeSatellites,
                        [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); });
  satMas->Clear();
}

void TGlobeView::Leave() { satMas->Leave(); }

void TGlobeView::Redraw(Canvas& canvas, ChartView& view, Session& session, EphemerisState& ephemeris) {
  ChartLayout& layout = view.layout;
  // RelayoutChart runs first, as an argument of PrepareGlobe, and the resulting sky must exist
  // before DrawGlobeView can use it.
  const GlobeSky sky = PrepareGlobe(session, ephemeris, RelayoutChart(layout, canvas));
  DrawGlobeView(canvas, layout, map, session, ephemeris, sky);
  GlobeFields(canvas, view, session, FieldSources{},
              Readout(session, ephemeris, layout, view.lastMouseX, view.lastMouseY), true);
}

GlobeReadoutTexts TGlobeView::Readout(const Session& session, EphemerisState& ephemeris, const ChartLayout& layout,
                                      int x, int y) {
  FrameState frames;
  // The session is const here, so the ruling count is put into a local copy of the set.
  GlobeSatellites globe = session.globeSatellites;
  globe.count = session.globeSatelliteCount;
  return GlobeReadout(map, x, y, layout.chartArea, session.globeSitePicked, globe,
                      GlobeDayText(ephemeris, frames, session.currentMoment, session.refractionOn));
}

void TGlobeView::MouseMove(Canvas& canvas, ChartView& view, const Session& session, EphemerisState& ephemeris, int x,
                           int y) {
  GlobeFields(canvas, view, session, FieldSources{}, Readout(session, ephemeris, view.layout, x, y), false);
  ObjectBox& box = view.objectBox;
  if (!StrictlyInside(view.layout.chartArea, x, y)) {
    box.boxVisible = false;
    return;
  }
  const GlobeInfo info = InfoAt(session, x, y);
  if (info.object == 0) {
    if (box.boxVisible) HideInfo(view);
    return;
  }
  // A one-pixel canvas that is never shown, used to measure the font. Courier New is monospaced,
  // so the longest line times the width of one "w" gives the text width: lines of 12 and 20 bytes
  // give 20. size() counts bytes, which equals characters only in a single-byte encoding.
  Canvas measure(1, 1);
  measure.SetFont({"Courier New", view.layout.fontSize, fsBold, clBlack});
  std::size_t longest = 0;
  for (const std::string& line : info.lines) longest = std::max(longest, line.size());
  box.rect = PlaceObjectBox(static_cast<int>(info.lines.size()), static_cast<int>(longest), x, y,
                            measure.TextHeight("W"), measure.TextWidth("w"), view.layout.chartArea);
  box.lines = info.lines;
  box.boxVisible = true;
}

GlobeInfo TGlobeView::InfoAt(const Session& session, int x, int y) {
  GlobeSatellites globe = session.globeSatellites;
  globe.count = session.globeSatelliteCount;
  return GlobeInfoAt(map, globe, x, y, session.currentMoment);
}

GlobePickedPoint TGlobeView::PickedPoint(Session& session, EphemerisState& ephemeris) {
  FrameState frames;
  // The text is computed only when the map holds none; Pick writes a fresh one for a new point
  // before it calls this method.
  if (map.pickDayText.empty())
    map.pickDayText = CentreText(SunStateText(ephemeris, frames, map.pickLat, map.pickLon, session.currentMoment,
                                              session.refractionOn), 8);
  return {map.pickName, map.pickLat, map.pickLon, map.pickDayText};
}

PickResult TGlobeView::Pick(Session& session, EphemerisState& ephemeris, int x, int y) {
  const PickResult r = PickPoint(map, x, y, session.globeSitePicked);
  if (!r.picked) return r;
  // Site numbers start at 1. With SiteCount 3, numbers 1 to 3 take the listed site, while 0 or 4
  // is handled as a new point.
  if (r.siteNumber >= 1 && r.siteNumber <= session.siteList.SiteCount) {
    session.currentSite = session.siteList[r.siteNumber];
  } else {
    // The user names the new point and may change the globe's satellites on the way.
    FrameState frames;
    map.pickDayText = CentreText(SunStateText(ephemeris, frames, r.lat, r.lon, session.currentMoment,
                                              session.refractionOn), 8);
    session.globeSatellites.count = session.globeSatelliteCount;
    TfmSatMap dialog(session.globeSatellites, parent_);
    dialog.SetChooseElementSet(chooseElementSet);
    dialog.Prepare('N', PickedPoint(session, ephemeris), session.currentMoment, map.slotHeight);
    std::string name = map.pickName;
    // Refusing the dialog does not undo the pick: the point still becomes currentSite under
    // map.pickName. globeSatelliteCount also keeps its old value, so if it was 4, the next method
    // that syncs the set puts its count back to 4.
    if (runModal(dialog)) {
      name = dialog.PointName();
      session.globeSatelliteCount = static_cast<std::uint8_t>(session.globeSatellites.count);
    }
    session.currentSite = SiteFromPoint(name, r.lat, r.lon);
  }
  // Done after both branches, so the map carries the name of the site finally chosen, whether
  // listed or typed.
  NamePickedPoint(map, session.currentSite.Name);
  return r;
}

std::string TGlobeView::Diagrams(Session& session, EphemerisState& ephemeris) {
  // Without a picked point nothing is computed, and the caller gets an empty message.
  if (!session.globeSitePicked) return {};
  session.globeSatellites.count = session.globeSatelliteCount;
  return satMas->Compute(ephemeris, session.currentSite, session.currentMoment, session.globeSatellites,
                         session.refractionOn);
}

void TGlobeView::SiteObjects(Session& session, EphemerisState& ephemeris, char mode) {
  session.globeSatellites.count = session.globeSatelliteCount;
  TfmSatMap dialog(session.globeSatellites, parent_);
  dialog.SetChooseElementSet(chooseElementSet);
  dialog.Prepare(mode, PickedPoint(session, ephemeris), session.currentMoment, map.slotHeight);
  // runModal must stand first in the condition: with the mode tested first, the dialog would not
  // be shown at all in mode 'A'. Only an accepted 'V' stores the new count.
  if (runModal(dialog) && mode == 'V')
    session.globeSatelliteCount = static_cast<std::uint8_t>(session.globeSatellites.count);
}

}  // namespace zen
