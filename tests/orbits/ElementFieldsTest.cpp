// Number fields of the element files: the standard integer and real rules, catalogue numbers and designators.
#include <gtest/gtest.h>

#include "orbits/ElementFields.h"

namespace zen {
namespace {

TEST(ElementFields, CatalogueNumber) {
  struct Case {
    const char* field;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"25544", 25544}, {"  123", 11123},  // blanks count as the digit 1
      {"1234X", 12340},                     // other non-digits as 0
      {"12 45", 12145}, {"7", 100000},     // shorter than two characters
      {"", 100000},     {"03597", 3597},
      // Alpha-5: a letter for the first two digits, I and O skipped
      {"A0001", 100001}, {"A0000", 100000}, {"H9999", 179999}, {"J0000", 180000}, {"N5000", 225000},
      {"P0000", 230000}, {"Z9999", 339999}, {"B1234", 111234},
      // not Alpha-5: I and O, a lower-case letter, a blank or a letter among the digits
      {"I0001", 1}, {"O0001", 1}, {"a0001", 1}, {"A 001", 1001}, {"A00B1", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCatalogueNumber(c.field), c.expected) << "'" << c.field << "'";
}

TEST(ElementFields, FiveColumnCatalogueNumberReadsBack) {
  struct Case {
    std::int32_t number;
    const char* text;
  };
  const Case cases[] = {{5, "00005"},           {25544, "25544"},   {99999, "99999"},       {100000, "A0000"},
                        {100001, "A0001"},      {179999, "H9999"},  {180000, "J0000"},      {230000, "P0000"},
                        {339999, "Z9999"},      {340000, "340000"}, {123456789, "123456789"}};
  for (const Case& c : cases) {
    EXPECT_EQ(FiveColumnCatalogueNumber(c.number), c.text) << c.number;
    if (c.number <= kHighestFiveColumnNumber) {
      EXPECT_EQ(ParseCatalogueNumber(c.text), c.number) << c.text;
    }
  }
  // Every number the five columns can hold comes back from its text.
  for (std::int32_t n = 0; n <= kHighestFiveColumnNumber; n += 997)
    ASSERT_EQ(ParseCatalogueNumber(FiveColumnCatalogueNumber(n)), n) << n;
}

TEST(ElementFields, Designator) {
  struct Case {
    const char* field;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"98067A", 9806701}, {"98067B", 9806702}, {"98067I", 9806709}, {"98067J", 9806710},
      {"98067 ", 9806710}, {"98067", 9806710},  {"9", 10000010},     {"  1  A", 1111101},
      {"A0001B", 102},  // the launch number keeps the digit rule
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDesignator(c.field), c.expected) << "'" << c.field << "'";
}

TEST(ElementFields, IntegerRule) {
  struct Case {
    const char* field;
    std::optional<std::int32_t> expected;
  };
  const Case cases[] = {
      {"  12", 12},          {"-5", -5},           {"+7", 7},
      {"12 ", std::nullopt},  // a trailing blank spoils the field
      {"", std::nullopt},    {"   ", std::nullopt}, {"1.0", std::nullopt},
      {"- 1", std::nullopt}, {"99999999999", std::nullopt}, {"-2147483648", -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadIntegerField(c.field), c.expected) << "'" << c.field << "'";
}

TEST(ElementFields, RealRule) {
  struct Case {
    const char* field;
    std::optional<long double> expected;
  };
  const Case cases[] = {
      {"1.5", 1.5L},          {" -.5", -0.5L},       {"1e3", 1000.0L},      {"2.", 2.0L},
      {"1.5 ", std::nullopt}, {".", std::nullopt},   {"1e", std::nullopt},  {"", std::nullopt},
      {"1,5", std::nullopt},  {"1e99999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadRealField(c.field), c.expected) << "'" << c.field << "'";
}

TEST(ElementFields, NormalisedFields) {
  // The usual printing of the first derivative: a blank, a minus sign, a fraction without its leading zero.
  EXPECT_EQ(ReadNormalisedReal(" -.00002078"), std::optional<long double>(-0.00002078L));
  EXPECT_EQ(ReadNormalisedReal(" 51.6424"), std::optional<long double>(51.6424L));
  EXPECT_EQ(ReadNormalisedInteger(" 8"), std::optional<std::int32_t>(8));
  EXPECT_FALSE(ReadNormalisedReal("abc").has_value());
}

TEST(ElementFields, ColumnsNeverReadPastTheLine) {
  EXPECT_EQ(Columns("1 25544U", 3, 7), "25544");
  EXPECT_EQ(Columns("1 255", 3, 7), "255");
  EXPECT_EQ(Columns("1 ", 3, 7), "");
  EXPECT_EQ(Columns("", 1, 255), "");
}

}  // namespace
}  // namespace zen
