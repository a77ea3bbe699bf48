#include "ephemeris/EphemerisRequest.h"

#include <cctype>
#include <cmath>

#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen {

long double RoundHalfEven(long double x) {
  const long double lower = std::floor(x);
  const long double diff = x - lower;
  if (diff < 0.5L) return lower;
  if (diff > 0.5L) return lower + 1;
  return std::fmod(lower, 2.0L) == 0 ? lower : lower + 1;
}

int StepValue(int position) {
  if (position < 1) position = 1;
  if (position > kStepPositions) position = kStepPositions;
  return kStepSeconds[position - 1];
}

/*
 * DefaultStepPosition: one per cent of the orbital period, taken down to the table value below it; the designation
 * tables of a low satellite are printed every 15 s whatever the period.
 */
int DefaultStepPosition(long double meanMotion, char mode) {
  int position = 6;
  if (meanMotion > 0 && std::isfinite(meanMotion)) {
    const long double s = RoundHalfEven(1440 / meanMotion * 0.01L * 60);
    for (int p = 1; p <= kStepPositions; ++p)
      if (kStepSeconds[p - 1] < s) position = p;
  }
  if (mode == kModeLimb) position = 6;
  if (mode == kModeEvents) position = 1;
  if (mode == kModeSite && meanMotion > 14.1L) position = 5;
  return position;
}

int DefaultLimitPosition(char mode) {
  if (mode == kModeEvents) return 7;
  if (mode == kModeLimb) return 1;
  return 3;
}

int LimitValue(char mode, int position, long double fieldHalfHeight) {
  if (position < 1 || position > kLimitPositions) return 10;
  if (mode == kModeLimb) return static_cast<int>(RoundHalfEven(fieldHalfHeight / 3)) + 1;
  if (mode == kModeEvents) return kHeightLimits[position - 1];
  return kElevationLimits[position - 1];
}

int WrapStepPosition(int position) {
  if (position > kStepPositions) return 1;
  if (position <= 0) return kStepPositions;
  return position;
}

int WrapLimitPosition(int position) {
  if (position >= kLimitPositions + 1) return 1;
  if (position <= 0) return kLimitPositions;
  return position;
}

long double DefaultFinish(long double start, bool visibility, char mode) {
  if (visibility) return start + kVisibilityDays;
  if (mode == kModeLimb) return start + kLimbDays;
  return start + kDesignationDays;
}

std::string DateFieldText(long double jd) {
  const CalendarDate d = JDToCalendar(jd);
  return IntToZeroStr(d.day, 2) + IntToZeroStr(d.month, 2) + IntToZeroStr(d.year, 4);
}

bool ReadDateField(const std::string& text, long double& jd) {
  std::string digits;
  for (char c : text)
    if (c != '.') digits += c;
  if (digits.size() != 8) return false;
  for (char c : digits)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  const int day = std::stoi(digits.substr(0, 2));
  const int month = std::stoi(digits.substr(2, 2));
  const int year = std::stoi(digits.substr(4, 4));
  if (month < 1 || month > 12 || day < 1) return false;
  const long double value = CalendarToJD(day, month, year);
  // A day past the month's end comes back as another date.
  const CalendarDate back = JDToCalendar(value);
  if (back.day != day || back.month != month || back.year != year) return false;
  jd = value;
  return true;
}

bool ReadWholeNumber(const std::string& text, long long& value, std::string& message) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  const std::string t = text.substr(b, e - b);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  bool good = i < t.size() && t.size() - i <= 12;
  for (std::size_t k = i; k < t.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(t[k]))) good = false;
  if (!good) {
    message = CutShortText("'" + text + "'" + std::string(" не целое число"_cp));
    return false;
  }
  value = std::stoll(t);
  return true;
}

std::string StrangeIntervalMessage() { return std::string("странный интервал"_cp); }

std::string CheckEphemerisInterval(const EphemerisRequest& request) {
  const long double length = request.finish - request.start;
  if (std::isfinite(length) && length <= kLongestEphemerisInterval) return {};
  return std::string("интервал длиннее 366 суток"_cp);
}

std::string BadStepMessage(const std::string& stepText) {
  return CutShortText(std::string("шаг должен быть больше нуля: "_cp) + stepText);
}

std::string AcceptEphemerisFields(EphemerisRequest& request, const EphemerisFields& fields, bool checkDates) {
  long double start = request.start, finish = request.finish;
  if (checkDates) {
    if (!ReadDateField(fields.startText, start))
      return CutShortText(std::string("неверная дата: "_cp) + fields.startText);
    if (!ReadDateField(fields.finishText, finish))
      return CutShortText(std::string("неверная дата: "_cp) + fields.finishText);
    if (finish < start) return StrangeIntervalMessage();
    EphemerisRequest interval;
    interval.start = start;
    interval.finish = finish;
    if (std::string tooLong = CheckEphemerisInterval(interval); !tooLong.empty()) return tooLong;
  }
  long long step = 0, limit = 0;
  std::string message;
  if (!ReadWholeNumber(fields.stepText, step, message)) return message;
  if (!ReadWholeNumber(fields.limitText, limit, message)) return message;
  if (step <= 0) return BadStepMessage(fields.stepText);
  request.start = start;
  request.finish = finish;
  request.accepted = true;
  request.step = static_cast<long double>(step) / 86400;
  request.limit = static_cast<long double>(limit);
  request.includeDay = fields.includeDay;
  return {};
}

void PrepareRequestForMode(EphemerisRequest& request, ObservedObject& observed, char mode, const TSite& currentSite) {
  request.accepted = false;
  request.visibility = false;
  if (mode == kModeEvents) {
    observed.observedKind = 'P';
    observed.observedBody = 11;
    request.site.Name = std::string("Солнце"_cp);
  } else if (mode == kModeLimb) {
    observed.observedKind = 'L';
    observed.observedBody = 0;
    request.site.Name = std::string("лимб"_cp);
  } else {
    request.site = currentSite;
  }
}

int ActivateRequest(EphemerisRequest& request, const TElementSet& satellite, long double currentMoment, char mode) {
  request.visibility = false;
  request.satellite = satellite;
  request.period = satellite.MeanMotion > 0 ? 1 / satellite.MeanMotion : 0;
  request.start = currentMoment;
  request.finish = DefaultFinish(request.start, request.visibility, mode);
  request.includeDay = false;
  return DefaultStepPosition(satellite.MeanMotion, mode);
}

SelEphLabels SelEphLabelsFor(char mode) {
  SelEphLabels l;
  l.secondLabel = std::string("спутник"_cp);
  if (mode == kModeEvents) {
    l.caption = std::string("Эфемериды: взгляд со спутника"_cp);
    l.firstLabel = std::string("объект наблюдений"_cp);
    l.firstHint = std::string("выбрать другой объект наблюдений"_cp);
    l.limitLabel = std::string("высота"_cp);
    l.nightDayShown = false;
    l.limitHint = std::string("максимальная высота над поверхностью"_cp);
    l.limitUnit = std::string("км"_cp);
  } else if (mode == kModeLimb) {
    l.caption = std::string("Эфемериды: лимб со спутника"_cp);
    l.firstLabel = std::string("объект наблюдений"_cp);
    l.changeEnabled = false;
    l.limitLabel = std::string("размер поля"_cp);
    l.datesShown = false;
    l.nightDayShown = false;
    l.limitHint = std::string("размер малого поля зрения"_cp);
    l.limitUnit = std::string("градусы"_cp);
    l.limitUpDownShown = false;
  } else {
    l.caption = std::string("Эфемериды: начальные условия"_cp);
    l.firstLabel = std::string("пункт наблюдений"_cp);
    l.firstHint = std::string("выбрать другой пункт наблюдений"_cp);
    l.limitLabel = std::string("высота"_cp);
    l.limitHint = std::string("минимальная высота над горизонтом"_cp);
    l.limitUnit = std::string("градусы"_cp);
  }
  return l;
}

std::string CheckEphemerisStep(const EphemerisRequest& request) {
  if (!(request.step > 0) || !std::isfinite(request.step))
    return BadStepMessage(RealToText(request.step * 86400, 0, 0));
  return {};
}

}  // namespace zen

namespace zen {

bool ApplyObservedChoice(EphemerisRequest& request, ObservedObject& observed, const ObservedChoice& choice) {
  if (choice.kind == 'P' && choice.body >= 1 && choice.body <= 11 && choice.body != 3) {
    observed.observedKind = 'P';
    observed.observedBody = choice.body;
    request.site.Name = choice.name;
    return true;
  }
  if (choice.kind == 'S' && choice.satellite.Name != request.satellite.Name) {
    observed.observedKind = 'S';
    request.otherSatellite = choice.satellite;
    request.site.Name = choice.satellite.Name;
    return true;
  }
  return false;
}

bool ApplySatelliteChoice(EphemerisRequest& request, const TElementSet& satellite) {
  if (satellite.Name == request.otherSatellite.Name) return false;
  request.satellite = satellite;
  request.period = satellite.MeanMotion > 0 ? 1 / satellite.MeanMotion : 0;
  return true;
}

}  // namespace zen
