// Moment texts: the forms of one moment read as the same Julian date; the faults of the zone forms are refused.
#include <gtest/gtest.h>

#include <cmath>

#include "time/MomentText.h"

namespace zen {
namespace {

TEST(MomentText, ZonesSeparatorsAndAFinalZReadAsTheSameMoment) {
  const long double utc = ParseMomentText("2018-01-20T14:30:03.723");
  struct Case {
    const char* text;
    long double expected;
  };
  const Case cases[] = {
      {"2018-01-20T14:30:03.723Z", utc},
      {"2018-01-20T14:30:03.723z", utc},
      {"2018-01-20 14:30:03.723", utc},
      {"2018-01-20 14:30:03.723Z", utc},
      {"2018-01-20t14:30:03.723", utc},
      {"2018-01-20T17:30:03.723+03:00", utc},
      {"2018-01-20T09:00:03.723-05:30", utc},
      {"2018-01-20T14:30:03.723+00:00", utc},
      {"2018-01-20T14:30:03.723-00:00", utc},
      {"2018-01-21T01:30:03.723+11:00", utc},   // a day later in the zone
      {"2018-01-19T23:30:03.723-15:00", utc},   // a day earlier
      {"2018-01-20T14:30Z", ParseMomentText("2018-01-20T14:30")},
      {"2018-01-20 16:30+02:00", ParseMomentText("2018-01-20T14:30")},
  };
  for (const Case& c : cases) {
    long double jd = 0;
    ASSERT_NO_THROW(jd = ParseMomentText(c.text)) << c.text;
    EXPECT_LT(std::fabs(jd - c.expected) * 86400, 1e-6L) << c.text;
  }
}

TEST(MomentText, BadZonesAreRefused) {
  for (const char* text : {"2018-01-20T14:30:03+3:00", "2018-01-20T14:30:03+03-00", "2018-01-20T14:30:03+24:00",
                           "2018-01-20T14:30:03+03:60", "2018-01-20T14:30:03ZZ", "2018-01-20X14:30",
                           "2018-01-20  14:30", "2018-01-20T14:30+03:00Z", "2018-01-20T14:30:03.7a3Z"})
    EXPECT_THROW(ParseMomentText(text), MomentTextError) << text;
}

}  // namespace
}  // namespace zen
