// Everything the running program holds between two commands: the session's values and the states of the
// subsystems whose files stay open or whose arrays live from start-up to exit.
//
// One ProgramState is made by the program body (or a test) and passed by reference to the start-up, the
// dispatcher and the redraws. The star buffer (in the catalogue state) is allocated once; the chart object list (in
// the session) and the element list (in the element-list state) grow with what is loaded.
#pragma once

#include <string>
#include <vector>

#include "frames/ChartObject.h"
#include "orbits/ElementSet.h"
#include "shell/MainMenus.h"
#include "shell/ProtocolFile.h"
#include "shell/Session.h"
#include "solarsystem/Ephemeris.h"
#include "stars/StarCatalogue.h"
#include "stars/StarPlace.h"

namespace zen {

struct ProgramState {
  Session session;
  CatalogueState catalogue;     // the bright list, the deep catalogue and the star buffer
  EphemerisState ephemeris;     // the planetary ephemeris file and its record in memory
  ElementListState elements;    // ElementList, ElementCount, ElementFileName
  ProtocolFile protocol;        // zenivard.prt, once the results folder was chosen
  MainMenus menus = BuildMainMenus();  // captions and states of the main and popup menus
};

// The star sources open now, as ResetSession reads them.
inline OpenCatalogueSources CatalogueSources(const CatalogueState& catalogue) {
  return {catalogue.brightListOpen, catalogue.deepCatalogueOpen};
}

}  // namespace zen
