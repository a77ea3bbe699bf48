// A program state started as the program starts in the bundled data folder, with visual.tle read and the
// default site current: what the tests open a main window on.
#pragma once

#include <filesystem>
#include <memory>

#include "orbits/ElementReaders.h"
#include "shell/StartUp.h"
#include "sites/Sites.h"
#include "support/TestPaths.h"

namespace zen::test {

// Empty when the program does not start there.
inline std::unique_ptr<ProgramState> StartOnBundledData(long double moment) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(SourceDir() + "/data");
  auto state = std::make_unique<ProgramState>();
  StartOptions options;
  options.moment = moment;
  const bool started = StartProgram(*state, options).started;
  std::filesystem::current_path(previous);
  if (!started) return nullptr;
  const std::string tle = DataFile("visual.tle");
  ReadElementFile(state->elements, tle, DetectElementFormat(tle));
  state->session.currentSite = DefaultSite();
  return state;
}

}  // namespace zen::test
