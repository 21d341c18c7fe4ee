"""Runs the real program for script tests: under a private X server, driven
with xdotool, with its log read through QT_MESSAGE_PATTERN=%{message}.

    rerun_under_xvfb(__file__, BUILD)    # first thing in the script
    p = Program(BUILD, ART, "run1", appdata)
    p.click(*START_XY)
    ...
    p.stop()

Every program started here is ended by end_all() (run_cases calls it after
each case), so that a failing case leaves nothing running.
"""
import contextlib
import hashlib
import json
import os
import pwd
import shutil
import sqlite3
import stat
import subprocess
import sys
import tempfile
import time

WIN_W, WIN_H = 400, 650
SCREEN_W, SCREEN_H = 1024, 768
UNIT = 10  # Util.unitHeight for a 400 px wide window

# Places fixed by the layout in units (independent of fonts): the welcome
# button 8 units above the bottom and 4 units high; on the login page the
# text field starts 7 units below the 6-unit image that stands at 6 % of
# the height, the "确定" button 2 units below the field.
START_XY = (WIN_W // 2, WIN_H - 8 * UNIT - 2 * UNIT)
FIELD_Y = int(-(-WIN_H * 0.06 // 1)) + 6 * UNIT + 7 * UNIT
FIELD_XY = (WIN_W // 2, FIELD_Y + 16)
OK_XY = (WIN_W // 2, FIELD_Y + 33 + 2 * UNIT + 2 * UNIT)

# The vault database: LocalStorage names the file after the MD5 of the name.
VAULT_DB_NAME = "ZovuduzuRez"
CLOUD_DB_NAME = "KeyloftCloud"
# Logged by the frame once the vault is open.
VAULT_OPEN_LINE = "main: Load DBCloud."
# Said by a second start on a data directory a program runs on (standard
# error, then the directory), and logged by the running program it asks to
# come to the front.
ALREADY_RUNNING = "keyloft: already running on "
# Said by a start that finds no data directory it may use, before the reason.
NO_DATA_DIR = "keyloft: no usable data directory: "
# Logged by a refused start once its window shows the reason; the line goes
# on with the reason, then WINDOW_SHOWN and what the window shows, as JSON
# ({"title", "message", "button"}).
REFUSED_WINDOW = "Start refused, said in a window: "
WINDOW_SHOWN = " | shown: "
RAISED = "Raise requested by another start."
# Logged by the store when it has read the vault file at start.
NO_VAULT_LINE = "DB pwddata loaded: no vault yet."
STORED_VAULT_LINE = "DB pwddata loaded: a stored vault."
# The Python that other users run: the system's, which they can reach (this
# one may lie under a private home).
OTHERS_PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable


class Failed(Exception):
    pass


class Skipped(Exception):
    """A case that cannot run here; the message says why."""


# Exit status of a script test that could run none of its cases (the
# SKIP_RETURN_CODE of script tests in tests/CMakeLists.txt).
SKIP_STATUS = 77


def fail(msg):
    raise Failed(msg)


def wait_limit(seconds):
    """The limit of a wait that takes `seconds` on a plain build: times the
    run's KEYLOFT_TEST_TIME_SCALE, which the sanitizer build lengthens."""
    try:
        scale = float(os.environ.get("KEYLOFT_TEST_TIME_SCALE", "1"))
    except ValueError:
        scale = 1.0
    return seconds * max(scale, 1.0)


def wait_for(cond, what, timeout=30.0):
    end = time.time() + wait_limit(timeout)
    while True:
        if cond():
            return
        if time.time() >= end:
            fail("timed out waiting for " + what)
        time.sleep(0.05)


def rerun_under_xvfb(script, build):
    """Runs script again under xvfb-run unless this is that run already."""
    if os.environ.get("KEYLOFT_XVFB_INNER") == "1":
        return
    env = dict(os.environ, KEYLOFT_XVFB_INNER="1")
    env.pop("QT_QPA_PLATFORM", None)
    sys.exit(subprocess.call(
        ["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % (SCREEN_W, SCREEN_H),
         sys.executable, os.path.abspath(script), build], env=env))


def xdo(*args):
    return subprocess.run(["xdotool"] + [str(a) for a in args], check=True,
                          capture_output=True, text=True).stdout.strip()


def screenshot(build, art, name):
    # Give the scene graph a moment to paint before grabbing (the grab is
    # only a record; nothing is decided on it).
    time.sleep(0.6)
    path = os.path.join(art, name + ".png")
    subprocess.run([os.path.join(build, "screengrab"), path], check=True)
    print("screenshot: " + path)


def grab_pixels(build, path):
    """The whole screen as (width, height, rgb bytes), saved as a PPM at path."""
    subprocess.run([os.path.join(build, "screengrab"), path], check=True)
    with open(path, "rb") as f:
        data = f.read()
    # P6, width, height, maximum value, each followed by one blank.
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        fail("unexpected screen grab format in %s: %r" % (path, fields))
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + width * height * 3]


def data_dir(appdata):
    return os.path.join(appdata, "Ormel", "Keyloft")


def database_file(appdata, name, ext=".sqlite"):
    """A LocalStorage database's file (ext ".ini": the settings file beside it)."""
    return os.path.join(data_dir(appdata), "Databases",
                        hashlib.md5(name.encode()).hexdigest() + ext)


def vault_file(appdata):
    return database_file(appdata, VAULT_DB_NAME)


def tree(top):
    """A digest of every name under top (top included) with its owner,
    group, mode, link target and content, to compare before and after."""
    h = hashlib.sha256()
    for dirpath, dirnames, filenames in sorted(os.walk(top)):
        dirnames.sort()
        for name in [""] + sorted(dirnames + filenames):
            path = os.path.join(dirpath, name)
            st = os.lstat(path)
            h.update(("%s %d:%d %o\0" % (os.path.relpath(path, top), st.st_uid, st.st_gid,
                                          st.st_mode)).encode(errors="surrogateescape"))
            if stat.S_ISLNK(st.st_mode):
                h.update(os.fsencode(os.readlink(path)))
            elif stat.S_ISREG(st.st_mode):
                with open(path, "rb") as f:
                    h.update(f.read())
    return h.hexdigest()


def vault_rows(appdata):
    """(date, wrapkey, content) of every pwddata row of the vault file."""
    path = vault_file(appdata)
    if not os.path.exists(path):
        return []
    con = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    try:
        tables = [r[0] for r in con.execute(
            "SELECT name FROM sqlite_master WHERE type='table'")]
        if "pwddata" not in tables:
            return []
        return con.execute("SELECT date, wrapkey, content FROM pwddata").fetchall()
    finally:
        con.close()


_started = []


def end_all():
    """Ends every program started here that still runs."""
    while _started:
        proc = _started.pop()
        if proc.poll() is None:
            proc.kill()
        proc.wait()


def program_env(appdata, **extra):
    """The program's environment: APPDATA is appdata (unset when None); a
    variable of extra given as None is unset."""
    env = dict(os.environ, QT_MESSAGE_PATTERN="%{message}", QT_QUICK_BACKEND="software",
               QT_QPA_PLATFORM="xcb", APPDATA=appdata)
    env.update(extra)
    return {k: v for k, v in env.items() if v is not None}


def program_command(build, uid=None, wrap=None):
    """The program's command line; with uid, run as that user and group
    (root only; no user entry is needed); wrap: a function given that
    command line that returns the one to run (a namespace around it)."""
    command = [os.path.join(build, "keyloft")]
    if uid is not None:
        command = ["setpriv", "--reuid=%d" % uid, "--regid=%d" % uid, "--clear-groups",
                   "--"] + command
    return wrap(command) if wrap else command


def bind_mounts(pairs, umask=None):
    """wrap (program_command) that runs the command in a mount namespace of
    its own where each (source, target) of pairs is bind-mounted, gone with
    the process; under umask, when given."""
    script = "".join('mount --bind "$1" "$2" && shift 2 && ' for _ in pairs)
    if umask is not None:
        script += "umask %03o && " % umask
    script += 'exec "$@"'
    paths = [path for pair in pairs for path in pair]
    return lambda command: (["unshare", "--mount", "--propagation", "private", "--",
                             "sh", "-c", script, "sh"] + paths + command)


def other_uids(build, n):
    """n uids without a user entry, for the other users of a case; skips
    the case unless it runs as root with setpriv at hand."""
    if os.geteuid() != 0:
        raise Skipped("another user needs root")
    if not shutil.which("setpriv"):
        raise Skipped("no setpriv")
    found = []
    uid = 4242
    while len(found) < n:
        try:
            pwd.getpwuid(uid)
        except KeyError:
            found.append(uid)
        uid += 1
    if subprocess.call(program_command(build, found[0])[:-1] + [OTHERS_PYTHON, "-c", "pass"]) != 0:
        raise Skipped("another user cannot run %s" % OTHERS_PYTHON)
    return found


def can_run_program(build, uid):
    """Whether uid may start the program: every directory above the build
    directory must let others through (a clone under a private home does
    not)."""
    program = program_command(build)[0]
    return subprocess.call(program_command(build, uid)[:-1] + ["test", "-x", program]) == 0


@contextlib.contextmanager
def shared_tmp(root):
    """A temporary directory as /tmp is (1777) beside root (the test's
    private directory), that other users can reach, removed afterwards."""
    path = tempfile.mkdtemp(prefix="keyloft-shared-", dir=os.path.dirname(root))
    try:
        os.chmod(path, 0o1777)
        yield path
    finally:
        shutil.rmtree(path, ignore_errors=True)


def private_dirs(top, uid):
    """HOME, the XDG directories and APPDATA of a user under top, all the
    user's and private."""
    env = {}
    for var in ("HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                "XDG_DATA_HOME", "APPDATA"):
        env[var] = os.path.join(top, var.lower())
        os.makedirs(env[var], mode=0o700)
    for dirpath, dirnames, filenames in os.walk(top):
        os.chown(dirpath, uid, uid)
    os.chmod(top, 0o700)
    return env


def start_raw(build, appdata, cwd=None, uid=None, wrap=None, **extra):
    """Starts the program (in cwd, when given; as uid, when given; wrapped
    as for program_command) with stdout and stderr piped, for a start that
    is expected to end by itself."""
    proc = subprocess.Popen(program_command(build, uid, wrap), env=program_env(appdata, **extra),
                            cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            encoding="utf-8", errors="surrogateescape")
    _started.append(proc)
    return proc


def finish(proc, what, timeout=15.0):
    """Waits for a start that ends by itself: (status, stdout, stderr)."""
    try:
        out, err = proc.communicate(timeout=wait_limit(timeout))
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.communicate()
        fail("%s did not end within %.0f s" % (what, wait_limit(timeout)))
    return proc.returncode, out, err


def window_shown(log):
    """What the window of a refused start showed, as its log line says:
    {"title", "message", "button"}; None when no such line."""
    lines = [line for line in log.splitlines() if REFUSED_WINDOW in line and WINDOW_SHOWN in line]
    if not lines:
        return None
    return json.loads(lines[-1].rsplit(WINDOW_SHOWN, 1)[1])


def refused_start(build, tag, appdata, *reasons, cwd=None, uid=None, wrap=None, shot=None,
                  window=None, **extra):
    """Starts the program on appdata, which gives it no usable data
    directory: it must say why on standard error (the reasons among it),
    load no QML frame and end with status 1. On the X server it shows the
    reason in a window too (shot: (artifact directory, name) of a
    screenshot of it; window: {"title", "message", "button"}: a text, or
    a list of texts, that what it shows there must hold), which is closed as a person would,
    with Return on its one button; offscreen it ends at once. cwd, uid,
    wrap, extra: as for start_raw. Returns the line of standard error that
    says why (paths in it as Python names files: bytes that are no text as
    surrogates)."""
    env = program_env(appdata, **extra)
    with tempfile.TemporaryDirectory(prefix="keyloft-refused-") as logs:
        out_path, err_path = os.path.join(logs, "out"), os.path.join(logs, "err")
        with open(out_path, "w") as out_file, open(err_path, "w") as err_file:
            proc = subprocess.Popen(program_command(build, uid, wrap), env=env, cwd=cwd,
                                    stdout=out_file, stderr=err_file)
        _started.append(proc)

        def read(path):
            with open(path, encoding="utf-8", errors="surrogateescape") as f:
                return f.read()
        if env.get("QT_QPA_PLATFORM") == "xcb":
            wait_for(lambda: REFUSED_WINDOW in read(out_path) + read(err_path)
                     or proc.poll() is not None, "%s: the window of the refusal" % tag)
            if proc.poll() is not None:
                fail("%s: ended (status %d) without a window:\n%s"
                     % (tag, proc.returncode, read(err_path)))
            wids = []
            wait_for(lambda: wids.extend(_visible_windows(proc.pid)) or wids,
                     "%s: the refusal's window to show" % tag)
            xdo("windowfocus", "--sync", wids[-1])
            if shot:
                screenshot(build, *shot)
            shown = window_shown(read(out_path) + read(err_path)) or {}
            for key, texts in (window or {}).items():
                for text in [texts] if isinstance(texts, str) else texts:
                    if text not in shown.get(key, ""):
                        fail("%s: the window's %s is %r, wanted %r in it"
                             % (tag, key, shown.get(key), text))
            xdo("key", "Return")
        try:
            rc = proc.wait(wait_limit(15))
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
            fail("%s did not end within %.0f s" % (tag, wait_limit(15)))
        out, err = read(out_path), read(err_path)
    if rc != 1 or NO_DATA_DIR not in err or any(r not in err for r in reasons):
        fail("%s: status %d; wanted %r on stderr:\n%s" % (tag, rc, reasons, err))
    if "Theme.statusBarHeight" in out + err:
        fail("%s: the QML frame was loaded" % tag)
    return [line for line in err.splitlines() if NO_DATA_DIR in line][-1]


def _visible_windows(pid):
    try:
        return xdo("search", "--onlyvisible", "--pid", pid).split()
    except subprocess.CalledProcessError:
        return []


def artifact_dir(build, name):
    """The script's empty directory for screenshots and logs:
    KEYLOFT_ARTIFACT_DIR (another place, for runs side by side), else
    <build>/artifacts/<name>."""
    path = os.environ.get("KEYLOFT_ARTIFACT_DIR") or os.path.join(build, "artifacts", name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def start_logged(build, appdata, log_path, uid=None, wrap=None, **extra):
    """Starts the program (as for start_raw) with its output in log_path, for
    a start that may go on running."""
    with open(log_path, "w") as log:
        proc = subprocess.Popen(program_command(build, uid, wrap),
                                env=program_env(appdata, **extra), stdout=log,
                                stderr=subprocess.STDOUT)
    _started.append(proc)
    return proc


class MadeVault:
    """A vault with its first password, made by the program on an APPDATA of
    its own the first time it is needed, and copies of its databases for
    other APPDATAs, taken from that directory, where no program writes."""

    def __init__(self, build, art, appdata, password):
        self.build, self.art, self.appdata, self.password = build, art, appdata, password
        self._databases = None

    def databases(self):
        """Its Databases directory (the vault made first, when it is not)."""
        if self._databases is None:
            os.makedirs(self.appdata, exist_ok=True)
            p = Program(self.build, self.art, "made-vault", self.appdata)
            p.set_first_password(self.password)
            p.wait_log(VAULT_OPEN_LINE, "the vault to open")
            wait_for(lambda: len(vault_rows(self.appdata)) == 1, "the pwddata row")
            stopped(p, "the program that made the vault")
            self.adopt(self.appdata)
        return self._databases

    def adopt(self, appdata):
        """Takes the vault a case made on appdata (with the same password,
        and no program on it any more) as the one to copy."""
        if self._databases is None:
            self._databases = os.path.dirname(vault_file(appdata))

    def copy_into(self, appdata, uid=None):
        """Its databases copied into appdata's data directory (made 0700,
        with the levels above it), all of it given to uid when given."""
        source = self.databases()
        others = [n for n in os.listdir(source) if not n.endswith((".sqlite", ".ini"))]
        if others:
            fail("test set-up: the made vault has files beside it: %s" % others)
        os.makedirs(os.path.dirname(data_dir(appdata)), exist_ok=True)
        os.mkdir(data_dir(appdata), 0o700)
        shutil.copytree(source, os.path.dirname(vault_file(appdata)))
        if uid is not None:
            for dirpath, dirnames, filenames in os.walk(data_dir(appdata)):
                for path in [dirpath] + [os.path.join(dirpath, n) for n in filenames]:
                    os.chown(path, uid, uid)


def second_start(build, appdata, first, uid=None, cwd=None, wrap=None, running_on=None,
                 **extra):
    """Starts the program again on appdata (as uid, in cwd, wrapped, with
    extra, as for start_raw) while first runs: it must end with status 0
    within seconds, say it is already running on running_on (by default
    appdata's data directory), go no further than asking for the raise, and
    have first raise its window."""
    began = time.monotonic()
    rc, out, err = finish(start_raw(build, appdata, cwd=cwd, uid=uid, wrap=wrap, **extra),
                          "the second start")
    print("second start ended after %.1f s" % (time.monotonic() - began))
    if rc != 0:
        fail("second start: status %d, stderr %r" % (rc, err))
    if ALREADY_RUNNING + (running_on or data_dir(appdata)) not in err:
        fail("second start did not say it is already running: %r" % err)
    if "did not answer" in err or "Theme.statusBarHeight" in out + err:
        fail("second start went further than asking for the raise: %r" % (out + err))
    first.wait_log(RAISED, "the running program to be asked to raise its window")
    if not first.alive():
        fail("the first program ended after the second start")


def stopped(p, what):
    """Ends p as the session would (SIGTERM): it must end by itself, with
    status 0, so that nothing it was writing is left half done."""
    rc = p.stop()
    if rc != 0:
        fail("%s: status %d after SIGTERM, not a normal end" % (what, rc))


class Program:
    """The program with its window up and focused on the private X server;
    with window False, offscreen (nothing to click, only its log to read).
    uid: run as that user (as for program_command; offscreen only, since the
    X server admits only its own user); wrap: as for program_command; cwd:
    start it there. extra: variables of the program's environment, as for
    program_env (None unsets one)."""

    def __init__(self, build, art, tag, appdata, window=True, uid=None, cwd=None, wrap=None,
                 **extra):
        self.build = build
        self.art = art
        self.log_path = os.path.join(art, tag + ".log")
        self.log = open(self.log_path, "w")
        if not window:
            extra.setdefault("QT_QPA_PLATFORM", "offscreen")
        self.proc = subprocess.Popen(program_command(build, uid, wrap),
                                     env=program_env(appdata, **extra), cwd=cwd,
                                     stdout=self.log, stderr=subprocess.STDOUT)
        _started.append(self.proc)
        self.wait_log("Theme.statusBarHeight", "start-up of the QML frame")
        self.wid = None
        if not window:
            return

        def find():
            try:
                out = xdo("search", "--onlyvisible", "--pid", self.proc.pid)
            except subprocess.CalledProcessError:
                return False
            ids = out.split()
            self.wid = ids[-1] if ids else None
            return self.wid is not None
        self.wait(find, "the program's window")
        # No window manager under Xvfb: give the window the input focus.
        xdo("windowfocus", "--sync", self.wid)
        self.wait_log("main: Recived WillEnterForeground.", "window activation")

    def text(self):
        if not self.log.closed:
            self.log.flush()
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def logged(self, line):
        return line in self.text()

    def count(self, line):
        return self.text().count(line)

    def alive(self):
        return self.proc.poll() is None

    def wait(self, cond, what, timeout=30.0):
        """Waits for cond; fails at once, with the log, when the program ends."""
        def check():
            if cond():
                return True
            if not self.alive():
                fail("the program ended (status %s) while waiting for %s; its log:\n%s"
                     % (self.proc.returncode, what, self.text()))
            return False
        wait_for(check, what, timeout)

    def wait_log(self, line, what, timeout=30.0):
        self.wait(lambda: self.logged(line), what, timeout)

    def wait_end(self, what, timeout=15.0):
        """Waits for the program to end by itself; its exit status."""
        try:
            return self.proc.wait(wait_limit(timeout))
        except subprocess.TimeoutExpired:
            fail("the program did not end after " + what)
        finally:
            self.log.close()

    def geometry(self):
        return xdo("getwindowgeometry", self.wid)

    def click(self, x, y):
        xdo("mousemove", "--window", self.wid, x, y)
        xdo("click", 1)

    def type(self, txt):
        xdo("type", "--delay", 30, txt)

    def key(self, name):
        xdo("key", name)

    def screenshot(self, name):
        screenshot(self.build, self.art, name)

    def set_first_password(self, password):
        """From the welcome page: "开始使用", then a first text password typed
        twice with "确定" after each entry."""
        self.click(*START_XY)
        self.click(*FIELD_XY)
        self.type(password)
        # Two presses close in time and place make a double click, on which
        # a button does not say "clicked": the two presses of "确定" fall on
        # different points of the wide button.
        self.click(OK_XY[0] - 60, OK_XY[1])
        self.type(password)
        self.click(OK_XY[0] + 60, OK_XY[1])

    def stop(self):
        """Asks the program to end (SIGTERM, on which it ends between two
        events, as on closing its window); its exit status, negative when it
        had to be killed."""
        if self.alive():
            self.proc.terminate()
            try:
                self.proc.wait(wait_limit(10))
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()
        return self.proc.returncode


def run_cases(cases):
    """Runs (name, function) pairs; every program still running after a
    case is ended. Exit status 0 when none failed, SKIP_STATUS when every
    case was skipped."""
    failed = []
    skipped = []
    for name, fn in cases:
        print("--- " + name, flush=True)
        try:
            fn()
            print("PASS: " + name, flush=True)
        except Failed as e:
            print("FAIL: %s: %s" % (name, e), flush=True)
            failed.append(name)
        except Skipped as e:
            print("SKIP: %s: %s" % (name, e), flush=True)
            skipped.append(name)
        finally:
            end_all()
    print("%d passed, %d failed, %d skipped"
          % (len(cases) - len(failed) - len(skipped), len(failed), len(skipped)))
    if failed:
        return 1
    return SKIP_STATUS if len(skipped) == len(cases) else 0
