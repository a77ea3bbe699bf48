/*
 * Keeps local files of orbital elements and magnitudes in step with a list of sources.
 * ReadSourcesFile parses the list, or SourceOfUrl makes one source from a URL, and UpdateSource
 * takes it through the request interval, a conditional FetchUrl, a check by the readers and the
 * replacement of the target. What ties one run to the next is sources.state, read at the start of
 * an update and rewritten after a 304 or a save. SourceUpdateLine and SourceUpdateScreenText word
 * the result, and NewestDownloadedFile picks a file from the same state.
 */
#include "download/ElementSources.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "base/DataFolders.h"
#include "base/FileSaving.h"
#include "orbits/ElementReaders.h"
#include "orbits/ElementSet.h"
#include "orbits/StandardMagnitudes.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"

namespace zen {

namespace {

// True for a regular file, or a link to one, as stat follows links; a folder of that name does not
// count.
bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The current folder adds no prefix, so "." and "visual.json" give "visual.json". StoredName
// relies on this when it tests for an empty prefix.
std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder == ".") return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The name becomes a file name and a field of sources.state, so slashes, blanks and tabs are out.
// The ban on a leading dot also rules out ".." and hidden files. 64 characters pass, 65 do not.
bool ValidName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '.';
  });
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool ValidFormat(const std::string& format) {
  return format == "tle" || format == "json" || format == "xml" || format == "csv" || format == "mag" ||
         format == "satcat";
}

// The saved file's extension: a satellite catalogue is CSV.
std::string ExtensionOf(const std::string& format) { return format == "satcat" ? "csv" : format; }

// The value of a query parameter (case-insensitive name), empty when absent.
std::string QueryValue(const std::string& url, const std::string& key) {
  // The first parameter of that name wins, and its value comes back in its own case without
  // percent-decoding. With key "FORMAT", "gp.php?GROUP=geo&format=JSON" gives "JSON".
  const std::size_t q = url.find('?');
  if (q == std::string::npos) return {};
  std::stringstream parts(url.substr(q + 1));
  std::string part;
  while (std::getline(parts, part, '&')) {
    const std::size_t eq = part.find('=');
    if (eq != std::string::npos && Lower(part.substr(0, eq)) == Lower(key)) return part.substr(eq + 1);
  }
  return {};
}

// The FORMAT query goes before the extension, and an unknown value falls through to the path.
// "gp.php?FORMAT=3le" gives tle; so does "gp.php" alone, as php is no known format.
std::string FormatOfUrl(const std::string& url) {
  const std::string format = Lower(QueryValue(url, "FORMAT"));
  if (format == "json" || format == "json-pretty") return "json";
  if (format == "xml") return "xml";
  if (format == "csv") return "csv";
  if (format == "tle" || format == "3le" || format == "2le") return "tle";
  const std::string path = url.substr(0, url.find('?'));
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // The dot must come after the last slash, or a dot in the host name or a folder would be taken
  // for an extension.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    const std::string ext = Lower(path.substr(dot + 1));
    if (ValidFormat(ext)) return ext;
    if (ext == "txt") return "tle";
  }
  return "tle";
}

// What is remembered of a source between runs. The validators describe the copy in file, so they
// may be sent only for that same file.
struct SourceMemory {
  long long requestTime = 0;
  std::string etag, lastModified, file;
};

// sources.state: "NAME<TAB>REQUEST-TIME<TAB>ETAG<TAB>LAST-MODIFIED<TAB>FILE" a line.
std::map<std::string, SourceMemory> ReadMemory(const std::string& folder) {
  std::map<std::string, SourceMemory> memory;
  std::ifstream in(InFolder(folder, kSourcesStateFile));
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream parts(line);
    std::string field;
    while (std::getline(parts, field, '\t')) fields.push_back(field);
    // Two tabs in a row still yield an empty field, so a line without an ETag keeps its five
    // fields. Lines with fewer fields or a bad name are passed over.
    if (fields.size() < 5 || !ValidName(fields[0])) continue;
    SourceMemory m;
    // Text that is no number reads as 0, a request time so old that the interval holds nothing
    // back.
    m.requestTime = std::atoll(fields[1].c_str());
    m.etag = fields[2];
    m.lastModified = fields[3];
    m.file = fields[4];
    memory[fields[0]] = m;
  }
  return memory;
}

// Writes the whole map, so the caller must pass what ReadMemory returned, with its own entry
// changed, or the other sources lose theirs. Values must hold no tab or line break; UpdateSource
// sees to this with NoTabs.
void WriteMemory(const std::string& folder, const std::map<std::string, SourceMemory>& memory) {
  std::string text;
  for (const auto& [name, m] : memory)
    text += name + '\t' + std::to_string(m.requestTime) + '\t' + m.etag + '\t' + m.lastModified + '\t' + m.file + '\n';
  ReplaceFileContents(InFolder(folder, kSourcesStateFile), text);
}

// How sources.state names a file: by its name alone inside the folder (the CLI and the window may see the folder
// by different paths), else by its absolute path.
std::string StoredName(const std::string& folder, const std::string& file) {
  // For folder "data" the prefix is "data/": "data/visual.json" is stored as "visual.json", while
  // "data/old/visual.json", being in a subfolder, gets its absolute path.
  const std::string prefix = InFolder(folder, "");
  if (prefix.empty() && file.find('/') == std::string::npos) return file;
  if (!prefix.empty() && file.rfind(prefix, 0) == 0 && file.find('/', prefix.size()) == std::string::npos)
    return file.substr(prefix.size());
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  return error ? file : absolute.lexically_normal().string();
}

// The reverse of StoredName: a leading slash marks an absolute path, other names belong to the
// folder.
std::string StoredPath(const std::string& folder, const std::string& stored) {
  return !stored.empty() && stored[0] == '/' ? stored : InFolder(folder, stored);
}

// A header value with a tab or line break would shift the fields of sources.state or split its
// line.
std::string NoTabs(std::string text) {
  std::replace(text.begin(), text.end(), '\t', ' ');
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }), text.end());
  return text;
}

// The slash is kept, so a file in the root gives "/" and not an empty string. A bare name gives
// ".", which InFolder drops again.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// The body read by the element readers from a temporary file beside the target, removed afterwards.
// Returns the reason it is not a file of element sets, empty when it is.
std::string CheckElementBody(const std::string& body, const std::string& target, int& count, long double& newest) {
  std::string pattern = InFolder(FolderOf(target), ".zenivard-check-XXXXXX");
  // mkstemp writes the chosen name over the X's, so it needs a changeable buffer with its own end
  // zero.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return "cannot write in the folder of " + target;
  const std::string tempPath(name.data());
  bool written = true;
  // write may take fewer bytes than asked, so the loop goes on from done. An empty body skips it
  // and is left to the readers to refuse.
  for (std::size_t done = 0; done < body.size() && written;) {
    const ssize_t n = ::write(fd, body.data() + done, body.size() - done);
    if (n <= 0) written = false;
    else done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  std::string reason;
  if (!written) {
    reason = "cannot write in the folder of " + target;
  } else {
    // The kind is detected from the temporary file; the source's format is not consulted, so a
    // source listed as json may deliver another format the readers know. 'Z' stands for no element
    // format.
    const char kind = DetectElementFormat(tempPath);
    auto state = std::make_unique<ElementListState>();
    if (kind != 'Z') ReadElementFile(*state, tempPath, kind);
    // The readers say in their message what they passed over: a body cut short or damaged is no update.
    const bool readerFault = !state->message.empty();
    if (kind == 'Z' || state->ElementCount == 0 || readerFault) {
      reason = "not element sets";
    } else {
      // count and newest are set on this path alone; after a refusal they keep the caller's
      // values. ElementAt counts from 1, hence the loop's bounds.
      count = state->ElementCount;
      newest = 0;
      for (int i = 1; i <= count; ++i) newest = std::max(newest, ElementAt(*state, i).Epoch);
    }
  }
  ::unlink(tempPath.c_str());
  return reason;
}

}  // namespace

// A folder that does not exist fails the access test too and gives way in the same manner. With no
// user folder to be had, the first choice is returned even though it cannot be written.
std::string ElementDownloadFolder(const std::string& dataFolder) {
  const std::string folder = dataFolder.empty() ? "." : dataFolder;
  // A folder that cannot be written (the installed, read-only share folder) gives way to the user's data folder.
  if (::access(folder.c_str(), W_OK) == 0) return folder;
  const std::string user = WritableUserDataFolder();
  return user.empty() ? folder : user;
}

// ReadSourcesFile both saves this text and parses it, so it must keep to the syntax of
// ReadSourcesText. The satcat line needs its format word: by its .csv extension FormatOfUrl would
// say csv, and the catalogue would go to the element readers.
std::string DefaultSourcesText() {
  const std::string gp = "https://celestrak.org/NORAD/elements/gp.php?";
  return "# Element-set sources of Zenivard: NAME URL [FORMAT] a line. FORMAT: tle, json, xml or csv for element\n"
         "# sets, mag for a qs.mag file, satcat for a satellite catalogue; by default from the URL. Each is saved in\n"
         "# this folder as NAME.FORMAT (satcat as NAME.csv) by \"zenivard-cli update\" or the window's update dialog.\n"
         "# A URL may be https://, http://, file:// or a local path. Providers ask for one request in two hours.\n"
         "visual   " + gp + "GROUP=visual&FORMAT=json json\n"
         "stations " + gp + "GROUP=stations&FORMAT=json json\n"
         "active   " + gp + "GROUP=active&FORMAT=json json\n"
         "gnss     " + gp + "GROUP=gnss&FORMAT=json json\n"
         "geo      " + gp + "GROUP=geo&FORMAT=json json\n"
         "# radar cross-sections for estimated magnitudes; a qs.mag file of observed standard magnitudes may be\n"
         "# added as: qs URL mag\n"
         "satcat   https://celestrak.org/pub/satcat.csv satcat\n";
}

std::vector<ElementSource> ReadSourcesText(const std::string& text, std::vector<std::string>* errors) {
  std::vector<ElementSource> sources;
  std::stringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines count too, so the number in an error is the one an editor shows.
    ++number;
    const std::size_t hash = line.find('#');
    // A '#' inside a URL is no comment: comments start a line or follow a blank.
    if (hash != std::string::npos && (hash == 0 || std::isspace(static_cast<unsigned char>(line[hash - 1]))))
      line.erase(hash);
    // Splitting at white space also swallows the carriage return of a file with Windows line ends.
    std::stringstream words(line);
    std::vector<std::string> fields;
    std::string word;
    while (words >> word) fields.push_back(word);
    if (fields.empty()) continue;
    // errors may be null; faulty lines are then skipped silently.
    auto fault = [&](const std::string& why) {
      if (errors) errors->push_back("line " + std::to_string(number) + ": " + why);
    };
    if (fields.size() < 2 || fields.size() > 3) {
      fault("give NAME URL [FORMAT]");
      continue;
    }
    ElementSource s;
    s.name = fields[0];
    s.url = fields[1];
    s.format = fields.size() == 3 ? Lower(fields[2]) : FormatOfUrl(s.url);
    if (!ValidName(s.name)) {
      fault("name '" + s.name + "' is not letters, digits, '-', '_' and '.'");
      continue;
    }
    if (!ValidFormat(s.format)) {
      fault("format '" + s.format + "' is not tle, json, xml, csv, mag or satcat");
      continue;
    }
    // The first source of a name stays. Names must be unique because they key sources.state and
    // form the target file's name.
    if (std::any_of(sources.begin(), sources.end(), [&](const ElementSource& o) { return o.name == s.name; })) {
      fault("name '" + s.name + "' is given twice");
      continue;
    }
    sources.push_back(s);
  }
  return sources;
}

std::vector<ElementSource> ReadSourcesFile(const std::string& folder, std::vector<std::string>* errors) {
  const std::string path = InFolder(folder, kSourcesFile);
  // An existing but empty sources.txt is respected and gives no sources; just an absent one brings
  // the defaults.
  if (!FileExists(path)) {
    const std::string text = DefaultSourcesText();
    ReplaceFileContents(path, text);
    // Parsed from memory and not read back, so the defaults serve even where the file could not be
    // written.
    return ReadSourcesText(text, errors);
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return ReadSourcesText(text.str(), errors);
}

ElementSource SourceOfUrl(const std::string& url) {
  ElementSource s;
  s.url = url;
  s.format = FormatOfUrl(url);
  std::string name = QueryValue(url, "GROUP");
  if (name.empty()) {
    std::string path = url.substr(0, url.find('?'));
    while (!path.empty() && path.back() == '/') path.pop_back();
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is the name.
    name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    // A dot in first place starts the name and is no extension, so it is not cut there.
    if (dot != std::string::npos && dot > 0) name.erase(dot);
  }
  // Characters unfit for a file name turn into '_', the dot among them: "New%20Sats.txt" loses its
  // extension and becomes "new_20sats". When nothing is left the name is "download".
  std::string clean;
  for (unsigned char c : name) clean += std::isalnum(c) || c == '-' || c == '_' ? static_cast<char>(c) : '_';
  s.name = clean.empty() ? "download" : Lower(clean);
  return s;
}

// The order matters: state and target are looked at before the request, the body is checked before
// the target is touched, and the state is written after the save. u starts as kFailed, so a return
// with a reason alone reports a failure.
SourceUpdate UpdateSource(const ElementSource& source, const std::string& folder, const UpdateOptions& options) {
  SourceUpdate u;
  const std::string target = options.outFile.empty() ? InFolder(folder, source.name + "." + ExtensionOf(source.format))
                                                     : options.outFile;
  u.file = target;
  const std::time_t now = options.now != 0 ? options.now : std::time(nullptr);
  std::map<std::string, SourceMemory> memory = ReadMemory(folder);
  const bool haveFile = FileExists(target);
  SourceMemory* known = nullptr;
  const std::string stored = StoredName(folder, target);
  // An entry counts only if it was made for this same target. With another outFile its validators
  // would describe a different copy, and a 304 would leave this target out of date.
  if (auto it = memory.find(source.name); it != memory.end() && it->second.file == stored) known = &it->second;
  // With an interval of 7200 s, a request at 10:00:00 holds back one at 11:59:59 but not one at
  // 12:00:00. The test now >= requestTime lets a request through after the clock was set back;
  // otherwise a time in the future would block the source until then.
  if (!options.force && haveFile && known && now >= known->requestTime &&
      now - known->requestTime < kSourceRequestInterval) {
    u.outcome = SourceUpdate::Outcome::kUnchanged;
    return u;
  }
  DownloadOptions download = options.download;
  // Validators are sent only while the file exists, as a 304 brings no body to replace a lost one.
  // force skips the interval but not this, so a forced update may still end as unchanged.
  if (haveFile && known) {
    download.etag = known->etag;
    download.lastModified = known->lastModified;
  }
  u.requested = true;
  DownloadResult got = FetchUrl(source.url, download);
  // Called after a 304 and after a save, not on the failed paths. Validators stored for a body
  // that was refused would make the next request answer 304 and keep the old file in place.
  auto remember = [&](const std::string& etag, const std::string& lastModified) {
    SourceMemory& m = memory[source.name];
    m.requestTime = static_cast<long long>(now);
    m.etag = NoTabs(etag);
    m.lastModified = NoTabs(lastModified);
    m.file = NoTabs(stored);
    WriteMemory(folder, memory);
  };
  if (got.outcome == DownloadResult::Outcome::kNotModified && haveFile) {
    // A 304 may leave out the validators; the copy at hand keeps its own then.
    const std::string etag = got.etag.empty() && known ? known->etag : got.etag;
    const std::string lastModified = got.lastModified.empty() && known ? known->lastModified : got.lastModified;
    remember(etag, lastModified);
    u.outcome = SourceUpdate::Outcome::kUnchanged;
    return u;
  }
  if (got.outcome != DownloadResult::Outcome::kBody) {
    // A 304 can come without a file when options.download brought validators of its own.
    // got.reason is empty then, so the text is made here.
    u.reason = got.outcome == DownloadResult::Outcome::kNotModified ? "HTTP 304 without a file at hand" : got.reason;
    return u;
  }
  if (source.format == "mag" || source.format == "satcat") {
    // The table serves the check alone and is dropped; the saved file is the downloaded text
    // itself. These readers take the body from memory, so no temporary file is needed.
    StandardMagnitudeTable table;
    u.setCount = source.format == "mag" ? ReadQsMagText(got.body, table) : ReadSatcatText(got.body, table);
    u.magnitudes = true;
    if (u.setCount <= 0) u.reason = source.format == "mag" ? "not standard magnitudes" : "not a satellite catalogue";
  } else {
    u.reason = CheckElementBody(got.body, target, u.setCount, u.newestEpoch);
  }
  if (!u.reason.empty()) return u;
  // An empty return means the file was replaced; other text is the reason it was not.
  const std::string saved = ReplaceFileContents(target, got.body);
  if (!saved.empty()) {
    u.reason = "cannot save " + target + ": " + saved;
    return u;
  }
  remember(got.etag, got.lastModified);
  u.outcome = SourceUpdate::Outcome::kUpdated;
  return u;
}

namespace {
// Rounding the whole date to a second first lets 23:59:59.7 carry into the next day's 00:00:00,
// date included.
std::string IsoSeconds(long double jd) {
  const long double rounded = std::round(jd * 86400.0L) / 86400.0L;
  const CalendarDate d = JDToCalendar(rounded);
  long long total = std::llround(d.secondsOfDay);
  // If the day fraction still rounds to 86400, this keeps "24:00:00" out of the text. The split
  // below turns 45296 into 12:34:56.
  if (total >= 86400) total = 86399;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02lld:%02lld:%02lldZ", static_cast<int>(d.year),
                static_cast<int>(d.month), static_cast<int>(d.day), total / 3600, total / 60 % 60, total % 60);
  return text;
}
}  // namespace

// The file is looked up when the line is made, not during the update; as a failed update leaves
// the target alone, a file found now is the one kept.
std::string SourceUpdateLine(const ElementSource& source, const SourceUpdate& update) {
  switch (update.outcome) {
    case SourceUpdate::Outcome::kUpdated:
      if (update.magnitudes) return source.name + " updated " + std::to_string(update.setCount) + " magnitudes";
      return source.name + " updated " + std::to_string(update.setCount) + " sets, newest epoch " +
             IsoSeconds(update.newestEpoch);
    case SourceUpdate::Outcome::kUnchanged:
      return source.name + " unchanged";
    // Breaks out to the return below the switch, which thus also serves a value outside the enum.
    case SourceUpdate::Outcome::kFailed:
      break;
  }
  return source.name + " failed: " + update.reason + "; " +
         (FileExists(update.file) ? "kept " + update.file : "no file yet");
}

std::string SourceUpdateScreenText(const SourceUpdate& update) {
  switch (update.outcome) {
    case SourceUpdate::Outcome::kUpdated:
      if (update.magnitudes) return std::string("обновлено: записей "_cp) + std::to_string(update.setCount);
      return std::string("обновлено: наборов "_cp) + std::to_string(update.setCount) +
             std::string(", новейшая эпоха "_cp) + IsoSeconds(update.newestEpoch);
    case SourceUpdate::Outcome::kUnchanged:
      return std::string("без изменений"_cp);
    case SourceUpdate::Outcome::kFailed:
      break;
  }
  // The failure text alone goes through CutShortText, as it carries a reason whose length is not
  // known beforehand.
  return CutShortText(std::string("ошибка: "_cp) + update.reason +
                      (FileExists(update.file) ? std::string("; прежний файл сохранён"_cp)
                                               : std::string("; файла ещё нет"_cp)));
}

// Goes through the entries of sources.state, not the folder, so a file the user put there by hand
// is not considered, while one saved elsewhere through outFile is.
std::string NewestDownloadedFile(const std::string& folder) {
  std::string newest;
  struct timespec newestTime {};
  for (const auto& [name, m] : ReadMemory(folder)) {
    struct stat info {};
    const std::string path = StoredPath(folder, m.file);
    if (m.file.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (DetectElementFormat(path) == 'Z') continue;  // a magnitude file or a satellite catalogue
    // Nanoseconds decide between files replaced within the same second, as in an update of several
    // sources. On a full tie the first in name order stays, because a later one must be strictly
    // newer.
    const bool later = newest.empty() || info.st_mtim.tv_sec > newestTime.tv_sec ||
                       (info.st_mtim.tv_sec == newestTime.tv_sec && info.st_mtim.tv_nsec > newestTime.tv_nsec);
    if (!later) continue;
    newestTime = info.st_mtim;
    newest = path;
  }
  return newest;
}

}  // namespace zen
