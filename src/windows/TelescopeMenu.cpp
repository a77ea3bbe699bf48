// The telescope menu, its link dialog and the status line.
#include "windows/TelescopeMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>
#include <iostream>

#include "orbits/OrbitTheory.h"
#include "text/Cp1251.h"
#include "time/MomentText.h"
#include "windows/DialogKit.h"

namespace zen {

// Only builds the form: the link button and the device list are connected by TTelescopeControl,
// which also writes laStatus. The limit fields start from the default constants and are read back
// through Limits().
TfmTelescope::TfmTelescope(QWidget* parent) : QDialog(parent) {
  setObjectName("fmTelescope");
  setWindowTitle(ScreenText(" Телескоп."_cp));
  auto* form = new QFormLayout;
  edServer = new QLineEdit("localhost", this);
  edServer->setObjectName("edServer");
  sePort = new QSpinBox(this);
  sePort->setObjectName("sePort");
  sePort->setRange(1, 65535);
  sePort->setValue(kDefaultIndiPort);
  butConnect = new QPushButton(ScreenText("связь"_cp), this);
  butConnect->setObjectName("butConnect");
  auto* serverRow = new QHBoxLayout;
  serverRow->addWidget(edServer, 1);
  serverRow->addWidget(sePort);
  serverRow->addWidget(butConnect);
  form->addRow(ScreenText("сервер INDI"_cp), serverRow);
  cbDevice = new QComboBox(this);
  cbDevice->setObjectName("cbDevice");
  form->addRow(ScreenText("телескоп"_cp), cbDevice);
  seMinElevation = new QDoubleSpinBox(this);
  seMinElevation->setObjectName("seMinElevation");
  seMinElevation->setRange(0, 89);
  seMinElevation->setValue(static_cast<double>(kDefaultMountMinElevation));
  form->addRow(ScreenText("минимальная высота, °"_cp), seMinElevation);
  seSunDistance = new QDoubleSpinBox(this);
  seSunDistance->setObjectName("seSunDistance");
  seSunDistance->setRange(0, 180);
  seSunDistance->setValue(static_cast<double>(kDefaultSunDistance));
  form->addRow(ScreenText("не ближе к Солнцу, °"_cp), seSunDistance);
  seMaxOffset = new QDoubleSpinBox(this);
  seMaxOffset->setObjectName("seMaxOffset");
  seMaxOffset->setRange(0.1, 180);
  seMaxOffset->setValue(static_cast<double>(kDefaultMaxMountOffset));
  form->addRow(ScreenText("стоп при смещении больше, °"_cp), seMaxOffset);
  cbLitOnly = new QCheckBox(ScreenText("только освещённые пролёты"_cp), this);
  cbLitOnly->setObjectName("cbLitOnly");
  form->addRow(cbLitOnly);
  cbRehearse = new QCheckBox(ScreenText("репетиция с текущего момента программы"_cp), this);
  cbRehearse->setObjectName("cbRehearse");
  form->addRow(cbRehearse);
  laStatus = new QLabel(ScreenText("нет связи"_cp), this);
  laStatus->setObjectName("laStatus");
  laStatus->setWordWrap(true);
  form->addRow(ScreenText("состояние"_cp), laStatus);
  auto* close = new QPushButton(ScreenText("закрыть"_cp), this);
  // Closing only hides the dialog, so the limits entered stay in force and laStatus can still be
  // written while it is out of sight.
  connect(close, &QPushButton::clicked, this, &QDialog::hide);
  form->addRow(close);
  setLayout(form);
}

// Returns a snapshot of the fields. TrackSatellite takes it once when it makes the tracker, so a
// limit edited during a track counts from the next track on.
TrackLimits TfmTelescope::Limits() const {
  TrackLimits limits;
  limits.minElevation = seMinElevation->value();
  limits.sunDistance = seSunDistance->value();
  limits.litOnly = cbLitOnly->isChecked();
  limits.maxOffset = seMaxOffset->value();
  return limits;
}

// Ties the menu, the dialog, the link and the tracker together with two timers: timer_ runs Tick
// while a satellite is tracked, linkTimer_ runs WatchLink between tracks. The control is a child
// of the window, so the window deletes it.
TTelescopeControl::TTelescopeControl(QMainWindow& window, ProgramState& state,
                                     std::function<std::optional<TElementSet>()> chooseSatellite)
    : QObject(&window),
      clock([] { return ClockMoment(); }),
      window_(window),
      state_(state),
      chooseSatellite_(std::move(chooseSatellite)) {
  dialog_ = new TfmTelescope(&window);
  QMenu* menu = window.menuBar()->addMenu(ScreenText("телескоп"_cp));
  menu->setObjectName("MenuTelescope");
  QAction* link = menu->addAction(ScreenText("связь..."_cp));
  link->setObjectName("ItemTelescopeLink");
  QAction* track = menu->addAction(ScreenText("вести"_cp));
  track->setObjectName("ItemTelescopeTrack");
  QAction* stop = menu->addAction(ScreenText("стоп"_cp));
  stop->setObjectName("ItemTelescopeStop");
  stop->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  // Kept so that eventFilter can add the same action, with its shortcut, to modal windows.
  stop_ = stop;
  connect(link, &QAction::triggered, this, &TTelescopeControl::OpenLinkDialog);
  connect(track, &QAction::triggered, this, &TTelescopeControl::Track);
  connect(stop, &QAction::triggered, this,
          [this] { StopTracking(std::string("стоп: остановлено пользователем"_cp)); });
  connect(dialog_->butConnect, &QPushButton::clicked, this, &TTelescopeControl::ConnectServer);
  // textActivated comes only from a pick by the user. Clearing and filling the list in
  // ConnectServer therefore sends nothing to ChooseDevice.
  connect(dialog_->cbDevice, &QComboBox::textActivated, this, &TTelescopeControl::ChooseDevice);
  // The cycle is in seconds and the timer takes whole milliseconds: a cycle of 0.5 would give 500.
  // The cast drops any fraction of a millisecond.
  timer_.setInterval(static_cast<int>(kTrackCycle * 1000));
  connect(&timer_, &QTimer::timeout, this, &TTelescopeControl::Tick);
  linkTimer_.setInterval(1000);
  connect(&linkTimer_, &QTimer::timeout, this, &TTelescopeControl::WatchLink);
  // Installed on the application, the filter sees the events of every window, which both the Esc
  // stop and the modal windows' "стоп" depend on.
  qApp->installEventFilter(this);
}

TTelescopeControl::~TTelescopeControl() {
  // Done first, so that no event reaches the filter while the control is being taken down.
  qApp->removeEventFilter(this);
  // The window's widgets may be gone already: stop the mount without the status line.
  timer_.stop();
  if (Tracking()) tracker_->Stop(clock(), std::string("стоп: программа закрыта"_cp));
}

// Waiting counts as tracking, so Esc and the commands that stop a track also work before the pass
// begins. A stopped tracker stays in tracker_, so the pointer alone does not tell; the phase does.
bool TTelescopeControl::Tracking() const {
  return tracker_ && (tracker_->Controller().Phase() == TrackPhase::Waiting ||
                      tracker_->Controller().Phase() == TrackPhase::Tracking);
}

QString TTelescopeControl::StatusText() const { return status_; }

// Puts one text in three places: status_ for StatusText, the main window's status line and the
// dialog's laStatus. The fault flag changes only the colour of the status line.
void TTelescopeControl::ShowStatus(const std::string& cp1251, bool fault) {
  status_ = ScreenText(cp1251);
  // The status line is made when the telescope is first used, so that the window keeps its size until then.
  if (statusLine_ == nullptr) {
    statusLine_ = new QLabel(&window_);
    statusLine_->setObjectName("laTelescopeStatus");
    window_.statusBar()->addWidget(statusLine_, 1);
  }
  // The object box's black on lime, readable on the window's green; a stop for a fault on yellow.
  statusLine_->setStyleSheet(fault ? "QLabel { background: #ffff00; color: black; padding: 1px 4px; }"
                                   : "QLabel { background: #00ff00; color: black; padding: 1px 4px; }");
  statusLine_->setText(status_);
  dialog_->laStatus->setText(status_);
}

void TTelescopeControl::OpenLinkDialog() {
  // Asked for from a modal results window, the dialog must be modal too, or it could not be used until that
  // window closed.
  QWidget* modal = QApplication::activeModalWidget();
  const Qt::WindowModality modality = modal && modal != dialog_ ? Qt::ApplicationModal : Qt::NonModal;
  // Qt ignores a change of modality on a visible window, so the dialog is hidden first and takes
  // the new modality when it is shown again.
  if (dialog_->windowModality() != modality) {
    dialog_->hide();
    dialog_->setWindowModality(modality);
  }
  dialog_->show();
  dialog_->raise();
}

// Stops a running track first, while the link it uses is still in place, then connects, fills the
// device list and takes the first telescope. The old device names are cleared before the error
// check, so a failed connection leaves the list empty.
void TTelescopeControl::ConnectServer() {
  if (Tracking()) StopTracking(std::string("стоп: новая связь"_cp));
  const std::string host = dialog_->edServer->text().trimmed().toStdString();
  // A host field that is empty or holds only spaces means localhost.
  const std::string error = link_.Connect(host.empty() ? "localhost" : host, dialog_->sePort->value());
  dialog_->cbDevice->clear();
  if (!error.empty()) {
    std::cerr << Cp1251ToUtf8(error) << std::endl;
    ShowStatus(error);
    return;
  }
  // WatchLink stops this timer when the server goes down or is cut off; a successful connection
  // here starts it again.
  linkTimer_.start();
  for (const std::string& name : link_.TelescopeDevices())
    dialog_->cbDevice->addItem(QString::fromStdString(name));
  if (dialog_->cbDevice->count() == 0) {
    ShowStatus(std::string("на сервере нет телескопов"_cp));
    return;
  }
  // Filling the list does not raise textActivated, so the first telescope is chosen by an explicit
  // call.
  ChooseDevice(dialog_->cbDevice->itemText(0));
}

// The track is stopped before link_.Choose, so that the stop goes to the mount being tracked and
// not to the new one.
void TTelescopeControl::ChooseDevice(const QString& name) {
  if (Tracking()) StopTracking(std::string("стоп: другой телескоп"_cp));
  std::string error = link_.Choose(name.toStdString());
  // The site is sent only when the choice succeeded; otherwise the error of the choice is kept and
  // shown.
  if (error.empty()) error = link_.SendSite(state_.session.currentSite);
  if (!error.empty()) {
    std::cerr << Cp1251ToUtf8(error) << std::endl;
    ShowStatus(error);
    return;
  }
  ShowStatus(std::string("телескоп: "_cp) + MountStateText(link_.State()) + " (" + link_.Device() + ")");
}

// Runs once a second after a connection. It refreshes only the dialog's label, so the last message
// in the main window's status line, such as the reason of a stop, is not overwritten; only a
// flooding server is reported there.
void TTelescopeControl::WatchLink() {
  if (Tracking()) return;  // the tracker's own watchdog looks then
  if (!link_.ServerUp()) {
    linkTimer_.stop();
    return;
  }
  const MountState mount = link_.State();
  if (!mount.flooded) {
    // The dialog shows the link's true state between tracks (a stalled server is "не отвечает").
    if (!link_.Device().empty())
      dialog_->laStatus->setText(
          ScreenText(std::string("телескоп: "_cp) + MountStateText(mount) + " (" + link_.Device() + ")"));
    return;
  }
  link_.Disconnect();
  linkTimer_.stop();
  const std::string why("сервер INDI шлёт слишком много сообщений, связь разорвана"_cp);
  std::cerr << Cp1251ToUtf8(why) << std::endl;
  ShowStatus(why, true);
}

// Needs both the server and the device to be up. If either is missing it says so and opens the
// link dialog, and the caller gives up; the command has to be given again once the link is made.
bool TTelescopeControl::LinkReady() {
  const MountState mount = link_.State();
  if (mount.serverUp && mount.deviceUp) return true;
  ShowStatus(std::string("нет связи с телескопом"_cp));
  OpenLinkDialog();
  return false;
}

// Finds the satellite to track and passes it to TrackSatellite with the current site. The checks
// run before the chooser, so the user is not asked to pick a satellite that could not be tracked.
void TTelescopeControl::Track() {
  // The old track ends before the chooser opens, so the mount does not go on following the old
  // satellite meanwhile. If the choice is then cancelled, the old track is not resumed.
  if (Tracking()) StopTracking(std::string("стоп: новое сопровождение"_cp));
  if (!LinkReady()) return;
  if (state_.elements.ElementCount == 0) {
    ShowStatus(std::string("нет элементов"_cp));
    return;
  }
  std::optional<TElementSet> satellite;
  const Session& s = state_.session;
  // A chosen object of kind 'S' is taken without asking. Otherwise the chooser function is called
  // if one was given; with none, or with a cancelled choice, the command ends without a message.
  if (s.objectChosen && s.chosenKind == 'S')
    satellite = s.chosenSatellite;
  else if (chooseSatellite_)
    satellite = chooseSatellite_();
  if (!satellite) return;
  TrackSatellite(*satellite, s.currentSite);
}

// Gathers what the tracker needs, makes a new one and starts it. Each refusal returns before
// timer_ is started, so Tick runs on the timer only for a track that was accepted.
void TTelescopeControl::TrackSatellite(const TElementSet& satellite, const TSite& site) {
  if (Tracking()) StopTracking(std::string("стоп: новое сопровождение"_cp));
  if (!LinkReady()) return;
  PassLook look;
  look.ephemeris = &state_.ephemeris;
  look.site = site;
  look.satellite = satellite;
  look.theory = InitOrbitTheory(satellite);
  look.refract = false;
  // Read once and used for both the rehearsal clock and Start, so that both count from the same
  // instant.
  const long double now = clock();
  // Live mode tracks now: the rehearsal is for a moment of the program's other than the clock's.
  const TrackClock trackClock = dialog_->cbRehearse->isChecked() && !state_.session.liveMode
                                    ? TrackClock::RehearseAt(state_.session.currentMoment, now)
                                    : TrackClock{};
  tracker_ = std::make_unique<SatelliteTracker>(link_, look, dialog_->Limits(), trackClock);
  // An empty string means the track was accepted. A refusal is shown as a fault, with the line
  // taken from the tracker's own status.
  const std::string refusal = tracker_->Start(now);
  if (!refusal.empty()) {
    ShowStatus(tracker_->Status().Line(), true);
    return;
  }
  // The timer first fires a whole cycle after its start, so the first step is made here at once.
  Tick();
  timer_.start();
}

// One step of the track: moves the tracker on, shows its status, copies the mount's position to
// the session and passes the moment on. It does nothing until a first tracker has been made.
void TTelescopeControl::Tick() {
  if (!tracker_) return;
  const long double now = clock();
  const TrackStatus status = tracker_->Tick(now);
  // A stop counts as a fault only when the pass was not completed: a pass tracked to its end is
  // shown on green, one cut short on yellow.
  ShowStatus(status.Line(), status.phase == TrackPhase::Stopped && !status.completed);
  Session& s = state_.session;
  const MountReading reading = link_.State().reading;
  // mountRa and mountDec are copied even from an invalid reading, so they may be used only while
  // mountShown is true.
  s.mountShown = status.phase != TrackPhase::Stopped && reading.valid;
  s.mountRa = reading.ra;
  s.mountDec = reading.dec;
  if (status.phase == TrackPhase::Stopped) {
    timer_.stop();
    return;
  }
  // The moment handed on is read from the tracker's clock, not the computer's: in a rehearsal that
  // clock was set from the program's own moment.
  if (followMoment) followMoment(tracker_->Clock().Read(now));
}

// Ends a track for the given reason, and may also be called when none is running. The timer is
// stopped first and the mount's mark is withdrawn in both cases, since no further Tick will do it.
void TTelescopeControl::StopTracking(const std::string& reason) {
  timer_.stop();
  state_.session.mountShown = false;
  if (!Tracking()) {
    // Nothing tracked: the stop still stops whatever the mount is doing.
    if (link_.ServerUp() && !link_.Device().empty()) link_.Abort();
    ShowStatus(reason);
    return;
  }
  // The tracker stops the mount and returns its final status, whose line is shown without the
  // fault colour because the stop was asked for.
  ShowStatus(tracker_->Stop(clock(), reason).Line());
}

// Sees each event before the widget it is meant for; returning true keeps it from that widget.
// After the first Esc has stopped the track, Tracking() is false, so a second Esc reaches the
// window and has its usual effect there.
bool TTelescopeControl::eventFilter(QObject* watched, QEvent* event) {
  // While tracking, Esc stops the mount wherever it is pressed, and does nothing else: the chart keeps its
  // moment, field and chosen object, a results window stays open.
  if (event->type() == QEvent::KeyPress && Tracking() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    StopTracking(std::string("стоп: Esc"_cp));
    return true;
  }
  // A modal window blocks the main menu: it gets the menu's "стоп" (its shortcut) for as long as it is open.
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    // Show comes each time a window is opened, so the list of actions is checked to avoid adding
    // "стоп" again to a window that is reused.
    if (widget->isWindow() && widget->isModal() && widget != dialog_ && !widget->actions().contains(stop_))
      widget->addAction(stop_);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zen
