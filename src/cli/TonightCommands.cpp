// zenivard-cli tonight: the visible passes of a whole element file over a site for one night, as text, CSV or JSON.
#include <cmath>
#include <filesystem>
#include <iostream>

#include "cli/CliCommon.h"
#include "cli/ElementCli.h"
#include "cli/RecordFormat.h"
#include "cli/SiteCli.h"
#include "ephemeris/EphemerisRequest.h"
#include "ephemeris/VisiblePasses.h"
#include "orbits/StandardMagnitudes.h"
#include "reports/VisiblePassReport.h"
#include "sites/Sites.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen::cli {
namespace {

// Options are checked before the ephemeris and the element file are opened, so a mistyped command
// fails early. The interval needs the site and the ephemeris, and the passes need the interval,
// which fixes the order of the later steps.
int RunTonight(const CliArgs& args) {
  const Options options(args,
                        {"site", "sites", "geodetic", "night", "start", "finish", "min-elevation", "magnitude-limit", "format",
                         "orbit", "match", "data-folder", "threads", "theory"},
                        {"twilight"});
  options.RequirePositional(1, "ELEMENTS");
  const OutputFormat format = FormatOption(options);
  if (options.Value("night") && (options.Value("start") || options.Value("finish")))
    throw UsageError("give --night or --start and --finish, not both");
  // One without the other is refused here, so further down a test of --start alone is enough
  // before --finish is dereferenced.
  if (options.Value("start").has_value() != options.Value("finish").has_value())
    throw UsageError("--start and --finish go together");

  VisiblePassRequest request;
  request.site = SiteOfOptions(options);
  request.twilight = options.Flag("twilight");
  if (options.Value("min-elevation"))
    request.minElevation = ParseNumber(*options.Value("min-elevation"), "minimum elevation");
  // Tests the request's value whether or not the option was given. The message reads the option,
  // so the default in VisiblePassRequest must stay within -5 up to but not including 90. NaN is
  // not caught by these comparisons.
  if (request.minElevation < -5 || request.minElevation >= 90)
    throw UsageError("minimum elevation " + Quoted(*options.Value("min-elevation")) + " must be -5 to 90");
  if (options.Value("magnitude-limit")) {
    // The flag is separate from the number because a limit of 0, or a negative one, is a real
    // limit.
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
  // Satellite names are held in code page 1251, as the conversion back for the records shows, so
  // the pattern is brought to the same encoding before matching.
  if (options.Value("match")) request.pattern = Utf8ToCp1251(*options.Value("match"));
  if (options.Value("threads"))
    request.threads = static_cast<unsigned>(ParseInteger(*options.Value("threads"), "threads", 1, 1024));

  EphemerisState ephemeris;
  ephemeris.dataFolders = DataFolders(options);
  OpenEphemeris(ephemeris);
  // Unlike star-apparent, this command cannot go on without the ephemeris.
  if (!ephemeris.ephemerisAvailable)
    throw UsageError("no planetary ephemeris file: the Sun is needed for the night and the Earth's shadow");

  if (options.Value("start")) {
    request.start = ParseMoment(*options.Value("start"));
    request.finish = ParseMoment(*options.Value("finish"));
    // Equal moments pass this test, and an interval of exactly 31 days passes the next.
    if (request.finish < request.start) throw UsageError(EnglishMessage(StrangeIntervalMessage()) + ": finish before start");
    if (request.finish - request.start > 31) throw UsageError("interval longer than 31 days");
  } else {
    int day = 0, month = 0, year = 0;
    if (options.Value("night")) {
      // Only the calendar date of the moment is used; a time of day given with --night does not
      // move the night.
      const long double d = ParseMoment(*options.Value("night"));
      const CalendarDate date = JDToCalendar(d);
      day = date.day;
      month = date.month;
      year = date.year;
    } else {
      // Without a date the night is chosen from the clock and the site's longitude, so the same
      // moment can belong to different dates at distant sites.
      NightDateOf(ClockMoment(), request.site.Longitude, day, month, year);
    }
    const MomentSpan night = NightOf(ephemeris, request.site, day, month, year, request.twilight, true);
    // Keeps a day's margin at both ends of the file, with begin + 1 as an upper bound for the end
    // of the night. A file covering days 1000 to 2000 takes nights that begin from 1001 to 1998.
    if (night.begin < ephemeris.startDate + 1 || night.begin + 1 > ephemeris.endDate - 1)
      throw UsageError("the night of " + std::to_string(year) + '-' + std::to_string(month) + '-' +
                       std::to_string(day) + " is outside the planetary ephemeris file");
    request.start = night.begin;
    request.finish = night.end;
  }

  const auto elements = LoadElements(options.Positional()[0], nullptr, TheoryOption(options));
  // Ages are judged against the start of the interval, not the current time, so this has to follow
  // the choice of the night.
  WarnAgedSets(*elements, request.start);
  // Standard magnitudes of the data folder for the sets that came without one (published sets carry none).
  ApplyStandardMagnitudeFiles(*elements, DataFolderHolding(options, kMagnitudeFile));
  const VisiblePassResult result = VisiblePasses(*elements, &ephemeris, request);
  // Notes go to the error stream and leave standard output as pure CSV or JSON. Sets that cannot
  // be propagated are counted and do not stop the run.
  if (!result.message.empty()) std::cerr << EnglishMessage(result.message) << '\n';
  if (result.unpropagated > 0)
    std::cerr << result.unpropagated << " of " << elements->ElementCount
              << " element sets cannot be propagated over the interval and are left out\n";

  if (format != OutputFormat::kText) {
    RecordTable table;
    // These 16 names and the 16 fields of each row below are matched by position alone. A column
    // added or moved in one must be changed in the other, or values appear under the wrong name.
    table.columns = {"catalogue",   "name",           "start",       "start_azimuth", "start_elevation",
                     "culmination", "culmination_azimuth", "culmination_elevation", "end", "end_azimuth",
                     "end_elevation", "range_km",     "magnitude",   "ends_in_shadow", "orbit",
                     "magnitude_estimated"};
    for (const VisiblePass& v : result.passes) {
      // A magnitude of 50 or more stands for none and becomes an empty cell or null, so a reader
      // does not take it for a very faint satellite.
      const Field magnitude = v.magnitude >= 50 ? Field{} : Field{Decimal{v.magnitude, 1}};
      // The cast to long long and the std::string wrapper pick the variant's alternative by exact
      // type. Decimal with one argument keeps its default of 3 decimals; range and magnitude ask
      // for 1. Names become UTF-8 here, as a Field's text must be.
      table.rows.push_back({Field{static_cast<long long>(v.catalogue)}, Field{Cp1251ToUtf8(v.name)},
                            Field{IsoMoment(v.start)}, Field{Decimal{v.startPlace.azimuth}},
                            Field{Decimal{v.startPlace.elevation}}, Field{IsoMoment(v.culmination)},
                            Field{Decimal{v.culminationPlace.azimuth}}, Field{Decimal{v.culminationPlace.elevation}},
                            Field{IsoMoment(v.end)}, Field{Decimal{v.endPlace.azimuth}},
                            Field{Decimal{v.endPlace.elevation}}, Field{Decimal{v.culminationPlace.length, 1}},
                            magnitude, Field{v.endsInShadow}, Field{std::string(v.high ? "high" : "low")},
                            Field{v.magnitudeEstimated}});
    }
    WriteRecords(std::cout, table, format);
    return 0;
  }
  for (const std::string& line : VisiblePassText(request, result).lines) PrintLine(line);
  return 0;
}

const CliCommand tonightCommand(
    "tonight",
    "ELEMENTS [--site NUMBER] [--sites FILE] [--geodetic LAT,LON,HEIGHT] [--night YYYY-MM-DD | --start MOMENT --finish MOMENT] "
    "[--min-elevation DEG] [--magnitude-limit M] [--twilight] [--orbit low|high] [--match PATTERN] "
    "[--format text|csv|json] [--threads N] [--data-folder DIR] [--theory fixed-centres|sgp4]",
    "the visible passes of every satellite of an element file over a site for a night (default: tonight, from the "
    "end of civil twilight to its start): sunlit, above the minimum elevation (default 10), sorted by start, with "
    "the brightest magnitude",
    RunTonight);

}  // namespace
}  // namespace zen::cli
