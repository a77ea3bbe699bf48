// The main window's "телескоп" menu: the link dialog (server, port, device, limits, status), "вести" (track the
// chosen satellite from the current site) and "стоп"; the status line at the window's foot shows the mount's
// state and its offset from the satellite. The tracker runs on a one-second timer of the window's thread; while
// it runs, Esc anywhere in the program stops the mount and does nothing else.
#pragma once

#include <QDialog>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "orbits/ElementSet.h"
#include "shell/ProgramState.h"
#include "telescope/MountLink.h"
#include "telescope/SatelliteTracker.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QAction;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QSpinBox;

namespace zen {

// The link dialog.
class TfmTelescope : public QDialog {
  Q_OBJECT
 public:
  explicit TfmTelescope(QWidget* parent);

  QLineEdit* edServer = nullptr;             // host, default localhost
  QSpinBox* sePort = nullptr;                // default 7624
  QPushButton* butConnect = nullptr;         // "связь": connects and lists the telescopes
  QComboBox* cbDevice = nullptr;             // the server's telescopes; choosing one connects it
  QDoubleSpinBox* seMinElevation = nullptr;  // degrees
  QDoubleSpinBox* seSunDistance = nullptr;   // degrees
  QDoubleSpinBox* seMaxOffset = nullptr;     // degrees: the watchdog's limit of the mount's offset
  QCheckBox* cbLitOnly = nullptr;            // "только освещённые пролёты"
  QCheckBox* cbRehearse = nullptr;  // "репетиция с текущего момента программы"
  QLabel* laStatus = nullptr;       // the link's state

  TrackLimits Limits() const;
};

class TTelescopeControl : public QObject {
  Q_OBJECT
 public:
  // Adds the menu to the window's menu bar. chooseSatellite asks for a satellite when none is chosen.
  TTelescopeControl(QMainWindow& window, ProgramState& state,
                    std::function<std::optional<TElementSet>()> chooseSatellite);
  ~TTelescopeControl() override;

  // "связь": shows the dialog (modeless).
  void OpenLinkDialog();
  // The dialog's "связь": connects to its server and lists the telescopes, choosing the first.
  void ConnectServer();
  // Chooses a device of the list and sends it the site.
  void ChooseDevice(const QString& name);
  // "вести": tracks the chosen satellite (or the one chooseSatellite gives) from the current site.
  void Track();
  // The "вести" of a results window: tracks the given satellite from the given site (the site goes to the mount).
  void TrackSatellite(const TElementSet& satellite, const TSite& site);
  // "стоп", Esc: stops the mount.
  void StopTracking(const std::string& reason);
  // One cycle of the tracker (the timer's; tests call it).
  void Tick();

  TfmTelescope& Dialog() { return *dialog_; }
  MountLink& Link() { return link_; }
  SatelliteTracker* Tracker() { return tracker_.get(); }
  bool Tracking() const;
  // The status line's text (UTF-8).
  QString StatusText() const;
  // The computer clock (tests may put their own).
  std::function<long double()> clock;
  // Called each cycle of a running track with the tracker's moment (the clock's, or the rehearsal's), so that the
  // chart follows it.
  std::function<void(long double)> followMoment;
  // The menu's "стоп" (Ctrl+T); it is also put on every modal window shown (a results window, the tonight list),
  // so that the mount can be stopped from there.
  QAction* StopAction() const { return stop_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // fault: the line shows a stop for a fault or a refusal (black on yellow instead of black on lime).
  void ShowStatus(const std::string& cp1251, bool fault = false);
  // Whether the mount can be commanded; if not, says so and offers the link dialog.
  bool LinkReady();

  QMainWindow& window_;
  ProgramState& state_;
  std::function<std::optional<TElementSet>()> chooseSatellite_;
  TfmTelescope* dialog_ = nullptr;
  QLabel* statusLine_ = nullptr;
  QAction* stop_ = nullptr;
  QTimer timer_;
  // Between tracks, a look once a second at the link: a flooding server is dropped even when nothing is tracked.
  QTimer linkTimer_;
  void WatchLink();
  MountLink link_;
  std::unique_ptr<SatelliteTracker> tracker_;
  QString status_;
};

}  // namespace zen
