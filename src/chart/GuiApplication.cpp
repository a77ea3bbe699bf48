#include "chart/GuiApplication.h"

#include <QGuiApplication>
#include <QtGlobal>

namespace zen {

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // QGuiApplication keeps references to argc and argv for its whole life.
  static int argc = 1;
  static char name[] = "zenivard";
  static char* argv[] = {name, nullptr};
  // Never deleted: it must outlive every QFont and QImage of the run, including those of static objects.
  new QGuiApplication(argc, argv);
}

}  // namespace zen
