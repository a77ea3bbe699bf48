// Pictures of windows: the source rectangle, the copy and the file name question.
#include "chart/WindowPicture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <filesystem>

#include "support/TestPaths.h"

namespace zen {
namespace {

TEST(WindowPicture, MainWindowPictureIsEightPixelsLargerThanTheClientArea) {
  const PictureFrame frame = MainWindowPictureFrame(300, 200);
  EXPECT_EQ(frame.width, 308);
  EXPECT_EQ(frame.height, 208);
  // 4 pixels more on every side of the client area.
  EXPECT_EQ(PictureSourceRect(300, 200, frame), (PixelRect{-4, 304, -4, 204}));
  // A dialog's picture is its outer size, ending 3 pixels past the client area.
  EXPECT_EQ(PictureSourceRect(300, 200, DialogPictureFrame(310, 230)), (PixelRect{-7, 303, -27, 203}));
}

TEST(WindowPicture, CopyPutsTheClientAreaInsideTheMargin) {
  Canvas window(30, 20, clGreen);
  window.SetPixel(0, 0, clRed);
  window.SetPixel(29, 19, clYellow);
  const Canvas picture = CopyWindowPicture(window, 30, 20, MainWindowPictureFrame(30, 20));
  ASSERT_EQ(picture.Width(), 38);
  ASSERT_EQ(picture.Height(), 28);
  EXPECT_EQ(picture.Pixel(4, 4), clRed);
  EXPECT_EQ(picture.Pixel(33, 23), clYellow);
  EXPECT_EQ(picture.Pixel(10, 10), clGreen);
  EXPECT_EQ(picture.Pixel(3, 10), clBlack);  // beyond the canvas
  EXPECT_EQ(picture.Pixel(34, 10), clBlack);
}

TEST(WindowPicture, CancellingWritesNothing) {
  test::TempDir dir;
  Canvas window(30, 20, clGreen);
  int asked = 0;
  const auto cancel = [&]() -> std::optional<std::string> {
    ++asked;
    return std::nullopt;
  };
  EXPECT_EQ(SaveWindowPicture(window, 30, 20, MainWindowPictureFrame(30, 20), cancel),
            PictureSaveResult::Cancelled);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(WindowPicture, SavesBmpByDefaultAndPngByName) {
  test::TempDir dir;
  Canvas window(30, 20, clNavy);
  window.SetPixel(0, 0, clWhite);
  struct Case {
    std::string given, written, format;
  };
  const Case cases[] = {{"chart", "chart.bmp", "bmp"},
                        {"chart.bmp", "chart.bmp", "bmp"},
                        {"sky.PNG", "sky.PNG", "png"},
                        {"dir.d/globe", "dir.d/globe.bmp", "bmp"}};
  std::filesystem::create_directory(dir.Path() + "/dir.d");
  for (const Case& c : cases) {
    const std::string given = dir.Path() + "/" + c.given;
    ASSERT_EQ(SaveWindowPicture(window, 30, 20, MainWindowPictureFrame(30, 20), [&] { return given; }),
              PictureSaveResult::Saved)
        << c.given;
    QImageReader reader(QString::fromStdString(dir.Path() + "/" + c.written));
    EXPECT_EQ(reader.format(), QByteArray::fromStdString(c.format)) << c.given;
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << c.given;
    EXPECT_EQ(image.size(), QSize(38, 28));
    EXPECT_EQ(image.pixel(4, 4), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 128));
  }
}

TEST(WindowPicture, UnwritableNameIsReportedNotSaved) {
  test::TempDir dir;
  Canvas window(10, 10);
  const std::string name = dir.Path() + "/missing/picture.bmp";
  EXPECT_EQ(SaveWindowPicture(window, 10, 10, MainWindowPictureFrame(10, 10), [&] { return name; }),
            PictureSaveResult::Failed);
  // A picture without pixels is not offered at all.
  bool asked = false;
  EXPECT_EQ(SaveWindowPicture(window, 10, 10, PictureFrame{0, 5, 3}, [&] {
              asked = true;
              return name;
            }),
            PictureSaveResult::Failed);
  EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace zen
