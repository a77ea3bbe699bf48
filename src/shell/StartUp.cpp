#include "shell/StartUp.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "base/DataFolders.h"
#include "base/FileReading.h"
#include "orbits/ElementAge.h"
#include "orbits/ElementReaders.h"
#include "shell/CommandDispatcher.h"
#include "shell/DataFiles.h"
#include "shell/TheorySetting.h"
#include "sites/SiteFile.h"
#include "stars/StarCatalogue.h"
#include "text/Cp1251.h"

namespace zen {

std::string CurrentFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string(".") : folder.string();
}

std::string ResultsFolderFor(const std::string& startFolder) {
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::path(startFolder) / kBrightListFileName, error)) return startFolder;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0' || !std::filesystem::is_directory(home, error)) return startFolder;
  return home;
}

std::vector<std::string> StartDataFolders() {
  std::vector<std::string> folders = ReadIniDataFolders(kConfigurationFile);
  for (const std::string& folder : DataSearchFolders())
    if (!folder.empty()) folders.push_back(folder);
  return folders;
}

bool OpenStarCatalogues(CatalogueState& catalogue) {
  catalogue.searchFolders = StartDataFolders();
  return StartCatalogues(catalogue, "");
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
  if (state.catalogue.brightListOpen) {
    LoadBrightList(state.catalogue);
    if (!state.catalogue.message.empty()) result.messages.push_back(state.catalogue.message);
  }

  // ResetSession(0): the defaults, the built-in site and the moment, then the planetary file and the start-up
  // element file.
  ResetSession(s, 0, CatalogueSources(state.catalogue), options.clock ? *options.clock : ReadUtcClock());
  ResetFieldMagnitudes(state.catalogue);
  if (options.moment) s.currentMoment = *options.moment;
  state.ephemeris.dataFolders = StartDataFolders();
  OpenEphemeris(state.ephemeris);
  RecomputeMoment(state);
  // A settings file that is no regular file (a pipe would hold the start) is not read.
  if (InputFileRefusal(kTheorySettingFile).empty()) ApplySatelliteTheory(state, ReadTheorySetting(kTheorySettingFile));
  // The start-up element file: the newest download when there is one, else the first "*.tle" of the current
  // folder, else of the first data folder holding one.
  for (const std::string& folder : DataSearchFolders()) {
    LoadStartupElementFile(state.elements, folder.empty() ? "." : folder, options.elementFile);
    if (!state.elements.ElementFileName.empty()) break;
  }
  if (!state.elements.message.empty()) result.messages.push_back(state.elements.message);
  const std::string stale = StaleElementsText(ListAge(state.elements, s.currentMoment));
  if (!stale.empty()) {
    result.messages.push_back(StaleStartMessage(stale));
    result.elementsStale = true;
  }

  // The candidate stars of the default field; the window's first layout refines the field's width.
  s.starField.halfHeight = s.chart.fieldHalfHeight;
  s.starField.halfWidth = s.chart.fieldHalfHeight;
  s.starField.magnitudeLimit = s.magnitudeLimit;
  s.starField.magnitudeFloor = s.magnitudeFloor;
  s.centreVector = ChartStarField(state.catalogue, s.frames, s.chart.centreElevation, s.chart.centreAzimuth,
                                  s.starField, s.brightListInUse);

  SetStartFolders(s, CurrentFolder());
  s.resultsFolder = ResultsFolderFor(options.launchFolder.value_or(s.startFolder));
  s.catalogueFolder = state.catalogue.catalogueFolder;
  state.elements.startFolder = s.startFolder;
  // The site list of the sites folder, else of the first data folder that holds one.
  std::string siteFile = s.sitesFolder + "/" + kSiteListFileName;
  std::error_code missing;
  if (!std::filesystem::is_regular_file(siteFile, missing))
    if (const auto folder = FolderHolding(DataSearchFolders(), kSiteListFileName))
      siteFile = PathInFolder(*folder, kSiteListFileName);
  const SiteReadResult sites = ReadSiteFile(s.siteList, siteFile);
  if (!sites.message.empty()) result.messages.push_back(sites.message);
  s.helpPage = kSkyHelpPage;
  result.started = true;
  return result;
}

void ShutDownProgram(ProgramState& state) {
  CloseDeepCatalogue(state.catalogue);
  state.protocol.CloseProtocolFile();
}

}  // namespace zen
