// The source list of the data folder: its lines, its faults, its defaults.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "download/ElementSources.h"
#include "support/TestPaths.h"

namespace zen::test {
namespace {

TEST(SourceList, LinesAndFaults) {
  std::vector<std::string> errors;
  const auto sources = ReadSourcesText(
      "# comment\n"
      "visual https://celestrak.org/NORAD/elements/gp.php?GROUP=visual&FORMAT=json\n"
      "  mirror   file:///srv/el/all.xml   # a mirror\n"
      "plain https://example.org/sets.txt\n"
      "own https://example.org/a#b XML\n"
      "bad/name https://example.org/x.tle\n"
      "visual https://example.org/again.tle\n"
      "odd https://example.org/x kvn\n"
      "lonely\n",
      &errors);
  // Four lines survive. The formats come from FORMAT=json in the query, from the .xml ending, from
  // the default or the absent .tle hint, and from the written XML, which is lowered to xml. A #
  // after a blank starts a comment, but the one inside a#b stays in the URL.
  ASSERT_EQ(sources.size(), 4u);
  EXPECT_EQ(sources[0].name, "visual");
  EXPECT_EQ(sources[0].format, "json");
  EXPECT_EQ(sources[1].url, "file:///srv/el/all.xml");
  EXPECT_EQ(sources[1].format, "xml");
  EXPECT_EQ(sources[2].format, "tle");
  EXPECT_EQ(sources[3].url, "https://example.org/a#b");
  EXPECT_EQ(sources[3].format, "xml");
  const std::vector<std::string> expected = {"line 6: name 'bad/name' is not letters, digits, '-', '_' and '.'",
                                             "line 7: name 'visual' is given twice",
                                             "line 8: format 'kvn' is not tle, json, xml, csv, mag or satcat",
                                             "line 9: give NAME URL [FORMAT]"};
  EXPECT_EQ(errors, expected);
}

TEST(SourceList, DefaultsWrittenWhenTheFolderHasNone) {
  TempDir data;
  // Reading a folder without a list also writes the list there, which the check for sources.txt
  // below relies on.
  const auto sources = ReadSourcesFile(data.Path());
  ASSERT_FALSE(sources.empty());
  EXPECT_EQ(sources[0].name, "visual");
  EXPECT_EQ(sources[0].url, "https://celestrak.org/NORAD/elements/gp.php?GROUP=visual&FORMAT=json");
  EXPECT_TRUE(FileReadable(data.Path() + "/sources.txt"));
  for (const char* group : {"stations", "active", "gnss", "geo"}) {
    bool found = false;
    for (const auto& s : sources) found = found || s.name == group;
    EXPECT_TRUE(found) << group;
  }
  const CliResult listed = RunCli({"update", "--list", "--data-folder", data.Path()});
  EXPECT_EQ(listed.status, 0);
  // rfind with position 0 can match only at the start, so this is a test of the first characters
  // of the output.
  EXPECT_EQ(listed.out.rfind("visual https://celestrak.org/", 0), 0u) << listed.out;
  EXPECT_EQ(RunCli({"update", "nosuch", "--data-folder", data.Path()}).status, 2);
  // The bundled data folder ships the same default list.
  std::ifstream bundled(DataFile("sources.txt"), std::ios::binary);
  std::stringstream text;
  text << bundled.rdbuf();
  EXPECT_EQ(text.str(), DefaultSourcesText());
}

// Downloads go to the data folder when it can be written; a folder that cannot (here one that is missing, as the
// installed read-only share folder cannot be written by its user) gives way to the user's data folder.
TEST(SourceList, DownloadsGoWhereTheyCanBeWritten) {
  TempDir data, home;
  EXPECT_EQ(ElementDownloadFolder(data.Path()), data.Path());
  EXPECT_EQ(ElementDownloadFolder(""), ".");
  const char* before = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer from getenv. Afterwards the
  // pointer only tells whether the variable was set, so that an unset one is removed again and not
  // left empty.
  const std::string kept = before != nullptr ? before : "";
  ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  EXPECT_EQ(ElementDownloadFolder(data.Path() + "/missing"), home.Path() + "/zenivard");
  if (before != nullptr) ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
}

// A GROUP and FORMAT query gives the name and format; without one, they come from the file's name
// and ending.
TEST(SourceList, NamesOfUrlsGivenByHand) {
  EXPECT_EQ(SourceOfUrl("https://celestrak.org/NORAD/elements/gp.php?GROUP=gnss&FORMAT=xml").name, "gnss");
  EXPECT_EQ(SourceOfUrl("https://celestrak.org/NORAD/elements/gp.php?GROUP=gnss&FORMAT=xml").format, "xml");
  EXPECT_EQ(SourceOfUrl("http://mirror.local/el/visual.tle").name, "visual");
  EXPECT_EQ(SourceOfUrl("http://mirror.local/el/visual.tle").format, "tle");
}

}  // namespace
}  // namespace zen::test
