#include "chart/WindowPicture.h"

#include <algorithm>
#include <cctype>

namespace zen {

Canvas CopyWindowPicture(const Canvas& canvas, int clientWidth, int clientHeight, const PictureFrame& frame) {
  Canvas picture(frame.width, frame.height, clBlack);
  picture.CopyRect({0, frame.width, 0, frame.height}, canvas, PictureSourceRect(clientWidth, clientHeight, frame));
  return picture;
}

std::string PictureFileName(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  const std::size_t dot = name.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return hasExtension ? name : name + ".bmp";
}

bool SavePicture(const Canvas& picture, const std::string& fileName) {
  std::string tail = fileName.size() >= 4 ? fileName.substr(fileName.size() - 4) : std::string();
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return tail == ".png" ? picture.SaveToPng(fileName) : picture.SaveToBmp(fileName);
}

PictureSaveResult SaveWindowPicture(const Canvas& canvas, int clientWidth, int clientHeight,
                                    const PictureFrame& frame, const AskPictureFileName& askFileName) {
  if (frame.width <= 0 || frame.height <= 0) return PictureSaveResult::Failed;
  const Canvas picture = CopyWindowPicture(canvas, clientWidth, clientHeight, frame);
  const std::optional<std::string> name = askFileName ? askFileName() : std::nullopt;
  if (!name || name->empty()) return PictureSaveResult::Cancelled;
  return SavePicture(picture, PictureFileName(*name)) ? PictureSaveResult::Saved : PictureSaveResult::Failed;
}

}  // namespace zen
