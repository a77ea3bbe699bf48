// The site file reader on good, malformed and truncated files, each made by the test as Windows-1251 bytes.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <string>

#include "frames/EarthFigure.h"
#include "text/Cp1251.h"
#include "sites/SiteFile.h"
#include "sites/Sites.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

// A site line: kind letter, the name padded to the 14 columns, then the numbers as written.
std::string Line(char kind, std::string_view utf8Name, const std::string& numbers) {
  std::string name = Utf8ToCp1251(utf8Name);
  name.resize(14, ' ');
  return std::string(1, kind) + name + numbers + "\r\n";
}

const std::string kHeader = "i  sites of the test\r\n";
// A point near 55.7 N 36.8 E, 200 m (geodetic -> Earth-fixed on the site ellipsoid, rounded to the millimetre).
const std::string kRectangular = Line('r', "Прямоугольный", " 2  2884716.014  2158043.296  5245862.866  2 1 1");
const std::string kGeodetic = Line('z', "Геодезический", "  7   55.7   36.8   200   3 0 0");

TEST(SiteFile, GoodFileAppendsItsSites) {
  test::TempDir dir;
  const std::string path = dir.Write("good.txt", kHeader + kRectangular + "\r\n" + "# a comment line\r\n" +
                                                  kGeodetic + "x not a site\r\n");
  SiteList list = DefaultSiteList();
  const SiteReadResult r = ReadSiteFile(list, path);
  ASSERT_EQ(r.status, SiteReadStatus::Read) << Cp1251ToUtf8(r.message);
  EXPECT_EQ(r.added, 2);
  EXPECT_TRUE(r.message.empty());
  ASSERT_EQ(list.SiteCount, 3);
  EXPECT_EQ(list[1].Number, 1872);

  // "r": metres given, geodetic coordinates computed (ERFA's general ellipsoid with the same a and f).
  const TSite& r2 = list[2];
  EXPECT_EQ(r2.Number, 2);
  EXPECT_EQ(r2.Name, Utf8ToCp1251("Прямоугольный "));
  EXPECT_EQ(r2.Name.size(), 14u);
  EXPECT_EQ(r2.X, 2884716.014L);
  double xyz[3] = {2884716.014, 2158043.296, 5245862.866}, lon = 0, lat = 0, h = 0;
  eraGc2gde(6378144.11, 0.0033528131778969143, xyz, &lon, &lat, &h);
  EXPECT_NEAR(static_cast<double>(r2.Latitude), lat * 180 / M_PI, 1e-9);
  EXPECT_NEAR(static_cast<double>(r2.Longitude), lon * 180 / M_PI, 1e-12);
  EXPECT_NEAR(static_cast<double>(r2.Height), h, 1e-4);
  EXPECT_NEAR(static_cast<double>(r2.Latitude), 55.7, 1e-6);
  EXPECT_NEAR(static_cast<double>(r2.Height), 200, 1e-2);
  EXPECT_EQ(r2.ZoneHours, 2);
  EXPECT_EQ(r2.DecreeHours, 1);
  EXPECT_EQ(r2.SummerTimeHours, 1);

  // "z": geodetic given, metres computed (eraGd2gce).
  const TSite& z = list[3];
  EXPECT_EQ(z.Number, 7);
  EXPECT_EQ(z.Latitude, 55.7L);
  EXPECT_EQ(z.Height, 200);
  double expected[3];
  eraGd2gce(6378144.11, 0.0033528131778969143, 36.8 * M_PI / 180, 55.7 * M_PI / 180, 200, expected);
  EXPECT_NEAR(static_cast<double>(z.X), expected[0], 1e-6);
  EXPECT_NEAR(static_cast<double>(z.Y), expected[1], 1e-6);
  EXPECT_NEAR(static_cast<double>(z.Z), expected[2], 1e-6);
  EXPECT_EQ(z.ZoneHours, 3);
}

TEST(SiteFile, BadFilesLeaveTheListAsItWas) {
  struct Case {
    const char* what;
    std::string bytes;
    SiteReadStatus status;
  };
  const Case cases[] = {
      {"first character not i", "x\r\n" + kGeodetic, SiteReadStatus::FormatError},
      {"blank before the i", " i\r\n" + kGeodetic, SiteReadStatus::FormatError},
      {"empty file", "", SiteReadStatus::FormatError},
      {"letters for a number", kHeader + kGeodetic + Line('z', "Bad", "  8   55.7   east  200   3 0 0"),
       SiteReadStatus::InputOutputError},
      {"integer site number expected", kHeader + Line('z', "Bad", "  8.5   55.7  36.8  200   3 0 0"),
       SiteReadStatus::InputOutputError},
      {"numbers missing at the end of the line", kHeader + Line('z', "Short", "  9   55.7   36.8"),
       SiteReadStatus::InputOutputError},
      {"line ends inside the name", kHeader + "zAbc\r\n", SiteReadStatus::InputOutputError},
      {"file cut inside the last line", kHeader + kGeodetic + "z" + Utf8ToCp1251("Обрезанный    ") + "  10  55.",
       SiteReadStatus::InputOutputError},
      {"hours beyond a signed byte", kHeader + Line('z', "Hours", "  11  55.7  36.8  200  300 0 0"),
       SiteReadStatus::InputOutputError},
      {"latitude beyond 90", kHeader + Line('z', "Lat", "  12  95.0  36.8  200  3 0 0"),
       SiteReadStatus::InputOutputError},
      {"not a finite number", kHeader + Line('r', "Inf", "  13  inf  1  2  3 0 0"), SiteReadStatus::InputOutputError},
      // Finite as an 80-bit real, but its square is not: the conversion gave NaN.
      {"coordinate beyond a double", kHeader + Line('r', "Huge", "  14  1e4000  1  2  3 0 0"),
       SiteReadStatus::InputOutputError},
      {"height beyond a double", kHeader + Line('z', "Huge", "  15  55.7  36.8  1e4000  3 0 0"),
       SiteReadStatus::InputOutputError},
      // A point 200 m from the centre: the geodetic conversion does not converge (it gave latitude 180.268).
      {"point near the Earth's centre", kHeader + Line('r', "Test", "  1  55.7  36.8  200  3 0 1"),
       SiteReadStatus::InputOutputError},
  };
  for (const Case& c : cases) {
    SiteList list = DefaultSiteList();
    const SiteList before = list;
    const SiteReadResult r = ReadSiteText(list, c.bytes, "test.txt");
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(list.SiteCount, 1) << c.what;
    EXPECT_EQ(list[1].Name, before[1].Name) << c.what;
    EXPECT_FALSE(r.message.empty()) << c.what;
    if (c.status == SiteReadStatus::FormatError) {
      EXPECT_EQ(r.message, "ошибка формата"_cp) << c.what;
    } else {
      EXPECT_NE(Cp1251ToUtf8(r.message).find("ошибка ввода-вывода"), std::string::npos) << c.what;
    }
  }
}

TEST(SiteFile, RefusedCoordinatesNameFileAndLine) {
  SiteList list = DefaultSiteList();
  const SiteReadResult r =
      ReadSiteText(list, kHeader + kGeodetic + Line('r', "Test", "  1  55.7  36.8  200  3 0 1"), "test.txt");
  EXPECT_EQ(r.status, SiteReadStatus::InputOutputError);
  EXPECT_EQ(Cp1251ToUtf8(r.message), "ошибка ввода-вывода: неверные координаты, файл test.txt, строка 3");
  EXPECT_EQ(list.SiteCount, 1);
}

// The text with every CR LF replaced by the given line end.
std::string WithLineEnds(const std::string& text, std::string_view end) {
  std::string out;
  for (std::string::size_type i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      out += end;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

TEST(SiteFile, AnyLineEndEndsALine) {
  const std::string crlf = kHeader + kRectangular + "# comment\r\n" + kGeodetic;
  const std::string mixed = "i mixed\r" + WithLineEnds(kRectangular, "\n") + "# comment\r" + kGeodetic;
  for (const auto& [what, bytes] : {std::pair{"LF", WithLineEnds(crlf, "\n")}, {"CR", WithLineEnds(crlf, "\r")},
                                    {"CR LF", crlf}, {"mixed", mixed}}) {
    SiteList list = DefaultSiteList();
    const SiteReadResult r = ReadSiteText(list, bytes, "ends.txt");
    ASSERT_EQ(r.status, SiteReadStatus::Read) << what << ": " << Cp1251ToUtf8(r.message);
    ASSERT_EQ(r.added, 2) << what;
    EXPECT_EQ(list[2].Number, 2) << what;
    EXPECT_EQ(list[3].Number, 7) << what;
    EXPECT_EQ(list[3].ZoneHours, 3) << what;
    EXPECT_NEAR(static_cast<double>(list[2].Latitude), 55.7, 1e-6) << what;
  }
  // A CR-only file numbers its lines as the others do.
  SiteList list = DefaultSiteList();
  const SiteReadResult r = ReadSiteText(
      list, WithLineEnds(kHeader + kGeodetic + Line('z', "Bad", "  8   55.7   east  200   3 0 0"), "\r"), "cr.txt");
  EXPECT_NE(Cp1251ToUtf8(r.message).find("строка 3"), std::string::npos) << Cp1251ToUtf8(r.message);
}

TEST(SiteFile, ShippedSiteListReads) {
  const std::string path = test::DataFile("statfirs.txt");
  if (!test::FileReadable(path)) GTEST_SKIP() << "data/statfirs.txt is not present";
  SiteList list = DefaultSiteList();
  const SiteReadResult r = ReadSiteFile(list, path);
  ASSERT_EQ(r.status, SiteReadStatus::Read) << Cp1251ToUtf8(r.message);
  EXPECT_GE(list.SiteCount, 31);
  for (int n = 2; n <= list.SiteCount; ++n) {
    const TSite& s = list[n];
    EXPECT_EQ(s.Name.size(), 14u) << n;
    EXPECT_LE(std::fabs(s.Latitude), 90) << n;
    EXPECT_GE(s.Longitude, 0) << n;
    EXPECT_LT(s.Longitude, 360) << n;
    // The two triples describe one point on the ground.
    const long double radius = std::sqrt(s.X * s.X + s.Y * s.Y + s.Z * s.Z);
    EXPECT_GT(radius, 6.35e6L) << n;
    EXPECT_LT(radius, 6.39e6L) << n;
  }
}

TEST(SiteFile, MissingFileIsIgnoredSilently) {
  SiteList list = DefaultSiteList();
  test::TempDir dir;
  for (const std::string& path : {dir.Path() + "/no-such-file.txt", dir.Path()}) {
    const SiteReadResult r = ReadSiteFile(list, path);
    EXPECT_EQ(r.status, SiteReadStatus::NotOpened);
    EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(list.SiteCount, 1);
  }
}

TEST(SiteFile, SpellingsAFileMayUse) {
  // Tabs between numbers, '+' signs, LF-only line ends, a last line without its line end, a west longitude
  // written negative (kept in [0, 360) in the record), a lower-case letter that is not a site kind.
  const std::string bytes = "i\n" + std::string("zTabs          \t5\t+10.5\t-70.25\t+2400\t-4\t0\t0\n") +
                            "Z ignored upper-case kind  1 2 3 4 5 6 7\n" +
                            "zNoNewline     6  -33.9  18.4  10  2 0 0";
  SiteList list = DefaultSiteList();
  const SiteReadResult r = ReadSiteText(list, bytes, "spellings.txt");
  ASSERT_EQ(r.status, SiteReadStatus::Read) << Cp1251ToUtf8(r.message);
  ASSERT_EQ(list.SiteCount, 3);
  EXPECT_EQ(list[2].Number, 5);
  EXPECT_EQ(list[2].Longitude, 289.75L);
  EXPECT_EQ(list[2].Height, 2400);
  EXPECT_EQ(list[2].ZoneHours, -4);
  EXPECT_EQ(list[3].Name, "NoNewline     ");
  EXPECT_EQ(list[3].Latitude, -33.9L);
}

TEST(SiteFile, SameFileTwiceListsItsSitesTwice) {
  SiteList list = DefaultSiteList();
  const std::string bytes = kHeader + kRectangular + kGeodetic;
  ReadSiteText(list, bytes, "a.txt");
  ReadSiteText(list, bytes, "a.txt");
  ASSERT_EQ(list.SiteCount, 5);
  EXPECT_EQ(list[2].Number, 2);
  EXPECT_EQ(list[4].Number, 2);
  EXPECT_EQ(list[5].Number, 7);
}

TEST(SiteFile, FullListOverwritesTheLastSite) {
  SiteList list = DefaultSiteList();
  for (int n = 2; n <= kSiteCapacity - 1; ++n) list[n].Number = n;
  list.SiteCount = kSiteCapacity - 1;
  const std::string three = kHeader + Line('z', "A", " 1001 10 10 0 0 0 0") + Line('z', "B", " 1002 10 10 0 0 0 0") +
                            Line('z', "C", " 1003 10 10 0 0 0 0");
  ASSERT_EQ(ReadSiteText(list, three, "three.txt").status, SiteReadStatus::Read);
  EXPECT_EQ(list.SiteCount, kSiteCapacity);
  EXPECT_EQ(list[kSiteCapacity - 1].Number, kSiteCapacity - 1);
  EXPECT_EQ(list[kSiteCapacity].Number, 1003);  // 1001 and 1002 landed there first

  // A later file that fails part way changes nothing, not even site 255.
  const std::string bad = kHeader + Line('z', "D", " 1004 10 10 0 0 0 0") + Line('z', "E", " x 10 10 0 0 0 0");
  EXPECT_EQ(ReadSiteText(list, bad, "bad.txt").status, SiteReadStatus::InputOutputError);
  EXPECT_EQ(list.SiteCount, kSiteCapacity);
  EXPECT_EQ(list[kSiteCapacity].Number, 1003);
}

TEST(SiteFile, PolarSiteInMetresStaysInMetres) {
  // A site 2 km from the axis: the file is in metres, so it must not be taken for a point in kilometres (which
  // would put it 6000 km underground).
  const Vec3 p = GeodeticToGeocentric(2835, 0, -89.98L);
  char numbers[120];
  std::snprintf(numbers, sizeof numbers, " 90 %.3f %.3f %.3f -3 0 0", static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z));
  SiteList list = DefaultSiteList();
  ASSERT_EQ(ReadSiteText(list, kHeader + Line('r', "Pole", numbers), "pole.txt").status, SiteReadStatus::Read);
  // The file's millimetres are 1e-8 deg of latitude here.
  EXPECT_NEAR(static_cast<double>(list[2].Latitude), -89.98, 1e-7);
  EXPECT_NEAR(static_cast<double>(list[2].Height), 2835, 1e-3);
}

}  // namespace
}  // namespace zen
