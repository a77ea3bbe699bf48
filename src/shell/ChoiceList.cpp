#include "shell/ChoiceList.h"

#include "frames/Vector.h"
#include "text/Cp1251.h"
#include "time/NumberText.h"

namespace zen {

namespace {

struct StepRow {
  std::string_view text;
  long double count;
  long double unit;  // days
};

constexpr long double kDay = 1, kHour = 1.0L / 24, kMinute = 1.0L / 1440, kSecond = 1.0L / 86400;

// Texts keep their leading blanks, so that the numbers line up in the chooser's columns.
const StepRow kStepRows[kChoiceCapacity] = {
    {"10 лет"_cp, 3652.5L, kDay},      {" 5 лет"_cp, 1826.25L, kDay},   {" 2 года"_cp, 730.5L, kDay},
    {" 1 год"_cp, 365.25L, kDay},      {" 6 месяцев"_cp, 183, kDay},    {" 3 месяца"_cp, 92, kDay},
    {" 2 месяца"_cp, 61, kDay},        {" 1 месяц"_cp, 30, kDay},       {"20 дней"_cp, 20, kDay},
    {"10 дней"_cp, 10, kDay},          {" 5 дней"_cp, 5, kDay},         {" 2 дня"_cp, 2, kDay},
    {" 1 день"_cp, 1, kDay},           {"12 часов"_cp, 0.5L, kDay},     {" 6 часов"_cp, 0.25L, kDay},
    {" 3 часа"_cp, 3, kHour},          {" 2 часа"_cp, 2, kHour},        {" 1 час"_cp, 1, kHour},
    {"30 минут"_cp, 30, kMinute},      {"20 минут"_cp, 20, kMinute},    {"10 минут"_cp, 10, kMinute},
    {" 5 минут"_cp, 5, kMinute},       {" 2 минуты"_cp, 2, kMinute},    {" 1 минута"_cp, 1, kMinute},
    {"30 секунд"_cp, 30, kSecond},     {"10 секунд"_cp, 10, kSecond},   {" 5 секунд"_cp, 5, kSecond},
    {" 2 секунды"_cp, 2, kSecond},     {" 1 секунда"_cp, 1, kSecond},   {"0.1 секунды "_cp, 0.1L, kSecond},
};

// Whole degrees as plain digits, then the minutes in two digits; the seconds are dropped.
std::string DegreesMinutesText(long double degrees) {
  const SplitAngle parts = SplitAngleDMS(degrees * kPi / 180);
  return std::to_string(parts.whole) + "\xB0" + IntToZeroStr(parts.minutes, 2) + "'";
}

}  // namespace

void BuildStepList(ChoiceList& list) {
  for (int k = 0; k < kChoiceCapacity; ++k) {
    list.entries[static_cast<std::size_t>(k)] = {std::string(kStepRows[k].text),
                                                 kStepRows[k].count * kStepRows[k].unit};
  }
  list.choiceCount = kChoiceCapacity;
}

void BuildFieldList(ChoiceList& list, bool brightListInUse, std::int32_t halfWidthPx, std::int32_t halfHeightPx) {
  const long double start = brightListInUse ? kBrightFieldStart : kDeepFieldStart;
  const long double step = brightListInUse ? kBrightFieldStep : kDeepFieldStep;
  // A plot box of no height gives a square field rather than a division by zero.
  const long double ratio = halfHeightPx > 0 && halfWidthPx > 0
                                ? static_cast<long double>(halfWidthPx) / halfHeightPx
                                : 1.0L;
  for (int k = 1; k <= kFieldChoices; ++k) {
    const long double v = start - (k - 1) * step;
    const std::string text = "   " + DegreesMinutesText(2 * v * ratio) + "  x  " + DegreesMinutesText(2 * v);
    list.entries[static_cast<std::size_t>(k - 1)] = {CutShortText(text), v};
  }
  for (int k = kFieldChoices; k < kChoiceCapacity; ++k) list.entries[static_cast<std::size_t>(k)] = {};
  list.choiceCount = kFieldChoices;
}

std::vector<std::string> ChooserLines(const ChoiceList& list) {
  std::vector<std::string> lines;
  for (int k = 1; k <= list.choiceCount; ++k) lines.push_back(CutShortText("   " + list[k].text));
  return lines;
}

}  // namespace zen
