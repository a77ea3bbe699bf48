// The positions and state-vector reports: node crossings, the three frames of the state vector checked against
// ERFA, the catalogue-position reports of the chart's objects, and saving that replaces.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "frames/ChartObject.h"
#include "orbits/SatellitePosition.h"
#include "reports/PositionsReport.h"
#include "text/Cp1251.h"
#include "sites/Sites.h"
#include "solarsystem/Ephemeris.h"
#include "stars/StarCatalogue.h"
#include "support/TestPaths.h"
#include "time/Calendar.h"
#include "time/TimeScales.h"
#include "orbits/OrbitTestSets.h"

namespace zen {
namespace {

TElementSet Iss() {
  TElementSet s = test::IssSet();  // without its mean-motion derivative
  s.MeanMotionRate = 0;
  s.CatalogueNumber = 25544;
  s.DesignatorCode = 9806701;
  s.Name = "ISS";
  return s;
}

TEST(NodeCrossings, AscendingNodesOncePerRevolution) {
  const TElementSet set = Iss();
  const long double t = 2458139.5L;
  const NodeCrossings c = FindNodeCrossings(set, t);
  // From T - 2 P to T + 19 P: 21 revolutions, 21 ascending nodes.
  ASSERT_GE(c.entries.size(), 20u);
  ASSERT_LE(c.entries.size(), 22u);
  const long double period = 1 / set.MeanMotion;
  for (std::size_t i = 0; i < c.entries.size(); ++i) {
    const NodeCrossing& n = c.entries[i];
    // Linear interpolation over 0.0005 P (2.8 s, about 21 km along z): the crossing is within a few metres of z = 0.
    EXPECT_LT(std::fabs(n.position.z), 0.05L);
    EXPECT_GT(n.velocity.z, 0);  // ascending
    EXPECT_NEAR(static_cast<double>(n.position.z), static_cast<double>(SatellitePosition(set, n.moment).z), 1e-9);
    if (i > 0) {
      // Draconic period within 0.1 % of the anomalistic one for a near-circular orbit.
      EXPECT_NEAR(static_cast<double>((n.moment - c.entries[i - 1].moment) / period), 1.0, 1e-3);
    }
  }
}

TEST(NodeCrossings, EquatorialOrbitGivesNoCrossings) {
  // The orbit theory has no state for inclination 0 (its positions would all be the zero vector, whose z "crosses"
  // at the start of every tested interval); such a set gives no crossings rather than zero state vectors, and the
  // report keeps its three heading lines.
  TElementSet set = Iss();
  set.Inclination = 0;
  ASSERT_FALSE(IsUsableElementSet(set));
  const NodeCrossings c = FindNodeCrossings(set, 2458139.5L);
  EXPECT_TRUE(c.entries.empty());
  EXPECT_EQ(StateVectorReport(set, c, 0).size(), 3u);
}

TEST(StateVectorReport, HeadingOnlyWithFewerThanThreeCrossings) {
  const TElementSet set = Iss();
  NodeCrossings two = FindNodeCrossings(set, 2458139.5L);
  two.entries.resize(2);
  for (int frame = 0; frame < 3; ++frame) {
    const std::vector<std::string> lines = StateVectorReport(set, two, frame);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Cp1251ToUtf8(lines[0]), "  Вектор состояния");
    EXPECT_EQ(Cp1251ToUtf8(lines[1]), "  Момент пересечения восходящего узла орбиты");
  }
  EXPECT_EQ(Cp1251ToUtf8(StateVectorReport(set, two, 0)[2]), "  земная (относительная, вращающаяся) система");
  EXPECT_EQ(Cp1251ToUtf8(StateVectorReport(set, two, 1)[2]), "  небесная (абсолютная, эпоха J2000.0) система");
  EXPECT_EQ(Cp1251ToUtf8(StateVectorReport(set, two, 2)[2]), "  кеплеровские элементы орбиты (истинный экватор)");
}

// The leading number of a report line.
double Number(const std::string& line) { return std::stod(line.substr(2)); }

// ERFA's matrix times a vector.
Vec3 Apply(double m[3][3], const Vec3& v) {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}
Vec3 ApplyTransposed(double m[3][3], const Vec3& v) {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

TEST(StateVectorReport, CatalogueNumberAsATwoLineSetGivesIt) {
  TElementSet set = Iss();
  const NodeCrossings c = FindNodeCrossings(set, 2458139.5L);
  ASSERT_GE(c.entries.size(), 3u);
  const struct {
    std::int32_t number;
    const char* line;
  } cases[] = {{5, "  5  ISS  спутник"},
               {100001, "  A0001  ISS  спутник"},
               {339999, "  Z9999  ISS  спутник"},
               {340000, "  340000  ISS  спутник"},  // beyond the Alpha-5 form: in full
               {1100001, "  1100001  ISS  спутник"}};
  for (const auto& k : cases) {
    set.CatalogueNumber = k.number;
    EXPECT_EQ(Cp1251ToUtf8(StateVectorReport(set, c, 1).at(4)), k.line) << k.number;
  }
}

TEST(StateVectorReport, FramesAgreeWithErfa) {
  const TElementSet set = Iss();
  const NodeCrossings c = FindNodeCrossings(set, 2458139.5L);
  ASSERT_GE(c.entries.size(), 3u);
  const std::vector<std::string> earth = StateVectorReport(set, c, 0);
  const std::vector<std::string> j2000 = StateVectorReport(set, c, 1);
  const std::vector<std::string> kepler = StateVectorReport(set, c, 2);
  // Three heading lines, then blocks of 4 + 6 + 2 lines for entries 2 .. n - 1.
  const std::size_t blocks = c.entries.size() - 2;
  ASSERT_EQ(earth.size(), 3 + blocks * 12);
  ASSERT_EQ(j2000.size(), earth.size());
  ASSERT_EQ(kepler.size(), earth.size());
  for (std::size_t k = 0; k < blocks; ++k) {
    const NodeCrossing& n = c.entries[k + 1];
    const std::size_t at = 3 + k * 12;
    EXPECT_EQ(earth[at], "  ");
    EXPECT_EQ(Cp1251ToUtf8(earth[at + 1]), "  25544  ISS    спутник");
    EXPECT_EQ(Cp1251ToUtf8(j2000[at + 1]), "  25544  ISS  спутник");
    // Moscow winter time: three hours after UTC.
    EXPECT_EQ(earth[at + 2].substr(0, 14), "  " + DateText(n.moment + 0.125L));
    EXPECT_EQ(earth[at + 3].substr(0, 16), "  " + TimeText(n.moment + 0.125L));

    // Earth-fixed: R3(GAST) with GAST by eraGst94 (IAU 1982 GMST + 1994 equation of the equinoxes, which differs
    // from GMST + dpsi cos eps0 by under 0.003", 0.1 m at 7000 km). The moment serves as UT1 and TT, as in the
    // program. Printed with 3 and 6 decimals: 0.0015 km and 2e-6 km/s cover the rounding and the model.
    const double d1 = static_cast<double>(std::floor(n.moment)), d2 = static_cast<double>(n.moment - d1);
    const double gast = eraGst94(d1, d2);
    const double cg = std::cos(gast), sg = std::sin(gast);
    const Vec3 r{cg * n.position.x + sg * n.position.y, -sg * n.position.x + cg * n.position.y, n.position.z};
    Vec3 v{cg * n.velocity.x + sg * n.velocity.y, -sg * n.velocity.x + cg * n.velocity.y, n.velocity.z};
    v.x += 7.292115e-5 * r.y;
    v.y -= 7.292115e-5 * r.x;
    EXPECT_NEAR(Number(earth[at + 4]), static_cast<double>(r.x), 0.0015);
    EXPECT_NEAR(Number(earth[at + 5]), static_cast<double>(r.y), 0.0015);
    EXPECT_NEAR(Number(earth[at + 6]), static_cast<double>(r.z), 0.0015);
    EXPECT_NEAR(Number(earth[at + 7]), static_cast<double>(v.x), 2e-6);
    EXPECT_NEAR(Number(earth[at + 8]), static_cast<double>(v.y), 2e-6);
    EXPECT_NEAR(Number(earth[at + 9]), static_cast<double>(v.z), 2e-6);
    EXPECT_NE(Cp1251ToUtf8(earth[at + 4]).find("x положение км"), std::string::npos);
    EXPECT_NE(Cp1251ToUtf8(earth[at + 9]).find("z скорость  км/с"), std::string::npos);

    // J2000.0: the transpose of eraPnm80 (IAU 1976 precession, IAU 1980 nutation).
    double rnp[3][3];
    eraPnm80(d1, d2, rnp);
    const Vec3 rj = ApplyTransposed(rnp, n.position), vj = ApplyTransposed(rnp, n.velocity);
    EXPECT_NEAR(Number(j2000[at + 4]), static_cast<double>(rj.x), 0.0015);
    EXPECT_NEAR(Number(j2000[at + 5]), static_cast<double>(rj.y), 0.0015);
    EXPECT_NEAR(Number(j2000[at + 6]), static_cast<double>(rj.z), 0.0015);
    EXPECT_NEAR(Number(j2000[at + 7]), static_cast<double>(vj.x), 2e-6);
    EXPECT_NEAR(Number(j2000[at + 8]), static_cast<double>(vj.y), 2e-6);
    EXPECT_NEAR(Number(j2000[at + 9]), static_cast<double>(vj.z), 2e-6);
    (void)Apply;

    // Keplerian: the semi-major axis by vis-viva (mu 398600.448 km^3/s^2) and the inclination from the angular
    // momentum, printed with 3 and 5 decimals.
    const long double rr = VecNorm(n.position), vv = VecDot(n.velocity, n.velocity);
    const long double a = 1 / (2 / rr - vv / 398600.448L);
    const Vec3 h = VecCross(n.position, n.velocity);
    EXPECT_NEAR(Number(kepler[at + 4]), static_cast<double>(a), 0.0015);
    EXPECT_NEAR(Number(kepler[at + 6]), std::acos(static_cast<double>(h.z / VecNorm(h))) * 180 / M_PI, 1e-5);
    // At the ascending node the node longitude is the right ascension of the position.
    double node = std::atan2(static_cast<double>(n.position.y), static_cast<double>(n.position.x)) * 180 / M_PI;
    EXPECT_NEAR(Number(kepler[at + 7]), node, 2e-4);

    // Draconic period from the neighbouring crossings, minutes.
    const double period = static_cast<double>((c.entries[k + 2].moment - n.moment) * 1440);
    EXPECT_NEAR(Number(earth[at + 10]), period, 1e-6);
  }
}

ChartObject Entry(char kind, int number, bool drawn = true, std::uint8_t state = 0) {
  ChartObject o;
  o.kind = kind;
  o.number = number;
  o.drawn = drawn;
  o.state = state;
  o.magnitude = -2.5f;
  return o;
}

struct PositionsFixture {
  ChartObjectList objects;
  StarBuffer stars;
  ElementListState elements;
  PositionsInput input;

  PositionsFixture() {
    StarRecord bright, faint;
    bright.TycNumber = 5949;
    bright.HipNumber = 32349;
    bright.Fk5Number = 257;
    bright.RaDeg = 101.287155;
    bright.DecDeg = -16.716116;
    bright.MagV = -1.46f;
    faint = bright;
    faint.TycNumber = 0;
    faint.TrcNumber = 777;
    faint.HipNumber = 1;
    faint.Fk5Number = 0;
    faint.RaDeg = 0;
    faint.DecDeg = 0;
    faint.MagV = 6.0f;
    stars[1] = bright;
    stars[2] = faint;
    TElementSet a = Iss(), b = Iss();
    b.Name = "SECOND";
    b.DesignatorCode = 1234501;
    b.MeanAnomaly = 60;
    ReplaceElementList(elements, {a, b});
    AppendObject(objects, Entry('*', 1));
    AppendObject(objects, Entry('S', 1, true, 1));
    AppendObject(objects, Entry('P', 5, false));
    AppendObject(objects, Entry('*', 2));
    AppendObject(objects, Entry('S', 2));
    AppendObject(objects, Entry('P', 11));
    AppendObject(objects, Entry('P', 10));
    AppendObject(objects, Entry('*', 1, false));  // not drawn: never listed
    input.objects = &objects;
    input.stars = &stars;
    input.elements = &elements;
    input.site = DefaultSite();
    input.moment = 2458139.5L;
    input.objectChosen = true;
    input.chosenKind = 'S';
    input.chosenDesignator = 9806701;
  }
};

TEST(PositionsReport, EquatorialSatellitesReversedAndCountedAboveStars) {
  PositionsFixture f;
  EphemerisState ephemeris;
  ephemeris.dataFolders = {"/nonexistent-folder"};
  const std::vector<std::string> lines = PositionsReport(f.input, ephemeris, 0);
  ASSERT_EQ(lines.size(), 1u + 3 + 2 + 2 + 2);
  EXPECT_EQ(Cp1251ToUtf8(lines[0]), "  топоцентрические экваториальные координаты");
  EXPECT_EQ(lines[1], UtcDateTimeText(f.input.moment));
  EXPECT_EQ(lines[2], SiteTextRectangular(f.input.site));
  EXPECT_EQ(lines[3], SiteTextGeodetic(f.input.site));
  EXPECT_EQ(Cp1251ToUtf8(lines[4]), "  2  количество спутников");
  EXPECT_EQ(Cp1251ToUtf8(lines[5]), "  2  количество звёзд");
  // The chart's later satellite first.
  EXPECT_NE(lines[6].find("1234501  SECOND"), std::string::npos);
  EXPECT_NE(Cp1251ToUtf8(lines[7]).find("9806701  ISS полутень  центр поля"), std::string::npos);
  // Sirius: 6 h 45 m 8.92 s, -16 deg 42' 58.0" (J2000.0 place, no proper motion given), long star numbers, name.
  const std::string sirius = Cp1251ToUtf8(lines[8]);
  EXPECT_EQ(sirius.rfind("  06 45 08.92  -16 42 58.0  0005949  032349  0257  -1.460  * ", 0), 0u) << sirius;
  EXPECT_EQ(Cp1251ToUtf8(lines[9]).rfind("  00 00 00.00  +00 00 00.0  0000777  000001  0000  06.000  * ", 0), 0u);
}

TEST(PositionsReport, GalacticAndEclipticStars) {
  PositionsFixture f;
  EphemerisState ephemeris;
  ephemeris.dataFolders = {"/nonexistent-folder"};
  const std::vector<std::string> galactic = PositionsReport(f.input, ephemeris, 2);
  ASSERT_EQ(galactic.size(), 1u + 1 + 1 + 2);
  EXPECT_EQ(Cp1251ToUtf8(galactic[2]), "  2  количество звёзд");
  // Sirius at galactic l = 227.23, b = -8.89 (the J2000.0 rotation; published l 227.2303, b -8.8903).
  EXPECT_EQ(galactic[3].substr(0, 38), "  06 45 08.92  -16 42 58.0  227 13 49.");
  // The ecliptic report drops the star fainter than 5.5; without an ephemeris no body line.
  const std::vector<std::string> ecliptic = PositionsReport(f.input, ephemeris, 1);
  ASSERT_EQ(ecliptic.size(), 1u + 1 + 1 + 1);
  EXPECT_EQ(Cp1251ToUtf8(ecliptic[2]), "  1  количество звёзд");
}

// The longitude and latitude of an ecliptic report line ("  RA  DEC  ddd mm ss.s  sdd mm ss.s ..." for a star,
// "  ddd mm ss.s  sdd mm ss.s  AU ..." for a body), degrees.
std::pair<double, double> EclipticOfLine(const std::string& line, std::size_t at) {
  auto angle = [&](std::size_t from) {
    const std::string text = line.substr(from, 11);
    const bool negative = text.find('-') != std::string::npos;
    std::istringstream in(negative || text[0] == '+' ? text.substr(1) : text);
    double d, m, sec;
    in >> d >> m >> sec;
    return (negative ? -1 : 1) * (d + m / 60 + sec / 3600);
  };
  return {angle(at), angle(at + 13)};
}

// The J2000.0 ecliptic of ERFA's IAU 1976 obliquity at J2000.0.
std::pair<double, double> ErfaEclipticJ2000(double p[3]) {
  double r[3][3], q[3], lon, lat;
  eraIr(r);
  eraRx(eraObl80(2451545.0, 0), r);
  eraRxp(r, p, q);
  eraC2s(q, &lon, &lat);
  return {eraAnp(lon) * 180 / M_PI, lat * 180 / M_PI};
}

TEST(PositionsReport, EclipticPlacesAreThoseOfTheJ2000Ecliptic) {
  // Catalogue and ephemeris vectors are J2000.0 vectors: their ecliptic is that of J2000.0, whatever the moment
  // (2018 here, where the ecliptic of date stands some 8" away). Bright stars all round the sky, in the report
  // text (0.1" printed), against ERFA.
  PositionsFixture f;
  struct Star {
    double ra, dec;
  };
  const Star table[] = {{101.287155, -16.716116}, {68.980163, 16.509302}, {152.092962, 11.967209},
                        {201.298247, -11.161319}, {37.954561, 89.264109}, {247.351915, -26.432003},
                        {279.234735, 38.783689},  {344.412693, -29.622237}};
  f.objects.objectCount = 0;
  int number = 1;
  for (const Star& star : table) {
    StarRecord record = f.stars[1];
    record.RaDeg = star.ra;
    record.DecDeg = star.dec;
    record.PmRa = 0;
    record.PmDec = 0;
    f.stars[number] = record;
    AppendObject(f.objects, Entry('*', number++));
  }
  EphemerisState ephemeris;
  ephemeris.dataFolders = {"/nonexistent-folder"};
  const std::vector<std::string> lines = PositionsReport(f.input, ephemeris, 1);
  ASSERT_EQ(lines.size(), 3u + std::size(table));
  for (std::size_t i = 0; i < std::size(table); ++i) {
    double p[3];
    eraS2c(table[i].ra * M_PI / 180, table[i].dec * M_PI / 180, p);
    const auto [lon, lat] = ErfaEclipticJ2000(p);
    const auto [ourLon, ourLat] = EclipticOfLine(lines[3 + i], 28);
    SCOPED_TRACE(lines[3 + i]);
    EXPECT_NEAR((ourLon - lon) * std::cos(lat * M_PI / 180) * 3600, 0, 0.06);
    EXPECT_NEAR((ourLat - lat) * 3600, 0, 0.06);
  }
  // A body: Jupiter's heliocentric vector of the file at the TDB of the moment.
  if (!test::FileReadable(test::DataFile("EphemAll.jpl"))) return;
  ephemeris.dataFolders = {test::SourceDir() + "/data"};
  f.objects.objectCount = 0;
  AppendObject(f.objects, Entry('P', 5));
  const std::vector<std::string> bodies = PositionsReport(f.input, ephemeris, 1);
  ASSERT_EQ(bodies.size(), 4u);
  const long double tdb = TTToTDB(UtcToTT(f.input.moment).jd);
  const Vec3 v = EphemerisBody(ephemeris, 5, tdb).position - EphemerisBody(ephemeris, 11, tdb).position;
  double p[3] = {static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)};
  const auto [lon, lat] = ErfaEclipticJ2000(p);
  const auto [ourLon, ourLat] = EclipticOfLine(bodies[3], 2);
  EXPECT_NEAR((ourLon - lon) * std::cos(lat * M_PI / 180) * 3600, 0, 0.06) << bodies[3];
  EXPECT_NEAR((ourLat - lat) * 3600, 0, 0.06) << bodies[3];
}

TEST(PositionsReport, EclipticBodiesDrawnOrNotButNotEarthOrSun) {
  if (!test::FileReadable(test::DataFile("EphemAll.jpl")))
    GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/build-data.sh data";
  PositionsFixture f;
  EphemerisState ephemeris;
  ephemeris.dataFolders = {test::SourceDir() + "/data"};
  ASSERT_TRUE(OpenEphemeris(ephemeris));
  const std::vector<std::string> lines = PositionsReport(f.input, ephemeris, 1);
  // Caption, date, star count, the Moon and the Earth (inserted last, so on top), Jupiter (not drawn), Sirius.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(Cp1251ToUtf8(lines[2]), "  1  количество звёзд");
  EXPECT_NE(Cp1251ToUtf8(lines[3]).find("  Луна"), std::string::npos);
  EXPECT_NE(Cp1251ToUtf8(lines[4]).find("  Земля"), std::string::npos);
  EXPECT_NE(Cp1251ToUtf8(lines[5]).find("  -2.500  Юпитер"), std::string::npos) << Cp1251ToUtf8(lines[5]);
  // The Earth about 0.984 AU from the Sun in late January (perihelion early January).
  EXPECT_NEAR(std::stod(lines[4].substr(28, 8)), 0.984, 0.002);
}

TEST(ReportSaving, ReplacingAndAppending) {
  test::TempDir dir;
  const std::string path = dir.Path() + "/report.txt";
  ASSERT_TRUE(SaveReportReplacing(path, {"one", "two"}));
  ASSERT_TRUE(SaveReportReplacing(path, {"three"}));
  auto read = [&] {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  EXPECT_EQ(read(), "three\r\n");
  ASSERT_TRUE(SaveReportAppending(path, {"four"}));
  EXPECT_EQ(read(), "three\r\nfour\r\n");
  EXPECT_FALSE(SaveReportReplacing(dir.Path() + "/no/such/folder/x.txt", {"x"}));
}

}  // namespace
}  // namespace zen
