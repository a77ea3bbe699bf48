// The field listings' and position reports' inputs taken from the session a chart was drawn from.
#pragma once

#include <cstdint>
#include <string>

#include "frames/PixelRect.h"
#include "orbits/ElementSet.h"
#include "reports/ViewResults.h"
#include "shell/Session.h"
#include "stars/StarCatalogue.h"

namespace zen {

// The designator code of the chart's chosen satellite (the "центр поля" mark of field lists and positions), or 0.
std::int32_t ChosenDesignator(const Session& session);

// The inputs of ComputeFieldResults for a field of the chart the session drew last: its view state gives the mode,
// its chart object list, frames and view-'L' geometry the objects and the view block.
//   sunElevationText  the hint of footer field 21 as the chart shows it (the view block's sky line)
//   stars             the star buffer the chart was drawn from
//   elements          the element list of the chart's satellites (may be null)
//   rect              the field in chart pixels, already cut at the plotting box
ChartFieldInputs ChartFieldInputsOf(const Session& session, const std::string& sunElevationText,
                                    const StarBuffer& stars, const ElementListState* elements, const PixelRect& rect);

}  // namespace zen
