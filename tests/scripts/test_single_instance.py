"""One program per data directory, with the real program under a private X
server: where the socket between two starts lies, and that another user's
files in a shared place are never connected to, removed or listened on. A
socket another user has made before the program starts, in the shared
temporary directory (and the name of the program's own directory there);
an XDG_RUNTIME_DIR others may write or that is not the user's; a data
directory too long for a socket address, with the fallback directory under
the temporary directory made by the program, or found made by another user,
as a link, with a wide mode, or too long itself.

The other users are real: uids without a user entry, through setpriv, when
the test runs as root (the cases that need them are skipped otherwise).
Their files lie in a sticky, world-writable temporary directory of the
case's own (given to the program as TMPDIR), since the test's root is
private. Logs are kept under <build>/artifacts/single_instance/ (or
KEYLOFT_ARTIFACT_DIR).

Two starts at the same instant, many times over: one program runs, and the
other start reaches it. A relative TMPDIR is passed over.

Called with the build directory as first argument (through run-isolated.sh).
"""
import hashlib
import json
import os
import stat
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
from keyloftrun import (ALREADY_RUNNING, NO_VAULT_LINE, OTHERS_PYTHON, RAISED,  # noqa: E402
                        Program, Skipped, artifact_dir, bind_mounts, can_run_program, data_dir,
                        fail, finish, other_uids, private_dirs, program_command,
                        rerun_under_xvfb, run_cases, second_start, shared_tmp, start_logged,
                        start_raw, stopped, tree, wait_for, wait_limit)

BUILD = os.path.abspath(sys.argv[1])
BUILD_PROGRAM = program_command(BUILD)[0]
rerun_under_xvfb(__file__, BUILD)

ROOT = os.environ["KEYLOFT_TEST_ROOT"]
ART = artifact_dir(BUILD, "single_instance")
CANNOT_LISTEN = "keyloft: cannot listen for other starts"
NO_ANSWER = "did not answer"
# A socket address holds 107 bytes of path and the terminating zero.
MAX_SOCKET_PATH = 107



def socket_name(appdata):
    """The socket's file name, the same in every place: from the data
    directory's device and inode (made beforehand by the cases)."""
    st = os.stat(data_dir(appdata))
    key = "%d:%d" % (st.st_dev, st.st_ino)
    return "keyloft-" + hashlib.sha256(key.encode()).hexdigest()[:32]


def short_appdata(case, made=True):
    """An APPDATA whose data directory (made, 0700, unless made is False)
    leaves room for the socket's name."""
    path = os.path.join(ROOT, "c", case)
    if not made:
        os.makedirs(path)
        return path
    os.makedirs(data_dir(path), mode=0o700)
    if len(os.path.join(data_dir(path), socket_name(path)).encode()) > MAX_SOCKET_PATH:
        fail("test set-up: the data directory %s is too long for the socket" % data_dir(path))
    return path


def long_appdata(case):
    """An APPDATA whose data directory (made, 0700) is too long to hold the
    socket."""
    path = os.path.join(ROOT, "c", case, "d" * 100)
    os.makedirs(data_dir(path), mode=0o700)
    return path


# Makes what argv[1] lists, in order: ["dir", path, mode], ["link", path,
# target], ["socket", path, mode] (listening); says "ready", then a line for
# every connection to a socket, until its standard input ends.
SQUATTER = r"""
import json, os, select, socket, sys
listeners = []
for kind, path, arg in json.loads(sys.argv[1]):
    if kind == "dir":
        os.mkdir(path)
        os.chmod(path, arg)
    elif kind == "link":
        os.symlink(arg, path)
    else:
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        s.bind(path)
        os.chmod(path, arg)
        s.listen(16)
        s.setblocking(False)
        listeners.append((path, s))
print("ready", flush=True)

def drain():
    for path, s in listeners:
        while True:
            try:
                c, _ = s.accept()
            except BlockingIOError:
                break
            print("connection on " + path, flush=True)
            c.close()

while True:
    readable = select.select([0] + [s for _, s in listeners], [], [])[0]
    drain()
    if 0 in readable and not os.read(0, 1):
        drain()
        break
"""


class Squatter:
    """The files of plan (as for SQUATTER) made by uid (None: this user)
    before the program starts, with listeners on its sockets."""

    def __init__(self, uid, plan):
        command = [OTHERS_PYTHON, "-c", SQUATTER, json.dumps(plan)]
        if uid is not None:
            command = program_command(BUILD, uid)[:-1] + command
        self.proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True)
        if self.proc.stdout.readline().strip() != "ready":
            self.proc.kill()
            fail("test set-up: the other user's files were not made: %s"
                 % self.proc.communicate()[1])
        self.sockets = {path: os.lstat(path).st_ino for kind, path, _ in plan
                        if kind == "socket"}

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.communicate()

    def check(self):
        """Ends the listeners: nothing may have connected to their sockets,
        and each must still be the one they made."""
        try:
            out, err = self.proc.communicate(timeout=wait_limit(10))
        except subprocess.TimeoutExpired:
            fail("the other user's listeners did not end")
        if self.proc.returncode != 0:
            fail("the other user's listeners failed: %s" % err)
        if out.strip():
            fail("the program reached another user's socket:\n" + out)
        for path, inode in self.sockets.items():
            if not os.path.lexists(path) or os.lstat(path).st_ino != inode:
                fail("the other user's socket %s was removed or replaced" % path)


def listens_in(directory, appdata):
    """Fails unless the program's socket is in directory."""
    path = os.path.join(directory, socket_name(appdata))
    if not os.path.lexists(path) or not stat.S_ISSOCK(os.lstat(path).st_mode):
        fail("no socket %s; %s holds %s" % (path, directory, os.listdir(directory)))


def socket_taken_by_another_user():
    """Another user has made, before the program starts, the socket the
    program once listened on in the temporary directory (mode 0777) and the
    program's own directory name there (0777, with a socket inside). The
    program, as root (who may remove any file) and as an ordinary user (who
    may not), listens all the same, says nothing of not listening, a second
    start raises it, and the other user's sockets are neither reached nor
    removed nor replaced."""
    squatter, owner = other_uids(BUILD, 2)
    for i, (tag, uid, runtime) in enumerate([
            ("root, private XDG_RUNTIME_DIR", None, True),
            ("uid %d, private XDG_RUNTIME_DIR" % owner, owner, True),
            ("uid %d, no XDG_RUNTIME_DIR" % owner, owner, False)]):
        print("-- " + tag, flush=True)
        if uid is not None and not can_run_program(BUILD, uid):
            print("skipped: uid %d cannot reach %s" % (uid, BUILD_PROGRAM))
            continue
        with shared_tmp(ROOT) as tmp:
            if uid is None:
                env = {"XDG_RUNTIME_DIR": os.environ["XDG_RUNTIME_DIR"]}
                appdata = short_appdata("taken-root")
            else:
                env = private_dirs(os.path.join(tmp, "owner"), uid)
                env["QT_QPA_PLATFORM"] = "offscreen"
                appdata = env.pop("APPDATA")
                os.makedirs(data_dir(appdata), mode=0o700)
                for d in (os.path.dirname(data_dir(appdata)), data_dir(appdata)):
                    os.chown(d, uid, uid)
            socket_dir = env["XDG_RUNTIME_DIR"] if runtime else data_dir(appdata)
            if not runtime:
                env["XDG_RUNTIME_DIR"] = None
            if len(os.path.join(socket_dir, socket_name(appdata)).encode()) > MAX_SOCKET_PATH:
                fail("test set-up: %s is too long for the socket" % socket_dir)
            env["TMPDIR"] = tmp
            name = socket_name(appdata)
            own = os.path.join(tmp, "keyloft-%d" % (uid or 0))
            with Squatter(squatter, [["socket", os.path.join(tmp, name), 0o777],
                                     ["dir", own, 0o777],
                                     ["socket", os.path.join(own, name), 0o777]]) as taken:
                first = Program(BUILD, ART, "taken-%d" % i, appdata,
                                window=uid is None, uid=uid, **env)
                if "cannot listen" in first.text().lower():
                    fail("%s: %s" % (tag, first.text()))
                listens_in(socket_dir, appdata)
                second_start(BUILD, appdata, first, uid=uid, **env)
                taken.check()
                stopped(first, tag)


def runtime_dir_not_private():
    """An XDG_RUNTIME_DIR others may write to (0777), one of another user,
    or a link to a private directory: nothing is made in it, the socket goes
    to the data directory (and nothing is made in the temporary directory),
    and a second start raises the first."""
    for i, tag in enumerate(["mode 0777", "of another user", "a link"]):
        print("-- " + tag, flush=True)
        appdata = short_appdata("run-%d" % i)
        runtime = os.path.join(ROOT, "c", "run-%d-dir" % i)
        os.makedirs(runtime, mode=0o700)
        tmp = os.path.join(ROOT, "c", "run-%d-tmp" % i)
        os.makedirs(tmp, mode=0o700)
        env = {"XDG_RUNTIME_DIR": runtime, "TMPDIR": tmp}
        if tag == "mode 0777":
            os.chmod(runtime, 0o777)
        elif tag == "of another user":
            try:
                other = other_uids(BUILD, 1)[0]
            except Skipped as e:
                print("skipped: %s" % e)
                continue
            os.chown(runtime, other, other)
        else:
            env["XDG_RUNTIME_DIR"] = runtime + "-link"
            os.symlink(runtime, env["XDG_RUNTIME_DIR"])
        first = Program(BUILD, ART, "run-%d" % i, appdata, **env)
        listens_in(data_dir(appdata), appdata)
        second_start(BUILD, appdata, first, **env)
        if os.listdir(runtime):
            fail("%s: made %s in XDG_RUNTIME_DIR" % (tag, os.listdir(runtime)))
        if ours(tmp):
            fail("%s: made %s in the temporary directory" % (tag, ours(tmp)))
        stopped(first, tag)


def long_data_directory():
    """A data directory too long to hold the socket, no XDG_RUNTIME_DIR: the
    program makes keyloft-<uid> in the temporary directory, private to the
    user, listens there, and a second start raises the first."""
    appdata = long_appdata("long")
    tmp = os.path.join(ROOT, "c", "tmp")
    os.makedirs(tmp, mode=0o700)
    env = {"XDG_RUNTIME_DIR": None, "TMPDIR": tmp}
    first = Program(BUILD, ART, "long", appdata, **env)
    own = os.path.join(tmp, "keyloft-%d" % os.geteuid())
    if not os.path.lexists(own):
        fail("no %s; the temporary directory holds %s" % (own, os.listdir(tmp)))
    st = os.lstat(own)
    if not stat.S_ISDIR(st.st_mode) or stat.S_IMODE(st.st_mode) != 0o700 \
            or st.st_uid != os.geteuid():
        fail("%s: mode %o, uid %d" % (own, st.st_mode, st.st_uid))
    listens_in(own, appdata)
    second_start(BUILD, appdata, first, **env)
    stopped(first, "the program on the long data directory")


def ours(directory):
    return sorted(n for n in os.listdir(directory) if n.startswith("keyloft"))


def fallback_directory_refused():
    """The fallback directory of a long data directory as another user made
    it (0700, with a socket inside), as a link another user made to a
    directory of theirs (0777, with a socket inside), as the user's own with
    mode 0755 (with a socket of the user's inside), or too long itself for a
    socket address: the program says on standard error that it cannot
    listen and why, naming the directory, and goes on to open the vault; a
    second start ends with status 0, says it is already running and that the
    first did not answer; no socket there is reached, removed or replaced."""
    rows = [("made by another user", True), ("a link of another user", True),
            ("the user's own, mode 0755", False), ("too long", False)]
    for i, (tag, needs_uid) in enumerate(rows):
        print("-- " + tag, flush=True)
        try:
            other = other_uids(BUILD, 1)[0] if needs_uid else None
        except Skipped as e:
            print("skipped: %s" % e)
            continue
        appdata = long_appdata("refused-%d" % i)
        name = socket_name(appdata)
        with shared_tmp(ROOT) as tmp:
            if tag == "too long":
                tmp = os.path.join(tmp, "t" * 80)
                os.makedirs(tmp)
            own = os.path.join(tmp, "keyloft-%d" % os.geteuid())
            elsewhere = os.path.join(tmp, "elsewhere")
            plan, reason = {
                "made by another user": (
                    [["dir", own, 0o700], ["socket", os.path.join(own, name), 0o777]],
                    "it belongs to uid %s" % other),
                "a link of another user": (
                    [["dir", elsewhere, 0o777], ["socket", os.path.join(elsewhere, name), 0o777],
                     ["link", own, elsewhere]], "it is a symbolic link"),
                "the user's own, mode 0755": (
                    [["dir", own, 0o755], ["socket", os.path.join(own, name), 0o777]],
                    "its mode is 0755"),
                "too long": ([], "more than a socket address holds"),
            }[tag]
            env = {"XDG_RUNTIME_DIR": None, "TMPDIR": tmp}
            with Squatter(other, plan) as found:
                # (Qt makes runtime-<user> there itself without XDG_RUNTIME_DIR.)
                before = ours(tmp)
                first = Program(BUILD, ART, "refused-%d" % i, appdata, **env)
                first.wait_log(NO_VAULT_LINE, "%s: the vault to be read" % tag)
                said = [line for line in first.text().splitlines() if CANNOT_LISTEN in line]
                if len(said) != 1 or own not in said[0] or reason not in said[0]:
                    fail("%s: no line naming %s and %r:\n%s" % (tag, own, reason, first.text()))
                rc, out, err = finish(start_raw(BUILD, appdata, **env), "the second start")
                if rc != 0 or ALREADY_RUNNING + data_dir(appdata) not in err \
                        or NO_ANSWER not in err or reason not in err:
                    fail("%s: second start: status %d, stderr %r" % (tag, rc, err))
                if first.logged(RAISED) or not first.alive():
                    fail("%s: the first program was reached or ended" % tag)
                found.check()
                if ours(tmp) != before:
                    fail("%s: made %s in the temporary directory"
                         % (tag, sorted(set(ours(tmp)) - set(before))))
                for d in (own, elsewhere):
                    if os.path.isdir(d) and os.listdir(d) != [name]:
                        fail("%s: %s holds %s" % (tag, d, os.listdir(d)))
                stopped(first, tag)


def starts_at_the_same_instant():
    """Two starts at the same instant on one data directory, many times over
    (a few pairs at a time), on new directories and on ones holding the lock
    file of an earlier program: one program runs, the other start ends with
    status 0, saying it is already running, having reached the program that
    runs (which logs the raise); never two programs, never a start that did
    not answer."""
    pairs = 16
    at_once = 4
    for first in range(0, pairs, at_once):
        running = []
        for i in range(first, first + at_once):
            appdata = short_appdata("pair-%d" % i, made=False)
            if i % 4 == 3:
                os.makedirs(data_dir(appdata), mode=0o700)
                with open(os.path.join(data_dir(appdata), "keyloft.lock"), "w") as f:
                    f.write("4242\nkeyloft\nhost\n")
            logs = [os.path.join(ART, "pair-%d-%s.log" % (i, ab)) for ab in "ab"]
            procs = [start_logged(BUILD, appdata, log, QT_QPA_PLATFORM="offscreen")
                     for log in logs]
            running.append((i, procs, logs))
        for i, procs, logs in running:
            wait_for(lambda: any(p.poll() is not None for p in procs),
                     "pair %d: one of the two starts to end" % i, timeout=20)
            ended = [n for n, p in enumerate(procs) if p.poll() is not None]
            if len(ended) != 1:
                fail("pair %d: both starts ended" % i)
            loser, winner = ended[0], 1 - ended[0]

            def text(n):
                with open(logs[n], errors="replace") as f:
                    return f.read()
            said = text(loser)
            if procs[loser].returncode != 0 or ALREADY_RUNNING not in said \
                    or NO_ANSWER in said:
                fail("pair %d: the second start: status %d:\n%s"
                     % (i, procs[loser].returncode, said))
            wait_for(lambda: RAISED in text(winner) or procs[winner].poll() is not None,
                     "pair %d: the raise" % i)
            if procs[winner].poll() is not None:
                fail("pair %d: the program that runs ended:\n%s" % (i, text(winner)))
            procs[winner].terminate()
            if procs[winner].wait(wait_limit(10)) != 0:
                fail("pair %d: the program did not end normally" % i)
        print("pairs %d to %d: one program each, raised" % (first, first + at_once - 1),
              flush=True)


def relative_temporary_directory():
    """A relative TMPDIR is passed over, as a relative XDG_DATA_HOME is:
    with a data directory too long for the socket and no XDG_RUNTIME_DIR,
    the program listens in keyloft-<uid> under /tmp, makes nothing under the
    directory it was started from, and a second start from another
    directory raises it."""
    appdata = long_appdata("relative-tmp")
    here = os.path.join(ROOT, "c", "started-here")
    there = os.path.join(ROOT, "c", "started-there")
    os.makedirs(here)
    os.makedirs(there)
    env = {"XDG_RUNTIME_DIR": None, "TMPDIR": "tmp"}
    first = Program(BUILD, ART, "relative-tmp", appdata, cwd=here, **env)
    if CANNOT_LISTEN in first.text():
        fail(first.text())
    listens_in("/tmp/keyloft-%d" % os.geteuid(), appdata)
    second_start(BUILD, appdata, first, cwd=there, **env)
    for d in (here, there):
        if os.listdir(d):
            fail("made %s under %s" % (os.listdir(d), d))
    stopped(first, "the program with a relative TMPDIR")


def reached_by_another_path():
    """A second start that reaches the data directory by another path (a
    bind mount of APPDATA, in a mount namespace of its own) and has another
    XDG_RUNTIME_DIR: it finds the first program where that one listens,
    raises it and ends, and no second program opens the vault: nothing in
    the data directory or its Databases changes, and nothing is made in
    that runtime directory."""
    if os.geteuid() != 0:
        raise Skipped("a bind mount needs root")
    appdata = short_appdata("bound")
    alias = os.path.join(ROOT, "c", "alias")
    os.makedirs(alias)
    runtime = os.path.join(ROOT, "c", "alias-run")
    os.makedirs(runtime, mode=0o700)
    wrap = bind_mounts([(appdata, alias)])
    first = Program(BUILD, ART, "bound", appdata)
    first.wait_log(NO_VAULT_LINE, "the first program to read the vault")
    databases = os.path.join(data_dir(appdata), "Databases")
    before = [tree(d) for d in (data_dir(appdata), databases)]
    second_start(BUILD, alias, first, wrap=wrap, XDG_RUNTIME_DIR=runtime)
    if os.listdir(runtime):
        fail("the second start made %s" % os.listdir(runtime))
    if [tree(d) for d in (data_dir(appdata), databases)] != before:
        fail("the second start changed the data directory or its Databases")
    stopped(first, "the program reached through the bind mount")


sys.exit(run_cases([
    ("the old socket and the fallback directory taken by another user",
     socket_taken_by_another_user),
    ("an XDG_RUNTIME_DIR that is not private", runtime_dir_not_private),
    ("a data directory too long for the socket", long_data_directory),
    ("a fallback directory that is not the user's alone", fallback_directory_refused),
    ("two starts at the same instant", starts_at_the_same_instant),
    ("a relative TMPDIR", relative_temporary_directory),
    ("a second start by another path", reached_by_another_path),
]))
