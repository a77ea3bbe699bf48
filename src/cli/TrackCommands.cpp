// zenivard-cli track: a satellite followed by a telescope mount through an INDI server, or with --dry-run the
// commands that would be sent.
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "cli/CliCommon.h"
#include "cli/ElementCli.h"
#include "cli/SiteCli.h"
#include "ephemeris/SatelliteTrack.h"
#include "orbits/OrbitTheory.h"
#include "telescope/SatelliteTracker.h"
#include "text/Cp1251.h"
#include "time/MomentText.h"

namespace zen::cli {
namespace {

// Ends the dry run of a satellite that does not set (a geostationary one) unless --duration says otherwise.
constexpr long double kDryRunDefaultSeconds = 3600;

// Written by the signal handler and read by the wait loop of Track. An atomic flag can be set from
// a handler, where printing or talking to the server could not be done.
std::atomic<bool> interrupted{false};

// Only raises the flag. The loop of Track sees it and stops the mount itself, through
// tracker.Stop.
void OnInterrupt(int) { interrupted = true; }

// Splits at the last colon: "mount:7625" gives host "mount" and port 7625. Without a colon only
// the host is written, so the port keeps the caller's value; the caller must have set a default
// first.
void ParseServer(const std::string& text, std::string& host, int& port) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos) {
    host = text;
    return;
  }
  host = text.substr(0, colon);
  port = static_cast<int>(ParseInteger(text.substr(colon + 1), "server port", 1, 65535));
  // ":7624" has a valid port but an empty host, and is refused here.
  if (host.empty()) throw UsageError("server " + Quoted(text) + " has no host");
}

// Texts inside the program are in CP1251 and the terminal gets UTF-8. The flush of std::endl lets
// a reader at the other end of a pipe see each line as it comes.
void PrintUtf8(const std::string& cp1251) { std::cout << Cp1251ToUtf8(cp1251) << std::endl; }

// The dry run: the controller on a clock that runs from the moment without waiting, the mount taken to follow
// every command exactly.
int DryRun(const PassLook& look, const TrackLimits& limits, long double start, long double seconds, bool rates) {
  TrackController controller(look, limits, rates);
  PrintUtf8("GEOGRAPHIC_COORD lat " + Fixed(look.site.Latitude, 6) + " long " + Fixed(look.site.Longitude, 6) +
            " elev " + Fixed(look.site.Height, 1));
  PrintUtf8("TIME_UTC " + IsoUtcText(start));
  // Start gives an empty text when the pass is accepted, else the reason against it. The window is
  // read only after that check.
  const std::string refusal = controller.Start(start);
  if (!refusal.empty()) {
    std::cerr << EnglishMessage(refusal) << '\n';
    PrintUtf8(IsoUtcText(start) + " abort " + refusal);
    return 1;
  }
  const TrackWindow& window = controller.Window();
  PrintUtf8("pass " + IsoUtcText(window.start) + " " + IsoUtcText(window.end) +
            (window.upAtStart ? " up" : " rise"));
  // Moments are in days, so a second is 1/86400 of a day and the default run of 3600 s adds 1/24
  // to the start.
  const long double second = 1.0L / 86400;
  const long double finish = start + seconds * second;
  MountReading mount;
  // The slack of 1e-9 day, about 0.09 ms, keeps rounding in the summed steps from dropping the
  // last cycle. While the mount waits, t jumps to the rise; if the rise lies beyond the finish, it
  // jumps to one second past the finish, which ends the loop.
  for (long double t = start; t <= finish + 1e-9L && controller.Phase() != TrackPhase::Stopped;) {
    // The controller sees the mount as the previous command left it; the reading is renewed
    // further down, after the step.
    const TrackCommand command = controller.Step(t, mount);
    if (command.kind != TrackCommand::Kind::None) PrintUtf8(TrackCommandLine(command));
    // The command's own line is already printed above, so only the reason is added, on stderr.
    if (command.kind == TrackCommand::Kind::Stop) {
      std::cerr << EnglishMessage(command.reason) << '\n';
      // A refusal is no success; the pass's end is.
      return controller.Completed() ? 0 : 1;
    }
    if (command.kind == TrackCommand::Kind::Goto || command.kind == TrackCommand::Kind::Rates ||
        command.kind == TrackCommand::Kind::Park) {
      // The mount is put at the place for the command's own target time, which need not be t, so
      // the next step finds it where it was sent.
      const MountTarget next = controller.PlaceAt(command.target.utc);
      mount = {true, next.ra, next.dec, false};
    }
    // Nothing happens while the mount waits at the rise: go straight to it.
    if (controller.Phase() == TrackPhase::Waiting && t < window.start)
      t = std::min(window.start, finish + second);
    else
      t += kTrackCycle * second;
  }
  // Reached when the time runs out before the controller stops, also while it still waits for the
  // rise. That counts as success, like the end of --duration in a real run.
  if (controller.Phase() != TrackPhase::Stopped) PrintUtf8(IsoUtcText(finish) + " abort end of the run");
  return 0;
}

// Connects, chooses the device and starts the tracker, then ticks it once per cycle until it stops
// by itself, the duration is over or the user interrupts. The last two go through tracker.Stop,
// and the exit status is read from the tracker afterwards.
int Track(const PassLook& look, const TrackLimits& limits, const Options& options, const std::string& host,
          int port, long double seconds, bool allowRates) {
  MountLink link;
  std::string error = link.Connect(host, port);
  // The device is chosen only on a link that opened, so the first error is the one reported.
  // Without --device the name passed is empty.
  if (error.empty()) error = link.Choose(options.Value("device").value_or(""));
  if (!error.empty()) {
    std::cerr << EnglishMessage(error) << '\n';
    return 1;
  }
  PrintUtf8("device " + link.Device());
  // Rates need both the user's leave and a device that reports custom rates; otherwise the mode is
  // goto.
  PrintUtf8(std::string("mode ") + (allowRates && link.State().customRates ? "rates" : "goto"));
  const long double now = ClockMoment();
  // With --moment the rehearsal clock is tied to the real moment now. The loop keeps passing real
  // moments, and Clock().Read turns them into rehearsed ones for the printed lines.
  const TrackClock clock =
      options.Value("moment") ? TrackClock::RehearseAt(ParseMoment(*options.Value("moment")), now) : TrackClock{};
  SatelliteTracker tracker(link, look, limits, clock, allowRates);
  // Set before Start, so that what the tracker says while starting reaches stderr; the refusal
  // below therefore returns without printing.
  tracker.say = [](const std::string& text) { std::cerr << EnglishMessage(text) << std::endl; };
  if (!tracker.Start(now).empty()) return 1;
  const TrackWindow& window = tracker.Controller().Window();
  PrintUtf8("pass " + IsoUtcText(window.start) + " " + IsoUtcText(window.end) +
            (window.upAtStart ? " up" : " rise"));

  // The flag is cleared before the handlers are set, so an interrupt arriving after them is not
  // wiped out. From here Ctrl-C and SIGTERM lead to an orderly stop of the mount instead of ending
  // the process at once.
  interrupted = false;
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  // Counts the lines of Sent() already printed, so each report prints just the new ones, before
  // the status line. This relies on Sent() growing at its end.
  std::size_t printed = 0;
  const auto report = [&tracker, &printed](const TrackStatus& status) {
    for (; printed < tracker.Sent().size(); ++printed) PrintUtf8(tracker.Sent()[printed]);
    PrintUtf8(IsoUtcText(tracker.Clock().Read(ClockMoment())) + " " + status.Line());
  };
  // The steady clock is not moved by corrections of the system time, so such a correction cannot
  // stretch or shorten a cycle.
  const auto begin = std::chrono::steady_clock::now();
  for (int cycle = 0;; ++cycle) {
    const TrackStatus status = tracker.Tick(ClockMoment());
    report(status);
    if (status.phase == TrackPhase::Stopped) break;
    // Tested after the tick, so the tick at the limit is still made: if a cycle were 1 s,
    // --duration 10 would stop at cycle 10, after eleven ticks.
    if (cycle >= seconds / kTrackCycle) {
      // The final true marks a run that reached its planned end; the stop for an interrupt leaves
      // it out.
      report(tracker.Stop(ClockMoment(), std::string("стоп: время вышло"_cp), true));
      break;
    }
    // One cycle after the last on the steady clock, so that the cycle keeps its length under load.
    const auto next = begin + std::chrono::duration<double>((cycle + 1) * static_cast<double>(kTrackCycle));
    // Sleeps in slices of 20 ms so that an interrupt is noticed soon and not at the end of the
    // cycle. When a tick ran past its time there is no sleep, and the next one follows at once.
    while (std::chrono::steady_clock::now() < next && !interrupted)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (interrupted) {
      report(tracker.Stop(ClockMoment(), std::string("стоп: остановлено пользователем"_cp)));
      break;
    }
  }
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  // Only a track that ran to the end of its pass or of --duration is a success; every stop for a fault, a
  // refusal or the user's interrupt has said its reason on stderr.
  return tracker.Status().completed ? 0 : 1;
}

// Options, limits and the elements at the first moment are checked before the dry run or the
// connection, so a usage error ends the command before any server is contacted.
int RunTrack(const CliArgs& args) {
  const Options options(
      args,
      {"site", "sites", "geodetic", "server", "device", "moment", "duration", "sun-distance", "min-elevation",
       "data-folder", "theory", "max-offset"},
      {"lit-only", "dry-run", "no-rates"});
  options.RequirePositional(2, "ELEMENTS SEL");
  const auto state = LoadElements(options.Positional()[0], nullptr, TheoryOption(options));
  if (state->ElementCount == 0) throw UsageError(EnglishMessage(std::string("нет элементов"_cp)));
  const int number = SelectSatellite(*state, options.Positional()[1]);

  // A limit whose option is absent keeps the default of TrackLimits.
  TrackLimits limits;
  if (options.Value("min-elevation"))
    limits.minElevation = ParseNumber(*options.Value("min-elevation"), "minimum elevation");
  if (options.Value("sun-distance"))
    limits.sunDistance = ParseNumber(*options.Value("sun-distance"), "Sun distance");
  limits.litOnly = options.Flag("lit-only");
  if (options.Value("max-offset")) limits.maxOffset = ParseNumber(*options.Value("max-offset"), "maximum offset");
  const std::string badLimits = CheckTrackLimits(limits);
  if (!badLimits.empty()) throw UsageError(EnglishMessage(badLimits));
  // -1 stands for no --duration: a dry run then lasts 3600 s and a real one two days, 172800 s.
  long double seconds = -1;
  if (options.Value("duration")) {
    seconds = ParseNumber(*options.Value("duration"), "duration");
    // Written as a negation so that a value that is not a number is refused too.
    if (!(seconds > 0)) throw UsageError("duration " + Quoted(*options.Value("duration")) + " must be above 0");
  }

  std::string host = "localhost";
  int port = kDefaultIndiPort;
  if (options.Value("server")) ParseServer(*options.Value("server"), host, port);
  // Parsed here even though Track parses it again for its clock: a malformed moment fails before
  // the link is opened. The 0 is a filler, read by nothing when the option is absent.
  const long double moment = options.Value("moment") ? ParseMoment(*options.Value("moment")) : 0;

  EphemerisState ephemeris;
  ephemeris.dataFolders = DataFolders(options);
  OpenEphemeris(ephemeris);
  if (!ephemeris.ephemerisAvailable)
    std::cerr << "no planetary ephemeris file: the Sun's place is unknown and every place is refused\n";
  PassLook look;
  // The look keeps a pointer to the local ephemeris, which must live until DryRun or Track
  // returns.
  look.ephemeris = &ephemeris;
  look.site = SiteOfOptions(options);
  look.satellite = ElementAt(*state, number);
  look.theory = ElementTheory(*state, number);
  look.refract = false;
  // A set that cannot be propagated at the start is not tracked at all (during a run, its places are refused).
  const long double first = options.Value("moment") ? moment : ClockMoment();
  if (SaidCannotPropagate(look.satellite, look.theory, first)) return 1;
  PrintUtf8("satellite " + std::to_string(number) + " " + TrimmedName(look.satellite.Name));

  const bool rates = !options.Flag("no-rates");
  if (options.Flag("dry-run")) {
    const long double start = options.Value("moment") ? moment : ClockMoment();
    return DryRun(look, limits, start, seconds > 0 ? seconds : kDryRunDefaultSeconds, rates);
  }
  return Track(look, limits, options, host, port, seconds > 0 ? seconds : 2 * 86400.0L, rates);
}

// Constructing this object enters its address in the registry of main.cpp, where the command is
// found by its name. It must therefore live as long as the program, and nothing else needs to
// refer to it.
const CliCommand trackCommand(
    "track",
    "ELEMENTS SEL [--site NUMBER] [--sites FILE] [--geodetic LAT,LON,HEIGHT] [--server HOST:PORT] [--device NAME] "
    "[--moment MOMENT] [--duration SECONDS] [--sun-distance DEG] [--min-elevation DEG] [--max-offset DEG] [--lit-only] "
    "[--no-rates] [--dry-run] "
    "[--data-folder DIR] [--theory fixed-centres|sgp4]",
    "follows satellite SEL with the telescope of an INDI server (default localhost:7624, the first telescope): "
    "site and time sent, sidereal rates set, before a rise a park at the rise point with tracking off (or a goto "
    "to the satellite when up), then custom track rates (or a goto each second) with the horizon, Sun and shadow "
    "limits; a watchdog stops the mount when the link is lost or flooded, when no coordinates come for 3 s, "
    "when they are not finite, or when the mount stays more than --max-offset degrees (default 2) off for 3 s; "
    "exit 0 only when the pass or --duration ran to its end, 1 with the reason on stderr for every other stop; "
    "--moment rehearses at that moment; --dry-run prints the commands without a server",
    RunTrack);

}  // namespace
}  // namespace zen::cli
