// TGraS, the pass diagram of the results window: the passes of a mode 'P' ephemeris over the days of the
// interval, against elevation (up to 8 days with the margins) or against the time of day with darkness shaded.
#pragma once

#include "chart/Canvas.h"
#include "chart/DiagramLayout.h"
#include "ephemeris/PassPrediction.h"

namespace zen {

struct EventRecord;
struct EventRequest;

// The colours of the diagram.
inline constexpr TColor kDiagramBackground = clLime;
inline constexpr TColor kDiagramPlotArea = clAqua;
inline constexpr TColor kTwilightShade = clBlue;
inline constexpr TColor kNightShade = clBlack;
inline constexpr TColor kLitPass = clYellow;
inline constexpr TColor kShadowPass = clRed;

// DarkInterval: the dark part of the local day that begins at a local mean noon.
//   dark  the test of a moment (twilight or night in pass 0, night in pass 1)
// When the noon itself is dark the interval is (noon + 0.001, noon + 1 - 0.001); otherwise the day is scanned
// every 1/240 day and the first light-to-dark and the following dark-to-light changes bound it (the end of the day
// when it stays dark). False when the day has no dark moment on the scan.
bool DarkInterval(const std::function<bool(long double)>& dark, long double noon, long double& begin,
                  long double& end);

// The span of a diagram as "DD.MM.YYYY - DD.MM.YYYY".
std::string DiagramSpanText(long double start, long double finish);

class TGraS {
 public:
  // DrawPassDiagram: frame, time axis, elevation or hour axis, darkness shading (two passes) and one mark per
  // window whose culmination is above the request's limit (yellow lit, red in penumbra or shadow).
  //   look    the look of the request: the sky of the shading (its frames are overwritten)
  //   passes  the windows and rows of the computation (CulminationPoints)
  void DrawPassDiagram(Canvas& canvas, const PassLook& look, const EphemerisRequest& request,
                       const SitePasses& passes);

  // DrawEventDiagram: frame, time axis, latitude axis (-90 to 90 degrees) and for each record, red at the set and
  // yellow at the rise, a dot at the observing satellite's latitude and a circle of radius 3 at the latitude of P.
  void DrawEventDiagram(Canvas& canvas, const EventRequest& request, const std::vector<EventRecord>& events);

  // The layout of the last drawing.
  const DiagramLayout& Layout() const { return layout_; }

 private:
  void DrawFrame(Canvas& canvas);
  void DrawTimeAxis(Canvas& canvas);
  void DrawElevationAxis(Canvas& canvas);
  void DrawHourAxis(Canvas& canvas);
  void DrawDarkness(Canvas& canvas, const PassLook& look);
  void DrawLatitudeAxis(Canvas& canvas);
  // What the picture shows, in its top left corner over the plot: site, satellite and span.
  void DrawCaption(Canvas& canvas, const std::string& text);
  void DrawPasses(Canvas& canvas, const std::vector<PassPoint>& culminations, const EphemerisRequest& request);

  DiagramLayout layout_;
  int darknessPass_ = 0;  // 0 shading twilight and night, 1 night
};

}  // namespace zen
