#include "chart/ChartFields.h"

#include <algorithm>
#include <string_view>

#include "chart/ChartLayout.h"
#include "frames/Constellations.h"
#include "text/Cp1251.h"
#include "time/NumberText.h"
#include "time/TimeScales.h"

namespace zen {

namespace {

// Letters of fields 1 ... 22 per view.
constexpr std::string_view kLettersS = "F&12UPCET+-SHQXY'#%I M";
constexpr std::string_view kLettersL = "F&12ULCET+-SHQXY #%  M";
constexpr std::string_view kLettersW = "VV1  L   +-SHQXA' AA M";

std::string Cut(std::string text) {
  if (text.size() > kShortTextCapacity) text.resize(kShortTextCapacity);
  return text;
}

std::string S(std::string_view cp) { return std::string(cp); }

}  // namespace

char FieldLetter(char view, int field) {
  if (field < 1 || field > kFieldCount) return ' ';
  const std::string_view letters = view == 'L' ? kLettersL : view == 'W' ? kLettersW : kLettersS;
  return letters[static_cast<std::size_t>(field - 1)];
}

TColor FieldColour(int field) {
  switch (field) {
    case 1: case 3: case 4: case 21: return clWhite;
    case 2: case 20: return clLime;
    case 5: case 16: case 19: case 22: return clSilver;
    case 17: case 18: return clYellow;
    default: return clBlack;
  }
}

void ReadoutTexts(ChartFields& fields, const std::string& label, long double first, long double second) {
  fields[16].text = CentreText(label, 7);
  const SplitAngle b = SplitAngleDMS(first * kDegToRad);
  std::string& azimuth = fields[17].text;
  azimuth = IntToZeroStr(b.whole, 3);
  azimuth.append(" ").append(IntToZeroStr(b.minutes, 2)).append(" ").append(RealToZeroStr(b.seconds, 4, 1));
  azimuth.append("  ");
  const SplitAngle a = SplitAngleDMS(second * kDegToRad);
  std::string& elevation = fields[18].text;
  elevation.assign(1, a.sign);
  elevation.append(IntToZeroStr(a.whole, 2)).append(" ").append(IntToZeroStr(a.minutes, 2)).append(" ");
  elevation.append(RealToZeroStr(a.seconds, 4, 1)).append(" ");
}

void BuildFieldTexts(ChartFields& fields, const Session& session, const FieldSources& sources) {
  const char view = session.viewState == 'L' || session.viewState == 'W' ? session.viewState : 'S';
  fields.view = view;
  fields.elementsStale = view != 'W' && sources.elementsStale;
  for (int n = 1; n <= kFieldCount; ++n) {
    fields[n].letter = FieldLetter(view, n);
    fields[n].text.clear();
    fields[n].hint.clear();
  }
  // Common to the views.
  fields[5].hint = S("всемирное координированное время"_cp);
  fields[10].hint = S("+ вперёд по времени"_cp);
  fields[11].hint = S("- назад по времени"_cp);
  fields[12].hint = S("S выбор шага передвижения по времени"_cp);
  fields[13].hint = S("H некоторые пояснения"_cp);
  fields[14].hint = S("Q возврат к стартовой позиции"_cp);
  fields[15].hint = S("X выход из программы"_cp);
  fields[22].hint = S("система координат"_cp);
  fields[5].text = "UTC ";

  if (view == 'W') {
    fields[1].text = "    ";
    fields[2].text = CentreText(session.chosenName, 12) + " ";
    fields[6].hint = S("взгляд со спутника"_cp);
    fields[16].text = CentreText(S("центр"_cp), 7);
    fields[16].hint = S("геоцентрические координаты"_cp);
    fields[17].hint = S("долгота"_cp);
    fields[18].hint = S("широта"_cp);
    fields[19].text = std::string(6, ' ');
    fields[20].text = std::string(18, ' ');
    fields[21].text = std::string(8, ' ');
    fields[22].text = S("геоцентр "_cp);
  } else {
    fields[1].text = sources.brightListInUse ? std::string("FK5+ ") : sources.catalogueName.substr(0, 4) + " ";
    fields[1].hint = S("каталог"_cp);
    fields[7].hint = S("C выбор объекта наблюдений"_cp);
    fields[8].hint = S("E выбор файла с элементами орбит"_cp);
    if (!sources.elementsSummary.empty()) fields[8].hint += "; " + sources.elementsSummary;
    fields[9].hint = S("T выбор каталога"_cp);
    fields[19].text = S(" поле "_cp);
    fields[19].hint = S("размер поля"_cp);
    fields[20].text = S("    созвездие     "_cp);
    fields[20].hint = S("созвездие"_cp);
    fields[21].hint = S("высота Солнца"_cp);
    ReadoutTexts(fields, S("центр"_cp), session.chart.centreAzimuth, session.chart.centreElevation);
    if (view == 'S') {
      fields[2].text = CentreText(session.currentSite.Name, 12) + " ";
      fields[2].hint = S("пункт наблюдений"_cp);
      fields[6].hint = S("P выбор пункта наблюдений"_cp);
      fields[16].hint = S("топоцентрическое положение"_cp);
      fields[17].hint = S("геодезический азимут"_cp);
      fields[18].hint = S("высота над горизонтом"_cp);
      fields[21].text = S("сумерки "_cp);
      fields[22].text = S("горизонт "_cp);
    } else {
      fields[2].text = CentreText(session.lookSatellite.Name, 12) + " ";
      fields[2].hint = S("спутник как субъект наблюдений"_cp);
      fields[6].hint = S("взгляд со спутника"_cp);
      fields[16].hint = S("объектоцентрическое положение"_cp);
      fields[17].hint = S("азимут"_cp);
      fields[18].hint = S("угол высоты"_cp);
      fields[21].text = S("  свет  "_cp);
      fields[22].text = S("  орбита "_cp);
    }
  }
  const ChartTimes times = ChartTimeTexts(session.currentMoment);
  fields[3].text = times.date;
  fields[4].text = times.time;
  fields[3].hint = times.julian;
  fields[4].hint = times.sidereal;
  for (int n = 1; n <= kFieldCount; ++n) {
    fields[n].text = Cut(fields[n].text);
    fields[n].hint = Cut(fields[n].hint);
    fields[n].widthChars = static_cast<int>(fields[n].text.size());
    fields[n].hintShown = false;
  }
}

void PlaceFields(ChartFields& fields, const ChartLayout& layout, const Canvas& canvas) {
  const int wO = canvas.TextWidth("O"), wX = canvas.TextWidth("X");
  const PixelRect& header = layout.headerBand;
  const PixelRect& footer = layout.footerBand;
  int x = header.left;
  for (int n = 1; n <= 5; ++n) {
    const int w = fields[n].widthChars * wO;
    fields[n].rect = {x, x + w, header.top, header.bottom};
    x += w;
  }
  x = header.right;
  for (int n = 15; n >= 6; --n) {
    fields[n].rect = {x - 3 * wX, x, header.top, header.bottom};
    x -= 3 * wX;
  }
  x = footer.left;
  for (int n = 16; n <= 18; ++n) {
    const int w = fields[n].widthChars * wO;
    fields[n].rect = {x, x + w, footer.top, footer.bottom};
    x += w;
  }
  x = footer.right - wO - wO / 2;
  for (int n = 22; n >= 19; --n) {
    const int w = fields[n].widthChars * wO;
    fields[n].rect = {x - w, x, footer.top, footer.bottom};
    x -= w;
  }
}

namespace {

// A field's text at one "O" in from its left edge and 2 pixels down, on navy. The navy first covers what a
// longer earlier text of the field left behind.
void FieldText(Canvas& canvas, const ChartField& field, TColor colour) {
  const int wO = canvas.TextWidth("O");
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetBrushColour(clNavy);
  const int right = field.rect.left + (field.widthChars + 1) * wO;
  canvas.FillRect({field.rect.left + 1, right, field.rect.top + 1, field.rect.bottom - 1});
  canvas.SetFontColour(colour);
  canvas.TextOut(field.rect.left + wO, field.rect.top + 2, field.text);
}

// Silver marks at a number of "O" widths from a field's left edge.
void Marks(Canvas& canvas, const ChartField& field, std::initializer_list<std::pair<int, std::string_view>> marks) {
  const int wO = canvas.TextWidth("O");
  canvas.SetFontColour(clSilver);
  for (const auto& [offset, mark] : marks) canvas.TextOut(field.rect.left + offset * wO, field.rect.top + 2, mark);
}

void ReadoutSigns(Canvas& canvas, const ChartFields& fields) {
  const std::string_view degree = "°"_cp;
  for (int n : {17, 18}) Marks(canvas, fields[n], {{4, degree}, {7, "'"}, {12, "\""}});
}

void BoldFont(Canvas& canvas) { canvas.SetFontStyle(fsBold); }

}  // namespace

void DrawHeader(Canvas& canvas, const ChartFields& fields) {
  BoldFont(canvas);
  canvas.SetPenMode(PenMode::Copy);
  canvas.SetBrushStyle(BrushStyle::Solid);
  const int wX = canvas.TextWidth("X");
  for (int n = 6; n <= 15; ++n) {
    const ChartField& f = fields[n];
    if (f.letter == ' ') {
      // No command there in this view (the globe's): no button, the band's navy over any left from the sky's.
      canvas.SetBrushColour(clNavy);
      canvas.FillRect({f.rect.left, f.rect.right, f.rect.top + 1, f.rect.bottom - 1});
      continue;
    }
    const bool warn = n == 8 && fields.elementsStale;
    canvas.SetBrushColour(warn ? clRed : clWhite);
    canvas.SetPenColour(clLime);
    canvas.Rectangle(f.rect.left, f.rect.top, f.rect.right, f.rect.bottom);
    canvas.SetFontColour(warn ? clWhite : clBlack);
    if (f.letter != ' ') canvas.TextOut(f.rect.left + wX, f.rect.top + 2, std::string(1, f.letter));
  }
  for (int n = 1; n <= 5; ++n) FieldText(canvas, fields[n], FieldColour(n));
  Marks(canvas, fields[4], {{3, "h"}, {6, "m"}, {12, "s"}});
}

void DrawFooter(Canvas& canvas, const ChartFields& fields) {
  BoldFont(canvas);
  canvas.SetPenMode(PenMode::Copy);
  for (int n : {16, 17, 18, 22, 21, 20, 19}) FieldText(canvas, fields[n], FieldColour(n));
  ReadoutSigns(canvas, fields);
}

int FieldAt(const ChartFields& fields, int x, int y) {
  for (int n = 1; n <= kFieldCount; ++n)
    if (StrictlyInside(fields[n].rect, x, y)) return n;
  return 0;
}

char ClickedFieldLetter(const ChartFields& fields, const ChartLayout& layout, int x, int y) {
  if (!StrictlyInside(layout.headerBand, x, y) && !StrictlyInside(layout.footerBand, x, y)) return 0;
  for (int n = kFieldCount; n >= 1; --n)
    if (StrictlyInside(fields[n].rect, x, y)) return fields[n].letter == ' ' ? 0 : fields[n].letter;
  return 0;
}

HintChange HoverFields(ChartFields& fields, const ChartLayout& layout, int x, int y) {
  int shown = 0;
  for (int n = 1; n <= kFieldCount; ++n)
    if (fields[n].hintShown) shown = n;
  auto hide = [&]() {
    for (int n = 1; n <= kFieldCount; ++n) fields[n].hintShown = false;
    return HintChange{shown != 0 ? HintChange::Hide : HintChange::Keep, {}};
  };
  if (!StrictlyInside(layout.headerBand, x, y) && !StrictlyInside(layout.footerBand, x, y)) return hide();
  const int n = FieldAt(fields, x, y);
  if (n == 0) return hide();
  if (n == shown) return {};
  hide();
  fields[n].hintShown = true;
  if (fields[n].hint.empty()) return {HintChange::Hide, {}};
  return {HintChange::Show, " " + fields[n].hint + "  "};
}

bool CursorReadout(Canvas& canvas, ChartView& view, const Session& session, int x, int y) {
  const bool inside = StrictlyInside(view.layout.chartArea, x, y);
  if (session.viewState != 'S' && session.viewState != 'L') return inside;
  ChartFields& fields = view.fields;
  HorizonPoint direction{session.chart.centreAzimuth, session.chart.centreElevation};
  if (inside) direction = PixelToHorizon(session.chart, x, y);
  ReadoutTexts(fields, inside ? S("курсор "_cp) : S("центр"_cp), direction.azimuth, direction.elevation);
  canvas.SetFont(ChartFont(view.layout.fontSize));
  for (int n : {16, 17, 18}) FieldText(canvas, fields[n], FieldColour(n));
  ReadoutSigns(canvas, fields);

  const HorizonDirection equatorial = HorizonToJ2000(session.frames, direction.elevation, direction.azimuth);
  fields[20].text = S("    созвездие   "_cp);
  fields[20].hint = S("созвездие"_cp);
  const std::string_view abbreviation =
      ConstellationOf(equatorial.ra * kDegToRad, equatorial.dec * kDegToRad, 2000);
  if (const ConstellationName* name = FindConstellationName(abbreviation)) {
    fields[20].text = CentreText(S(name->russian), 18);
    fields[20].hint = S("созвездие "_cp) + S(name->latin);
  }
  FieldText(canvas, fields[20], FieldColour(20));
  return inside;
}

}  // namespace zen
