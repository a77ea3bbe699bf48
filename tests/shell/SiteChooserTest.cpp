// The site choice with "добавить".
#include <gtest/gtest.h>

#include "text/Cp1251.h"
#include "shell/Session.h"
#include "shell/SiteChooser.h"
#include "sites/Sites.h"
#include "support/FakeDialogHost.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

// A site file of one "z" site 55.7 N 36.8 E, 200 m.
const std::string kSiteFile = "i sites\r\nzПроба         2 55.7 36.8 200 2 1 1\r\n";

class SiteChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    session.siteList = DefaultSiteList();
    session.startFolder = session.sitesFolder = dir.Path();
  }
  test::TempDir dir;
  Session session;
  test::FakeDialogHost host;
};

TEST_F(SiteChooser, ListsTheSitesWithTheCurrentOneSelected) {
  host.listAnswers = {{true, false, 1}};
  const SiteChoice choice = ChooseSite(host, session);
  EXPECT_TRUE(choice.accepted);
  EXPECT_EQ(choice.number, 1);
  ASSERT_EQ(host.listRequests.size(), 1u);
  EXPECT_EQ(host.listRequests[0].title, Utf8ToCp1251("Пункт наблюдений."));
  EXPECT_EQ(host.listRequests[0].lines, std::vector<std::string>{Utf8ToCp1251("   Звенигород")});
  EXPECT_EQ(host.listRequests[0].mode, 1);
  EXPECT_TRUE(host.listRequests[0].showAdd);
}

TEST_F(SiteChooser, AddReadsAFileAndShowsTheListAgain) {
  const std::string path = dir.Write("more.txt", Utf8ToCp1251(kSiteFile));
  host.listAnswers = {{false, true, 0}, {true, false, 2}};
  host.fileAnswers = {{true, false, path}};
  const SiteChoice choice = ChooseSite(host, session);
  EXPECT_TRUE(choice.accepted);
  EXPECT_EQ(choice.number, 2);
  EXPECT_EQ(session.siteList.SiteCount, 2);
  EXPECT_EQ(session.siteList[2].Name, Utf8ToCp1251("Проба         "));
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_EQ(host.fileRequests[0].caption, Utf8ToCp1251(" Выбор. Наборы пунктов."));
  EXPECT_EQ(host.fileRequests[0].mask, "*.txt");
  ASSERT_EQ(host.listRequests.size(), 2u);
  EXPECT_EQ(host.listRequests[1].lines.size(), 2u);
  EXPECT_TRUE(host.folderRequests.empty());
}

TEST_F(SiteChooser, AddWithoutSiteFilesAsksForAFolderFirst) {
  test::TempDir other;
  const std::string path = other.Write("far.txt", Utf8ToCp1251(kSiteFile));
  host.listAnswers = {{false, true, 0}, {false, true, 0}, {false, false, 0}};
  host.folderAnswers = {{true, other.Path()}};
  host.fileAnswers = {{true, false, path}, {true, false, path}};
  const SiteChoice choice = ChooseSite(host, session);
  EXPECT_FALSE(choice.accepted);
  EXPECT_EQ(session.sitesFolder, other.Path());
  ASSERT_EQ(host.folderRequests.size(), 1u);
  EXPECT_EQ(host.folderRequests[0].title, Utf8ToCp1251(" Папка: положения пунктов"));
  // The same file read twice lists its site twice.
  EXPECT_EQ(session.siteList.SiteCount, 3);
}

TEST_F(SiteChooser, BadSiteFileShowsItsMessage) {
  const std::string path = dir.Write("bad.txt", "x\r\n");
  host.listAnswers = {{false, true, 0}, {false, false, 0}};
  host.fileAnswers = {{true, false, path}};
  ChooseSite(host, session);
  EXPECT_EQ(session.siteList.SiteCount, 1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], Utf8ToCp1251("ошибка формата"));
}

}  // namespace
}  // namespace zen
