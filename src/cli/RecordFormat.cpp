#include "cli/RecordFormat.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>

#include "time/Calendar.h"

namespace zen::cli {
namespace {

std::string CsvText(const std::string& text) {
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

struct CsvField {
  std::string operator()(std::monostate) const { return {}; }
  std::string operator()(const std::string& s) const { return CsvText(s); }
  std::string operator()(long long n) const { return std::to_string(n); }
  std::string operator()(const Decimal& d) const { return Fixed(d.value, d.decimals); }
  std::string operator()(bool b) const { return b ? "true" : "false"; }
};

struct JsonField {
  nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
  nlohmann::ordered_json operator()(const std::string& s) const { return s; }
  nlohmann::ordered_json operator()(long long n) const { return n; }
  nlohmann::ordered_json operator()(const Decimal& d) const { return static_cast<double>(d.value); }
  nlohmann::ordered_json operator()(bool b) const { return b; }
};

}  // namespace

OutputFormat FormatOption(const Options& options) {
  const std::string format = options.Value("format").value_or("text");
  if (format == "text") return OutputFormat::kText;
  if (format == "csv") return OutputFormat::kCsv;
  if (format == "json") return OutputFormat::kJson;
  throw UsageError("format '" + format + "' is not text, csv or json");
}

std::string IsoMoment(long double jd) {
  // Rounded to the millisecond first, so that 59.9996 s becomes the next minute.
  const long double rounded = std::round(jd * 86400000.0L) / 86400000.0L;
  const CalendarDate d = JDToCalendar(rounded);
  long long total = std::llround(d.secondsOfDay * 1000);
  if (total >= 86400000LL) total = 86399999LL;
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02lld:%02lld:%02lld.%03lldZ", static_cast<int>(d.year),
                static_cast<int>(d.month), static_cast<int>(d.day), total / 3600000, total / 60000 % 60,
                total / 1000 % 60, total % 1000);
  return text;
}

void WriteRecords(std::ostream& out, const RecordTable& table, OutputFormat format) {
  if (format == OutputFormat::kJson) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const std::vector<Field>& row : table.rows) {
      nlohmann::ordered_json object = nlohmann::ordered_json::object();
      for (std::size_t k = 0; k < table.columns.size() && k < row.size(); ++k)
        object[table.columns[k]] = std::visit(JsonField{}, row[k]);
      rows.push_back(std::move(object));
    }
    out << rows.dump(2) << '\n';
    return;
  }
  // Records end in CR LF, as RFC 4180 has them.
  for (std::size_t k = 0; k < table.columns.size(); ++k) out << (k ? "," : "") << table.columns[k];
  out << "\r\n";
  for (const std::vector<Field>& row : table.rows) {
    for (std::size_t k = 0; k < row.size(); ++k) out << (k ? "," : "") << std::visit(CsvField{}, row[k]);
    out << "\r\n";
  }
}

}  // namespace zen::cli
