// The two-line reader and the element list: the edge cases of the line layout, the two file forms, bad input of
// every class, the list's capacity, input/output errors, and real files (SGP4's verification file, the bundled
// visual.tle).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "orbits/ElementFields.h"
#include "orbits/ElementReaders.h"
#include "text/Cp1251.h"
#include "orbits/SatellitePosition.h"
#include "support/TestPaths.h"
#include "time/Calendar.h"
#include "orbits/OrbitTestSets.h"

namespace zen {
namespace {

using test::TempDir;

// Real sets of January 2018 (gpredict's satellites.dat).
const std::string& kIss1 = test::kIssLine1;
const std::string& kIss2 = test::kIssLine2;
const std::string kHst1 = "1 20580U 90037B   18020.43993022  .00000491  00000-0  19169-4 0  9991";
const std::string kHst2 = "2 20580  28.4708  11.7463 0002625 356.7372 136.7243 15.08965836323135";

// The line with the text written over it from column col (counted from 1).
std::string Over(std::string line, std::size_t col, const std::string& text) {
  line.replace(col - 1, text.size(), text);
  return line;
}

// The line with every blank that stands alone between two non-blanks typed as a tab.
std::string Tabbed(std::string line) {
  for (std::size_t i = 1; i + 1 < line.size(); ++i)
    if (line[i] == ' ' && line[i - 1] != ' ' && line[i + 1] != ' ') line[i] = '\t';
  return line;
}

std::unique_ptr<ElementListState> Read(const std::string& path) {
  auto state = std::make_unique<ElementListState>();
  ReadTwoLineFile(*state, path);
  return state;
}

TEST(TwoLineReader, ThreeLineFileFields) {
  TempDir dir;
  const auto state = Read(dir.Write("a.tle", "ISS (ZARYA)\n" + kIss1 + "\n" + kIss2 + "\nHST\n" + kHst1 + "\n" + kHst2 + "\n"));
  ASSERT_EQ(state->ElementCount, 2);
  const TElementSet& iss = ElementAt(*state, 1);
  EXPECT_EQ(iss.Name, "ISS (ZARYA)");
  EXPECT_EQ(iss.CatalogueNumber, 25544);
  EXPECT_EQ(iss.DesignatorCode, 9806701);
  EXPECT_EQ(iss.Magnitude, 99);
  // Day 20.89808844 of 2018: JD of 2017 December 31, 0 h, is 2458118.5.
  EXPECT_NEAR(iss.Epoch, 2458118.5L + 20.89808844L, 1e-12L);
  EXPECT_NEAR(iss.MeanMotionRate, 0.00002078L, 1e-18L);
  EXPECT_NEAR(iss.Inclination, 51.6424L, 1e-15L);
  EXPECT_NEAR(iss.Node, 32.9776L, 1e-15L);
  EXPECT_NEAR(iss.Eccentricity, 0.0003646L, 1e-18L);
  EXPECT_NEAR(iss.ArgPerigee, 28.7227L, 1e-15L);
  EXPECT_NEAR(iss.MeanAnomaly, 39.5332L, 1e-15L);
  EXPECT_NEAR(iss.MeanMotion, 15.54190080L, 1e-15L);
  EXPECT_EQ(ElementAt(*state, 2).Name, "HST");
  EXPECT_EQ(ElementAt(*state, 2).DesignatorCode, 9003702);
}

// One case: the file, and what record 1 (or the count) must be.
struct TleCase {
  const char* what;
  std::string file;
  int count;
  std::function<void(const TElementSet&)> check;
};

TEST(TwoLineReader, EdgeCases) {
  const std::string nameWithMagnitude = "MAGNITUDE SAT                   4.5 X";  // columns 31-35 "  4.5"
  const TleCase cases[] = {
      {"magnitude in columns 31-35 of a long name line", nameWithMagnitude + "\n" + kIss1 + "\n" + kIss2 + "\n", 1,
       [](const TElementSet& s) {
         EXPECT_EQ(s.Magnitude, 4.5f);
         EXPECT_EQ(s.Name, "MAGNITUDE SAT   ");
       }},
      {"name line shorter than 36 characters", "MAGNITUDE SAT                 4.5\n" + kIss1 + "\n" + kIss2 + "\n", 1,
       [](const TElementSet& s) { EXPECT_EQ(s.Magnitude, 99); }},
      {"magnitude field that does not read", "SAT                           x4.5   \n" + kIss1 + "\n" + kIss2 + "\n", 1,
       [](const TElementSet& s) { EXPECT_EQ(s.Magnitude, 99); }},
      {"no name lines", kIss1 + "\n" + kIss2 + "\n" + kHst1 + "\n" + kHst2 + "\n", 2,
       [](const TElementSet& s) {
         EXPECT_EQ(s.Name, "25544-18020.8980");
         EXPECT_EQ(s.Magnitude, 99);
       }},
      {"year 50 is 2050", "S\n" + Over(kIss1, 19, "50") + "\n" + kIss2 + "\n", 1,
       [](const TElementSet& s) { EXPECT_NEAR(s.Epoch, CalendarToJD(31, 12, 2049) + 20.89808844L, 1e-9L); }},
      {"year 51 is 1951", "S\n" + Over(kIss1, 19, "51") + "\n" + kIss2 + "\n", 1,
       [](const TElementSet& s) { EXPECT_NEAR(s.Epoch, CalendarToJD(31, 12, 1950) + 20.89808844L, 1e-9L); }},
      {"inclination 0 becomes 0.00025", "S\n" + kIss1 + "\n" + Over(kIss2, 9, "  0.0000") + "\n", 1,
       [](const TElementSet& s) { EXPECT_EQ(s.Inclination, 0.00025L); }},
      {"negative derivative without leading zero", "S\n" + Over(kIss1, 33, " -.00002078") + "\n" + kIss2 + "\n", 1,
       [](const TElementSet& s) { EXPECT_NEAR(s.MeanMotionRate, -0.00002078L, 1e-18L); }},
      {"derivative that does not read gives 0", "S\n" + Over(kIss1, 33, " ab.cdefgh ") + "\n" + kIss2 + "\n", 1,
       [](const TElementSet& s) { EXPECT_EQ(s.MeanMotionRate, 0); }},
      {"catalogue field of blanks and 123", "S\n" + Over(kIss1, 3, "  123") + "\n" + kIss2 + "\n", 1,
       [](const TElementSet& s) { EXPECT_EQ(s.CatalogueNumber, 11123); }},
      {"day that does not read: line 1 refused", "S\n" + Over(kIss1, 21, "020.8x808844") + "\n" + kIss2 + "\n", 0,
       nullptr},
      {"mean motion that does not read: line 2 refused", "S\n" + kIss1 + "\n" + Over(kIss2, 53, "15.54x90080") + "\n",
       0, nullptr},
      {"mean motion 0 is a bad record", "S\n" + kIss1 + "\n" + Over(kIss2, 53, " 0.00000000") + "\n", 0, nullptr},
      {"last line 1 at the end of the file is not read", "ISS\n" + kIss1 + "\n" + kIss2 + "\nHST\n" + kHst1, 1,
       [](const TElementSet& s) { EXPECT_EQ(s.CatalogueNumber, 25544); }},
      {"short line 2", "S\n" + kIss1 + "\n" + kIss2.substr(0, 40) + "\n", 0, nullptr},
      {"CR LF line ends", "ISS\r\n" + kIss1 + "\r\n" + kIss2 + "\r\n", 1,
       [](const TElementSet& s) { EXPECT_EQ(s.Name, "ISS"); }},
      // The epoch day must be a day of the year: 1e308 once went through and printed the year -2147483648.
      {"epoch day 1e308 refused", "S\n" + Over(kIss1, 21, "1.000000e308") + "\n" + kIss2 + "\n", 0, nullptr},
      {"epoch day 99999999999 refused", "S\n" + Over(kIss1, 21, "99999999999.") + "\n" + kIss2 + "\n", 0, nullptr},
      {"epoch day 367 refused", "S\n" + Over(kIss1, 21, "367.00000000") + "\n" + kIss2 + "\n", 0, nullptr},
      {"epoch day 366.9 taken", "S\n" + Over(kIss1, 19, "20366.90000000") + "\n" + kIss2 + "\n", 1,
       [](const TElementSet& s) { EXPECT_EQ(s.Epoch, CalendarToJD(31, 12, 2019) + 366.9L); }},
      {"blank line between a name and line 1", "ISS\n\n" + kIss1 + "\n" + kIss2 + "\n  \nHST\n\n" + kHst1 + "\n" +
                                                   kHst2 + "\n",
       2, [](const TElementSet& s) { EXPECT_EQ(s.Name, "ISS"); }},
      {"blank lines before the first name", "\n\nISS\n" + kIss1 + "\n" + kIss2 + "\n", 1,
       [](const TElementSet& s) { EXPECT_EQ(s.Name, "ISS"); }},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBFISS\n" + kIss1 + "\n" + kIss2 + "\n", 1,
       [](const TElementSet& s) { EXPECT_EQ(s.Name, "ISS"); }},
      {"UTF-8 byte-order mark before a line 1", "\xEF\xBB\xBF" + kIss1 + "\n" + kIss2 + "\n", 1,
       [](const TElementSet& s) { EXPECT_EQ(s.CatalogueNumber, 25544); }},
      {"tabs for blanks", "ISS\n" + Tabbed(kIss1) + "\n" + Tabbed(kIss2) + "\n", 1, [](const TElementSet& s) {
         EXPECT_EQ(s.CatalogueNumber, 25544);
         EXPECT_EQ(s.MeanMotion, 15.54190080L);
       }},
  };
  for (const TleCase& c : cases) {
    TempDir dir;
    const auto state = Read(dir.Write("case.tle", c.file));
    ASSERT_EQ(state->ElementCount, c.count) << c.what;
    if (c.check) {
      SCOPED_TRACE(c.what);
      c.check(ElementAt(*state, 1));
    }
  }
}

TEST(TwoLineReader, NothingReadIsSaidAndTheListKept) {
  TempDir dir;
  const auto state = Read(dir.Write("a.tle", "ISS\n" + kIss1 + "\n" + kIss2 + "\n"));
  ASSERT_EQ(state->ElementCount, 1);
  const std::string path = dir.Write("b.tle", "S\n" + Over(kIss1, 21, "1.000000e308") + "\n" + kIss2 + "\n");
  ASSERT_EQ(DetectElementFormat(path), 'N');
  const std::string message = ReadElementFile(*state, path, 'N');
  // The changed field no longer matches the line's check digit, and that is said too.
  EXPECT_EQ(Cp1251ToUtf8(message), path + "  нет элементов: ни одна запись не читается; " + path +
                                       ": контрольная сумма не сходится в строках: 1");
  ASSERT_EQ(state->ElementCount, 1);
  EXPECT_EQ(ElementAt(*state, 1).Name, "ISS");
}

// Every bad-input class, for every reader: nothing crashes, nothing is read past, every record kept is usable.
struct BadInput {
  const char* what;
  std::string bytes;
};

std::string Garbage(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  // Sprinkle line starts the readers look for.
  for (std::size_t i = 0; i + 3 < size; i += 97) bytes.replace(i, 3, i % 2 ? "\n1 " : "\n2 ");
  return bytes;
}

std::vector<BadInput> BadInputs() {
  const std::string good = "ISS\n" + kIss1 + "\n" + kIss2 + "\nHST\n" + kHst1 + "\n" + kHst2 + "\n";
  return {
      {"empty file", ""},
      {"truncated in line 2", good.substr(0, good.size() - 30)},
      {"truncated in a line 1", good.substr(0, good.size() - kHst2.size() - 30)},
      {"10,000-character lines", std::string(10000, 'x') + "\n" + "ISS\n" + kIss1 + std::string(10000, ' ') + "\n" +
                                     kIss2 + std::string(10000, '7') + "\n" + std::string(10000, '1') + "\n"},
      {"binary garbage", Garbage(20000, 1)},
      {"binary garbage with NUL and CR", std::string("\0\r\r\n\0\0IRVS\0Relative\r", 20) + Garbage(5000, 2)},
      {"only line ends", std::string(5000, '\n')},
  };
}

class BadInputClass : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputClass, EveryReaderSurvivesIt) {
  using Reader = void (*)(ElementListState&, const std::string&);
  const std::pair<const char*, Reader> readers[] = {
      {"two-line", ReadTwoLineFile}, {"IRVS", ReadIrvsFile}, {"Relative", ReadRelativeFile}, {"nodal", ReadNodalFile}};
  const BadInput& input = GetParam();
  TempDir dir;
  dir.Write("satstdm.pgm", "names\n");
  const std::string path = dir.Write("bad.txt", input.bytes);
  const char kind = DetectElementFormat(path);
  EXPECT_TRUE(std::string("NIRKZ").find(kind) != std::string::npos);
  for (const auto& [name, reader] : readers) {
    ElementListState state;
    state.startFolder = dir.Path();
    reader(state, path);
    ASSERT_GE(state.ElementCount, 0);
    ASSERT_EQ(static_cast<std::size_t>(state.ElementCount), state.ElementList.size());
    for (int i = 1; i <= state.ElementCount; ++i) {
      const TElementSet& s = ElementAt(state, i);
      EXPECT_TRUE(IsUsableElementSet(s)) << name;
      EXPECT_LE(s.Name.size(), kElementLineLength);
      const Vec3 p = SatellitePosition(s, ElementTheory(state, i), s.Epoch + 0.5L);
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ElementReaders, BadInputClass, testing::ValuesIn(BadInputs()), [](const auto& caseInfo) {
  std::string n = caseInfo.param.what;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

TEST(TwoLineReader, BadInputKeepsTheGoodRecords) {
  const std::vector<BadInput> inputs = BadInputs();
  const int expected[] = {0, 1, 1, 1};  // empty, truncated twice, long lines
  for (int k = 0; k < 4; ++k) {
    TempDir dir;
    const auto state = Read(dir.Write("bad.tle", inputs[k].bytes));
    EXPECT_EQ(state->ElementCount, expected[k]) << inputs[k].what;
    if (state->ElementCount > 0) {
      EXPECT_EQ(ElementAt(*state, 1).CatalogueNumber, 25544) << inputs[k].what;
    }
  }
}

// The list has no fixed capacity: a file of more sets than the old fixed arrays (23,777) reads whole.
TEST(TwoLineReader, ReadsEverySetOfALargeFile) {
  TempDir dir;
  std::string text;
  const int total = 23777 + 23;
  for (int i = 0; i < total; ++i) text += "SAT " + std::to_string(i + 1) + "\n" + kIss1 + "\n" + kIss2 + "\n";
  const std::string path = dir.Write("big.tle", text);
  ElementListState state;
  state.ElementFileName = path;
  ReadTwoLineFile(state, path);
  EXPECT_EQ(state.ElementCount, total);
  EXPECT_EQ(ElementAt(state, total).Name, "SAT " + std::to_string(total));
  EXPECT_TRUE(state.message.empty()) << state.message;
  EXPECT_EQ(state.ElementList.size(), static_cast<std::size_t>(total));
  // A smaller file after it: the list shrinks to it.
  ReadTwoLineFile(state, dir.Write("small.tle", "ISS\n" + kIss1 + "\n" + kIss2 + "\n"));
  EXPECT_EQ(state.ElementCount, 1);
  EXPECT_EQ(state.ElementList.size(), 1u);
}

TEST(TwoLineReader, MissingFileChangesNothingUnreadableFileKeepsTheList) {
  TempDir dir;
  ElementListState state;
  ReadTwoLineFile(state, dir.Write("a.tle", "ISS\n" + kIss1 + "\n" + kIss2 + "\n"));
  ASSERT_EQ(state.ElementCount, 1);
  ReadTwoLineFile(state, dir.Path() + "/none.tle");
  EXPECT_EQ(state.ElementCount, 1);
  EXPECT_TRUE(state.message.empty());
  // A folder opens but does not read: the input/output error, and the list as it was.
  ReadTwoLineFile(state, dir.Path());
  EXPECT_EQ(state.ElementCount, 1);
  EXPECT_FALSE(state.message.empty());
  EXPECT_EQ(ElementAt(state, 1).CatalogueNumber, 25544);
}

TEST(ElementFiles, DetectsTheKinds) {
  TempDir dir;
  struct Case {
    const char* what;
    std::string text;
    char kind;
  };
  const Case cases[] = {
      {"two-line", "X\n" + kIss1 + "\n" + kIss2 + "\n", 'N'},
      {"Relative", "Relative vector\nSAT\n1 1 2018\n", 'R'},
      {"IRVS without a valid pair falls through", "IRVS\nnothing here\n", 'Z'},
      {"IRVS without a valid pair, but Relative", "IRVS\nRelative\n", 'R'},
      {"nodal", "SATELLITE\n20 1 18\n12 34 56.7\n92.65\n-0.0000080\n51.6424\n32.9776\n0.0001\n0.0002\n", 'K'},
      {"nodal, eight values", "SATELLITE\n20 1 18\n12 34 56.7\n92.65\n51.6424\n32.9776\n0.0001\n0.0002\n", 'K'},
      {"nodal with a bad value", "SATELLITE\n20 1 18\n12 34 56.7\n92.x5\n51.6424\n32.9776\n0.0001\n0.0002\n", 'Z'},
      {"text", "hello\nworld\n", 'Z'},
      {"empty", "", 'Z'},
  };
  for (const Case& c : cases) EXPECT_EQ(DetectElementFormat(dir.Write("f.txt", c.text)), c.kind) << c.what;
  EXPECT_EQ(DetectElementFormat(dir.Path() + "/none.txt"), 'Z');
}

TEST(ElementFiles, ReadElementFileReportsFilesWithoutElements) {
  TempDir dir;
  ElementListState state;
  const std::string path = dir.Write("f.txt", "hello\n");
  const std::string message = ReadElementFile(state, path, DetectElementFormat(path));
  EXPECT_EQ(message, path + "  \xED\xE5\xF2 \xFD\xEB\xE5\xEC\xE5\xED\xF2\xEE\xE2");  // "  нет элементов"
  EXPECT_EQ(state.ElementCount, 0);
}

TEST(ElementFiles, StartupFileIsTheFirstTleOfTheFolder) {
  TempDir dir;
  dir.Write("b.tle", "HST\n" + kHst1 + "\n" + kHst2 + "\n");
  dir.Write("a.tle", "ISS\n" + kIss1 + "\n" + kIss2 + "\n");
  dir.Write("0.txt", "ISS\n" + kIss1 + "\n" + kIss2 + "\n");
  ElementListState state;
  LoadStartupElementFile(state, dir.Path());
  EXPECT_EQ(state.ElementFileName, dir.Path() + "/a.tle");
  ASSERT_EQ(state.ElementCount, 1);
  EXPECT_EQ(ElementAt(state, 1).Name, "ISS");
  TempDir empty;
  LoadStartupElementFile(state, empty.Path());
  EXPECT_EQ(state.ElementCount, 0);
  EXPECT_TRUE(state.ElementFileName.empty());
}

// Real files.
TEST(TwoLineReader, ReadsTheSgp4VerificationFile) {
  const std::string path = "/usr/lib/python3/dist-packages/sgp4/SGP4-VER.TLE";
  if (!test::FileReadable(path)) GTEST_SKIP() << path << " is not installed (Debian package python3-sgp4)";
  const char kind = DetectElementFormat(path);
  EXPECT_EQ(kind, 'N');
  const auto state = Read(path);
  // 33 sets with odd cases (deep space, high eccentricity, decaying orbits, extra columns after line 2); those the
  // theory cannot take are passed over, the others propagate to finite positions for two days either side.
  EXPECT_GT(state->ElementCount, 20);
  EXPECT_LE(state->ElementCount, 33);
  for (int i = 1; i <= state->ElementCount; ++i) {
    const TElementSet& s = ElementAt(*state, i);
    for (long double d : {-2.0L, 0.0L, 2.0L}) {
      const SatelliteStateVector sv = SatelliteState(s, s.Epoch + d);
      EXPECT_TRUE(std::isfinite(sv.position.x) && std::isfinite(sv.velocity.z)) << s.Name;
    }
  }
}

TEST(TwoLineReader, ReadsTheBundledStartupFile) {
  const std::string path = test::DataFile("visual.tle");
  if (!test::FileReadable(path)) GTEST_SKIP() << "data/visual.tle is absent";
  EXPECT_EQ(DetectElementFormat(path), 'N');
  const auto state = Read(path);
  EXPECT_GE(state->ElementCount, 100);
  EXPECT_LE(state->ElementCount, 400);
  bool iss = false;
  for (int i = 1; i <= state->ElementCount; ++i) iss = iss || ElementAt(*state, i).CatalogueNumber == 25544;
  EXPECT_TRUE(iss);
}

}  // namespace
}  // namespace zen
