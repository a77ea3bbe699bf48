// The command dispatcher per view: what each command does and does not do in the sky view 'S', the view from a
// satellite 'L' and the globe 'W', against a host that records what the window was asked for.
#include "shell/CommandDispatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "orbits/SatellitePosition.h"
#include "shell/TheorySetting.h"
#include "text/Cp1251.h"
#include "support/TestPaths.h"
#include "orbits/OrbitTestSets.h"

namespace zen {
namespace {

// Records every request of the dispatcher as one word; the answers of the choosers are set by the test.
class RecordingHost : public CommandHost {
 public:
  std::vector<std::string> calls;
  std::optional<ListChoice> timeStep, fieldSize;
  std::optional<std::int32_t> chartObject;
  std::optional<TElementSet> satellite;
  std::optional<std::string> elementFile, catalogueFile;
  std::optional<long double> date;
  std::optional<std::int16_t> site;
  FolderChoice folder;
  bool globe = false;
  bool followable = true;
  bool band = false;      // a rubber band is being drawn
  bool boxShown = false;  // the object box is shown
  // Not emptied by Run, so at(0) is the first message of the whole test.
  std::vector<std::string> messages;

  bool BandActive() const override { return band; }
  bool ObjectBoxShown() const override { return boxShown; }
  void HideObjectBox() override { boxShown = false; }

  void FullRedraw() override { calls.push_back("full"); }
  void ChartRedraw() override { calls.push_back("chart"); }
  void ResizeRedraw() override { calls.push_back("resize"); }
  void GlobeRedraw() override { calls.push_back("globe"); }
  void MenusChanged() override { calls.push_back("menus"); }
  void RefreshCursorReadout() override { calls.push_back("readout"); }
  void ShowMessage(const std::string& text) override {
    calls.push_back("message");
    messages.push_back(text);
  }
  void CloseMainWindow() override { calls.push_back("close"); }
  void SaveWindowPicture() override { calls.push_back("save"); }
  std::optional<ListChoice> ChooseTimeStep(std::int16_t) override {
    calls.push_back("steps");
    return timeStep;
  }
  std::optional<ListChoice> ChooseFieldSize(std::int16_t) override {
    calls.push_back("fields");
    return fieldSize;
  }
  std::optional<std::int32_t> ChooseChartObject() override {
    calls.push_back("objects");
    return chartObject;
  }
  std::optional<TElementSet> ChooseSatellite() override {
    calls.push_back("satellites");
    return satellite;
  }
  void ShowSiteObjectsDialog(char mode) override { calls.push_back(std::string("siteobjects ") + mode); }
  std::optional<std::string> ChooseElementFile() override {
    calls.push_back("elementfile");
    return elementFile;
  }
  std::optional<std::string> UpdateElements(const std::string& currentFile) override {
    calls.push_back("update");
    updateCurrentFile = currentFile;
    return updatedFile;
  }
  std::optional<std::string> updatedFile;
  std::string updateCurrentFile;
  std::optional<std::string> ChooseCatalogueFile() override {
    calls.push_back("cataloguefile");
    return catalogueFile;
  }
  std::optional<long double> ChooseDate(long double) override {
    calls.push_back("date");
    return date;
  }
  std::optional<std::int16_t> ChooseSite() override {
    calls.push_back("site");
    return site;
  }
  FolderChoice ChooseFolder(const std::string&, const std::string&, const std::string&) override {
    calls.push_back("folder");
    return folder;
  }
  void ShowHelp() override { calls.push_back("help"); }
  void ShowPositions(char mode) override { calls.push_back(std::string("positions ") + mode); }
  void RunEphemerisDialogs() override { calls.push_back("ephemeris"); }
  void ListFieldObjects(const PixelRect&) override { calls.push_back("fieldobjects"); }
  bool GlobeAvailable() override { return globe; }
  void EnterGlobe() override { calls.push_back("enterglobe"); }
  void LeaveGlobe() override { calls.push_back("leaveglobe"); }
  void GlobeDiagrams() override { calls.push_back("diagrams"); }
  bool FollowChosenObject(ProgramState&) override { return followable; }
  void LiveModeChanged(const std::string& why) override {
    calls.push_back("live");
    messages.push_back(why);
  }
};

// {"full", "menus"} becomes "full,menus" and no calls become "", so one string comparison checks
// the words, their number and their order.
std::string Joined(const std::vector<std::string>& calls) {
  std::string text;
  for (const std::string& c : calls) text += (text.empty() ? "" : ",") + c;
  return text;
}

// A satellite in a low orbit (the element set's defaults: 13.5 revolutions a day, e = 0.01), its epoch at the
// test moment.
constexpr long double kMoment = 2458129.25L;  // 2018-01-10 18:00 UTC
// With the epoch at kMoment no time has passed since the elements at the test moment, and the
// satellite's place follows from them almost directly.
TElementSet LowSatellite() {
  TElementSet set;
  set.Name = "TEST-1";
  set.Epoch = kMoment;
  return set;
}

class Dispatcher : public ::testing::Test {
 protected:
  // Also called by hand in the middle of a test to get a fresh state; the host is not touched.
  void SetUp() override {
    state = std::make_unique<ProgramState>();
    // Only the flags are set, no file is opened: this is enough for the commands to take both star
    // sources as present.
    state->catalogue.brightListOpen = true;
    state->catalogue.deepCatalogueOpen = true;
    Session& s = state->session;
    // Mode 0 is the full start. The clock is a fixed value, so the session does not depend on when
    // or where the test runs.
    ASSERT_TRUE(ResetSession(s, 0, CatalogueSources(state->catalogue), LocalClock{2018, 1, 10, 21, 0, 0}));
    // Replaces the moment that the reset made from the local clock; RecomputeMoment must come
    // after it to bring the rest of the state to the new moment.
    s.currentMoment = kMoment;
    RecomputeMoment(*state);
    TSite second = s.currentSite;
    second.Number = 2;
    second.Name = "Second";
    // Sites are counted from 1, and SiteCount has to be raised with the entry: an index beyond it
    // is refused.
    s.siteList[2] = second;
    s.siteList.SiteCount = 2;
  }

  // The state put into a view as its command would leave it (the globe without its window).
  void EnterView(char view) {
    // Goes around the dispatcher: no request reaches the host, and the time step, field and
    // magnitude limit stay as the test left them.
    Session& s = state->session;
    s.viewState = view;
    // Set before RecomputeMoment, which works on the finished view.
    if (view == 'L') s.lookSatellite = LowSatellite();
    UpdateMenusForView(state->menus, view);
    RecomputeMoment(*state);
  }

  // Returns the requests of this one command; host.calls keeps them afterwards for a test that
  // drops the result.
  std::string Run(char ch) {
    host.calls.clear();
    DispatchCommand(*state, host, ch);
    return Joined(host.calls);
  }

  // Held by pointer so that SetUp can replace the whole state. A Session reference taken before
  // such a call would dangle.
  std::unique_ptr<ProgramState> state;
  RecordingHost host;
};

// What the window is asked for by each command in each view, with every chooser cancelled (or absent) and no
// planetary file: the commands that act in a view ask for their window; those that do not act there ask nothing.
TEST_F(Dispatcher, RequestsPerViewWithEveryChooserCancelled) {
  struct Case {
    char command;
    const char* inS;
    const char* inL;
    const char* inW;
  };
  const Case cases[] = {
      {'"', "ephemeris", "ephemeris", ""},
      {'\'', "ephemeris", "ephemeris", ""},  // in W only after a globe point is picked
      {'%', "fields", "fields", ""},
      {'&', "satellites", "satellites", "satellites"},
      {'L', "satellites", "satellites", "satellites"},
      {'+', "chart,readout", "chart,readout", "globe,readout"},
      {'-', "chart,readout", "chart,readout", "globe,readout"},
      {'1', "date", "date", "date"},
      {'A', "", "", "siteobjects A"},
      {'C', "objects", "objects", ""},
      {'E', "elementfile", "elementfile", ""},
      {'F', "cataloguefile", "cataloguefile", ""},
      {'U', "update", "update", ""},
      {'H', "help", "help", "help"},
      {'I', "positions I", "", ""},
      {'M', "", "", ""},  // no planetary file open
      {'P', "site", "", ""},
      {'S', "steps", "steps", "steps"},
      {'V', "satellites", "ephemeris", "siteobjects V,globe"},
      {'X', "close", "close", "close"},
      {'Y', "fieldobjects", "fieldobjects", ""},
      {'2', "", "", ""},
      {'#', "", "", ""},
  };
  for (const Case& c : cases) {
    for (const char view : {'S', 'L', 'W'}) {
      SetUp();
      EnterView(view);
      const char* expected = view == 'S' ? c.inS : view == 'L' ? c.inL : c.inW;
      EXPECT_EQ(Run(c.command), expected) << "command " << c.command << " in view " << view;
    }
  }
}

TEST_F(Dispatcher, LowerCaseActsAsUpperCaseAndEscAsQ) {
  EXPECT_EQ(Run('x'), "close");
  EXPECT_EQ(Run('h'), "help");
  EnterView('L');
  // 27 is the code of Esc. The result is dropped here and read from host.calls below, after the
  // view has been checked.
  Run(27);
  EXPECT_EQ(state->session.viewState, 'S');
  EXPECT_EQ(Joined(host.calls), "full,menus");
  EnterView('L');
  Run('q');
  EXPECT_EQ(state->session.viewState, 'S');
}

TEST_F(Dispatcher, NothingWhileTheRubberBandIsDrawn) {
  host.band = true;
  for (const char ch : {'X', 'H', '+', 'Q', 'S', '\x1b'}) EXPECT_EQ(Run(ch), "") << ch;
}

TEST_F(Dispatcher, QuitResetsTheSessionAndKeepsSiteListAndFolders) {
  Session& s = state->session;
  // The session keeps both the index and a copy of the site, so a test that moves to another site
  // sets the two together.
  s.currentSiteIndex = 2;
  s.currentSite = s.siteList[2];
  s.elementsFolder = "/somewhere";
  // This and the next two values differ from the defaults, so that the checks below see the reset
  // and not values that were there from the start.
  s.timeStep = 1;
  s.magnitudeLimit = 4.2f;
  s.chart.fieldHalfHeight = 40;
  EnterView('L');
  Run('Q');
  EXPECT_EQ(s.viewState, 'S');
  EXPECT_EQ(s.timeStep, 1.0L / 24);
  EXPECT_EQ(s.timeStepIndex, kDefaultTimeStepIndex);
  EXPECT_EQ(s.magnitudeLimit, 25.0f);
  EXPECT_EQ(s.chart.fieldHalfHeight, 15.0L);
  EXPECT_EQ(s.helpPage, kSkyHelpPage);
  EXPECT_EQ(s.siteList.SiteCount, 2);
  EXPECT_EQ(s.currentSite.Number, 2);  // mode 2 keeps the site
  EXPECT_EQ(s.elementsFolder, "/somewhere");
  EXPECT_EQ(state->menus.Find("MenuDiaW")->caption, std::string("глобус и спутники"_cp));
}

// The bounds of "+" and "-": one day inside the planetary file's range; in L never before 1957 October 4.5.
TEST_F(Dispatcher, StepsStopInsideThePlanetaryRange) {
  EphemerisState& e = state->ephemeris;
  // Only the flag and the range are set. With one day kept free at each end, the moment may run
  // from 2430001.5 to 2469999.5.
  e.ephemerisAvailable = true;
  e.startDate = 2430000.5L;
  e.endDate = 2470000.5L;
  Session& s = state->session;
  struct Case {
    char view;
    char command;
    long double from, step, expected;
  };
  // First row: 2469999.9 + 1 = 2470000.9 passes the upper bound and is brought back to 2469999.5.
  // Third row: 2430001.0 - 1 = 2430000.0 falls below the lower bound and becomes 2430001.5, which
  // is later than the start, so a step back can end ahead of where it began.
  const Case cases[] = {
      {'S', '+', 2469999.9L, 1.0L, 2469999.5L},  // end - 1 day
      {'S', '+', 2460000.0L, 0.5L, 2460000.5L},  // inside: the plain step
      {'S', '-', 2430001.0L, 1.0L, 2430001.5L},  // start + 1 day
      {'S', '-', 2436117.2L, 1.0L, 2436116.2L},  // the sky view steps back past 1957
      {'L', '-', 2436117.2L, 1.0L, kFirstLookMoment},
      {'L', '-', 2436200.0L, 1.0L, 2436199.0L},
      {'W', '+', 2469999.9L, 1.0L, 2469999.5L},
  };
  for (const Case& c : cases) {
    // The state is shared by the rows, so each sets the view, the moment and the step anew.
    EnterView(c.view);
    s.currentMoment = c.from;
    s.timeStep = c.step;
    Run(c.command);
    // A double near 2.4 million resolves about 4.7e-10 day, so 1e-9 allows for the conversion and
    // little else.
    EXPECT_NEAR(static_cast<double>(s.currentMoment), static_cast<double>(c.expected), 1e-9)
        << c.command << " in " << c.view << " from " << static_cast<double>(c.from);
  }
}

TEST_F(Dispatcher, GlobeToggleNeedsThePlanetaryFile) {
  // The window is available from the start, so the missing planetary file alone keeps the first
  // "M" from acting.
  host.globe = true;
  // A copy, since the refused command must leave the caption as it was.
  const MainMenus before = state->menus;
  EXPECT_EQ(Run('M'), "");
  EXPECT_EQ(state->session.viewState, 'S');
  EXPECT_EQ(state->menus.Find("MenuDiaW")->caption, before.Find("MenuDiaW")->caption);

  state->ephemeris.ephemerisAvailable = true;
  // A range wide enough that kMoment lies far from both ends.
  state->ephemeris.startDate = 2400000.5L;
  state->ephemeris.endDate = 2500000.5L;
  // The globe is entered before it is drawn; on the way back the sky is drawn before the globe is
  // left.
  EXPECT_EQ(Run('M'), "enterglobe,globe,menus");
  EXPECT_EQ(state->session.viewState, 'W');
  EXPECT_EQ(state->session.helpPage, kGlobeHelpPage);
  EXPECT_EQ(state->menus.Find("MenuDiaW")->caption, std::string("небо над пунктом"_cp));
  EXPECT_EQ(Run('M'), "full,leaveglobe,menus");
  EXPECT_EQ(state->session.viewState, 'S');
  EXPECT_EQ(state->session.helpPage, kSkyHelpPage);
}

TEST_F(Dispatcher, GlobeStaysClosedWithoutItsWindow) {
  // The reverse of the test above: the file is there, but host.globe is still false.
  state->ephemeris.ephemerisAvailable = true;
  state->ephemeris.startDate = 2400000.5L;
  state->ephemeris.endDate = 2500000.5L;
  EXPECT_EQ(Run('M'), "");
  EXPECT_EQ(state->session.viewState, 'S');
}

TEST_F(Dispatcher, LookFromLeavesThroughTheResetToTheSky) {
  state->ephemeris.ephemerisAvailable = true;
  state->ephemeris.startDate = 2400000.5L;
  state->ephemeris.endDate = 2500000.5L;
  EnterView('L');
  // A step other than the default, so that the one hour found below can only come from the reset.
  state->session.timeStep = kSatelliteTimeStep;
  // In L the same command leads back to the sky and asks nothing of the globe.
  EXPECT_EQ(Run('M'), "full,menus");
  EXPECT_EQ(state->session.viewState, 'S');
  EXPECT_EQ(state->session.timeStep, 1.0L / 24);  // ResetSession(2)
}

// Entering the view from a satellite with one chosen already: no chooser, the chart on the Earth's limb.
TEST_F(Dispatcher, EnterLookViewWithAChosenSatellite) {
  Session& s = state->session;
  // The flag, the kind and the element set belong together: an object chosen with kind 'S' is what
  // lets the command skip the chooser and use chosenSatellite.
  s.objectChosen = true;
  s.chosenKind = 'S';
  s.chosenName = "TEST-1";
  s.chosenSatellite = LowSatellite();
  s.magnitudeLimit = 6.2f;
  EXPECT_EQ(Run('&'), "full,menus");
  EXPECT_EQ(s.viewState, 'L');
  EXPECT_EQ(s.lookSatellite.Name, "TEST-1");
  EXPECT_EQ(s.magnitudeLimit, 25.0f);
  EXPECT_EQ(s.helpPage, kLookHelpPage);
  // The choice is used up on entry: the satellite now stands in lookSatellite, and nothing in the
  // new view is chosen yet.
  EXPECT_FALSE(s.objectChosen);
  EXPECT_EQ(s.chosenKind, ' ');
  // Entry 26 of the step list is 10 seconds; the index and the value must change together.
  EXPECT_EQ(s.timeStepIndex, 26);
  EXPECT_NEAR(static_cast<double>(s.timeStep * 86400), 10.0, 1e-12);
  EXPECT_EQ(s.chart.centreAzimuth, 0);
  // Kepler's third law for 13.5 revolutions a day, GM = 398600.44 km^3/s^2, gives a = 7010 km; with e = 0.01
  // the distance lies within a(1 -+ e), so the limb stands between these elevations (arcsin(R/d) - 90). The
  // theory's perturbations move a by a few km, well inside the 1 % margin.
  const long double n = 13.5L * 2 * 3.14159265358979L / 86400, a = std::cbrt(398600.44L / (n * n));
  // With n as computed here the cube root is about 7450 km, which puts the limb between roughly
  // -32 and -30 degrees. The larger distance gives the lower elevation.
  const long double low = std::asin(6378.14L / (a * 1.01L)) * 57.29577951308232L - 90;
  const long double high = std::asin(6378.14L / (a * 0.99L)) * 57.29577951308232L - 90;
  EXPECT_GT(s.chart.centreElevation, low);
  EXPECT_LT(s.chart.centreElevation, high);
  EXPECT_EQ(state->menus.Find("MenuEphSav")->caption, std::string("спутник и лимб"_cp));
  EXPECT_FALSE(state->menus.Find("MenuEphM")->visible);
}

TEST_F(Dispatcher, EnterLookViewChoosesTheSatelliteFirst) {
  Session& s = state->session;
  EXPECT_EQ(Run('L'), "satellites");  // cancelled: nothing changes
  EXPECT_EQ(s.viewState, 'S');
  // The view changes only once the chooser returns a set; the redraw and the menus follow in the
  // same command.
  host.satellite = LowSatellite();
  EXPECT_EQ(Run('L'), "satellites,full,menus");
  EXPECT_EQ(s.viewState, 'L');
  EXPECT_EQ(s.lookSatellite.Name, "TEST-1");
}

// "T": bright list and deep catalogue in turn; with the bright list in use and no deep catalogue, as "F".
TEST_F(Dispatcher, StarSourceSwitch) {
  Session& s = state->session;
  // The checks below assume the bright list comes first; starting from the deep catalogue they
  // would be the wrong way round.
  ASSERT_TRUE(s.brightListInUse);
  // Index 4 and a chosen star are put in so that the switch can be seen to go back to the first
  // field and drop the choice.
  s.fieldIndex = 4;
  s.chosenKind = '*';
  s.objectChosen = true;
  EXPECT_EQ(Run('T'), "full");
  EXPECT_FALSE(s.brightListInUse);
  // Each source starts from the first entry of its own field list: a half-height of 1.5 degrees
  // for the deep catalogue, 15 for the bright list.
  EXPECT_EQ(s.chart.fieldHalfHeight, 1.5L);
  EXPECT_EQ(s.fieldIndex, 1);
  EXPECT_FALSE(s.objectChosen);
  EXPECT_EQ(Run('T'), "full");
  EXPECT_TRUE(s.brightListInUse);
  EXPECT_EQ(s.chart.fieldHalfHeight, 15.0L);

  // With nothing to switch to, the command asks for a catalogue file; the chooser is cancelled, so
  // the bright list stays in use.
  state->catalogue.deepCatalogueOpen = false;
  EXPECT_EQ(Run('T'), "cataloguefile");
  EXPECT_TRUE(s.brightListInUse);
}

TEST_F(Dispatcher, SiteChoiceAppliesTheSite) {
  Session& s = state->session;
  // A chosen object with the 10-second step: both must go when the site changes.
  s.objectChosen = true;
  s.timeStep = kSatelliteTimeStep;
  s.timeStepIndex = 26;
  host.site = 2;
  EXPECT_EQ(Run('P'), "site,chart");
  EXPECT_EQ(s.currentSiteIndex, 2);
  EXPECT_EQ(s.currentSite.Name, "Second");
  EXPECT_EQ(s.timeStepIndex, kDefaultTimeStepIndex);  // back to one hour because an object was chosen
  EXPECT_FALSE(s.objectChosen);
  // SiteCount is 2, so 7 is out of range and the current site stays.
  host.site = 7;  // beyond the list: refused
  Run('P');
  EXPECT_EQ(s.currentSiteIndex, 2);
}

TEST_F(Dispatcher, ListChoicesSetStepAndField) {
  Session& s = state->session;
  // The answer is taken as it comes: entry 3 of the real list is not one second, and the
  // dispatcher still stores both values unchanged.
  host.timeStep = ListChoice{3, 1.0L / 86400};
  EXPECT_EQ(Run('S'), "steps");  // nothing is redrawn
  EXPECT_EQ(s.timeStepIndex, 3);
  EXPECT_EQ(s.timeStep, 1.0L / 86400);
  // The value is half the height, so 2.5 means a field 5 degrees high. Unlike the time step, it
  // needs a redraw at once.
  host.fieldSize = ListChoice{5, 2.5L};
  EXPECT_EQ(Run('%'), "fields,full");
  EXPECT_EQ(s.fieldIndex, 5);
  EXPECT_EQ(s.chart.fieldHalfHeight, 2.5L);
}

TEST_F(Dispatcher, DateChoiceMovesTheMoment) {
  // 0 h UTC on 2018 March 23.
  host.date = 2458200.5L;
  EXPECT_EQ(Run('1'), "date,chart");
  EXPECT_EQ(state->session.currentMoment, 2458200.5L);
}

// Live mode: "R" turns it on and off; every manual change of the moment ("+", "-", a date accepted) ends it and
// says why; a date dialog cancelled leaves it on.
TEST_F(Dispatcher, LiveModeAndWhatEndsIt) {
  Session& s = state->session;
  EXPECT_EQ(Run('r'), "live");
  EXPECT_TRUE(s.liveMode);
  EXPECT_EQ(host.messages.back(), "");
  EXPECT_EQ(Run('R'), "live");
  EXPECT_FALSE(s.liveMode);
  EXPECT_EQ(Cp1251ToUtf8(host.messages.back()), "реальное время выключено");
  const std::string manual = "реальное время выключено: момент изменён вручную";
  for (const char step : {'+', '-'}) {
    s.liveMode = true;
    EXPECT_EQ(Run(step).rfind("live,", 0), 0u) << step;
    EXPECT_FALSE(s.liveMode) << step;
    EXPECT_EQ(Cp1251ToUtf8(host.messages.back()), manual);
  }
  s.liveMode = true;
  host.date.reset();
  EXPECT_EQ(Run('1'), "date");
  EXPECT_TRUE(s.liveMode);
  host.date = 2458200.5L;
  EXPECT_EQ(Run('1'), "date,live,chart");
  EXPECT_FALSE(s.liveMode);
  EXPECT_EQ(s.currentMoment, 2458200.5L);
  EXPECT_EQ(Cp1251ToUtf8(host.messages.back()), manual);
}

TEST_F(Dispatcher, ChosenObjectThatCannotBeSeen) {
  ChartObject satellite;
  satellite.kind = 'S';
  satellite.name = "HIDDEN";
  AppendObject(state->session.chartObjects, satellite);
  host.chartObject = 1;
  host.followable = false;
  // The message comes before the redraw, and the choice is undone: no object, kind blank.
  EXPECT_EQ(Run('C'), "objects,message,full");
  EXPECT_EQ(host.messages.at(0), std::string("HIDDEN  нет видимости"_cp));
  EXPECT_FALSE(state->session.objectChosen);
  EXPECT_EQ(state->session.chosenKind, ' ');

  host.followable = true;
  Run('C');
  EXPECT_TRUE(state->session.objectChosen);
  EXPECT_EQ(state->session.chosenKind, 'S');
  // Following a satellite sets the 10-second step, as entering the view from a satellite does.
  EXPECT_EQ(state->session.timeStepIndex, 26);

  // A cancelled chooser drops the object chosen before it; it does not keep it.
  host.chartObject.reset();
  Run('C');
  EXPECT_FALSE(state->session.objectChosen);  // cancelled
}

TEST_F(Dispatcher, ElementFileWithoutElements) {
  test::TempDir dir;
  const std::string path = dir.Write("empty.txt", "nothing here\r\n");
  host.elementFile = path;
  // A file that can be read but holds no elements still ends in a full redraw, after the message.
  EXPECT_EQ(Run('E'), "elementfile,message,full");
  EXPECT_EQ(host.messages.at(0), path + std::string("  нет элементов"_cp));
}

TEST_F(Dispatcher, UpdatedElementFileIsLoadedAndDrawn) {
  test::TempDir dir;
  const std::string path = dir.Write("visual.tle", test::IssTwoLineText());
  state->elements.ElementFileName = "old.tle";
  EXPECT_EQ(Run('U'), "update");  // nothing updated: the list stays
  EXPECT_EQ(host.updateCurrentFile, "old.tle");
  EXPECT_EQ(state->elements.ElementFileName, "old.tle");
  host.updatedFile = path;
  EXPECT_EQ(Run('U'), "update,full");
  ASSERT_EQ(state->elements.ElementCount, 1);
  EXPECT_EQ(state->elements.ElementList[0].CatalogueNumber, 25544);
  EXPECT_EQ(state->elements.ElementFileName, path);
}

TEST_F(Dispatcher, ElementFileOfMessagesIsReadAndItsPassedOverRecordSaid) {
  test::TempDir dir;
  const std::string record =
      "{\"OBJECT_NAME\": \"ISS (ZARYA)\", \"NORAD_CAT_ID\": 25544, \"EPOCH\": \"2018-01-20T21:33:14.841216\", "
      "\"MEAN_MOTION\": 15.5419008, \"ECCENTRICITY\": 0.0003646, \"INCLINATION\": 51.6424, "
      "\"RA_OF_ASC_NODE\": 32.9776, \"ARG_OF_PERICENTER\": 28.7227, \"MEAN_ANOMALY\": 39.5332, "
      "\"BSTAR\": 3.855e-5, \"MEAN_MOTION_DOT\": 2.078e-5, \"MEAN_MOTION_DDOT\": 0}";
  // The second record has no ECCENTRICITY. It is passed over and named in the message by its
  // number, counted from 1, and its object name, while the first is kept.
  const std::string path = dir.Write("gp.json", "[" + record + ", {\"OBJECT_NAME\": \"X\", \"EPOCH\": \"2018-01-20\", "
                                     "\"MEAN_MOTION\": 15}]");
  host.elementFile = path;
  EXPECT_EQ(Run('E'), "elementfile,message,full");
  ASSERT_EQ(state->elements.ElementCount, 1);
  // ElementList is indexed from 0, whereas ElementAt counts from 1.
  EXPECT_EQ(state->elements.ElementList[0].CatalogueNumber, 25544);
  EXPECT_EQ(host.messages.at(0), path + std::string(": запись 2 (X): нет поля ECCENTRICITY"_cp));
}

TEST_F(Dispatcher, ApostropheInTheGlobeOnlyAfterAPick) {
  EnterView('W');
  EXPECT_EQ(Run('\''), "");
  // The flag alone opens the way: the globe then asks for its diagrams, not for the ephemeris
  // dialogs as in S and L.
  state->session.globeSitePicked = true;
  EXPECT_EQ(Run('\''), "diagrams");
}

TEST_F(Dispatcher, EphemerisModes) {
  // The mode letter depends on the view as well as the command: the apostrophe gives 'P' in S but
  // 'O' in L, and "Y" gives 'Q' in L but 'R' in S.
  Run('"');
  EXPECT_EQ(state->session.ephemerisMode, 'O');
  Run('\'');
  EXPECT_EQ(state->session.ephemerisMode, 'P');
  EnterView('L');
  Run('\'');
  EXPECT_EQ(state->session.ephemerisMode, 'O');
  Run('V');
  EXPECT_EQ(state->session.ephemerisMode, 'L');
  Run('Y');
  EXPECT_EQ(state->session.ephemerisMode, 'Q');
  EnterView('S');
  Run('Y');
  EXPECT_EQ(state->session.ephemerisMode, 'R');
}

// A left click on the chart: re-centring without the object box, choosing with it.
TEST_F(Dispatcher, LeftClickRecentresOrChooses) {
  Session& s = state->session;
  ChartProjection& chart = s.chart;
  chart.centreAzimuth = 180;
  chart.centreElevation = 30;
  chart.fieldHalfHeight = chart.fieldHalfWidth = 15;
  chart.centreX = 200;
  chart.centreY = 150;
  chart.halfWidthPx = chart.halfHeightPx = 100;
  chart.plotBox = {100, 300, 50, 250};
  s.objectChosen = true;
  host.calls.clear();
  ChartLeftClick(*state, host, 200, 150);  // the centre itself
  EXPECT_EQ(Joined(host.calls), "resize");
  EXPECT_FALSE(s.objectChosen);
  EXPECT_NEAR(static_cast<double>(chart.centreElevation), 30.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(chart.centreAzimuth), 180.0, 1e-9);

  // Far below the centre, in S: raised to fieldHalfHeight - 1.
  chart.centreElevation = 16;
  ChartLeftClick(*state, host, 200, 249);
  EXPECT_EQ(chart.centreElevation, 14);

  ChartObject satellite;
  satellite.kind = 'S';
  satellite.name = "BOXED";
  AppendObject(state->session.chartObjects, satellite);
  host.boxShown = true;
  s.chosenIndex = 1;
  host.calls.clear();
  ChartLeftClick(*state, host, 200, 150);
  EXPECT_EQ(Joined(host.calls), "full");
  EXPECT_TRUE(s.objectChosen);
  EXPECT_EQ(s.chosenName, "BOXED");
  EXPECT_FALSE(host.boxShown);
  EXPECT_EQ(s.timeStepIndex, 26);
}

TEST_F(Dispatcher, MagnitudeItemsAndDisabledItems) {
  struct Case {
    const char* item;
    float limit;
  };
  // Each item sets its own limit and redraws as after a resize.
  for (const Case& c : {Case{"MenuDiaRa", 4.2f}, Case{"MenuDiaRe", 6.2f}, Case{"MenuDiaRi", 9.2f},
                        Case{"MenuDiaRo", 25.2f}}) {
    host.calls.clear();
    ActivateMenuItem(*state, host, c.item);
    EXPECT_EQ(state->session.magnitudeLimit, c.limit) << c.item;
    EXPECT_EQ(Joined(host.calls), "resize") << c.item;
  }
  host.calls.clear();
  // Menu items and command letters are separate sets: this item saves the picture, while the
  // command 'S' opens the step list.
  ActivateMenuItem(*state, host, "MenuDiaS");
  ActivateMenuItem(*state, host, "MenuDiaX");
  EXPECT_EQ(Joined(host.calls), "save,close");

  EnterView('L');
  host.calls.clear();
  // Activation by name reaches the dispatcher even for a hidden item, so the item's state has to
  // be checked there. MenuEphSao stays usable in L and shows that the view does not block them
  // all.
  ActivateMenuItem(*state, host, "MenuEphSap");  // hidden and disabled in L
  ActivateMenuItem(*state, host, "ppPrtPos");
  EXPECT_EQ(Joined(host.calls), "");
  ActivateMenuItem(*state, host, "MenuEphSao");
  EXPECT_EQ(Joined(host.calls), "ephemeris");
  EXPECT_EQ(state->session.ephemerisMode, 'O');
}

// The theory item: each choice goes to the element list (SGP4 only for two-line sets), to the session's copies of
// satellites and to the settings file of the start folder, the caption follows, and the window is redrawn.
TEST_F(Dispatcher, TheoryItemSwitchesTheListAndKeepsTheChoice) {
  test::TempDir dir;
  Session& s = state->session;
  SetStartFolders(s, dir.Path());
  TElementSet twoLine = LowSatellite();
  twoLine.Sgp4Elements = true;
  TElementSet vector = LowSatellite();
  vector.Name = "VECTOR";
  ReplaceElementList(state->elements, {twoLine, vector});
  s.chosenSatellite = twoLine;
  const std::string file = dir.Path() + "/" + kTheorySettingFile;
  // The default: SGP4 for the two-line set, the program's theory for the state vector.
  EXPECT_EQ(state->elements.theory, SatelliteTheory::Sgp4);
  EXPECT_EQ(ElementAt(state->elements, 1).Theory, SatelliteTheory::Sgp4);
  EXPECT_EQ(ElementAt(state->elements, 2).Theory, SatelliteTheory::FixedCentres);

  host.calls.clear();
  ActivateMenuItem(*state, host, "ppTheory");
  EXPECT_EQ(Joined(host.calls), "menus,full");
  EXPECT_EQ(state->elements.theory, SatelliteTheory::FixedCentres);
  EXPECT_EQ(ElementAt(state->elements, 1).Theory, SatelliteTheory::FixedCentres);
  EXPECT_EQ(ElementAt(state->elements, 2).Theory, SatelliteTheory::FixedCentres);
  EXPECT_EQ(s.chosenSatellite.Theory, SatelliteTheory::FixedCentres);
  EXPECT_EQ(Cp1251ToUtf8(state->menus.Find("ppTheory")->caption), "теория: двух центров");
  EXPECT_EQ(ReadTheorySetting(file), SatelliteTheory::FixedCentres);
  // A file read afterwards takes the list's choice.
  ReplaceElementList(state->elements, {twoLine});
  EXPECT_EQ(ElementAt(state->elements, 1).Theory, SatelliteTheory::FixedCentres);

  ActivateMenuItem(*state, host, "ppTheory");
  EXPECT_EQ(state->elements.theory, SatelliteTheory::Sgp4);
  EXPECT_EQ(ElementAt(state->elements, 1).Theory, SatelliteTheory::Sgp4);
  EXPECT_EQ(Cp1251ToUtf8(state->menus.Find("ppTheory")->caption), "теория: SGP4/SDP4");
  EXPECT_EQ(ReadTheorySetting(file), SatelliteTheory::Sgp4);

  EnterView('L');
  host.calls.clear();
  ActivateMenuItem(*state, host, "ppTheory");  // hidden in L
  EXPECT_EQ(Joined(host.calls), "");
  EXPECT_EQ(state->elements.theory, SatelliteTheory::Sgp4);
}

// The settings file: absent, empty or foreign content is the default, SGP4/SDP4; a write that cannot be made
// leaves the file as it was.
TEST(TheorySetting, ReadsWritesAndFallsBack) {
  test::TempDir dir;
  const std::string file = dir.Path() + "/" + kTheorySettingFile;
  EXPECT_EQ(ReadTheorySetting(file), SatelliteTheory::Sgp4);
  for (const char* text : {"", "theory=FIXED-CENTRES\r\n", "fixed-centres\r\n", "theory=sgp5\n", "\xff\xfe\0\1"}) {
    std::ofstream(file, std::ios::binary) << text;
    EXPECT_EQ(ReadTheorySetting(file), SatelliteTheory::Sgp4) << text;
  }
  for (const char* text : {"theory=fixed-centres\r\n", "theory=fixed-centres", "theory=fixed-centres\n"}) {
    std::ofstream(file, std::ios::binary) << text;
    EXPECT_EQ(ReadTheorySetting(file), SatelliteTheory::FixedCentres) << text;
  }
  ASSERT_TRUE(WriteTheorySetting(file, SatelliteTheory::FixedCentres));
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "theory=fixed-centres\r\n");
  ASSERT_TRUE(WriteTheorySetting(file, SatelliteTheory::Sgp4));
  EXPECT_FALSE(WriteTheorySetting(dir.Path() + "/no-such-folder/" + kTheorySettingFile, SatelliteTheory::FixedCentres));
  EXPECT_EQ(ReadTheorySetting(file), SatelliteTheory::Sgp4);
}

// The folder items: cancelling the element or site folder chooser restores the start folder, cancelling the
// results or catalogue one keeps it; the results item opens the protocol file whatever the answer.
TEST_F(Dispatcher, FolderItems) {
  test::TempDir dir;
  Session& s = state->session;
  SetStartFolders(s, dir.Path());
  struct Case {
    char item;
    FolderChoice::Kind answer;
    // A pointer to member, so that each row names the session folder its item must change.
    std::string Session::*folder;
    std::string expected;
  };
  // Three outcomes are told apart by value: the start folder after some cancellations, "/kept"
  // when nothing changes, "/chosen" when the answer is taken. Unavailable counts as no answer, not
  // as a cancellation, so even 'E' keeps its folder.
  const Case cases[] = {
      {'E', FolderChoice::Cancelled, &Session::elementsFolder, dir.Path()},
      {'C', FolderChoice::Cancelled, &Session::sitesFolder, dir.Path()},
      {'R', FolderChoice::Cancelled, &Session::resultsFolder, "/kept"},
      {'K', FolderChoice::Cancelled, &Session::catalogueFolder, "/kept"},
      {'E', FolderChoice::Chosen, &Session::elementsFolder, "/chosen"},
      {'K', FolderChoice::Chosen, &Session::catalogueFolder, "/chosen"},
      {'E', FolderChoice::Unavailable, &Session::elementsFolder, "/kept"},
  };
  for (const Case& c : cases) {
    // Set anew for each row, since several rows use the same folder.
    s.*c.folder = "/kept";
    host.folder = {c.answer, "/chosen"};
    ChooseFolderItem(*state, host, c.item);
    EXPECT_EQ(s.*c.folder, c.expected) << c.item << " answer " << c.answer;
  }
  // The results item opens the protocol in the results folder, so that must be a real folder here;
  // with the answer Unavailable it stays in force.
  s.resultsFolder = dir.Path();
  host.folder = {FolderChoice::Unavailable, ""};
  ChooseFolderItem(*state, host, 'R');
  EXPECT_TRUE(state->protocol.protocolOpen);
  EXPECT_TRUE(test::FileReadable(dir.Path() + "/zenivard.prt"));
}

}  // namespace
}  // namespace zen
