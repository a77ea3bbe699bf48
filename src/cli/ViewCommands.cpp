// zenivard-cli events, limb, field, positions, statevector: the view from a satellite, the objects of a chart
// field, the positions of the charted objects and the node-crossing state report, printed exactly as the results
// and positions windows show them.
#include <cmath>
#include <iostream>
#include <memory>
#include <sys/stat.h>

#include "base/FileSaving.h"
#include "chart/GuiApplication.h"
#include "chart/PassDiagram.h"
#include "cli/ChartCli.h"
#include "cli/CliCommon.h"
#include "cli/ElementCli.h"
#include "ephemeris/LimbListing.h"
#include "ephemeris/SatelliteEvents.h"
#include "frames/Vector.h"
#include "orbits/ElementReaders.h"
#include "orbits/SatellitePosition.h"
#include "reports/FieldSelection.h"
#include "reports/PositionsReport.h"
#include "reports/ViewResults.h"
#include "shell/ChartFieldInputs.h"
#include "sites/Sites.h"
#include "solarsystem/BodyTable.h"
#include "solarsystem/Ephemeris.h"
#include "stars/StarCatalogue.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen::cli {
namespace {

EphemerisState OpenEphemerisForCli(const Options& options) {
  EphemerisState state;
  state.dataFolders = DataFolders(options);
  OpenEphemeris(state);
  return state;
}

// Prints the lines (and saves them when asked); the window's memo starts with an empty line.
int Finish(const Options& options, std::vector<std::string> lines, bool append) {
  if (const auto path = options.Value("save")) {
    if (append) {
      const std::string error = AppendResultLines(*path, lines);
      if (!error.empty()) throw UsageError(EnglishMessage(error));
    } else if (const std::string why = ReplaceFileContents(*path, JoinCrLfLines(lines)); !why.empty()) {
      throw UsageError("cannot write " + Quoted(PrintableFileName(*path)) + ": " + why);
    }
  }
  for (const std::string& line : lines) PrintLine(line);
  return 0;
}

int ParseBody(const std::string& text) {
  const bool numeric = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  int body = 0;
  if (numeric) {
    body = static_cast<int>(ParseInteger(text, "body", 1, kBodyCount));
  } else {
    const std::string name = Utf8ToCp1251(text);
    for (int b = 1; b <= kBodyCount; ++b)
      if (TrimmedName(BodyName(b)) == name) body = b;
  }
  if (body == 0 || body == kBodyEarth) throw UsageError("body " + Quoted(text) + " cannot be observed");
  return body;
}

int RunEvents(const CliArgs& args) {
  const Options options(args, {"body", "other", "start", "finish", "days", "step", "max-height", "diagram",
                               "diagram-size", "save", "data-folder", "theory"},
                        {"visibility"});
  options.RequirePositional(2, "ELEMENTS SEL");
  const auto elements = LoadElements(options.Positional()[0], nullptr, TheoryOption(options));
  EphemerisRequest request;
  ObservedObject observed;
  request.satellite = ElementAt(*elements, SelectSatellite(*elements, options.Positional()[1]));
  const auto body = options.Value("body");
  const auto other = options.Value("other");
  if (body.has_value() == other.has_value()) throw UsageError("give exactly one of --body and --other");
  if (body) {
    observed.observedKind = 'P';
    observed.observedBody = ParseBody(*body);
    request.site.Name = BodyName(observed.observedBody);
  } else {
    observed.observedKind = 'S';
    request.otherSatellite = ElementAt(*elements, SelectSatellite(*elements, *other));
    if (TrimmedName(request.otherSatellite.Name) == TrimmedName(request.satellite.Name))
      throw UsageError("satellite " + Quoted(*other) + " is the observing satellite");
    request.site.Name = request.otherSatellite.Name;
  }
  const auto start = options.Value("start");
  if (!start) throw UsageError("--start is required");
  request.start = ParseMoment(*start);
  const auto finish = options.Value("finish");
  const auto days = options.Value("days");
  if (finish.has_value() == days.has_value()) throw UsageError("give exactly one of --finish and --days");
  request.finish = finish ? ParseMoment(*finish) : request.start + ParseNumber(*days, "days");
  if (request.finish < request.start) throw UsageError("finish " + Quoted(finish ? *finish : *days) + " before start");
  if (const std::string tooLong = CheckEphemerisInterval(request); !tooLong.empty())
    throw UsageError(EnglishMessage(tooLong) + ": " + (finish ? "finish " + Quoted(*finish) : "days " + Quoted(*days)));
  const long double step = ParseNumber(options.Value("step").value_or("1"), "step");
  if (!(step > 0)) throw UsageError("step " + Quoted(*options.Value("step")) + " is not positive");
  request.step = step / 86400;
  request.limit = ParseNumberInRange(options.Value("max-height").value_or("200"), "max-height", 0, 1e6, true);
  request.visibility = options.Flag("visibility");
  request.period = 1 / request.satellite.MeanMotion;
  int width = 900, height = 600;
  if (const auto size = options.Value("diagram-size")) {
    const std::size_t x = size->find('x');
    if (x == std::string::npos) throw UsageError("diagram size " + Quoted(*size) + " is not WxH");
    width = static_cast<int>(ParseInteger(size->substr(0, x), "diagram width", 100, 10000));
    height = static_cast<int>(ParseInteger(size->substr(x + 1), "diagram height", 100, 10000));
  }
  EphemerisState ephemeris = OpenEphemerisForCli(options);
  if (observed.observedKind == 'P' && !ephemeris.ephemerisAvailable)
    throw UsageError("no planetary ephemeris file: a body cannot be observed");

  const EventResults computed = ComputeEventResults(request, observed, ephemeris);
  const int status = Finish(options, computed.results.lines, true);
  if (const auto diagram = options.Value("diagram")) {
    EnsureGuiApplication();
    Canvas canvas(width, height);
    TGraS graph;
    graph.DrawEventDiagram(canvas, EventRequestOf(request, observed), computed.events);
    if (const std::string why = canvas.SaveToFile(*diagram, "PNG"); !why.empty())
      throw UsageError("diagram file " + Quoted(PrintableFileName(*diagram)) + " cannot be written: " + why);
  }
  return status;
}

int RunLimb(const CliArgs& args) {
  const Options options(args, {"step", "field", "save", "data-folder", "magnitude-limit", "theory"});
  options.RequirePositional(3, "ELEMENTS SEL MOMENT");
  const auto elements = LoadElements(options.Positional()[0], nullptr, TheoryOption(options));
  LimbListingInput input;
  input.lookSatellite = ElementAt(*elements, SelectSatellite(*elements, options.Positional()[1]));
  input.moment = ParseMoment(options.Positional()[2]);
  const long double step = ParseNumber(options.Value("step").value_or("60"), "step");
  if (!(step > 0)) throw UsageError("step " + Quoted(*options.Value("step")) + " is not positive");
  input.step = step / 86400;
  // The listing's last moment must still have a date text.
  if (!IsTextMoment(input.moment + (kLimbBlockCount - 1) * input.step))
    throw UsageError("step " + Quoted(*options.Value("step")) + " takes the listing beyond the year 9999");
  input.limit = ParseNumberInRange(options.Value("field").value_or("6"), "field", 0, 90, true);
  input.magnitudeLimit = static_cast<float>(ParseNumber(options.Value("magnitude-limit").value_or("25"), "magnitude-limit"));
  input.site = DefaultSite();
  input.elements = elements.get();
  // The stars of the listing are those of the star buffer: the bright-star list, as a chart with the bright list
  // in use holds them.
  auto catalogue = std::make_unique<CatalogueState>();
  const std::string folder = DataFolderHolding(options, "onlybrs.dat");
  StartCatalogues(*catalogue, folder);
  if (catalogue->brightListOpen)
    LoadBrightList(*catalogue);
  else
    std::cerr << "no bright-star list " << InDataFolder(folder, "onlybrs.dat")
              << " (looked for in --data-folder, else the current folder and data/): the listing has no stars\n";
  input.stars = &catalogue->stars;
  input.starCount = catalogue->brightStarCount;
  EphemerisState ephemeris = OpenEphemerisForCli(options);
  return Finish(options, ComputeLimbResults(input, ephemeris).lines, true);
}

int RunStateVector(const CliArgs& args) {
  const Options options(args, {"frame", "save", "theory"});
  options.RequirePositional(3, "ELEMENTS SEL MOMENT");
  const auto elements = LoadElements(options.Positional()[0], nullptr, TheoryOption(options));
  const TElementSet& set = ElementAt(*elements, SelectSatellite(*elements, options.Positional()[1]));
  const long double moment = ParseMoment(options.Positional()[2]);
  const std::string frameText = options.Value("frame").value_or("earth");
  int frame = 0;
  if (frameText == "earth") frame = 0;
  else if (frameText == "j2000") frame = 1;
  else if (frameText == "kepler") frame = 2;
  else throw UsageError("frame " + Quoted(frameText) + " is not earth, j2000 or kepler");
  return Finish(options, StateVectorReport(set, FindNodeCrossings(set, moment), frame), false);
}



int RunField(const CliArgs& args) {
  std::vector<std::string> names = ChartOptionNames();
  names.insert(names.end(), {"rect", "save"});
  const Options options(args, names);
  options.RequirePositional(1, "MOMENT");
  const auto rectText = options.Value("rect");
  if (!rectText) throw UsageError("--rect LEFT,RIGHT,TOP,BOTTOM is required");
  const std::vector<long double> r = ParseNumberList(*rectText, "rect", 4);
  for (long double v : r)
    if (!(std::fabs(v) < 100000) || v != std::floor(v)) throw UsageError("rect " + Quoted(*rectText) + ": whole pixels expected");
  if (!(r[0] < r[1] && r[2] < r[3])) throw UsageError("rect " + Quoted(*rectText) + ": left < right and top < bottom expected");
  const std::unique_ptr<RenderedChart> chart = RenderChart(options);
  const Session& session = *chart->session;
  const PixelRect rect{static_cast<std::int32_t>(r[0]), static_cast<std::int32_t>(r[1]),
                       static_cast<std::int32_t>(r[2]), static_cast<std::int32_t>(r[3])};

  const ChartFieldInputs in =
      ChartFieldInputsOf(session, chart->view.fields[21].hint, chart->catalogue->stars, chart->elements.get(),
                         FieldRectangleWithin(rect, session.chart.plotBox));
  return Finish(options, ComputeFieldResults(in.header, in.view, in.field).lines, true);
}

int RunPositions(const CliArgs& args) {
  std::vector<std::string> names = ChartOptionNames();
  names.insert(names.end(), {"frame", "save"});
  const Options options(args, names);
  options.RequirePositional(1, "MOMENT");
  const std::string frameText = options.Value("frame").value_or("equatorial");
  int frame = 0;
  if (frameText == "equatorial") frame = 0;
  else if (frameText == "ecliptic") frame = 1;
  else if (frameText == "galactic") frame = 2;
  else throw UsageError("frame " + Quoted(frameText) + " is not equatorial, ecliptic or galactic");
  if (options.Value("view").value_or("S") != "S") throw UsageError("positions are listed for the sky chart, view S");
  const std::unique_ptr<RenderedChart> chart = RenderChart(options);
  const Session& session = *chart->session;
  PositionsInput input;
  input.objects = &session.chartObjects;
  input.stars = &chart->catalogue->stars;
  input.elements = chart->elements.get();
  input.frames = &session.frames;
  input.site = session.currentSite;
  input.moment = session.currentMoment;
  input.objectChosen = session.objectChosen;
  input.chosenKind = session.chosenKind;
  input.chosenDesignator = ChosenDesignator(session);
  return Finish(options, PositionsReport(input, chart->ephemeris, frame), false);
}

const CliCommand kEvents{"events",
                         "ELEMENTS SEL (--body BODY | --other SEL2) --start MOMENT (--finish MOMENT | --days D) "
                         "[--step SECONDS] [--max-height KM] [--visibility] [--diagram FILE.png [--diagram-size WxH]] "
                         "[--save FILE] [--data-folder DIR] [--theory fixed-centres|sgp4]",
                         "moments an object sets behind the Earth's limb seen from a satellite, and rises again",
                         RunEvents};
const CliCommand kLimb{"limb",
                       "ELEMENTS SEL MOMENT [--step SECONDS] [--field DEGREES] [--magnitude-limit M] "
                       "[--save FILE] [--data-folder DIR] [--theory fixed-centres|sgp4]",
                       "what a satellite sees just above the Earth's limb ahead, 25 moments", RunLimb};
const CliCommand kField{"field",
                        "MOMENT --rect LEFT,RIGHT,TOP,BOTTOM [chart options as for chart] [--save FILE]",
                        "the objects of a field of the rendered chart, seen from the site (view S) or the satellite (L)",
                        RunField};
const CliCommand kPositions{"positions",
                            "MOMENT [chart options as for chart] [--frame equatorial|ecliptic|galactic] [--save FILE]",
                            "catalogue positions of the objects of the rendered sky chart", RunPositions};
const CliCommand kStateVector{"statevector",
                              "ELEMENTS SEL MOMENT [--frame earth|j2000|kepler] [--save FILE] "
                              "[--theory fixed-centres|sgp4]",
                              "a satellite's state at its ascending-node crossings", RunStateVector};

}  // namespace
}  // namespace zen::cli
