#!/usr/bin/python3
"""Orca as Debian installs it, with its debug log written a line at a time.

    orca_logged.py LOG

Orca opens its debug file with the default buffering, so a reader of the file would see what
Orca spoke only kilobytes later; here the file is opened line-buffered. Orca also refuses to
start while any other Orca of the same user runs; each test's Orca is alone in its own D-Bus
session with its own AT-SPI bus, so another one elsewhere on the machine is no reason to stop.
"""

import builtins
import importlib.machinery
import importlib.util
import sys

log_path = sys.argv[1]
plain_open = builtins.open


def open_log_line_buffered(file, mode="r", *args, **kwargs):
    if file == log_path:
        return plain_open(file, mode, buffering=1, encoding="utf-8")
    return plain_open(file, mode, *args, **kwargs)


builtins.open = open_log_line_buffered

loader = importlib.machinery.SourceFileLoader("orca_launcher", "/usr/bin/orca")
launcher = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
loader.exec_module(launcher)
launcher.otherOrcas = lambda: False
# No braille display is there to try: without one Orca would try to reach one at every line.
sys.argv = ["orca", "--debug", "--debug-file", log_path, "--disable", "braille"]
sys.exit(launcher.main())
