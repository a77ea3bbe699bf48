#include "windows/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHelpEvent>
#include <QListWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <algorithm>

#include "chart/ChartFields.h"
#include "chart/ChartRedraw.h"
#include "ephemeris/PassPrediction.h"
#include "orbits/SatelliteVisibility.h"
#include "shell/ChosenObject.h"
#include "shell/FileChoice.h"
#include "shell/HelpPages.h"
#include "shell/SatelliteChoice.h"
#include "shell/SiteChooser.h"
#include "shell/StartUp.h"
#include "solarsystem/BodyPlace.h"
#include "stars/StarPlace.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "windows/DialogKit.h"
#include "windows/GlobeWindow.h"
#include "windows/HelpWindow.h"
#include "windows/LiveClock.h"
#include "windows/SatelliteChooser.h"
#include "windows/SkyDialogs.h"
#include "windows/TelescopeMenu.h"
#include "windows/TonightWindow.h"

namespace zen {
namespace {

// The window's initial client size before the minimum-size rule enlarges it.
constexpr int kInitialWidth = 213, kInitialHeight = 140;

// The hourglass of the long work: the wait cursor while a redraw runs.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Room for the QImage of a client area: a few pixels at least, so that a window shrunk to nothing still has a
// canvas to draw on.
int CanvasSide(int side) { return std::max(side, 1); }

}  // namespace

QFont MainWindowFont() {
  QFont font(QString::fromStdString(ResolveFontFamily("Courier New")));
  font.setPixelSize(11);
  font.setBold(true);
  return font;
}

TChartView::TChartView(TfmZen& owner) : QWidget(&owner), owner_(owner) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TChartView::paintEvent(QPaintEvent*) { owner_.ClientPainted(*this); }
void TChartView::resizeEvent(QResizeEvent*) { owner_.ClientResized(); }
void TChartView::mousePressEvent(QMouseEvent* e) {
  owner_.MouseDown(e->position().toPoint().x(), e->position().toPoint().y(), e->button(), e->modifiers());
}
void TChartView::mouseMoveEvent(QMouseEvent* e) {
  owner_.MouseMove(e->position().toPoint().x(), e->position().toPoint().y(), e->modifiers());
}
void TChartView::mouseReleaseEvent(QMouseEvent* e) {
  owner_.MouseUp(e->position().toPoint().x(), e->position().toPoint().y(), e->button(), e->modifiers());
}

TfmZen::TfmZen(ProgramState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
  setObjectName("fmZen");
  setWindowTitle("Zenivard");
  setFont(MainWindowFont());
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0, 128, 0));
  setPalette(palette);
  setFocusPolicy(Qt::StrongFocus);
  view_ = new TChartView(*this);
  setCentralWidget(view_);
  fmSelEph_ = std::make_unique<TfmSelEph>(this);
  fmSatEph_ = std::make_unique<TfmSatEph>(this);
  fmSatEph_->track = [this](const TElementSet& satellite, const TSite& site) { TrackSatellite(satellite, site); };
  fmSatEph_->stopTracking = [this] { StopTelescope(); };
  // The object information box: lime, "Courier New" bold, rows 14 pixels high; hidden until an object is near.
  BoxInform = new QListWidget(view_);
  BoxInform->setObjectName("BoxInform");
  BoxInform->setFont(MainWindowFont());
  BoxInform->setStyleSheet("QListWidget { background: #00ff00; color: black; border: 1px solid black; }"
                           "QListWidget::item { height: 14px; }");
  BoxInform->setFocusPolicy(Qt::NoFocus);
  BoxInform->setAttribute(Qt::WA_TransparentForMouseEvents);
  BoxInform->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  BoxInform->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  BoxInform->hide();
  BuildMenus();
  dialogs_ = std::make_unique<SkyDialogs>(this, state_.session);
  // Activating the help window disarms the Ctrl press of the rubber band.
  dialogs_->OnHelpActivated([this] { chartView_.ctrlPressArmed = false; });
  SetHelpPages(dialogs_->fmHelZen->pages, state_.session.viewState);
  StartGlobe();
  WireEphemerisChoosers();
  // Every save dialog given no folder of its own opens in the results folder of the moment (until the window goes).
  saveFolder_ = std::make_unique<SaveFolderRegistration>([this] { return Cp1251ToUtf8(state_.session.resultsFolder); });
  askPictureFileName = [this]() -> std::optional<std::string> { return AskPictureSaveName(this, {}, false); };
  telescope_ = new TTelescopeControl(*this, state_, [this] { return ChooseSatellite(); });
  // The first size, centred on the screen, then the minimum-size rule, which enlarges it at once.
  resize(kInitialWidth, kInitialHeight + menuBar()->sizeHint().height());
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  // While "вести" runs the chart shows the tracker's moment (the clock, or the rehearsal's), unless live mode
  // already sets it from the clock.
  telescope_->followMoment = [this](long double moment) {
    if (state_.session.liveMode) return;
    state_.session.currentMoment = moment;
    RecomputeMoment(state_);
    RedrawAtMoment();
  };
  live_ = new TLiveClock(*this, state_, [this] { RedrawAtMoment(); });
  ApplyMinimumSize();
}

void TfmZen::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (chartView_.closing) return;
  // Where no window manager holds the minimum, the window system may make the window smaller than it: the size is
  // mended once this resize has run its course (a resize inside it would be undone).
  const QSize least = LeastClientSize();
  if (width() < least.width() || height() - BarsHeight() < least.height())
    QMetaObject::invokeMethod(this, [this] { ApplyMinimumSize(); }, Qt::QueuedConnection);
}

TfmZen::~TfmZen() = default;

void TfmZen::WireEphemerisChoosers() {
  TfmSelEph& dialog = *fmSelEph_;
  dialog.chooseSite = [this]() -> std::optional<TSite> {
    const std::optional<std::int16_t> number = ChooseSite();
    if (!number || *number < 1 || *number > state_.session.siteList.SiteCount) return std::nullopt;
    return state_.session.siteList[*number];
  };
  dialog.chooseObservedObject = [this]() -> std::optional<ObservedChoice> {
    return ChartObjectChoice(std::string("Небесные тела."_cp));
  };
  dialog.chooseSatellite = [this]() -> std::optional<TElementSet> {
    // The chart's list holds one entry per element set once the sky was drawn; before that (the globe opened
    // first, or no drawing yet) the element-set chooser stands in for it.
    const ChartObjectList& objects = state_.session.chartObjects;
    if (objects.firstSatelliteObject < 1 || objects.firstSatelliteObject > objects.objectCount)
      return ChooseSatellite();
    // Satellites only, the dialog's own satellite preselected.
    const int number = dialogs_->fmSelSat->ChooseChartSatellite(
        std::string("Спутник Земли."_cp), state_.session.chartObjects, state_.elements,
        fmSelEph_->Request().satellite.CatalogueNumber);
    const std::optional<ObservedChoice> choice = ChartObjectOf(number);
    if (!choice || choice->kind != 'S') return std::nullopt;
    return choice->satellite;
  };
  dialog.showMessage = [this](const std::string& text) { ShowMessage(text); };
  dialog.savePicture = [this](QWidget* window) { SaveDialogPicture(window); };
}

void TfmZen::SaveDialogPicture(QWidget* window) {
  if (zen::SaveDialogPicture(window, PictureFileDialog(window)) == PictureSaveResult::Failed)
    ShowMessage(std::string("рисунок не сохранён"_cp));
}

std::optional<ObservedChoice> TfmZen::ChartObjectChoice(const std::string& title) {
  return ChartObjectOf(dialogs_->fmSelSat->ChooseChartObject(title, state_.session.chartObjects, state_.elements));
}

std::optional<ObservedChoice> TfmZen::ChartObjectOf(int number) {
  ChartObjectList& objects = state_.session.chartObjects;
  if (number < 1 || number > objects.objectCount) return std::nullopt;
  const ChartObject& object = objects.objects[static_cast<std::size_t>(number - 1)];
  ObservedChoice choice;
  choice.kind = object.kind;
  choice.name = object.name;
  if (object.kind == 'P') {
    choice.body = object.number;
  } else if (object.kind == 'S') {
    if (object.number < 1 || object.number > state_.elements.ElementCount) return std::nullopt;
    choice.satellite = ElementAt(state_.elements, object.number);
    choice.name = choice.satellite.Name;
  }
  return choice;
}

void TfmZen::ShowPositions(char mode) { ShowPositionsWindow(state_, mode, this); }

void TfmZen::RunEphemerisDialogs() {
  Session& s = state_.session;
  const char mode = s.ephemerisMode;
  // A pass list needs a satellite: with none chosen and no element set read there is nothing to compute for.
  const bool satelliteKnown = s.viewState == 'L' || (s.objectChosen && s.chosenKind == 'S') ||
                              state_.elements.ElementCount > 0;
  if (mode == 'P' && !satelliteKnown) {
    ShowMessage(std::string("нет элементов"_cp));
    return;
  }
  TfmSelEph& dialog = *fmSelEph_;
  PrepareResultsWindow();
  dialog.Prepare(mode, s.currentSite);
  SelEphContext context;
  context.viewState = s.viewState;
  context.currentMoment = s.currentMoment;
  context.fieldHalfHeight = s.chart.fieldHalfHeight;
  context.lookSatellite = &s.lookSatellite;
  context.objectChosen = s.objectChosen;
  context.chosenKind = s.chosenKind;
  context.chosenSatellite = &s.chosenSatellite;
  context.elements = &state_.elements;
  dialog.SetContext(context);
  auto compute = [this, mode](TfmSatEph& window, const EphemerisRequest& request) {
    if (mode == 'P') {
      window.ComputeSite(MakePassLook(&state_.ephemeris, request, state_.session.refractionOn,
                                      state_.session.viewState),
                         request);
    } else {
      ComputeViewEphemeris(state_, window, request, fmSelEph_->Observed());
    }
  };
  std::function<void(TfmSatEph&)> show;
  if (!showResultsWindows) show = [](TfmSatEph&) {};
  RunEphemerisDialogLoop(dialog, *fmSatEph_, compute, {}, show);
}

void TfmZen::PrepareResultsWindow() {
  TfmSatEph& window = *fmSatEph_;
  window.resultsFolder = state_.session.resultsFolder;
  window.showMessage = [this](const std::string& text) { ShowMessage(text); };
  window.savePicture = [this](QWidget* shown) { SaveDialogPicture(shown); };
}

void TfmZen::TrackSatellite(const TElementSet& satellite, const TSite& site) {
  telescope_->TrackSatellite(satellite, site);
}

void TfmZen::StopTelescope() { telescope_->StopTracking(std::string("стоп: остановлено пользователем"_cp)); }

void TfmZen::ShowFieldObjects(const ChosenField& field) {
  PrepareResultsWindow();
  ComputeFieldObjects(state_, chartView_, *fmSatEph_, field);
  if (showResultsWindows) fmSatEph_->exec();
}

void TfmZen::ListFieldObjects(const PixelRect& field) {
  const ChosenField chosen = DefaultField(state_.session, canvas_, field);
  view_->update();
  ShowFieldObjects(chosen);
}

void TfmZen::BuildMenus() {
  MainMenus& menus = state_.menus;
  std::map<std::string, QMenu*> submenus;
  popupMenuS_ = new QMenu(this);
  popupMenuS_->setObjectName("PopupMenuS");
  popupMenuS_->setToolTipsVisible(true);
  submenus["PopupMenuS"] = popupMenuS_;
  for (const MenuItem& item : menus.items) {
    QMenu* parent = item.parent == "MenuEph" ? nullptr : submenus[item.parent];
    if (item.parent != "MenuEph" && !parent) continue;
    QAction* action = nullptr;
    if (item.action == MenuItem::Submenu) {
      QMenu* menu = parent ? parent->addMenu(ScreenText(item.caption)) : menuBar()->addMenu(ScreenText(item.caption));
      menu->setObjectName(QString::fromStdString(item.name));
      menu->setToolTipsVisible(true);
      submenus[item.name] = menu;
      action = menu->menuAction();
    } else if (item.action == MenuItem::Separator) {
      action = parent->addSeparator();
    } else {
      action = parent ? parent->addAction(ScreenText(item.caption)) : menuBar()->addAction(ScreenText(item.caption));
      const std::string name = item.name;
      connect(action, &QAction::triggered, this, [this, name] { PickMenuItem(name); });
    }
    action->setObjectName(QString::fromStdString(item.name));
    if (!item.hint.empty()) action->setToolTip(ScreenText(item.hint));
    actions_[item.name] = action;
  }
  menuBar()->installEventFilter(this);
  MenusChanged();
}

bool TfmZen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == menuBar() && event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QAction* action = menuBar()->actionAt(help->pos());
    if (action && !action->toolTip().isEmpty() && action->toolTip() != action->text())
      QToolTip::showText(help->globalPos(), action->toolTip(), menuBar());
    else
      QToolTip::hideText();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

QAction* TfmZen::MenuAction(const std::string& name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

std::optional<ListChoice> TfmZen::ChooseTimeStep(std::int16_t) {
  Session& s = state_.session;
  if (!zen::ChooseTimeStep(*dialogs_, s)) return std::nullopt;
  return ListChoice{s.timeStepIndex, s.timeStep};
}

std::optional<ListChoice> TfmZen::ChooseFieldSize(std::int16_t) {
  Session& s = state_.session;
  if (!zen::ChooseFieldSize(*dialogs_, s)) return std::nullopt;
  return ListChoice{s.fieldIndex, s.chart.fieldHalfHeight};
}

std::optional<std::int32_t> TfmZen::ChooseChartObject() {
  const int number = zen::ChooseChartObject(*dialogs_, state_.session.chartObjects, state_.elements);
  if (number < 1) return std::nullopt;
  return number;
}

std::optional<TElementSet> TfmZen::ChooseSatellite() {
  return zen::ChooseSatellite(dialogs_->host, state_.session, state_.elements);
}

std::optional<std::string> TfmZen::ChooseElementFile() {
  const FileChooserResult answer = zen::ChooseElementFile(dialogs_->host, state_.session);
  if (!answer.accepted) return std::nullopt;
  return answer.chosenFile;
}

std::optional<std::string> TfmZen::UpdateElements(const std::string& currentFile) {
  return dialogs_->host.ShowElementUpdate(currentFile);
}

std::optional<std::string> TfmZen::ChooseCatalogueFile() {
  const FileChooserResult answer =
      zen::ChooseCatalogueFile(dialogs_->host, state_.session, state_.catalogue.deepCatalogueOpen);
  if (!answer.accepted) return std::nullopt;
  return answer.chosenFile;
}

std::optional<long double> TfmZen::ChooseDate(long double current) {
  const EphemerisState& e = state_.ephemeris;
  // The dialog keeps a day inside the span it is given: the planetary file's, or the span of the date texts.
  const long double start = e.ephemerisAvailable ? e.startDate : EarliestMoment(e) - 1;
  const long double end = e.ephemerisAvailable ? e.endDate : LatestMoment(e) + 1;
  return zen::ChooseDate(this, current, start, end);
}

std::optional<std::int16_t> TfmZen::ChooseSite() {
  const SiteChoice choice = zen::ChooseSite(dialogs_->host, state_.session);
  if (!choice.accepted) return std::nullopt;
  return static_cast<std::int16_t>(choice.number);
}

FolderChoice TfmZen::ChooseFolder(const std::string& title, const std::string& mask, const std::string& folder) {
  const FolderChooserResult answer = dialogs_->host.ShowFolderChooser({title, mask, folder});
  if (!answer.accepted) return {FolderChoice::Cancelled, {}};
  return {FolderChoice::Chosen, answer.chosenFolder};
}

void TfmZen::ShowHelp() { zen::ShowHelp(*dialogs_); }

void TfmZen::MenusChanged() {
  // Every change of view comes here: the help window starts at the first page of the view's run.
  if (dialogs_) SetHelpPages(dialogs_->fmHelZen->pages, state_.session.viewState);
  for (const MenuItem& item : state_.menus.items) {
    QAction* action = MenuAction(item.name);
    if (!action || item.action == MenuItem::Separator) continue;
    action->setText(ScreenText(item.caption));
    action->setEnabled(item.enabled);
    action->setVisible(item.visible);
  }
}

void TfmZen::PickMenuItem(const std::string& name) {
  if (name == "MenuEphVis") {
    const MenuItem* item = state_.menus.Find(name);
    if (item && item->enabled && item->visible) ShowVisiblePasses(state_, *this, this, showResultsWindows);
    return;
  }
  ActivateMenuItem(state_, *this, name);
}

int TfmZen::ClientWidth() const { return view_->width(); }
int TfmZen::ClientHeight() const { return view_->height(); }

int TfmZen::BarsHeight() const {
  // The status bar, once a line of the live clock, the telescope or a moved moment has made it, is shown below.
  const QStatusBar* status = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
  return menuBar()->sizeHint().height() + (status != nullptr && status->isVisible() ? status->sizeHint().height() : 0);
}

QSize TfmZen::LeastClientSize() const {
  Canvas probe(1, 1);
  probe.SetFont(ChartFont());
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  ChartLayout minimum;
  const WindowBounds none{0, 0, 0, 0};
  const WindowBounds least = zen::ApplyMinimumSize(probe, minimum, none, available.width(), available.height());
  return {least.width, least.height};
}

void TfmZen::ApplyMinimumSize() {
  const QSize least = LeastClientSize();
  // The client as the window's size gives it, taken before the minimum is set (which enlarges the view at once,
  // and the view may already stand out of a window the window system made smaller).
  const int menuHeight = BarsHeight();
  const QSize client(std::min(width(), view_->width()), std::min(height() - menuHeight, view_->height()));
  view_->setMinimumSize(least);
  if (client.width() >= least.width() && client.height() >= least.height()) return;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // Too small (at start-up, or made so where no window manager holds the minimum): each side too short is
  // enlarged and the window moved towards the lower right corner of the screen, as the minimum-size rule says.
  // The rule's 20 and 30 pixels are kept between the window's outer edges and the screen's right and bottom.
  const QRect frame = frameGeometry();
  const int width = std::max(client.width(), least.width()), height = std::max(client.height(), least.height());
  // The window manager's frame round the window, and the menu bar above the client.
  const int outerWidth = width + frame.width() - this->width();
  const int outerHeight = height + menuHeight + frame.height() - this->height();
  const QPoint place(client.width() < least.width() ? available.right() + 1 - outerWidth - 20 : frame.left(),
                     client.height() < least.height() ? available.bottom() + 1 - outerHeight - 30 : frame.top());
  resize(width, height + menuHeight);
  move(place);
}

ChartSources TfmZen::Sources() { return {state_.catalogue, state_.ephemeris, state_.elements}; }

bool TfmZen::PrepareCanvas() {
  if (chartView_.closing) return false;
  const int w = CanvasSide(ClientWidth()), h = CanvasSide(ClientHeight());
  if (canvas_.Width() != w || canvas_.Height() != h) canvas_ = Canvas(w, h, clGreen);
  // The font scale follows the client's width (the minimum-size rule of the layout).
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  zen::ApplyMinimumSize(canvas_, chartView_.layout, {0, 0, w, h}, available.width(), available.height());
  return true;
}

void TfmZen::RedrawChart(ChartRedrawKind kind) {
  if (!PrepareCanvas()) return;
  const WaitCursor wait;
  Session& s = state_.session;
  ChartSources sources = Sources();
  const long double asked = s.currentMoment;
  if (chartView_.objectBox.boxVisible) {
    HideInfo(chartView_);
    ForgetHoveredObject(s);
  }
  // The model first (the chosen object followed, the chart object list), then the drawing of it.
  if (kind == ChartRedrawKind::Whole) {
    const ChartScale scale = LayOutChart(canvas_, chartView_);
    PrepareRedraw(s, sources, &scale);
  } else {
    PrepareRedraw(s, sources, nullptr);
  }
  DrawChart(canvas_, chartView_, s, sources, kind);
  NoteMomentShift(asked);
  ShowObjectBox();
  view_->update();
}

void TfmZen::FullRedraw() { RedrawChart(ChartRedrawKind::Whole); }

void TfmZen::ChartRedraw() { RedrawChart(ChartRedrawKind::Moment); }

QString TfmZen::MomentNote() const { return momentNote_ != nullptr ? momentNote_->text() : QString(); }

void TfmZen::NoteMomentShift(long double asked) {
  const Session& s = state_.session;
  const bool shifted = s.objectChosen && s.currentMoment != asked;
  if (!shifted && momentNote_ == nullptr) return;
  if (momentNote_ == nullptr) {
    momentNote_ = new QLabel(this);
    momentNote_->setObjectName("laMomentNote");
    statusBar()->addWidget(momentNote_);
    statusBar()->show();
  }
  // Following the chosen object moved the moment asked for to the object's rise: said until the next redraw.
  momentNote_->setText(shifted ? ScreenText(std::string("момент сдвинут к восходу объекта: "_cp) +
                                            DateTimeText(s.currentMoment))
                               : QString());
  momentNote_->setVisible(shifted);
}

void TfmZen::RedrawAtMoment() {
  if (state_.session.viewState == 'W') {
    GlobeRedraw();
    return;
  }
  FullRedraw();
  RefreshCursorReadout();
}

void TfmZen::LiveModeChanged(const std::string& why) { live_->Changed(why); }

void TfmZen::ResizeRedraw() {
  if (state_.session.viewState == 'W') {
    GlobeResizeRedraw();
    return;
  }
  if (!PrepareCanvas()) return;
  const WaitCursor wait;
  Session& s = state_.session;
  ChartSources sources = Sources();
  PrepareResizeRedraw(s, sources, LayOutChart(canvas_, chartView_));
  DrawChart(canvas_, chartView_, s, sources, ChartRedrawKind::Resize);
  ShowObjectBox();
  view_->update();
}

void TfmZen::LoadChosenObject(ProgramState& state) {
  if (!zen::LoadChosenObject(state.session, state.catalogue, state.elements)) ClearChosenObject(state.session);
}

bool TfmZen::FollowChosenObject(ProgramState& state) {
  // Whether the chosen body or satellite can be brought onto the chart; the redraw that follows moves it there.
  Session& s = state.session;
  FrameState frames = s.frames;
  const bool look = s.viewState == 'L';
  LookObserver observer;
  if (look) observer = LookObserverAt(s.lookSatellite, s.currentMoment);
  switch (s.chosenKind) {
    case 'S': {
      SatelliteChartCentre c{s.currentMoment, s.chart.centreAzimuth, s.chart.centreElevation};
      return CentreOnSatellite(frames, s.chosenSatellite, s.currentSite, s.viewState, s.refractionOn,
                               s.chart.fieldHalfHeight, c, look ? &observer : nullptr);
    }
    case 'P': {
      ChartMomentAndCentre c{s.currentMoment, s.chart.centreAzimuth, s.chart.centreElevation};
      const bool found = CentreOnBody(state.ephemeris, frames, s.currentSite, s.chosenBody, s.viewState,
                                      s.refractionOn, s.chart.fieldHalfHeight, c, look ? &observer : nullptr);
      // The search moved the planetary record; the redraw loads the one of the moment again.
      return found;
    }
    default:
      return true;
  }
}

void TfmZen::ShowObjectBox() {
  const ObjectBox& box = chartView_.objectBox;
  if (!box.boxVisible || box.lines.empty()) {
    BoxInform->hide();
    return;
  }
  BoxInform->clear();
  for (const std::string& line : box.lines) BoxInform->addItem(ScreenText(line));
  BoxInform->setGeometry(box.rect.left, box.rect.top, std::max(box.rect.Width(), 1), std::max(box.rect.Height(), 1));
  BoxInform->show();
}

void TfmZen::RefreshCursorReadout() {
  MouseMove(chartView_.lastMouseX, chartView_.lastMouseY, Qt::NoModifier);
}

void TfmZen::ShowMessage(const std::string& text) {
  lastMessage = text;
  if (showMessageBoxes) QMessageBox::information(this, "Zenivard", ScreenText(text));
}

void TfmZen::CloseMainWindow() { close(); }

void TfmZen::SaveWindowPicture() {
  const int w = ClientWidth(), h = ClientHeight();
  const PictureSaveResult result =
      zen::SaveWindowPicture(canvas_, w, h, MainWindowPictureFrame(w, h), askPictureFileName);
  if (result == PictureSaveResult::Failed) ShowMessage(std::string("рисунок не сохранён"_cp));
}

void TfmZen::ClientResized() {
  if (chartView_.closing) return;
  ResizeRedraw();
}

void TfmZen::ClientPainted(QWidget& view) {
  QPainter painter(&view);
  // The canvas keeps the last drawing, so a paint only shows it again; nothing is shown once closing.
  if (chartView_.skipFirstPaint) chartView_.skipFirstPaint = false;
  if (chartView_.closing || canvas_.Image().isNull()) {
    painter.fillRect(view.rect(), QColor(0, 128, 0));
    return;
  }
  painter.drawImage(0, 0, canvas_.Image());
}

void TfmZen::MouseDown(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  Session& s = state_.session;
  if (!(modifiers & Qt::ControlModifier)) {
    chartView_.ctrlPressArmed = true;
    return;
  }
  // The band of a field listing, in the sky and the view from a satellite; a press with the right button also
  // held is not for the band.
  if (button != Qt::LeftButton || (QApplication::mouseButtons() & Qt::RightButton)) return;
  if (s.viewState != 'S' && s.viewState != 'L') return;
  if (chartView_.ctrlPressArmed) band_.Down(chartView_, s, x, y);
  chartView_.ctrlPressArmed = true;
}

void TfmZen::MouseMove(int x, int y, Qt::KeyboardModifiers modifiers) {
  Session& s = state_.session;
  if ((modifiers & Qt::ControlModifier) || chartView_.bandActive) {
    if (!chartView_.closing && band_.Move(chartView_, s, canvas_, x, y)) view_->update();
    return;
  }
  if (chartView_.closing) return;
  if (x != chartView_.lastMouseX && y != chartView_.lastMouseY) {
    chartView_.lastMouseX = x;
    chartView_.lastMouseY = y;
  }
  if (s.viewState == 'S' || s.viewState == 'L') {
    // The readout follows the cursor itself: the stored position moves only when both coordinates change, so a
    // purely horizontal or vertical move would otherwise leave the readout behind.
    const bool cross = CursorReadout(canvas_, chartView_, s, x, y);
    view_->setCursor(cross ? Qt::CrossCursor : Qt::ArrowCursor);
    if (StrictlyInside(chartView_.layout.chartArea, x, y)) {
      ChartSources sources = Sources();
      s.chosenIndex = ChartInfoAt(chartView_, s, sources, x, y);
    } else {
      chartView_.objectBox.boxVisible = false;
    }
    ShowObjectBox();
    view_->update();
  } else if (s.viewState == 'W') {
    GlobeMouseMove(x, y);
  }
  const HintChange hint = HoverFields(chartView_.fields, chartView_.layout, x, y);
  if (hint.action == HintChange::Show) {
    lastHint = ScreenText(hint.text);
    if (showHints) QToolTip::showText(view_->mapToGlobal(QPoint(x, y)), lastHint, view_);
  } else if (hint.action == HintChange::Hide) {
    lastHint.clear();
    QToolTip::hideText();
  }
}

void TfmZen::MouseUp(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  Session& s = state_.session;
  if ((modifiers & Qt::ControlModifier) || chartView_.bandActive) {
    if (button != Qt::LeftButton || !chartView_.bandActive) return;
    const std::optional<ChosenField> field = band_.Up(chartView_, s, canvas_);
    view_->update();
    if (field) ShowFieldObjects(*field);
    return;
  }
  if (button == Qt::LeftButton && (StrictlyInside(chartView_.layout.headerBand, x, y) ||
                                   StrictlyInside(chartView_.layout.footerBand, x, y))) {
    const char letter = ClickedFieldLetter(chartView_.fields, chartView_.layout, x, y);
    if (letter != 0) DispatchCommand(state_, *this, letter);
    return;
  }
  if (!StrictlyInside(chartView_.layout.chartArea, x, y)) return;
  if (button == Qt::RightButton) {
    // Right-aligned right of the chart centre, so that the menu stays over the chart.
    lastPopupRightAligned = x > s.chart.centreX;
    QPoint at = view_->mapToGlobal(QPoint(x, y));
    if (lastPopupRightAligned) at.rx() -= popupMenuS_->sizeHint().width();
    lastPopupPoint = at;
    if (openPopupMenus) popupMenuS_->popup(at);
  } else if (button == Qt::LeftButton && s.viewState == 'W') {
    GlobePick(x, y);
  } else if (button == Qt::LeftButton) {
    ChartLeftClick(state_, *this, x, y);
  }
}

void TfmZen::KeyPress(char ch) {
  if (chartView_.bandActive) return;
  DispatchCommand(state_, *this, ch);
}

void TfmZen::keyPressEvent(QKeyEvent* event) {
  if (chartView_.bandActive) return;
  const Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier |
                                                                 Qt::ShiftModifier | Qt::MetaModifier);
  if (event->key() == Qt::Key_F1) {
    KeyPress('H');
    return;
  }
  if (event->key() == Qt::Key_S && modifiers == Qt::ControlModifier) {
    SaveWindowPicture();
    return;
  }
  if (event->key() == Qt::Key_X && modifiers == Qt::AltModifier) {
    close();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    KeyPress(27);
    return;
  }
  const QString text = event->text();
  if (text.isEmpty() || (modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  const std::string bytes = Utf8ToCp1251(text.toStdString());
  if (!bytes.empty()) KeyPress(bytes[0]);
}

void TfmZen::closeEvent(QCloseEvent* event) {
  chartView_.closing = true;
  ShutDownProgram(state_);
  event->accept();
}

}  // namespace zen
