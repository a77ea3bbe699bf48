#include "cli/CommandHelp.h"

#include <algorithm>
#include <map>
#include <regex>

namespace zen::cli {
namespace {

// Characters on the terminal: UTF-8 continuation bytes take no column.
std::size_t Columns(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

struct CommandText {
  std::string brief;                  // the line of the command list
  std::vector<std::string> examples;  // command lines that run on the bundled data
};

// Per command: the line of the list and the examples. The examples name the bundled files by name alone
// (visual.tle): element files and site files not found as given are taken from the data folders.
const std::map<std::string, CommandText>& CommandTexts() {
  static const std::map<std::string, CommandText> texts = {
      {"bodies", {"the Sun, the Moon and the planets from a site",
                  {"zenivard-cli bodies 2018-07-27T20:22",
                   "zenivard-cli bodies 2018-01-10T18:00 --geodetic 55.7,36.8,200"}}},
      {"body", {"a body's position and velocity from the ephemeris file",
                {"zenivard-cli body Луна 2451545.0"}}},
      {"chart", {"draw the main window's sky chart to a picture",
                 {"zenivard-cli chart 2018-01-10T18:00 --out sky.png",
                  "zenivard-cli chart 2018-01-10T18:00 --view L --look 25544 --out limb.png"}}},
      {"compare-theories", {"SGP4/SDP4 against the program's theory along an orbit",
                            {"zenivard-cli compare-theories visual.tle 25544 --start 2018-01-10 --days 1"}}},
      {"constellation", {"the constellation of a direction", {"zenivard-cli constellation 5.5 0"}}},
      {"date-formats", {"the date dialog's three digit strings of a moment",
                        {"zenivard-cli date-formats 2026-12-19T12:00"}}},
      {"date-read", {"the moment the date dialog reads from digits",
                     {"zenivard-cli date-read --format 2 --span 2433264.5,2469808.5 2026121950000000"}}},
      {"elements", {"every element set of an element file", {"zenivard-cli elements visual.tle"}}},
      {"ephemeris-info", {"the planetary ephemeris file found and its span", {"zenivard-cli ephemeris-info"}}},
      {"events", {"when a body or satellite sets behind the Earth's limb for a satellite",
                  {"zenivard-cli events visual.tle 25544 --body Солнце --start 2018-01-10 --days 0.3"}}},
      {"field", {"the objects inside a rectangle of the rendered chart",
                 {"zenivard-cli field 2018-01-10T18:00 --rect 300,700,200,500"}}},
      {"field-list", {"the 12 field sizes of the % command", {"zenivard-cli field-list --catalogue deep --box 800x600"}}},
      {"fit", {"the element set of a state vector",
               {"zenivard-cli fit -20.006 4642.924 4932.988 -6.938573 -2.401361 2.228955 2458139.39808844"}}},
      {"frames", {"nutation, sidereal time and the frame matrices at a site",
                  {"zenivard-cli frames 2026-12-20T05:20 --geodetic 55.7,36.8,200"}}},
      {"geocentric", {"Earth-fixed coordinates of a geodetic point", {"zenivard-cli geocentric 55.7 36.8 200"}}},
      {"geodetic", {"geodetic coordinates of an Earth-fixed point",
                    {"zenivard-cli geodetic 2886365.206 2155941.87 5245817.642"}}},
      {"globe", {"draw the globe view with satellites to a picture",
                 {"zenivard-cli globe 2018-01-10T18:00 --elements visual.tle --out globe.png"}}},
      {"help-page", {"a page of the program's help", {"zenivard-cli help-page --view L --page 32"}}},
      {"limb", {"what a satellite sees above the Earth's limb ahead",
                {"zenivard-cli limb visual.tle 25544 2018-01-10T18:00"}}},
      {"look", {"azimuth, elevation and range of a satellite at a moment",
                {"zenivard-cli look visual.tle 25544 2018-01-21T06:00 --site 1",
                 "zenivard-cli look visual.tle 25544 2018-01-21T06:00 --geodetic 59.77,30.33,75"}}},
      {"passes", {"passes or target designations of a satellite over a site",
                  {"zenivard-cli passes visual.tle 25544 --start 2018-01-20T21:00 --days 2 --visibility",
                   "zenivard-cli passes visual.tle HST --start 2018-01-20 --days 1 --format csv"}}},
      {"positions", {"the positions report of the rendered sky chart",
                     {"zenivard-cli positions 2018-01-10T18:00 --frame ecliptic"}}},
      {"propagate", {"a satellite's position (and velocity) at a moment",
                     {"zenivard-cli propagate visual.tle 25544 2018-01-21T00:00 --velocity"}}},
      {"refraction", {"the refraction at a true elevation", {"zenivard-cli refraction 45"}}},
      {"satellite-list", {"an element file in the element-set chooser's order",
                          {"zenivard-cli satellite-list visual.tle"}}},
      {"shadow", {"whether a point is in the Earth's shadow", {"zenivard-cli shadow -7000 0 0 2000-06-21T12:00"}}},
      {"sites", {"the site list with its description lines", {"zenivard-cli sites"}}},
      {"sites-diagram", {"draw the sites-and-designations bands to a picture",
                         {"zenivard-cli sites-diagram visual.tle --satellites 25544,20580 --moment 2018-01-10T18:00 "
                          "--site 1 --geodetic 55.7,36.8,200 --out bands.png"}}},
      {"split-angle", {"an angle in degrees, minutes, seconds and hours", {"zenivard-cli split-angle -0.5"}}},
      {"star-apparent", {"the apparent place of a J2000.0 star at a site",
                         {"zenivard-cli star-apparent --ra 279.234735 --dec 38.783689 --pmra 0.201 "
                          "--pmdec 0.287 2026-12-20T03:00"}}},
      {"stars", {"the catalogue stars of a field", {"zenivard-cli stars --ra 101.287 --dec -16.716 --magnitude-limit 5"}}},
      {"statevector", {"a satellite's state at its ascending-node crossings",
                       {"zenivard-cli statevector visual.tle 25544 2018-01-10T18:00 --frame kepler"}}},
      {"step-list", {"the 30 time steps of the S command", {"zenivard-cli step-list"}}},
      {"time", {"calendar, time scales and sidereal time of a moment", {"zenivard-cli time 2026-12-19T12:30:05.125"}}},
      {"tonight", {"the visible passes of every satellite for a night",
                   {"zenivard-cli tonight visual.tle --night 2018-01-20",
                    "zenivard-cli tonight visual.tle --night 2018-01-20 --geodetic 55.7,36.8,200 --format csv"}}},
      {"update", {"fetch current element sets from their providers",
                  {"zenivard-cli update --list"}}},
      {"track", {"follow a satellite with a telescope mount (INDI)",
                 {"zenivard-cli track visual.tle 25544 --dry-run --moment 2018-01-10T23:52:50 --duration 20"}}},
  };
  return texts;
}

// The meaning, unit and default of an option: "command/option" for a command's own, else "option".
const std::map<std::string, std::string>& OptionTexts() {
  static const std::map<std::string, std::string> texts = {
      {"site", "the site of that number: the built-in site 1872 Звенигород, then the sites of statfirs.txt of the "
               "data folders (or of the --sites files); default: the built-in site"},
      {"sites", "a site file to take the sites from instead of the data folders' statfirs.txt (may be repeated)"},
      {"geodetic", "the observer's own place instead of a site: latitude and east longitude in degrees, height in "
                   "metres above the ellipsoid, e.g. 55.7,36.8,200; reports name it \"пункт наблюдателя\""},
      {"data-folder", "the folder searched first for every data file (ephemeris, stars, statfirs.txt, "
                      "linemaps.txt, help pages, element files named without a folder); then the current folder, "
                      "$ZENIVARD_DATA, the user's data folder, the installed one and data/"},
      {"theory", "the orbit theory of two-line and OMM sets: fixed-centres (the program's theory of the two fixed "
                 "centres) or sgp4 (SGP4/SDP4); default: sgp4"},
      {"refraction", "add the refraction to elevations (on) or not (off); default: on"},
      {"format", "text (the report as the window shows it), csv (a header line, then a row each, CR LF line "
                 "ends) or json (an array of objects); default: text"},
      {"save", "also append the report to FILE in Windows-1251 with CR LF; default: no file"},
      {"start", "the first moment of the interval (UTC); required"},
      {"finish", "the last moment of the interval (UTC)"},
      {"days", "the length of the interval in days, instead of --finish"},
      {"step", "the output step in seconds"},
      {"min-elevation", "the lowest elevation counted, degrees (-90 to 90); default: 10"},
      {"out", "the picture to write, PNG (or BMP when the name ends in .bmp); required"},
      {"size", "the picture's size in pixels; default: 1024x768"},
      {"elements", "the element file; default: the first *.tle of the first data folder holding one"},
      {"satellites", "the satellites to show, selectors separated by commas (#k, catalogue number or name)"},
      {"magnitude-limit", "only objects of this magnitude or brighter; default: 25"},
      {"catalogue", "bright (the bright list onlybrs.dat) or deep (the deep catalogue TYC2bin.dat); default: bright"},
      {"view", "S (the sky over the site) or L (the view from the satellite of --look); default: S"},
      {"look", "the satellite the view L looks from (#k, catalogue number or name); required with --view L"},
      {"field", "the chart's field half-height, degrees (above 0, below 90); default: 15 with the bright list, 1.5 "
                "with the deep catalogue"},
      {"centre", "the chart's centre, azimuth and elevation in degrees; default: where the equator crosses the "
                 "meridian"},
      {"moment", "the moment (UTC)"},
      {"visibility", "the pass list (rise, culmination and set of each pass) instead of the designation tables"},
      {"include-day", "keep the designations made in daylight; default: night and twilight only"},
      {"diagram", "also draw the pass diagram to FILE.png"},
      {"diagram-size", "the diagram's size in pixels; default: 900x600"},
      {"frame", "the frame of the report"},
      {"ra", "right ascension, J2000.0, degrees"},
      {"dec", "declination, J2000.0, degrees"},
      {"epoch", "the equinox of the direction, a year; default: 2000"},
      {"velocity", "print the velocity (km/s) too"},
      {"folder", "the folder of the page files; default: the first data folder that holds them"},
      {"page", "the page number; default: the first page of the view"},
      {"box", "the chart's plot box in pixels; default: 400x300"},
      {"span", "also check the date against a span of Julian dates, FIRST,LAST"},
      {"rect", "the rectangle in chart pixels: left, right, top, bottom; required"},
      {"pick", "pick the point at latitude and longitude (degrees) as a left click does"},
      {"half-height", "the field's half-height, degrees; default: 15 with the bright list, 1.5 with the deep "
                      "catalogue"},
      {"half-width", "the field's half-width, degrees; default: the half-height"},
      {"magnitude-floor", "only stars of this magnitude or fainter; default: -5"},
      {"pmra", "proper motion in right ascension times cos dec, arcseconds per year"},
      {"pmdec", "proper motion in declination, arcseconds per year"},
      {"body", "the body seen: a number 1-11 (not 3, the Earth) or its Russian name"},
      {"other", "the other satellite seen (#k, catalogue number or name), instead of --body"},
      {"max-height", "the height of the line of sight above the limb counted as behind it, km; default: 200"},
      {"night", "the night that begins in the evening of that date (local mean solar time of the site); "
                "default: the night of the computer clock"},
      {"twilight", "count twilight as dark enough; default: night only"},
      {"orbit", "only low or only high orbits; default: both"},
      {"match", "only satellites whose name or catalogue number matches the pattern (*, ?; Latin letters in any "
                "case)"},
      {"threads", "the number of threads; default: the processors the process may use"},
      {"server", "the INDI server; default: localhost:7624"},
      {"device", "the telescope's device name; default: the server's first telescope"},
      {"duration", "end the run after so many seconds; default: the end of the pass (or two days)"},
      {"sun-distance", "the least distance from the Sun of any place commanded, degrees; default: 30"},
      {"lit-only", "stop when the satellite enters the Earth's shadow"},
      {"no-rates", "a goto each second instead of custom track rates"},
      {"dry-run", "no server: print the commands that would be sent, without waiting"},
      // Commands of their own.
      {"passes/step", "the output step in seconds; default: one per cent of the period taken down to the step "
                      "table, 15 above 14.1 revolutions a day"},
      {"passes/finish", "the last moment of the interval (UTC); default: 5 days after --start (35 with "
                        "--visibility); at most 366 days"},
      {"passes/format", "text (the report as the window shows it), csv (a header line, then a row per pass or "
                        "designation, CR LF line ends) or json; default: text"},
      {"events/step", "the step of the tables around each event, seconds; default: 1"},
      {"events/finish", "the last moment of the interval (UTC)"},
      {"events/visibility", "only the events during which the satellite is sunlit"},
      {"events/save", "also append the report to FILE in Windows-1251 with CR LF"},
      {"compare-theories/step", "the step in seconds; default: 3600"},
      {"compare-theories/days", "the length of the interval in days; required"},
      {"limb/step", "the time between the 25 blocks, seconds; default: 60"},
      {"limb/field", "the field of view, degrees; default: 6"},
      {"tonight/start", "the first moment (UTC), with --finish instead of --night; at most 31 days"},
      {"tonight/finish", "the last moment (UTC), with --start"},
      {"tonight/magnitude-limit", "only passes whose brightest magnitude is this or brighter; default: all"},
      {"tonight/format", "text (one line per pass), csv (a header line, then a row per pass, CR LF line ends) or "
                         "json; default: text"},
      {"tonight/orbit", "only low or only high orbits (high: period above 0.7 day, or above 0.3 day with an "
                        "eccentricity above 0.2); default: both"},
      {"track/moment", "rehearse: the tracker's clock reads MOMENT at the start (UTC); default: now"},
      {"track/max-offset", "stop the mount when it stays further than this from the place commanded for 3 s, "
                           "degrees; default: 2"},
      {"update/out", "save the body of the one URL given to FILE instead of the data folder"},
      {"update/force", "ask again even within 2 hours of the last request to that source"},
      {"update/list", "list the sources of sources.txt (NAME URL FORMAT) and fetch nothing"},
      {"update/ca-file", "the certificates to check the servers against (PEM), for private mirrors; default: the "
                         "system's"},
      {"update/max-size", "the largest body taken, bytes; default: 268435456 (256 MiB)"},
      {"update/stall-timeout", "fail when no byte has come for this long, seconds; default: 30"},
      {"update/connect-timeout", "fail when the connection (TLS included) is not made within this, seconds; "
                                 "default: 20"},
      {"track/min-elevation", "the lowest geometric elevation commanded, degrees (0 to 90); default: 10"},
      {"look/format", "text (name and value lines), csv (a header line and one row, CR LF line ends) or json; "
                      "default: text"},
      {"positions/frame", "equatorial (topocentric), ecliptic (heliocentric) or galactic; default: equatorial"},
      {"positions/save", "also write the report to FILE in Windows-1251 with CR LF, replacing it"},
      {"statevector/frame", "earth (Earth-fixed), j2000 or kepler (elements, true equator of date); default: earth"},
      {"statevector/save", "also write the report to FILE in Windows-1251 with CR LF, replacing it"},
      {"field/save", "also append the list to FILE in Windows-1251 with CR LF"},
      {"globe/size", "the picture's size in pixels; default: 1024x768"},
      {"globe/elements", "the element file the satellites are taken from; default: none"},
      {"globe/satellites", "up to eight satellites, selectors separated by commas; default: the first eight of "
                           "--elements"},
      {"sites-diagram/satellites", "up to eight satellites, selectors separated by commas; required"},
      {"sites-diagram/moment", "a moment of the first of the three days (UTC); required"},
      {"sites-diagram/site", "a site number of statfirs.txt; --site and --geodetic together one to four times, the "
                             "sites first"},
      {"sites-diagram/geodetic", "a place of the observer's own (latitude, east longitude in degrees, height in "
                                 "metres), \"пункт наблюдателя\"; may be repeated"},
      {"sites-diagram/size", "the screen the window is laid out for, pixels; default: 1920x1080"},
      {"stars/magnitude-limit", "only stars of this magnitude or brighter; default: 25"},
      {"limb/magnitude-limit", "only stars of this magnitude or brighter; default: 25"},
      {"date-read/format", "the dialog's format: 1, 2 or 3; default: 1"},
      {"field-list/catalogue", "bright or deep; default: bright"},
      {"help-page/view", "S (the sky), W (the globe) or L (the view from a satellite); default: S"},
      {"chart/out", "the picture to write, PNG (or BMP when the name ends in .bmp); default: none (the object "
                    "list only)"},
  };
  return texts;
}

// The option names of a synopsis with the word after each (its value), "" for a flag.
std::vector<std::pair<std::string, std::string>> SynopsisOptionWords(const std::string& synopsis) {
  static const std::regex option(R"(--([a-z][a-z0-9-]*)(?: ([^\s\[\]()-][^\s\[\]()]*))?)");
  std::vector<std::pair<std::string, std::string>> found;
  for (auto it = std::sregex_iterator(synopsis.begin(), synopsis.end(), option); it != std::sregex_iterator(); ++it)
    found.emplace_back((*it)[1].str(), (*it)[2].str());
  return found;
}

const CliCommand* FindCommand(const std::string& name) {
  for (const CliCommand* c : RegisteredCommands())
    if (c->name == name) return c;
  return nullptr;
}

bool TakesChartOptions(const CliCommand& command) {
  return command.usage.find("[chart options as for chart]") != std::string::npos;
}

// The options of a command with the word after each in its synopsis, each once; a command that takes the chart's
// options takes them all but --out (it writes no picture).
std::vector<std::pair<std::string, std::string>> CommandOptionWords(const CliCommand& command) {
  std::vector<std::pair<std::string, std::string>> options = SynopsisOptionWords(command.usage);
  if (TakesChartOptions(command))
    if (const CliCommand* chart = FindCommand("chart"))
      for (const auto& option : SynopsisOptionWords(chart->usage))
        if (option.first != "out") options.push_back(option);
  std::vector<std::pair<std::string, std::string>> unique;
  for (const auto& option : options)
    if (std::none_of(unique.begin(), unique.end(), [&](const auto& o) { return o.first == option.first; }))
      unique.push_back(option);
  return unique;
}

std::string OptionText(const std::string& command, const std::string& option) {
  const auto& texts = OptionTexts();
  if (const auto own = texts.find(command + "/" + option); own != texts.end()) return own->second;
  if (const auto shared = texts.find(option); shared != texts.end()) return shared->second;
  return "";
}

// The synopsis wrapped so that a bracketed group, and an option with its value, stay on one line where they fit:
// their blanks are held as \x01 while the words are wrapped.
std::vector<std::string> WrapSynopsis(const std::string& text, std::size_t indent) {
  std::string held;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '[' || c == '(') ++depth;
    if (c == ']' || c == ')') --depth;
    const bool optionValue = c == ' ' && i + 1 < text.size() && text[i + 1] != '-' && text[i + 1] != '[' &&
                             text[i + 1] != '(' && held.rfind(' ') != std::string::npos &&
                             held.compare(held.rfind(' ') + 1, 2, "--") == 0;
    held += c == ' ' && (depth > 0 || optionValue) ? '\x01' : c;
  }
  std::vector<std::string> lines = WrapText(held, 0, indent);
  for (std::string& line : lines) std::replace(line.begin(), line.end(), '\x01', ' ');
  // A group longer than a line is broken at its blanks after all.
  std::vector<std::string> fitted;
  for (const std::string& line : lines) {
    if (Columns(line) <= kHelpWidth) {
      fitted.push_back(line);
      continue;
    }
    for (const std::string& piece : WrapText(line, 0, indent)) fitted.push_back(piece);
  }
  return fitted;
}

void PrintLines(std::ostream& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) out << line << '\n';
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, std::size_t firstIndent, std::size_t indent,
                                  std::size_t width) {
  std::vector<std::string> lines;
  std::string line(firstIndent, ' ');
  std::size_t lineColumns = firstIndent;
  bool empty = true;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) break;
    const std::size_t end = std::min(text.find(' ', pos), text.size());
    const std::string_view word = text.substr(pos, end - pos);
    pos = end;
    const std::size_t wordColumns = Columns(word);
    if (!empty && lineColumns + 1 + wordColumns > width) {
      lines.push_back(line);
      line.assign(indent, ' ');
      lineColumns = indent;
      empty = true;
    }
    if (!empty) {
      line += ' ';
      ++lineColumns;
    }
    line += word;
    lineColumns += wordColumns;
    empty = false;
  }
  if (!empty || lines.empty()) lines.push_back(line);
  return lines;
}

void PrintCommandList(std::ostream& out) {
  out << "Usage: zenivard-cli COMMAND [ARGUMENTS] [OPTIONS]\n"
         "       zenivard-cli help COMMAND | COMMAND --help   (a command's options)\n"
         "       zenivard-cli --help | --version\n\n";
  PrintLines(out, WrapText("Zenivard computes what an observer of artificial Earth satellites needs: time scales, "
                           "frames, bodies, stars, satellite positions, passes and target designations, and "
                           "draws the program's charts. Output is UTF-8 on stdout; messages are in English on "
                           "stderr; bad input prints one line there and exits with status 2.",
                           0, 0));
  out << '\n';
  PrintLines(out, WrapText("A MOMENT is a UTC Julian date (2451545.0), an ISO 8601 date-time "
                           "YYYY-MM-DDTHH:MM[:SS[.fff]] (a blank for the T allowed) in UTC with or without a final "
                           "Z, or with an offset +HH:MM/-HH:MM from UTC, a date YYYY-MM-DD (Julian calendar before "
                           "1582-10-15), or now. An ELEMENTS file given as - is read from standard input.",
                           0, 0));
  out << '\n';
  PrintLines(out, WrapText("Data files are looked for in --data-folder DIR, the current folder, $ZENIVARD_DATA, "
                           "the user's data folder ($XDG_DATA_HOME/zenivard), the installed share/zenivard and "
                           "data/, the first folder holding a file winning; element and site files named without "
                           "a folder are found there too.",
                           0, 0));
  out << "\nCommands:\n";
  std::size_t nameWidth = 0;
  for (const CliCommand* c : RegisteredCommands()) nameWidth = std::max(nameWidth, c->name.size());
  const auto& texts = CommandTexts();
  for (const CliCommand* c : RegisteredCommands()) {
    const auto text = texts.find(c->name);
    const std::string brief = text != texts.end() ? text->second.brief : c->summary;
    std::vector<std::string> lines = WrapText(brief, nameWidth + 4, nameWidth + 4);
    lines.front().replace(0, c->name.size() + 2, "  " + c->name);
    PrintLines(out, lines);
  }
}

void PrintCommandHelp(std::ostream& out, const CliCommand& command) {
  PrintLines(out, WrapSynopsis("Usage: zenivard-cli " + command.name + " " + command.usage, 8));
  out << '\n';
  std::string description = command.summary;
  if (!description.empty()) description[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(description[0])));
  PrintLines(out, WrapText(description + ".", 0, 0));

  // Every option with the word that follows it in the synopsis.
  const std::vector<std::pair<std::string, std::string>> unique = CommandOptionWords(command);
  if (!unique.empty()) {
    out << "\nOptions:\n";
    constexpr std::size_t kTextColumn = 26;
    for (const auto& [name, word] : unique) {
      const std::string head = "  --" + name + (word.empty() ? "" : " " + word);
      const std::string text = OptionText(command.name, name);
      if (head.size() + 2 <= kTextColumn) {
        std::vector<std::string> lines = WrapText(text, kTextColumn, kTextColumn);
        lines.front().replace(0, head.size(), head);
        PrintLines(out, lines);
      } else {
        out << head << '\n';
        PrintLines(out, WrapText(text, kTextColumn, kTextColumn));
      }
    }
  }
  const auto& texts = CommandTexts();
  if (const auto text = texts.find(command.name); text != texts.end() && !text->second.examples.empty()) {
    out << "\nExamples:\n";
    // A long example goes on over lines ending in a backslash, as a shell takes it.
    for (const std::string& example : text->second.examples) {
      std::vector<std::string> lines = WrapText(example, 2, 6, kHelpWidth - 2);
      for (std::size_t i = 0; i + 1 < lines.size(); ++i) lines[i] += " \\";
      PrintLines(out, lines);
    }
  }
}

void PrintAllHelp(std::ostream& out) {
  PrintCommandList(out);
  for (const CliCommand* c : RegisteredCommands()) {
    out << "\n" << c->name << "\n";
    PrintCommandHelp(out, *c);
  }
}

}  // namespace zen::cli
