// zenivard-cli tonight: the visible passes of a whole element file over a site for one night, as text, CSV or JSON.
#include <cmath>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/CliCommon.h"
#include "cli/ElementCli.h"
#include "ephemeris/EphemerisRequest.h"
#include "ephemeris/VisiblePasses.h"
#include "reports/VisiblePassReport.h"
#include "cli/SiteCli.h"
#include "sites/Sites.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen::cli {
namespace {

// ISO 8601 UTC with milliseconds: 2018-01-10T18:03:12.345Z.
std::string IsoMoment(long double jd) {
  // Rounded to the millisecond first, so that 59.9996 s becomes the next minute.
  const long double ms = std::round(jd * 86400000.0L);
  const CalendarDate d = JDToCalendar(ms / 86400000.0L);
  long long total = std::llround(d.secondsOfDay * 1000);
  if (total >= 86400000LL) total = 86399999LL;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02lld:%02lld:%02lld.%03lldZ", d.year, d.month, d.day,
                total / 3600000, total / 60000 % 60, total / 1000 % 60, total % 1000);
  return text;
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string MagnitudeField(float magnitude) { return magnitude >= 50 ? "" : Fixed(magnitude, 1); }

int RunTonight(const CliArgs& args) {
  const Options options(args,
                        {"site", "sites", "night", "start", "finish", "min-elevation", "magnitude-limit", "format",
                         "orbit", "match", "data-folder", "threads"},
                        {"twilight"});
  options.RequirePositional(1, "ELEMENTS");
  const std::string format = options.Value("format").value_or("text");
  if (format != "text" && format != "csv" && format != "json")
    throw UsageError("format " + Quoted(format) + " is not text, csv or json");
  if (options.Value("night") && (options.Value("start") || options.Value("finish")))
    throw UsageError("give --night or --start and --finish, not both");
  if (options.Value("start").has_value() != options.Value("finish").has_value())
    throw UsageError("--start and --finish go together");

  VisiblePassRequest request;
  request.site = SiteOfOptions(options);
  request.twilight = options.Flag("twilight");
  if (options.Value("min-elevation"))
    request.minElevation = ParseNumber(*options.Value("min-elevation"), "minimum elevation");
  if (request.minElevation < -5 || request.minElevation >= 90)
    throw UsageError("minimum elevation " + Quoted(*options.Value("min-elevation")) + " must be -5 to 90");
  if (options.Value("magnitude-limit")) {
    request.magnitudeLimited = true;
    request.magnitudeLimit = static_cast<float>(ParseNumber(*options.Value("magnitude-limit"), "magnitude limit"));
  }
  if (options.Value("orbit")) {
    const std::string orbit = *options.Value("orbit");
    if (orbit == "low") {
      request.orbitClass = OrbitClassFilter::kLow;
    } else if (orbit == "high") {
      request.orbitClass = OrbitClassFilter::kHigh;
    } else {
      throw UsageError("orbit class " + Quoted(orbit) + " is not low or high");
    }
  }
  if (options.Value("match")) request.pattern = Utf8ToCp1251(*options.Value("match"));
  if (options.Value("threads"))
    request.threads = static_cast<unsigned>(ParseInteger(*options.Value("threads"), "threads", 1, 1024));

  EphemerisState ephemeris;
  ephemeris.dataFolders = {options.Value("data-folder").value_or("data")};
  OpenEphemeris(ephemeris);
  if (!ephemeris.ephemerisAvailable)
    throw UsageError("no planetary ephemeris file: the Sun is needed for the night and the Earth's shadow");

  if (options.Value("start")) {
    request.start = ParseMoment(*options.Value("start"));
    request.finish = ParseMoment(*options.Value("finish"));
    if (request.finish < request.start) throw UsageError(Cp1251ToUtf8(StrangeIntervalMessage()) + ": finish before start");
    if (request.finish - request.start > 31) throw UsageError("interval longer than 31 days");
  } else {
    int day = 0, month = 0, year = 0;
    if (options.Value("night")) {
      const long double d = ParseMoment(*options.Value("night"));
      const CalendarDate date = JDToCalendar(d);
      day = date.day;
      month = date.month;
      year = date.year;
    } else {
      NightDateOf(ClockMoment(), request.site.Longitude, day, month, year);
    }
    const MomentSpan night = NightOf(ephemeris, request.site, day, month, year, request.twilight, true);
    request.start = night.begin;
    request.finish = night.end;
  }

  const auto elements = LoadElements(options.Positional()[0]);
  const VisiblePassResult result = VisiblePasses(*elements, &ephemeris, request);
  if (!result.message.empty()) std::cerr << Cp1251ToUtf8(result.message) << '\n';

  if (format == "json") {
    nlohmann::json rows = nlohmann::json::array();
    for (const VisiblePass& v : result.passes) {
      nlohmann::json row;
      row["catalogue"] = v.catalogue;
      row["name"] = Cp1251ToUtf8(v.name);
      row["start"] = IsoMoment(v.start);
      row["start_azimuth"] = static_cast<double>(v.startPlace.azimuth);
      row["start_elevation"] = static_cast<double>(v.startPlace.elevation);
      row["culmination"] = IsoMoment(v.culmination);
      row["culmination_azimuth"] = static_cast<double>(v.culminationPlace.azimuth);
      row["culmination_elevation"] = static_cast<double>(v.culminationPlace.elevation);
      row["end"] = IsoMoment(v.end);
      row["end_azimuth"] = static_cast<double>(v.endPlace.azimuth);
      row["end_elevation"] = static_cast<double>(v.endPlace.elevation);
      row["range_km"] = static_cast<double>(v.culminationPlace.length);
      row["magnitude"] = v.magnitude >= 50 ? nlohmann::json(nullptr) : nlohmann::json(static_cast<double>(v.magnitude));
      row["ends_in_shadow"] = v.endsInShadow;
      row["orbit"] = v.high ? "high" : "low";
      rows.push_back(std::move(row));
    }
    std::cout << rows.dump(2) << '\n';
    return 0;
  }
  if (format == "csv") {
    std::cout << "catalogue,name,start,start_azimuth,start_elevation,culmination,culmination_azimuth,"
                 "culmination_elevation,end,end_azimuth,end_elevation,range_km,magnitude,ends_in_shadow,orbit\n";
    for (const VisiblePass& v : result.passes)
      std::cout << v.catalogue << ',' << CsvField(Cp1251ToUtf8(v.name)) << ',' << IsoMoment(v.start) << ','
                << Fixed(v.startPlace.azimuth, 3) << ',' << Fixed(v.startPlace.elevation, 3) << ','
                << IsoMoment(v.culmination) << ',' << Fixed(v.culminationPlace.azimuth, 3) << ','
                << Fixed(v.culminationPlace.elevation, 3) << ',' << IsoMoment(v.end) << ','
                << Fixed(v.endPlace.azimuth, 3) << ',' << Fixed(v.endPlace.elevation, 3) << ','
                << Fixed(v.culminationPlace.length, 1) << ',' << MagnitudeField(v.magnitude) << ','
                << (v.endsInShadow ? "true" : "false") << ',' << (v.high ? "high" : "low") << '\n';
    return 0;
  }
  for (const std::string& line : VisiblePassText(request, result).lines) PrintLine(line);
  return 0;
}

const CliCommand tonightCommand(
    "tonight",
    "ELEMENTS [--site NUMBER] [--sites FILE] [--night YYYY-MM-DD | --start MOMENT --finish MOMENT] "
    "[--min-elevation DEG] [--magnitude-limit M] [--twilight] [--orbit low|high] [--match PATTERN] "
    "[--format text|csv|json] [--threads N] [--data-folder DIR]",
    "the visible passes of every satellite of an element file over a site for a night (default: tonight, from the "
    "end of civil twilight to its start): sunlit, above the minimum elevation (default 10), sorted by start, with "
    "the brightest magnitude",
    RunTonight);

}  // namespace
}  // namespace zen::cli
