// zenivard-cli update against a real web server (lighttpd on the loopback, HTTP and HTTPS) and, for the faults a
// real server does not show (a stall, a body cut short), a small fake server of the test.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "download/ElementSources.h"
#include "download/WebServerFixture.h"
#include "support/TestPaths.h"
#include "orbits/OrbitTestSets.h"

namespace zen::test {
namespace {

// Two sets, the second from day 20.43993 of 2018, about 10:33 on 20 January. The newest epoch
// expected below, 21:33:15 that day, is therefore the first set's.
const std::string kTle =
    test::IssTwoLineText() +
    "HST\n1 20580U 90037B   18020.43993022  .00000491  00000-0  19169-4 0  9991\n"
    "2 20580  28.4708  11.7463 0002625 356.7372 136.7243 15.08965836323135\n";
// One set in OMM form. Its epoch ends in 14.841216 seconds, which the update's report rounds to
// 21:33:15.
const std::string kJson =
    "[{\"OBJECT_NAME\":\"ISS (ZARYA)\",\"OBJECT_ID\":\"1998-067A\",\"EPOCH\":\"2018-01-20T21:33:14.841216\","
    "\"MEAN_MOTION\":15.5419008,\"ECCENTRICITY\":0.0003646,\"INCLINATION\":51.6424,\"RA_OF_ASC_NODE\":32.9776,"
    "\"ARG_OF_PERICENTER\":28.7227,\"MEAN_ANOMALY\":39.5332,\"EPHEMERIS_TYPE\":0,\"CLASSIFICATION_TYPE\":\"U\","
    "\"NORAD_CAT_ID\":25544,\"ELEMENT_SET_NO\":999,\"REV_AT_EPOCH\":9561,\"BSTAR\":3.855e-5,"
    "\"MEAN_MOTION_DOT\":2.078e-5,\"MEAN_MOTION_DDOT\":0}]";
// Put in place before each update of the case table. It is not an element set, so finding it
// afterwards proves that a failed download did not touch the file.
const std::string kPrevious = "the previous file\n";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Directory iteration has no defined order, so the names are sorted before they are joined with
// blanks. Comparing the whole folder with one string also catches files that nobody expected.
std::string FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : " ") + n;
  return text;
}

// One server is started for the whole suite and shared by its tests through a static pointer,
// since starting it for each test would be wasteful. When it does not start, nothing is served and
// SetUp skips each test with the server's reason.
class Update : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = new WebServer;
    if (!server->Started()) return;
    server->Serve("good.tle", kTle);
    server->Serve("good.json", kJson);
    server->Serve("mark1.json", kJson);
    server->Serve("mark2.json", kJson);
    // The server delivers this half as a complete response, so the transfer succeeds and only the
    // check of the contents can reject it.
    server->Serve("cut.json", kJson.substr(0, kJson.size() / 2));
    server->Serve("page.html", "<!DOCTYPE html><html><body><h1>Service unavailable</h1></body></html>\n");
    // The sets are valid and the padding is only line feeds, so the size limit is the sole ground
    // for refusing this body.
    server->Serve("big.tle", kTle + std::string(50000, '\n'));
    server->Serve("satcat.csv", "OBJECT_NAME,NORAD_CAT_ID,RCS\nISS (ZARYA),25544,399.05\nHST,20580,15\n");
    server->Serve("qs.mag", "25544 -0.5\n");
    // The script writes no Content-Length header, so the 60000 bytes cannot be refused in advance
    // from an announced size; the limit has to act on what arrives.
    server->Serve("stream.cgi", "printf 'Content-Type: text/plain\\r\\n\\r\\n'; head -c 60000 /dev/zero | tr '\\0' x\n");
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    if (!server->Started()) GTEST_SKIP() << server->Why();
  }
  static WebServer* server;
};
WebServer* Update::server = nullptr;

TEST_F(Update, EachCaseUpdatesOrFailsKeepingThePreviousFile) {
  // Two faults of the connection itself: the first server leaves the client waiting, the second
  // closes before the announced length is reached.
  HoldingServer stalled(false), cut(true);
  TempDir files;
  const std::string localFile = files.Write("local.tle", kTle);
  // One row is one run of the update command. The format is written into the source list and also
  // decides the file's ending; extra holds options added to the command line.
  struct Case {
    const char* what;
    std::string url;
    std::vector<std::string> extra;
    int status;
    std::string line;  // the line's start (after "src "): stdout when 0, stderr when 1
    std::string format = "tle";
  };
  const std::string cert = server->Certificate();
  // Several rows share /good.tle and differ in one respect only, such as the scheme, the CA file
  // or the expected format. The outcome can then be put down to that difference and not to the
  // body.
  const std::vector<Case> cases = {
      {"a good two-line file", server->HttpUrl("/good.tle"), {}, 0,
       "updated 2 sets, newest epoch 2018-01-20T21:33:15Z"},
      {"a good OMM-JSON file over HTTPS", server->HttpsUrl("/good.json"), {"--ca-file", cert}, 0,
       "updated 1 sets, newest epoch 2018-01-20T21:33:15Z"},
      {"a redirect to another path", server->HttpUrl("/moved"), {}, 0, "updated 2 sets"},
      {"a local file", localFile, {}, 0, "updated 2 sets"},
      {"a file:// URL", "file://" + localFile, {}, 0, "updated 2 sets"},
      {"404", server->HttpUrl("/missing.tle"), {}, 1, "failed: HTTP 404; kept "},
      {"500", server->HttpUrl("/broken.cgi"), {}, 1, "failed: HTTP 500; kept "},
      {"a body cut in the middle", server->HttpUrl("/cut.json"), {}, 1, "failed: not element sets; kept "},
      {"an HTML page", server->HttpUrl("/page.html"), {}, 1, "failed: not element sets; kept "},
      {"a redirect to a non-http scheme", server->HttpUrl("/to-ftp"), {}, 1, "failed: redirect refused"},
      {"a body over the cap", server->HttpUrl("/big.tle"), {"--max-size", "10000"}, 1,
       "failed: larger than 10000 bytes; kept "},
      {"a streamed body over the cap (no length announced)", server->HttpUrl("/stream.cgi"),
       {"--max-size", "10000"}, 1, "failed: larger than 10000 bytes; kept "},
      {"a certificate nobody vouches for", server->HttpsUrl("/good.tle"), {}, 1, "failed: SSL certificate problem"},
      {"a CA file of another key", server->HttpsUrl("/good.tle"), {"--ca-file", server->OtherCertificate()}, 1,
       "failed: SSL certificate problem"},
      {"a stalled server", stalled.Url(), {"--stall-timeout", "1"}, 1, "failed: timed out"},
      {"a connection closed before the announced length", cut.Url(), {}, 1, "failed: transfer closed"},
      {"a satellite catalogue", server->HttpUrl("/satcat.csv"), {}, 0, "updated 2 magnitudes", "satcat"},
      {"element sets where a catalogue is due", server->HttpUrl("/good.tle"), {}, 1,
       "failed: not a satellite catalogue; kept ", "satcat"},
      {"a qs.mag file", server->HttpUrl("/qs.mag"), {}, 0, "updated 1 magnitudes", "mag"},
  };
  for (const Case& c : cases) {
    // A new folder for each row keeps the two-hour memory of one update from answering the next
    // with "unchanged".
    TempDir data;
    data.Write("sources.txt", "src " + c.url + " " + c.format + "\n");
    // A satellite catalogue is stored as csv; the other formats used here are their own file
    // ending.
    const std::string ext = c.format == "satcat" ? "csv" : c.format;
    const std::string file = data.Write("src." + ext, kPrevious);
    std::vector<std::string> args = {"update", "src", "--data-folder", data.Path()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const auto start = std::chrono::steady_clock::now();
    const CliResult r = RunCli(args);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.out << r.err;
    const std::string& text = c.status == 0 ? r.out : r.err;
    EXPECT_EQ(text.rfind("src " + c.line, 0), 0u) << c.what << ": " << text;
    if (c.status == 0) {
      const std::string served = ReadAll(c.url.rfind("http", 0) == 0 ? server->Served(c.url) : localFile);
      EXPECT_EQ(ReadAll(file), served) << c.what;
    } else {
      EXPECT_EQ(ReadAll(file), kPrevious) << c.what;
      // Checked apart from the line's start because some rows, such as the timeout, expect only
      // the reason there. Every failure must still name the file it kept.
      EXPECT_NE(text.find("kept " + file), std::string::npos) << c.what << ": " << text;
    }
    // The stall timeout of one second bounds the wait (a stall never hangs the update).
    EXPECT_LT(seconds, 8) << c.what;
    // No temporary file of the check or the save is left behind.
    // A failure is not remembered: the next update asks again.
    EXPECT_EQ(FolderEntries(data.Path()),
              c.status == 0 ? "sources.state sources.txt src." + ext : "sources.txt src." + ext)
        << c.what;
  }
}

TEST_F(Update, ConditionalRequestAndTheTwoHourRule) {
  TempDir data;
  // The two mark sources exist to put a known later request into the server's log, up to which the
  // requests for /good.tle are counted.
  data.Write("sources.txt", "good " + server->HttpUrl("/good.tle") + "\nmark " + server->HttpUrl("/mark1.json") +
                                " json\nmark2 " + server->HttpUrl("/mark2.json") + " json\n");
  const std::vector<std::string> base = {"update", "good", "--data-folder", data.Path()};
  const CliResult first = RunCli(base);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out.rfind("good updated 2 sets", 0), 0u) << first.out;
  const std::string file = data.Path() + "/good.tle";
  struct stat before {};
  // Taken after the first download, this is the state that the later runs must leave alone.
  ASSERT_EQ(::stat(file.c_str(), &before), 0);

  // Within two hours: unchanged, and no request reaches the server at all.
  const CliResult again = RunCli(base);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "good unchanged\n");
  ASSERT_EQ(RunCli({"update", "mark", "--data-folder", data.Path()}).status, 0);
  // The command was run twice for this source, but the count is 1: the second run was answered
  // from the folder's own record.
  EXPECT_EQ(server->RequestsOf("/good.tle", "/mark1.json"), 1);

  // Forced: the request is made with the copy's ETag and date, the server answers 304 and sends no body.
  std::vector<std::string> forced = base;
  forced.push_back("--force");
  const CliResult third = RunCli(forced);
  EXPECT_EQ(third.status, 0) << third.err;
  EXPECT_EQ(third.out, "good unchanged\n");
  // This download has two uses: it marks the log after the forced run, and it is the last one to
  // bring a new file, which the check of the newest download at the end expects.
  ASSERT_EQ(RunCli({"update", "mark2", "--data-folder", data.Path()}).status, 0);
  // The first run and the forced one; the run between them made no request.
  EXPECT_EQ(server->RequestsOf("/good.tle", "/mark2.json"), 2);
  // The full body once, then "not modified". Forcing lifts the two-hour wait but still sends the
  // conditional headers.
  EXPECT_EQ(server->StatusesOf("/good.tle"), "200 304");
  // Every request names the program and its version.
  EXPECT_NE(server->AccessLog().find(std::string("\"Zenivard/") + ZENIVARD_VERSION +
                                     " (satellite observation planning)\" GET /good.tle HTTP/1.1 304"),
            std::string::npos)
      << server->AccessLog();
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  // The inode would change if the file were replaced by a new one with the same bytes, and the
  // modification time if it were rewritten in place. Together they show that a 304 writes nothing.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(ReadAll(file), kTle);
  // The newest download is the file the window opens at start-up.
  EXPECT_EQ(NewestDownloadedFile(data.Path()), data.Path() + "/mark2.json");
}

TEST_F(Update, EverySourceOfTheListAndTheExitCodeOfAPartialFailure) {
  TempDir data;
  // No formats are given, so the .json ending alone makes the second source JSON and names its
  // file two.json.
  data.Write("sources.txt", "# two good, one gone\none " + server->HttpUrl("/good.tle") + "\ntwo " +
                                server->HttpUrl("/good.json") + "\ngone " + server->HttpUrl("/gone.tle") + "\n");
  // Without a source name the command goes through the whole list. One failure makes the status 1,
  // while the sources that succeeded keep their new files.
  const CliResult r = RunCli({"update", "--data-folder", data.Path()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "one updated 2 sets, newest epoch 2018-01-20T21:33:15Z\n"
                   "two updated 1 sets, newest epoch 2018-01-20T21:33:15Z\n");
  // This folder held no earlier copy, so the message ends with "no file yet" where the case table
  // above expects "kept" and a path.
  EXPECT_EQ(r.err, "gone failed: HTTP 404; no file yet\n");
  EXPECT_FALSE(FileReadable(data.Path() + "/gone.tle"));
  EXPECT_EQ(ReadAll(data.Path() + "/two.json"), kJson);
  // --out saves one URL's body to the file named.
  const std::string out = data.Path() + "/elsewhere.tle";
  // A URL stands in place of a source name here, and the file named by --out lies in the data
  // folder, so it can become the newest download there.
  const CliResult one = RunCli({"update", server->HttpUrl("/good.tle"), "--out", out, "--data-folder", data.Path()});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(ReadAll(out), kTle);
  // The memory of the requests names the files by their names in the folder, so that the window, which runs in
  // the data folder, finds the newest download however the command line named the folder.
  EXPECT_EQ(NewestDownloadedFile(data.Path()), out);
  // The relative names below are looked up in the data folder from here on. Being declared after
  // data, this object is destroyed before it.
  CurrentFolder in(data.Path());
  // The same file as above, but for the folder "." the name comes back bare, without a leading
  // "./".
  EXPECT_EQ(NewestDownloadedFile("."), "elsewhere.tle");
  // In the record the file name stands last on its line after a tab, with no folder before it.
  EXPECT_NE(ReadAll("sources.state").find("\tone.tle\n"), std::string::npos) << ReadAll("sources.state");
}

}  // namespace
}  // namespace zen::test
