"""What the acceptance tests use to drive the built programs as a person and a
screen reader do: the programs started in a folder of their own, controls
found by role and name in the accessibility tree (AT-SPI), real key and mouse
events through XTest (xdotool), and waits that poll for a condition.

Runs inside the display and D-Bus session that run.py sets up."""
import filecmp
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

import pyatspi

BIN_DIR = os.environ.get("RUVEX_BIN_DIR", "")
FIXTURES = os.environ.get("RUVEX_FIXTURES", "")
ARTIFACTS = os.environ.get("RUVEX_ACCEPT_OUT", "")
TIMEOUT = float(os.environ.get("RUVEX_ACCEPT_TIMEOUT", "10"))


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(condition, what, timeout=None):
    """Polls condition until it returns something true and returns that;
    fails with `what` when it never does."""
    deadline = time.monotonic() + (timeout or TIMEOUT)
    last_error = None
    while True:
        try:
            result = condition()
            if result:
                return result
        except Exception as e:  # the tree changes under a walk
            last_error = e
        if time.monotonic() > deadline:
            extra = f" (last error: {last_error!r})" if last_error else ""
            raise Failure(f"timed out waiting for {what}{extra}")
        time.sleep(0.05)


# --- the session -------------------------------------------------------------

_services = []


def _spawn(argv, **kw):
    p = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)
    _services.append(p)
    return p


def start_session():
    _spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

    def bus_ready():
        # Asking the bus itself, so that the question does not start a second
        # launcher by activation.
        r = subprocess.run(["dbus-send", "--session", "--print-reply",
                            "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                           capture_output=True, text=True)
        return r.returncode == 0 and "boolean true" in r.stdout

    wait_for(bus_ready, "the accessibility bus")
    _spawn(["/usr/libexec/at-spi2-registryd", "--use-gnome-session"])
    _spawn(["openbox", "--sm-disable"])

    def wm_ready():
        r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
                           text=True)
        return "window id" in r.stdout

    wait_for(wm_ready, "openbox")
    wait_for(lambda: pyatspi.Registry.getDesktop(0) is not None, "the accessibility registry")


def stop_session():
    for p in reversed(_services):
        p.terminate()
    for p in _services:
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
    _services.clear()


# --- the accessibility tree ----------------------------------------------------

def role_of(acc):
    try:
        return acc.getRoleName()
    except Exception:
        return "?"


def name_of(acc):
    try:
        return acc.name or ""
    except Exception:
        return ""


def states_of(acc):
    try:
        return acc.getState()
    except Exception:
        return None


def showing(acc):
    s = states_of(acc)
    return s is not None and s.contains(pyatspi.STATE_SHOWING)


def focused(acc):
    s = states_of(acc)
    return s is not None and s.contains(pyatspi.STATE_FOCUSED)


def enabled(acc):
    s = states_of(acc)
    return s is not None and s.contains(pyatspi.STATE_ENABLED)


def checked(acc):
    s = states_of(acc)
    return s is not None and (s.contains(pyatspi.STATE_CHECKED) or
                              s.contains(pyatspi.STATE_PRESSED) or
                              s.contains(pyatspi.STATE_SELECTED))


def text_of(acc):
    """The text a screen reader reads from the object's text interface."""
    try:
        t = acc.queryText()
        return t.getText(0, t.characterCount)
    except Exception:
        return ""


def description_of(acc):
    try:
        return acc.description or ""
    except Exception:
        return ""


def value_of(acc):
    try:
        return acc.queryValue().currentValue
    except Exception:
        return None


def spoken(acc):
    """Everything a screen reader offers for the object: name, description,
    text and the names of the objects that label it."""
    parts = [name_of(acc), description_of(acc), text_of(acc)]
    try:
        for rel in acc.getRelationSet():
            if rel.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                for i in range(rel.getNTargets()):
                    parts.append(name_of(rel.getTarget(i)))
    except Exception:
        pass
    return " | ".join(p for p in parts if p)


TABLE_ROLES = ("table", "tree table")


def children(acc):
    """The children of an object; the cells of a table are left out (a table
    of 2000 rows has 18,000 of them): they are read through cell()."""
    if role_of(acc) in TABLE_ROLES:
        return []
    try:
        n = acc.childCount
    except Exception:
        return []
    out = []
    for i in range(n):
        try:
            c = acc.getChildAtIndex(i)
        except Exception:
            c = None
        if c is not None:
            out.append(c)
    return out


def walk(acc, only_showing=True):
    stack = [acc]
    while stack:
        a = stack.pop()
        yield a
        kids = children(a)
        if only_showing:
            kids = [k for k in kids if showing(k)]
        stack.extend(reversed(kids))


def matches(acc, role, name):
    if role is not None and role_of(acc) != role:
        return False
    if name is None:
        return True
    n = name_of(acc)
    return n == name if isinstance(name, str) else bool(name(n))


def find_all(root, role=None, name=None, only_showing=True):
    return [a for a in walk(root, only_showing) if matches(a, role, name)]


def dump(acc, depth=0, only_showing=True, cells=True):
    """The tree under acc, one object a line: role, name, and whatever else a
    screen reader would read (description, text, value, states that matter);
    tables list their headers and cells row by row."""
    lines = []
    r = role_of(acc)
    extra = []
    d = description_of(acc)
    if d:
        extra.append(f"description={d!r}")
    t = text_of(acc)
    if t and t != name_of(acc):
        extra.append(f"text={t!r}")
    v = value_of(acc)
    if v is not None:
        extra.append(f"value={v}")
    if focused(acc):
        extra.append("focused")
    s = states_of(acc)
    if s is not None and not s.contains(pyatspi.STATE_ENABLED) and r not in ("label", "filler"):
        extra.append("disabled")
    lines.append("  " * depth + f"[{r}] {name_of(acc)!r} " + " ".join(extra))
    if r in TABLE_ROLES and cells:
        for row in table_rows(acc):
            lines.append("  " * (depth + 1) + " | ".join(row))
    for c in children(acc):
        if only_showing and not showing(c):
            continue
        lines.extend(dump(c, depth + 1, only_showing, cells).splitlines())
    return "\n".join(lines)


def table_rows(table, max_rows=40):
    """A table read as a screen reader reads it: its column headers, then each
    row's header and cells."""
    t = table.queryTable()
    rows, cols = t.nRows, t.nColumns
    out = []
    heads = [t.getColumnDescription(c) or "" for c in range(cols)]
    if any(heads):
        out.append(["(headers)"] + heads)
    for r in range(min(rows, max_rows)):
        line = [t.getRowDescription(r) or ""]
        for c in range(cols):
            cell = t.getAccessibleAt(r, c)
            line.append(cell_text(cell))
        out.append(line)
    return out


def cell_text(cell):
    if cell is None:
        return ""
    return text_of(cell) or name_of(cell)


# --- key and mouse -------------------------------------------------------------

def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def key(*keys):
    """Presses keys one after the other, each as xdotool names it: "Return",
    "Tab", "ctrl+Tab", "alt+f"."""
    xdotool("key", "--delay", "30", *keys)


def type_text(text):
    xdotool("type", "--delay", "25", text)


clicks = 0


def click(acc, button=1):
    global clicks
    clicks += 1
    x, y, w, h = extents(acc)
    # No --sync: it waits for the pointer to move, which it never does when
    # it already stands there (the same control of the test before).
    xdotool("mousemove", str(x + w // 2), str(y + h // 2), "click", str(button))


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


# --- the programs ----------------------------------------------------------------

class Program:
    """One of the two programs running in a folder, with its accessible
    application."""

    def __init__(self, exe, folder, env=None, args=()):
        self.folder = folder
        e = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                 QT_QPA_PLATFORM="xcb")
        e.pop("QT_SCALE_FACTOR", None)
        if env:
            e.update(env)
        # The program's output goes beside the folder, never into it: the
        # tests compare the folder's files.
        self.log_path = folder.rstrip("/") + f".{exe}.log"
        with open(self.log_path, "w") as log:
            self.proc = subprocess.Popen([os.path.join(BIN_DIR, exe), *args], cwd=folder,
                                         env=e, stdout=log, stderr=subprocess.STDOUT)
        self.exe = exe
        self.app = wait_for(self._find_app, f"{exe} on the accessibility bus", timeout=30)

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            try:
                if a is not None and a.get_process_id() == self.proc.pid:
                    return a
            except Exception:
                continue
        return None

    def windows(self):
        return [w for w in children(self.app) if showing(w)]

    def window(self, name, role=None, timeout=None):
        """The shown top-level window whose name (caption) is `name` (a text, or
        a test of the text)."""
        return wait_for(lambda: next((w for w in self.windows() if matches(w, role, name)), None),
                        f"window {name!r} of {self.exe}; shown: {self.window_names()}",
                        timeout)

    def window_names(self):
        return [f"{role_of(w)}:{name_of(w)}" for w in self.windows()]

    def gone(self, window, timeout=None):
        wait_for(lambda: not showing(window) or window not in self.windows(),
                 f"window {name_of(window)!r} to close", timeout)

    def focus(self):
        """The object that has the keyboard focus, or None."""
        for w in self.windows():
            for a in walk(w):
                if focused(a) and role_of(a) not in ("frame", "dialog", "alert", "window"):
                    return a
        return None

    def wait_exit(self, timeout=None):
        wait_for(lambda: self.proc.poll() is not None, f"{self.exe} to end", timeout)
        return self.proc.returncode

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def find(root, role=None, name=None, timeout=None):
    """The first shown object under root of that role and name, polled for."""
    return wait_for(lambda: next(iter(find_all(root, role, name)), None),
                    f"{role or 'object'} {name!r}", timeout)


def message_box(program, text=None, timeout=None):
    """The message box the program shows (a box whose labels hold `text`)."""
    def box():
        for w in program.windows():
            if role_of(w) in ("alert", "dialog"):
                labels = " ".join(name_of(a) + " " + text_of(a) for a in walk(w)
                                  if role_of(a) == "label")
                if text is None or text in labels:
                    return w
        return None
    return wait_for(box, f"message box {text!r}; shown: {program.window_names()}", timeout)


def wait_focus(program, test, what, timeout=None):
    def f():
        a = program.focus()
        return a if a is not None and test(a) else None
    try:
        return wait_for(f, what, timeout)
    except Failure:
        a = program.focus()
        raise Failure(f"{what}: the focus is on "
                      f"{role_of(a) + ' ' + repr(name_of(a)) if a else 'nothing'}")


# --- data files ------------------------------------------------------------------

_folders = []


def data_folder():
    """A fresh folder of the test's own; removed with the programs' logs
    beside it when the test passes, kept when it fails."""
    folder = tempfile.mkdtemp(prefix="ruvex-accept-")
    _folders.append(folder)
    return folder


def _clear_folders(keep):
    """Removes the test's folders, or names them when `keep`."""
    if keep and _folders:
        print("kept: " + " ".join(_folders))
    for folder in _folders if not keep else []:
        shutil.rmtree(folder, ignore_errors=True)
        parent, base = os.path.split(folder)
        for name in os.listdir(parent):
            if name.startswith(base + "."):
                try:
                    os.remove(os.path.join(parent, name))
                except OSError:
                    pass
    _folders.clear()


def copy_fixture(relative, folder, name=None):
    shutil.copy(os.path.join(FIXTURES, relative), os.path.join(folder, name or
                                                                os.path.basename(relative)))


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def same_files(a, b):
    return filecmp.cmp(a, b, shallow=False)


def write_lines(path, lines):
    """Writes a data file as the programs do: Windows-1252, lines ending in CR LF."""
    with open(path, "wb") as f:
        f.write("".join(l + "\r\n" for l in lines).encode("cp1252"))


def pdf_text(path):
    return subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True,
                          check=True).stdout


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=True)


def save_artifact(name, text):
    if ARTIFACTS:
        os.makedirs(ARTIFACTS, exist_ok=True)
        with open(os.path.join(ARTIFACTS, name), "w") as f:
            f.write(text)


# --- running ---------------------------------------------------------------------

class ExpectedFailure(Exception):
    pass


def expected_failure(reason):
    """Marks a test whose fault is not mended yet: its failure is reported and
    passes; its passing fails, so the mark is taken off."""
    def mark(fn):
        fn.expected_failure = reason
        return fn
    return mark


_programs = []


def start(exe, folder, env=None, args=()):
    p = Program(exe, folder, env, args)
    _programs.append(p)
    return p


def run_tests(path, names):
    spec = importlib.util.spec_from_file_location("acceptance_test", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    if not names:
        names = [n for n in vars(module) if n.startswith("test_")]
    start_session()
    failed = 0
    try:
        for n in names:
            fn = getattr(module, n)
            started = time.monotonic()
            reason = getattr(fn, "expected_failure", None)
            try:
                fn()
                ok, detail = True, ""
            except Exception:
                ok, detail = False, traceback.format_exc()
                if ARTIFACTS:
                    try:
                        os.makedirs(ARTIFACTS, exist_ok=True)
                        screenshot(os.path.join(ARTIFACTS, f"{n}.png"))
                        for p in _programs:
                            for w in p.windows():
                                save_artifact(f"{n}.tree.txt", dump(w, cells=False))
                    except Exception:
                        pass
            finally:
                for p in _programs:
                    p.stop()
                _programs.clear()
            took = time.monotonic() - started
            if reason:
                if ok:
                    failed += 1
                    print(f"XPASS {n} ({took:.1f} s): passes though marked: {reason}")
                else:
                    print(f"XFAIL {n} ({took:.1f} s): {reason}\n{detail}")
            elif ok:
                print(f"PASS  {n} ({took:.1f} s)")
            else:
                failed += 1
                print(f"FAIL  {n} ({took:.1f} s)\n{detail}")
            _clear_folders(keep=not ok and not reason)
            sys.stdout.flush()
    finally:
        stop_session()
    return 1 if failed else 0


def tab_to(program, name, role=None, limit=30):
    """Presses Tab until the control named `name` has the focus, as a
    keyboard user goes through a window."""
    for _ in range(limit):
        a = program.focus()
        if a is not None and matches(a, role, name):
            return a
        key("Tab")
        time.sleep(0.05)
    a = program.focus()
    raise Failure(f"Tab never reached {name!r}; the focus is on "
                  f"{role_of(a) + ' ' + repr(name_of(a)) if a else 'nothing'}")
