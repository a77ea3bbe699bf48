"""Download helpers for the data builders.

Debian packages of the non-free section are fetched through a private apt
configuration (own sources list, state and cache folders under the download
folder), so the machine's apt setup is left untouched:
only its archive address is taken from its own sources.  Packages are unpacked
with dpkg-deb -x; no maintainer scripts run.  npm packages come through
`npm pack`.  Everything already downloaded is reused.
"""

import glob
import os
import re
import subprocess

SUITE = "bookworm"
COMPONENTS = "contrib non-free"
DEFAULT_KEYRING = "/usr/share/keyrings/debian-archive-keyring.gpg"


class FetchError(Exception):
    pass


def _run(cmd, cwd=None):
    proc = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          universal_newlines=True)
    if proc.returncode != 0:
        tail = "\n".join(proc.stdout.strip().splitlines()[-8:])
        raise FetchError("%s failed (exit %d):\n%s" % (" ".join(cmd), proc.returncode, tail))
    return proc.stdout


def _one_line_entries(text):
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        if not line.startswith("deb "):
            continue
        options = {}
        m = re.match(r"deb\s+\[([^\]]*)\]\s+(.*)", line)
        if m:
            for opt in m.group(1).split():
                if "=" in opt:
                    k, v = opt.split("=", 1)
                    options[k.lower()] = v
            rest = m.group(2).split()
        else:
            rest = line.split()[1:]
        if len(rest) >= 2:
            yield rest[0], [rest[1]], options.get("signed-by")


def _deb822_entries(text):
    for stanza in re.split(r"\n\s*\n", text):
        fields = {}
        key = None
        for line in stanza.splitlines():
            if line.startswith("#") or not line.strip():
                continue
            if line[0] in " \t" and key:
                fields[key] += " " + line.strip()
                continue
            if ":" in line:
                key, value = line.split(":", 1)
                key = key.strip().lower()
                fields[key] = value.strip()
        if "deb" not in fields.get("types", "").split():
            continue
        if fields.get("enabled", "yes").lower() == "no":
            continue
        suites = fields.get("suites", "").split()
        for uri in fields.get("uris", "").split():
            yield uri, suites, fields.get("signed-by")


def system_archive():
    """(uri, keyring) of the machine's own Debian archive for the bookworm suite."""
    found = []
    paths = ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list"))
    for p in paths:
        if os.path.isfile(p):
            with open(p, errors="replace") as f:
                found.extend(_one_line_entries(f.read()))
    for p in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        with open(p, errors="replace") as f:
            found.extend(_deb822_entries(f.read()))
    for uri, suites, keyring in found:
        if SUITE in suites:
            if not keyring or not os.path.isfile(keyring):
                keyring = DEFAULT_KEYRING
            return uri.rstrip("/"), keyring
    raise FetchError("no apt source for suite %s in /etc/apt; cannot locate the Debian archive" % SUITE)


def fetch_debs(names, folder):
    """Downloads and unpacks Debian packages; returns {name: unpacked folder}."""
    apt_dir = os.path.join(folder, "apt")
    deb_dir = os.path.join(folder, "debs")
    for d in (os.path.join(apt_dir, "state", "lists", "partial"),
              os.path.join(apt_dir, "cache", "archives", "partial"),
              os.path.join(apt_dir, "parts"), deb_dir):
        os.makedirs(d, exist_ok=True)
    missing = [n for n in names if not glob.glob(os.path.join(deb_dir, n + "_*.deb"))]
    if missing:
        uri, keyring = system_archive()
        sources = os.path.join(apt_dir, "sources.list")
        with open(sources, "w") as f:
            f.write("deb [signed-by=%s] %s %s %s\n" % (keyring, uri, SUITE, COMPONENTS))
        opts = ["-q",
                "-o", "Dir::Etc::SourceList=" + sources,
                "-o", "Dir::Etc::SourceParts=" + os.path.join(apt_dir, "parts"),
                "-o", "Dir::State=" + os.path.join(apt_dir, "state"),
                "-o", "Dir::Cache=" + os.path.join(apt_dir, "cache"),
                "-o", "APT::Sandbox::User=root"]
        _run(["apt-get"] + opts + ["update"])
        _run(["apt-get"] + opts + ["download"] + missing, cwd=deb_dir)
    result = {}
    for n in names:
        debs = sorted(glob.glob(os.path.join(deb_dir, n + "_*.deb")))
        if not debs:
            raise FetchError("package %s was not downloaded" % n)
        target = os.path.join(folder, "unpacked", n)
        stamp = os.path.join(target, ".from")
        deb = os.path.basename(debs[-1])
        if not (os.path.isfile(stamp) and open(stamp).read() == deb):
            os.makedirs(target, exist_ok=True)
            _run(["dpkg-deb", "-x", debs[-1], target])
            with open(stamp, "w") as f:
                f.write(deb)
        result[n] = target
    return result


def npm_pack(package, folder):
    """Fetches NAME@VERSION as a tarball through npm pack; returns its path."""
    name, version = package.rsplit("@", 1)
    npm_dir = os.path.join(folder, "npm")
    os.makedirs(npm_dir, exist_ok=True)
    path = os.path.join(npm_dir, "%s-%s.tgz" % (name.replace("/", "-").lstrip("@"), version))
    if not os.path.isfile(path):
        _run(["npm", "pack", "--silent", package], cwd=npm_dir)
        if not os.path.isfile(path):
            raise FetchError("npm pack %s did not produce %s" % (package, path))
    return path
