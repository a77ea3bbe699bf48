// The Qt application object that fonts and text need.
#pragma once

namespace zen {

// Makes sure a QGuiApplication exists (Qt's font database needs one). When none exists one is created for the
// rest of the run; with no display named in the environment it runs on Qt's offscreen platform, so that
// renders work headless (tests, the command-line program). Does nothing when the windows already made one; the
// windows' main must therefore make its QApplication before the first Canvas.
void EnsureGuiApplication();

}  // namespace zen
