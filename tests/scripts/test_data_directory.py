"""Whose data directory, and what a start finds left in it, with the real
program under a private X server: locks left behind in every form, data
directories of other users (made by them, linked to theirs, or with their
files planted inside), a directory above it others may write, the settings
file beside the vault replaced by a link, and paths too long for the vault.

The other users are real uids without a user entry (their files are made
theirs with chown; the program runs as them through setpriv), when the test
runs as root; the cases that need them are skipped otherwise. Logs are kept
under <build>/artifacts/data_directory/ (or KEYLOFT_ARTIFACT_DIR).

Called with the build directory as first argument (through run-isolated.sh).
"""
import hashlib
import os
import signal
import stat
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
from keyloftrun import (NO_VAULT_LINE, STORED_VAULT_LINE, VAULT_DB_NAME,  # noqa: E402
                        VAULT_OPEN_LINE, Program, Skipped, artifact_dir, can_run_program,
                        data_dir, database_file, fail, other_uids, private_dirs, refused_start,
                        rerun_under_xvfb, run_cases, second_start, shared_tmp, stopped,
                        vault_rows, wait_for)

BUILD = os.path.abspath(sys.argv[1])
rerun_under_xvfb(__file__, BUILD)

ROOT = os.environ["KEYLOFT_TEST_ROOT"]
ART = artifact_dir(BUILD, "data_directory")
TOO_LONG = "File name too long"


def appdata_for(case):
    path = os.path.join(ROOT, "cases", case)
    os.makedirs(path)
    return path


def tree(top):
    """Every name under top with its owner, mode, link target and content."""
    h = hashlib.sha256()
    for dirpath, dirnames, filenames in sorted(os.walk(top)):
        dirnames.sort()
        for name in [""] + sorted(dirnames + filenames):
            path = os.path.join(dirpath, name)
            st = os.lstat(path)
            h.update(("%s %d %o\0" % (os.path.relpath(path, top), st.st_uid, st.st_mode)).encode())
            if stat.S_ISLNK(st.st_mode):
                h.update(os.readlink(path).encode())
            elif stat.S_ISREG(st.st_mode):
                with open(path, "rb") as f:
                    h.update(f.read())
    return h.hexdigest()


def refused(tag, appdata, *reasons):
    print("%s: %s" % (tag, refused_start(BUILD, tag, appdata, *reasons)))


def leftover_locks():
    """Whatever an earlier program left, nothing is taken for a running
    program: after a program killed with SIGKILL, with a keyloft.lock (the
    lock file of earlier versions) that is a directory, a link to nothing,
    or a file of root's the user may not open (a run as root on the user's
    directory), and with the empty lock of the settings file that a first
    start killed at the wrong moment leaves (on which Qt waits half a
    minute), the next start opens the vault at once and holds the directory
    against a further start, which raises it."""
    def run(kind, appdata, uid=None, env=None):
        print("-- " + kind, flush=True)
        env = env or {}
        lock = os.path.join(data_dir(appdata), "keyloft.lock")
        if kind == "killed":
            p = Program(BUILD, ART, "leftover-killed", appdata, window=False)
            p.proc.send_signal(signal.SIGKILL)
            p.wait_end("SIGKILL")
        else:
            os.makedirs(data_dir(appdata), mode=0o700)
            if uid is not None:
                os.chown(os.path.dirname(data_dir(appdata)), uid, uid)
                os.chown(data_dir(appdata), uid, uid)
            if kind == "the settings file's lock":
                # Left empty by a first start killed while LocalStorage wrote
                # the settings file, before the vault file was made.
                lock = database_file(appdata, VAULT_DB_NAME, ".ini.lock")
                os.makedirs(os.path.dirname(lock), mode=0o700)
                open(lock, "w").close()
            elif kind == "a directory":
                os.mkdir(lock)
            elif kind == "a link to nothing":
                os.symlink(os.path.join(appdata, "nowhere", "keyloft.lock"), lock)
            else:
                with open(lock, "w") as f:
                    f.write("1\nkeyloft\nhost\n")
                os.chmod(lock, 0o600)
        tag = "leftover-" + kind.replace(" ", "-").replace("'", "")
        p = Program(BUILD, ART, tag, appdata, window=False, uid=uid, **env)
        p.wait(lambda: p.logged(NO_VAULT_LINE) or p.logged(STORED_VAULT_LINE),
               "%s: the vault to be read" % kind)
        if kind == "the settings file's lock" and (
                os.path.lexists(lock) or not p.logged("Removed the settings file's lock")):
            fail("the settings file's lock was not taken for a leftover:\n" + p.text())
        second_start(BUILD, appdata, p, uid=uid, **env)
        stopped(p, kind)

    for i, kind in enumerate(["killed", "a directory", "a link to nothing",
                              "the settings file's lock"]):
        run(kind, appdata_for("leftover-%d" % i))
    try:
        uid = other_uids(BUILD, 1)[0]
    except Skipped as e:
        print("skipped: root's file: %s" % e)
        return
    if not can_run_program(BUILD, uid):
        print("skipped: root's file: uid %d cannot reach the program" % uid)
        return
    with shared_tmp(ROOT) as tmp:
        env = private_dirs(os.path.join(tmp, "user"), uid)
        env["QT_QPA_PLATFORM"] = "offscreen"
        run("root's file", env.pop("APPDATA"), uid, env)


def other_users_directories():
    """A data directory that is not the user's alone is refused before
    anything is made or changed in it, with the directory and the reason on
    standard error and status 1 (the program runs as root, who could write
    anywhere): one another user made, with mode 0777, in a shared
    directory; the data directory a link to another user's 0777 directory,
    or to a third user's 0755 one; the user's own open data directory where
    another user has planted Databases/ and an empty vault file of mode
    0666; a directory above it that others may write. The other users'
    files keep every name, owner, mode and byte."""
    other, third = other_uids(BUILD, 2)
    with shared_tmp(ROOT) as tmp:
        elsewhere = os.path.join(tmp, "theirs")
        rows = []

        appdata = os.path.join(tmp, "shared")
        os.mkdir(appdata)
        os.chmod(appdata, 0o1777)
        for d in (os.path.dirname(data_dir(appdata)), data_dir(appdata)):
            os.mkdir(d)
            os.chmod(d, 0o777)
            os.chown(d, other, other)
        rows.append(("made 0777 by another user", appdata, [os.path.dirname(data_dir(appdata)),
                                                            "belongs to uid %d" % other]))

        for i, (uid, mode) in enumerate([(other, 0o777), (third, 0o755)]):
            target = os.path.join(elsewhere + str(i))
            os.mkdir(target)
            os.chmod(target, mode)
            os.chown(target, uid, uid)
            appdata = appdata_for("linked-%d" % i)
            os.makedirs(os.path.dirname(data_dir(appdata)))
            os.symlink(target, data_dir(appdata))
            rows.append(("a link to a directory of uid %d, mode %o" % (uid, mode), appdata,
                         [target, "belongs to uid %d" % uid]))

        appdata = appdata_for("planted")
        os.makedirs(data_dir(appdata))
        os.chmod(data_dir(appdata), 0o777)
        planted = database_file(appdata, VAULT_DB_NAME)
        os.mkdir(os.path.dirname(planted))
        open(planted, "w").close()
        os.chmod(os.path.dirname(planted), 0o777)
        os.chmod(planted, 0o666)
        for path in (os.path.dirname(planted), planted):
            os.chown(path, other, other)
        rows.append(("Databases/ and an empty vault file planted by another user", appdata,
                     [os.path.dirname(planted), "belongs to uid %d" % other]))

        open_above = os.path.join(tmp, "open")
        os.mkdir(open_above)
        os.chmod(open_above, 0o777)
        rows.append(("a directory above it that others may write", open_above,
                     [open_above, "may be written by group or others (mode 0777)"]))

        for tag, appdata, reasons in rows:
            # The planted files' directory is the user's: its mode is set.
            watched = [tmp, os.path.dirname(planted) if "planted" in tag else appdata]
            before = [tree(d) for d in watched]
            refused(tag, appdata, *reasons)
            if [tree(d) for d in watched] != before:
                fail("%s: something was made or changed there" % tag)


def made_vault(appdata):
    """A vault with its first password, made by the program on appdata."""
    p = Program(BUILD, ART, "made-vault", appdata)
    p.set_first_password("Safe-2021pw")
    p.wait_log(VAULT_OPEN_LINE, "the vault to open")
    wait_for(lambda: len(vault_rows(appdata)) == 1, "the pwddata row")
    stopped(p, "the program that made the vault")


def settings_file_a_link():
    """The settings file beside the vault replaced by a link to a file
    outside the data directory, and, before a first start, by a link to a
    file that does not exist: the start reads the vault (or starts a new
    one), a settings file of its own stands in the link's place, and the
    files the links pointed at are neither written nor made."""
    appdata = appdata_for("ini-link")
    made_vault(appdata)
    ini = database_file(appdata, VAULT_DB_NAME, ".ini")
    with open(ini, "rb") as f:
        written = f.read()
    outside = os.path.join(ROOT, "cases", "outside.ini")
    with open(outside, "w") as f:
        f.write("not the vault's settings\n")
    os.remove(ini)
    os.symlink(outside, ini)
    p = Program(BUILD, ART, "ini-link", appdata, window=False)
    p.wait(lambda: p.logged(STORED_VAULT_LINE) or p.logged(NO_VAULT_LINE),
           "the vault to be read")
    if not p.logged(STORED_VAULT_LINE):
        fail("the stored vault was not read:\n%s" % p.text())
    stopped(p, "the program on the linked settings file")
    with open(outside) as f:
        if f.read() != "not the vault's settings\n":
            fail("the file the link pointed at was written")
    if os.path.islink(ini):
        fail("the link is still in the settings file's place")
    with open(ini, "rb") as f:
        if f.read() != written:
            fail("the settings file is not the one LocalStorage writes")

    appdata = appdata_for("ini-link-first-start")
    nowhere = os.path.join(ROOT, "cases", "nowhere.ini")
    os.makedirs(os.path.dirname(database_file(appdata, VAULT_DB_NAME)))
    ini = database_file(appdata, VAULT_DB_NAME, ".ini")
    os.symlink(nowhere, ini)
    p = Program(BUILD, ART, "ini-link-first-start", appdata, window=False)
    p.wait_log(NO_VAULT_LINE, "the first start")
    stopped(p, "the first start beside a link to nothing")
    if os.path.lexists(nowhere):
        fail("a file was made where the link pointed")
    if os.path.islink(ini) or not os.path.isfile(ini):
        fail("no settings file of the program's own beside the vault")


def paths_too_long():
    """An APPDATA of 586 bytes (whose vault file SQLite would not open),
    whether it exists or not, and one of over 4,096 bytes: the start says
    so in the system's words ("File name too long") and ends with status 1,
    having made nothing."""
    base = appdata_for("long")
    for tag, length, exists in [("586 bytes, existing", 586, True),
                                ("586 bytes, not made", 586, False),
                                ("5,000 bytes", 5000, False)]:
        appdata = base
        while len(appdata) < length:
            appdata = os.path.join(appdata, "d" * min(200, length - len(appdata) - 1))
        if exists:
            os.makedirs(appdata)
        before = tree(base)
        refused(tag, appdata, TOO_LONG)
        if tree(base) != before:
            fail("%s: something was made" % tag)


sys.exit(run_cases([
    ("locks left behind", leftover_locks),
    ("data directories of other users", other_users_directories),
    ("the settings file a link", settings_file_a_link),
    ("paths too long for the vault", paths_too_long),
]))
