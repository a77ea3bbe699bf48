// Pictures of windows saved as image files (Ctrl+S in the main window and in every dialog).
//
// The arithmetic and the copy are here; the question for a file name is the window's, passed in as a callback,
// so that the whole procedure runs without windows too.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "chart/Canvas.h"
#include "frames/PixelRect.h"

namespace zen {

struct PictureFrame {
  int width = 0, height = 0;  // of the picture, pixels
  int margin = 0;             // pixels by which the picture reaches past the client area's right and bottom
};

// The main window: its client area with 4 pixels more on every side.
constexpr PictureFrame MainWindowPictureFrame(int clientWidth, int clientHeight) {
  return {clientWidth + 8, clientHeight + 8, 4};
}
// A dialog: its outer size.
constexpr PictureFrame DialogPictureFrame(int outerWidth, int outerHeight) { return {outerWidth, outerHeight, 3}; }

// The rectangle of the canvas, in client coordinates, that the picture shows: it ends margin pixels past the
// client area's right and bottom edges and is pictureWidth x pictureHeight.
constexpr PixelRect PictureSourceRect(int clientWidth, int clientHeight, const PictureFrame& frame) {
  const int right = clientWidth + frame.margin, bottom = clientHeight + frame.margin;
  return {right - frame.width, right, bottom - frame.height, bottom};
}

// A new picture of frame.width x frame.height holding that rectangle of the canvas; what lies beyond the canvas
// is black.
Canvas CopyWindowPicture(const Canvas& canvas, int clientWidth, int clientHeight, const PictureFrame& frame);

// The name a picture is written under: ".bmp" is appended to a name without an extension.
std::string PictureFileName(const std::string& name);

// Writes a picture: PNG when the name ends in ".png" (in any case), BMP otherwise. False when it cannot be
// written.
bool SavePicture(const Canvas& picture, const std::string& fileName);

// The window's save dialog for pictures (filter "Bitmaps (*.bmp)|*.bmp"): the chosen file name, or nothing when
// the user cancels.
using AskPictureFileName = std::function<std::optional<std::string>()>;

enum class PictureSaveResult { Saved, Cancelled, Failed };

// Copies the picture first (so that the dialog is not in it), then asks for the file name and writes the picture
// there. Cancelling writes nothing. A picture without pixels is not offered (Failed).
PictureSaveResult SaveWindowPicture(const Canvas& canvas, int clientWidth, int clientHeight,
                                    const PictureFrame& frame, const AskPictureFileName& askFileName);

}  // namespace zen
