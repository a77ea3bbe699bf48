#include "cli/CliCommon.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>

#include "base/DataFolders.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/MomentText.h"

namespace zen::cli {
namespace {

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text);
  quoted.push_back('\'');
  return quoted;
}

}  // namespace

long double ClockMoment() { return zen::ClockMoment(); }

long double ParseMoment(std::string_view text) {
  try {
    return ParseMomentText(text);
  } catch (const MomentTextError& e) {
    throw UsageError(e.what());
  }
}

long double ParseNumber(std::string_view text, std::string_view what) {
  const std::string s(text);
  char* end = nullptr;
  errno = 0;
  const long double value = s.empty() ? 0 : std::strtold(s.c_str(), &end);
  if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(value) || errno == ERANGE ||
      s.find_first_of("xXpPiInN") != std::string::npos)
    throw UsageError("bad " + std::string(what) + " " + Quoted(text) + ": not a decimal number");
  // 1e4000 is finite as an 80-bit real, but not in the doubles that many computations go through.
  if (std::fabs(value) > std::numeric_limits<double>::max())
    throw UsageError("bad " + std::string(what) + " " + Quoted(text) + ": too large");
  return value;
}

long double ParseNumberInRange(std::string_view text, std::string_view what, long double low, long double high,
                               bool lowOpen) {
  const long double v = ParseNumber(text, what);
  if (v < low || v > high || (lowOpen && v == low))
    throw UsageError("bad " + std::string(what) + " " + Quoted(text) + ": must be " + (lowOpen ? "above " : "") +
                     Fixed(low, 1) + (lowOpen ? " and at most " : " to ") + Fixed(high, 1));
  return v;
}

long long ParseInteger(std::string_view text, std::string_view what, long long low, long long high) {
  long long value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
    throw UsageError("bad " + std::string(what) + " " + Quoted(text) + ": not a whole number");
  if (value < low || value > high)
    throw UsageError("bad " + std::string(what) + " " + Quoted(text) + ": must be " + std::to_string(low) +
                     " to " + std::to_string(high));
  return value;
}

bool ParseOnOff(std::string_view text, std::string_view what) {
  if (text == "on") return true;
  if (text == "off") return false;
  throw UsageError("bad " + std::string(what) + " " + Quoted(text) + ": expected on or off");
}

std::vector<long double> ParseNumberList(std::string_view text, std::string_view what, std::size_t count) {
  std::vector<long double> values;
  std::size_t start = 0;
  while (true) {
    const auto comma = text.find(',', start);
    values.push_back(ParseNumber(text.substr(start, comma - start), what));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (values.size() != count)
    throw UsageError("bad " + std::string(what) + " " + Quoted(text) + ": expected " + std::to_string(count) +
                     " comma-separated numbers");
  return values;
}

Options::Options(const CliArgs& args, const std::vector<std::string>& valueOptions,
                 const std::vector<std::string>& flagOptions) {
  auto known = [](const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  bool onlyPositional = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" or a negative number is a positional value, not an option; "-x" is neither, and taken as a
    // value it would be refused later with a message about the wrong thing.
    const bool looksLikeOption = a.size() > 2 && a.rfind("--", 0) == 0;
    const bool shortOption = a.size() > 1 && a[0] == '-' && a[1] != '-' && a[1] != '.' && !(a[1] >= '0' && a[1] <= '9');
    if (!onlyPositional && shortOption) throw UsageError("unknown option " + Quoted(a));
    if (onlyPositional || !looksLikeOption) {
      if (a == "--" && !onlyPositional) {
        onlyPositional = true;
        continue;
      }
      positional_.push_back(a);
      continue;
    }
    const auto eq = a.find('=');
    const std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    if (known(valueOptions, name)) {
      if (eq != std::string::npos) {
        values_.emplace_back(name, a.substr(eq + 1));
      } else if (i + 1 < args.size()) {
        values_.emplace_back(name, args[++i]);
      } else {
        throw UsageError("option --" + name + " needs a value");
      }
    } else if (known(flagOptions, name) && eq == std::string::npos) {
      flags_.push_back(name);
    } else {
      throw UsageError("unknown option " + Quoted(a));
    }
  }
}

void Options::RequirePositional(std::size_t count, std::string_view synopsis) const {
  RequirePositional(count, count, synopsis);
}

void Options::RequirePositional(std::size_t minCount, std::size_t maxCount, std::string_view synopsis) const {
  if (maxCount == 0 && !positional_.empty())
    throw UsageError("unexpected argument " + Quoted(positional_[0]) + ": the command takes options only");
  if (positional_.size() < minCount || positional_.size() > maxCount)
    throw UsageError("expected " + std::string(synopsis) + ", got " + std::to_string(positional_.size()) +
                     " argument(s)");
}

std::optional<std::string> Options::Value(const std::string& name) const {
  std::optional<std::string> last;
  for (const auto& [n, v] : values_)
    if (n == name) last = v;
  return last;
}

std::vector<std::string> Options::Values(const std::string& name) const {
  std::vector<std::string> all;
  for (const auto& [n, v] : values_)
    if (n == name) all.push_back(v);
  return all;
}

bool Options::Flag(const std::string& name) const {
  return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

void PrintLine(std::string_view cp1251Text) { std::cout << Cp1251ToUtf8(cp1251Text) << '\n'; }

void PrintField(std::string_view name, std::string_view cp1251Value) {
  std::cout << name << ' ' << Cp1251ToUtf8(cp1251Value) << '\n';
}

namespace {

// Length of the well-formed UTF-8 sequence at text[pos], 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return 1;
  std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0 || pos + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(pos + i) & 0xC0) != 0x80) return 0;
  const unsigned char second = byte(pos + 1);
  // Overlong forms, surrogates and code points beyond U+10FFFF.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F))
    return 0;
  return length;
}

}  // namespace

std::string PrintableFileName(std::string_view fileName) {
  std::string shown;
  for (std::size_t pos = 0; pos < fileName.size();) {
    if (const std::size_t n = Utf8SequenceLength(fileName, pos); n > 0) {
      shown.append(fileName.substr(pos, n));
      pos += n;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(fileName[pos]));
      shown += hex;
      ++pos;
    }
  }
  return shown;
}

namespace {

// The core's phrases that reach stderr, longest first where one holds another.
struct Phrase {
  std::string_view russian;  // Windows-1251
  std::string_view english;
};
const std::vector<Phrase>& MessagePhrases() {
  static const std::vector<Phrase> phrases = {
      {"нет элементов: ни одна запись не читается"_cp, "no element sets: no record reads"},
      {"нет элементов"_cp, "no element sets"},
      {"ни одна запись не читается"_cp, "no record reads"},
      {"поле EPOCH не читается: "_cp, "field EPOCH does not read: "},
      {"поле NORAD_CAT_ID не читается: "_cp, "field NORAD_CAT_ID does not read: "},
      {": читаются только элементы SGP4 (тип 0)"_cp, ": only SGP4 mean elements (type 0) are read"},
      {": читаются только элементы SGP4"_cp, ": only SGP4 mean elements are read"},
      {"; всего пропущено записей: "_cp, "; records passed over: "},
      {" наборов элементов, прочитаны первые "_cp, " element sets, the first read: "},
      {"элементы не задают орбиту"_cp, "the elements give no orbit"},
      {": запись "_cp, ": record "},
      {"нет поля "_cp, "no field "},
      {" не читается: "_cp, " does not read: "},
      {" не читается"_cp, " does not read"},
      {"неверные координаты"_cp, "bad coordinates"},
      {"неверное число"_cp, "bad number"},
      {"неверная дата: "_cp, "bad date: "},
      {"ошибка формата"_cp, "format error"},
      {"ошибка ввода-вывода: файл "_cp, "input/output error: file "},
      {"ошибка ввода-вывода: "_cp, "input/output error: "},
      {"Ошибка ввода-вывода: "_cp, "input/output error: "},
      {"не открывается файл "_cp, "cannot open the file "},
      {"ошибка чтения файла "_cp, "read error in the file "},
      {"нет файлов "_cp, "no files "},
      {": нет ни одной записи, файл не открыт"_cp, ": not one whole record, the file is not opened"},
      {": прочитано записей "_cp, ": records read "},
      {", остаток файла ("_cp, ", the rest of the file ("},
      {" байт) пропущен"_cp, " bytes) passed over"},
      {" повреждён: "_cp, " is damaged: "},
      {"имя файла каталога должно иметь вид ИМЯ4bin.dat: "_cp, "a catalogue file must be named NAME4bin.dat: "},
      {" элементов вместо 64801"_cp, " entries instead of 64801"},
      {"элемент 0 отрицателен ("_cp, "entry 0 is negative ("},
      {") меньше предыдущего ("_cp, ") is less than the one before ("},
      {") за концом файла звёзд ("_cp, ") is past the end of the star file ("},
      {" записей, больше 65535"_cp, " records, more than 65535"},
      {" записей)"_cp, " records)"},
      {"полоса склонений "_cp, "declination band "},
      {" содержит "_cp, " holds "},
      {"индекс "_cp, "index "},
      {"элемент "_cp, "entry "},
      {"нет файла береговых линий "_cp, "no coastline file "},
      {"ошибка в файле береговых линий "_cp, "error in the coastline file "},
      {"интервал длиннее 366 суток"_cp, "interval longer than 366 days"},
      {"интервал вне файла эфемерид"_cp, "interval outside the planetary ephemeris file"},
      {"странный интервал"_cp, "strange interval"},
      {"нет тёмного неба"_cp, "no dark sky"},
      {"Количество диаграмм ограничено числом "_cp, "the number of diagrams is limited to "},
      {"совсем нет видимости"_cp, "no visibility at all"},
      {"нет видимости"_cp, "no visibility"},
      {"шаг должен быть больше нуля: "_cp, "the step must be above zero: "},
      {"стоп: пролёт окончен"_cp, "stop: the pass is over"},
      {"стоп: спутник вошёл в тень Земли"_cp, "stop: the satellite entered the Earth's shadow"},
      {"стоп: время вышло"_cp, "stop: the time is up"},
      {"стоп: остановлено пользователем"_cp, "stop: stopped by the user"},
      {"стоп: связь с телескопом потеряна"_cp, "stop: the link to the telescope is lost"},
      {"отказ: положение Солнца неизвестно (нет эфемериды)"_cp,
       "refused: the Sun's place is unknown (no planetary ephemeris)"},
      {"отказ: высота "_cp, "refused: elevation "},
      {" ниже минимальной "_cp, " below the minimum "},
      {"отказ: до Солнца "_cp, "refused: Sun distance "},
      {", меньше "_cp, ", less than "},
      {"нет пролёта выше минимальной высоты в ближайшие сутки"_cp,
       "no pass above the minimum elevation within the next day"},
      {"нет связи с сервером INDI"_cp, "no link to the INDI server"},
      {"нет связи с телескопом"_cp, "no link to the telescope"},
      {"на сервере нет телескопов"_cp, "the server has no telescopes"},
      {"на сервере нет телескопа "_cp, "the server has no telescope "},
      {"телескоп не знает "_cp, "the telescope does not know "},
      {" не отвечает"_cp, " does not answer"},
      {"неверный порт"_cp, "bad port"},
      {"минимальная высота должна быть от 0 до 90 градусов"_cp, "the minimum elevation must be 0 to 90 degrees"},
      {"расстояние от Солнца должно быть от 0 до 180 градусов"_cp, "the Sun distance must be 0 to 180 degrees"},
      {"стоп: сервер INDI шлёт слишком много сообщений, связь разорвана"_cp,
       "stop: the INDI server sends too many messages, the link is dropped"},
      {"стоп: телескоп сообщает неверные координаты"_cp, "stop: the telescope reports coordinates that are not finite"},
      // The fault time is the tracker's constant 3 s.
      {"стоп: телескоп не сообщает координаты дольше 3 с"_cp, "stop: no coordinates from the telescope for over 3 s"},
      {"стоп: телескоп отстал от цели на "_cp, "stop: the telescope is off its target by "},
      {"° (предел "_cp, "° (limit "},
      {"°) дольше 3 с"_cp, "°) for over 3 s"},
      {"угол не конечен: "_cp, "an angle is not finite: "},
      {"наклонение вне 0...180 градусов: "_cp, "inclination outside 0...180 degrees: "},
      {"эксцентриситет вне [0, 1): "_cp, "eccentricity outside [0, 1): "},
      {"среднее движение вне (0, 20] об/сут: "_cp, "mean motion outside (0, 20] rev/day: "},
      {"среднее движение не больше 0: "_cp, "mean motion not above 0: "},
      {"орбита за сферой действия Земли, среднее движение в об/сут: "_cp,
       "orbit beyond the Earth's sphere of influence, mean motion in rev/day: "},
      {"эпоха не конечна: "_cp, "the epoch is not finite: "},
      {"BSTAR вне ±1: "_cp, "BSTAR outside ±1: "},
      {"первая производная среднего движения вне ±1: "_cp, "first derivative of the mean motion outside ±1: "},
      {"вторая производная среднего движения вне ±1: "_cp, "second derivative of the mean motion outside ±1: "},
      {" короче своих полей, набор не читается"_cp, " is shorter than its fields, the set is not read"},
      {"; всего таких строк: "_cp, "; such lines in all: "},
      {": контрольная сумма не сходится в строках: "_cp, ": the check digit does not match in lines: "},
      {"запись JSON не читается"_cp, "a JSON record does not read"},
      {"недопустимый байт UTF-8"_cp, "a byte not allowed in UTF-8"},
      {"одиночный суррогат UTF-16 в строке"_cp, "a lone UTF-16 surrogate in a string"},
      {"число вне пределов: "_cp, "a number out of range: "},
      {", не читается"_cp, ", not read"},
      {"в файле "_cp, "the file holds "},
      {", строка "_cp, ", line "},
      {"строка "_cp, "line "},
      {", файл "_cp, ", file "},
  };
  return phrases;
}

}  // namespace

std::string EnglishMessage(std::string_view cp1251Message) {
  std::string said;
  std::size_t plain = 0;  // start of the text not yet said
  for (std::size_t pos = 0; pos < cp1251Message.size();) {
    const Phrase* found = nullptr;
    for (const Phrase& phrase : MessagePhrases())
      if (cp1251Message.substr(pos, phrase.russian.size()) == phrase.russian) {
        found = &phrase;
        break;
      }
    if (!found) {
      ++pos;
      continue;
    }
    said += Cp1251ToUtf8(cp1251Message.substr(plain, pos - plain));
    said += found->english;
    pos += found->russian.size();
    plain = pos;
  }
  return said + Cp1251ToUtf8(cp1251Message.substr(plain));
}

std::string MessageWithFileName(std::string_view cp1251Message, std::string_view fileName) {
  const std::size_t at = fileName.empty() ? std::string_view::npos : cp1251Message.find(fileName);
  if (at == std::string_view::npos) return EnglishMessage(cp1251Message);
  return EnglishMessage(cp1251Message.substr(0, at)) + PrintableFileName(fileName) +
         MessageWithFileName(cp1251Message.substr(at + fileName.size()), fileName);
}

std::string Fixed(long double value, int decimals) {
  char buffer[128];
  const int n = std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, value);
  if (n >= 0 && n < static_cast<int>(sizeof buffer)) return buffer;
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), "%.*Lf", decimals, value);
  big.pop_back();
  return big;
}

namespace {
std::optional<std::string>& GivenDataFolder() {
  static std::optional<std::string> folder;
  return folder;
}
}  // namespace

void SetGivenDataFolder(const CliArgs& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") break;
    if (args[i] == "--data-folder" && i + 1 < args.size()) GivenDataFolder() = args[i + 1];
    if (args[i].rfind("--data-folder=", 0) == 0) GivenDataFolder() = args[i].substr(14);
  }
}

std::string ArgumentFile(const std::string& name) {
  std::error_code error;
  if (name.empty() || name == "-" || name.find('/') != std::string::npos || std::filesystem::exists(name, error))
    return name;
  if (const auto folder = FolderHolding(DataSearchFolders(GivenDataFolder()), name)) return PathInFolder(*folder, name);
  return name;
}

std::vector<std::string> DataFolders(const Options& options) { return DataSearchFolders(options.Value("data-folder")); }

std::string DataFolderHolding(const Options& options, const std::string& fileName) {
  if (const auto folder = FolderHolding(DataFolders(options), fileName)) return *folder;
  return options.Value("data-folder").value_or("data");
}

std::string InDataFolder(const std::string& folder, const std::string& fileName) {
  if (folder.empty()) return fileName;
  return folder.back() == '/' ? folder + fileName : folder + "/" + fileName;
}

}  // namespace zen::cli
