// Age of an element set: the limit by period, the age either side of the epoch and over a span.
#include <gtest/gtest.h>

#include "orbits/ElementAge.h"
#include "text/Cp1251.h"

namespace zen {
namespace {

TElementSet SetOfPeriod(long double minutes) {
  TElementSet set;
  set.MeanMotion = 1440.0L / minutes;
  set.Epoch = 2458139.5L;
  return set;
}

TEST(ElementAge, LimitByPeriod) {
  const struct {
    long double period;  // minutes
    long double limit;   // days
  } cases[] = {{92.7L, 14}, {224.9L, 14}, {225.0L, 60}, {225.1L, 60}, {717.97L, 60}, {1436.1L, 60}};
  for (const auto& c : cases) EXPECT_EQ(ElementAgeLimit(SetOfPeriod(c.period)), c.limit) << c.period;
}

TEST(ElementAge, EitherSideOfTheEpochAndOverASpan) {
  const TElementSet low = SetOfPeriod(92.7L), high = SetOfPeriod(717.97L);
  const long double epoch = low.Epoch;
  const struct {
    const TElementSet* set;
    long double first, last;
    bool aged;
  } cases[] = {
      {&low, epoch + 14, epoch + 14, false},  // "more than" the limit
      {&low, epoch + 14.01L, epoch + 14.01L, true},
      {&low, epoch - 14.01L, epoch - 14.01L, true},  // before the epoch as well
      {&low, epoch - 10, epoch + 10, false},
      {&low, epoch + 10, epoch + 15, true},  // the span's end is too far
      {&high, epoch + 59, epoch + 59, false},
      {&high, epoch - 61, epoch - 61, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ElementSetAged(*c.set, c.first, c.last), c.aged) << c.first - epoch << " " << c.last - epoch;
    if (c.first == c.last) {
      EXPECT_EQ(ElementSetAged(*c.set, c.first), c.aged);
    }
  }
  EXPECT_EQ(ElementAgeDays(low, epoch - 3, epoch + 15.25L), 15.25L);
}

TEST(ElementAge, Texts) {
  EXPECT_EQ(Cp1251ToUtf8(ElementAgeBoxLine(123.46L)), " устаревшие элементы: 123.5 сут");
}

}  // namespace
}  // namespace zen
