// The pass search on real satellites of data/visual.tle against the program's own elevation sampled densely
// (DensePassCheck.h): grazing passes, passes close after a long one, passes under way at the start, culminations
// of long passes, the rise and set lines, the frame cache and the threads. The four first cases are the orbits and
// moments where a search without brackets, with a fixed jump after each set, with a short look back at the start
// and with a culmination window about the middle gave wrong lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <set>
#include <memory>
#include <thread>

#include "DensePassCheck.h"
#include "ephemeris/PassPrediction.h"
#include "orbits/ElementReaders.h"
#include "reports/SiteEphemeris.h"
#include "solarsystem/BodyPlace.h"
#include "solarsystem/Ephemeris.h"
#include "sites/SiteFile.h"
#include "sites/Sites.h"
#include "support/TestPaths.h"
#include "text/Cp1251.h"

namespace zen {
namespace {

class BundledSets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    elements_ = std::make_unique<ElementListState>();
    const std::string path = test::DataFile("visual.tle");
    ReadElementFile(*elements_, path, DetectElementFormat(path));
    sites_ = DefaultSiteList();
    ReadSiteFile(sites_, test::DataFile("statfirs.txt"));
  }
  static void TearDownTestSuite() { elements_.reset(); }

  static const TElementSet& Set(std::int32_t catalogueNumber) {
    for (int k = 1; k <= elements_->ElementCount; ++k)
      if (ElementAt(*elements_, k).CatalogueNumber == catalogueNumber) return ElementAt(*elements_, k);
    ADD_FAILURE() << "no set " << catalogueNumber << " in visual.tle";
    return ElementAt(*elements_, 1);
  }
  static TSite Site(int number) {
    for (int n = 1; n <= sites_.SiteCount; ++n)
      if (sites_[n].Number == number) return sites_[n];
    ADD_FAILURE() << "no site " << number;
    return DefaultSite();
  }
  static EphemerisRequest Request(std::int32_t satellite, int site, long double start, long double days,
                                  long double eMin) {
    EphemerisRequest r;
    r.satellite = Set(satellite);
    r.site = Site(site);
    r.period = 1 / r.satellite.MeanMotion;
    r.start = start;
    r.finish = start + days;
    r.limit = eMin;
    r.step = 15.0L / 86400;
    r.visibility = true;
    r.includeDay = true;
    return r;
  }
  static std::vector<PassRecord> Passes(const PassLook& look, const EphemerisRequest& r, unsigned threads = 1) {
    const long double eMin = r.limit;
    return FindPassWindows([&look, eMin] { return LookCurve(look, eMin); }, r.start, r.finish, r.period, eMin,
                           threads);
  }
  static ElevationFunction Elevation(const PassLook& look) {
    return [&look](long double t) { return LookAt(look, t).place.elevation; };
  }
  static void ExpectSound(const test::PassCheck& c) {
    EXPECT_TRUE(c.Sound()) << c.notes.size() << " notes, first: " << (c.notes.empty() ? "" : c.notes[0]);
    EXPECT_GT(c.dense, 0);
  }

  static std::unique_ptr<ElementListState> elements_;
  static SiteList sites_;
};
std::unique_ptr<ElementListState> BundledSets::elements_;
SiteList BundledSets::sites_;

const long double kSecond = 1.0L / 86400;

TEST_F(BundledSets, GrazingIssPassIsWholeAndRisesAtTheMinimum) {
  // 2018-01-20T21:00, a day, 10 degrees, no refraction: one pass is above 10 degrees from about 00:50:04 to
  // 00:50:45 and reaches about 10.12 degrees; a secant search without a bracket had rise = culmination = set.
  const EphemerisRequest r = Request(25544, 1872, 2458139.375L, 1, 10);
  const PassLook look = MakePassLook(nullptr, r, false, 'S');
  const auto passes = Passes(look, r);
  ExpectSound(test::CheckPasses(Elevation(look), passes, r.start, r.finish, r.period, r.limit));
  const long double grazeRise = 2458139.5L + (50 * 60 + 4) * kSecond;  // 2018-01-21 00:50:04
  const auto graze = std::find_if(passes.begin(), passes.end(),
                                  [&](const PassRecord& p) { return std::fabs(p.rise - grazeRise) < 5 * kSecond; });
  ASSERT_NE(graze, passes.end());
  EXPECT_GT((graze->set - graze->rise) / kSecond, 30);
  EXPECT_NEAR(LookAt(look, graze->culmination).place.elevation, 10.12L, 0.02L);
}

TEST_F(BundledSets, RiseAndSetLinesShowTheMinimumWithRefraction) {
  // With refraction the grazing pass is longer; its lines must show 10.000 on rise and set as every other pass.
  EphemerisRequest r = Request(25544, 1872, 2458139.375L, 1, 10);
  const PassLook look = MakePassLook(nullptr, r, true, 'S');
  EphemerisResults results;
  ComputeSiteEphemeris(look, r, results, 1);
  int riseLines = 0;
  for (const std::string& line : results.lines) {
    const std::string text = Cp1251ToUtf8(line);
    if (text.find("восход") == std::string::npos && text.find("заход") == std::string::npos) continue;
    ++riseLines;
    EXPECT_EQ(text.substr(39, 6), "10.000") << text;
    // The date-time field, 24 characters, and the azimuth as before.
    EXPECT_EQ(text.substr(24, 4), "    ") << text;
  }
  EXPECT_EQ(riseLines, 2 * static_cast<int>(results.rows.windows.size()));
  ExpectSound(test::CheckPasses(Elevation(look), results.rows.windows, r.start, r.finish, r.period, r.limit));
}

TEST_F(BundledSets, NoPassIsSkippedAfterALongOne) {
  // A GPS satellite from 2018-01-20 10:45 for three days at 0 degrees: the pass from about 23:10 to 02:40 (21
  // degrees near 00:57) follows the 11:38 pass by less than half a period and was jumped over.
  const EphemerisRequest r = Request(24876, 1872, 2458138.94858769L, 3, 0);
  const PassLook look = MakePassLook(nullptr, r, false, 'S');
  const auto passes = Passes(look, r);
  ExpectSound(test::CheckPasses(Elevation(look), passes, r.start, r.finish, r.period, r.limit));
  const long double night = 2458139.5L + (57 * 60) * kSecond;  // 2018-01-21 00:57
  EXPECT_TRUE(std::any_of(passes.begin(), passes.end(),
                          [&](const PassRecord& p) { return p.rise < night && night < p.set; }));
  EXPECT_EQ(passes.size(), 6u);
}

TEST_F(BundledSets, PassUnderWayAtStartIsListedWhole) {
  // Site 32 at 2018-01-20 14:57: satellite 41330 is up from 07:42 to 16:09; the pass was dropped because the
  // satellite was also up 0.4 period before the start. The ISS case starts a minute after a rise (LEO).
  struct Case {
    std::int32_t satellite;
    int site;
    long double start, eMin;
  };
  const Case cases[] = {{41330, 32, 2458139.12332L, 0}, {25544, 1872, 2458139.39967645L + 60 * kSecond, 10},
                        {24876, 1872, 2458139.5L, 0}};
  for (const Case& c : cases) {
    const EphemerisRequest r = Request(c.satellite, c.site, c.start, 3, c.eMin);
    const PassLook look = MakePassLook(nullptr, r, false, 'S');
    ASSERT_GT(LookAt(look, r.start).place.elevation, c.eMin) << c.satellite;
    const auto passes = Passes(look, r);
    ASSERT_FALSE(passes.empty());
    EXPECT_LT(passes[0].rise, r.start) << c.satellite;
    EXPECT_GT(passes[0].set, r.start) << c.satellite;
    ExpectSound(test::CheckPasses(Elevation(look), passes, r.start, r.finish, r.period, r.limit));
  }
}

TEST_F(BundledSets, CulminationIsTheHighestPointOfALongPass) {
  // Satellite 23420 over site 32 from 2018-01-20 11:59: the first pass peaks at 54.6 degrees near 19:26:56, far
  // from its middle; a search about the middle stopped at 21 degrees.
  const EphemerisRequest r = Request(23420, 32, 2458138.99982885L, 3, 0);
  const PassLook look = MakePassLook(nullptr, r, false, 'S');
  const auto passes = Passes(look, r);
  ExpectSound(test::CheckPasses(Elevation(look), passes, r.start, r.finish, r.period, r.limit));
  ASSERT_FALSE(passes.empty());
  EXPECT_GT(LookAt(look, passes[0].culmination).place.elevation, 54.5L);
}

TEST_F(BundledSets, CachedAndDirectFramesAgree) {
  // The frame cache agrees with the direct frames to 1e-12 rad, which moves a crossing by far less than 1 ms and
  // an elevation by far less than 1e-4 degree.
  for (const std::int32_t satellite : {25544, 24876}) {
    const EphemerisRequest r = Request(satellite, 1872, Set(satellite).Epoch, 3, 10);
    PassLook cached = MakePassLook(nullptr, r, true, 'S');
    PassLook direct = cached;
    direct.cached = false;
    const auto a = Passes(cached, r), b = Passes(direct, r);
    ASSERT_EQ(a.size(), b.size()) << satellite;
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_NEAR(a[i].rise, b[i].rise, 1e-3L * kSecond);
      EXPECT_NEAR(a[i].set, b[i].set, 1e-3L * kSecond);
      EXPECT_NEAR(a[i].culmination, b[i].culmination, 1e-3L * kSecond);
      for (const long double t : {a[i].rise, a[i].culmination, a[i].set}) {
        const AzElPoint p = LookAt(cached, t).place, q = LookAt(direct, t).place;
        EXPECT_NEAR(p.elevation, q.elevation, 1e-4L);
        EXPECT_NEAR(p.azimuth, q.azimuth, 1e-4L);
      }
    }
  }
}

TEST_F(BundledSets, GridSamplesAreTheLookOrSafelyBelow) {
  // A grid sample is the look's elevation, or (far below the minimum) a cheaper geometric one that is below the
  // look's, below the minimum, and whose clear time holds: the look stays below the minimum through it.
  for (const std::int32_t satellite : {25544, 24876, 23420}) {
    const EphemerisRequest r = Request(satellite, 1872, Set(satellite).Epoch, 1, 10);
    const PassLook look = MakePassLook(nullptr, r, true, 'S');
    const PassCurve curve = LookCurve(look, r.limit);
    int cheap = 0, clear = 0;
    for (int k = 0; k < 1440; ++k) {
      const long double t = r.start + k * 60 * kSecond;
      const GridSample g = curve.sample(t);
      const long double e = LookAt(look, t).place.elevation;
      if (g.elevation == e) continue;
      ++cheap;
      EXPECT_LT(g.elevation, e);
      EXPECT_LT(e, r.limit);
      EXPECT_LT(g.elevation, r.limit - kFarBelowDegrees);
      if (g.clearDays > 0) ++clear;
      for (long double u = t; u <= t + g.clearDays; u += 30 * kSecond)
        ASSERT_LT(LookAt(look, u).place.elevation, r.limit) << satellite << ' ' << static_cast<double>(u);
    }
    EXPECT_GT(cheap, 100) << satellite;
    EXPECT_GT(clear, 10) << satellite;
  }
}

TEST_F(BundledSets, ThreadsGiveTheSameRecords) {
  for (const std::int32_t satellite : {25544, 24876}) {
    const EphemerisRequest r = Request(satellite, 30, Set(satellite).Epoch, 5, 0);
    const PassLook look = MakePassLook(nullptr, r, true, 'S');
    const auto serial = Passes(look, r, 1);
    for (const unsigned threads : {2u, 7u}) {
      const auto parallel = Passes(look, r, threads);
      ASSERT_EQ(serial.size(), parallel.size()) << satellite << ' ' << threads;
      for (std::size_t i = 0; i < serial.size(); ++i) {
        EXPECT_EQ(serial[i].rise, parallel[i].rise);
        EXPECT_EQ(serial[i].culmination, parallel[i].culmination);
        EXPECT_EQ(serial[i].set, parallel[i].set);
      }
    }
  }
}

TEST_F(BundledSets, RememberedSkyStateIsTheSunsOwn) {
  // The sky state is reused while the Sun cannot have reached a boundary; at every moment of a walk in 15 s steps
  // over two days, forwards and back (through every dawn and dusk), it must be what SunState says.
  EphemerisState ephemeris;
  ephemeris.dataFolders = {test::DataFile("")};
  if (!OpenEphemeris(ephemeris)) GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/build-data.sh data";
  for (const int site : {1872, 32}) {
    const EphemerisRequest r = Request(25544, site, 2458139.0L, 2, 10);
    const PassLook look = MakePassLook(&ephemeris, r, true, 'S');
    FrameState frames;
    int changes = 0;
    char previous = 0;
    const int steps = 2 * 1440 * 4;  // 15 s steps
    for (int k = 0; k < 2 * steps; ++k) {
      const long double t = r.start + (k < steps ? k : 2 * steps - 1 - k) * 15 * kSecond;
      SetLookFrames(look, t);
      const char remembered = LookSkyState(look, t);
      ObserverFrames(frames, r.site, t, kJ2000, 'S');
      ASSERT_EQ(remembered, SunState(ephemeris, frames, t, true).state) << site << ' ' << static_cast<double>(t);
      if (remembered != previous) ++changes;
      previous = remembered;
    }
    EXPECT_GE(changes, 16) << site;  // day, twilight and night, twice each way
  }
}

// The whole bundled file: every low set, three days from its epoch, sites 1872, 30 and 32, 0 and 10 degrees,
// without and with refraction.
// Minutes of work: run it by hand with --gtest_also_run_disabled_tests --gtest_filter='*Sweep*'.
TEST_F(BundledSets, DISABLED_SweepOfEverySetAtThreeSites) {
  struct Job {
    int set, site;
    long double eMin;
    bool refraction;
  };
  std::vector<Job> jobs;
  for (int k = 1; k <= elements_->ElementCount; ++k) {
    const TElementSet& s = ElementAt(*elements_, k);
    if (!(s.MeanMotion > 0) || IsHighOrbit(1 / s.MeanMotion, s.Eccentricity)) continue;
    for (const int site : {1872, 30, 32})
      for (const long double eMin : {0.0L, 10.0L})
        for (const bool refraction : {false, true}) jobs.push_back({k, site, eMin, refraction});
  }
  std::vector<test::PassCheck> checks(jobs.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  const unsigned count = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned w = 0; w < count; ++w)
    workers.emplace_back([&] {
      for (std::size_t j; (j = next++) < jobs.size();) {
        const TElementSet& s = ElementAt(*elements_, jobs[j].set);
        EphemerisRequest r = Request(s.CatalogueNumber, jobs[j].site, s.Epoch, 3, jobs[j].eMin);
        r.satellite = s;
        const PassLook look = MakePassLook(nullptr, r, jobs[j].refraction, 'S');
        checks[j] = test::CheckPasses(Elevation(look), Passes(look, r), r.start, r.finish, r.period, r.limit);
      }
    });
  for (std::thread& w : workers) w.join();
  test::PassCheck total;
  std::set<int> sets;
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    const test::PassCheck& c = checks[j];
    sets.insert(jobs[j].set);
    total.listed += c.listed;
    total.dense += c.dense;
    total.lost += c.lost;
    total.marginal += c.marginal;
    total.mangled += c.mangled;
    total.offMinimum += c.offMinimum;
    total.notHighest += c.notHighest;
    total.extra += c.extra;
    for (const std::string& note : c.notes)
      ADD_FAILURE() << ElementAt(*elements_, jobs[j].set).CatalogueNumber << " site " << jobs[j].site << " at "
                    << static_cast<double>(jobs[j].eMin) << (jobs[j].refraction ? " with" : " without")
                    << " refraction: " << note;
  }
  std::printf("sets %zu, cases %zu: listed %d, dense %d, lost %d, marginal %d, mangled %d, off the minimum %d, "
              "culmination not highest %d, extra %d\n",
              sets.size(), jobs.size(), total.listed, total.dense, total.lost, total.marginal, total.mangled,
              total.offMinimum, total.notHighest, total.extra);
  EXPECT_TRUE(total.Sound());
}

}  // namespace
}  // namespace zen
