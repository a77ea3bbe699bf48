// Element files read per second, detection included, as the window reads a chosen file: 1000 sets as two-line
// elements and as element messages in each of the four encodings.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "orbits/ElementReaders.h"

namespace {

constexpr int kSets = 1000;
const char* kNames[] = {"two-line", "OMM-KVN", "OMM-JSON", "OMM-XML", "OMM-CSV"};

struct Field {
  const char* key;
  const char* value;
};
const Field kFields[] = {{"OBJECT_NAME", "ISS (ZARYA)"},   {"OBJECT_ID", "1998-067A"},
                         {"EPOCH", "2018-01-20T21:33:14.841216"}, {"MEAN_MOTION", "15.54190080"},
                         {"ECCENTRICITY", ".0003646"},      {"INCLINATION", "51.6424"},
                         {"RA_OF_ASC_NODE", "32.9776"},     {"ARG_OF_PERICENTER", "28.7227"},
                         {"MEAN_ANOMALY", "39.5332"},       {"EPHEMERIS_TYPE", "0"},
                         {"CLASSIFICATION_TYPE", "U"},      {"NORAD_CAT_ID", "25544"},
                         {"ELEMENT_SET_NO", "999"},         {"REV_AT_EPOCH", "9561"},
                         {"BSTAR", ".3855E-4"},             {"MEAN_MOTION_DOT", ".00002078"},
                         {"MEAN_MOTION_DDOT", "0"}};

std::string FileText(int kind) {
  std::string text;
  if (kind == 4) {
    for (const Field& f : kFields) text += std::string(text.empty() ? "" : ",") + f.key;
    text += "\n";
  }
  if (kind == 2) text += "[";
  if (kind == 3) text += "<?xml version=\"1.0\"?>\n<ndm>\n";
  for (int k = 0; k < kSets; ++k) {
    switch (kind) {
      case 0:
        text += "ISS (ZARYA)\n1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\n"
                "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\n";
        break;
      case 1:
        text += "CCSDS_OMM_VERS = 3.0\n";
        for (const Field& f : kFields) text += std::string(f.key) + " = " + f.value + "\n";
        break;
      case 2:
        text += k ? ",{" : "{";
        for (const Field& f : kFields)
          text += std::string(&f == kFields ? "" : ",") + "\"" + f.key + "\":\"" + f.value + "\"";
        text += "}";
        break;
      case 3:
        text += "<omm><body><segment><data>";
        for (const Field& f : kFields) text += std::string("<") + f.key + ">" + f.value + "</" + f.key + ">";
        text += "</data></segment></body></omm>\n";
        break;
      default: {
        std::string row;
        for (const Field& f : kFields) row += std::string(row.empty() ? "" : ",") + "\"" + f.value + "\"";
        text += row + "\n";
      }
    }
  }
  if (kind == 2) text += "]";
  if (kind == 3) text += "</ndm>\n";
  return text;
}

void BM_ReadElementFile(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const std::string path =
      (std::filesystem::temp_directory_path() / ("zenivard-bench-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(kind)))
          .string();
  std::ofstream(path, std::ios::binary) << FileText(kind);
  auto elements = std::make_unique<zen::ElementListState>();
  for (auto _ : state) {
    zen::ReadElementFile(*elements, path, zen::DetectElementFormat(path));
    if (elements->ElementCount != kSets) state.SkipWithError("the file did not read");
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * kSets);
  state.SetLabel(kNames[kind]);
}
BENCHMARK(BM_ReadElementFile)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
