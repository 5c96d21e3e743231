#!/usr/bin/python3
"""Runs acceptance tests of one file under a display, window manager and
accessibility bus of their own:

    run.py test_file.py [test_name ...]

Outside: checks the tools, takes a free display (lock files /tmp/.X<n>-lock,
from RUVEX_ACCEPT_DISPLAYS, "200-299" unless told), starts Xvfb and re-runs
itself in a D-Bus session of its own. Inside: starts the accessibility bus and
its registry, openbox, then each test function of the file (all test_*
functions when none is named). Exit status 0 only when every test passed.
"""
import os
import shutil
import subprocess
import sys

# The suite runs from the source folder, which stays clean.
sys.dont_write_bytecode = True
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = {
    "Xvfb": "xvfb",
    "openbox": "openbox",
    "xdotool": "xdotool",
    "dbus-run-session": "dbus-daemon",
    "/usr/libexec/at-spi-bus-launcher": "at-spi2-core",
    "/usr/libexec/at-spi2-registryd": "at-spi2-core",
    "pdftotext": "poppler-utils",
    "xclip": "xclip",
    "import": "imagemagick",
    "convert": "imagemagick",
    "xprop": "x11-utils",
}


def missing_tools():
    missing = []
    for tool, package in TOOLS.items():
        found = os.access(tool, os.X_OK) if tool.startswith("/") else shutil.which(tool)
        if not found:
            missing.append(f"{tool} (Debian package {package})")
    try:
        subprocess.run(["/usr/bin/python3", "-c", "import pyatspi"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    except (OSError, subprocess.CalledProcessError):
        missing.append("pyatspi for /usr/bin/python3 (Debian package python3-pyatspi)")
    return missing


def display_range():
    text = os.environ.get("RUVEX_ACCEPT_DISPLAYS", "200-299")
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def lock_owner(n):
    try:
        with open(f"/tmp/.X{n}-lock") as f:
            return int(f.read().strip())
    except (OSError, ValueError):
        return None


def start_xvfb(size):
    """Starts Xvfb on the first free display of the range; a display another
    run takes at the same moment makes its Xvfb fail, and the next is tried."""
    for n in display_range():
        if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
            continue
        server = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", size, "-nolisten", "tcp",
                                   "-noreset"], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and server.poll() is None:
            if lock_owner(n) == server.pid and os.path.exists(f"/tmp/.X11-unix/X{n}"):
                return server, n
            time.sleep(0.02)
        if server.poll() is None:
            server.kill()
            server.wait()
    raise RuntimeError("no free X display in " + os.environ.get("RUVEX_ACCEPT_DISPLAYS", "200-299"))


def outer(argv):
    missing = missing_tools()
    if missing:
        print("acceptance tests need: " + ", ".join(missing) +
              "; scripts/deps.sh installs them", file=sys.stderr)
        return 1
    server, n = start_xvfb(os.environ.get("RUVEX_ACCEPT_SCREEN", "1280x1024x24"))
    try:
        env = dict(os.environ, DISPLAY=f":{n}")
        for key in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY",
                    "QT_QPA_PLATFORM"):
            env.pop(key, None)
        print(f"display :{n}", flush=True)
        return subprocess.call(["dbus-run-session", "--", "/usr/bin/python3",
                                os.path.abspath(__file__), "--inner"] + argv, env=env)
    finally:
        server.terminate()
        try:
            server.wait(5)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()


def inner(argv):
    sys.path.insert(0, HERE)
    import harness
    return harness.run_tests(argv[0], argv[1:])


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--inner":
        sys.exit(inner(sys.argv[2:]))
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(outer(sys.argv[1:]))
