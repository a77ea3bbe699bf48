// The folder items and the element-file and catalogue-file choices with their fallbacks to the folder chooser.
#include <gtest/gtest.h>

#include "text/Cp1251.h"
#include "shell/FileChoice.h"
#include "shell/ProtocolFile.h"
#include "shell/Session.h"
#include "support/FakeDialogHost.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

TEST(FileMask, PatternsOfAMask) {
  struct Case {
    const char* name;
    std::string_view mask;
    bool matches;
  };
  const Case cases[] = {
      {"visual.tle", kElementFileMask, true},  {"VISUAL.TLE", kElementFileMask, true},
      {"orbit.sim", kElementFileMask, true},   {"orbit.tle.bak", kElementFileMask, false},
      {"gp.XML", kElementFileMask, true},      {"gp.json", kElementFileMask, true},
      {"gp.csv", kElementFileMask, true},      {"iss.kvn", kElementFileMask, true},
      {"TYC2bin.dat", kCatalogueFileMask, true}, {"TYC2bin.idr", kCatalogueFileMask, false},
      {"bin.dat", kCatalogueFileMask, true},   {"tycho.dat", kCatalogueFileMask, false},
      {"a.eph", kResultsFileMask, true},       {"a.afu", " *.afu ; *.ahu", true},
      {"x", "?", true},                        {"xy", "?", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesFileMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;
}

TEST(FileMask, MatchingFilesAreSortedAndOrdinary) {
  test::TempDir dir;
  dir.Write("b.tle", "");
  dir.Write("a.txt", "");
  dir.Write("c.dat", "");
  EXPECT_EQ(MatchingFiles(dir.Path(), kElementFileMask), (std::vector<std::string>{"a.txt", "b.tle"}));
  EXPECT_TRUE(MatchingFiles(dir.Path() + "/absent", kElementFileMask).empty());
  EXPECT_EQ(ChosenFolderText("/"), "/");
  EXPECT_EQ(ChosenFolderText("/data/orbits/"), "/data/orbits");
}

class FolderItems : public ::testing::Test {
 protected:
  void SetUp() override {
    session.startFolder = "/start";
    session.elementsFolder = session.sitesFolder = session.resultsFolder = session.catalogueFolder = "/old";
  }
  Session session;
  test::FakeDialogHost host;
};

TEST_F(FolderItems, AcceptedSetsTheItemsFolder) {
  host.folderAnswers = {{true, "/new"}};
  RunFolderItem(host, session, FolderItem::Catalogue);
  EXPECT_EQ(session.catalogueFolder, "/new");
  ASSERT_EQ(host.folderRequests.size(), 1u);
  EXPECT_EQ(host.folderRequests[0].title, Utf8ToCp1251(" Папка: каталог звёзд"));
  EXPECT_EQ(host.folderRequests[0].mask, "*bin.dat");
}

TEST_F(FolderItems, CancelResetsElementAndSiteFoldersOnly) {
  for (FolderItem item : {FolderItem::Elements, FolderItem::Results, FolderItem::Sites, FolderItem::Catalogue})
    RunFolderItem(host, session, item);
  EXPECT_EQ(session.elementsFolder, "/start");
  EXPECT_EQ(session.sitesFolder, "/start");
  EXPECT_EQ(session.resultsFolder, "/old");
  EXPECT_EQ(session.catalogueFolder, "/old");
}

TEST_F(FolderItems, ResultsItemOpensTheProtocolFile) {
  test::TempDir dir;
  host.folderAnswers = {{true, dir.Path()}};
  ProtocolFile protocol;
  RunFolderItem(host, session, FolderItem::Results, &protocol);
  EXPECT_TRUE(protocol.protocolOpen);
  EXPECT_TRUE(test::FileReadable(dir.Path() + "/zenivard.prt"));
}

class ElementFileChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    session.startFolder = start.Path();
    session.elementsFolder = start.Path();
  }
  test::TempDir start;
  Session session;
  test::FakeDialogHost host;
};

TEST_F(ElementFileChoice, FolderWithFilesShowsTheChooserWithFolderButton) {
  start.Write("visual.tle", "");
  host.fileAnswers = {{true, false, start.Path() + "/visual.tle"}};
  const FileChooserResult result = ChooseElementFile(host, session);
  EXPECT_TRUE(result.accepted);
  EXPECT_EQ(result.chosenFile, start.Path() + "/visual.tle");
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_TRUE(host.fileRequests[0].showFolderButton);
  EXPECT_FALSE(host.fileRequests[0].noPreview);
  EXPECT_EQ(host.fileRequests[0].caption, Utf8ToCp1251(" Выбор. Наборы элементов."));
  EXPECT_TRUE(host.folderRequests.empty());
}

TEST_F(ElementFileChoice, EmptyStartFolderGoesSilentlyToTheFolderChooser) {
  test::TempDir other;
  other.Write("b.geo", "");
  host.folderAnswers = {{true, other.Path()}};
  host.fileAnswers = {{true, false, other.Path() + "/b.geo"}};
  const FileChooserResult result = ChooseElementFile(host, session);
  EXPECT_TRUE(result.accepted);
  EXPECT_EQ(session.elementsFolder, other.Path());
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_EQ(host.fileRequests[0].folder, other.Path());
  EXPECT_FALSE(host.fileRequests[0].showFolderButton);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(ElementFileChoice, FolderButtonThenCancelLeavesNothingChosen) {
  start.Write("visual.tle", "");
  session.elementsFolder = "/somewhere";  // holds nothing: the folder chooser comes first
  host.folderAnswers = {{false, ""}};
  const FileChooserResult result = ChooseElementFile(host, session);
  EXPECT_FALSE(result.accepted);
  EXPECT_EQ(session.elementsFolder, start.Path());  // back at the start folder
  EXPECT_TRUE(host.fileRequests.empty());

  // "папка" pressed in the chooser, then the folder chooser cancelled.
  host.fileAnswers = {{false, true, ""}};
  host.folderAnswers = {{false, ""}};
  const FileChooserResult second = ChooseElementFile(host, session);
  EXPECT_FALSE(second.accepted);
  EXPECT_EQ(host.fileRequests.size(), 1u);
}

TEST_F(ElementFileChoice, ChosenEmptyFolderGivesTheMessage) {
  test::TempDir empty;
  host.folderAnswers = {{true, empty.Path()}};
  const FileChooserResult result = ChooseElementFile(host, session);
  EXPECT_FALSE(result.accepted);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], Utf8ToCp1251("в папке " + empty.Path() + " нет искомых файлов"));
  EXPECT_TRUE(host.fileRequests.empty());
}

TEST(CatalogueFileChoice, OpenCatalogueListsItsFolderWithoutPreview) {
  test::TempDir dir;
  dir.Write("TYC2bin.dat", "");
  Session session;
  session.catalogueFolder = dir.Path();
  test::FakeDialogHost host;
  host.fileAnswers = {{true, false, dir.Path() + "/TYC2bin.dat"}};
  EXPECT_TRUE(ChooseCatalogueFile(host, session, true).accepted);
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_TRUE(host.fileRequests[0].noPreview);
  EXPECT_TRUE(host.fileRequests[0].showFolderButton);
  EXPECT_EQ(host.fileRequests[0].mask, "*bin.dat");
}

TEST(CatalogueFileChoice, KnownEmptyFolderSilentlyDoesNothing) {
  test::TempDir dir;
  Session session;
  session.catalogueFolder = dir.Path();
  test::FakeDialogHost host;
  EXPECT_FALSE(ChooseCatalogueFile(host, session, true).accepted);
  EXPECT_TRUE(host.fileRequests.empty());
  EXPECT_TRUE(host.folderRequests.empty());
  EXPECT_TRUE(host.messages.empty());
}

TEST(CatalogueFileChoice, WithoutDeepCatalogueTheFolderComesFirst) {
  test::TempDir dir, empty;
  dir.Write("TYC2bin.dat", "");
  Session session;
  session.catalogueFolder = "/old";
  test::FakeDialogHost host;
  host.folderAnswers = {{true, dir.Path()}, {true, empty.Path()}, {false, ""}};
  host.fileAnswers = {{true, false, dir.Path() + "/TYC2bin.dat"}};
  EXPECT_TRUE(ChooseCatalogueFile(host, session, false).accepted);
  EXPECT_EQ(session.catalogueFolder, dir.Path());
  EXPECT_FALSE(host.fileRequests.at(0).showFolderButton);
  // A chosen folder without catalogue files: the message.
  EXPECT_FALSE(ChooseCatalogueFile(host, session, false).accepted);
  EXPECT_EQ(host.messages.size(), 1u);
  // Cancelled: the catalogue folder stays.
  EXPECT_FALSE(ChooseCatalogueFile(host, session, false).accepted);
  EXPECT_EQ(session.catalogueFolder, empty.Path());
}

}  // namespace
}  // namespace zen
