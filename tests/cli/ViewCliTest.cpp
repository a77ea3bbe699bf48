// zenivard-cli events, limb, statevector: the window's text on stdout, saving as the windows save, bad input.
#include <gtest/gtest.h>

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
  ASSERT_EQ(RunCli(args).status, 0);
  const std::string saved = Read(path);
  EXPECT_EQ(Count(saved, "\r\n"), 2 * Count(r.out, "\n"));  // saved twice: both results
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

}  // namespace
}  // namespace zen
