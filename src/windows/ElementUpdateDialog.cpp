/*
 * Downloads the checked element sources on a worker thread and shows the state of each in its own
 * bar. The sources, checks and bars vectors share one index. StartUpdate copies what the worker
 * needs; the worker reports back only through queued calls, so widgets are touched on the window's
 * thread alone. The last queued call joins the thread, enables the controls and emits
 * UpdateFinished. cancel_ is the one flag both threads use, and fileToLoad holds the result for
 * the caller.
 */
#include "windows/ElementUpdateDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "text/Cp1251.h"
#include "windows/DialogKit.h"

namespace zen {

namespace {
QString Plain(const std::string& ascii) { return QString::fromStdString(ascii); }
}  // namespace

TfmUpdEl::TfmUpdEl(const std::string& folder, const std::string& currentFile, QWidget* parent)
    : QDialog(parent), folder_(folder), currentFile_(currentFile) {
  setObjectName("fmUpdEl");
  setWindowTitle(ScreenText(std::string(" Обновить элементы"_cp)));
  std::vector<std::string> errors;
  sources = ReadSourcesFile(folder_, &errors);
  auto* layout = new QVBoxLayout(this);
  std::string caption = std::string("источники из "_cp) + kSourcesFile;
  // Each problem found while reading the sources goes on its own line under the caption, so the
  // user sees it in the dialog itself.
  for (const std::string& e : errors) {
    caption += '\n';
    caption += kSourcesFile;
    caption += ' ';
    caption += e;
  }
  LabelSources = new QLabel(ScreenText(caption), this);
  LabelSources->setObjectName("LabelSources");
  layout->addWidget(LabelSources);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    auto* row = new QHBoxLayout;
    auto* check = new QCheckBox(Plain(sources[i].name), this);
    check->setObjectName(Plain("cbSource" + std::to_string(i)));
    check->setToolTip(Plain(sources[i].url));
    check->setMinimumWidth(120);
    auto* bar = new QProgressBar(this);
    bar->setObjectName(Plain("pbSource" + std::to_string(i)));
    // The bar has two resting states, 0 for empty and 1 for full. The range 0 to 0, set during a
    // download, is Qt's busy indicator, as the total size is not used.
    bar->setRange(0, 1);
    bar->setValue(0);
    bar->setTextVisible(true);
    // The URL until the first download; a long one is cut (the whole of it is the check box's tool tip).
    const std::string& url = sources[i].url;
    // A URL of 49 characters or more is cut to 45 plus three dots, which makes 48.
    bar->setFormat(Plain(url.size() > 48 ? url.substr(0, 45) + "..." : url));
    bar->setMinimumWidth(420);
    row->addWidget(check);
    row->addWidget(bar, 1);
    layout->addLayout(row);
    checks.push_back(check);
    bars.push_back(bar);
  }
  // The sets of the file loaded now are checked, and the first source when the file is none of them.
  bool any = false;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    // Rebuilds the file name of the source: a "satcat" source named "x" gives "x.csv", while other
    // formats serve as the extension themselves.
    const std::string ext = sources[i].format == "satcat" ? "csv" : sources[i].format;
    const std::string file = sources[i].name + "." + ext;
    // currentFile_ may carry a folder, so only its end is compared. The length test comes first
    // because the subtraction below is unsigned and would wrap for a shorter path.
    const bool current = currentFile_.size() >= file.size() &&
                         currentFile_.compare(currentFile_.size() - file.size(), file.size(), file) == 0;
    checks[i]->setChecked(current);
    any = any || current;
  }
  if (!any && !checks.empty()) checks[0]->setChecked(true);
  auto* buttons = new QHBoxLayout;
  ButUpd = new QPushButton(ScreenText(std::string("обновить"_cp)), this);
  ButUpd->setObjectName("ButUpd");
  ButUpd->setToolTip(ScreenText(std::string("загрузить текущие элементы отмеченных источников"_cp)));
  ButEsc = new QPushButton(ScreenText(std::string("закрыть"_cp)), this);
  ButEsc->setObjectName("ButEsc");
  ButEsc->setToolTip(ScreenText(std::string("Esc: прервать загрузку или закрыть"_cp)));
  buttons->addWidget(ButUpd);
  buttons->addWidget(ButEsc);
  layout->addLayout(buttons);
  connect(ButUpd, &QPushButton::clicked, this, [this] { StartUpdate(); });
  connect(ButEsc, &QPushButton::clicked, this, [this] { reject(); });
}

// The worker uses this object, so it must have ended before the members go. Destroying a thread
// that is still joinable would also terminate the program. Setting cancel_ first shortens the
// wait.
TfmUpdEl::~TfmUpdEl() {
  cancel_ = true;
  Join();
}

// Does nothing for a thread that was not started or is already joined, so callers need not check.
void TfmUpdEl::Join() {
  if (worker_.joinable()) worker_.join();
}

void TfmUpdEl::StartUpdate() {
  if (Running()) return;
  // Assigning to worker_ while it is joinable would terminate the program.
  Join();
  finished_ = false;
  cancel_ = false;
  fileToLoad.clear();
  std::vector<int> chosen;
  for (std::size_t i = 0; i < sources.size(); ++i)
    if (checks[i]->isChecked()) chosen.push_back(static_cast<int>(i));
  // Leaves before any control is disabled, since without a worker nothing would enable them again.
  if (chosen.empty()) return;
  for (int i : chosen) {
    bars[static_cast<std::size_t>(i)]->setRange(0, 0);  // busy until the first bytes
    bars[static_cast<std::size_t>(i)]->setFormat(ScreenText(std::string("ожидание"_cp)));
  }
  ButUpd->setEnabled(false);
  for (QCheckBox* c : checks) c->setEnabled(false);
  QPointer<TfmUpdEl> self(this);
  // The lists, options and folder are copied, so the worker does not read members that the
  // window's thread may change meanwhile.
  const std::vector<ElementSource> list = sources;
  const UpdateOptions base = options;
  const std::string folder = folder_;
  worker_ = std::thread([this, self, list, base, folder, chosen] {
    for (int i : chosen) {
      UpdateOptions o = base;
      // Runs on the worker thread, so the bar is changed through a queued call. The result turns
      // false once cancel_ is set, which tells the download to stop.
      o.download.progress = [this, self, i](std::uint64_t bytes) {
        QMetaObject::invokeMethod(this, [self, i, bytes] {
          if (!self) return;
          QProgressBar* bar = self->bars[static_cast<std::size_t>(i)];
          bar->setRange(0, 0);
          bar->setFormat(QString::number(static_cast<qulonglong>(bytes)) + ScreenText(std::string(" байт"_cp)));
        }, Qt::QueuedConnection);
        return !cancel_.load();
      };
      SourceUpdate u;
      // After a cancel the remaining sources skip the download but still report, so each waiting
      // bar leaves its busy state.
      if (cancel_) {
        u.reason = "cancelled";
      } else {
        u = UpdateSource(list[static_cast<std::size_t>(i)], folder, o);
      }
      QMetaObject::invokeMethod(this, [self, i, u] {
        if (self) self->SourceDone(i, u);
      }, Qt::QueuedConnection);
    }
    // Queued calls to one object run in the order they were posted, so this one comes after every
    // SourceDone of the run.
    QMetaObject::invokeMethod(this, [self] {
      if (!self) return;
      self->finished_ = true;
      // This call is the last thing the worker posts, so the join waits only for the thread to
      // return. Afterwards Running() is false and a new update can start.
      self->Join();
      self->ButUpd->setEnabled(true);
      for (QCheckBox* c : self->checks) c->setEnabled(true);
      emit self->UpdateFinished();
      // Esc stopped the downloads: the dialog closes once they have.
      if (self->cancel_) self->QDialog::reject();
    }, Qt::QueuedConnection);
  });
}

void TfmUpdEl::SourceDone(int index, const SourceUpdate& u) {
  QProgressBar* bar = bars[static_cast<std::size_t>(index)];
  // Restoring the range 0 to 1 ends the busy animation; a failed source shows an empty bar, the
  // other outcomes a full one.
  bar->setRange(0, 1);
  bar->setValue(u.outcome == SourceUpdate::Outcome::kFailed ? 0 : 1);
  bar->setFormat(ScreenText(SourceUpdateScreenText(u)));
  bar->setToolTip(Plain(SourceUpdateLine(sources[static_cast<std::size_t>(index)], u)));
  // Only a file that was really replaced, and that holds elements and not magnitudes, is offered
  // for loading.
  if (u.outcome != SourceUpdate::Outcome::kUpdated || u.magnitudes) return;
  const bool isCurrent = u.file == currentFile_ || (!currentFile_.empty() && u.file.size() >= currentFile_.size() &&
                                                    u.file.compare(u.file.size() - currentFile_.size(),
                                                               currentFile_.size(), currentFile_) == 0);
  // The first updated file is kept until the current one turns up. If b, a and c are updated in
  // that order and a is loaded now, the result goes from b to a and stays there.
  if (fileToLoad.empty() || isCurrent) fileToLoad = u.file;
}

void TfmUpdEl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfmUpdEl::reject() {
  // Esc during a download stops it (the file at hand stays) and the dialog closes when the worker is done.
  if (Running()) {
    // The window stays open for now: the worker's last queued call sees cancel_ and closes it
    // through QDialog::reject. Closing at once would mean blocking here until the download stops.
    cancel_ = true;
    return;
  }
  Join();
  QDialog::reject();
}

}  // namespace zen
