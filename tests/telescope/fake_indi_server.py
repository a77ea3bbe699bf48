#!/usr/bin/env python3
"""A small misbehaving INDI server for the mount link's fault tests.

It serves one telescope device, "Fake Mount", in the standard telescope vocabulary (no custom track rates, so the
tracker sends a goto each second), on a free loopback port that it writes to --port-file. The mount goes to a
commanded place at once and reports its coordinates five times a second. From --after seconds past the device's
connection it misbehaves as --mode says:

  good        nothing: a well-behaved mount
  silent      sends nothing more, keeps the link open and goes on reading (a stalled server)
  flood       sends property updates as fast as it can (for at most 20 s)
  disconnect  closes the link and listens no more
  nan         reports NaN coordinates
  stuck       stops following: reports a place 10 degrees from the one commanded

Every command it receives is written to --log, one line each ("ON_COORD_SET SLEW", "TELESCOPE_ABORT_MOTION
ABORT", "TELESCOPE_TRACK_STATE TRACK_OFF", "EQUATORIAL_EOD_COORD"), so that the tests see the mount stopped. It
ends by itself after --lifetime seconds.
"""

import argparse
import math
import socket
import sys
import threading
import time
import xml.etree.ElementTree as ET

DEVICE = "Fake Mount"
SIDEREAL_HOURS_PER_SECOND = 1.00273790935 / 3600


class Mount:
    def __init__(self):
        self.lock = threading.Lock()
        self.ra = 0.0
        self.dec = 89.0
        self.since = time.monotonic()  # when ra was last set; with tracking off the axes stand still
        self.tracking = False
        self.coord_set = "TRACK"
        self.connected = False
        self.connected_at = None

    def place(self):
        with self.lock:
            ra = self.ra
            if not self.tracking:
                ra = (ra + (time.monotonic() - self.since) * SIDEREAL_HOURS_PER_SECOND) % 24
            return ra, self.dec

    def goto(self, ra, dec):
        with self.lock:
            self.ra, self.dec, self.since = ra, dec, time.monotonic()
            self.tracking = self.coord_set == "TRACK"

    def set_tracking(self, on):
        ra, dec = self.place()
        with self.lock:
            self.ra, self.dec, self.since, self.tracking = ra, dec, time.monotonic(), on


def definitions():
    d = DEVICE
    return [
        f'<defTextVector device="{d}" name="DRIVER_INFO" label="Driver" group="General" state="Idle" perm="ro">'
        '<defText name="DRIVER_NAME">Fake</defText><defText name="DRIVER_EXEC">fake</defText>'
        '<defText name="DRIVER_VERSION">1.0</defText><defText name="DRIVER_INTERFACE">1</defText>'
        '</defTextVector>',
        f'<defSwitchVector device="{d}" name="CONNECTION" label="Connection" group="Main" state="Idle" perm="rw" '
        'rule="OneOfMany"><defSwitch name="CONNECT">Off</defSwitch><defSwitch name="DISCONNECT">On</defSwitch>'
        '</defSwitchVector>',
        f'<defSwitchVector device="{d}" name="ON_COORD_SET" label="On set" group="Main" state="Idle" perm="rw" '
        'rule="OneOfMany"><defSwitch name="TRACK">On</defSwitch><defSwitch name="SLEW">Off</defSwitch>'
        '<defSwitch name="SYNC">Off</defSwitch></defSwitchVector>',
        f'<defSwitchVector device="{d}" name="TELESCOPE_ABORT_MOTION" label="Abort" group="Main" state="Idle" '
        'perm="rw" rule="AtMostOne"><defSwitch name="ABORT">Off</defSwitch></defSwitchVector>',
        f'<defSwitchVector device="{d}" name="TELESCOPE_TRACK_STATE" label="Tracking" group="Main" state="Idle" '
        'perm="rw" rule="OneOfMany"><defSwitch name="TRACK_ON">Off</defSwitch>'
        '<defSwitch name="TRACK_OFF">On</defSwitch></defSwitchVector>',
        f'<defNumberVector device="{d}" name="GEOGRAPHIC_COORD" label="Location" group="Site" state="Idle" '
        'perm="rw"><defNumber name="LAT" format="%g" min="-90" max="90" step="0">0</defNumber>'
        '<defNumber name="LONG" format="%g" min="0" max="360" step="0">0</defNumber>'
        '<defNumber name="ELEV" format="%g" min="-200" max="10000" step="0">0</defNumber></defNumberVector>',
        f'<defTextVector device="{d}" name="TIME_UTC" label="UTC" group="Site" state="Idle" perm="rw">'
        '<defText name="UTC"></defText><defText name="OFFSET">0</defText></defTextVector>',
    ]


def coordinates(ra, dec, state="Ok"):
    def text(v):
        return "nan" if math.isnan(v) else f"{v:.8f}"

    return (f'<setNumberVector device="{DEVICE}" name="EQUATORIAL_EOD_COORD" state="{state}">'
            f'<oneNumber name="RA">{text(ra)}</oneNumber><oneNumber name="DEC">{text(dec)}</oneNumber>'
            '</setNumberVector>')


class Connection:
    def __init__(self, sock, mount, args, log, stop_listening):
        self.sock = sock
        self.mount = mount
        self.args = args
        self.log = log
        self.stop_listening = stop_listening
        self.send_lock = threading.Lock()
        self.closed = False
        self.defined = False

    def send(self, text):
        if self.closed:
            return
        with self.send_lock:
            try:
                self.sock.sendall(text.encode() + b"\n")
            except OSError:
                self.closed = True

    def misbehaving(self):
        at = self.mount.connected_at
        return self.args.mode != "good" and at is not None and time.monotonic() - at >= self.args.after

    def define(self):
        if self.defined:
            return
        self.defined = True
        for d in definitions():
            self.send(d)
        ra, dec = self.mount.place()
        self.send(coordinates(ra, dec).replace("setNumberVector", "defNumberVector", 1)
                  .replace('state="Ok">', 'state="Ok" perm="rw" label="Eq" group="Main">', 1)
                  .replace("oneNumber", "defNumber")
                  .replace('<defNumber name="RA">', '<defNumber name="RA" format="%g" min="0" max="24" step="0">')
                  .replace('<defNumber name="DEC">', '<defNumber name="DEC" format="%g" min="-90" max="90" step="0">')
                  .replace("</setNumberVector>", "</defNumberVector>"))
        if self.mount.connected:
            self.send_connection()

    def send_connection(self):
        on = self.mount.connected
        self.send(f'<setSwitchVector device="{DEVICE}" name="CONNECTION" state="Ok">'
                  f'<oneSwitch name="CONNECT">{"On" if on else "Off"}</oneSwitch>'
                  f'<oneSwitch name="DISCONNECT">{"Off" if on else "On"}</oneSwitch></setSwitchVector>')

    def send_tracking(self):
        on = self.mount.tracking
        self.send(f'<setSwitchVector device="{DEVICE}" name="TELESCOPE_TRACK_STATE" state="Ok">'
                  f'<oneSwitch name="TRACK_ON">{"On" if on else "Off"}</oneSwitch>'
                  f'<oneSwitch name="TRACK_OFF">{"Off" if on else "On"}</oneSwitch></setSwitchVector>')

    def handle(self, element):
        tag = element.tag
        name = element.get("name", "")
        if tag == "getProperties":
            if self.misbehaving() and self.args.mode == "silent":
                return
            self.define()
            return
        if tag == "enableBLOB":
            return
        on = [c.get("name") for c in element if (c.text or "").strip() == "On"]
        self.log(name + " " + " ".join(on) if tag == "newSwitchVector" else name)
        if self.misbehaving() and self.args.mode == "silent":
            return
        if name == "CONNECTION":
            self.mount.connected = "CONNECT" in on
            if self.mount.connected and self.mount.connected_at is None:
                self.mount.connected_at = time.monotonic()
            self.send_connection()
        elif name == "ON_COORD_SET" and on:
            self.mount.coord_set = on[0]
        elif name == "TELESCOPE_TRACK_STATE" and on:
            self.mount.set_tracking(on[0] == "TRACK_ON")
            self.send_tracking()
        elif name == "TELESCOPE_ABORT_MOTION":
            self.mount.set_tracking(self.mount.tracking)
        elif name == "EQUATORIAL_EOD_COORD":
            values = {c.get("name"): float(c.text) for c in element}
            if "RA" in values and "DEC" in values:
                self.mount.goto(values["RA"], values["DEC"])
                self.send_tracking()

    def report(self):
        flood_end = None
        while not self.closed:
            bad = self.misbehaving()
            mode = self.args.mode if bad else "good"
            if mode == "silent":
                time.sleep(0.1)
                continue
            if mode == "disconnect":
                self.stop_listening()
                self.closed = True
                try:
                    self.sock.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
                self.sock.close()
                return
            ra, dec = self.mount.place()
            if mode == "nan":
                ra = dec = float("nan")
            elif mode == "stuck":
                dec = dec - 10 if dec > 0 else dec + 10
            if mode == "flood":
                flood_end = flood_end or time.monotonic() + 20
                if time.monotonic() > flood_end:
                    time.sleep(0.1)
                    continue
                self.send("".join(coordinates(ra, dec) for _ in range(200)))
                continue
            if self.defined and self.mount.connected:
                self.send(coordinates(ra, dec))
            time.sleep(0.2)

    def read(self):
        parser = ET.XMLPullParser(events=("end",))
        parser.feed("<stream>")
        depth_names = {"getProperties", "enableBLOB", "newSwitchVector", "newNumberVector", "newTextVector"}
        try:
            while True:
                data = self.sock.recv(65536)
                if not data:
                    break
                parser.feed(data)
                for _, element in parser.read_events():
                    if element.tag in depth_names:
                        self.handle(element)
                        element.clear()
        except (OSError, ET.ParseError):
            pass
        self.closed = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", default="good",
                        choices=["good", "silent", "flood", "disconnect", "nan", "stuck"])
    parser.add_argument("--after", type=float, default=1.0)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()

    log_lock = threading.Lock()
    log_file = open(args.log, "a", buffering=1)

    def log(line):
        with log_lock:
            log_file.write(line + "\n")

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)
    listener.settimeout(0.2)
    with open(args.port_file + ".part", "w") as f:
        f.write(str(listener.getsockname()[1]))
    import os
    os.rename(args.port_file + ".part", args.port_file)

    mount = Mount()
    listening = [True]

    def stop_listening():
        listening[0] = False

    end = time.monotonic() + args.lifetime
    while time.monotonic() < end:
        if not listening[0]:
            time.sleep(0.2)
            continue
        try:
            sock, _ = listener.accept()
        except socket.timeout:
            continue
        connection = Connection(sock, mount, args, log, stop_listening)
        threading.Thread(target=connection.read, daemon=True).start()
        threading.Thread(target=connection.report, daemon=True).start()
    return 0


if __name__ == "__main__":
    sys.exit(main())
