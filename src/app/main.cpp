// The program body: the application titled "Zenivard", the start-up, the main window and the message loop.
//
//   zenivard [--data DIR] [--moment MOMENT] [--live] [--screenshot FILE.png] | --help | --version
//
// --data makes DIR the current folder first (the program runs in its data folder); without it the program runs
// in the current folder when that holds its data, else in the user's data folder, and finds each data file in the
// data folders (src/base/DataFolders.h); --moment starts at MOMENT
// (a Julian date, YYYY-MM-DD[THH:MM[:SS]] UTC with an optional Z or +HH:MM offset, or "now") instead of the computer clock; --live starts in live
// mode (the moment follows the computer clock, as the "R" key turns on); --screenshot saves a
// picture of the whole window once it is drawn and ends the program (for machines without a screen).
#include <xcb/xcb.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/DataFolders.h"
#include "chart/Canvas.h"
#include "download/ElementSources.h"
#include "shell/DataFiles.h"
#include "shell/StartUp.h"
#include "text/Cp1251.h"
#include "time/MomentText.h"
#include "windows/DialogKit.h"
#include "windows/MainWindow.h"

namespace {

struct ProgramOptions {
  std::optional<std::string> dataFolder;
  std::optional<long double> moment;
  std::optional<std::string> screenshot;
  bool live = false;
};

// Exit status for bad command-line input, as zenivard-cli's.
constexpr int kExitUsage = 2;

[[noreturn]] void Usage(const std::string& message) {
  std::fprintf(stderr, "zenivard: %s\n", message.c_str());
  std::exit(kExitUsage);
}

ProgramOptions ParseOptions(int argc, char** argv) {
  ProgramOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool hasValue = false;
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    auto next = [&]() -> std::string {
      if (hasValue) return value;
      if (i + 1 >= argc) Usage("option " + arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--data" || arg == "--data-folder") {
      options.dataFolder = next();
    } else if (arg == "--moment") {
      try {
        options.moment = zen::ParseMomentText(next());
      } catch (const zen::MomentTextError& e) {
        Usage(e.what());
      }
    } else if (arg == "--live") {
      options.live = true;
    } else if (arg == "--screenshot") {
      // Named from the folder the program was started in, before it moves to its data folder.
      std::error_code error;
      const std::filesystem::path file = next();
      const std::filesystem::path absolute = std::filesystem::absolute(file, error);
      options.screenshot = (error ? file : absolute).string();
    } else if (arg.rfind("-", 0) == 0) {
      // Options of Qt itself (-platform, -style, ...) were taken out by QApplication already.
      Usage("unknown option '" + arg + "'");
    } else {
      Usage("unexpected argument '" + arg + "'");
    }
  }
  return options;
}

constexpr const char* kUsage =
    "Usage: zenivard [--data DIR] [--moment MOMENT] [--live] [--screenshot FILE.png]\n"
    "       zenivard --help | --version\n"
    "\n"
    "Zenivard plans optical observations of artificial Earth satellites: the sky\n"
    "chart over a site with the stars, the Sun, the Moon, the planets and the\n"
    "satellites, passes and target designations, the view from a satellite and\n"
    "the globe. Its windows are in Russian; F1 opens the help pages.\n"
    "\n"
    "Options:\n"
    "  --data DIR           run in the data folder DIR (also --data-folder DIR);\n"
    "                       default: the current folder when it holds the star\n"
    "                       list onlybrs.dat, else the user's data folder\n"
    "                       ($XDG_DATA_HOME/zenivard); each data file is taken from\n"
    "                       the first of DIR, $ZENIVARD_DATA, the user's folder,\n"
    "                       the installed share/zenivard and data/ that holds it\n"
    "  --moment MOMENT      start at MOMENT (UTC): 2018-01-10T18:00, 2018-01-10,\n"
    "                       a Julian date or now; default: the computer clock\n"
    "  --live               live mode: the moment follows the computer clock (key R)\n"
    "  --screenshot FILE    save a picture of the window (PNG, or BMP for .bmp)\n"
    "                       once it is drawn, and end\n"
    "  --help               this text\n"
    "  --version            the program's version\n"
    "\n"
    "Examples:\n"
    "  zenivard --moment 2018-01-10T18:00\n"
    "\n"
    "  xvfb-run -a zenivard --moment 2018-01-10T18:00 --screenshot /tmp/sky.png\n";

// --help and --version are answered before anything else, so that they need no display.
void AnswerHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(std::fflush(stdout) == 0 ? 0 : 1);
    }
    if (arg == "--version") {
      std::printf("zenivard %s\n", ZENIVARD_VERSION);
      std::exit(std::fflush(stdout) == 0 ? 0 : 1);
    }
  }
}

// Whether Qt will find a screen to open the window on. Without one its default platform aborts the process with
// its own messages; the check is made first, so that the user is told in one line what to do instead. Empty when
// the window can open, else that line.
std::string DisplayProblem(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A platform named on the command line: Qt's to judge.
    if (arg == "-platform" || arg == "--platform" || arg.rfind("-platform=", 0) == 0) return "";
  }
  const std::string platform = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
  if (!platform.empty() && platform.rfind("xcb", 0) != 0) return "";
  const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
  if (!x11 && platform.empty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return "";
  std::string command = std::string("xvfb-run -a ") + argv[0];
  for (int i = 1; i < argc; ++i) command += std::string(" ") + argv[i];
  if (!x11)
    return "no display (DISPLAY is not set); run it under a virtual one: " + command +
           " [--screenshot FILE.png for a picture of the window]";
  // The X server named must answer: a dead one would make Qt abort with its own messages.
  const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool answers = connection && xcb_connection_has_error(connection) == 0;
  if (connection) xcb_disconnect(connection);
  if (answers) return "";
  return "cannot open the display '" + display + "' (no X server answers there); run it under a virtual one: " +
         command;
}

// Without --data: the current folder when it holds the program's data (as the program always ran), else the
// user's data folder, which is writable (settings and saved results go there); data files are then found in the
// data folders.
void ChooseWorkingFolder() {
  for (const char* marker : {"onlybrs.dat", zen::kConfigurationFile, "TRC1bin.dat"}) {
    std::error_code error;
    if (std::filesystem::is_regular_file(marker, error)) return;
  }
  const std::string folder = zen::WritableUserDataFolder();
  if (folder.empty()) return;
  std::error_code error;
  std::filesystem::current_path(folder, error);
}

}  // namespace

int main(int argc, char** argv) {
  AnswerHelpOrVersion(argc, argv);
  if (const std::string problem = DisplayProblem(argc, argv); !problem.empty()) {
    std::fprintf(stderr, "zenivard: %s\n", problem.c_str());
    return 1;
  }
  QApplication application(argc, argv);
  zen::SetUpApplication();
  const ProgramOptions options = ParseOptions(argc, argv);
  const std::string launchFolder = zen::CurrentFolder();
  if (options.dataFolder) {
    std::error_code error;
    std::filesystem::current_path(*options.dataFolder, error);
    if (error) Usage("cannot use data folder '" + *options.dataFolder + "': " + error.message());
  } else {
    ChooseWorkingFolder();
  }

  // The state lives on the heap: the three object arrays and the star buffer are large.
  auto state = std::make_unique<zen::ProgramState>();
  zen::StartOptions start;
  start.moment = options.moment;
  // Results are saved where the program was started, not in the data folder it moved into.
  start.launchFolder = launchFolder;
  start.elementFile = zen::NewestDownloadedFile(zen::ElementDownloadFolder("."));
  const zen::StartUpResult started = zen::StartProgram(*state, start);
  if (!started.started) {
    std::fprintf(stderr, "zenivard: %s\n", zen::kNoCataloguesMessage);
    if (!options.screenshot) QMessageBox::critical(nullptr, "Zenivard", zen::kNoCataloguesMessage);
    return 1;
  }

  zen::TfmZen window(*state);
  window.show();
  if (options.live) {
    state->session.liveMode = true;
    window.LiveModeChanged({});
  }
  for (std::size_t k = 0; k < started.messages.size(); ++k) {
    const std::string& message = started.messages[k];
    if (options.screenshot) {
      std::fprintf(stderr, "zenivard: %s\n", zen::Cp1251ToUtf8(message).c_str());
    } else if (started.elementsStale && k + 1 == started.messages.size()) {
      // Stale sets: the update is offered at once.
      using zen::operator""_cp;
      const std::string question = message + std::string("\n\nОбновить сейчас?"_cp);
      if (QMessageBox::question(&window, "Zenivard", QString::fromStdString(zen::Cp1251ToUtf8(question))) ==
          QMessageBox::Yes)
        window.KeyPress('U');
    } else {
      window.ShowMessage(message);
    }
  }
  if (options.screenshot) {
    const QString file = QString::fromStdString(*options.screenshot);
    QTimer::singleShot(700, &window, [&window, file] {
      const char* format = file.endsWith(".bmp", Qt::CaseInsensitive) ? "BMP" : "PNG";
      const bool saved = zen::SaveImageFile(window.grab().toImage(), file.toStdString(), format).empty();
      std::fprintf(stderr, saved ? "zenivard: window saved to %s\n" : "zenivard: cannot write %s\n",
                   file.toLocal8Bit().constData());
      QApplication::exit(saved ? 0 : 1);
    });
  }
  return application.exec();
}
