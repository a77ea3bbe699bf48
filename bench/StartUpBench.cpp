// Start-up to the first drawn chart, with an element file of 23,777 sets (data/visual.tle replicated): the star
// catalogues, the bright list read whole, the reset with the planetary file and the element file, the site list,
// then the first full redraw of a 900 x 700 client area. Run it with the data files built (scripts/setup.sh).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "chart/Canvas.h"
#include "chart/ChartLayout.h"
#include "chart/ChartRedraw.h"
#include "chart/GuiApplication.h"
#include "shell/StartUp.h"

namespace {

namespace fs = std::filesystem;

// A folder holding links to the data files and the replicated element file; empty when the data is not built.
std::string PrepareFolder() {
  const fs::path data = fs::path(ZENIVARD_SOURCE_DIR) / "data";
  const fs::path folder = fs::temp_directory_path() / "zenivard-startup-bench";
  std::error_code error;
  fs::remove_all(folder, error);
  fs::create_directories(folder);
  for (const char* name : {"onlybrs.dat", "EphemAll.jpl", "TYC2bin.dat", "TYC2bin.idr", "statfirs.txt"}) {
    if (!fs::exists(data / name)) {
      if (std::string(name) == "onlybrs.dat" || std::string(name) == "EphemAll.jpl") return {};
      continue;
    }
    fs::create_symlink(data / name, folder / name);
  }
  std::ifstream in(data / "visual.tle", std::ios::binary);
  std::stringstream whole;
  whole << in.rdbuf();
  // Sets of three lines (name, line 1, line 2); repeated until 23,777 of them are written.
  std::string text = whole.str(), line;
  std::istringstream lines(text);
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  std::ofstream out(folder / "replicated.tle", std::ios::binary);
  int sets = 0;
  while (sets < 23777) {
    for (std::size_t i = 0; i + 2 < all.size() && sets < 23777; ++i) {
      if (all[i + 1].rfind("1 ", 0) != 0 || all[i + 2].rfind("2 ", 0) != 0) continue;
      out << all[i] << '\n' << all[i + 1] << '\n' << all[i + 2] << '\n';
      ++sets;
      i += 2;
    }
  }
  return folder.string();
}

void StartUpToFirstChart(benchmark::State& bench) {
  zen::EnsureGuiApplication();
  static const std::string folder = PrepareFolder();
  if (folder.empty()) {
    bench.SkipWithError("data files not built (scripts/setup.sh)");
    return;
  }
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  zen::StartOptions options;
  options.moment = 2458129.25L;  // 2018-01-10 18:00 UTC, where the replicated sets hold
  int elements = 0, objects = 0;
  for (auto _ : bench) {
    auto state = std::make_unique<zen::ProgramState>();
    const zen::StartUpResult started = zen::StartProgram(*state, options);
    if (!started.started) {
      bench.SkipWithError("no catalogues");
      break;
    }
    zen::Canvas canvas(900, 700, zen::clGreen);
    zen::ChartView view;
    zen::ApplyMinimumSize(canvas, view.layout, {0, 0, 900, 700}, 1920, 1080);
    zen::ChartSources sources{state->catalogue, state->ephemeris, state->elements};
    const zen::ChartScale scale = zen::LayOutChart(canvas, view);
    zen::PrepareRedraw(state->session, sources, &scale);
    zen::DrawChart(canvas, view, state->session, sources, zen::ChartRedrawKind::Whole);
    elements = state->elements.ElementCount;
    objects = state->session.chartObjects.objectCount;
    benchmark::DoNotOptimize(canvas.Pixel(450, 350));
  }
  bench.counters["elementSets"] = elements;
  bench.counters["chartObjects"] = objects;
  fs::current_path(previous);
}
BENCHMARK(StartUpToFirstChart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
