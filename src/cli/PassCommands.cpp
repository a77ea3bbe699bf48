// zenivard-cli passes: the mode 'P' ephemeris of a satellite over a site, as the results window shows it.
#include <filesystem>
#include <iostream>
#include <memory>
#include <sys/stat.h>

#include "chart/PassDiagram.h"
#include "cli/CliCommon.h"
#include "cli/ElementCli.h"
#include "cli/RecordFormat.h"
#include "cli/SiteCli.h"
#include "ephemeris/EphemerisRequest.h"
#include "ephemeris/PassPrediction.h"
#include "orbits/ElementReaders.h"
#include "reports/EphemerisHeader.h"
#include "reports/SiteEphemeris.h"
#include "sites/Sites.h"
#include "text/Cp1251.h"

namespace zen::cli {
namespace {

void ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) throw UsageError("diagram size " + Quoted(text) + " is not WxH");
  width = static_cast<int>(ParseInteger(text.substr(0, x), "diagram width", 100, 10000));
  height = static_cast<int>(ParseInteger(text.substr(x + 1), "diagram height", 100, 10000));
}

// One point of a row, as its fields.
void AppendPoint(std::vector<Field>& row, const PassPoint& p, bool rectangular) {
  row.insert(row.end(), {Field{IsoMoment(p.moment)}, Field{Decimal{p.place.azimuth, 4}},
                         Field{Decimal{p.place.elevation, 4}}, Field{Decimal{p.place.length, 3}}});
  if (rectangular)
    row.insert(row.end(), {Field{Decimal{p.horizon.x, 3}}, Field{Decimal{p.horizon.y, 3}}, Field{Decimal{p.horizon.z, 3}}});
  row.insert(row.end(), {Field{std::string(1, p.sky)}, Field{static_cast<long long>(p.illumination)}});
}

// The records behind the text: a row per pass of the pass list (its rise, culmination and set), or a row per
// line of the designation tables (the same moments in both), with the rectangular components too.
RecordTable PassRecords(const SitePasses& passes) {
  RecordTable table;
  if (passes.passList) {
    table.columns = {"pass"};
    for (const char* moment : {"rise", "culmination", "set"})
      for (const char* field : {"", "_azimuth", "_elevation", "_range_km", "_sky", "_illumination"})
        table.columns.push_back(std::string(moment) + field);
    long long n = 0;
    for (const PassRow& pass : passes.passes) {
      std::vector<Field> row{Field{++n}};
      for (const PassPoint* p : {&pass.rise, &pass.culmination, &pass.set}) AppendPoint(row, *p, false);
      table.rows.push_back(std::move(row));
    }
    return table;
  }
  table.columns = {"moment", "azimuth", "elevation", "range_km", "x_km", "y_km", "z_km", "sky", "illumination"};
  for (const PassPoint& p : passes.designations) {
    std::vector<Field> row;
    AppendPoint(row, p, true);
    table.rows.push_back(std::move(row));
  }
  return table;
}

int RunPasses(const CliArgs& args) {
  const Options options(args,
                        {"start", "finish", "days", "site", "sites", "geodetic", "step", "min-elevation", "save", "diagram",
                         "diagram-size", "data-folder", "refraction", "format", "theory"},
                        {"visibility", "include-day"});
  options.RequirePositional(2, "ELEMENTS SEL");
  const OutputFormat format = FormatOption(options);
  const auto state = LoadElements(options.Positional()[0], nullptr, TheoryOption(options));
  if (state->ElementCount == 0)
    throw UsageError("element file " + Quoted(options.Positional()[0]) + " holds no element set");
  const TElementSet& satellite = ElementAt(*state, SelectSatellite(*state, options.Positional()[1]));
  if (!options.Value("start")) throw UsageError("--start MOMENT is required");
  if (options.Value("finish") && options.Value("days")) throw UsageError("give --finish or --days, not both");
  int width = 900, height = 600;
  if (options.Value("diagram-size")) ParseSize(*options.Value("diagram-size"), width, height);
  const bool refractionOn =
      options.Value("refraction") ? ParseOnOff(*options.Value("refraction"), "refraction") : true;

  // The dialog's defaults, then what was given.
  EphemerisRequest request;
  ObservedObject observed;
  PrepareRequestForMode(request, observed, kModeSite, SiteOfOptions(options));
  const long double start = ParseMoment(*options.Value("start"));
  const int stepPosition = ActivateRequest(request, satellite, start, kModeSite);
  request.visibility = options.Flag("visibility");
  request.finish = DefaultFinish(request.start, request.visibility, kModeSite);
  if (options.Value("finish")) request.finish = ParseMoment(*options.Value("finish"));
  if (options.Value("days")) {
    const long double days = ParseNumber(*options.Value("days"), "days");
    if (days < 0) throw UsageError("days " + Quoted(*options.Value("days")) + " is negative");
    request.finish = request.start + days;
  }
  if (request.finish < request.start)
    throw UsageError(EnglishMessage(StrangeIntervalMessage()) + ": finish " + Quoted(*options.Value("finish")) +
                     " is before start");
  if (const std::string tooLong = CheckEphemerisInterval(request); !tooLong.empty())
    throw UsageError(EnglishMessage(tooLong) + ": " +
                     (options.Value("days") ? "days " + Quoted(*options.Value("days"))
                                            : "finish " + Quoted(*options.Value("finish"))));
  long long stepSeconds = StepValue(stepPosition);
  if (options.Value("step")) {
    stepSeconds = ParseInteger(*options.Value("step"), "step", -1000000000LL, 1000000000LL);
    if (stepSeconds <= 0) throw UsageError("step " + Quoted(*options.Value("step")) + " must be above 0 seconds");
  }
  request.step = static_cast<long double>(stepSeconds) / 86400;
  request.limit = LimitValue(kModeSite, DefaultLimitPosition(kModeSite), 0);
  if (options.Value("min-elevation"))
    request.limit = ParseNumberInRange(*options.Value("min-elevation"), "minimum elevation", -90, 90);
  request.includeDay = options.Flag("include-day");
  request.accepted = true;
  WarnAgedSet(satellite, request.start, request.finish);

  EphemerisState ephemeris;
  ephemeris.dataFolders = DataFolders(options);
  OpenEphemeris(ephemeris);
  if (!ephemeris.ephemerisAvailable)
    std::cerr << "no planetary ephemeris file: illumination taken as lit, the sky as night\n";
  else
    ephemeris.message.clear();  // what an earlier candidate file said

  const PassLook look = MakePassLook(&ephemeris, request, refractionOn, 'S');
  // A set that cannot be propagated at the start gives no list; one that stops being propagated before the finish
  // is said, and its list ends there.
  if (SaidCannotPropagate(satellite, look.theory, request.start)) return 1;
  SaidCannotPropagate(satellite, look.theory, request.finish);
  EphemerisResults results;
  ComputeSiteEphemeris(look, request, results);
  if (!results.message.empty()) std::cerr << EnglishMessage(results.message) << '\n';
  if (format == OutputFormat::kText) {
    for (const std::string& line : results.lines) PrintLine(line);
  } else {
    WriteRecords(std::cout, PassRecords(results.rows), format);
  }
  // A record the file could not give (one of values that are not finite) left the Sun out of some steps: their
  // illumination and sky are not what they seem.
  const bool ephemerisFailed = ephemeris.ephemerisAvailable && !ephemeris.message.empty();
  if (ephemerisFailed)
    std::cerr << "planetary ephemeris " << ephemeris.message << ": illumination taken as lit there\n";

  if (options.Value("save")) {
    const std::string error = AppendResultLines(*options.Value("save"), results.lines);
    if (!error.empty()) throw UsageError(EnglishMessage(error));
  }
  if (options.Value("diagram")) {
    Canvas canvas(width, height);
    TGraS diagram;
    diagram.DrawPassDiagram(canvas, look, request, results.rows);
    if (const std::string why = canvas.SaveToFile(*options.Value("diagram"), "PNG"); !why.empty())
      throw UsageError("diagram file " + Quoted(PrintableFileName(*options.Value("diagram"))) +
                       " cannot be written: " + why);
  }
  return ephemerisFailed ? 1 : 0;
}

const CliCommand passesCommand(
    "passes",
    "ELEMENTS SEL --start MOMENT (--finish MOMENT | --days D) [--site NUMBER] [--sites FILE] [--geodetic LAT,LON,HEIGHT] [--step SECONDS] "
    "[--min-elevation DEGREES] [--visibility] [--include-day] [--save FILE] [--diagram FILE.png] "
    "[--diagram-size WxH] [--refraction on|off] [--data-folder DIR] [--format text|csv|json] "
    "[--theory fixed-centres|sgp4]",
    "passes (--visibility) or target designations of a satellite over a site, printed as the results window "
    "shows them; --save appends them in Windows-1251 with CR LF; --diagram draws the pass diagram",
    RunPasses);

}  // namespace
}  // namespace zen::cli
