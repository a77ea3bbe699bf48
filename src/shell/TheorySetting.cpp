#include "shell/TheorySetting.h"

#include <cstdio>
#include <fstream>

#include "shell/CommandDispatcher.h"
#include "shell/ProgramState.h"

namespace zen {
namespace {

constexpr const char* kKey = "theory=";

}  // namespace

SatelliteTheory ReadTheorySetting(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) return kDefaultSatelliteTheory;
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  if (line.rfind(kKey, 0) != 0) return kDefaultSatelliteTheory;
  return SatelliteTheoryFromName(line.substr(std::char_traits<char>::length(kKey))).value_or(kDefaultSatelliteTheory);
}

bool WriteTheorySetting(const std::string& path, SatelliteTheory theory) {
  // Written beside and renamed over the old file, so that a failed write leaves the old choice.
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << kKey << SatelliteTheoryName(theory) << "\r\n";
    out.flush();
    if (!out) {
      out.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

void ApplySatelliteTheory(ProgramState& state, SatelliteTheory theory) {
  SetSatelliteTheory(state.elements, theory);
  Session& s = state.session;
  s.chosenSatellite.Theory = TheoryForSet(s.chosenSatellite, theory);
  s.lookSatellite.Theory = TheoryForSet(s.lookSatellite, theory);
  for (TElementSet& set : s.globeSatellites.sets) set.Theory = TheoryForSet(set, theory);
  SetTheoryMenuCaption(state.menus, theory);
}

void ToggleSatelliteTheory(ProgramState& state, CommandHost& host) {
  const SatelliteTheory next =
      state.elements.theory == SatelliteTheory::Sgp4 ? SatelliteTheory::FixedCentres : SatelliteTheory::Sgp4;
  ApplySatelliteTheory(state, next);
  const std::string folder = state.session.startFolder.empty() ? "." : state.session.startFolder;
  // A folder that cannot be written keeps the choice for this session only.
  WriteTheorySetting(folder + "/" + kTheorySettingFile, next);
  host.MenusChanged();
  host.FullRedraw();
}

}  // namespace zen
