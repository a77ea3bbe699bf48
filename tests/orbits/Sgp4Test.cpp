// SGP4/SDP4 against the model's published verification set (SGP4-VER.TLE and its expected output tcppver.out, as
// Debian's python3-sgp4 ships them), against python3-sgp4's own output at random moments (a frozen table), and the
// way the element list and SatellitePosition take the model.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "frames/Nutation.h"
#include "orbits/ElementReaders.h"
#include "orbits/SatellitePosition.h"
#include "orbits/Sgp4.h"
#include "orbits/Sgp4ReferenceTable.h"
#include "support/TestPaths.h"
#include "time/Calendar.h"

namespace zen {
namespace {

using test::TempDir;

const std::string kVerificationFolder = "/usr/lib/python3/dist-packages/sgp4/";

// One set of the verification file with its time span, read here by plain column cuts (independently of the
// program's reader).
struct VerificationSet {
  std::string line1, line2;
  int number = 0;
  Sgp4MeanElements elements;
  double start = 0, stop = 0, step = 0;
};

double AssumedDecimal(const std::string& field) {  // " 28098-4" -> 0.28098e-4
  const double mantissa = std::stod(std::string(field[0] == '-' ? "-" : "") + "0." + field.substr(1, 5));
  return mantissa * std::pow(10.0, std::stod(field.substr(6, 2)));
}

std::vector<VerificationSet> ReadVerificationSets() {
  std::ifstream in(kVerificationFolder + "SGP4-VER.TLE");
  std::vector<VerificationSet> sets;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("1 ", 0) != 0) continue;
    VerificationSet s;
    s.line1 = line;
    std::getline(in, s.line2);
    s.number = std::stoi(s.line2.substr(2, 5));
    const int yy = std::stoi(s.line1.substr(18, 2));
    const int year = yy < 57 ? 2000 + yy : 1900 + yy;
    const double epoch = static_cast<double>(CalendarToJD(31, 12, year - 1)) + std::stod(s.line1.substr(20, 12));
    s.elements = Sgp4ElementsFromTwoLine(epoch, AssumedDecimal(s.line1.substr(53, 8)), std::stod(s.line2.substr(8, 8)),
                                         std::stod(s.line2.substr(17, 8)), std::stod("0." + s.line2.substr(26, 7)),
                                         std::stod(s.line2.substr(34, 8)), std::stod(s.line2.substr(43, 8)),
                                         std::stod(s.line2.substr(52, 11)));
    std::istringstream span(s.line2.substr(69));
    span >> s.start >> s.stop >> s.step;
    sets.push_back(s);
  }
  return sets;
}

// The expected output: per set, in the order of the file, its rows of time (min), position (km), velocity (km/s).
struct ExpectedRow {
  double t, r[3], v[3];
};
std::vector<std::vector<ExpectedRow>> ReadExpectedOutput() {
  std::ifstream in(kVerificationFolder + "tcppver.out");
  std::vector<std::vector<ExpectedRow>> blocks;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("xx") != std::string::npos) {
      blocks.emplace_back();
      continue;
    }
    std::istringstream row(line);
    ExpectedRow r{};
    if (!blocks.empty() && row >> r.t >> r.r[0] >> r.r[1] >> r.r[2] >> r.v[0] >> r.v[1] >> r.v[2])
      blocks.back().push_back(r);
  }
  return blocks;
}

bool VerificationFilesPresent() {
  return test::FileReadable(kVerificationFolder + "SGP4-VER.TLE") &&
         test::FileReadable(kVerificationFolder + "tcppver.out");
}

// The codes the report's output implies where it stops before the set's span ends (its driver prints no row for a
// failed step), numbered as the published model numbers them; python3-sgp4 gives the same codes at the same steps.
// Set 33334 fails at its epoch: the one row the report prints for it repeats the previous set's last row.
struct ExpectedError {
  int number;
  double t;
  int code;
};
const ExpectedError kExpectedErrors[] = {
    {22312, 494.2028672, kSgp4MeanEccentricity}, {28350, 1560.0, kSgp4MeanEccentricity},
    {28872, 55.0, kSgp4Decayed},                 {29141, 440.0, kSgp4Decayed},
    {33333, 25.0, kSgp4SemiLatusRectum},         {33334, 0.0, kSgp4PerturbedEccentricity},
    {20413, 1844345.0, kSgp4Decayed},
};

// Positions to 1 mm and velocities to 1e-9 km/s over every row of the report: the report prints 8 and 9
// decimals, so a faithful model differs by its rounding (5e-9 km, 5e-10 km/s); 1 mm leaves room for the 1.8 million
// minutes of the last set, where the resonance integration's 2,561 steps add rounding of their own.
TEST(Sgp4, MatchesThePublishedVerificationOutput) {
  if (!VerificationFilesPresent()) GTEST_SKIP() << "python3-sgp4's verification files are not installed";
  const auto sets = ReadVerificationSets();
  const auto blocks = ReadExpectedOutput();
  ASSERT_EQ(sets.size(), 33u);
  ASSERT_EQ(blocks.size(), sets.size());
  double worstR = 0, worstV = 0;
  int rows = 0;
  for (std::size_t k = 0; k < sets.size(); ++k) {
    const Sgp4State state = Sgp4Init(sets[k].elements);
    if (sets[k].number == 33334) {
      EXPECT_EQ(state.initError, kSgp4PerturbedEccentricity);
      continue;
    }
    EXPECT_EQ(state.initError, kSgp4Ok) << sets[k].number;
    for (const ExpectedRow& row : blocks[k]) {
      const Sgp4Vector out = Sgp4Propagate(state, row.t);
      ASSERT_EQ(out.error, kSgp4Ok) << sets[k].number << " at " << row.t;
      for (int i = 0; i < 3; ++i) {
        worstR = std::max(worstR, std::fabs(out.r[i] - row.r[i]));
        worstV = std::max(worstV, std::fabs(out.v[i] - row.v[i]));
        EXPECT_NEAR(out.r[i], row.r[i], 1e-6) << sets[k].number << " at " << row.t;
        EXPECT_NEAR(out.v[i], row.v[i], 1e-9) << sets[k].number << " at " << row.t;
      }
      ++rows;
    }
  }
  EXPECT_GT(rows, 600);
  std::cout << "worst position " << worstR << " km, velocity " << worstV << " km/s over " << rows << " rows\n";
}

TEST(Sgp4, GivesTheErrorCodesWhereTheReportStops) {
  if (!VerificationFilesPresent()) GTEST_SKIP() << "python3-sgp4's verification files are not installed";
  const auto sets = ReadVerificationSets();
  const auto blocks = ReadExpectedOutput();
  ASSERT_EQ(blocks.size(), sets.size());
  std::map<int, int> seen;
  int checked = 0;
  for (std::size_t k = 0; k < sets.size(); ++k) {
    const VerificationSet& s = sets[k];
    const Sgp4State state = Sgp4Init(s.elements);
    const bool stopsEarly = blocks[k].back().t < s.stop - 1e-6;
    const ExpectedError* expected = nullptr;
    for (const ExpectedError& e : kExpectedErrors)
      if (e.number == s.number && (s.number != 20413 || s.start > 1e6)) expected = &e;
    EXPECT_EQ(stopsEarly, expected != nullptr) << s.number;
    if (!expected) continue;
    // The step after the last row printed (the report's steps run from the start by the step; the first row is
    // the epoch).
    EXPECT_EQ(Sgp4Propagate(state, expected->t).error, expected->code) << s.number;
    if (expected->t > 0) {
      const double before = std::max(expected->t - s.step, blocks[k].back().t);
      EXPECT_EQ(Sgp4Propagate(state, before).error, kSgp4Ok) << s.number;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 7);
}

// python3-sgp4 run as an independent reference (tests/orbits/sgp4_reference.py wrote the table): low, GPS,
// geostationary and Molniya sets of data/visual.tle at random moments from three days before to ten days after the
// epoch. Both are the same double-precision model, so they agree to rounding; 1 mm and 1e-9 km/s as above.
TEST(Sgp4, AgreesWithPython3Sgp4AtRandomMoments) {
  const std::string path = test::DataFile("visual.tle");
  if (!test::FileReadable(path)) GTEST_SKIP() << "data/visual.tle is absent";
  auto state = std::make_unique<ElementListState>();
  ReadTwoLineFile(*state, path);
  int compared = 0;
  for (const Sgp4ReferenceRow& row : kSgp4ReferenceRows) {
    const TElementSet* set = nullptr;
    for (int i = 1; i <= state->ElementCount; ++i)
      if (ElementAt(*state, i).CatalogueNumber == row.number) set = &ElementAt(*state, i);
    ASSERT_NE(set, nullptr) << row.number;
    const Sgp4Vector out = Sgp4Propagate(Sgp4Init(Sgp4ElementsOf(*set)), row.minutes);
    ASSERT_EQ(out.error, kSgp4Ok);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(out.r[i], row.r[i], 1e-6) << row.number << " at " << row.minutes;
      EXPECT_NEAR(out.v[i], row.v[i], 1e-9) << row.number << " at " << row.minutes;
    }
    ++compared;
  }
  EXPECT_GE(compared, 40);
}

// The operational program's mode ('a': sidereal time at the epoch from the 1970 polynomial, the node kept in
// [0, 2 pi) in the Lyddane step) against python3-sgp4 in that mode over the whole verification file; the two modes
// differ by hundreds of metres where the Lyddane step applies (ARIANE 42P+3 R/B, 23599), so the mode did take.
TEST(Sgp4, OperationalModeAgreesWithPython3Sgp4) {
  if (!VerificationFilesPresent()) GTEST_SKIP() << "python3-sgp4's verification files are not installed";
  const auto sets = ReadVerificationSets();
  int compared = 0;
  double modesApart = 0;
  for (const Sgp4AfspcRow& row : kSgp4AfspcRows) {
    ASSERT_LT(static_cast<std::size_t>(row.set), sets.size());
    const Sgp4MeanElements& elements = sets[static_cast<std::size_t>(row.set)].elements;
    const Sgp4Vector out = Sgp4Propagate(Sgp4Init(elements, Sgp4Mode::Afspc), row.minutes);
    ASSERT_EQ(out.error, kSgp4Ok) << row.set << " at " << row.minutes;
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(out.r[i], row.r[i], 1e-6) << sets[static_cast<std::size_t>(row.set)].number << " at " << row.minutes;
      EXPECT_NEAR(out.v[i], row.v[i], 1e-9) << sets[static_cast<std::size_t>(row.set)].number << " at " << row.minutes;
    }
    const Sgp4Vector improved = Sgp4Propagate(Sgp4Init(elements, Sgp4Mode::Improved), row.minutes);
    modesApart = std::max(modesApart, std::hypot(out.r[0] - improved.r[0], out.r[1] - improved.r[1], out.r[2] - improved.r[2]));
    ++compared;
  }
  EXPECT_EQ(compared, 90);  // three moments of each of the 33 sets but those the model refuses there
  EXPECT_GT(modesApart, 0.1);
}

// Sets at the edges of the model (inside the Earth, nearly parabolic, retrograde equatorial, huge drag, times far
// from the epoch) give either the model's vectors or one of its codes, never a non-finite vector; through
// SatellitePosition they give finite vectors (zero where the model refuses).
TEST(Sgp4, EdgeSetsGiveCodesOrFiniteVectors) {
  struct Case {
    double inclination, eccentricity, meanMotion, bstar;
  };
  const Case cases[] = {{51.6, 0.0001, 15.5, 1e-4}, {51.6, 0.0, 17.5, 1e-4},  {51.6, 0.0, 25.0, 1e-4},
                        {0.0, 0.0, 1.0027, 0},      {180.0, 0.0, 1.0027, 0},  {180.0, 0.001, 15.0, 1e-4},
                        {63.4, 0.9999, 2.0, 1e-4},  {63.4, 0.75, 2.006, 0.5}, {28.0, 0.1, 0.0001, 0},
                        {98.0, 0.001, 14.0, -0.5},  {45.0, 0.3, 6.4, 1e-3},   {10.0, 0.01, 1.0, 1e-4}};
  for (const Case& c : cases) {
    const Sgp4State state =
        Sgp4Init(Sgp4ElementsFromTwoLine(2458139.5, c.bstar, c.inclination, 20, c.eccentricity, 30, 40, c.meanMotion));
    TElementSet set;
    set.Epoch = 2458139.5L;
    set.Inclination = std::max(c.inclination, 0.00025);
    set.RawInclination = c.inclination < 0.00025 ? c.inclination : -1;
    set.Eccentricity = c.eccentricity;
    set.MeanMotion = c.meanMotion;
    set.Bstar = c.bstar;
    set.Node = 20;
    set.ArgPerigee = 30;
    set.MeanAnomaly = 40;
    set.Sgp4Elements = true;
    set.Theory = SatelliteTheory::Sgp4;
    const TOrbitTheory theory = InitOrbitTheory(set);
    for (double minutes : {-43200.0, -100.0, 0.0, 1.0, 720.0, 10000.0, 1e6}) {
      const Sgp4Vector out = Sgp4Propagate(state, minutes);
      EXPECT_TRUE(out.error >= kSgp4Ok && out.error <= kSgp4Decayed) << c.meanMotion;
      if (out.error == kSgp4Ok) {
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(out.r[i]) && std::isfinite(out.v[i])) << c.meanMotion;
      }
      const SatelliteStateVector sv = SatelliteState(set, theory, set.Epoch + minutes / 1440);
      EXPECT_TRUE(std::isfinite(sv.position.x) && std::isfinite(sv.velocity.z)) << c.meanMotion << ' ' << minutes;
    }
  }
}

// The sample OMM message of python3-sgp4 in XML and CSV, read by the program's readers and propagated by SGP4,
// against python3-sgp4's own reading and propagation of the XML file (1 mm, 1e-9 km/s as above; the epoch's
// microseconds are kept by both).
TEST(Sgp4, SampleOmmMessagesPropagateAsPython3Sgp4Does) {
  for (const char* name : {"sample_omm.xml", "sample_omm.csv"}) {
    const std::string path = kVerificationFolder + name;
    if (!test::FileReadable(path)) GTEST_SKIP() << path << " is not installed";
    auto state = std::make_unique<ElementListState>();
    ReadElementFile(*state, path, DetectElementFormat(path));
    ASSERT_EQ(state->ElementCount, 1) << name;
    const TElementSet& set = ElementAt(*state, 1);
    ASSERT_TRUE(set.Sgp4Elements);
    const Sgp4State model = Sgp4Init(Sgp4ElementsOf(set));
    for (const Sgp4OmmRow& row : kSgp4OmmRows) {
      const Sgp4Vector out = Sgp4Propagate(model, row.minutes);
      ASSERT_EQ(out.error, kSgp4Ok);
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(out.r[i], row.r[i], 1e-6) << name << " at " << row.minutes;
        EXPECT_NEAR(out.v[i], row.v[i], 1e-9) << name << " at " << row.minutes;
      }
    }
  }
}

// The reader's fields for SGP4: B* and n''/6 of the assumed-decimal form, the raw inclination kept where the program
// theory's least value replaces it, the Kozai mean motion and the angles as the set gives them.
TEST(Sgp4, TwoLineReaderFillsTheModelsFields) {
  TempDir dir;
  const std::string path = dir.Path() + "/sets.tle";
  {
    std::ofstream out(path);
    out << "1 16925U 86065D   06151.67415771  .02550794 -30915-6  18784-3 0  4486\n"
           "2 16925  62.0906 295.0239 5596327 245.1593  47.9690  4.88511875148616\n"
           "1 21897U 92011A   06176.02341244 -.00001273  00000-0 -13525-3 0  3044\n"
           "2 21897  62.1749 198.0096 7421690 253.0462  20.1561  2.01269994104880\n"
           "1 28626U 05008A   06176.46683397 -.00000205  00000-0  10000-3 0  2190\n"
           "2 28626   0.0001 286.9433 0000335  13.7918  55.6504  1.00270176  4891\n";
  }
  auto state = std::make_unique<ElementListState>();
  ReadTwoLineFile(*state, path);
  ASSERT_EQ(state->ElementCount, 3);
  const TElementSet& a = ElementAt(*state, 1);
  EXPECT_TRUE(a.Sgp4Elements);
  EXPECT_NEAR(static_cast<double>(a.Bstar), 0.18784e-3, 1e-18);
  EXPECT_NEAR(static_cast<double>(a.MeanMotionSecondRate), -0.30915e-6, 1e-20);
  EXPECT_LT(a.RawInclination, 0);
  EXPECT_NEAR(static_cast<double>(ElementAt(*state, 2).Bstar), -0.13525e-3, 1e-18);
  const TElementSet& geo = ElementAt(*state, 3);
  EXPECT_EQ(static_cast<double>(geo.Inclination), 0.00025);  // the program theory's least inclination
  EXPECT_NEAR(static_cast<double>(geo.RawInclination), 0.0001, 1e-15);
  const Sgp4MeanElements e = Sgp4ElementsOf(geo);
  EXPECT_NEAR(e.inclination, 0.0001 * M_PI / 180, 1e-18);
  EXPECT_NEAR(e.meanMotion, 1.00270176 * 2 * M_PI / 1440, 1e-15);
  EXPECT_NEAR(e.epochJD, 2453911.96683397, 1e-8);  // 2006 June 25.46683397 (day 176)
}

// The list number of the set with that catalogue number; 0 when there is none.
int NumberOf(const ElementListState& state, int catalogue) {
  for (int i = 1; i <= state.ElementCount; ++i)
    if (ElementAt(state, i).CatalogueNumber == catalogue) return i;
  return 0;
}

// The equation of the equinoxes (rad) of the IAU 1980 nutation at a UTC moment taken as TT, from ERFA (the
// nutation and mean obliquity routines), independent of the program's own series.
double ErfaEquationOfEquinoxes(long double jd) {
  const double whole = 2400000.5, fraction = static_cast<double>(jd - 2400000.5L);
  double dpsi = 0, deps = 0;
  eraNut80(whole, fraction, &dpsi, &deps);
  return dpsi * std::cos(eraObl80(whole, fraction));
}

// Without a choice (a list read as the window and the command line read it), a two-line set is propagated by
// SGP4/SDP4: its position is python3-sgp4's TEME vector of the frozen table turned to the true equator and equinox
// of date by the equation of the equinoxes (ERFA), to 1 m, for low, GPS, geostationary and Molniya sets at random
// moments (the program interpolates the equation between nodes ten minutes apart: 1e-12 rad, a twentieth of a
// millimetre at the geostationary distance).
TEST(Sgp4, IsTheDefaultForTwoLineSetsAndMatchesPython3Sgp4TurnedToTrueOfDate) {
  const std::string path = test::DataFile("visual.tle");
  if (!test::FileReadable(path)) GTEST_SKIP() << "data/visual.tle is absent";
  auto state = std::make_unique<ElementListState>();
  ReadTwoLineFile(*state, path);
  int compared = 0;
  for (const Sgp4ReferenceRow& row : kSgp4ReferenceRows) {
    const int number = NumberOf(*state, row.number);
    ASSERT_NE(number, 0) << row.number;
    const TElementSet& set = ElementAt(*state, number);
    ASSERT_EQ(set.Theory, SatelliteTheory::Sgp4);
    const long double t = set.Epoch + static_cast<long double>(row.minutes) / 1440;
    const double eq = ErfaEquationOfEquinoxes(t);
    const double x = std::cos(eq) * row.r[0] - std::sin(eq) * row.r[1];
    const double y = std::sin(eq) * row.r[0] + std::cos(eq) * row.r[1];
    for (const Vec3& p : {SatellitePosition(set, ElementTheory(*state, number), t), SatellitePosition(set, t)}) {
      EXPECT_NEAR(static_cast<double>(p.x), x, 1e-3) << row.number << " at " << row.minutes;
      EXPECT_NEAR(static_cast<double>(p.y), y, 1e-3) << row.number << " at " << row.minutes;
      EXPECT_NEAR(static_cast<double>(p.z), row.r[2], 1e-3) << row.number << " at " << row.minutes;
    }
    ++compared;
  }
  EXPECT_GE(compared, 40);
}

// The right ascension of the ascending node (rad, true equator and equinox of date) of the orbital plane r x v.
double NodeOfPlane(const SatelliteStateVector& s) {
  const Vec3 h = VecCross(s.position, s.velocity);
  return std::atan2(static_cast<double>(h.x), static_cast<double>(-h.y));
}

// The program's theory on a two-line set turns its TEME angles to the true equinox of the epoch first, so its
// orbital plane does not stand rotated about the pole against SGP4's (whose output is turned by the same equation
// of the equinoxes): the node of r x v of each theory, sampled every 6 minutes over a day from the epoch and fitted
// by a straight line, agrees at the middle of the day to 1" for low orbits (the ISS, the retrograde NOAA 15 and
// NOAA 19), where the two theories share their secular node motion. The same set with its angles taken as true of
// date (the program's own formats) stands the equation of the equinoxes off, some 10" in January 2018. (Higher orbits differ
// by the lunar and solar terms of SDP4, tens of arcseconds a day, which the program's theory lacks.)
TEST(Sgp4, ProgramTheoryOnATwoLineSetHasNoNodeRotationAgainstSgp4) {
  const std::string path = test::DataFile("visual.tle");
  if (!test::FileReadable(path)) GTEST_SKIP() << "data/visual.tle is absent";
  auto sgp4 = std::make_unique<ElementListState>();
  ReadTwoLineFile(*sgp4, path);
  auto fixed = std::make_unique<ElementListState>();
  fixed->theory = SatelliteTheory::FixedCentres;
  ReadTwoLineFile(*fixed, path);
  constexpr double kArcsecond = M_PI / 180 / 3600;
  for (const int catalogue : {25544, 25338, 33591}) {
    const int number = NumberOf(*sgp4, catalogue);
    ASSERT_NE(number, 0) << catalogue;
    const TElementSet& a = ElementAt(*sgp4, number);
    const TElementSet& b = ElementAt(*fixed, number);
    ASSERT_EQ(b.Theory, SatelliteTheory::FixedCentres);
    TElementSet untouched = b;
    untouched.Sgp4Elements = false;
    const TOrbitTheory untouchedTheory = InitOrbitTheory(untouched);
    // Least squares of the node difference against time: its value at the middle of the day.
    auto middleOffset = [&](const TElementSet& set, const TOrbitTheory& theory) {
      double st = 0, sd = 0, stt = 0, sxd = 0;
      const int samples = 241;
      for (int k = 0; k < samples; ++k) {
        const long double t = a.Epoch + k / 240.0L;
        const double d = std::remainder(NodeOfPlane(SatelliteState(set, theory, t)) -
                                            NodeOfPlane(SatelliteState(a, ElementTheory(*sgp4, number), t)),
                                        2 * M_PI);
        const double x = k / 240.0 - 0.5;
        st += x, sd += d, stt += x * x, sxd += x * d;
      }
      const double slope = (samples * sxd - st * sd) / (samples * stt - st * st);
      return (sd - slope * st) / samples;
    };
    const double turned = middleOffset(b, ElementTheory(*fixed, number));
    EXPECT_LT(std::fabs(turned), kArcsecond) << catalogue << ": " << turned / kArcsecond << "\"";
    const double eq = ErfaEquationOfEquinoxes(a.Epoch);
    EXPECT_NEAR(middleOffset(untouched, untouchedTheory), turned - eq, 0.01 * kArcsecond) << catalogue;
    EXPECT_GT(std::fabs(eq), 9 * kArcsecond);
  }
}

// The list's choice reaches SatellitePosition: SGP4 sets give the model's TEME vector turned by the equation of the
// equinoxes (IAU 1980 dpsi cos eps0 of the program's Nutation), state vectors keep the program theory,
// and going back to the program theory gives its positions bit for bit.
TEST(Sgp4, ListChoiceReachesSatellitePosition) {
  const std::string path = test::DataFile("visual.tle");
  if (!test::FileReadable(path)) GTEST_SKIP() << "data/visual.tle is absent";
  auto state = std::make_unique<ElementListState>();
  ReadTwoLineFile(*state, path);
  ASSERT_GT(state->ElementCount, 10);
  EXPECT_EQ(ElementAt(*state, 1).Theory, SatelliteTheory::Sgp4);  // the default of two-line sets
  SetSatelliteTheory(*state, SatelliteTheory::FixedCentres);
  const int number = 1;
  const TElementSet before = ElementAt(*state, number);
  const long double t = before.Epoch + 0.37L;
  const Vec3 programTheory = SatellitePosition(before, ElementTheory(*state, number), t);
  SetSatelliteTheory(*state, SatelliteTheory::Sgp4);
  const TElementSet& set = ElementAt(*state, number);
  EXPECT_EQ(set.Theory, SatelliteTheory::Sgp4);
  const SatelliteStateVector sv = SatelliteState(set, ElementTheory(*state, number), t);
  const Sgp4Vector teme = Sgp4Propagate(Sgp4Init(Sgp4ElementsOf(set)), static_cast<double>((t - set.Epoch) * 1440));
  // Right ascension grows by the equation of the equinoxes (the exact IAU 1980 value here; the program interpolates
  // it between nodes ten minutes apart, to 1e-12 rad), the rest of the vector stays. Moments over a month.
  for (int k = 0; k < 40; ++k) {
    const long double tk = t + k * 0.7731L;
    const SatelliteStateVector at = SatelliteState(set, ElementTheory(*state, number), tk);
    const Sgp4Vector temeAt =
        Sgp4Propagate(Sgp4Init(Sgp4ElementsOf(set)), static_cast<double>((tk - set.Epoch) * 1440));
    const NutationAngles n = Nutation(tk);
    const long double eq = n.dpsi * std::cos(n.eps0);
    EXPECT_NEAR(static_cast<double>(std::atan2(at.position.y, at.position.x) - std::atan2(temeAt.r[1], temeAt.r[0])),
                static_cast<double>(eq), 2e-12)
        << k;
    EXPECT_NEAR(static_cast<double>(at.position.z), temeAt.r[2], 1e-9);
  }
  EXPECT_NEAR(static_cast<double>(VecNorm(sv.velocity)),
              std::sqrt(teme.v[0] * teme.v[0] + teme.v[1] * teme.v[1] + teme.v[2] * teme.v[2]), 1e-12);
  // The set built afresh follows its own Theory field the same way as the cached state.
  const Vec3 fresh = SatellitePosition(set, t);
  EXPECT_EQ(fresh.x, sv.position.x);
  // A low orbit: the theories agree to some kilometres, not to metres.
  const long double apart = VecNorm(sv.position - programTheory);
  EXPECT_GT(apart, 1e-3L);
  EXPECT_LT(apart, 50.0L);

  SetSatelliteTheory(*state, SatelliteTheory::FixedCentres);
  const Vec3 back = SatellitePosition(ElementAt(*state, number), ElementTheory(*state, number), t);
  EXPECT_EQ(back.x, programTheory.x);
  EXPECT_EQ(back.y, programTheory.y);
  EXPECT_EQ(back.z, programTheory.z);

  // A state vector set (no SGP4 mean elements) stays with the program theory under the SGP4 choice.
  TElementSet vectorSet = before;
  vectorSet.Sgp4Elements = false;
  EXPECT_EQ(TheoryForSet(vectorSet, SatelliteTheory::Sgp4), SatelliteTheory::FixedCentres);
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

// The equation of the equinoxes is kept per thread between calls: a position does not depend on the moments asked
// before it (moments on both sides of a ten-minute node in turn, as a chart's light-time pairs at 18:00:00, and a
// week later), and it stays within 2e-12 rad of the direct IAU 1980 value.
TEST(Sgp4, PositionOfDateIndependentOfEarlierMoments) {
  const std::string path = test::DataFile("visual.tle");
  if (!test::FileReadable(path)) GTEST_SKIP() << "data/visual.tle is absent";
  auto state = std::make_unique<ElementListState>();
  SetSatelliteTheory(*state, SatelliteTheory::Sgp4);
  ReadTwoLineFile(*state, path);
  ASSERT_GT(state->ElementCount, 0);
  const TElementSet& set = ElementAt(*state, 1);
  const TOrbitTheory& theory = ElementTheory(*state, 1);
  const long double node = 2458129.25L;  // 2018 January 10, 18:00:00 UTC
  const long double moments[] = {node, node - 1e-7L, node + 1e-7L, node + 7, node - 1.0L / 144, node};
  std::vector<Vec3> first;
  for (long double t : moments) first.push_back(SatellitePosition(set, theory, t));
  for (int round = 0; round < 3; ++round)
    for (std::size_t k = 0; k < std::size(moments); ++k) {
      const long double t = moments[(k * 5 + round) % std::size(moments)];
      const std::size_t at = (k * 5 + round) % std::size(moments);
      const Vec3 p = SatellitePosition(set, theory, t);
      EXPECT_EQ(p.x, first[at].x) << at;
      EXPECT_EQ(p.y, first[at].y) << at;
      const Sgp4Vector teme = Sgp4Propagate(theory.Sgp4, static_cast<double>((t - set.Epoch) * 1440));
      const NutationAngles n = Nutation(t);
      EXPECT_NEAR(static_cast<double>(std::atan2(p.y, p.x) - std::atan2(teme.r[1], teme.r[0])),
                  static_cast<double>(n.dpsi * std::cos(n.eps0)), 2e-12)
          << at;
    }
}

}  // namespace
}  // namespace zen
