// Visible passes of a list: the shared-sky search against the single-satellite pass search, the Earth's shadow at
// the start and through a pass (checked by the pass list's own look and shadow), the night of a polar summer, the
// patterns, and the same list on one thread and on several.
#include <gtest/gtest.h>

#include <memory>

#include "ephemeris/PassPrediction.h"
#include "ephemeris/VisiblePasses.h"
#include "orbits/ElementReaders.h"
#include "orbits/OrbitTestSets.h"
#include "sites/Sites.h"
#include "solarsystem/BodyPlace.h"
#include "solarsystem/EarthShadow.h"
#include "support/TestPaths.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"

namespace zen {
namespace {

constexpr long double kMs = 1e-3L / 86400;

PassLook SingleLook(const TElementSet& set, EphemerisState* ephemeris) {
  EphemerisRequest request;
  request.satellite = set;
  request.site = DefaultSite();
  return MakePassLook(ephemeris, request, true, 'S');
}

// The single-satellite pass search as the pass list runs it (FindPassWindows on LookCurve, frames from the look's
// cache), on one thread.
std::vector<PassRecord> SingleSearch(const PassLook& look, long double start, long double finish, long double eMin) {
  return FindPassWindows([&look, eMin] { return LookCurve(look, eMin); }, start, finish,
                         1 / look.satellite.MeanMotion, eMin, 1);
}

// Every pass of the list against the single-satellite search of its set, both ways, to 1 ms (rise, culmination,
// set). Passes cut by the interval are left aside: the list clips them, the single search follows them whole.
// Returns the passes compared and, in grazing, those whose highest point clears eMin by less than a tenth of a
// degree.
int CompareWithSingleSearch(ElementListState& elements, long double start, long double finish,
                            long double eMin, int& grazing) {
  VisiblePassRequest request;
  request.site = DefaultSite();
  request.start = start;
  request.finish = finish;
  request.minElevation = eMin;
  // Without the planetary ephemeris every moment is dark and every satellite lit: the list holds every pass.
  const VisiblePassResult list = VisiblePasses(elements, nullptr, request);
  int compared = 0;
  for (int i = 1; i <= elements.ElementCount; ++i) {
    const TElementSet& set = ElementAt(elements, i);
    std::vector<VisiblePass> mine;
    std::copy_if(list.passes.begin(), list.passes.end(), std::back_inserter(mine),
                 [&](const VisiblePass& v) { return v.number == i && v.start > start && v.end < finish; });
    const PassLook look = SingleLook(set, nullptr);
    std::vector<PassRecord> theirs = SingleSearch(look, start, finish, eMin);
    std::erase_if(theirs, [&](const PassRecord& r) { return r.rise <= start || r.set >= finish; });
    EXPECT_EQ(mine.size(), theirs.size()) << set.Name << " at eMin " << static_cast<double>(eMin);
    for (const PassRecord& r : theirs) {
      const auto found = std::find_if(mine.begin(), mine.end(), [&](const VisiblePass& p) {
        return std::fabs(p.start - r.rise) < 60.0L / 86400;
      });
      if (found == mine.end()) {
        ADD_FAILURE() << set.Name << " pass at " << DateTimeText(r.rise) << " missing";
        continue;
      }
      EXPECT_NEAR(found->start, r.rise, kMs) << set.Name << ' ' << DateTimeText(r.rise);
      EXPECT_NEAR(found->culmination, r.culmination, kMs) << set.Name << ' ' << DateTimeText(r.culmination);
      EXPECT_NEAR(found->end, r.set, kMs) << set.Name << ' ' << DateTimeText(r.set);
      // The elevations of the two looks at one moment agree to far below what a millisecond moves.
      const long double top = LookAt(look, found->culmination).place.elevation;
      EXPECT_NEAR(found->culminationPlace.elevation, top, 1e-6L);
      grazing += top < eMin + 0.1L;
      ++compared;
    }
  }
  return compared;
}

TEST(VisiblePasses, EveryPassAgreesWithTheSingleSatelliteSearch) {
  // Low orbits of different inclinations and heights and a navigation orbit of two revolutions a day (low by the
  // pass list's rule, with passes of hours).
  ElementListState elements;
  ReplaceElementList(elements, {test::IssSet(), test::HstSet(), test::Noaa15Set(), test::RetrogradeSet(),
                                test::MeoSet()});
  const long double start = test::IssSet().Epoch, finish = start + 1;
  int grazing = 0;
  EXPECT_GT(CompareWithSingleSearch(elements, start, finish, 10, grazing), 10);
  // Grazing passes: for every pass of the day above the horizon, a minimum elevation just under its highest point
  // (the pass then lasts seconds, and its top may lie between the samples of either search).
  int tried = 0;
  for (int i = 1; i <= elements.ElementCount; ++i) {
    const TElementSet& set = ElementAt(elements, i);
    const PassLook look = SingleLook(set, nullptr);
    for (const PassRecord& r : SingleSearch(look, start, finish, 0)) {
      if (r.rise <= start || r.set >= finish || ++tried % 3 != 0) continue;
      const long double top = LookAt(look, r.culmination).place.elevation;
      ElementListState one;
      ReplaceElementList(one, {set});
      for (const long double below : {0.002L, 0.05L})
        EXPECT_GT(CompareWithSingleSearch(one, start, finish, top - below, grazing), 0)
            << set.Name << " pass at " << DateTimeText(r.rise);
    }
  }
  EXPECT_GT(grazing, 6);
}

// A pass whose highest point lies just above eMin between two samples of the search is still found (the samples
// alone stay below).
TEST(VisiblePasses, GrazingPassIsFound) {
  const TElementSet set = test::IssSet();
  const long double start = set.Epoch, finish = set.Epoch + 1;
  const NightSky sky(nullptr, DefaultSite(), start, finish, false, true);
  const TOrbitTheory theory = InitOrbitTheory(set);
  // The day's passes above the horizon; for each, a minimum elevation 0.05 degree below its highest point.
  for (const AbovePass& p : AbovePasses(sky, set, theory, 0)) {
    if (p.rise <= start || p.set >= finish) continue;
    const long double top = LookFromSky(sky, set, theory, p.culmination).place.elevation;
    const std::vector<AbovePass> grazing = AbovePasses(sky, set, theory, top - 0.05L);
    const auto found = std::find_if(grazing.begin(), grazing.end(), [&](const AbovePass& g) {
      return std::fabs(g.culmination - p.culmination) < 1.0L / 86400;
    });
    ASSERT_NE(found, grazing.end()) << "pass culminating at " << DateTimeText(p.culmination) << " lost";
    EXPECT_LT(found->set - found->rise, 120.0L / 86400);
  }
}

class SunlitPasses : public ::testing::Test {
 protected:
  EphemerisState ephemeris;
  void SetUp() override {
    ephemeris.dataFolders = {test::DataFile("")};
    if (!OpenEphemeris(ephemeris)) GTEST_SKIP() << "no planetary ephemeris in data/";
  }
};

// The shadow seen by the pass list's own look (LookAt, SatelliteShadow with the ephemeris's Sun).
std::uint8_t ShadowAt(const PassLook& look, long double t) { return LookIllumination(look, LookAt(look, t), t); }

TEST_F(SunlitPasses, ShadowBoundsTheVisiblePart) {
  int dark = 0, leaving = 0, entering = 0;
  // The orbits of the ISS, of a navigation satellite and of a Molniya turned about the pole in steps of 30
  // degrees: passes at every hour of the night, and high ones whose shadow is searched in long strides.
  std::vector<TElementSet> sets;
  for (const TElementSet& orbit : {test::IssSet(), test::MeoSet(), test::MolniyaSet()}) {
    for (int k = 0; k < 12; ++k) {
      sets.push_back(orbit);
      sets.back().Node += 30 * k;
    }
  }
  int highEntering = 0;
  for (TElementSet set : sets) {
    set.Magnitude = 2;
    const long double start = set.Epoch, finish = set.Epoch + 2;
    const NightSky sky(&ephemeris, DefaultSite(), start, finish, true, true);
    const TOrbitTheory theory = InitOrbitTheory(set);
    const PassLook look = SingleLook(set, &ephemeris);
    const std::vector<VisiblePass> visible = SatelliteVisiblePasses(sky, set, theory, 10);
    for (const AbovePass& p : AbovePasses(sky, set, theory, 10)) {
      bool inDarkSky = false;
      for (const MomentSpan& d : sky.DarkSpans()) inDarkSky |= p.rise >= d.begin && p.set <= d.end;
      if (!inDarkSky) continue;
      std::vector<const VisiblePass*> parts;
      for (const VisiblePass& v : visible)
        if (v.start >= p.rise - kMs && v.end <= p.set + kMs) parts.push_back(&v);
      // Every sunlit moment of the pass, by the pass list's own look every 5 s, lies in a visible part.
      bool everLit = false;
      for (long double t = p.rise + 2 * kMs; t < p.set - 2 * kMs; t += 5.0L / 86400) {
        if (ShadowAt(look, t) == kShadow) continue;
        everLit = true;
        EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const VisiblePass* v) {
          return v->start <= t && t <= v->end;
        })) << set.Name << " lit at " << DateTimeText(t) << " but not listed";
      }
      if (!everLit) {
        ++dark;
        EXPECT_TRUE(parts.empty()) << "pass in the shadow listed at " << DateTimeText(p.rise);
        continue;
      }
      ASSERT_FALSE(parts.empty()) << "sunlit pass missing at " << DateTimeText(p.rise);
      for (const VisiblePass* part : parts) {
        if (std::fabs(part->start - p.rise) > kMs) {
          // Leaves the shadow in mid-pass: visible from that moment on.
          ++leaving;
          EXPECT_EQ(ShadowAt(look, part->start - 2 * kMs), kShadow);
          EXPECT_NE(ShadowAt(look, part->start + 2 * kMs), kShadow);
        } else {
          EXPECT_NE(ShadowAt(look, p.rise), kShadow);
        }
        if (part->endsInShadow) {
          ++entering;
          highEntering += set.MeanMotion < 6;
          EXPECT_NE(ShadowAt(look, part->end - 2 * kMs), kShadow);
          EXPECT_EQ(ShadowAt(look, part->end + 2 * kMs), kShadow);
        } else {
          EXPECT_NEAR(part->end, p.set, kMs);
        }
        EXPECT_LE(part->culminationPlace.elevation, LookAt(look, p.culmination).place.elevation + 1e-6L);
        // Brightness: a finite estimate, never brighter than the standard magnitude at the nearest range seen (of
        // a low pass, at its culmination).
        EXPECT_LT(part->magnitude, 20);
        if (set.MeanMotion > 6) {
          EXPECT_GT(part->magnitude, 2 + 5 * std::log10(part->culminationPlace.length / 1412.5L) - 0.01L);
        }
      }
    }
  }
  // The days hold every kind.
  EXPECT_GT(dark, 0);
  EXPECT_GT(leaving, 0);
  EXPECT_GT(entering, 0);
  EXPECT_GT(highEntering, 0);
}

TEST_F(SunlitPasses, PolarSummerHasNoDarkSky) {
  const TSite north = SiteFromPoint("north", 70, 25);
  const MomentSpan night = NightOf(ephemeris, north, 21, 6, 2018, true, true);
  EXPECT_EQ(night.begin, night.end);
  ElementListState elements;
  ReplaceElementList(elements, {test::IssSet()});
  VisiblePassRequest request;
  request.site = north;
  request.start = night.begin;
  request.finish = night.begin + 1;
  const VisiblePassResult result = VisiblePasses(elements, &ephemeris, request);
  EXPECT_TRUE(result.passes.empty());
  EXPECT_EQ(Cp1251ToUtf8(result.message), "  нет тёмного неба");
  // Beyond the planetary ephemeris file there is no Sun to tell the night: nothing, and a message that says so.
  request.start = ephemeris.endDate;
  request.finish = ephemeris.endDate + 0.5L;
  const VisiblePassResult beyond = VisiblePasses(elements, &ephemeris, request);
  EXPECT_TRUE(beyond.passes.empty());
  EXPECT_EQ(Cp1251ToUtf8(beyond.message), "  интервал вне файла эфемерид");
  // The same site in winter has its night (the whole day is dark at 70 N at the solstice).
  const MomentSpan winter = NightOf(ephemeris, north, 21, 12, 2018, false, true);
  EXPECT_GT(winter.end - winter.begin, 0.5L);
}

TEST_F(SunlitPasses, NightIsFromTheEndOfTwilightToItsStart) {
  const TSite site = DefaultSite();
  const MomentSpan night = NightOf(ephemeris, site, 20, 1, 2018, false, true);
  ASSERT_GT(night.end, night.begin);
  FrameState frames;
  auto state = [&](long double t) {
    ObserverFrames(frames, site, t, kJ2000, 'S');
    return SunState(ephemeris, frames, t, true).state;
  };
  EXPECT_EQ(state(night.begin - 2 * kMs), 'T');
  EXPECT_EQ(state(night.begin + 2 * kMs), 'N');
  EXPECT_EQ(state(night.end - 2 * kMs), 'N');
  EXPECT_EQ(state(night.end + 2 * kMs), 'T');
  // Zvenigorod, 20 January 2018: civil twilight ends about 14:10 UTC and begins about 04:45 UTC.
  EXPECT_NEAR(night.begin, CalendarToJD(20, 1, 2018) + 14.2L / 24, 0.5L / 24);
  EXPECT_NEAR(night.end, CalendarToJD(21, 1, 2018) + 4.75L / 24, 0.5L / 24);
}

TEST_F(SunlitPasses, SameListOnOneThreadAndOnSeveral) {
  ElementListState elements;
  ReadTwoLineFile(elements, test::DataFile("visual.tle"));
  ASSERT_GT(elements.ElementCount, 100);
  // The file carries no standard magnitudes: some made up, so that brightness takes part.
  for (int i = 0; i < elements.ElementCount; i += 3) elements.ElementList[i].Magnitude = static_cast<float>(i % 7);
  VisiblePassRequest request;
  request.site = DefaultSite();
  const MomentSpan night = NightOf(ephemeris, request.site, 20, 1, 2018, false, true);
  request.start = night.begin;
  request.finish = night.end;
  request.threads = 1;
  const VisiblePassResult one = VisiblePasses(elements, &ephemeris, request);
  request.threads = 7;
  const VisiblePassResult several = VisiblePasses(elements, &ephemeris, request);
  ASSERT_GT(one.passes.size(), 50u);
  ASSERT_EQ(one.passes.size(), several.passes.size());
  for (std::size_t k = 0; k < one.passes.size(); ++k) {
    const VisiblePass &a = one.passes[k], &b = several.passes[k];
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.start, b.start);
    EXPECT_EQ(a.culmination, b.culmination);
    EXPECT_EQ(a.end, b.end);
    EXPECT_EQ(a.magnitude, b.magnitude);
    EXPECT_EQ(a.endsInShadow, b.endsInShadow);
    if (k > 0) {
      EXPECT_LE(one.passes[k - 1].start, a.start);
    }
    EXPECT_GE(a.start, night.begin);
    EXPECT_LE(a.end, night.end);
    EXPECT_GT(a.culminationPlace.elevation, request.minElevation - 1e-9L);
  }
  // Some sets carry a standard magnitude: a brightness for them, and the limit keeps only the bright ones.
  EXPECT_TRUE(std::any_of(one.passes.begin(), one.passes.end(), [](const VisiblePass& v) { return v.magnitude < 10; }));
  request.magnitudeLimited = true;
  request.magnitudeLimit = 3;
  for (const VisiblePass& v : VisiblePasses(elements, &ephemeris, request).passes) EXPECT_LE(v.magnitude, 3);
}

TEST(VisiblePasses, Patterns) {
  struct Case {
    const char* pattern;
    const char* name;
    std::int32_t number;
    bool matches;
  } cases[] = {
      {"ISS*", "ISS (ZARYA)     ", 25544, true}, {"iss*", "ISS (ZARYA)", 25544, true},
      {"*ZARYA)", "ISS (ZARYA)", 25544, true},   {"HST", "ISS (ZARYA)", 25544, false},
      {"255??", "ISS (ZARYA)", 25544, true},     {"2554", "ISS (ZARYA)", 25544, false},
      {"", "anything", 1, true},                 {"*", "", 7, true},
  };
  for (const Case& c : cases) EXPECT_EQ(PatternMatches(c.pattern, c.name, c.number), c.matches) << c.pattern;
}

}  // namespace
}  // namespace zen
