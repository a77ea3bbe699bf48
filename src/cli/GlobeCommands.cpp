// zenivard-cli globe and sites-diagram: the globe view as the window draws it, and the sites-and-designations
// bands.
#include <iostream>
#include <memory>
#include <random>
#include <sys/stat.h>

#include "chart/ChartFields.h"
#include "chart/DrawSitesDiagram.h"
#include "chart/GlobeView.h"
#include "chart/GuiApplication.h"
#include "cli/CliCommand.h"
#include "cli/CliCommon.h"
#include "cli/ElementCli.h"
#include "cli/SiteCli.h"
#include "orbits/ElementReaders.h"
#include "reports/SitesDiagram.h"
#include "shell/ChosenObject.h"
#include "sites/SiteFile.h"
#include "sites/Sites.h"
#include "text/Cp1251.h"

namespace zen::cli {
namespace {

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (item.empty()) throw UsageError("satellite list " + Quoted(text) + " has an empty item");
    items.push_back(item);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return items;
}

// Up to eight satellites into the globe's table.
void ChooseListedSatellites(Session& session, const ElementListState& elements, const std::string& list) {
  const std::vector<std::string> items = SplitList(list);
  if (items.size() > std::size_t{8})
    throw UsageError("satellite list " + Quoted(list) + " names more than 8 satellites");
  int count = 0;
  for (const std::string& item : items) session.globeSatellites.sets[static_cast<std::size_t>(count++)] =
      ElementAt(elements, SelectSatellite(elements, item));
  session.globeSatelliteCount = static_cast<std::uint8_t>(count);
  session.globeSatellites.count = count;
}

struct CanvasSize {
  int width = 1024, height = 768;
};

CanvasSize ParseSize(const std::optional<std::string>& text) {
  CanvasSize size;
  if (!text) return size;
  const std::size_t x = text->find('x');
  if (x == std::string::npos) throw UsageError("size " + Quoted(*text) + " is not WIDTHxHEIGHT");
  size.width = static_cast<int>(ParseInteger(text->substr(0, x), "width", 200, 8000));
  size.height = static_cast<int>(ParseInteger(text->substr(x + 1), "height", 150, 8000));
  return size;
}

SiteList LoadSites(const std::string& folder) {
  SiteList sites = DefaultSiteList();
  const std::string path = InDataFolder(folder, "statfirs.txt");
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) AppendSiteFile(sites, path);
  return sites;
}

void OpenEphemerisIn(EphemerisState& ephemeris, const Options& options) {
  ephemeris.dataFolders = DataFolders(options);
  OpenEphemeris(ephemeris);
  if (!ephemeris.ephemerisAvailable)
    std::cerr << "no planetary ephemeris file: the globe is drawn without the Sun, the Moon and the night side\n";
}

void SavePng(const Canvas& canvas, const std::string& path) {
  if (const std::string why = canvas.SaveToFile(path, "PNG"); !why.empty())
    throw UsageError("cannot write " + Quoted(PrintableFileName(path)) + ": " + why);
}

int RunGlobe(const CliArgs& args) {
  const Options options(args, {"elements", "satellites", "pick", "size", "out", "data-folder", "theory"});
  options.RequirePositional(1, "MOMENT");
  const auto out = options.Value("out");
  if (!out) throw UsageError("--out FILE.png is required");
  const std::string folder = DataFolderHolding(options, "linemaps.txt");
  const CanvasSize size = ParseSize(options.Value("size"));
  EnsureGuiApplication();

  Session session;
  session.currentMoment = ParseMoment(options.Positional()[0]);
  session.siteList = LoadSites(DataFolderHolding(options, "statfirs.txt"));
  session.currentSite = session.siteList[1];
  session.viewState = 'W';
  EphemerisState ephemeris;
  OpenEphemerisIn(ephemeris, options);

  std::unique_ptr<ElementListState> elements;
  if (const auto file = options.Value("elements")) elements = LoadElements(*file, nullptr, TheoryOption(options));
  if (elements) WarnAgedSets(*elements, session.currentMoment);
  if (options.Value("satellites")) {
    if (!elements) throw UsageError("--satellites needs --elements FILE");
    ChooseListedSatellites(session, *elements, *options.Value("satellites"));
    std::string count = std::to_string(session.globeSatelliteCount);
    if (count.size() < 2) count.insert(0, " ");
    session.chosenName = std::string("спутников:"_cp) + count;
  } else if (elements) {
    // The satellite entries a sky chart of the element list makes, which the globe chooses from.
    session.chartObjects.firstSatelliteObject = 1;
    for (int i = 1; i <= elements->ElementCount; ++i)
      AppendObject(session.chartObjects, {.number = i, .kind = 'S', .name = ElementAt(*elements, i).Name});
    std::mt19937 random(20180110u);  // a fixed seed: the same satellites on every run
    const RandomIndex pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto catalogue = std::make_unique<CatalogueState>();
    ChooseGlobeSatellites(session, *catalogue, *elements, session.globeSatellites, pick);
  }

  TMapW map;
  ReadCoastlines(map, InDataFolder(folder, "linemaps.txt"));
  if (!map.coastlinesOk) std::cerr << EnglishMessage(map.coastlineMessage) << ": the globe is drawn without land\n";

  Canvas canvas(size.width, size.height, clGreen);
  ChartView view;
  ChartLayout& layout = view.layout;
  canvas.SetFont(ChartFont(kLargeChartFontSize));
  const int w12 = canvas.TextWidth("W");
  layout.largeScale = size.width >= kMinimumWidthInW * w12;
  layout.fontSize = layout.largeScale ? kLargeChartFontSize : kChartFontSize;
  canvas.SetFont(ChartFont(layout.fontSize));

  // The globe's model step, then the drawing of it, as the window's globe redraw.
  const auto redraw = [&] {
    const GlobeSky sky = PrepareGlobe(session, ephemeris, RelayoutChart(layout, canvas));
    DrawGlobeView(canvas, layout, map, session, ephemeris, sky);
  };
  redraw();
  std::int32_t cursorX = -100, cursorY = -100;
  if (const auto pick = options.Value("pick")) {
    const std::vector<long double> p = ParseNumberList(*pick, "pick", 2);
    if (p[0] < -90 || p[0] > 90) throw UsageError("pick latitude " + Quoted(*pick) + " is outside -90..90");
    const MapPixel pixel = GeoToPixel(map, p[1] < -135 ? p[1] + 360 : p[1], p[0]);
    const PickResult picked = PickPoint(map, pixel.x, pixel.y, session.globeSitePicked);
    if (!picked.picked) throw UsageError("pick " + Quoted(*pick) + " is not on the map");
    session.currentSite = picked.siteNumber > 0 ? session.siteList[picked.siteNumber]
                                                : SiteFromPoint(std::string("Пункт"_cp), picked.lat, picked.lon);
    NamePickedPoint(map, session.currentSite.Name);
    redraw();
    cursorX = pixel.x;
    cursorY = pixel.y;
  }
  FrameState frames;
  const GlobeReadoutTexts readout =
      GlobeReadout(map, cursorX, cursorY, layout.chartArea, session.globeSitePicked, session.globeSatellites,
                   GlobeDayText(ephemeris, frames, session.currentMoment, session.refractionOn));
  GlobeFields(canvas, view, session, FieldSources{}, readout, true);
  SavePng(canvas, *out);

  PrintField("satellites", std::to_string(session.globeSatelliteCount));
  for (int i = 0; i < session.globeSatelliteCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const Spherical& s = session.globeSatellites.place[k];
    PrintLine(std::to_string(i + 1) + " \"" + TrimmedName(session.globeSatellites.sets[k].Name) + "\" " +
              Fixed(s.latitude, 3) + ' ' + Fixed(s.longitude, 3) + ' ' + Fixed(map.slotHeight[k], 3) + ' ' +
              std::to_string(session.globeSatellites.illumination[k]) + ' ' + std::to_string(map.slotX[k]) + ' ' +
              std::to_string(map.slotY[k]));
  }
  if (session.globeSitePicked) {
    PrintField("pick", TrimmedName(map.pickName) + ' ' + Fixed(map.pickLat, 4) + ' ' + Fixed(map.pickLon, 4));
    PrintField("day", map.pickDayText);
  }
  PrintField("visibility", readout.field1);
  PrintField("out", *out);
  return 0;
}

int RunSitesDiagram(const CliArgs& args) {
  const Options options(args, {"satellites", "moment", "site", "geodetic", "size", "out", "data-folder", "theory"});
  options.RequirePositional(1, "ELEMENTS");
  const auto out = options.Value("out");
  if (!out) throw UsageError("--out FILE.png is required");
  if (!options.Value("satellites")) throw UsageError("--satellites SEL,... is required");
  if (!options.Value("moment")) throw UsageError("--moment MOMENT is required");
  const std::vector<std::string> siteNumbers = options.Values("site");
  const std::vector<std::string> points = options.Values("geodetic");
  if (siteNumbers.empty() && points.empty())
    throw UsageError("at least one --site NUMBER or --geodetic LAT,LON,HEIGHT is required");
  const std::string folder = DataFolderHolding(options, "statfirs.txt");
  EnsureGuiApplication();

  Session session;
  session.currentMoment = ParseMoment(*options.Value("moment"));
  session.siteList = LoadSites(folder);
  const auto elements = LoadElements(options.Positional()[0], nullptr, TheoryOption(options));
  WarnAgedSets(*elements, session.currentMoment);
  ChooseListedSatellites(session, *elements, *options.Value("satellites"));
  EphemerisState ephemeris;
  OpenEphemerisIn(ephemeris, options);

  SitesDiagramState diagram;
  // The sites of the list in the order given, then the points.
  std::vector<std::pair<TSite, std::string>> sites;
  for (const std::string& number : siteNumbers) sites.emplace_back(SiteByNumber(session.siteList, number), number);
  for (const std::string& point : points) sites.emplace_back(GeodeticSite(point), point);
  for (const auto& [site, number] : sites) {
    const SitesDiagramRequest r = RequestSitesDiagramBand(diagram, ephemeris, site, session.currentMoment,
                                                          session.globeSatellites, session.refractionOn);
    if (!r.message.empty()) std::cerr << EnglishMessage(r.message) << '\n';
    if (r.added)
      PrintField("band", std::to_string(diagram.bands.size()) + " site " + number + " points " +
                             std::to_string(diagram.bands.back().pointCount));
  }
  if (diagram.bands.empty()) throw UsageError("no band to draw: no satellite rises above any site given");
  // The window takes half the screen's width and a quarter of its height (less 100) per band.
  const CanvasSize screen = options.Value("size") ? ParseSize(options.Value("size")) : CanvasSize{1920, 1080};
  const SitesDiagramGeometry g =
      SitesDiagramWindowGeometry(screen.width, screen.height, static_cast<int>(diagram.bands.size()));
  Canvas canvas(g.paintWidth, g.paintHeight, clLime);
  DrawSitesDiagram(canvas, diagram);
  SavePng(canvas, *out);
  PrintField("out", *out);
  return 0;
}

const CliCommand kGlobe("globe",
                        "MOMENT [--elements FILE] [--satellites SEL,SEL,...] [--pick LAT,LON] [--size WxH] "
                        "[--data-folder DIR] [--theory fixed-centres|sgp4] --out FILE.png",
                        "the globe view as the window shows it: land, sites, grid, terminator, night side, satellites "
                        "(--satellites, else the first eight of --elements) and the picked point with its readout; "
                        "prints each satellite's latitude, longitude, height, illumination and pixel",
                        RunGlobe);
const CliCommand kSitesDiagram("sites-diagram",
                               "ELEMENTS --satellites SEL,... --moment MOMENT (--site NUMBER | --geodetic LAT,LON,HEIGHT) ... "
                               "[--size SCREEN_WxH] [--data-folder DIR] [--theory fixed-centres|sgp4] --out FILE.png",
                               "the sites-and-designations bands: visibility of up to eight satellites from up to "
                               "four sites over three days at one-minute steps, darkness shaded; the picture is as "
                               "the window lays it out on a screen of SCREEN_WxH (default 1920x1080)",
                               RunSitesDiagram);

}  // namespace
}  // namespace zen::cli
