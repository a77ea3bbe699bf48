// The user's list of element-set sources (sources.txt of the data folder) and the update of each into a file of the
// data folder: fetched, checked by the element readers, and only then put in place by the atomic replace.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "download/Download.h"

namespace zen {

inline constexpr const char* kSourcesFile = "sources.txt";
// Per-source memory of the last request: its time, the ETag and Last-Modified of the copy at hand.
inline constexpr const char* kSourcesStateFile = "sources.state";
// Providers ask for no second request of one source within this many seconds.
inline constexpr long kSourceRequestInterval = 2 * 3600;

struct ElementSource {
  std::string name;    // letters, digits, '-', '_' and '.': the file name without its extension
  std::string url;
  // "tle", "json", "xml" or "csv": the saved file's extension; "mag" a qs.mag file of standard magnitudes (.mag),
  // "satcat" a satellite catalogue with radar cross-sections (.csv)
  std::string format;
};

// The folder element downloads are saved in and sources.txt is read from: dataFolder ("" the current folder) when
// it can be written, else the user's data folder (WritableUserDataFolder), as for an installed program whose data
// lie read-only in share/. Every caller goes through this one routine.
std::string ElementDownloadFolder(const std::string& dataFolder);

// The default list written when the folder holds no sources.txt: the GP queries of CelesTrak by group.
std::string DefaultSourcesText();

// ReadSources: the sources of the text of a sources.txt ("NAME URL [FORMAT]" a line; '#' starts a comment).
// A line that does not read is named in errors ("line N: ..."), the others are kept.
std::vector<ElementSource> ReadSourcesText(const std::string& text, std::vector<std::string>* errors = nullptr);
// The sources of folder/sources.txt; when the file is absent it is written with DefaultSourcesText first.
std::vector<ElementSource> ReadSourcesFile(const std::string& folder, std::vector<std::string>* errors = nullptr);

// A source for a URL given by hand: its name from the URL's last path part (or its GROUP= query), its format from
// a FORMAT= query or the extension, else "tle".
ElementSource SourceOfUrl(const std::string& url);

struct SourceUpdate {
  enum class Outcome { kUpdated, kUnchanged, kFailed };
  Outcome outcome = Outcome::kFailed;
  std::string file;         // the target file
  int setCount = 0;         // sets read (updated)
  long double newestEpoch = 0;  // the newest epoch among them, UTC JD (updated)
  std::string reason;       // why it failed
  bool requested = false;   // false when the 2-hour rule kept the request back
  bool magnitudes = false;  // a magnitude source: setCount counts its entries
};

struct UpdateOptions {
  DownloadOptions download;
  bool force = false;                   // ask even within kSourceRequestInterval
  std::string outFile;                  // save to this file instead of the source's own
  std::time_t now = 0;                  // 0: the clock
};

// UpdateSource: brings the source's file in folder up to date. The body must be a file of element sets the readers
// accept (at least one set, no reader message), or for a magnitude source one entry the magnitude readers take;
// any failure leaves the previous file byte for byte.
SourceUpdate UpdateSource(const ElementSource& source, const std::string& folder, const UpdateOptions& options);

// The line of a finished update: "NAME updated N sets, newest epoch YYYY-MM-DDTHH:MM:SSZ", "NAME unchanged" or
// "NAME failed: REASON; kept FILE" ("; no file yet" when there was none); a magnitude source "NAME updated N
// magnitudes".
std::string SourceUpdateLine(const ElementSource& source, const SourceUpdate& update);

// The same outcome as the dialog "обновить элементы" shows it (Windows-1251): "обновлено: наборов N, новейшая
// эпоха YYYY-MM-DDTHH:MM:SSZ" ("обновлено: записей N" for a magnitude source), "без изменений", or
// "ошибка: REASON; прежний файл сохранён" ("; файла ещё нет" when there was none). The reasons are libcurl's.
std::string SourceUpdateScreenText(const SourceUpdate& update);

// The element file of folder a download replaced last (the latest modification among the downloaded files that
// exist); empty when there is none.
std::string NewestDownloadedFile(const std::string& folder);

}  // namespace zen
