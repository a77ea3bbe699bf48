#include "chart/Canvas.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QString>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/FileSaving.h"
#include "chart/GuiApplication.h"
#include "text/Cp1251.h"

namespace zen {

namespace {

// 96 pixels per inch, the resolution at which the program's font sizes and pictures are laid out.
constexpr int kDotsPerMetre = 3780;

QRgb ToQRgb(TColor c) { return qRgb(ColourRed(c), ColourGreen(c), ColourBlue(c)); }
TColor FromQRgb(QRgb c) {
  return RgbColour(static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                   static_cast<std::uint8_t>(qBlue(c)));
}

QString ToQString(std::string_view cp1251) { return QString::fromStdString(Cp1251ToUtf8(cp1251)); }

}  // namespace

std::string ResolveFontFamily(const std::string& name) {
  // Liberation Mono has the metrics of Courier New; Small Fonts is a raster face of small sizes, for which a
  // condensed sans serif reads best.
  if (name == "Courier New") return "Liberation Mono";
  if (name == "Small Fonts") return "DejaVu Sans Condensed";
  return name;
}

// Where a shape is drawn: straight into the image (Copy) or into a mask that is then inverted onto it (Not).
struct Canvas::Target {
  QImage* image;
  QRgb pen;
  QRgb brush;
  bool brushSolid;
  int penWidth;

  void Plot(int x, int y) const { Plot(x, y, pen); }
  void Plot(int x, int y, QRgb colour) const {
    if (x >= 0 && y >= 0 && x < image->width() && y < image->height()) image->setPixel(x, y, colour);
  }
  // Bresenham from (x1, y1) to (x2, y2); the end pixel only when asked.
  void Segment(int x1, int y1, int x2, int y2, bool withEnd) const {
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
      Plot(x, y);
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
    if (withEnd) Plot(x2, y2);
  }
  void SetUp(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen qpen{QColor(pen)};
    qpen.setWidth(penWidth);
    qpen.setJoinStyle(Qt::MiterJoin);
    p.setPen(qpen);
    if (brushSolid)
      p.setBrush(QColor(brush));
    else
      p.setBrush(Qt::NoBrush);
  }
};

template <class Paint>
void Canvas::Draw(Paint&& paint) {
  const bool solid = brushStyle_ == BrushStyle::Solid;
  if (penMode_ == PenMode::Copy) {
    paint(Target{&image_, ToQRgb(penColour_), ToQRgb(brushColour_), solid, penWidth_});
    return;
  }
  // Each pixel of the shape is inverted once, however many of its parts (outline, filling, joints) cover it.
  QImage mask(image_.size(), QImage::Format_RGB32);
  mask.fill(Qt::black);
  const QRgb on = qRgb(255, 255, 255);
  paint(Target{&mask, on, on, solid, penWidth_});
  for (int y = 0; y < image_.height(); ++y) {
    const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    auto* d = reinterpret_cast<QRgb*>(image_.scanLine(y));
    for (int x = 0; x < image_.width(); ++x)
      if (m[x] != qRgb(0, 0, 0)) d[x] = qRgb(255 - qRed(d[x]), 255 - qGreen(d[x]), 255 - qBlue(d[x]));
  }
}

Canvas::Canvas(int width, int height, TColor fill) {
  EnsureGuiApplication();
  image_ = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  image_.setDotsPerMeterX(kDotsPerMetre);
  image_.setDotsPerMeterY(kDotsPerMetre);
  image_.fill(ToQRgb(fill));
  qfont_ = MakeQFont();
}

QFont Canvas::MakeQFont() const {
  QFont f;
  f.setFamilies({QString::fromStdString(ResolveFontFamily(font_.name)), QString::fromStdString(font_.name)});
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font_.size * 96.0 / 72.0))));
  f.setBold(font_.style & fsBold);
  f.setItalic(font_.style & fsItalic);
  f.setUnderline(font_.style & fsUnderline);
  f.setStrikeOut(font_.style & fsStrikeOut);
  // Hard edges, as the window system's chart fonts: colours stay exact and pixels can be read back.
  f.setStyleStrategy(QFont::NoAntialias);
  // Whole-pixel advances, so that a text of n characters of the fixed-pitch font is n widths of one.
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

void Canvas::SetFont(const CanvasFont& font) {
  font_ = font;
  qfont_ = MakeQFont();
}
void Canvas::SetFontName(const std::string& name) {
  font_.name = name;
  qfont_ = MakeQFont();
}
void Canvas::SetFontSize(int size) {
  font_.size = size;
  qfont_ = MakeQFont();
}
void Canvas::SetFontStyle(unsigned style) {
  font_.style = style;
  qfont_ = MakeQFont();
}

TextSize Canvas::TextExtent(std::string_view text) const {
  const QFontMetrics metrics(qfont_, &image_);
  return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void Canvas::TextOut(int x, int y, std::string_view text) {
  if (image_.isNull()) return;
  const QString s = ToQString(text);
  QPainter p(&image_);
  p.setFont(qfont_);
  const QFontMetrics metrics(qfont_, &image_);
  if (brushStyle_ == BrushStyle::Solid)
    p.fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()), QColor(ToQRgb(brushColour_)));
  p.setPen(QColor(ToQRgb(font_.colour)));
  p.drawText(QPoint(x, y + metrics.ascent()), s);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  Draw([&](const Target& t) {
    if (t.brushSolid) {
      // Row by row through the scan lines: a window-sized fill is part of every redraw.
      const int l = std::max(x1, 0), r = std::min(x2, t.image->width());
      const int top = std::max(y1, 0), b = std::min(y2, t.image->height());
      for (int y = top; y < b && l < r; ++y) std::fill_n(reinterpret_cast<QRgb*>(t.image->scanLine(y)) + l, r - l, t.brush);
    }
    // The pen runs inside the rectangle, as many pixels deep as it is wide.
    for (int k = 0; k < t.penWidth && x1 + k < x2 - 1 - k && y1 + k < y2 - 1 - k; ++k) {
      const int l = x1 + k, r = x2 - 1 - k, top = y1 + k, b = y2 - 1 - k;
      t.Segment(l, top, r, top, true);
      t.Segment(l, b, r, b, true);
      t.Segment(l, top, l, b, true);
      t.Segment(r, top, r, b, true);
    }
  });
}

void Canvas::FillRect(const PixelRect& rect) {
  const int l = std::max(rect.left, 0), r = std::min(rect.right, image_.width());
  const int t = std::max(rect.top, 0), b = std::min(rect.bottom, image_.height());
  const QRgb c = ToQRgb(brushColour_);
  for (int y = t; y < b && l < r; ++y) std::fill_n(reinterpret_cast<QRgb*>(image_.scanLine(y)) + l, r - l, c);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  Draw([&](const Target& t) {
    QPainter p(t.image);
    t.SetUp(p);
    p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
  });
}

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  // The outline runs through the pixel centres of the bounding box's first and last rows and columns.
  const double cx = (x1 + x2 - 1) / 2.0, cy = (y1 + y2 - 1) / 2.0;
  const double a = std::max((x2 - x1 - 1) / 2.0, 0.5), b = std::max((y2 - y1 - 1) / 2.0, 0.5);
  // Angles counted counter-clockwise on the screen, whose rows grow downwards.
  auto parameter = [&](int x, int y) { return std::atan2(-(y - cy) / b, (x - cx) / a); };
  const double start = parameter(x3, y3);
  double span = parameter(x4, y4) - start;
  while (span <= 1e-12) span += 2 * std::numbers::pi;
  if (span > 2 * std::numbers::pi) span -= 2 * std::numbers::pi;
  const int steps = std::max(8, static_cast<int>(std::ceil(span * (a + b))));
  std::vector<QPoint> points;
  points.reserve(steps + 1);
  for (int i = 0; i <= steps; ++i) {
    const double u = start + span * i / steps;
    points.emplace_back(static_cast<int>(std::lround(cx + a * std::cos(u))),
                        static_cast<int>(std::lround(cy - b * std::sin(u))));
  }
  Draw([&](const Target& t) {
    if (t.penWidth == 1) {
      for (std::size_t i = 1; i < points.size(); ++i)
        t.Segment(points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y(), true);
      if (points.size() == 1) t.Plot(points[0].x(), points[0].y());
      return;
    }
    QPainter p(t.image);
    t.SetUp(p);
    p.drawPolyline(points.data(), static_cast<int>(points.size()));
  });
}

void Canvas::Polygon(const std::vector<CanvasPoint>& points) {
  if (points.size() < 2) return;
  QPolygon polygon;
  for (const CanvasPoint& q : points) polygon << QPoint(q.x, q.y);
  Draw([&](const Target& t) {
    QPainter p(t.image);
    t.SetUp(p);
    p.drawPolygon(polygon, Qt::OddEvenFill);
  });
}

void Canvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void Canvas::LineTo(int x, int y) {
  const int x0 = penX_, y0 = penY_;
  Draw([&](const Target& t) {
    if (t.penWidth == 1) {
      t.Segment(x0, y0, x, y, false);
      return;
    }
    QPainter p(t.image);
    t.SetUp(p);
    p.drawLine(x0, y0, x, y);
  });
  MoveTo(x, y);
}

void Canvas::SetPixel(int x, int y, TColor colour) {
  if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height()) image_.setPixel(x, y, ToQRgb(colour));
}

TColor Canvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return kInvalidColour;
  return FromQRgb(image_.pixel(x, y));
}

void Canvas::CopyRect(const PixelRect& dest, const Canvas& source, const PixelRect& sourceRect) {
  if (dest.Width() <= 0 || dest.Height() <= 0 || sourceRect.Width() <= 0 || sourceRect.Height() <= 0) return;
  const QImage from = &source == this ? image_.copy() : source.image_;
  QPainter p(&image_);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  if (dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height()) {
    // Same size: the part of the source inside its image, pixel for pixel.
    const int l = std::max(sourceRect.left, 0), r = std::min(sourceRect.right, from.width());
    const int t = std::max(sourceRect.top, 0), b = std::min(sourceRect.bottom, from.height());
    if (l >= r || t >= b) return;
    p.drawImage(QPoint(dest.left + (l - sourceRect.left), dest.top + (t - sourceRect.top)), from,
                QRect(l, t, r - l, b - t));
    return;
  }
  p.drawImage(QRect(dest.left, dest.top, dest.Width(), dest.Height()), from,
              QRect(sourceRect.left, sourceRect.top, sourceRect.Width(), sourceRect.Height()));
}

std::string SaveImageFile(const QImage& image, const std::string& path, const char* format) {
  // Encoded in memory first: Qt's own file writing reports no full disk and leaves a cut or empty file.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format)) return "cannot encode the picture";
  return ReplaceFileContents(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::string Canvas::SaveToFile(const std::string& path, const char* format) const {
  return SaveImageFile(image_, path, format);
}

bool Canvas::SaveToBmp(const std::string& path) const { return SaveToFile(path, "BMP").empty(); }

bool Canvas::SaveToPng(const std::string& path) const { return SaveToFile(path, "PNG").empty(); }

}  // namespace zen
