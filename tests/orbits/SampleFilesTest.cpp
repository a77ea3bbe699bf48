// Sample files of the three formats other than two-line elements, made from states the theory itself computes for
// the ISS and HST sets of January 2018, and the name table that names their objects. This test is their generator:
// it builds each file's text and checks that data/ holds exactly that text (run it with ZENIVARD_WRITE_SAMPLES=1
// to write them), then reads each file back with its reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "orbits/ElementReaders.h"
#include "orbits/SatellitePosition.h"
#include "support/TestPaths.h"
#include "time/Calendar.h"
#include "OrbitTestSets.h"

namespace zen {
namespace {

constexpr const char* kCrLf = "\r\n";

std::string Format(const char* format, auto... values) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

// The name-table entries: object number, catalogue number, designator, name, standard magnitude (1412.5 km, full
// phase, approximate values of the usual visual lists).
struct NameEntry {
  int object;
  const char* catalogue;
  const char* designator;
  const char* name;
  const char* magnitude;
};
const NameEntry kNames[] = {
    {1, "25544", "98067A", "ISS (ZARYA)", " -1.3"},
    {2, "20580", "90037B", "HST (HUBBLE)", "  2.2"},
};

std::string NameTableText() {
  std::string text = "N   NORAD     COSPAR  NAME                            MAG" + std::string(kCrLf);
  for (const NameEntry& e : kNames) {
    std::string rest(53, ' ');
    rest.replace(2, 5, e.catalogue);
    rest.replace(10, 6, e.designator);
    std::string name(e.name);
    name.resize(16, ' ');
    rest.replace(18, 16, name);
    rest.replace(48, 5, e.magnitude);
    text += std::to_string(e.object) + rest + kCrLf;
  }
  return text;
}

// Earth-fixed state (km, km/s relative to the rotating frame) of a set at a moment.
SatelliteStateVector EarthFixedState(const TElementSet& set, long double t) {
  const SatelliteStateVector sv = SatelliteState(set, t);
  const long double theta = StateVectorRotationAngle(t);
  const long double c = std::cos(theta), s = std::sin(theta);
  const Vec3 v = sv.velocity - Vec3{-kEarthRotationRate * sv.position.y, kEarthRotationRate * sv.position.x, 0};
  return {{c * sv.position.x + s * sv.position.y, -s * sv.position.x + c * sv.position.y, sv.position.z},
          {c * v.x + s * v.y, -s * v.x + c * v.y, v.z}};
}

struct Moment {
  int year, month, day, hours, minutes;
  long double Jd() const { return CalendarToJD(day, month, year) + (hours + minutes / 60.0L) / 24; }
};
const Moment kIssMoment{2018, 1, 21, 0, 0};
const Moment kHstMoment{2018, 1, 21, 1, 30};

std::string IrvsPair(const Moment& m, int object, const TElementSet& set) {
  const SatelliteStateVector ef = EarthFixedState(set, m.Jd());
  const Vec3 p = ef.position * 1000.0L, v = ef.velocity * 1000.0L;
  return Format("%5d%3d%3d%3d%3d%5.2f%18.3Lf%18.3Lf%18.3Lf", m.year, m.month, m.day, m.hours, m.minutes, 0.0, p.x,
                p.y, p.z) +
         kCrLf +
         Format("%5d%6d%6d%5s%18.6Lf%18.6Lf%18.6Lf", object, 0, 0, "", v.x, v.y, v.z) + kCrLf;
}

std::string IrvsText() {
  return std::string("IRVS state vectors, Earth-fixed, true equator of date, m and m/s, UTC") + kCrLf +
         IrvsPair(kIssMoment, 1, test::IssSet()) + IrvsPair(kHstMoment, 2, test::HstSet());
}

std::string RelativeText() {
  const SatelliteStateVector ef = EarthFixedState(test::IssSet(), kIssMoment.Jd());
  std::string text = std::string("Relative state vector, Earth-fixed, km and km/s, UTC") + kCrLf + "ISS (ZARYA)" + kCrLf +
                     Format("%d %d %d", kIssMoment.day, kIssMoment.month, kIssMoment.year) + kCrLf +
                     Format("%d %d %.3f", kIssMoment.hours, kIssMoment.minutes, 0.0) + kCrLf;
  for (long double value : {ef.position.x, ef.position.y, ef.position.z})
    text += Format("%16.6Lf", value) + kCrLf;
  for (long double value : {ef.velocity.x, ef.velocity.y, ef.velocity.z})
    text += Format("%16.9Lf", value) + kCrLf;
  return text;
}

// First ascending node (z from negative to positive) after t, to 1e-9 day.
long double NextAscendingNode(const TElementSet& set, long double t) {
  const long double step = 30.0L / 86400;
  while (!(SatellitePosition(set, t).z < 0 && SatellitePosition(set, t + step).z >= 0)) t += step;
  long double lo = t, hi = t + step;
  while (hi - lo > 1e-9L) {
    const long double mid = (lo + hi) / 2;
    (SatellitePosition(set, mid).z < 0 ? lo : hi) = mid;
  }
  return hi;
}

std::string NodalGroup(const TElementSet& set, long double from, bool withPeriodChange) {
  const long double node = NextAscendingNode(set, from);
  const long double period = (NextAscendingNode(set, node + 0.01L) - node) * 1440;
  const Vec3 p = SatellitePosition(set, node);
  const long double ra = QuadrantAngleDeg(p.x, p.y);
  const TOrbitTheory theory = InitOrbitTheory(set);
  const long double w = (set.ArgPerigee * kDegToRad + theory.K28 * (node - set.Epoch) * 86400);
  const CalendarDate date = JDToCalendar(node);
  const int hours = static_cast<int>(date.secondsOfDay / 3600);
  const int minutes = static_cast<int>((date.secondsOfDay - hours * 3600) / 60);
  const long double seconds = date.secondsOfDay - hours * 3600 - minutes * 60;
  const std::string indent = "  ";
  // Names of three characters or fewer would not count as a value of the format.
  std::string text = indent + (set.Name == "HST" ? std::string("HST (HUBBLE)") : set.Name) + kCrLf;
  text += indent + Format("%d %d %02d", date.day, date.month, date.year % 100) + kCrLf;
  text += indent + Format("%d %d %.3Lf", hours, minutes, seconds) + kCrLf;
  text += indent + Format("%.5Lf", period) + kCrLf;
  // The change of the period per revolution that the reader turns back into the mean-motion rate.
  if (withPeriodChange) text += indent + Format("%.10Lf", -set.MeanMotionRate * period / (set.MeanMotion * set.MeanMotion)) + kCrLf;
  text += indent + Format("%.4Lf", set.Inclination) + kCrLf;
  text += indent + Format("%.4Lf", ra) + kCrLf;
  text += indent + Format("%.7Lf", set.Eccentricity * std::cos(w)) + kCrLf;
  text += indent + Format("%.7Lf", set.Eccentricity * std::sin(w)) + kCrLf;
  return text;
}

std::string NodalText() {
  return NodalGroup(test::IssSet(), kIssMoment.Jd(), true) + kCrLf + NodalGroup(test::HstSet(), kHstMoment.Jd(), false);
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Sample {
  const char* file;
  std::string (*text)();
};
const Sample kSamples[] = {
    {"satstdm.pgm", NameTableText}, {"sample.irv", IrvsText}, {"sample-relative.txt", RelativeText},
    {"sample.elm", NodalText}};

TEST(SampleFiles, DataFolderHoldsTheGeneratedFiles) {
  const bool write = std::getenv("ZENIVARD_WRITE_SAMPLES") != nullptr;
  for (const Sample& s : kSamples) {
    const std::string path = test::DataFile(s.file);
    if (write) std::ofstream(path, std::ios::binary) << s.text();
    EXPECT_EQ(FileText(path), s.text()) << path << " differs from what the generator makes; rerun with "
                                        << "ZENIVARD_WRITE_SAMPLES=1 when the change is meant";
  }
}

ElementListState ReadSample(const char* file, char expectedKind) {
  ElementListState state;
  state.startFolder = test::SourceDir() + "/data";
  const std::string path = test::DataFile(file);
  EXPECT_EQ(DetectElementFormat(path), expectedKind) << file;
  ReadElementFile(state, path, expectedKind);
  EXPECT_TRUE(state.message.empty()) << state.message;
  return state;
}

// The IRVS reader keeps only the last pair (HST): its set starts where HST was, to the metres the file's
// millimetre and micrometre-per-second figures and the fit allow, and carries HST's identity from the name table.
TEST(SampleFiles, IrvsFileGivesBackTheState) {
  const ElementListState state = ReadSample("sample.irv", 'I');
  ASSERT_EQ(state.ElementCount, 1);
  const TElementSet& s = ElementAt(state, 1);
  EXPECT_EQ(s.CatalogueNumber, 20580);
  EXPECT_EQ(s.DesignatorCode, 9003702);
  EXPECT_EQ(s.Name, "HST (HUBBLE)    ");
  EXPECT_EQ(s.Magnitude, 2.2f);
  EXPECT_NEAR(s.Epoch, kHstMoment.Jd(), 1e-9L);
  const long double t = kHstMoment.Jd();
  EXPECT_LT(VecNorm(SatellitePosition(s, t) - SatellitePosition(test::HstSet(), t)), 0.01L);
  // A revolution later the two differ by what the fit's mean motion and the rate term make (below 1 km).
  EXPECT_LT(VecNorm(SatellitePosition(s, t + 0.066L) - SatellitePosition(test::HstSet(), t + 0.066L)), 1.0L);
}

TEST(SampleFiles, RelativeFileGivesBackTheState) {
  const ElementListState state = ReadSample("sample-relative.txt", 'R');
  ASSERT_EQ(state.ElementCount, 1);
  const TElementSet& s = ElementAt(state, 1);
  EXPECT_EQ(s.Name, "ISS (ZARYA)");
  EXPECT_EQ(s.CatalogueNumber, 1100001);  // the defaults: no name table for this format
  const long double t = kIssMoment.Jd();
  EXPECT_LT(VecNorm(SatellitePosition(s, t) - SatellitePosition(test::IssSet(), t)), 0.01L);
}

TEST(SampleFiles, RelativeFileWithBlankLinesReadsTheSame) {
  const std::string original = RelativeText();
  // Blank lines before the heading, between heading and name, after the name and between the values.
  std::string spaced = std::string(kCrLf) + "  " + kCrLf;
  std::size_t line = 0;
  for (std::size_t start = 0, end; (end = original.find(kCrLf, start)) != std::string::npos; start = end + 2) {
    spaced += original.substr(start, end + 2 - start);
    if (++line % 2 == 1) spaced += kCrLf;
  }
  test::TempDir dir;
  const std::string path = dir.Write("spaced.txt", spaced);
  ASSERT_EQ(DetectElementFormat(path), 'R');
  ElementListState state;
  ReadElementFile(state, path, 'R');
  EXPECT_TRUE(state.message.empty()) << state.message;
  ASSERT_EQ(state.ElementCount, 1);
  EXPECT_EQ(ElementAt(state, 1).Name, "ISS (ZARYA)");
  const long double t = kIssMoment.Jd();
  EXPECT_LT(VecNorm(SatellitePosition(ElementAt(state, 1), t) - SatellitePosition(test::IssSet(), t)), 0.01L);
}

// The nodal reader rebuilds the mean motion from the nodal period with its own J2 drift of the perigee, so its
// sets follow the source sets to some km over the first revolutions, not to metres.
TEST(SampleFiles, NodalFileFollowsTheSourceSets) {
  const ElementListState state = ReadSample("sample.elm", 'K');
  ASSERT_EQ(state.ElementCount, 2);
  const TElementSet& iss = ElementAt(state, 1);
  const TElementSet& hst = ElementAt(state, 2);
  EXPECT_EQ(iss.Name, "ISS (ZARYA)");
  EXPECT_EQ(hst.Name, "HST (HUBBLE)");
  EXPECT_EQ(iss.Magnitude, 99);
  EXPECT_LT(iss.MeanMotionRate, 0.0L + 1e-3L);
  EXPECT_EQ(hst.MeanMotionRate, 0);  // eight values: no period change
  // At its epoch the set is at its ascending node.
  EXPECT_NEAR(SatellitePosition(iss, iss.Epoch).z, 0, 15);
  for (const auto& [set, source] : {std::pair{iss, test::IssSet()}, std::pair{hst, test::HstSet()}})
    for (long double d : {0.0L, 0.2L}) {
      const long double t = set.Epoch + d;
      EXPECT_LT(VecNorm(SatellitePosition(set, t) - SatellitePosition(source, t)), 25) << set.Name << " +" << d;
    }
}

TEST(SampleFiles, MissingNameTableIsAnInputOutputError) {
  test::TempDir dir;
  ElementListState state;
  ReadTwoLineFile(state, test::DataFile("visual.tle"));
  const int before = state.ElementCount;
  state.startFolder = dir.Path();
  ReadIrvsFile(state, test::DataFile("sample.irv"));
  EXPECT_EQ(state.ElementCount, before);
  EXPECT_NE(state.message.find("satstdm.pgm"), std::string::npos) << state.message;
}

TEST(SampleFiles, IrvsFileWithThreePairsKeepsTheThird) {
  test::TempDir dir;
  dir.Write("satstdm.pgm", NameTableText());
  const std::string text = IrvsText() + IrvsPair(kIssMoment, 1, test::IssSet());
  ElementListState state;
  state.startFolder = dir.Path();
  ReadIrvsFile(state, dir.Write("three.irv", text));
  ASSERT_EQ(state.ElementCount, 1);
  EXPECT_EQ(ElementAt(state, 1).CatalogueNumber, 25544);
}

TEST(SampleFiles, TruncatedStateVectorFilesKeepTheList) {
  test::TempDir dir;
  dir.Write("satstdm.pgm", NameTableText());
  for (const auto& [name, text] : {std::pair{"r.txt", RelativeText()}, std::pair{"i.irv", IrvsText()}}) {
    ElementListState state;
    state.startFolder = dir.Path();
    ReadTwoLineFile(state, test::DataFile("visual.tle"));
    const int before = state.ElementCount;
    const std::string cut = text.substr(0, text.size() / 3);
    const std::string path = dir.Write(name, cut);
    if (std::string(name) == "r.txt")
      ReadRelativeFile(state, path);
    else
      ReadIrvsFile(state, path);
    EXPECT_EQ(state.ElementCount, before) << name;
    EXPECT_FALSE(state.message.empty()) << name;
  }
}

TEST(NodalReader, TruncatedFileKeepsTheWholeGroups) {
  test::TempDir dir;
  const std::string text = NodalText();
  const std::string cut = text.substr(0, text.size() - 12);  // into the last value of the second group
  ElementListState state;
  ReadNodalFile(state, dir.Write("cut.elm", cut));
  ASSERT_EQ(state.ElementCount, 1);
  EXPECT_EQ(ElementAt(state, 1).Name, "ISS (ZARYA)");
  // Lines of 10,000 characters are cut at 255: the ISS period line keeps only blanks and stops being a value, so
  // that group reads a negative period and is dropped; the long inclination line reads its first 20 characters.
  std::string longLines = text;
  longLines.insert(longLines.find("92."), std::string(10000, ' '));
  longLines.insert(longLines.find("51.6424") + 7, std::string(10000, '9'));
  ReadNodalFile(state, dir.Write("long.elm", longLines));
  ASSERT_EQ(state.ElementCount, 1);
  EXPECT_EQ(ElementAt(state, 1).Name, "HST (HUBBLE)");
}

// Nodal details: the optional period change, the two-digit years, a circular orbit, a group with a bad value.
TEST(NodalReader, EdgeCases) {
  test::TempDir dir;
  // Lines of three characters or fewer are not values ("0.0" would be passed over), hence "0.000".
  const std::string group8 = "SATELLITE A\n5 7 04\n10 20 30.5\n95.3\n51.6\n120.0\n0.001\n0.000\n";
  const std::string circular = "SATELLITE B\n5 7 85\n10 20 30.5\n95.3\n-0.0001\n51.6\n120.0\n0.000\n0.000\n\n0.0\n";
  const std::string bad = "SATELLITE C\n5 7 04\n10 20 xx\n95.3\n51.6\n120.0\n0.001\n0.000\n";
  ElementListState state;
  ReadNodalFile(state, dir.Write("n.elm", group8 + bad + circular));
  ASSERT_EQ(state.ElementCount, 2);
  const TElementSet& a = ElementAt(state, 1);
  const TElementSet& b = ElementAt(state, 2);
  EXPECT_EQ(a.Name, "SATELLITE A");
  EXPECT_NEAR(a.Epoch, CalendarToJD(5, 7, 2004) + (10 + (20 + 30.5L / 60) / 60) / 24, 1e-12L);
  EXPECT_EQ(a.MeanMotionRate, 0);
  EXPECT_EQ(a.Inclination, 51.6L);
  EXPECT_NEAR(a.Eccentricity, 0.001L, 1e-18L);
  EXPECT_NEAR(a.ArgPerigee, 0, 1e-12L);
  EXPECT_EQ(b.Name, "SATELLITE B");
  EXPECT_NEAR(b.Epoch, CalendarToJD(5, 7, 1985) + (10 + (20 + 30.5L / 60) / 60) / 24, 1e-12L);
  EXPECT_EQ(b.Eccentricity, 0);
  EXPECT_EQ(b.ArgPerigee, 0);  // no perigee on a circular orbit: put at the node
  EXPECT_EQ(b.MeanAnomaly, 0);
  EXPECT_GT(b.MeanMotionRate, 0);  // a shrinking period speeds the satellite up
  // The J2 drift: 1440/95.3 = 15.110 rev/day nodal, less 0.0008115 (6378.14/a)^2 (5 cos^2 51.6 - 1) of it.
  EXPECT_LT(a.MeanMotion, 1440 / 95.3L);
  EXPECT_GT(a.MeanMotion, 1440 / 95.3L * (1 - 0.0008115L));
}

}  // namespace
}  // namespace zen
