// Orbit Mean-Elements Messages in XML, KVN, JSON and CSV.
#include "orbits/OmmReaders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <climits>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "base/FileReading.h"
#include "orbits/ElementBounds.h"
#include "orbits/ElementFields.h"
#include "orbits/ElementReaders.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen {
namespace {

// The whole file, without a UTF-8 byte-order mark; nothing when it cannot be read.
std::optional<std::string> FileText(const std::string& path) {
  std::optional<std::string> text = ReadWholeInputFile(path);
  if (text && StartsWith(*text, "\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

char FirstNonBlank(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) > ' ') return c;
  return 0;
}

// Keywords of the mean elements and two-line parameters; two of them mark a JSON object or a CSV header as a
// message (a record that then lacks a required one is reported, not taken for another kind of file).
bool IsElementKeyword(const std::string& key) {
  static const char* const keys[] = {"EPOCH",          "MEAN_MOTION",       "ECCENTRICITY", "INCLINATION",
                                     "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY", "NORAD_CAT_ID",
                                     "BSTAR",          "MEAN_MOTION_DOT",   "MEAN_MOTION_DDOT"};
  return std::any_of(std::begin(keys), std::end(keys), [&key](const char* k) { return key == k; });
}

bool HasElementKeywords(const OmmFields& record) {
  int count = 0;
  for (const auto& field : record) count += IsElementKeyword(field.first) ? 1 : 0;
  return count >= 2;
}

// Records go to a sink one at a time, so that a reader never holds every record of a large file at once.
using RecordSink = std::function<void(OmmFields&)>;

// The keyword that carries why a record could not be taken apart (a JSON record that does not parse); the other
// keywords of such a record are not read.
constexpr const char* kRecordFaultKey = "\x01";

// XML: every omm element of the document (inside an ndm or as the root); its keywords are the elements without
// element children below it (metadata, mean elements, two-line parameters). The tree is walked without recursion:
// a document nested a hundred thousand deep costs no stack.
bool HasElementChild(const pugi::xml_node& node) {
  return node.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
}

void CollectLeaves(const pugi::xml_node& top, OmmFields& record) {
  pugi::xml_node node = top.first_child();
  while (node && node != top) {
    if (node.type() == pugi::node_element && HasElementChild(node)) {
      node = node.first_child();
      continue;
    }
    if (node.type() == pugi::node_element) record[Upper(node.name())] = std::string(TrimBlanks(node.child_value()));
    while (node != top && !node.next_sibling()) node = node.parent();
    if (node != top) node = node.next_sibling();
  }
}

// The text is parsed in place (it is the reader's own copy): no second copy of a large file is made, and an
// element's text is kept in the element rather than in a node of its own, which halves the tree.
bool XmlRecords(std::string& text, const RecordSink& sink) {
  if (FirstNonBlank(text) != '<') return false;
  pugi::xml_document document;
  if (!document.load_buffer_inplace(text.data(), text.size(), pugi::parse_default | pugi::parse_embed_pcdata))
    return false;
  struct Walker : pugi::xml_tree_walker {
    const RecordSink* sink = nullptr;
    std::size_t count = 0;
    bool for_each(pugi::xml_node& node) override {
      if (node.type() == pugi::node_element && Upper(node.name()) == "OMM") {
        OmmFields record;
        CollectLeaves(node, record);
        ++count;
        (*sink)(record);
      }
      return true;
    }
  } walker;
  walker.sink = &sink;
  document.traverse(walker);
  return walker.count > 0;
}

// KVN: "KEYWORD = value [unit]" lines; each CCSDS_OMM_VERS line begins a message. COMMENT lines and lines without
// "=" carry no keyword.
bool KvnRecords(const std::string& text, const RecordSink& sink) {
  std::optional<OmmFields> record;
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    const std::string_view trimmed = TrimBlanks(std::string_view(text).substr(begin, end - begin));
    begin = end + 1;
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos || StartsWith(trimmed, "COMMENT")) continue;
    const std::string key = Upper(TrimBlanks(trimmed.substr(0, equals)));
    std::string_view value = TrimBlanks(trimmed.substr(equals + 1));
    if (!value.empty() && value.back() == ']') {
      const std::size_t open = value.rfind('[');
      if (open != std::string_view::npos) value = TrimBlanks(value.substr(0, open));
    }
    if (key == "CCSDS_OMM_VERS") {
      if (record) sink(*record);
      record.emplace();
    }
    if (!record) continue;
    (*record)[key] = std::string(value);
  }
  if (!record) return false;
  sink(*record);
  return true;
}

// JSON: one object or an array of objects, one message each; the keywords are the object's members. Numbers keep
// the decimal text they were written with, so that they read as the same values as a two-line field.
class JsonRecordHandler : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::vector<OmmFields> records;
  std::string fault;  // why the text did not parse (Windows-1251)

  bool null() override { return Value(""); }
  bool boolean(bool value) override { return Value(value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return Value(std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Value(std::to_string(value)); }
  bool number_float(number_float_t, const string_t& text) override { return Value(text); }
  bool string(string_t& value) override { return Value(value); }
  bool binary(binary_t&) override { return Value(""); }
  bool start_object(std::size_t) override {
    open_.push_back('o');
    if (open_ == std::string("o") || open_ == std::string("ao")) {
      records.emplace_back();
      recordDepth_ = open_.size();
    }
    return true;
  }
  bool key(string_t& name) override {
    if (open_.size() == recordDepth_) key_ = Upper(name);
    return true;
  }
  bool end_object() override {
    if (open_.size() == recordDepth_) recordDepth_ = 0;
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    open_.push_back('a');
    return true;
  }
  bool end_array() override {
    open_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& error) override {
    const std::string what = error.what();
    if (error.id == 406)
      fault = std::string("число вне пределов: "_cp) + std::string(token, 0, std::min<std::size_t>(token.size(), 40));
    else if (what.find("surrogate") != std::string::npos)
      fault = std::string("одиночный суррогат UTF-16 в строке"_cp);
    else if (what.find("UTF-8") != std::string::npos)
      fault = std::string("недопустимый байт UTF-8"_cp);
    else
      fault = std::string("запись JSON не читается"_cp);
    return false;
  }

 private:
  bool Value(const std::string& text) {
    if (recordDepth_ != 0 && open_.size() == recordDepth_) records.back()[key_] = std::string(TrimBlanks(text));
    return true;
  }
  std::string open_;  // the open containers, 'o' objects and 'a' arrays, outermost first
  std::size_t recordDepth_ = 0;
  std::string key_;
};

// The end (one past) of the JSON value that begins at text[i]: strings and nested containers are stepped over by
// their brackets and quotes only; npos when the text ends first. The value is checked by the parser later.
std::size_t JsonValueEnd(std::string_view text, std::size_t i) {
  std::size_t depth = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
      if (i >= text.size()) return std::string_view::npos;
      if (depth == 0) return i + 1;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (depth == 0) return i;  // the end of the enclosing array
      if (--depth == 0) return i + 1;
    } else if (depth == 0 && (c == ',' || static_cast<unsigned char>(c) <= ' ')) {
      return i;
    }
  }
  return depth == 0 ? i : std::string_view::npos;
}

// One object's text parsed on its own: its record, or a record holding only the reason it does not parse.
OmmFields JsonObjectRecord(std::string_view object) {
  JsonRecordHandler handler;
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(object.begin(), object.end(), &handler);
  } catch (const std::exception&) {
    ok = false;
  }
  if (ok && handler.records.size() == 1) return std::move(handler.records.front());
  OmmFields fault;
  fault[kRecordFaultKey] = handler.fault.empty() ? std::string("запись JSON не читается"_cp) : handler.fault;
  return fault;
}

// An array's objects are found by their brackets and parsed one by one, so that one record that does not parse
// (a number beyond a double, a lone surrogate, a byte that is not UTF-8) is passed over with its reason and the
// others are still read. A text whose brackets do not form an array of values is not JSON.
bool JsonRecords(const std::string& text, const RecordSink& sink) {
  const std::string_view all(text);
  auto skipBlanks = [&all](std::size_t i) {
    while (i < all.size() && static_cast<unsigned char>(all[i]) <= ' ') ++i;
    return i;
  };
  std::size_t i = skipBlanks(0);
  if (i >= all.size()) return false;
  if (all[i] == '{') {
    OmmFields record = JsonObjectRecord(all.substr(i));
    if (record.count(kRecordFaultKey)) return false;
    sink(record);
    return true;
  }
  if (all[i] != '[') return false;
  std::size_t count = 0;
  i = skipBlanks(i + 1);
  if (i < all.size() && all[i] == ']') return false;
  for (;;) {
    const std::size_t end = JsonValueEnd(all, i);
    if (end == std::string_view::npos || end == i) return false;
    if (all[i] == '{') {
      OmmFields record = JsonObjectRecord(all.substr(i, end - i));
      ++count;
      sink(record);
    }
    i = skipBlanks(end);
    if (i >= all.size()) return false;
    if (all[i] == ']') break;
    if (all[i] != ',') return false;
    i = skipBlanks(i + 1);
  }
  return count > 0 && skipBlanks(i + 1) == all.size();
}

// CSV as the catalogues write it: comma-separated cells, a cell in double quotes may hold commas, line ends and
// doubled quotes. Each non-empty row goes to row() as it ends; row() returns false to stop.
void CsvRows(const std::string& text, const std::function<bool(std::vector<std::string>&)>& rowDone) {
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false, rowHasText = false;
  auto endCell = [&] {
    row.push_back(std::string(TrimBlanks(cell)));
    cell.clear();
  };
  auto endRow = [&] {
    endCell();
    bool more = true;
    if (rowHasText) more = rowDone(row);
    row.clear();
    rowHasText = false;
    return more;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell.push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell.push_back(c);
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      rowHasText = true;
    } else if (c == ',') {
      endCell();
      rowHasText = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (!endRow()) return;
    } else {
      cell.push_back(c);
      if (static_cast<unsigned char>(c) > ' ') rowHasText = true;
    }
  }
  if (rowHasText || !cell.empty()) endRow();
}

// The keywords of the header row; nothing when it does not name two element keywords.
std::optional<std::vector<std::string>> CsvHeader(const std::vector<std::string>& firstRow) {
  std::vector<std::string> header;
  for (const std::string& name : firstRow) header.push_back(Upper(name));
  if (std::count_if(header.begin(), header.end(), IsElementKeyword) < 2) return std::nullopt;
  return header;
}

// The first non-empty row names the keywords; each later row is a record.
bool CsvRecords(const std::string& text, const RecordSink& sink) {
  std::optional<std::vector<std::string>> header;
  bool first = true, form = false;
  CsvRows(text, [&](std::vector<std::string>& row) {
    if (first) {
      first = false;
      header = CsvHeader(row);
      form = header.has_value();
      return form;
    }
    OmmFields record;
    for (std::size_t k = 0; k < header->size() && k < row.size(); ++k)
      if (!(*header)[k].empty()) record[(*header)[k]] = std::move(row[k]);
    sink(record);
    return true;
  });
  return form;
}

bool RecordsOfText(std::string& text, char kind, const RecordSink& sink) {
  switch (kind) {
    case kOmmXmlKind: return XmlRecords(text, sink);
    case kOmmKvnKind: return KvnRecords(text, sink);
    case kOmmJsonKind: return JsonRecords(text, sink);
    case kOmmCsvKind: return CsvRecords(text, sink);
    default: return false;
  }
}

// --- one record into an element set ---

struct OmmEpoch {
  std::int32_t year = 0;
  long double day = 0;  // day of the year with its fraction, 1.0 at 0 h of 1 January
};

bool ReadDigits(std::string_view text, std::size_t& i, std::size_t count, std::int32_t& value) {
  value = 0;
  for (std::size_t k = 0; k < count; ++k, ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// "YYYY-MM-DDThh:mm:ss.ffffff" or "YYYY-DDDThh:mm:ss.ffffff", the time (or its seconds' fraction) optional, a
// final "Z" allowed. The day is formed so that it is the same value as the day field of a two-line set of this
// epoch: an epoch whose time is a whole number of 1e-8 days reads as the eight-decimal day text.
std::optional<OmmEpoch> ReadOmmEpoch(std::string_view text) {
  if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) text.remove_suffix(1);
  std::size_t i = 0;
  OmmEpoch epoch;
  std::int32_t month = 0, dayOfMonth = 0, dayOfYear = 0;
  if (!ReadDigits(text, i, 4, epoch.year) || i >= text.size() || text[i++] != '-') return std::nullopt;
  const std::size_t dateEnd = text.find_first_of("T ", i);
  const std::size_t dateLength = (dateEnd == std::string_view::npos ? text.size() : dateEnd) - i;
  const long double yearStart = CalendarToJD(31, 12, epoch.year - 1);
  if (dateLength == 3) {
    if (!ReadDigits(text, i, 3, dayOfYear)) return std::nullopt;
    const long double yearLength = CalendarToJD(31, 12, epoch.year) - yearStart;
    if (dayOfYear < 1 || dayOfYear > yearLength) return std::nullopt;
  } else if (dateLength == 5) {
    if (!ReadDigits(text, i, 2, month) || text[i++] != '-' || !ReadDigits(text, i, 2, dayOfMonth))
      return std::nullopt;
    if (month < 1 || month > 12 || dayOfMonth < 1) return std::nullopt;
    const CalendarDate check = JDToCalendar(CalendarToJD(dayOfMonth, month, epoch.year));
    if (check.day != dayOfMonth || check.month != month) return std::nullopt;
    dayOfYear = static_cast<std::int32_t>(CalendarToJD(dayOfMonth, month, epoch.year) - yearStart);
  } else {
    return std::nullopt;
  }
  std::int32_t hours = 0, minutes = 0, seconds = 0;
  std::int64_t nanoseconds = 0;
  bool beyondNanoseconds = false;
  std::string fractionDigits;
  if (i < text.size()) {
    ++i;  // the "T"
    if (!ReadDigits(text, i, 2, hours) || i >= text.size() || text[i++] != ':' || !ReadDigits(text, i, 2, minutes) ||
        i >= text.size() || text[i++] != ':' || !ReadDigits(text, i, 2, seconds))
      return std::nullopt;
    if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    if (i < text.size()) {
      if (text[i++] != '.' || i >= text.size()) return std::nullopt;
      for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        fractionDigits.push_back(text[i]);
      }
      for (std::size_t k = 0; k < 9; ++k)
        nanoseconds = nanoseconds * 10 + (k < fractionDigits.size() ? fractionDigits[k] - '0' : 0);
      beyondNanoseconds = fractionDigits.size() > 9 &&
                          fractionDigits.find_first_not_of('0', 9) != std::string::npos;
    }
  }
  const std::int64_t dayNanoseconds =
      ((static_cast<std::int64_t>(hours) * 60 + minutes) * 60 + seconds) * 1000000000LL + nanoseconds;
  constexpr std::int64_t kNanosecondsPerUnit = 864000;  // 1e-8 day
  if (!beyondNanoseconds && dayNanoseconds % kNanosecondsPerUnit == 0) {
    std::string units = std::to_string(dayNanoseconds / kNanosecondsPerUnit);
    const auto day = ReadRealField(std::to_string(dayOfYear) + "." + std::string(8 - units.size(), '0') + units);
    if (!day) return std::nullopt;
    epoch.day = *day;
  } else {
    const auto fraction = ReadRealField(fractionDigits.empty() ? "0" : "0." + fractionDigits);
    if (!fraction) return std::nullopt;
    epoch.day = dayOfYear + ((hours * 60.0L + minutes) * 60.0L + seconds + *fraction) / 86400.0L;
  }
  return epoch;
}

// International designator "YYYY-NNNP..." as the six columns of a two-line set ("YYNNNP"); blanks when the
// text has another form, as a two-line set without a designator has.
std::string DesignatorColumns(std::string_view id) {
  const bool form = id.size() >= 8 && id[4] == '-' &&
                    std::all_of(id.begin(), id.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }) &&
                    std::all_of(id.begin() + 5, id.begin() + 8, [](char c) { return c >= '0' && c <= '9'; });
  if (!form) return std::string(6, ' ');
  std::string columns(id.substr(2, 2));
  columns += id.substr(5, 3);
  columns += id.size() > 8 ? id[8] : ' ';
  return columns;
}

}  // namespace

bool IsOmmKind(char kind) {
  return kind == kOmmXmlKind || kind == kOmmKvnKind || kind == kOmmJsonKind || kind == kOmmCsvKind;
}

std::optional<char> DetectOmmFormat(const std::string& path) {
  std::optional<std::string> text = FileText(path);
  if (!text) return std::nullopt;
  const char first = FirstNonBlank(*text);
  if (first == '<') {
    if (XmlRecords(*text, [](OmmFields&) {})) return kOmmXmlKind;
    return std::nullopt;
  }
  if (first == '{' || first == '[') {
    bool elements = false;
    if (JsonRecords(*text, [&elements](OmmFields& record) { elements = elements || HasElementKeywords(record); }) &&
        elements)
      return kOmmJsonKind;
    return std::nullopt;
  }
  // Only the marks are looked for: a large two-line file is not parsed as KVN or CSV to be told apart.
  for (std::size_t begin = 0; begin < text->size();) {
    std::size_t end = text->find('\n', begin);
    if (end == std::string::npos) end = text->size();
    const std::string_view trimmed = TrimBlanks(std::string_view(*text).substr(begin, end - begin));
    begin = end + 1;
    if (!StartsWith(trimmed, "CCSDS_OMM_VERS")) continue;
    const std::string_view after = TrimBlanks(trimmed.substr(14));
    if (StartsWith(after, "=")) return kOmmKvnKind;
  }
  bool header = false;
  CsvRows(*text, [&header](std::vector<std::string>& row) {
    header = CsvHeader(row).has_value();
    return false;
  });
  if (header) return kOmmCsvKind;
  return std::nullopt;
}

std::optional<std::vector<OmmFields>> ReadOmmRecords(const std::string& path, char kind) {
  std::optional<std::string> text = FileText(path);
  if (!text) return std::nullopt;
  std::vector<OmmFields> records;
  if (!RecordsOfText(*text, kind, [&records](OmmFields& record) { records.push_back(std::move(record)); }))
    return std::nullopt;
  return records;
}

std::optional<TElementSet> OmmRecordToElementSet(const OmmFields& fields, std::string* fault) {
  auto fail = [fault](const std::string& why) -> std::optional<TElementSet> {
    if (fault) *fault = why;
    return std::nullopt;
  };
  auto value = [&fields](const char* key) -> const std::string* {
    const auto it = fields.find(key);
    return it == fields.end() ? nullptr : &it->second;
  };
  // Elements of another theory or frame are not SGP4 mean elements: propagating them would give wrong places.
  struct Accepted {
    const char* key;
    std::vector<const char*> values;
  };
  const Accepted accepted[] = {{"MEAN_ELEMENT_THEORY", {"SGP4", "SGP/SGP4"}},
                               {"REF_FRAME", {"TEME"}},
                               {"CENTER_NAME", {"EARTH"}},
                               {"TIME_SYSTEM", {"UTC"}}};
  for (const Accepted& a : accepted) {
    const std::string* text = value(a.key);
    if (!text || text->empty()) continue;
    const std::string upper = Upper(*text);
    if (std::none_of(a.values.begin(), a.values.end(), [&upper](const char* v) { return upper == v; }))
      return fail(std::string(a.key) + " = " + *text + std::string(": читаются только элементы SGP4"_cp));
  }
  if (const std::string* type = value("EPHEMERIS_TYPE"); type && !type->empty()) {
    const auto number = ReadIntegerField(*type);
    if (!number || *number != 0)
      return fail("EPHEMERIS_TYPE = " + *type + std::string(": читаются только элементы SGP4 (тип 0)"_cp));
  }
  std::optional<long double> reals[10];
  const char* realKeys[10] = {"MEAN_MOTION",     "ECCENTRICITY", "INCLINATION",      "RA_OF_ASC_NODE",
                              "ARG_OF_PERICENTER", "MEAN_ANOMALY", "BSTAR",            "MEAN_MOTION_DOT",
                              "MEAN_MOTION_DDOT",  "EPOCH"};
  for (int k = 0; k < 10; ++k) {
    const std::string* text = value(realKeys[k]);
    if (!text) return fail(std::string("нет поля "_cp) + realKeys[k]);
    if (k == 9) continue;  // the epoch has a form of its own
    reals[k] = ReadRealField(*text);
    if (!reals[k]) return fail(std::string("поле "_cp) + realKeys[k] + std::string(" не читается: "_cp) + *text);
  }
  const std::string& epochText = *value("EPOCH");
  const std::optional<OmmEpoch> epoch = ReadOmmEpoch(epochText);
  if (!epoch) return fail(std::string("поле EPOCH не читается: "_cp) + epochText);
  const std::string* catalogue = value("NORAD_CAT_ID");
  if (!catalogue) return fail(std::string("нет поля NORAD_CAT_ID"_cp));
  const auto number = ReadIntegerField(*catalogue);
  if (!number || *number < 0) return fail(std::string("поле NORAD_CAT_ID не читается: "_cp) + *catalogue);

  TElementSet set;
  set.CatalogueNumber = *number;
  const std::string* id = value("OBJECT_ID");
  set.DesignatorCode = ParseDesignator(DesignatorColumns(id ? std::string_view(*id) : std::string_view()));
  const std::string* name = value("OBJECT_NAME");
  if (name && !name->empty()) {
    // A name is one line of a list or a report: a line end or tab inside a quoted cell becomes a blank.
    set.Name = CutShortText(*name);  // whole, as far as a short text holds
    for (char& c : set.Name)
      if (static_cast<unsigned char>(c) < ' ') c = ' ';
  } else {
    // As a two-line set without a name line is named: the number as in the line, "-", the epoch's year and day.
    const std::string day = RealToZeroStr(epoch->day, 12, 8);
    set.Name = (FiveColumnCatalogueNumber(*number) + "-" + std::to_string(epoch->year % 100 + 100).substr(1) + day)
                   .substr(0, kSatelliteNameLength);
  }
  set.Magnitude = 99;
  set.Epoch = CalendarToJD(31, 12, epoch->year - 1) + epoch->day;
  set.MeanMotion = *reals[0];
  set.Eccentricity = *reals[1];
  // Only a value in [0, 0.00025) is raised; a negative one stays, and the bounds refuse it.
  const bool raised = *reals[2] >= 0 && *reals[2] < 0.00025L;
  set.Inclination = raised ? 0.00025L : *reals[2];
  set.RawInclination = raised ? *reals[2] : -1;  // SGP4 takes the message's own value
  set.Node = *reals[3];
  set.ArgPerigee = *reals[4];
  set.MeanAnomaly = *reals[5];
  set.Bstar = *reals[6];
  set.MeanMotionRate = *reals[7];
  set.MeanMotionSecondRate = *reals[8];
  set.Sgp4Elements = true;
  if (const std::string impossible = ImpossibleElementsReason(set); !impossible.empty()) return fail(impossible);
  if (!IsUsableElementSet(set)) return fail(std::string("элементы не задают орбиту"_cp));
  return set;
}

void ReadOmmFile(ElementListState& state, const std::string& path, char kind) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return;  // a missing file changes nothing
  std::optional<std::string> text = FileText(path);
  if (!text) {
    state.message = InputOutputErrorMessage(path);
    return;
  }
  // XML and JSON are UTF-8 by their rules; KVN and CSV files are when they are valid UTF-8 with a letter beyond
  // ASCII, else they are in the code page.
  const bool utf8Names = kind == kOmmXmlKind || kind == kOmmJsonKind || IsUtf8WithNonAscii(*text);
  std::vector<TElementSet> sets;
  std::size_t passedOver = 0, index = 0;
  std::string firstFault;
  const bool form = RecordsOfText(*text, kind, [&](OmmFields& fields) {
    const std::size_t k = index++;
    if (utf8Names && fields.count("OBJECT_NAME")) fields["OBJECT_NAME"] = Utf8ToCp1251(fields["OBJECT_NAME"]);
    std::string fault;
    std::optional<TElementSet> set;
    if (const auto bad = fields.find(kRecordFaultKey); bad != fields.end())
      fault = bad->second;
    else
      set = OmmRecordToElementSet(fields, &fault);
    if (!set) {
      if (passedOver++ == 0) {
        firstFault = path + std::string(": запись "_cp) + std::to_string(k + 1);
        if (const auto name = fields.find("OBJECT_NAME"); name != fields.end() && !name->second.empty())
          firstFault += " (" + name->second + ")";
        firstFault += ": " + fault;
      }
      return;
    }
    state.WorkElementSet = *set;
    sets.push_back(*set);
  });
  text.reset();
  if (!form) {
    // The file no longer has the form it was recognised by: nothing is read and the list stays.
    state.message = NoElementsMessage(path);
    return;
  }
  ReplaceElementList(state, std::move(sets));
  if (passedOver > 0) {
    std::string message = firstFault;
    if (passedOver > 1)
      message += std::string("; всего пропущено записей: "_cp) + std::to_string(passedOver);
    if (!state.message.empty()) message = state.message + "; " + message;
    state.message = CutShortText(message);
  }
}

}  // namespace zen
