// The chart of zenivard-cli chart made for other commands: the same options, the same start-up and the same
// full redraw, kept with the states it drew from (session, catalogues, ephemeris, element list).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chart/Canvas.h"
#include "chart/ChartView.h"
#include "cli/CliCommon.h"
#include "orbits/ElementSet.h"
#include "shell/Session.h"
#include "solarsystem/Ephemeris.h"
#include "stars/StarCatalogue.h"

namespace zen::cli {

struct RenderedChart {
  std::unique_ptr<Session> session;
  ChartView view;  // what the drawing filled beside the session: layout, fields, object box
  std::unique_ptr<CatalogueState> catalogue;
  EphemerisState ephemeris;
  std::unique_ptr<ElementListState> elements;
  Canvas picture{1, 1};
};

// The value options of zenivard-cli chart (without "out").
std::vector<std::string> ChartOptionNames();

// RenderChart: the chart for the moment of the first positional argument, drawn as zenivard-cli chart draws it
// with the chart options given (bad values are usage errors).
std::unique_ptr<RenderedChart> RenderChart(const Options& options);

}  // namespace zen::cli
