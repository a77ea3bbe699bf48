// The program body: the application titled "Zenivard", the start-up, the main window and the message loop.
//
//   zenivard [--data DIR] [--moment MOMENT] [--screenshot FILE.png]
//
// --data makes DIR the current folder first (the program runs in its data folder); --moment starts at MOMENT
// (a Julian date, YYYY-MM-DD[THH:MM[:SS]] UTC with an optional Z or +HH:MM offset, or "now") instead of the computer clock; --screenshot saves a
// picture of the whole window once it is drawn and ends the program (for machines without a screen).
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "chart/Canvas.h"
#include "text/Cp1251.h"
#include "shell/StartUp.h"
#include "shell/UnDialogKit.h"
#include "shell/UnitMain.h"
#include "time/MomentText.h"

namespace {

struct ProgramOptions {
  std::optional<std::string> dataFolder;
  std::optional<long double> moment;
  std::optional<std::string> screenshot;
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
    if (arg == "--data") {
      options.dataFolder = next();
    } else if (arg == "--moment") {
      try {
        options.moment = zen::ParseMomentText(next());
      } catch (const zen::MomentTextError& e) {
        Usage(e.what());
      }
    } else if (arg == "--screenshot") {
      options.screenshot = next();
    } else if (arg == "--help" || arg == "-h") {
      std::printf("usage: zenivard [--data DIR] [--moment MOMENT] [--screenshot FILE.png]\n");
      std::exit(0);
    } else if (arg.rfind("-", 0) == 0) {
      // Options of Qt itself (-platform, -style, ...) were taken out by QApplication already.
      Usage("unknown option '" + arg + "'");
    } else {
      Usage("unexpected argument '" + arg + "'");
    }
  }
  return options;
}

// Whether Qt will find a screen to open the window on. Without one its default platform aborts the process with
// its own message; the check is made first, so that the user is told what to do instead.
bool DisplayAvailable(int argc, char** argv) {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    return true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A platform named on the command line, or only the usage asked for.
    if (arg == "-platform" || arg == "--platform" || arg.rfind("-platform=", 0) == 0 || arg == "--help" ||
        arg == "-h")
      return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!DisplayAvailable(argc, argv)) {
    std::string command = std::string("xvfb-run -a ") + argv[0];
    for (int i = 1; i < argc; ++i) command += std::string(" ") + argv[i];
    std::fprintf(stderr,
                 "zenivard: no display (DISPLAY is not set); run it under a virtual one: %s "
                 "[--screenshot FILE.png for a picture of the window]\n",
                 command.c_str());
    return 1;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName("Zenivard");
  QApplication::setApplicationDisplayName("Zenivard");
  zen::LoadQtTranslation();
  const ProgramOptions options = ParseOptions(argc, argv);
  if (options.dataFolder) {
    std::error_code error;
    std::filesystem::current_path(*options.dataFolder, error);
    if (error) Usage("cannot use data folder '" + *options.dataFolder + "': " + error.message());
  }

  // The state lives on the heap: the three object arrays and the star buffer are large.
  auto state = std::make_unique<zen::ProgramState>();
  zen::StartOptions start;
  start.moment = options.moment;
  const zen::StartUpResult started = zen::StartProgram(*state, start);
  if (!started.started) {
    std::fprintf(stderr, "zenivard: %s\n", zen::kNoCataloguesMessage);
    if (!options.screenshot) QMessageBox::critical(nullptr, "Zenivard", zen::kNoCataloguesMessage);
    return 1;
  }

  zen::TfmZen window(*state);
  window.show();
  for (const std::string& message : started.messages) {
    if (options.screenshot)
      std::fprintf(stderr, "zenivard: %s\n", zen::Cp1251ToUtf8(message).c_str());
    else
      window.ShowMessage(message);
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
