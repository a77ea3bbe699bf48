// The main window in view 'W': the dispatcher's globe hooks, the mouse over the globe and its resize, all through
// TGlobeView. Kept apart from MainWindow.cpp so that the sky chart's handling stays readable.
#include <QAction>
#include <QListWidget>

#include "shell/DataFiles.h"
#include "windows/GlobeWindow.h"
#include "windows/MainWindow.h"
#include "windows/SkyDialogs.h"

namespace zen {

void TfmZen::StartGlobe() {
  globe_ = std::make_unique<TGlobeView>(this);
  // The renderer lives as long as the window; without the coastline file the globe is drawn without land, and the
  // user hears why when the globe is first shown rather than at every start of the sky chart.
  coastlineMessage = globe_->ReadCoastlineFile(FindDataFile("linemaps.txt").path);
  globe_->UseSatelliteChooser(dialogs_->host, state_.session, state_.elements);
}

bool TfmZen::GlobeAvailable() { return globe_ != nullptr; }

void TfmZen::EnterGlobe() {
  globe_->Enter(state_.session, state_.catalogue, state_.elements);
  // The sky's object box belongs to the sky chart.
  chartView_.objectBox.boxVisible = false;
  ShowObjectBox();
}

void TfmZen::LeaveGlobe() { globe_->Leave(); }

void TfmZen::GlobeRedraw() {
  if (!PrepareCanvas()) return;
  globe_->Redraw(canvas_, chartView_, state_.session, state_.ephemeris);
  ShowObjectBox();
  view_->update();
  if (!coastlineMessage.empty() && !coastlineMessageShown_) {
    coastlineMessageShown_ = true;
    ShowMessage(coastlineMessage);
  }
}

void TfmZen::GlobeDiagrams() {
  const std::string message = globe_->Diagrams(state_.session, state_.ephemeris);
  if (!message.empty()) ShowMessage(message);
}

void TfmZen::ShowSiteObjectsDialog(char mode) { globe_->SiteObjects(state_.session, state_.ephemeris, mode); }

void TfmZen::GlobeMouseMove(int x, int y) {
  Session& s = state_.session;
  globe_->MouseMove(canvas_, chartView_, s, state_.ephemeris, x, y);
  view_->setCursor(StrictlyInside(chartView_.layout.chartArea, x, y) ? Qt::CrossCursor : Qt::ArrowCursor);
  ShowObjectBox();
  view_->update();
}

void TfmZen::GlobePick(int x, int y) {
  Session& s = state_.session;
  const PickResult r = globe_->Pick(s, state_.ephemeris, x, y);
  if (!r.picked && !r.dropped) return;
  SetGlobeEphemerisItems(s.globeSitePicked);
  GlobeRedraw();
}

void TfmZen::GlobeResizeRedraw() {
  // A new size moves every pixel of the map, so the picked pixel no longer names the point.
  state_.session.globeSitePicked = false;
  SetGlobeEphemerisItems(false);
  GlobeRedraw();
}

void TfmZen::SetGlobeEphemerisItems(bool enabled) {
  for (const char* name : {"ppEphClc", "MenuEphClc"}) {
    if (MenuItem* item = state_.menus.Find(name)) item->enabled = enabled;
    if (QAction* action = MenuAction(name)) action->setEnabled(enabled);
  }
}

}  // namespace zen
