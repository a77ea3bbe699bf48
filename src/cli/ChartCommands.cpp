// zenivard-cli chart: the main window's client area (header, footer and sky chart) for a moment, drawn by the
// window's own redraw, with the chart object list it built.
#include <sys/stat.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "chart/Canvas.h"
#include "chart/ChartLayout.h"
#include "chart/ChartRedraw.h"
#include "chart/GuiApplication.h"
#include "cli/ChartCli.h"
#include "cli/CliCommand.h"
#include "cli/CliCommon.h"
#include "cli/ElementCli.h"
#include "cli/RecordFormat.h"
#include "cli/SiteCli.h"
#include "orbits/ElementReaders.h"
#include "orbits/SatellitePosition.h"
#include "shell/Session.h"
#include "sites/Sites.h"
#include "solarsystem/Ephemeris.h"
#include "stars/StarCatalogue.h"
#include "text/Cp1251.h"

namespace zen::cli {
namespace {

constexpr char kDeepCatalogueFile[] = "TYC2bin.dat";
constexpr int kDefaultWidth = 1024, kDefaultHeight = 768;
// Larger pictures than this are refused rather than allocated.
constexpr int kLargestSide = 10000;

std::string JoinFolder(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : (folder.back() == '/' ? folder + name : folder + "/" + name);
}

// The data folder of the catalogues: the first of the data folders in which they open.
std::string OpenCatalogueFolder(CatalogueState& state, const Options& options) {
  for (const std::string& folder : DataFolders(options))
    if (StartCatalogues(state, folder)) return folder;
  throw std::runtime_error("no catalogues in the data folders (--data-folder, the current folder, $ZENIVARD_DATA, "
                           "the user's and the installed data folder, data/)");
}

struct ClientSize {
  int width = kDefaultWidth, height = kDefaultHeight;
};

ClientSize ParseSize(const std::string& text) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) throw UsageError("bad size " + Quoted(text) + ": expected WIDTHxHEIGHT");
  ClientSize size;
  size.width = static_cast<int>(ParseInteger(text.substr(0, x), "width", 1, kLargestSide));
  size.height = static_cast<int>(ParseInteger(text.substr(x + 1), "height", 1, kLargestSide));
  return size;
}

std::string ObjectLine(const ChartObject& o) {
  return std::string(1, o.kind) + ' ' + std::to_string(o.number) + " \"" + TrimmedName(o.name) + "\" " +
         Fixed(o.azimuth, 6) + ' ' + Fixed(o.elevation, 6) + ' ' + std::to_string(o.x) + ' ' + std::to_string(o.y);
}

bool EndsWith(const std::string& text, const std::string& end) {
  if (text.size() < end.size()) return false;
  std::string tail = text.substr(text.size() - end.size());
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == end;
}

}  // namespace

std::vector<std::string> ChartOptionNames() {
  return {"site", "geodetic", "data-folder", "elements", "size", "catalogue", "field", "centre", "magnitude-limit", "view", "look", "theory"};
}

std::unique_ptr<RenderedChart> RenderChart(const Options& options) {
  const long double moment = ParseMoment(options.Positional()[0]);
  const std::string catalogueChoice = options.Value("catalogue").value_or("");
  if (options.Value("catalogue") && catalogueChoice != "bright" && catalogueChoice != "deep")
    throw UsageError("bad catalogue " + Quoted(catalogueChoice) + ": expected bright or deep");
  const std::string view = options.Value("view").value_or("S");
  if (view != "S" && view != "L") throw UsageError("bad view " + Quoted(view) + ": expected S or L");
  if (view == "L" && !options.Value("look")) throw UsageError("view L needs --look SEL");
  if (view == "S" && options.Value("look")) throw UsageError("--look is for view L only");
  const ClientSize size = options.Value("size") ? ParseSize(*options.Value("size")) : ClientSize{};
  std::optional<long double> field, magnitudeLimit;
  if (auto v = options.Value("field")) {
    field = ParseNumber(*v, "field half-height");
    if (!(*field > 0 && *field < 90)) throw UsageError("bad field half-height " + Quoted(*v) + ": must be above 0 and below 90");
  }
  if (auto v = options.Value("magnitude-limit")) {
    magnitudeLimit = ParseNumber(*v, "magnitude limit");
    if (*magnitudeLimit < -30 || *magnitudeLimit > 30)
      throw UsageError("bad magnitude limit " + Quoted(*v) + ": must be -30 to 30");
  }
  std::optional<std::vector<long double>> centre;
  if (auto v = options.Value("centre")) {
    centre = ParseNumberList(*v, "centre", 2);
    if ((*centre)[0] < 0 || (*centre)[0] > 360 || (*centre)[1] < -90 || (*centre)[1] > 90)
      throw UsageError("bad centre " + Quoted(*v) + ": azimuth 0 to 360, elevation -90 to 90");
  }

  EnsureGuiApplication();
  auto chart = std::make_unique<RenderedChart>();
  // The start-up of the main window: catalogues, the reset, the ephemeris, the element file, the site list.
  chart->catalogue = std::make_unique<CatalogueState>();
  CatalogueState& catalogue = *chart->catalogue;
  const std::string folder = OpenCatalogueFolder(catalogue, options);
  LoadBrightList(catalogue);
  chart->session = std::make_unique<Session>();
  Session* session = chart->session.get();
  const OpenCatalogueSources open{catalogue.brightListOpen, catalogue.deepCatalogueOpen};
  ResetSession(*session, 0, open, LocalClock{});
  ResetFieldMagnitudes(catalogue);

  const bool bright = catalogueChoice.empty() ? catalogue.brightListOpen : catalogueChoice == "bright";
  if (bright && !catalogue.brightListOpen) throw std::runtime_error("the bright list onlybrs.dat is not open");
  if (!bright && !catalogue.deepCatalogueOpen &&
      !SwitchDeepCatalogue(catalogue, JoinFolder(catalogue.catalogueFolder.empty() ? folder : catalogue.catalogueFolder,
                                                 kDeepCatalogueFile)))
    throw std::runtime_error(EnglishMessage(catalogue.message));
  session->brightListInUse = bright;
  session->chart.fieldHalfHeight = field.value_or(bright ? 15.0L : 1.5L);
  if (magnitudeLimit) session->magnitudeLimit = static_cast<float>(*magnitudeLimit);

  if (options.Value("site") || options.Value("geodetic")) session->currentSite = SiteOfOptions(options);
  session->currentMoment = moment;
  ApplySiteSettings(session->siteSettings, session->frames, session->currentSite, moment,
                    session->chart.fieldHalfHeight, 'S');
  session->chart.centreAzimuth = session->siteSettings.centreAzimuth;
  session->chart.centreElevation = session->siteSettings.centreElevation;

  EphemerisState& ephemeris = chart->ephemeris;
  ephemeris.dataFolders = DataFolders(options);
  OpenEphemeris(ephemeris);
  chart->elements = std::make_unique<ElementListState>();
  ElementListState* elements = chart->elements.get();
  const SatelliteTheory theory = TheoryOption(options);
  if (auto path = options.Value("elements")) {
    ReadElementsInto(*elements, *path, nullptr, theory);
  } else {
    SetSatelliteTheory(*elements, theory);
    // The start-up element file: the first "*.tle" of the first data folder that holds one.
    for (const std::string& dataFolder : DataFolders(options)) {
      LoadStartupElementFile(*elements, dataFolder.empty() ? "." : dataFolder);
      if (!elements->ElementFileName.empty()) break;
    }
  }
  WarnAgedSets(*elements, moment);

  if (view == "L") {
    const int number = SelectSatellite(*elements, *options.Value("look"));
    session->lookSatellite = ElementAt(*elements, number);
    session->viewState = 'L';
    session->magnitudeLimit = magnitudeLimit ? static_cast<float>(*magnitudeLimit) : 25.0f;
    // Entering the view from a satellite points the chart at the limb straight ahead.
    session->chart.centreAzimuth = 0;
    session->chart.centreElevation =
        LimbCentreElevation(VecNorm(SatellitePosition(session->lookSatellite, moment)));
  }
  if (centre) {
    session->chart.centreAzimuth = (*centre)[0] == 360 ? 0 : (*centre)[0];
    session->chart.centreElevation = (*centre)[1];
  }

  // The client area as the window has it after the minimum-size rule.
  Canvas canvas(1, 1);
  ChartView& drawn = chart->view;
  const WindowBounds bounds = ApplyMinimumSize(canvas, drawn.layout, {0, 0, size.width, size.height},
                                               kLargestSide, kLargestSide);
  chart->picture = Canvas(bounds.width, bounds.height, clGreen);
  ChartSources sources{catalogue, ephemeris, *elements};
  // The model step, then the drawing of it, as the window's whole redraw.
  const ChartScale scale = LayOutChart(chart->picture, drawn);
  PrepareRedraw(*session, sources, &scale);
  DrawChart(chart->picture, drawn, *session, sources, ChartRedrawKind::Whole);
  if (const int left = session->chartObjects.unpropagatedSatellites; left > 0)
    std::cerr << left << " of " << elements->ElementCount << " element sets cannot be propagated at "
              << IsoMoment(moment) << " and are left out of the chart\n";
  return chart;
}

namespace {

int RunChart(const CliArgs& args) {
  std::vector<std::string> names = ChartOptionNames();
  names.push_back("out");
  const Options options(args, names);
  options.RequirePositional(1, "MOMENT");
  const std::optional<std::string> out = options.Value("out");
  if (out && !EndsWith(*out, ".png") && !EndsWith(*out, ".bmp"))
    throw UsageError("bad picture name " + Quoted(*out) + ": expected a .png or .bmp file");
  const std::unique_ptr<RenderedChart> chart = RenderChart(options);
  const Session* session = chart->session.get();
  const Canvas& picture = chart->picture;

  if (out) {
    // The name goes to the file system as given: its bytes, not a Windows-1251 text.
    const std::string why = picture.SaveToFile(*out, EndsWith(*out, ".png") ? "PNG" : "BMP");
    if (!why.empty()) throw std::runtime_error("cannot write " + Quoted(PrintableFileName(*out)) + ": " + why);
  }
  PrintField("size", std::to_string(picture.Image().width()) + "x" + std::to_string(picture.Image().height()));
  PrintField("objects", std::to_string(session->chartObjects.objectCount));
  for (int k = 0; k < session->chartObjects.objectCount; ++k)
    PrintLine(ObjectLine(session->chartObjects.objects[static_cast<std::size_t>(k)]));
  PrintField("starsOnScreen", std::to_string(session->chartObjects.starsOnScreen));
  return 0;
}

const CliCommand chartCommand(
    "chart",
    "MOMENT [--site NUMBER | --geodetic LAT,LON,HEIGHT] [--elements FILE] [--size WxH] [--catalogue bright|deep] [--field HALF_HEIGHT_DEGREES] "
    "[--centre AZ,EL] [--magnitude-limit M] [--view S|L --look SEL] [--theory fixed-centres|sgp4] "
    "[--data-folder DIR] [--out FILE.png|FILE.bmp]",
    "the main window's client area (header, footer, sky chart) for a moment, drawn as the window draws it; "
    "prints the chart object list (kind, number, name, azimuth, elevation, x, y) and starsOnScreen; SEL is #k, "
    "a catalogue number or a name",
    RunChart);

}  // namespace
}  // namespace zen::cli
