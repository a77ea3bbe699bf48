// zenivard-cli step-list, field-list, date-formats, date-read, help-page, satellite-list: what the dialogs of the
// sky views show, through the same routines.
#include <iostream>

#include "base/DataFolders.h"
#include "cli/CliCommon.h"
#include "cli/ElementCli.h"
#include "orbits/ElementReaders.h"
#include "orbits/SatelliteLists.h"
#include "shell/ChoiceList.h"
#include "shell/HelpPages.h"
#include "text/Cp1251.h"
#include "time/DateChoice.h"

namespace zen::cli {
namespace {

void PrintChoices(const ChoiceList& list, int decimals) {
  for (int k = 1; k <= list.choiceCount; ++k)
    PrintLine(std::to_string(k) + " " + Fixed(list[k].value, decimals) + " |" + list[k].text + "|");
}

int RunStepList(const CliArgs& args) {
  const Options options(args, {});
  options.RequirePositional(0, "");
  ChoiceList list;
  BuildStepList(list);
  PrintChoices(list, 12);
  return 0;
}

int RunFieldList(const CliArgs& args) {
  const Options options(args, {"catalogue", "box"});
  options.RequirePositional(0, "");
  const std::string catalogue = options.Value("catalogue").value_or("bright");
  if (catalogue != "bright" && catalogue != "deep")
    throw UsageError("--catalogue must be bright or deep, not '" + catalogue + "'");
  long long width = 400, height = 300;
  if (const auto box = options.Value("box")) {
    const std::size_t x = box->find('x');
    if (x == std::string::npos) throw UsageError("--box must be WIDTHxHEIGHT, not '" + *box + "'");
    width = ParseInteger(box->substr(0, x), "box width", 1, 100000);
    height = ParseInteger(box->substr(x + 1), "box height", 1, 100000);
  }
  ChoiceList list;
  BuildFieldList(list, catalogue == "bright", static_cast<std::int32_t>(width / 2),
                 static_cast<std::int32_t>(height / 2));
  PrintChoices(list, 3);
  return 0;
}

int RunDateFormats(const CliArgs& args) {
  const Options options(args, {});
  options.RequirePositional(1, "MOMENT");
  const auto digits = DateFormatDigits(ParseMoment(options.Positional()[0]));
  PrintField("format1", digits[0]);
  PrintField("format2", digits[1]);
  PrintField("format3", digits[2]);
  return 0;
}

int RunDateRead(const CliArgs& args) {
  const Options options(args, {"format", "span"});
  options.RequirePositional(1, "DIGITS");
  const int format = static_cast<int>(ParseInteger(options.Value("format").value_or("1"), "format", 1, 3));
  // The dialog's edit takes digits only; what it counts as 0 would read here as a date of year 0.
  const std::string& digits = options.Positional()[0];
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
    throw UsageError("bad digits " + Quoted(digits) + ": expected decimal digits only");
  const long double jd = ReadDateDigits(format, digits);
  PrintField("jd", Fixed(jd, 8));
  if (const auto span = options.Value("span")) {
    const auto bounds = ParseNumberList(*span, "span", 2);
    PrintField("accepted", DateInSpan(jd, bounds[0], bounds[1]) ? "yes" : "no");
  }
  return 0;
}

int RunHelpPage(const CliArgs& args) {
  const Options options(args, {"view", "page", "folder"});
  options.RequirePositional(0, "");
  const std::string view = options.Value("view").value_or("S");
  if (view != "S" && view != "W" && view != "L") throw UsageError("--view must be S, W or L, not '" + view + "'");
  HelpPageState state;
  SetHelpPages(state, view[0]);
  if (const auto page = options.Value("page"))
    state.currentPage = static_cast<std::uint8_t>(ParseInteger(*page, "page", 1, 255));
  // The pages of the first data folder that holds the view's first page, unless --folder names one.
  std::string folder = options.Value("folder").value_or("data");
  if (!options.Value("folder"))
    if (const auto holding = FolderHolding(DataSearchFolders(), HelpPageFileName("", FirstHelpPage(view[0]))))
      folder = holding->empty() ? "." : *holding;
  const std::string file = ChooseHelpFile(state, folder);
  PrintField("page", std::to_string(state.currentPage));
  for (const std::string& line : ReadHelpPage(file)) PrintLine(line);
  return 0;
}

int RunSatelliteList(const CliArgs& args) {
  const Options options(args, {});
  options.RequirePositional(1, "FILE");
  const std::string path = options.Positional()[0];
  ElementListState elements;
  ReadElementsInto(elements, path);
  SortElementsByName(elements);
  const auto lines = ElementSetLines(elements);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const auto memo = ElementSetMemo(elements, lines[k], static_cast<int>(k + 1), static_cast<int>(lines.size()));
    std::string row = lines[k].text;
    for (std::size_t m = 3; m < memo.size(); ++m) row += " |" + memo[m];
    PrintLine(row);
  }
  return 0;
}

const CliCommand stepListCommand("step-list", "", "the 30 time steps of the S command: position, days, text",
                                 RunStepList);
const CliCommand fieldListCommand("field-list", "[--catalogue bright|deep] [--box WIDTHxHEIGHT]",
                                  "the 12 field sizes of the % command for a plot box (pixels, default 400x300)",
                                  RunFieldList);
const CliCommand dateFormatsCommand("date-formats", "MOMENT", "the digits of the date dialog's three formats",
                                    RunDateFormats);
const CliCommand dateReadCommand("date-read", "[--format 1|2|3] [--span START,END] DIGITS",
                                 "the Julian date the date dialog reads from a format's digits, and the span check",
                                 RunDateRead);
const CliCommand helpPageCommand("help-page", "[--view S|W|L] [--page N] [--folder DIR]",
                                 "a help page as the help window shows it (default: the first data folder holding the pages)", RunHelpPage);
const CliCommand satelliteListCommand("satellite-list", "FILE",
                                      "an element file's satellites in the element-set chooser's order",
                                      RunSatelliteList);

}  // namespace
}  // namespace zen::cli
