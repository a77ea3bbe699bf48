// zenivard-cli events, limb, statevector: the window's text on stdout, saving as the windows save, bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TestPaths.h"

namespace zen {
namespace {

using test::RunCli;

int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t p = text.find(piece); p != std::string::npos; p = text.find(piece, p + 1)) ++n;
  return n;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ViewCli : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::FileReadable(tle)) GTEST_SKIP() << "data/visual.tle is absent";
  }
  std::string tle = test::DataFile("visual.tle");
  std::string data = test::SourceDir() + "/data";
};

TEST_F(ViewCli, StateVectorFramesAndReplacingSave) {
  const auto earth = RunCli({"statevector", tle, "25544", "2018-01-21T00:00"});
  ASSERT_EQ(earth.status, 0) << earth.err;
  EXPECT_EQ(earth.out.substr(0, earth.out.find('\n', earth.out.find('\n', earth.out.find('\n') + 1) + 1) + 1),
            "  Вектор состояния\n  Момент пересечения восходящего узла орбиты\n"
            "  земная (относительная, вращающаяся) система\n");
  EXPECT_GE(Count(earth.out, "x положение км"), 18);
  const auto kepler = RunCli({"statevector", tle, "25544", "2018-01-21T00:00", "--frame", "kepler"});
  ASSERT_EQ(kepler.status, 0) << kepler.err;
  EXPECT_EQ(Count(kepler.out, "большая полуось  км"), Count(earth.out, "x положение км"));

  test::TempDir dir;
  const std::string path = dir.Write("state.txt", std::string(100000, 'x'));
  ASSERT_EQ(RunCli({"statevector", tle, "25544", "2018-01-21T00:00", "--save", path}).status, 0);
  const std::string saved = Read(path);
  EXPECT_EQ(saved.find('x' + std::string(10, 'x')), std::string::npos);  // the old contents are gone
  EXPECT_EQ(Count(saved, "\r\n"), Count(earth.out, "\n"));

  const auto bad = RunCli({"statevector", tle, "25544", "2018-01-21T00:00", "--frame", "mars"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("mars"), std::string::npos);
}

TEST_F(ViewCli, EventsOfAnotherSatelliteAppendWhenSaved) {
  test::TempDir dir;
  const std::string path = dir.Path() + "/events.txt";
  const std::vector<std::string> args{"events", tle, "25544", "--other", "GOES 13", "--start", "2018-01-21T00:00",
                                      "--days", "0.2", "--visibility", "--save", path};
  const auto r = RunCli(args);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  взгляд со спутника на объект\n"), std::string::npos);
  EXPECT_NE(r.out.find("        спутник   GOES 13"), std::string::npos);
  EXPECT_GE(Count(r.out, "продолжительность события в секундах"), 2);
  EXPECT_EQ(r.out.substr(0, 3), "  \n");  // the memo's first line
  std::vector<std::string> again = args;
  again.insert(again.end(), {"--diagram", dir.Path() + "/events.png", "--diagram-size", "600x400"});
  ASSERT_EQ(RunCli(again).status, 0);
  const std::string saved = Read(path);
  EXPECT_EQ(Count(saved, "\r\n"), 2 * Count(r.out, "\n"));  // saved twice: both results
  EXPECT_EQ(Read(dir.Path() + "/events.png").substr(1, 3), "PNG");
}

TEST_F(ViewCli, EventsRefuseBadInput) {
  const auto both = RunCli({"events", tle, "25544", "--body", "Солнце", "--other", "HST", "--start",
                            "2018-01-21", "--days", "1"});
  EXPECT_EQ(both.status, 2);
  const auto earth = RunCli({"events", tle, "25544", "--body", "Земля", "--start", "2018-01-21", "--days", "1"});
  EXPECT_EQ(earth.status, 2);
  EXPECT_NE(earth.err.find("Земля"), std::string::npos);
  const auto step = RunCli({"events", tle, "25544", "--other", "HST", "--start", "2018-01-21", "--days", "1",
                            "--step", "0"});
  EXPECT_EQ(step.status, 2);
  const auto self = RunCli({"events", tle, "25544", "--other", "25544", "--start", "2018-01-21", "--days", "1"});
  EXPECT_EQ(self.status, 2);
}

TEST_F(ViewCli, LimbListsTwentyFiveBlocks) {
  const auto r = RunCli({"limb", tle, "25544", "2018-01-21T00:00", "--data-folder", data});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Count(r.out, "  количество спутников  орб. к. , парам. , расст."), 25);
  EXPECT_EQ(Count(r.out, "  год месяц день час минуты секунды\n"), 25);  // the dates (the format line has one blank)
  EXPECT_NE(r.out.find(" взгляд со спутника на точку лимба по курсу\n  \n выходные параметры"), std::string::npos);
}

// The chart commands find their data as the program does: in the current folder or its data/ folder.
class ChartViewCli : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::FileReadable(test::DataFile("onlybrs.dat")) || !test::FileReadable(test::DataFile("EphemAll.jpl")))
      GTEST_SKIP() << "the generated data files are absent (run scripts/build-data.sh data)";
    here = std::filesystem::current_path();
    std::filesystem::current_path(test::SourceDir());
  }
  void TearDown() override {
    if (!here.empty()) std::filesystem::current_path(here);
  }
  std::string here;
  std::vector<std::string> chart{"2018-01-21T18:00", "--size", "800x600", "--elements", test::DataFile("visual.tle")};
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(ChartViewCli, FieldFromTheSiteCountsAboveTheObjectLines) {
  std::vector<std::string> args{"field"};
  args.insert(args.end(), chart.begin(), chart.end());
  args.insert(args.end(), {"--rect", "100,400,100,400"});
  const auto r = RunCli(args);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[0], "  ");
  EXPECT_EQ(lines[1], "  2018 01 21  18 00 00.000  date in UTC");
  EXPECT_NE(lines[2].find("Звенигород"), std::string::npos);
  EXPECT_NE(lines[4].find("размер выбранного поля"), std::string::npos);
  EXPECT_NE(lines[5].find("  количество спутников"), std::string::npos);
  EXPECT_NE(lines[6].find("  количество планет"), std::string::npos);
  EXPECT_NE(lines[7].find("  количество звёзд"), std::string::npos);
  // One object line per counted object, then the closing line of the header.
  const int counted = std::stoi(lines[5].substr(2)) + std::stoi(lines[6].substr(2)) + std::stoi(lines[7].substr(2));
  EXPECT_GT(counted, 0);
  ASSERT_EQ(lines.size(), 9u + counted);
  EXPECT_EQ(lines.back(), "  ");
  // Rectangles reaching past the chart's left edge by different amounts are both cut at the plotting box: the same
  // listing, with a size line narrower than the 900 pixels asked for.
  args.back() = "-500,400,100,400";
  const auto wide = RunCli(args);
  args.back() = "-2000,400,100,400";
  const auto wider = RunCli(args);
  ASSERT_EQ(wide.status, 0) << wide.err;
  EXPECT_EQ(wide.out, wider.out);
  EXPECT_NE(wide.out, r.out);
  EXPECT_EQ(RunCli({"field", "2018-01-21T18:00", "--rect", "4,3,2,1"}).status, 2);
}

TEST_F(ChartViewCli, FieldFromTheSatelliteHasTheViewBlock) {
  std::vector<std::string> args{"field"};
  args.insert(args.end(), chart.begin(), chart.end());
  args.insert(args.end(), {"--view", "L", "--look", "25544", "--rect", "300,500,200,400"});
  const auto r = RunCli(args);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  EXPECT_NE(lines[1].find("ISS (ZARYA)  спутник"), std::string::npos);
  // The element-set block names the theory (SGP4/SDP4, the default of two-line sets) in its line 8.
  EXPECT_EQ(lines[7], "    SGP4/SDP4     теория движения");
  EXPECT_EQ(lines[9], "  2018 01 21  18 00 00.000  date in UTC");
  // The field lines stand between the date line and the view block, however long the element-set block.
  EXPECT_NE(lines[10].find("размер выбранного поля"), std::string::npos);
  EXPECT_EQ(Count(r.out, "  взгляд со спутника\n"), 1);
  EXPECT_GT(r.out.find("  взгляд со спутника\n"), r.out.find("количество звёзд"));
  EXPECT_NE(r.out.find("  земная система , точка лимба по курсу\n"), std::string::npos);
}

TEST_F(ChartViewCli, PositionsCountsAndReplacingSave) {
  test::TempDir dir;
  const std::string path = dir.Write("positions.txt", std::string(200000, 'x'));
  std::vector<std::string> args{"positions"};
  args.insert(args.end(), chart.begin(), chart.end());
  args.insert(args.end(), {"--save", path});
  const auto r = RunCli(args);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  EXPECT_EQ(lines[0], "  топоцентрические экваториальные координаты");
  EXPECT_NE(lines[4].find("  количество спутников"), std::string::npos);
  EXPECT_NE(lines[5].find("  количество звёзд"), std::string::npos);
  const int satellites = std::stoi(lines[4].substr(2)), stars = std::stoi(lines[5].substr(2));
  EXPECT_EQ(lines.size(), 6u + satellites + stars);
  const std::string saved = Read(path);
  EXPECT_EQ(saved.find("xxxx"), std::string::npos);
  EXPECT_EQ(Count(saved, "\r\n"), static_cast<int>(lines.size()));

  args = {"positions"};
  args.insert(args.end(), chart.begin(), chart.end());
  args.insert(args.end(), {"--frame", "ecliptic"});
  const auto ecliptic = RunCli(args);
  ASSERT_EQ(ecliptic.status, 0) << ecliptic.err;
  // Every body entry of the chart but the Earth and the Sun; the Moon gives two lines, its own and the Earth's.
  EXPECT_EQ(Count(ecliptic.out, "  Земля\n"), 1);
  EXPECT_EQ(Count(ecliptic.out, "  Луна\n"), 1);
  EXPECT_EQ(Count(ecliptic.out, "Солнце"), 0);
  EXPECT_NE(ecliptic.out.find("  Плутон\n"), std::string::npos);
  EXPECT_EQ(RunCli({"positions", "2018-01-21T18:00", "--frame", "polar"}).status, 2);
}

}  // namespace
}  // namespace zen
