// The tonight list against the clock: ended passes dropped, those under way and the next to begin found.
#include "ephemeris/LivePasses.h"

#include <gtest/gtest.h>

namespace zen {
namespace {

VisiblePass Pass(int number, long double start, long double end) {
  VisiblePass p;
  p.number = number;
  p.start = start;
  p.end = end;
  return p;
}

TEST(LiveTonight, DropsMarksAndFindsTheNext) {
  // Passes in the list's order (by start), two overlapping.
  const std::vector<VisiblePass> passes = {Pass(1, 10, 12), Pass(2, 13, 16), Pass(3, 14, 15), Pass(4, 18, 20),
                                           Pass(5, 21, 22)};
  struct Case {
    long double now;
    std::vector<int> numbers;  // the passes left
    std::vector<bool> underWay;
    int next;  // index among those left
  };
  const Case cases[] = {
      {9, {1, 2, 3, 4, 5}, {false, false, false, false, false}, 0},
      {10, {1, 2, 3, 4, 5}, {true, false, false, false, false}, 1},  // the start itself is under way
      {12, {1, 2, 3, 4, 5}, {true, false, false, false, false}, 1},  // and so is the end
      {14.5L, {2, 3, 4, 5}, {true, true, false, false}, 2},
      {17, {4, 5}, {false, false}, 0},
      {21.5L, {5}, {true}, -1},
      {23, {}, {}, -1},
  };
  for (const Case& c : cases) {
    const LivePasses live = LiveTonight(passes, c.now);
    std::vector<int> numbers;
    for (const VisiblePass& p : live.passes) numbers.push_back(p.number);
    EXPECT_EQ(numbers, c.numbers) << static_cast<double>(c.now);
    EXPECT_EQ(live.underWay, c.underWay) << static_cast<double>(c.now);
    EXPECT_EQ(live.next, c.next) << static_cast<double>(c.now);
  }
}

}  // namespace
}  // namespace zen
