// The event diagram: latitude axis from -90 to 90 degrees and the marks of each occultation at its set (red) and
// rise (yellow), a circle of radius 3 at the latitude of P.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/Colours.h"
#include "ephemeris/SatelliteEvents.h"
#include "chart/PassDiagram.h"
#include "solarsystem/Ephemeris.h"

namespace zen {
namespace {

TEST(EventDiagram, MarksAtTheSetAndRiseLatitudes) {
  EventRequest request;
  request.satellite.Epoch = 2458139.4L;
  request.satellite.Inclination = 51.64L;
  request.satellite.MeanMotion = 15.54L;
  request.satellite.Eccentricity = 0.0004L;
  request.observedKind = 'S';
  request.start = 2458139.5L;
  request.finish = 2458141.5L;
  // Two made-up events far apart in time and latitude, so that their marks do not touch.
  const std::vector<EventRecord> events{{2458140.0L, 2458140.5L, 40, -30}, {2458141.0L, 2458141.25L, -60, 70}};
  Canvas canvas(735, 420);
  TGraS graph;
  graph.DrawEventDiagram(canvas, request, events);
  const DiagramLayout& l = graph.Layout();
  // n = (finish + 1) - (start - 1) = 4 days; 18 rows of (420 - 60) / 18 = 20 pixels; day width (735 - 45) / 4,
  // the axis 10 pixels further in than the pass diagram's for the labels down to "-90°" (this changed: they ran
  // into the axis).
  EXPECT_EQ(l.rows, 18);
  EXPECT_EQ(l.rowHeight, 20);
  EXPECT_EQ(l.dayWidth, 172);
  EXPECT_EQ(l.left, 35);
  auto y = [&](long double latitude) { return l.bottom - static_cast<int>(std::lround(2 * (latitude + 90))); };
  for (const EventRecord& e : events) {
    const int xs = DiagramX(l, e.setMoment), xr = DiagramX(l, e.riseMoment);
    // The centre and a pixel 2 away (inside the radius-3 circle, outside a radius-1 dot).
    EXPECT_EQ(canvas.Pixel(xs, y(e.setLatitude)), clRed);
    EXPECT_EQ(canvas.Pixel(xs + 2, y(e.setLatitude)), clRed);
    EXPECT_EQ(canvas.Pixel(xr, y(e.riseLatitude)), clYellow);
    EXPECT_EQ(canvas.Pixel(xr, y(e.riseLatitude) - 2), clYellow);
  }
  // Away from the marks the plot area keeps its colour.
  EXPECT_EQ(canvas.Pixel(l.right - 3, l.top + 3), clAqua);
  // The degree labels, "-90°" the widest, end before the ticks: between the ticks the strip of the tick
  // length left of the axis holds no text.
  const TColor strip = canvas.Pixel(l.left - 3, l.bottom - l.rowHeight / 2);  // left of the axis shadow
  for (int yy = l.top; yy <= l.bottom; ++yy) {
    if ((l.bottom - yy) % l.rowHeight == 0) continue;
    for (int x = l.left - 5; x < l.left - 1; ++x) EXPECT_EQ(canvas.Pixel(x, yy), strip) << x << ", " << yy;
  }
}

}  // namespace
}  // namespace zen
