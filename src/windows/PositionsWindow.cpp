/*
 * Shows a text report in a modal dialog, with three radio buttons that pick the frame it is
 * written in, and saves it as text or as a picture. The constructor used fixes the mode: 'I'
 * reports on a positions input and an ephemeris, 'P' on one satellite's node crossings from a
 * given moment. Showing the dialog selects the first frame, and each newly checked button rewrites
 * the report. The lines last written are kept, so a text save matches the frame on screen.
 */
#include "windows/PositionsWindow.h"

#include <QFileDialog>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "text/Cp1251.h"
#include "windows/DialogKit.h"

namespace zen {

// The ephemeris is kept by pointer and read again at each change of frame, so it must outlive the
// dialog.
TfmPrtPos::TfmPrtPos(const PositionsInput& input, EphemerisState& ephemeris, QWidget* parent)
    : QDialog(parent), mode_('I'), input_(input), ephemeris_(&ephemeris) {
  Build();
}

TfmPrtPos::TfmPrtPos(const TElementSet& satellite, long double moment, QWidget* parent)
    : QDialog(parent), mode_('P'), satellite_(satellite), moment_(moment) {
  Build();
}

// Needs mode_ already set, since the captions are chosen by it.
void TfmPrtPos::Build() {
  const PositionsCaptions& captions = PositionsCaptionsOf(mode_);
  setWindowTitle(ScreenText(captions.window));
  setModal(true);
  meText = new QPlainTextEdit(this);
  meText->setObjectName("meText");
  meText->setReadOnly(true);
  meText->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font("Courier New", 10);
  font.setStyleHint(QFont::Monospace);
  meText->setFont(font);
  meText->installEventFilter(this);
  GroupFrame = new QGroupBox(ScreenText(captions.group), this);
  rbOne = new QRadioButton(ScreenText(captions.buttons[0]), GroupFrame);
  rbTwo = new QRadioButton(ScreenText(captions.buttons[1]), GroupFrame);
  rbTre = new QRadioButton(ScreenText(captions.buttons[2]), GroupFrame);
  auto* groupLayout = new QVBoxLayout(GroupFrame);
  for (QRadioButton* b : {rbOne, rbTwo, rbTre}) groupLayout->addWidget(b);
  ButSave = new QPushButton(ScreenText("сохранить"_cp), this);
  ButSave->setDefault(true);
  ButEsc = new QPushButton(ScreenText("отмена"_cp), this);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ButSave);
  buttons->addWidget(ButEsc);
  buttons->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(GroupFrame, 1);
  bottom->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(meText, 1);
  layout->addLayout(bottom);
  resize(760, 560);

  int frame = 0;
  // The lambda copies frame, so the buttons keep 0, 1 and 2 while the counter moves on. A switch
  // also toggles the old button off; testing checked leaves one report per switch.
  for (QRadioButton* b : {rbOne, rbTwo, rbTre}) {
    connect(b, &QRadioButton::toggled, this, [this, frame](bool checked) {
      if (checked) WriteReport(frame);
    });
    ++frame;
  }
  connect(ButSave, &QPushButton::clicked, this, &TfmPrtPos::Save);
  connect(ButEsc, &QPushButton::clicked, this, [this] {
    meText->hide();
    reject();
  });

  // resultsFolder is read when the question is asked, so a folder set after construction still
  // counts.
  askTextFileName = [this]() -> std::optional<std::string> {
    const QString name = QFileDialog::getSaveFileName(this, ScreenText("Сохранить результаты"_cp),
                                                      QString::fromStdString(resultsFolder), ResultsFileDialogFilter());
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
  };
  askPictureFileName = [this]() -> std::optional<std::string> { return AskPictureSaveName(this, resultsFolder); };
}

int TfmPrtPos::CheckedFrame() const {
  if (rbTwo->isChecked()) return 1;
  if (rbTre->isChecked()) return 2;
  return 0;
}

// Both the screen text and Save draw on lines_; newlines go only between lines, so three lines get
// two.
void TfmPrtPos::WriteReport(int frame) {
  meText->hide();
  if (mode_ == 'P') {
    lines_ = StateVectorReport(satellite_, crossings_, frame);
  } else {
    lines_ = PositionsReport(input_, *ephemeris_, frame);
  }
  QString text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += '\n';
    text += ScreenText(lines_[i]);
  }
  meText->setPlainText(text);
  meText->show();
}

void TfmPrtPos::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The crossings do not depend on the frame, so they are found once per showing, before the first
  // report reads them.
  if (mode_ == 'P') crossings_ = FindNodeCrossings(satellite_, moment_);
  // Checking the first button writes its report; when it is already checked the report is written here.
  if (rbOne->isChecked()) {
    WriteReport(0);
  } else {
    rbOne->setChecked(true);
  }
  // The key filter watches only meText, so its shortcuts need the focus there.
  meText->setFocus();
}

// saveMessage_ stays empty after a success or a cancel; only a failed write fills it.
void TfmPrtPos::Save() {
  saveMessage_.clear();
  if (!askTextFileName) return;
  const std::optional<std::string> name = askTextFileName();
  if (!name) return;
  if (!SaveReportReplacing(*name, lines_)) {
    // The file name is UTF-8, so the joined text is converted as a whole before ScreenText takes
    // it.
    saveMessage_ = Utf8ToCp1251("Ошибка ввода-вывода: " + *name);
    QMessageBox::warning(this, windowTitle(), ScreenText(saveMessage_));
  }
}

// Returning true keeps a handled key from the text box; other keys, such as those for scrolling,
// pass on.
bool TfmPrtPos::eventFilter(QObject* watched, QEvent* event) {
  if (watched == meText && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Save();
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      ButEsc->click();
      return true;
    }
    if (key->key() == Qt::Key_S && (key->modifiers() & Qt::ControlModifier)) {
      const QImage image = grab().toImage().convertToFormat(QImage::Format_RGB32);
      Canvas canvas(image.width(), image.height());
      {
        // The inner block ends the painter before the canvas is handed on for saving.
        QPainter painter(&canvas.Image());
        painter.drawImage(0, 0, image);
      }
      SaveWindowPicture(canvas, image.width(), image.height(), DialogPictureFrame(image.width(), image.height()),
                        askPictureFileName);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zen
