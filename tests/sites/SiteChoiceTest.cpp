// The list chooser's memo.
#include <gtest/gtest.h>

#include "sites/SiteChoice.h"
#include "sites/Sites.h"
#include "text/Cp1251.h"

namespace zen {
namespace {

TEST(ListChooserMemo, PlainAndSiteModes) {
  const SiteList sites = DefaultSiteList();
  const auto plain = ListChooserMemo(0, "T", "   1 час", 18, 30, sites);
  EXPECT_EQ(plain, (std::vector<std::string>{"    ", Utf8ToCp1251("Строка номер 18.  Всего 30 строк"), "T",
                                             "   1 час"}));
  const auto site = ListChooserMemo(1, "", "   x", 1, 1, sites);
  ASSERT_EQ(site.size(), 5u);
  EXPECT_EQ(site[1], "   x");
  EXPECT_EQ(site[2].substr(0, 8), Utf8ToCp1251("широта  "));
  EXPECT_EQ(site[4].substr(site[4].size() - 2), Utf8ToCp1251(" м"));  // metres as a unit, not " метр"
}

}  // namespace
}  // namespace zen
