// The ephemeris dialog's decisions: default step and limit, up-down wrap, interval and step checks, date fields.
#include <gtest/gtest.h>

#include <limits>

#include "ephemeris/EphemerisRequest.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"

namespace zen {
namespace {

TEST(DefaultStep, FollowsOnePercentOfThePeriodAndTheModeRules) {
  struct Case {
    long double meanMotion;
    char mode;
    int position;
    int seconds;
  };
  // 2 rev/day: one per cent of 720 min is 432 s; the last table value below it is 300 s (position 10).
  // 15 rev/day in mode P: the loop finds 30 s (one per cent of 96 min is 58 s), the rule forces 15 s.
  // 14.1 rev/day is not above 14.1: one per cent is 61 s, so 60 s stays.
  // Mode L always position 6 (30 s in the step table), mode O always 1 s.
  const Case cases[] = {{2, 'P', 10, 300},  {15, 'P', 5, 15}, {14.1L, 'P', 7, 60}, {15, 'L', 6, 30},
                        {2, 'O', 1, 1}, {1.0027L, 'P', 11, 600}};
  for (const Case& c : cases) {
    const int p = DefaultStepPosition(c.meanMotion, c.mode);
    EXPECT_EQ(p, c.position) << c.meanMotion << ' ' << c.mode;
    EXPECT_EQ(StepValue(p), c.seconds) << c.meanMotion << ' ' << c.mode;
  }
}

TEST(DefaultStep, RoundsOnePercentHalfToEven) {
  EXPECT_EQ(RoundHalfEven(2.5L), 2);
  EXPECT_EQ(RoundHalfEven(3.5L), 4);
  EXPECT_EQ(RoundHalfEven(-2.5L), -2);
  EXPECT_EQ(RoundHalfEven(2.4999L), 2);
  // 1440 / 7.2 * 0.6 = 120 s exactly: "strictly less" keeps 60 s (position 7), not 120 s.
  EXPECT_EQ(DefaultStepPosition(7.2L, 'P'), 7);
}

TEST(UpDowns, WrapAtBothEnds) {
  EXPECT_EQ(StepValue(WrapStepPosition(17)), 1);      // above 3600 s wraps to 1 s
  EXPECT_EQ(StepValue(WrapStepPosition(0)), 3600);    // below 1 s wraps to 3600 s
  EXPECT_EQ(WrapStepPosition(-3), 16);
  EXPECT_EQ(WrapStepPosition(9), 9);
  EXPECT_EQ(WrapLimitPosition(8), 1);
  EXPECT_EQ(WrapLimitPosition(0), 7);
  EXPECT_EQ(WrapLimitPosition(4), 4);
}

TEST(Limits, PerModeTablesAndTheLimbField) {
  EXPECT_EQ(DefaultLimitPosition('P'), 3);
  EXPECT_EQ(LimitValue('P', 3, 15), 10);
  EXPECT_EQ(DefaultLimitPosition('O'), 7);
  EXPECT_EQ(LimitValue('O', 7, 15), 200);
  EXPECT_EQ(LimitValue('O', 1, 15), 2);
  // Mode L: round(15 / 3) + 1 = 6 degrees for every position; round(4.5 / 3 = 1.5) is 2 (half to even), so 3.
  EXPECT_EQ(LimitValue('L', 1, 15), 6);
  EXPECT_EQ(LimitValue('L', 5, 4.5L), 3);
  EXPECT_EQ(LimitValue('P', 0, 15), 10);
  EXPECT_EQ(LimitValue('O', 8, 15), 10);
}

TEST(Interval, DefaultLengths) {
  EXPECT_EQ(DefaultFinish(100, false, 'P'), 105);
  EXPECT_EQ(DefaultFinish(100, true, 'P'), 135);
  EXPECT_EQ(DefaultFinish(100, false, 'L'), 101);
  EXPECT_EQ(DefaultFinish(100, true, 'O'), 135);
}

TEST(DateFields, EightDigitsBothWays) {
  // 12 January 1999, 0 h: JD 2451190.5 (Meeus, ch. 7).
  EXPECT_EQ(DateFieldText(2451190.5L + 0.7L), "12011999");
  long double jd = 0;
  ASSERT_TRUE(ReadDateField("12011999", jd));
  EXPECT_EQ(jd, 2451190.5L);
  ASSERT_TRUE(ReadDateField("12.01.1999", jd));
  EXPECT_EQ(jd, 2451190.5L);
  for (const char* bad : {"31021999", "1201199", "12a11999", "00011999", "12131999", ""}) {
    jd = 7;
    EXPECT_FALSE(ReadDateField(bad, jd)) << bad;
    EXPECT_EQ(jd, 7) << bad;
  }
}

class AcceptFields : public ::testing::Test {
 protected:
  EphemerisRequest request;
  EphemerisFields fields;
  void SetUp() override {
    request.start = 1;
    request.finish = 2;
    fields.startText = "12011999";
    fields.finishText = "17011999";
    fields.stepText = "15";
    fields.limitText = "10";
    fields.includeDay = true;
  }
};

TEST_F(AcceptFields, StoresEverythingWhenGood) {
  EXPECT_EQ(AcceptEphemerisFields(request, fields), "");
  EXPECT_TRUE(request.accepted);
  EXPECT_EQ(request.start, 2451190.5L);
  EXPECT_EQ(request.finish, 2451195.5L);
  EXPECT_EQ(request.step, 15.0L / 86400);
  EXPECT_EQ(request.limit, 10);
  EXPECT_TRUE(request.includeDay);
}

TEST_F(AcceptFields, FinishBeforeStartIsAStrangeInterval) {
  fields.finishText = "11011999";
  EXPECT_EQ(Cp1251ToUtf8(AcceptEphemerisFields(request, fields)), "странный интервал");
  EXPECT_FALSE(request.accepted);
  EXPECT_EQ(request.start, 1);  // the stored interval, which the fields are rewritten from
  EXPECT_EQ(request.finish, 2);
}

TEST_F(AcceptFields, IntervalsBeyondAYearAreRefused) {
  // 12.01.1999 to 13.01.2000 is 366 days: the longest taken.
  fields.finishText = "13012000";
  EXPECT_EQ(AcceptEphemerisFields(request, fields), "");
  EXPECT_EQ(request.finish - request.start, 366);
  request.accepted = false;
  fields.finishText = "14012000";
  EXPECT_EQ(Cp1251ToUtf8(AcceptEphemerisFields(request, fields)), "интервал длиннее 366 суток");
  EXPECT_FALSE(request.accepted);
  // The same check for the command line's requests, infinite lengths included.
  EphemerisRequest r;
  r.start = 2451545;
  for (const long double length : {366.0L, 366.0001L, 1e9L, 1e308L, std::numeric_limits<long double>::infinity()}) {
    r.finish = r.start + length;
    EXPECT_EQ(CheckEphemerisInterval(r).empty(), length <= 366) << static_cast<double>(length);
  }
}

TEST_F(AcceptFields, FinishEqualToStartIsAccepted) {
  fields.finishText = fields.startText;
  EXPECT_EQ(AcceptEphemerisFields(request, fields), "");
  EXPECT_EQ(request.start, request.finish);
}

TEST_F(AcceptFields, StepOfZeroOrLessAndNonNumbersAreRefused) {
  for (const char* step : {"0", "-15", "1.5", "abc", ""}) {
    fields.stepText = step;
    EXPECT_NE(AcceptEphemerisFields(request, fields), "") << step;
    EXPECT_FALSE(request.accepted) << step;
  }
  fields.stepText = "15";
  fields.limitText = "x";
  EXPECT_NE(AcceptEphemerisFields(request, fields), "");
  EXPECT_FALSE(request.accepted);
  // A field that holds no whole number is named in the program's language.
  fields.limitText = "10";
  fields.stepText = "1.5";
  EXPECT_EQ(Cp1251ToUtf8(AcceptEphemerisFields(request, fields)), "'1.5' не целое число");
  fields.stepText = "15";
  fields.limitText = "x";
  EXPECT_EQ(Cp1251ToUtf8(AcceptEphemerisFields(request, fields)), "'x' не целое число");
}

TEST_F(AcceptFields, LimbModeKeepsItsDates) {
  fields.startText = "garbage";
  EXPECT_EQ(AcceptEphemerisFields(request, fields, false), "");
  EXPECT_EQ(request.start, 1);
}

TEST(ComputationStep, ZeroOrLessRefused) {
  EphemerisRequest r;
  r.step = 0;
  EXPECT_NE(CheckEphemerisStep(r), "");
  r.step = -1;
  EXPECT_NE(CheckEphemerisStep(r), "");
  r.step = 1.0L / 86400;
  EXPECT_EQ(CheckEphemerisStep(r), "");
}

TEST(Preparation, EachModeSetsItsObservedObject) {
  EphemerisRequest r;
  ObservedObject o;
  TSite site;
  site.Name = "Here";
  r.accepted = r.visibility = true;
  PrepareRequestForMode(r, o, 'P', site);
  EXPECT_FALSE(r.accepted);
  EXPECT_FALSE(r.visibility);
  EXPECT_EQ(r.site.Name, "Here");
  PrepareRequestForMode(r, o, 'O', site);
  EXPECT_EQ(o.observedKind, 'P');
  EXPECT_EQ(o.observedBody, 11);
  EXPECT_EQ(Cp1251ToUtf8(r.site.Name), "Солнце");
  PrepareRequestForMode(r, o, 'L', site);
  EXPECT_EQ(o.observedKind, 'L');
  EXPECT_EQ(o.observedBody, 0);
  EXPECT_EQ(Cp1251ToUtf8(r.site.Name), "лимб");
}

TEST(Preparation, LabelsPerMode) {
  const SelEphLabels p = SelEphLabelsFor('P'), o = SelEphLabelsFor('O'), l = SelEphLabelsFor('L');
  EXPECT_EQ(Cp1251ToUtf8(p.caption), "Эфемериды: начальные условия");
  EXPECT_EQ(Cp1251ToUtf8(o.caption), "Эфемериды: взгляд со спутника");
  EXPECT_EQ(Cp1251ToUtf8(l.caption), "Эфемериды: лимб со спутника");
  EXPECT_EQ(Cp1251ToUtf8(p.firstLabel), "пункт наблюдений");
  EXPECT_EQ(Cp1251ToUtf8(l.limitLabel), "размер поля");
  EXPECT_TRUE(p.nightDayShown && p.datesShown && p.changeEnabled && p.limitUpDownShown);
  EXPECT_TRUE(o.datesShown);
  EXPECT_FALSE(o.nightDayShown);
  EXPECT_FALSE(l.datesShown || l.nightDayShown || l.changeEnabled || l.limitUpDownShown);
  EXPECT_EQ(Cp1251ToUtf8(o.limitUnit), "км");
}

TEST(Activation, DefaultsForTheSatellite) {
  EphemerisRequest r;
  r.visibility = true;
  r.includeDay = true;
  TElementSet s;
  s.MeanMotion = 2;
  const int position = ActivateRequest(r, s, 2451545.25L, 'P');
  EXPECT_EQ(position, 10);
  EXPECT_FALSE(r.visibility);
  EXPECT_FALSE(r.includeDay);
  EXPECT_EQ(r.period, 0.5L);
  EXPECT_EQ(r.start, 2451545.25L);
  EXPECT_EQ(r.finish, 2451550.25L);
}

}  // namespace
}  // namespace zen
