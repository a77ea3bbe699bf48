#!/usr/bin/python3
"""zenivard-cli's help: every line within 80 columns, every option of every command explained, and every example
of the help run with exit status 0 from an empty folder on the bundled data.

    check_help.py ZENIVARD_CLI DATA_FOLDER [--no-examples]
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile

WIDTH = 80


def run(cli, args, **kw):
    return subprocess.run([cli] + args, capture_output=True, text=True, **kw)


def main():
    cli, data = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    examples_too = "--no-examples" not in sys.argv
    failures = []
    listing = run(cli, ["--help"])
    if listing.returncode != 0:
        sys.exit("--help exits %d" % listing.returncode)
    commands = []
    in_commands = False
    for line in listing.stdout.splitlines():
        if line == "Commands:":
            in_commands = True
        elif in_commands and re.match(r"^  [a-z]", line):
            commands.append(line.split()[0])
    if len(commands) < 30:
        failures.append("only %d commands listed" % len(commands))
    texts = {"--help": listing.stdout}
    for command in commands:
        by_help = run(cli, ["help", command])
        by_option = run(cli, [command, "--help"])
        if by_help.returncode != 0 or by_option.returncode != 0:
            failures.append("%s: help exits %d, --help %d" % (command, by_help.returncode, by_option.returncode))
        if by_help.stdout != by_option.stdout:
            failures.append("%s: help COMMAND and COMMAND --help differ" % command)
        texts[command] = by_help.stdout
    texts["help --all"] = run(cli, ["help", "--all"]).stdout

    for name, text in texts.items():
        for number, line in enumerate(text.splitlines(), 1):
            if len(line) > WIDTH:
                failures.append("%s, line %d: %d columns: %s" % (name, number, len(line), line))

    examples = []
    for command in commands:
        lines = texts[command].splitlines()
        synopsis_options = set(re.findall(r"--([a-z][a-z0-9-]*)", " ".join(
            l for l in lines[:lines.index("")] if l)))
        described = {}
        section = None
        pending = None
        for line in lines:
            if line in ("Options:", "Examples:"):
                section = line
                continue
            if section == "Options:":
                m = re.match(r"^  --([a-z][a-z0-9-]*)(?: \S+)?(?:\s{2,}(\S.*))?$", line)
                if m:
                    pending = m.group(1)
                    described[pending] = m.group(2) or ""
                elif line.startswith(" " * 26) and pending:
                    described[pending] += " " + line.strip()
            elif section == "Examples:" and line.strip():
                if examples and examples[-1][1].endswith("\\"):
                    examples[-1] = (command, examples[-1][1][:-1] + line.strip())
                else:
                    examples.append((command, line.strip()))
        for option in synopsis_options:
            if not described.get(option, "").strip():
                failures.append("%s: option --%s is not explained" % (command, option))
        if not any(c == command for c, _ in examples):
            failures.append("%s: no example" % command)

    if examples_too:
        env = dict(os.environ, ZENIVARD_DATA=data, XDG_DATA_HOME=tempfile.mkdtemp())
        with tempfile.TemporaryDirectory() as folder:
            for command, example in examples:
                words = shlex.split(example)
                if words[0] != "zenivard-cli":
                    failures.append("%s: example does not begin with zenivard-cli: %s" % (command, example))
                    continue
                r = run(cli, words[1:], cwd=folder, env=env, timeout=120)
                if r.returncode != 0:
                    failures.append("%s: example exits %d: %s\n    %s" % (command, r.returncode, example,
                                                                      r.stderr.strip()[:300]))
    for failure in failures:
        print(failure)
    print("%d commands, %d examples, %d failures" % (len(commands), len(examples), len(failures)))
    sys.exit(1 if failures else 0)


main()
