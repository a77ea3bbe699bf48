// zenivard-cli ephemeris-info, body: the planetary ephemeris file and the bodies it holds.
#include <cctype>
#include <iostream>

#include "cli/CliCommon.h"
#include "shell/Cp1251.h"
#include "solarsystem/BodyTable.h"
#include "solarsystem/Ephemeris.h"

namespace zen::cli {
namespace {

// The ephemeris as the program finds it: the working folder first, then the data folder (--data-folder, default
// data/). Why a file found was refused goes to stderr.
EphemerisState OpenForCli(const Options& options) {
  EphemerisState state;
  state.dataFolders = {options.Value("data-folder").value_or("data")};
  OpenEphemeris(state);
  if (!state.message.empty()) std::cerr << state.message << '\n';
  return state;
}

std::string NoFileText(const EphemerisState& state) {
  std::string folders;
  for (const std::string& f : state.dataFolders) folders += " or " + f + "/";
  return "no planetary ephemeris file (EphTheoL.dat, EphemAll.jpl, Ephem11.jpl) in the current folder" + folders;
}

int RunEphemerisInfo(const CliArgs& args) {
  const Options options(args, {"data-folder"});
  options.RequirePositional(0, "");
  const EphemerisState state = OpenForCli(options);
  if (!state.ephemerisAvailable) {
    std::cerr << NoFileText(state) << '\n';
    return 1;
  }
  PrintField("file", state.fileName);
  PrintField("first", Fixed(state.startDate, 6));
  PrintField("last", Fixed(state.endDate, 6));
  PrintField("records", std::to_string(state.lastRecord + 1));
  return 0;
}

// BODY: 1-11, the name the program shows or its English name, any case for the English names.
int ParseBody(const std::string& text) {
  static const char* const english[kBodyCount] = {"mercury", "venus",   "earth", "mars", "jupiter", "saturn",
                                                  "uranus",  "neptune", "pluto", "moon", "sun"};
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int body = 1; body <= kBodyCount; ++body)
    if (lower == english[body - 1] || text == Cp1251ToUtf8(BodyName(body))) return body;
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos)
    return static_cast<int>(ParseInteger(text, "body number", 1, kBodyCount));
  throw UsageError("bad body '" + text + "': a number 1-11 or a name (Mercury ... Sun, Меркурий ... Солнце)");
}

std::string Triple(const Vec3& v) { return Fixed(v.x, 6) + ' ' + Fixed(v.y, 6) + ' ' + Fixed(v.z, 6); }

int RunBody(const CliArgs& args) {
  const Options options(args, {"data-folder"});
  options.RequirePositional(2, "BODY TDB_JD");
  const int body = ParseBody(options.Positional()[0]);
  const long double jd = ParseNumber(options.Positional()[1], "TDB Julian date");
  EphemerisState state = OpenForCli(options);
  if (!state.ephemerisAvailable) {
    std::cerr << NoFileText(state) << '\n';
    return 1;
  }
  const BodyState s = EphemerisBody(state, body, jd);
  if (!state.ephemerisRecordOk) {
    std::cerr << (state.message.empty() ? "no bodies at TDB JD " + Fixed(jd, 6) + ": outside the ephemeris span " +
                                              Fixed(state.startDate, 1) + " to " + Fixed(state.endDate, 1)
                                        : state.message)
              << '\n';
    return 1;
  }
  PrintField("body", std::to_string(body) + ' ' + BodyName(body));
  PrintField("position", Triple(s.position));
  PrintField("velocity", Triple(s.velocity));
  return 0;
}

const CliCommand ephemerisInfoCommand("ephemeris-info", "[--data-folder DIR]",
                                      "the planetary ephemeris file found, its first and last TDB date and records",
                                      RunEphemerisInfo);
const CliCommand bodyCommand("body", "BODY TDB_JD [--data-folder DIR]",
                             "position (km) and velocity (km/day) of a body from the ephemeris file, J2000.0; "
                             "3 is the Earth-Moon barycentre, 10 the geocentric Moon",
                             RunBody);

}  // namespace
}  // namespace zen::cli
