#include "shell/StartUp.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "base/FileReading.h"
#include "orbits/ElementReaders.h"
#include "shell/CommandDispatcher.h"
#include "shell/DataFiles.h"
#include "shell/TheorySetting.h"
#include "text/Cp1251.h"
#include "sites/SiteFile.h"

namespace zen {

std::string CurrentFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string(".") : folder.string();
}

bool OpenStarCatalogues(CatalogueState& catalogue) {
  if (StartCatalogues(catalogue, "")) return true;
  for (const std::string& folder : ReadIniDataFolders(kConfigurationFile))
    if (StartCatalogues(catalogue, folder)) return true;
  // Leave the state as the first search left it: nothing open, the current folder.
  StartCatalogues(catalogue, "");
  return false;
}

StartUpResult StartProgram(ProgramState& state, const StartOptions& options) {
  StartUpResult result;
  Session& s = state.session;
  // The globe picks satellites at random.
  std::srand(static_cast<unsigned>(std::time(nullptr)));

  // A settings file that is not a regular file (a pipe would block the start) is not read, and that is said.
  for (const char* settings : {kConfigurationFile, kTheorySettingFile})
    if (const std::string refusal = InputFileRefusal(settings); !refusal.empty())
      result.messages.push_back(std::string(settings) + ": " + refusal + std::string(", не читается"_cp));
  if (!OpenStarCatalogues(state.catalogue)) {
    result.messages.emplace_back(kNoCataloguesMessage);
    return result;
  }
  if (!state.catalogue.message.empty()) result.messages.push_back(state.catalogue.message);
  s.skipFirstPaint = true;
  s.closing = false;
  if (state.catalogue.brightListOpen) {
    LoadBrightList(state.catalogue);
    if (!state.catalogue.message.empty()) result.messages.push_back(state.catalogue.message);
  }

  // ResetSession(0): the defaults, the built-in site and the moment, then the planetary file and the start-up
  // element file.
  ResetSession(s, 0, CatalogueSources(state.catalogue), options.clock ? *options.clock : ReadUtcClock());
  ResetFieldMagnitudes(state.catalogue);
  if (options.moment) s.currentMoment = *options.moment;
  state.ephemeris.dataFolders = ReadIniDataFolders(kConfigurationFile);
  OpenEphemeris(state.ephemeris);
  RecomputeMoment(state);
  if (InputFileRefusal(kTheorySettingFile).empty()) ApplySatelliteTheory(state, ReadTheorySetting(kTheorySettingFile));
  LoadStartupElementFile(state.elements, ".");
  if (!state.elements.message.empty()) result.messages.push_back(state.elements.message);

  s.lastMouseX = s.lastMouseY = -100;
  // The candidate stars of the default field; the window's first layout refines the field's width.
  s.starField.halfHeight = s.chart.fieldHalfHeight;
  s.starField.halfWidth = s.chart.fieldHalfHeight;
  s.starField.magnitudeLimit = s.magnitudeLimit;
  s.starField.magnitudeFloor = s.magnitudeFloor;
  s.centreVector = ChartStarField(state.catalogue, s.frames, s.chart.centreElevation, s.chart.centreAzimuth,
                                  s.starField, s.brightListInUse);

  SetStartFolders(s, CurrentFolder());
  s.catalogueFolder = state.catalogue.catalogueFolder;
  state.elements.startFolder = s.startFolder;
  const SiteReadResult sites = ReadSiteFile(s.siteList, s.sitesFolder + "/" + kSiteListFileName);
  if (!sites.message.empty()) result.messages.push_back(sites.message);
  s.helpPage = kSkyHelpPage;
  result.started = true;
  return result;
}

void ShutDownProgram(ProgramState& state) {
  state.session.closing = true;
  CloseDeepCatalogue(state.catalogue);
  state.protocol.CloseProtocolFile();
}

}  // namespace zen
