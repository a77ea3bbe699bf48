// Machine-readable output of the CLI: rows of named fields written as CSV (a header line, RFC 4180 quoting) or as
// a JSON array of objects, over the same records the text reports are made from.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

#include "cli/CliCommon.h"

namespace zen::cli {

enum class OutputFormat { kText, kCsv, kJson };

// --format text|csv|json of the options (text when absent); anything else is a usage error.
OutputFormat FormatOption(const Options& options);

// ISO 8601 UTC with milliseconds and Z: 2018-01-10T18:03:12.345Z.
std::string IsoMoment(long double jd);

// A field: none (empty in CSV, null in JSON), text (UTF-8), a whole number, a decimal number with the decimals
// CSV writes, or a truth value.
struct Decimal {
  long double value = 0;
  int decimals = 3;
};
using Field = std::variant<std::monostate, std::string, long long, Decimal, bool>;

struct RecordTable {
  std::vector<std::string> columns;
  std::vector<std::vector<Field>> rows;  // each as many fields as columns
};

// WriteRecords: the table as CSV or JSON (an array, one object per row, keys in column order).
void WriteRecords(std::ostream& out, const RecordTable& table, OutputFormat format);

}  // namespace zen::cli
