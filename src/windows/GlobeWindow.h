// The globe view of the main window: the renderer TMapW with its coastlines, the site-and-objects dialog and the
// sites-and-designations window, and what the main window's commands, mouse and redraws do in view 'W'.
#pragma once

#include <functional>
#include <random>
#include <string>

#include "chart/Canvas.h"
#include "chart/ChartLayout.h"
#include "chart/GlobeMap.h"
#include "chart/GlobeView.h"
#include "orbits/ElementSet.h"
#include "shell/DialogHost.h"
#include "shell/Session.h"
#include "stars/StarCatalogue.h"
#include "windows/SiteObjectsDialog.h"
#include "windows/SitesWindow.h"

namespace zen {

class TGlobeView {
 public:
  // Runs a dialog modally; true when it was accepted. Tests answer without showing it.
  using RunModalFn = std::function<bool(TfmSatMap&)>;

  // parent: the main window (the dialogs' owner).
  explicit TGlobeView(QWidget* parent = nullptr);

  // Start-up: the coastline file ("linemaps.txt" as FindDataFile finds it). A missing or malformed file leaves the
  // globe without land; the message (Windows-1251) is returned, empty when the file read.
  std::string ReadCoastlineFile(const std::string& path);

  // Entering view 'W': the globe's satellites chosen from the last sky chart (ChooseGlobeSatellites) and the
  // diagrams cleared.
  void Enter(Session& session, CatalogueState& catalogue, const ElementListState& elements);
  // Leaving view 'W': the diagrams window closes and its points are released.
  void Leave();

  // The globe redraw: the layout, the globe's model step (PrepareGlobe), the drawing, then the footer readout for
  // the last mouse position.
  void Redraw(Canvas& canvas, ChartView& view, Session& session, EphemerisState& ephemeris);
  // The footer readout for the mouse at (x, y) (GlobeFields draws it).
  GlobeReadoutTexts Readout(const Session& session, EphemerisState& ephemeris, const ChartLayout& layout, int x,
                            int y);
  // A mouse move over the window in view 'W': the readout drawn into the footer (and field 1) for (x, y), and
  // inside the chart area the object box of the globe object under the cursor (view.objectBox, placed as the
  // chart's box is).
  void MouseMove(Canvas& canvas, ChartView& view, const Session& session, EphemerisState& ephemeris, int x, int y);
  // The object box lines for the mouse at (x, y).
  GlobeInfo InfoAt(const Session& session, int x, int y);

  // A left click on the globe: the point picked (a site mark's site, or a new site named in the dialog's mode 'N')
  // becomes currentSite. Returns what the click did; the caller enables or disables the ephemeris items and
  // redraws.
  PickResult Pick(Session& session, EphemerisState& ephemeris, int x, int y);

  // The apostrophe in view 'W' with a point picked: a band of the diagrams for currentSite. Returns the message
  // to show (empty when a band was added).
  std::string Diagrams(Session& session, EphemerisState& ephemeris);

  // Commands "A" and "V" of view 'W': the site-and-objects dialog in mode 'A' or 'V'.
  void SiteObjects(Session& session, EphemerisState& ephemeris, char mode);

  TMapW map;
  TfmSatMas* satMas = nullptr;  // owned by the parent window
  std::mt19937 random;
  RunModalFn runModal;
  // The element-set chooser the dialog's slots use; UseSatelliteChooser sets it to the chooser over the element
  // list with its "папка" loop (ChooseSatellite).
  TfmSatMap::ChooseElementSetFn chooseElementSet;
  void UseSatelliteChooser(DialogHost& host, Session& session, ElementListState& elements);

 private:
  GlobePickedPoint PickedPoint(Session& session, EphemerisState& ephemeris);
  QWidget* parent_ = nullptr;
};

}  // namespace zen
