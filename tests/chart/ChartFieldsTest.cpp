// The header and footer fields: letters, texts and hints per view, their layout, the hit-test, the hints, the
// cursor readout format and the drawn header.
#include "chart/ChartFields.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/ChartLayout.h"
#include "orbits/ElementAge.h"
#include "shell/ChosenObject.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"

namespace zen {
namespace {

std::string U(const std::string& cp) { return Cp1251ToUtf8(cp); }

TEST(FieldLetter, TablePerView) {
  // Fields 1 ... 22 per view; a blank means no command.
  const struct {
    char view;
    const char* letters;
  } cases[] = {{'S', "F&12UPCET+-SHQXY'#%I M"}, {'L', "F&12ULCET+-SHQXY #%  M"}, {'W', "VV1  L   +-SHQXA' AA M"}};
  for (const auto& c : cases)
    for (int n = 1; n <= kFieldCount; ++n) EXPECT_EQ(FieldLetter(c.view, n), c.letters[n - 1]) << c.view << n;
  EXPECT_EQ(FieldLetter('S', 0), ' ');
  EXPECT_EQ(FieldLetter('S', 23), ' ');
}

Session SampleSession(char view) {
  Session s;
  s.viewState = view;
  s.currentSite.Name = std::string("Звенигород"_cp);
  s.lookSatellite.Name = "ISS (ZARYA)";
  s.chosenName = std::string("спутников: 3"_cp);
  s.currentMoment = CalendarToJD(10, 1, 2018) + 18.0L / 24;
  s.chart.centreAzimuth = 180;
  s.chart.centreElevation = 34.5L;
  return s;
}

TEST(BuildFieldTexts, TextsAndHintsOfTheSkyView) {
  ChartFields f;
  BuildFieldTexts(f, SampleSession('S'), {true, "TYC2"});
  EXPECT_EQ(f[1].text, "FK5+ ");
  EXPECT_EQ(U(f[1].hint), "каталог");
  EXPECT_EQ(U(f[2].text), " Звенигород  ");  // centred in 12, then a blank
  EXPECT_EQ(U(f[2].hint), "пункт наблюдений");
  EXPECT_EQ(f[3].text, "10.01.2018 ");
  EXPECT_EQ(f[4].text, "18h00m00.00s");
  EXPECT_EQ(f[5].text, "UTC ");
  EXPECT_EQ(U(f[5].hint), "всемирное координированное время");
  EXPECT_EQ(U(f[6].hint), "P выбор пункта наблюдений");
  EXPECT_EQ(U(f[9].hint), "T выбор каталога");
  EXPECT_EQ(U(f[15].hint), "X выход из программы");
  for (int n = 6; n <= 15; ++n) EXPECT_TRUE(f[n].text.empty()) << n;
  EXPECT_EQ(U(f[16].text), " центр ");
  EXPECT_EQ(f[17].text, "180 00 00.0  ");
  EXPECT_EQ(f[18].text, "+34 30 00.0 ");
  EXPECT_EQ(U(f[19].text), " поле ");
  EXPECT_EQ(U(f[20].text), "    созвездие     ");
  EXPECT_EQ(U(f[21].text), "сумерки ");
  EXPECT_EQ(U(f[21].hint), "высота Солнца");
  EXPECT_EQ(U(f[22].text), "горизонт ");
  EXPECT_EQ(U(f[22].hint), "система координат");
  EXPECT_EQ(U(f[17].hint), "геодезический азимут");
  // The widths follow the texts as built.
  EXPECT_EQ(f[4].widthChars, 12);
  EXPECT_EQ(f[20].widthChars, 18);
}

TEST(BuildFieldTexts, DeepCatalogueAndTheOtherViews) {
  ChartFields f;
  BuildFieldTexts(f, SampleSession('S'), {false, "TYC2"});
  EXPECT_EQ(f[1].text, "TYC2 ");

  BuildFieldTexts(f, SampleSession('L'), {true, "TYC2"});
  EXPECT_EQ(f[2].text, " ISS (ZARYA) ");  // the odd blank of the centring on the left
  EXPECT_EQ(U(f[2].hint), "спутник как субъект наблюдений");
  EXPECT_EQ(U(f[6].hint), "взгляд со спутника");
  EXPECT_EQ(U(f[16].hint), "объектоцентрическое положение");
  EXPECT_EQ(U(f[18].hint), "угол высоты");
  EXPECT_EQ(U(f[21].text), "  свет  ");
  EXPECT_EQ(U(f[22].text), "  орбита ");
  EXPECT_EQ(f[6].letter, 'L');

  BuildFieldTexts(f, SampleSession('W'), {true, "TYC2"});
  EXPECT_EQ(f[1].text, "    ");
  EXPECT_TRUE(f[1].hint.empty());
  EXPECT_EQ(U(f[2].text), "спутников: 3 ");
  EXPECT_EQ(f[19].text, std::string(6, ' '));
  EXPECT_EQ(f[20].text, std::string(18, ' '));
  EXPECT_EQ(f[21].text, std::string(8, ' '));
  EXPECT_EQ(U(f[22].text), "геоцентр ");
  EXPECT_EQ(U(f[17].hint), "долгота");
  EXPECT_TRUE(f[7].hint.empty());
  EXPECT_EQ(U(f[10].hint), "+ вперёд по времени");
}

TEST(ReadoutTexts, SignsFallOnTheBlanks) {
  ChartFields f;
  // The readout of an elevation of -0.5 degrees and an azimuth of 5 degrees.
  ReadoutTexts(f, std::string("курсор "_cp), 5, -0.5L);
  EXPECT_EQ(U(f[16].text), "курсор ");
  EXPECT_EQ(f[17].text, "005 00 00.0  ");
  EXPECT_EQ(f[18].text, "-00 30 00.0 ");
  // The degree, minute and second signs are drawn at 4, 7 and 12 widths from the left edge, the text at 1: they
  // land on characters 3, 6 and 11, which must be blanks.
  for (int n : {17, 18})
    for (int k : {3, 6, 11}) EXPECT_EQ(f[n].text[static_cast<std::size_t>(k)], ' ') << n << ' ' << k;
  // 59.99 seconds roll over into the next minute.
  ReadoutTexts(f, std::string("центр"_cp), 359 + 59.0L / 60 + 59.99995L / 3600, 89.5L);
  EXPECT_EQ(f[17].text, "360 00 00.0  ");
  EXPECT_EQ(f[18].text, "+89 30 00.0 ");
}

struct PlacedFields {
  Canvas canvas{800, 600};
  ChartLayout layout;
  ChartFields fields;
  int wO = 0, wX = 0;
  explicit PlacedFields(char view) {
    canvas.SetFont(ChartFont());
    LayoutChart(layout, canvas);
    BuildFieldTexts(fields, SampleSession(view), {true, "TYC2"});
    PlaceFields(fields, layout, canvas);
    wO = canvas.TextWidth("O");
    wX = canvas.TextWidth("X");
  }
};

TEST(PlaceFields, BandsAndWidths) {
  PlacedFields p('S');
  const ChartFields& f = p.fields;
  EXPECT_EQ(f[1].rect.left, p.layout.headerBand.left);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(f[n].rect.Width(), f[n].widthChars * p.wO) << n;
    EXPECT_EQ(f[n].rect.top, p.layout.headerBand.top);
    EXPECT_EQ(f[n].rect.bottom, p.layout.headerBand.bottom);
    if (n > 1) {
      EXPECT_EQ(f[n].rect.left, f[n - 1].rect.right) << n;
    }
  }
  EXPECT_EQ(f[15].rect.right, p.layout.headerBand.right);
  for (int n = 6; n <= 15; ++n) {
    EXPECT_EQ(f[n].rect.Width(), 3 * p.wX) << n;
    if (n < 15) {
      EXPECT_EQ(f[n].rect.right, f[n + 1].rect.left) << n;
    }
  }
  EXPECT_EQ(f[16].rect.left, p.layout.footerBand.left);
  EXPECT_EQ(f[18].rect.left, f[17].rect.right);
  EXPECT_EQ(f[22].rect.right, p.layout.footerBand.right - p.wO - p.wO / 2);
  for (int n = 19; n <= 21; ++n) EXPECT_EQ(f[n].rect.right, f[n + 1].rect.left) << n;
  EXPECT_EQ(f[20].rect.top, p.layout.footerBand.top);
}

TEST(FieldAt, StrictInsideAndBorders) {
  PlacedFields p('S');
  const ChartFields& f = p.fields;
  const int y = (f[6].rect.top + f[6].rect.bottom) / 2;
  EXPECT_EQ(FieldAt(f, f[6].rect.left + 2, y), 6);
  // The border between fields 6 and 7 belongs to neither.
  EXPECT_EQ(FieldAt(f, f[7].rect.left, y), 0);
  EXPECT_EQ(FieldAt(f, f[7].rect.left + 1, y), 7);
  // The band's top edge is no field's.
  EXPECT_EQ(FieldAt(f, f[6].rect.left + 2, f[6].rect.top), 0);
  EXPECT_EQ(FieldAt(f, 400, 300), 0);
}

TEST(ClickedFieldLetter, CommandsPerViewAndBlanks) {
  PlacedFields s('S');
  auto centre = [](const ChartField& field) {
    return std::pair{(field.rect.left + field.rect.right) / 2, (field.rect.top + field.rect.bottom) / 2};
  };
  const struct {
    int field;
    char letter;
  } sky[] = {{1, 'F'}, {2, '&'}, {6, 'P'}, {9, 'T'}, {10, '+'}, {15, 'X'}, {16, 'Y'}, {17, '\''}, {20, 'I'},
             {21, 0}, {22, 'M'}};
  for (const auto& c : sky) {
    const auto [x, y] = centre(s.fields[c.field]);
    EXPECT_EQ(ClickedFieldLetter(s.fields, s.layout, x, y), c.letter) << c.field;
  }
  EXPECT_EQ(ClickedFieldLetter(s.fields, s.layout, 400, 300), 0);  // the chart area is no band

  PlacedFields l('L');
  const auto [x6, y6] = centre(l.fields[6]);
  EXPECT_EQ(ClickedFieldLetter(l.fields, l.layout, x6, y6), 'L');
  const auto [x17, y17] = centre(l.fields[17]);
  EXPECT_EQ(ClickedFieldLetter(l.fields, l.layout, x17, y17), 0);
}

TEST(HoverFields, ShowHideAndShowAgain) {
  PlacedFields p('S');
  ChartFields& f = p.fields;
  const int y = (f[14].rect.top + f[14].rect.bottom) / 2;
  HintChange c = HoverFields(f, p.layout, f[14].rect.left + 3, y);
  EXPECT_EQ(c.action, HintChange::Show);
  EXPECT_EQ(U(c.text), " Q возврат к стартовой позиции  ");
  EXPECT_TRUE(f[14].hintShown);
  // Moving inside the same field changes nothing.
  EXPECT_EQ(HoverFields(f, p.layout, f[14].rect.left + 4, y).action, HintChange::Keep);
  // The border to field 15 is a gap of the band: the hint goes.
  c = HoverFields(f, p.layout, f[15].rect.left, y);
  EXPECT_EQ(c.action, HintChange::Hide);
  EXPECT_FALSE(f[14].hintShown);
  // Back into the same field: shown again.
  EXPECT_EQ(HoverFields(f, p.layout, f[14].rect.left + 3, y).action, HintChange::Show);
  // Out of the bands: hidden.
  EXPECT_EQ(HoverFields(f, p.layout, 400, 300).action, HintChange::Hide);
  EXPECT_EQ(HoverFields(f, p.layout, 400, 300).action, HintChange::Keep);
  // A field with an empty hint shows nothing.
  f[7].hint.clear();
  EXPECT_EQ(HoverFields(f, p.layout, f[7].rect.left + 3, y).action, HintChange::Hide);
}

TEST(DrawHeaderAndFooter, ButtonsAndTexts) {
  PlacedFields p('S');
  p.canvas.SetBrushColour(clNavy);
  p.canvas.FillRect({0, 800, 0, 600});
  DrawHeader(p.canvas, p.fields);
  DrawFooter(p.canvas, p.fields);
  const ChartField& b = p.fields[8];
  // The command field: lime outline, white inside, a black letter in it.
  EXPECT_EQ(p.canvas.Pixel(b.rect.left, b.rect.top + 3), clLime);
  EXPECT_EQ(p.canvas.Pixel(b.rect.left + 1, b.rect.top + 1), clWhite);
  int black = 0, yellow = 0, silver = 0;
  for (int y = b.rect.top; y < b.rect.bottom; ++y)
    for (int x = b.rect.left; x < b.rect.right; ++x) black += p.canvas.Pixel(x, y) == clBlack;
  EXPECT_GT(black, 5);
  // The readout in yellow, its signs in silver, on navy.
  const ChartField& r = p.fields[17];
  for (int y = r.rect.top; y < r.rect.bottom; ++y)
    for (int x = r.rect.left; x < r.rect.right + p.wO; ++x) {
      yellow += p.canvas.Pixel(x, y) == clYellow;
      silver += p.canvas.Pixel(x, y) == clSilver;
    }
  EXPECT_GT(yellow, 20);
  EXPECT_GT(silver, 3);
  EXPECT_EQ(p.canvas.Pixel(r.rect.left + 1, r.rect.top + 1), clNavy);
}

TEST(DrawHeaderAndFooter, FieldEOfAStaleListStandsOutAndSaysTheList) {
  // A list whose newest set (epoch 2018 January 20) is used nine years later: field 8 turns white on red and its
  // hint names the file, the count, the newest epoch and the age; the globe view has no field E to mark.
  ElementListState list;
  TElementSet set;
  set.Epoch = CalendarToJD(20, 1, 2018);
  ReplaceElementList(list, {set});
  const ElementListAge age = ListAge(list, CalendarToJD(1, 1, 2027));
  ASSERT_TRUE(age.stale);
  FieldSources sources{true, "TYC2"};
  sources.elementsSummary = ElementListSummary("data/visual.tle", age);
  sources.elementsStale = age.stale;
  EXPECT_EQ(U(sources.elementsSummary),
            "visual.tle: наборов 1, новейшая эпоха 20.01.2018  00h00m00.000s; элементы устарели: 3268 сут");
  for (const char view : {'S', 'L', 'W'}) {
    PlacedFields p(view);
    BuildFieldTexts(p.fields, SampleSession(view), sources);
    PlaceFields(p.fields, p.layout, p.canvas);
    DrawHeader(p.canvas, p.fields);
    const ChartField& e = p.fields[8];
    // The globe's header has no button there at all (the band's navy).
    EXPECT_EQ(p.canvas.Pixel(e.rect.left + 1, e.rect.top + 1), view == 'W' ? clNavy : clRed) << view;
    if (view == 'S') {
      EXPECT_EQ(U(p.fields[8].hint), "E выбор файла с элементами орбит; " + U(sources.elementsSummary));
    }
  }
  // A fresh list: no mark.
  EXPECT_FALSE(ListAge(list, CalendarToJD(25, 1, 2018)).stale);
  EXPECT_TRUE(StaleElementsText(ListAge(list, CalendarToJD(25, 1, 2018))).empty());
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

std::string SetName(int k) {
  std::string name = "S";
  return name.append(std::to_string(k));
}

// A chart object list of one star followed by the n satellites of an element list named "S1" ... "Sn".
struct GlobeFixture {
  std::unique_ptr<Session> session = std::make_unique<Session>();
  std::unique_ptr<ElementListState> elements = std::make_unique<ElementListState>();
  CatalogueState catalogue;
  GlobeSatellites globe;

  explicit GlobeFixture(int n) {
    std::vector<TElementSet> sets(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) sets[static_cast<std::size_t>(i)].Name = SetName(i + 1);
    ReplaceElementList(*elements, sets);
    ChartObject star;
    star.kind = '*';
    star.number = 1;
    AppendObject(session->chartObjects, star);
    session->chartObjects.firstSatelliteObject = 2;
    for (int i = 1; i <= n; ++i) {
      ChartObject s;
      s.kind = 'S';
      s.number = i;
      s.name = sets[static_cast<std::size_t>(i - 1)].Name;
      AppendObject(session->chartObjects, s);
    }
    session->currentMoment = 2458129.25L;  // 2018
  }
};

TEST(ChooseGlobeSatellites, FirstEightBelow48RandomFrom48) {
  GlobeFixture few(47);
  int calls = 0;
  const RandomIndex never = [&](int) { ++calls; return 0; };
  ChooseGlobeSatellites(*few.session, few.catalogue, *few.elements, few.globe, never);
  EXPECT_EQ(calls, 0);
  ASSERT_EQ(few.session->globeSatelliteCount, 8);
  EXPECT_EQ(few.globe.count, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(few.globe.sets[static_cast<std::size_t>(i)].Name, SetName(i + 1));
  EXPECT_TRUE(few.session->objectChosen);
  EXPECT_EQ(few.session->timeStepIndex, 21);
  EXPECT_NEAR(static_cast<double>(few.session->timeStep * 1440), 10, 1e-12);
  EXPECT_EQ(Cp1251ToUtf8(few.session->chosenName), "спутников: 8");

  GlobeFixture many(48);
  const int picks[] = {47, 0, 5, 5, 30, 12, 1, 46};
  int k = 0;
  const RandomIndex scripted = [&](int n) {
    EXPECT_EQ(n, 48);
    return picks[k++];
  };
  ChooseGlobeSatellites(*many.session, many.catalogue, *many.elements, many.globe, scripted);
  ASSERT_EQ(many.session->globeSatelliteCount, 8);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(many.globe.sets[static_cast<std::size_t>(i)].Name, SetName(picks[i] + 1));
}

TEST(ChooseGlobeSatellites, TheChosenSatelliteAloneAndNoneBefore1957) {
  GlobeFixture f(3);
  f.session->objectChosen = true;
  f.session->chosenKind = 'S';
  f.session->chosenSatellite.Name = "CHOSEN";
  ChooseGlobeSatellites(*f.session, f.catalogue, *f.elements, f.globe, [](int) { return 0; });
  EXPECT_EQ(f.session->globeSatelliteCount, 1);
  EXPECT_EQ(f.globe.sets[0].Name, "CHOSEN");
  EXPECT_EQ(Cp1251ToUtf8(f.session->chosenName), "спутников: 1");

  GlobeFixture early(3);
  early.session->currentMoment = 2436147.0L - 1;  // 1957 November 2
  early.session->timeStepIndex = 18;
  ChooseGlobeSatellites(*early.session, early.catalogue, *early.elements, early.globe, [](int) { return 0; });
  EXPECT_EQ(early.session->globeSatelliteCount, 0);
  EXPECT_FALSE(early.session->objectChosen);
  EXPECT_EQ(early.session->timeStepIndex, 18);
  EXPECT_EQ(Cp1251ToUtf8(early.session->chosenName), "спутников: 0");
}

TEST(RandomSatellite, FromTheChartOrTheDefault) {
  GlobeFixture f(5);
  const TElementSet s = RandomSatellite(*f.session, *f.elements, [](int n) { return n - 1; });
  EXPECT_EQ(s.Name, "S5");
  EXPECT_EQ(f.session->chosenIndex, 6);
  GlobeFixture empty(0);
  TElementSet fallback;
  ResetElementSet(fallback);
  EXPECT_EQ(RandomSatellite(*empty.session, *empty.elements, [](int) { return 0; }).Name, fallback.Name);
}

}  // namespace
}  // namespace zen
