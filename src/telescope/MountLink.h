// The link to a telescope mount through an INDI server: the server's telescope devices, the site and the time
// sent to the chosen one, its state and coordinates read back, and the commands of the tracker (goto, custom
// track rates, abort). Built on the INDI client library (INDI::BaseClient); every INDI name used is the
// standard telescope vocabulary, so any INDI mount driver answers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ephemeris/SatelliteTrack.h"
#include "sites/Site.h"

namespace zen {

inline constexpr int kDefaultIndiPort = 7624;

// What the mount reports, copied out of the client's thread.
struct MountState {
  bool serverUp = false;     // the link to the server holds
  bool deviceUp = false;     // the chosen device is connected to its mount
  MountReading reading;      // EQUATORIAL_EOD_COORD
  bool tracking = false;     // TELESCOPE_TRACK_STATE is on
  bool parked = false;       // TELESCOPE_PARK is on
  bool customRates = false;  // the driver offers TELESCOPE_TRACK_RATE and a custom track mode
  std::string lastMessage;   // the device's latest message
  // What the device took of the site and the time (GEOGRAPHIC_COORD, TIME_UTC), as it reports them.
  bool siteKnown = false;
  double latitude = 0, longitude = 0, elevation = 0;  // degrees, degrees east, metres
  std::string utc;                                    // TIME_UTC's UTC text
};

// The mount's state in the words of the status line: "наводится", "ведёт", "стоит", "запаркована", "нет связи"
// (Windows-1251).
std::string MountStateText(const MountState& state);

class IndiMountClient;

class MountLink {
 public:
  MountLink();
  ~MountLink();
  MountLink(const MountLink&) = delete;
  MountLink& operator=(const MountLink&) = delete;

  // Connect: connects to the server and waits up to waitSeconds for its devices. Returns an empty text, or why
  // not (Windows-1251). A link already open is closed first.
  std::string Connect(const std::string& host, int port, double waitSeconds = 3);
  void Disconnect();
  bool ServerUp() const;

  // The names of the server's telescope devices (those whose driver declares the telescope interface).
  std::vector<std::string> TelescopeDevices() const;

  // Choose: takes a device (the first telescope when name is empty), connects it to its mount and waits up to
  // waitSeconds for its coordinates. Returns an empty text or why not.
  std::string Choose(const std::string& name, double waitSeconds = 5);
  const std::string& Device() const { return device_; }

  // SendSite: GEOGRAPHIC_COORD (latitude, east longitude, height in metres). SendTime: TIME_UTC of a UTC JD, the
  // offset 0. Empty text or why not.
  std::string SendSite(const TSite& site);
  std::string SendTime(long double utc);

  // Goto: ON_COORD_SET TRACK, then EQUATORIAL_EOD_COORD (hours, degrees of date).
  std::string Goto(long double ra, long double dec);
  // SetRates: TELESCOPE_TRACK_MODE custom (once), TELESCOPE_TRACK_STATE on (unless afterGoto: a goto with
  // ON_COORD_SET TRACK ends in tracking by itself, and turning tracking on during the slew ends the slew on some
  // drivers), TELESCOPE_TRACK_RATE (arcsec/s).
  std::string SetRates(const MountRates& rates, bool afterGoto = false);
  // UseSiderealTracking: TELESCOPE_TRACK_MODE sidereal where the driver has it (a goto then holds the place
  // instead of moving on at custom rates left from before).
  void UseSiderealTracking();
  // Abort: TELESCOPE_ABORT_MOTION, then tracking off, so that no custom rate keeps the mount moving.
  std::string Abort();

  MountState State() const;

 private:
  std::unique_ptr<IndiMountClient> client_;
  std::string device_;
  bool customModeSet_ = false;
};

}  // namespace zen
