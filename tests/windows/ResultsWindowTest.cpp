// TfmSatEph driven offscreen: the memo holds the computation's lines, the toggle, keys, the appending save and
// the "иное" loop.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <fstream>
#include <sstream>

#include "windows/EphemerisDialog.h"
#include "reports/SiteEphemeris.h"
#include "windows/ResultsWindow.h"
#include "text/Cp1251.h"
#include "sites/Sites.h"
#include "support/TestPaths.h"
#include "orbits/OrbitTestSets.h"

namespace zen {
namespace {

// A key typed into a widget, as the window system delivers it.
void Press(QWidget* target, int key, const char* text = "") {
  // The text matters as much as the key code, since an edit widget inserts the event's text.
  // sendEvent delivers before it returns, so the event may live on the stack and the effect can be
  // checked on the next line.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromUtf8(text));
  QApplication::sendEvent(target, &press);
}

// Each test gets its own window, already computed from the request but not yet shown. The request
// stays a member so that a test can change it and compute again.
class SatEph : public ::testing::Test {
 protected:
  TfmSatEph window;
  EphemerisRequest request;
  void SetUp() override {
    request.satellite = test::IssSet();
    request.satellite.MeanMotionRate = 0;  // the set without its mean-motion derivative
    request.site = DefaultSite();
    // Mean motion counts revolutions per day, so its reciprocal is the period in days: 15 would
    // give 1/15 day, or 96 minutes.
    request.period = 1 / request.satellite.MeanMotion;
    request.start = request.satellite.Epoch;
    request.finish = request.start + 0.5L;
    // 15 seconds as a fraction of a day; the half day from start to finish holds 43200 / 15 = 2880
    // such steps.
    request.step = 15.0L / 86400;
    request.limit = 10;
    request.visibility = true;
    window.ComputeSite(MakePassLook(nullptr, request, true, 'S'), request);
  }
};

TEST_F(SatEph, MemoHoldsTheComputedLinesAndTheCaptions) {
  EphemerisResults expected;
  // The same look and request are computed a second time outside the window, so equal lines show
  // that the memo neither drops nor alters any.
  ComputeSiteEphemeris(MakePassLook(nullptr, request, true, 'S'), request, expected);
  EXPECT_EQ(window.MemoLines(), expected.lines);
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8(" Прогноз положений ИСЗ"));
  EXPECT_EQ(window.lbLeft->text(), QString::fromUtf8(" пункт наблюдений - Звенигород "));
  EXPECT_EQ(window.lbRight->text(), QString::fromUtf8(" объект наблюдений - ISS (ZARYA) "));
  EXPECT_FALSE(window.Results().rows.windows.empty());
}

TEST_F(SatEph, ToggleAndKeyD) {
  window.show();
  EXPECT_EQ(window.ButDiagram->text(), QString::fromUtf8("диаграмма"));
  Press(window.meResult, Qt::Key_D, "d");
  EXPECT_TRUE(window.DiagramShown());
  // The button names the view it would switch to, not the one on screen: "таблица" while the
  // diagram is shown.
  EXPECT_EQ(window.ButDiagram->text(), QString::fromUtf8("таблица"));
  EXPECT_FALSE(window.pbDiagram->pixmap().isNull());
  EXPECT_FALSE(window.meResult->isEnabled());
  window.ToggleClicked();
  EXPECT_FALSE(window.DiagramShown());
  EXPECT_TRUE(window.meResult->isEnabled());
  window.hide();
}

TEST_F(SatEph, TypingChangesNothing) {
  window.show();
  const TextLines before = window.MemoLines();
  // The key code stays Key_A while the text varies, because insertion goes by the text. "d" is not
  // among the letters, as it would switch to the diagram.
  for (const char* c : {"a", "b", "c"}) Press(window.meResult, Qt::Key_A, c);
  Press(window.meResult, Qt::Key_Backspace);
  EXPECT_EQ(window.MemoLines(), before);
  window.hide();
}

TEST_F(SatEph, SaveTwiceAppends) {
  test::TempDir dir;
  const std::string path = dir.Path() + "/iss.txt";
  // Gives a name only when text is to be saved; a request for a picture gets an empty optional.
  // The lambda refers to the local path, while the window outlives the test body, so it must not
  // be called after the body ends.
  window.chooseSaveFile = [&path](bool picture) { return picture ? std::optional<std::string>() : path; };
  window.SaveClicked();
  window.SaveClicked();
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string once;
  for (const auto& l : window.MemoLines()) once += l + "\r\n";
  // The second save must follow the first with nothing between them, and every line, the last
  // included, ends in "\r\n".
  EXPECT_EQ(bytes.str(), once + once);
}

TEST_F(SatEph, ModeLHidesTheToggleAndOther) {
  window.SetResults('L', EphemerisResults{}, SatEphCaptionsFor('L', "", "", "LOOK"));
  // isVisible is false for any child of a hidden window, so the two checks below mean something
  // only once the window is shown.
  window.show();
  EXPECT_FALSE(window.ButDiagram->isVisible());
  EXPECT_FALSE(window.ButOther->isVisible());
  // Hiding the button is not enough: the key has to be ignored in this mode too.
  Press(window.meResult, Qt::Key_D, "d");
  EXPECT_FALSE(window.DiagramShown());
  window.hide();
}

// "вести" hands the telescope the request's satellite and site, not the program's current ones; only a pass list
// shows it, and only where there is a telescope to hand it to.
TEST_F(SatEph, TrackHandsOverTheRequestsSatelliteAndSite) {
  window.show();
  EXPECT_FALSE(window.ButTrack->isVisible());  // no telescope wired
  std::vector<std::pair<TElementSet, TSite>> tracked;
  window.track = [&](const TElementSet& satellite, const TSite& site) { tracked.emplace_back(satellite, site); };
  // A site other than the one SetUp used, so that handing over the earlier site would show up in
  // the name and coordinates.
  request.site = SiteFromPoint(std::string("Другой пункт"_cp), -33.5L, 151.25L);
  // The callback was set after SetUp's computation; this new one brings the button up and gives
  // the window the changed site.
  window.ComputeSite(MakePassLook(nullptr, request, true, 'S'), request);
  ASSERT_TRUE(window.ButTrack->isVisible());
  EXPECT_EQ(window.ButTrack->text().toStdString(), "вести");
  window.ButTrack->click();
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0].first.Name, "ISS (ZARYA)");
  EXPECT_EQ(tracked[0].first.Epoch, request.satellite.Epoch);
  EXPECT_EQ(tracked[0].first.MeanMotion, request.satellite.MeanMotion);
  EXPECT_EQ(tracked[0].second.Name, request.site.Name);
  EXPECT_EQ(tracked[0].second.Latitude, -33.5L);
  EXPECT_EQ(tracked[0].second.Longitude, 151.25L);
  // Other modes have no one satellite over one site: hidden, and a stray click does nothing.
  window.SetResults('L', EphemerisResults{}, SatEphCaptionsFor('L', "", "", "LOOK"));
  EXPECT_FALSE(window.ButTrack->isVisible());
  // Called directly, past the hidden button, so the handler itself has to refuse; the count stays
  // at 1.
  window.TrackClicked();
  EXPECT_EQ(tracked.size(), 1u);
  window.hide();
}

// The callbacks take the place of the dialog and the window being run, so the loop goes round
// without waiting for a user. Rounds 1 and 2 end in "иное", which leads back to the dialog, and
// round 3 ends in reject, which leaves the loop: three dialogs, three computations, three windows.
TEST(EphemerisLoop, OtherLoopsBackToTheDialog) {
  TfmSelEph dialog;
  TfmSatEph window;
  TElementSet satellite;
  satellite.MeanMotion = 15;
  SelEphContext context;
  context.currentMoment = 2451545.0L;
  context.objectChosen = true;
  context.chosenKind = 'S';
  context.chosenSatellite = &satellite;
  dialog.SetContext(context);
  dialog.Prepare('P', DefaultSite());
  int dialogs = 0, windows = 0, computations = 0;
  RunEphemerisDialogLoop(
      dialog, window, [&computations](TfmSatEph&, const EphemerisRequest&) { ++computations; },
      [&dialogs](TfmSelEph& d) {
        ++dialogs;
        d.Activate();
        d.SelectClicked();  // "выбрать" every time
      },
      [&windows](TfmSatEph& w) {
        ++windows;
        // The count has to reach the reject branch, since "иное" on every round would keep the
        // loop going for ever.
        if (windows < 3)
          w.OtherClicked();  // "иное" twice
        else
          w.reject();
      });
  EXPECT_EQ(dialogs, 3);
  EXPECT_EQ(windows, 3);
  EXPECT_EQ(computations, 3);
  // Cancelling the dialog ends the loop at once.
  dialogs = 0;
  RunEphemerisDialogLoop(
      dialog, window, [&computations](TfmSatEph&, const EphemerisRequest&) { ++computations; },
      [&dialogs](TfmSelEph& d) {
        ++dialogs;
        d.CancelClicked();
      },
      [](TfmSatEph&) {});
  EXPECT_EQ(dialogs, 1);
  // The computation counter was not reset with the dialog counter, so the unchanged 3 shows that a
  // cancelled dialog computes nothing.
  EXPECT_EQ(computations, 3);
}

}  // namespace
}  // namespace zen
