// The INDI link to a mount.
#include "telescope/MountLink.h"

#include <libindi/baseclient.h>
#include <libindi/basedevice.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "ephemeris/SatelliteTrack.h"
#include "text/Cp1251.h"

namespace zen {
namespace {

bool SwitchOn(INDI::Property property, const char* element) {
  INDI::PropertyView<ISwitch>* svp = property.getSwitch();
  if (svp == nullptr) return false;
  const auto* widget = svp->findWidgetByName(element);
  return widget != nullptr && widget->getState() == ISS_ON;
}

void SleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

// The client proper. Its callbacks run on the library's listener thread; they copy what the tracker reads into
// a state per device under the mutex, so that the tracker never reads a property while the listener writes it.
class IndiMountClient : public INDI::BaseClient {
 public:
  MountState Snapshot(const std::string& device) {
    std::lock_guard<std::mutex> lock(mutex_);
    const DeviceState& known = devices_[device];
    MountState copy = known.state;
    copy.serverUp = isServerConnected() && serverUp_;
    if (!copy.serverUp) copy.deviceUp = false;
    copy.flooded = flooded_;
    if (known.coordsSeen)
      copy.coordAge = std::chrono::duration<double>(Clock::now() - known.lastCoords).count();
    return copy;
  }
  void MarkConnected() {
    std::lock_guard<std::mutex> lock(mutex_);
    serverUp_ = true;
  }

 protected:
  void newProperty(INDI::Property property) override { Read(property); }
  void updateProperty(INDI::Property property) override { Read(property); }
  void newDevice(INDI::BaseDevice) override {
    std::lock_guard<std::mutex> lock(mutex_);
    Count();
  }
  void serverDisconnected(int) override {
    std::lock_guard<std::mutex> lock(mutex_);
    serverUp_ = false;
  }
  void newMessage(INDI::BaseDevice baseDevice, int messageID) override {
    const std::string text = baseDevice.messageQueue(messageID);
    std::lock_guard<std::mutex> lock(mutex_);
    Count();
    devices_[baseDevice.getDeviceName()].state.lastMessage = text.substr(0, 255);
  }

 private:
  using Clock = std::chrono::steady_clock;
  struct DeviceState {
    MountState state;
    bool hasCustomMode = false;
    bool hasTrackRate = false;
    bool coordsSeen = false;
    Clock::time_point lastCoords;
  };

  // Counts what the server sent in the current second; under the mutex.
  void Count() {
    const Clock::time_point now = Clock::now();
    if (now - secondStart_ >= std::chrono::seconds(1)) {
      secondStart_ = now;
      inSecond_ = 0;
    }
    if (++inSecond_ > kFloodMessagesPerSecond) flooded_ = true;
  }

  void Read(INDI::Property property) {
    const std::string name = property.getName();
    std::lock_guard<std::mutex> lock(mutex_);
    Count();
    // After a flood nothing more is taken in: the link is dropped by its owner at its next look.
    if (flooded_) return;
    DeviceState& device = devices_[property.getDeviceName()];
    MountState& state = device.state;
    if (name == "CONNECTION") {
      state.deviceUp = SwitchOn(property, "CONNECT");
    } else if (name == "EQUATORIAL_EOD_COORD") {
      INDI::PropertyView<INumber>* nvp = property.getNumber();
      const auto* ra = nvp ? nvp->findWidgetByName("RA") : nullptr;
      const auto* dec = nvp ? nvp->findWidgetByName("DEC") : nullptr;
      if (ra != nullptr && dec != nullptr) {
        state.reading.valid = true;
        state.reading.ra = ra->getValue();
        state.reading.dec = dec->getValue();
        state.reading.slewing = property.getState() == IPS_BUSY;
        device.coordsSeen = true;
        device.lastCoords = Clock::now();
      }
    } else if (name == "GEOGRAPHIC_COORD") {
      INDI::PropertyView<INumber>* nvp = property.getNumber();
      const auto* lat = nvp ? nvp->findWidgetByName("LAT") : nullptr;
      const auto* lon = nvp ? nvp->findWidgetByName("LONG") : nullptr;
      const auto* elev = nvp ? nvp->findWidgetByName("ELEV") : nullptr;
      if (lat != nullptr && lon != nullptr && elev != nullptr) {
        state.siteKnown = true;
        state.latitude = lat->getValue();
        state.longitude = lon->getValue();
        state.elevation = elev->getValue();
      }
    } else if (name == "TIME_UTC") {
      INDI::PropertyView<IText>* tvp = property.getText();
      const auto* utc = tvp ? tvp->findWidgetByName("UTC") : nullptr;
      if (utc != nullptr && utc->getText() != nullptr) state.utc = utc->getText();
    } else if (name == "TELESCOPE_TRACK_STATE") {
      state.tracking = SwitchOn(property, "TRACK_ON");
    } else if (name == "TELESCOPE_PARK") {
      state.parked = SwitchOn(property, "PARK");
    } else if (name == "TELESCOPE_TRACK_MODE") {
      INDI::PropertyView<ISwitch>* svp = property.getSwitch();
      device.hasCustomMode = svp != nullptr && svp->findWidgetByName("TRACK_CUSTOM") != nullptr;
    } else if (name == "TELESCOPE_TRACK_RATE") {
      device.hasTrackRate = true;
    }
    state.customRates = device.hasCustomMode && device.hasTrackRate;
  }

  std::mutex mutex_;
  bool serverUp_ = false;
  bool flooded_ = false;
  Clock::time_point secondStart_ = Clock::now();
  int inSecond_ = 0;
  std::map<std::string, DeviceState> devices_;
};

std::string MountStateText(const MountState& state) {
  if (!state.serverUp || !state.deviceUp || state.flooded) return std::string("нет связи"_cp);
  if (state.coordAge < 0 || state.coordAge > static_cast<double>(kMountFaultSeconds))
    return std::string("не отвечает"_cp);
  if (state.parked) return std::string("запаркована"_cp);
  if (state.reading.slewing) return std::string("наводится"_cp);
  if (state.tracking) return std::string("ведёт"_cp);
  return std::string("стоит"_cp);
}

MountLink::MountLink() = default;

MountLink::~MountLink() { Disconnect(); }

namespace {

// The properties the link reads or sends; a chosen device is asked for these alone.
const char* const kUsedProperties[] = {"DRIVER_INFO",          "CONNECTION",           "EQUATORIAL_EOD_COORD",
                                       "ON_COORD_SET",         "GEOGRAPHIC_COORD",     "TIME_UTC",
                                       "TELESCOPE_TRACK_STATE", "TELESCOPE_TRACK_MODE", "TELESCOPE_TRACK_RATE",
                                       "TELESCOPE_ABORT_MOTION", "TELESCOPE_PARK"};

}  // namespace

std::string MountLink::Open(const std::string& device, double waitSeconds) {
  if (client_) client_->disconnectServer();
  client_ = std::make_unique<IndiMountClient>();
  client_->setServer(host_.c_str(), static_cast<unsigned>(port_));
  client_->setConnectionTimeout(static_cast<uint32_t>(std::max(1.0, waitSeconds)), 0);
  if (!device.empty())
    for (const char* property : kUsedProperties) client_->watchProperty(device.c_str(), property);
  if (!client_->connectServer()) {
    client_.reset();
    return std::string("нет связи с сервером INDI "_cp) + host_ + ":" + std::to_string(port_);
  }
  client_->MarkConnected();
  if (!device.empty()) client_->setBLOBMode(B_NEVER, device.c_str(), nullptr);
  return {};
}

std::string MountLink::Connect(const std::string& host, int port, double waitSeconds) {
  Disconnect();
  if (port <= 0 || port > 65535) return std::string("неверный порт"_cp);
  host_ = host;
  port_ = port;
  const std::string error = Open("", waitSeconds);
  if (!error.empty()) return error;
  // The server sends its devices after the handshake; a telescope is known once its driver says what it is.
  for (double waited = 0; waited < waitSeconds; waited += 0.1) {
    if (!TelescopeDevices().empty()) break;
    SleepSeconds(0.1);
  }
  return {};
}

void MountLink::Disconnect() {
  if (client_) {
    client_->disconnectServer();
    client_.reset();
  }
  device_.clear();
  customModeSet_ = false;
}

bool MountLink::ServerUp() const { return client_ && client_->isServerConnected(); }

std::vector<std::string> MountLink::TelescopeDevices() const {
  std::vector<std::string> names;
  if (!client_) return names;
  for (const INDI::BaseDevice& device : client_->getDevices())
    if (device.getDriverInterface() & INDI::BaseDevice::TELESCOPE_INTERFACE)
      names.emplace_back(device.getDeviceName());
  return names;
}

bool MountLink::FindConnection(const std::string& device) const {
  INDI::BaseDevice dev = client_->getDevice(device.c_str());
  return dev.isValid() && dev.getProperty("CONNECTION", INDI_SWITCH).isValid();
}

std::string MountLink::Choose(const std::string& name, double waitSeconds) {
  if (!ServerUp()) return std::string("нет связи с сервером INDI"_cp);
  const std::vector<std::string> devices = TelescopeDevices();
  std::string chosen = name;
  if (chosen.empty()) {
    if (devices.empty()) return std::string("на сервере нет телескопов"_cp);
    chosen = devices.front();
  } else if (std::find(devices.begin(), devices.end(), chosen) == devices.end()) {
    return std::string("на сервере нет телескопа "_cp) + chosen;
  }
  device_ = chosen;
  customModeSet_ = false;
  // Again, watching this device's properties alone.
  const std::string error = Open(chosen, waitSeconds);
  if (!error.empty()) {
    device_.clear();
    return error;
  }
  bool asked = false;
  for (double waited = 0; waited < waitSeconds; waited += 0.1) {
    // The connection switch can be sent once the server has defined it again.
    if (!asked && FindConnection(chosen)) {
      client_->connectDevice(chosen.c_str());
      asked = true;
    }
    const MountState state = client_->Snapshot(chosen);
    if (state.flooded) break;
    if (state.deviceUp && state.reading.valid) return {};
    SleepSeconds(0.1);
  }
  return std::string("телескоп "_cp) + chosen + std::string(" не отвечает"_cp);
}

namespace {

// The device's property of that name and type, or an invalid one.
INDI::Property FindProperty(IndiMountClient& client, const std::string& device, const char* name,
                            INDI_PROPERTY_TYPE type) {
  INDI::BaseDevice dev = client.getDevice(device.c_str());
  if (!dev.isValid()) return INDI::Property();
  return dev.getProperty(name, type);
}

std::string Missing(const char* name) { return std::string("телескоп не знает "_cp) + name; }

// Turns on exactly one element of a switch property and sends it.
std::string SendSwitch(IndiMountClient& client, const std::string& device, const char* name, const char* element) {
  INDI::Property property = FindProperty(client, device, name, INDI_SWITCH);
  INDI::PropertyView<ISwitch>* svp = property.getSwitch();
  if (svp == nullptr) return Missing(name);
  auto* widget = svp->findWidgetByName(element);
  if (widget == nullptr) return Missing(element);
  svp->reset();
  widget->setState(ISS_ON);
  client.sendNewSwitch(property);
  return {};
}

// Sets the named elements of a number property and sends them together.
std::string SendNumbers(IndiMountClient& client, const std::string& device, const char* name,
                        const std::vector<std::pair<const char*, double>>& values) {
  INDI::Property property = FindProperty(client, device, name, INDI_NUMBER);
  INDI::PropertyView<INumber>* nvp = property.getNumber();
  if (nvp == nullptr) return Missing(name);
  for (const auto& [element, value] : values) {
    auto* widget = nvp->findWidgetByName(element);
    if (widget == nullptr) return Missing(element);
    // Within the range the driver declares (a rate beyond it would be refused and the old one kept); the position
    // correction of the next cycle, or a goto, makes up the difference.
    double sent = value;
    if (widget->getMax() > widget->getMin()) sent = std::clamp(sent, widget->getMin(), widget->getMax());
    widget->setValue(sent);
  }
  client.sendNewNumber(property);
  return {};
}

}  // namespace

std::string MountLink::SendSite(const TSite& site) {
  if (!ServerUp() || device_.empty()) return std::string("нет связи с телескопом"_cp);
  long double longitude = site.Longitude;
  if (longitude < 0) longitude += 360;
  return SendNumbers(*client_, device_, "GEOGRAPHIC_COORD",
                     {{"LAT", static_cast<double>(site.Latitude)},
                      {"LONG", static_cast<double>(longitude)},
                      {"ELEV", static_cast<double>(site.Height)}});
}

std::string MountLink::SendTime(long double utc) {
  if (!ServerUp() || device_.empty()) return std::string("нет связи с телескопом"_cp);
  INDI::Property property = FindProperty(*client_, device_, "TIME_UTC", INDI_TEXT);
  INDI::PropertyView<IText>* tvp = property.getText();
  if (tvp == nullptr) return Missing("TIME_UTC");
  auto* utcText = tvp->findWidgetByName("UTC");
  auto* offset = tvp->findWidgetByName("OFFSET");
  if (utcText == nullptr) return Missing("UTC");
  utcText->setText(IsoUtcText(utc));
  if (offset != nullptr) offset->setText("0");
  client_->sendNewText(property);
  return {};
}

std::string MountLink::Goto(long double ra, long double dec, bool track) {
  if (!ServerUp() || device_.empty()) return std::string("нет связи с телескопом"_cp);
  std::string error = SendSwitch(*client_, device_, "ON_COORD_SET", track ? "TRACK" : "SLEW");
  if (!error.empty()) return error;
  return SendNumbers(*client_, device_, "EQUATORIAL_EOD_COORD",
                     {{"RA", static_cast<double>(ra)}, {"DEC", static_cast<double>(dec)}});
}

std::string MountLink::SetRates(const MountRates& rates, bool afterGoto) {
  if (!ServerUp() || device_.empty()) return std::string("нет связи с телескопом"_cp);
  if (!customModeSet_) {
    std::string error = SendSwitch(*client_, device_, "TELESCOPE_TRACK_MODE", "TRACK_CUSTOM");
    if (!error.empty()) return error;
    customModeSet_ = true;
  }
  const MountState state = State();
  if (!afterGoto && !state.tracking && !state.reading.slewing) {
    std::string error = SendSwitch(*client_, device_, "TELESCOPE_TRACK_STATE", "TRACK_ON");
    if (!error.empty()) return error;
  }
  // Sent twice: the INDI 1.9 telescope simulator (and drivers built on its pattern) put a new rate into effect
  // only when the next one arrives; for any other driver the second send changes nothing.
  const std::vector<std::pair<const char*, double>> values = {{"TRACK_RATE_RA", static_cast<double>(rates.ra)},
                                                              {"TRACK_RATE_DE", static_cast<double>(rates.dec)}};
  std::string error = SendNumbers(*client_, device_, "TELESCOPE_TRACK_RATE", values);
  if (error.empty()) error = SendNumbers(*client_, device_, "TELESCOPE_TRACK_RATE", values);
  return error;
}

void MountLink::TrackingOff() {
  if (!ServerUp() || device_.empty()) return;
  if (FindProperty(*client_, device_, "TELESCOPE_TRACK_STATE", INDI_SWITCH).isValid())
    SendSwitch(*client_, device_, "TELESCOPE_TRACK_STATE", "TRACK_OFF");
}

void MountLink::ClearCustomRates() {
  if (!ServerUp() || device_.empty()) return;
  if (FindProperty(*client_, device_, "TELESCOPE_TRACK_RATE", INDI_NUMBER).isValid())
    SendNumbers(*client_, device_, "TELESCOPE_TRACK_RATE",
                {{"TRACK_RATE_RA", static_cast<double>(kSiderealRate)}, {"TRACK_RATE_DE", 0.0}});
  UseSiderealTracking();
}

void MountLink::UseSiderealTracking() {
  if (!ServerUp() || device_.empty()) return;
  if (FindProperty(*client_, device_, "TELESCOPE_TRACK_MODE", INDI_SWITCH).isValid())
    SendSwitch(*client_, device_, "TELESCOPE_TRACK_MODE", "TRACK_SIDEREAL");
  customModeSet_ = false;
}

std::string MountLink::Abort() {
  if (!ServerUp() || device_.empty()) return std::string("нет связи с телескопом"_cp);
  std::string error = SendSwitch(*client_, device_, "TELESCOPE_ABORT_MOTION", "ABORT");
  customModeSet_ = false;
  // A driver without a track switch stops by the abort alone.
  if (!FindProperty(*client_, device_, "TELESCOPE_TRACK_STATE", INDI_SWITCH).isValid()) return error;
  // Some drivers (the simulator among them) take up tracking again when an aborted slew has wound down, so
  // tracking is turned off once the slew has ended, and again if the driver still reports it on.
  for (int k = 0; k < 20 && State().reading.slewing; ++k) SleepSeconds(0.05);
  for (int attempt = 0; attempt < 3; ++attempt) {
    SendSwitch(*client_, device_, "TELESCOPE_TRACK_STATE", "TRACK_OFF");
    for (int k = 0; k < 10 && State().tracking; ++k) SleepSeconds(0.05);
    if (!State().tracking) break;
  }
  return error;
}

MountState MountLink::State() const {
  if (!client_) return {};
  return client_->Snapshot(device_);
}

}  // namespace zen
