// The link to a telescope mount through an INDI server: the server's telescope devices, the site and the time
// sent to the chosen one, its state and coordinates read back, and the commands of the tracker (goto, custom
// track rates, abort). Built on the INDI client library (INDI::BaseClient); every INDI name used is the
// standard telescope vocabulary, so any INDI mount driver answers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ephemeris/SatelliteTrack.h"
#include "frames/Site.h"

namespace zen {

inline constexpr int kDefaultIndiPort = 7624;
// More properties or messages than this from the server in one second is a flood: the link is dropped rather
// than let the client's memory grow with what it cannot use (a mount sends a few dozen a second).
inline constexpr int kFloodMessagesPerSecond = 2000;

// What the mount reports, copied out of the client's thread.
struct MountState {
  bool serverUp = false;     // the link to the server holds
  bool deviceUp = false;     // the chosen device is connected to its mount
  MountReading reading;      // EQUATORIAL_EOD_COORD (ra, dec as sent: they may not be finite)
  double coordAge = -1;      // seconds since EQUATORIAL_EOD_COORD last came; -1 never
  bool flooded = false;      // the server sent more than kFloodMessagesPerSecond in a second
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
// (Windows-1251); "не отвечает" when no coordinates have come for kMountFaultSeconds (a stalled server is not
// "наводится").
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
  // waitSeconds for its coordinates. From then on the link watches that device alone, and of it only the
  // properties the tracker uses, without BLOBs (the server is asked again for just those). Returns an empty
  // text or why not.
  std::string Choose(const std::string& name, double waitSeconds = 5);
  const std::string& Device() const { return device_; }

  // SendSite: GEOGRAPHIC_COORD (latitude, east longitude, height in metres). SendTime: TIME_UTC of a UTC JD, the
  // offset 0. Empty text or why not.
  std::string SendSite(const TSite& site);
  std::string SendTime(long double utc);

  // Goto: ON_COORD_SET TRACK (SLEW with track false: the mount stays still after the slew), then
  // EQUATORIAL_EOD_COORD (hours, degrees of date).
  std::string Goto(long double ra, long double dec, bool track = true);
  // TrackingOff: TELESCOPE_TRACK_STATE off, where the driver has it.
  void TrackingOff();
  // ClearCustomRates: TELESCOPE_TRACK_RATE back to the sidereal rate and TELESCOPE_TRACK_MODE sidereal, where the
  // driver has them, so that nothing of an earlier run's custom rates is left.
  void ClearCustomRates();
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
  // A new client on host_:port_; watching only `device` (with its properties) when it is not empty.
  std::string Open(const std::string& device, double waitSeconds);
  bool FindConnection(const std::string& device) const;

  std::unique_ptr<IndiMountClient> client_;
  std::string host_;
  int port_ = 0;
  std::string device_;
  bool customModeSet_ = false;
};

}  // namespace zen
