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
import os
import signal
import stat
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
from keyloftrun import (NO_VAULT_LINE, STORED_VAULT_LINE, VAULT_DB_NAME,  # noqa: E402
                        MadeVault, Program, Skipped, artifact_dir, bind_mounts, can_run_program,
                        data_dir, database_file, fail, other_uids, private_dirs,
                        program_command, refused_start, rerun_under_xvfb, run_cases,
                        second_start, shared_tmp, stopped, tree, vault_file, wait_for)

BUILD = os.path.abspath(sys.argv[1])
rerun_under_xvfb(__file__, BUILD)

ROOT = os.environ["KEYLOFT_TEST_ROOT"]
ART = artifact_dir(BUILD, "data_directory")
VAULT = MadeVault(BUILD, ART, os.path.join(ROOT, "cases", "vault-source"), "Safe-2021pw")
TOO_LONG = "File name too long"


def appdata_for(case):
    path = os.path.join(ROOT, "cases", case)
    os.makedirs(path)
    return path


def refused(tag, appdata, *reasons, **kw):
    print("%s: %s" % (tag, refused_start(BUILD, tag, appdata, *reasons, **kw)))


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

        # The user's open directories and files, and among them another
        # user's file: nothing is made private before the verdict is whole.
        appdata = appdata_for("planted-among")
        databases = os.path.dirname(database_file(appdata, VAULT_DB_NAME))
        os.makedirs(databases)
        for d in (data_dir(appdata), databases):
            os.chmod(d, 0o755)
        for i in range(8):
            path = os.path.join(databases, "mine-%d.sqlite" % i)
            open(path, "w").close()
            os.chmod(path, 0o644)
        theirs = os.path.join(databases, "theirs.sqlite")
        open(theirs, "w").close()
        os.chown(theirs, other, other)
        rows.append(("another user's file among the user's open files", appdata,
                     [theirs, "belongs to uid %d" % other]))

        open_above = os.path.join(tmp, "open")
        os.mkdir(open_above)
        os.chmod(open_above, 0o777)
        rows.append(("a directory above it that others may write", open_above,
                     [open_above, "may be written by group or others (mode 0777)"]))

        for tag, appdata, reasons in rows:
            watched = [tmp, appdata]
            before = [tree(d) for d in watched]
            refused(tag, appdata, *reasons)
            if [tree(d) for d in watched] != before:
                fail("%s: something was made or changed there" % tag)


def settings_file_a_link():
    """The settings file beside the vault replaced by a link to a file
    outside the data directory, and, before a first start, by a link to a
    file that does not exist: the start reads the vault (or starts a new
    one), a settings file of its own stands in the link's place, and the
    files the links pointed at are neither written nor made."""
    appdata = appdata_for("ini-link")
    VAULT.copy_into(appdata)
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
    so in the system's words ("File name too long"), naming the vault's own
    file where it names one, and ends with status 1, having made nothing."""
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
        reasons = [TOO_LONG] + ([vault_file(appdata)] if length < 4096 else [])
        refused(tag, appdata, *reasons)
        if tree(base) != before:
            fail("%s: something was made" % tag)


def runs_as(build, uid, wrap=None):
    """Whether uid can start the program (wrapped, when given); else the
    reason."""
    if not can_run_program(build, uid):
        return "uid %d cannot reach the program" % uid
    probe = program_command(build, uid, wrap)[:-1] + ["true"]
    r = subprocess.run(probe, capture_output=True, text=True)
    if r.returncode != 0:
        return "%s: %s" % (" ".join(probe), (r.stderr or r.stdout).strip())
    return None


def user_database(passwd_lines, group_lines):
    """wrap (program_command) that runs the command in a mount namespace of
    its own where /etc/passwd and /etc/group also hold the lines given
    (copies bind-mounted over them, gone with the process), under umask
    002."""
    pairs = []
    for name, lines in (("passwd", passwd_lines), ("group", group_lines)):
        path = os.path.join(ROOT, "%s-%d" % (name, len(os.listdir(ROOT))))
        with open("/etc/" + name) as f:
            text = f.read()
        with open(path, "w") as f:
            f.write(text + "".join(line + "\n" for line in lines))
        os.chmod(path, 0o644)
        pairs.append((path, "/etc/" + name))
    return bind_mounts(pairs, umask=0o002)


def private_group_home():
    """A user whose group has no other member (a user private group), under
    umask 002: ~/.local, ~/.local/share and ~/.local/share/Ormel at 0775, as
    that user's programs make them; or, with those at 0755, the vault file
    a link into a 0775 directory of the user's, or Databases/ a link to
    one. The program (no APPDATA: the XDG data home) starts and reads the
    vault kept there, and the modes stay. The same modes while the group
    lists another member, or (the home) is another user's primary group,
    are refused with status 1, naming the directory, and nothing there
    changes. The users and their group are entries of a private copy of
    /etc/passwd and /etc/group, seen by the program alone."""
    uid, other = other_uids(BUILD, 2)
    name = "klb%d" % uid
    passwd = "%s:x:%d:%d::%%s:/bin/sh" % (name, uid, uid)
    other_user = "kl%d:x:%d:%%d::/nonexistent:/bin/sh" % (other, other)
    groups = {"no other member": (["%s:x:%d:" % (name, uid)], []),
              "another member": (["%s:x:%d:kl%d" % (name, uid, other)], [other_user % other]),
              "another user's primary group": (["%s:x:%d:" % (name, uid)], [other_user % uid])}
    refusal = "may be written by group or others (mode 0775; group %d has other members" % uid

    def home_open(home, share):
        # Made under umask 002; the nearest of them is named.
        opened = [os.path.join(home, ".local"), share, os.path.join(share, "Ormel")]
        for d in opened:
            os.chmod(d, 0o775)
        return opened[::-1]

    def vault_file_linked(home, share):
        synced = os.path.join(home, "synced")
        os.mkdir(synced)
        os.chmod(synced, 0o775)
        os.chown(synced, uid, uid)
        os.rename(vault_file(share), os.path.join(synced, "vault.sqlite"))
        os.symlink(os.path.join(synced, "vault.sqlite"), vault_file(share))
        return [synced]

    def databases_linked(home, share):
        elsewhere = os.path.join(home, "databases")
        os.rename(os.path.dirname(vault_file(share)), elsewhere)
        os.chmod(elsewhere, 0o775)
        os.symlink(elsewhere, os.path.dirname(vault_file(share)))
        return [elsewhere]

    rows = [(home_open, "no other member", False),
            (home_open, "another member", True),
            (home_open, "another user's primary group", True),
            (vault_file_linked, "no other member", False),
            (vault_file_linked, "another member", True),
            (databases_linked, "no other member", False),
            (databases_linked, "another member", True)]
    with shared_tmp(ROOT) as tmp:
        for i, (layout, group, refuses) in enumerate(rows):
            tag = "%s, %s" % (layout.__name__.replace("_", " "), group)
            print("-- " + tag, flush=True)
            home = os.path.join(tmp, "home-%d" % i)
            os.mkdir(home, 0o755)
            share = os.path.join(home, ".local", "share")
            os.makedirs(os.path.join(share, "Ormel"))
            for d in (os.path.join(home, ".local"), share, os.path.join(share, "Ormel")):
                os.chmod(d, 0o755)
            VAULT.copy_into(share, uid)
            runtime = os.path.join(home, "run")
            os.mkdir(runtime, 0o700)
            for d in (home, os.path.join(home, ".local"), share, os.path.join(share, "Ormel"),
                      runtime):
                os.chown(d, uid, uid)
            opened = layout(home, share)
            group_lines, users = groups[group]
            wrap = user_database([passwd % home] + users, group_lines)
            why = runs_as(BUILD, uid, wrap)
            if why:
                raise Skipped(why)
            env = {"HOME": home, "XDG_DATA_HOME": None, "XDG_RUNTIME_DIR": runtime,
                   "QT_QPA_PLATFORM": "offscreen"}
            if refuses:
                before = tree(home)
                refused(tag, None, opened[0] + " " + refusal, uid=uid, wrap=wrap, **env)
                if tree(home) != before:
                    fail("%s: something changed under the home" % tag)
                continue
            p = Program(BUILD, ART, "private-group-%d" % i, None, window=False, uid=uid,
                        wrap=wrap, **env)
            p.wait(lambda: p.logged(STORED_VAULT_LINE) or p.logged(NO_VAULT_LINE),
                   "%s: the vault to be read" % tag)
            if not p.logged(STORED_VAULT_LINE):
                fail("%s: the stored vault was not read:\n%s" % (tag, p.text()))
            stopped(p, tag)
            for d in opened:
                if stat.S_IMODE(os.stat(d).st_mode) != 0o775:
                    fail("%s: the mode of %s was changed" % (tag, d))


def user_namespace():
    """A start in a user namespace (unshare --user --map-current-user, as
    an ordinary uid), where / and the shared temporary directory show as
    the overflow uid's: the program reads the vault it keeps there. Outside
    a namespace a directory above the data directory that belongs to uid
    65534 (the user nobody) stays refused."""
    with shared_tmp(ROOT) as tmp:
        nobodys = os.path.join(tmp, "nobodys")
        os.mkdir(nobodys, 0o755)
        os.chown(nobodys, 65534, 65534)
        refused("a directory of nobody above it", nobodys, nobodys, "belongs to uid 65534")

        uid = other_uids(BUILD, 1)[0]
        wrap = lambda command: command[:-1] + ["unshare", "--user", "--map-current-user", "--",
                                                command[-1]]
        why = runs_as(BUILD, uid, wrap)
        if why:
            raise Skipped(why)
        env = private_dirs(os.path.join(tmp, "user"), uid)
        env["QT_QPA_PLATFORM"] = "offscreen"
        appdata = env.pop("APPDATA")
        VAULT.copy_into(appdata, uid)
        p = Program(BUILD, ART, "user-namespace", appdata, window=False, uid=uid, wrap=wrap, **env)
        p.wait(lambda: p.logged(STORED_VAULT_LINE) or p.logged(NO_VAULT_LINE),
               "the vault to be read in the namespace")
        if not p.logged(STORED_VAULT_LINE):
            fail("the stored vault was not read:\n%s" % p.text())
        stopped(p, "the program in the user namespace")


def appdata_not_text():
    """APPDATA in Latin-1 bytes ("Donn\\xe9es") under a UTF-8 locale: the
    program makes and uses the directory of those very bytes (the vault file
    appears there, nothing under any other spelling), a second start raises
    it, and a refusal names those bytes on standard error. (Python names
    such a byte with a surrogate, U+DCE9.)"""
    base = appdata_for("not-text")
    appdata = os.path.join(base, "Donn\udce9es")
    os.mkdir(appdata)
    p = Program(BUILD, ART, "not-text", appdata, window=False)
    p.wait_log(NO_VAULT_LINE, "the first start under the Latin-1 path")
    wait_for(lambda: os.path.exists(vault_file(appdata)), "the vault file under those bytes")
    second_start(BUILD, appdata, p)
    stopped(p, "the program under the Latin-1 path")
    if os.listdir(base) != ["Donn\udce9es"]:
        fail("made %r beside the given directory" % os.listdir(base))

    open_dir = os.path.join(base, "Ouvert\udce9")
    os.mkdir(open_dir)
    os.chmod(open_dir, 0o777)
    refused("a Latin-1 path others may write", open_dir,
            open_dir + " may be written by group or others (mode 0777)")


def refusal_window():
    """The window of a refused start, in both languages: its title, the
    message with the reason under it, one button; Return on it ends the
    program with status 1 (refused_start drives it and checks)."""
    base = appdata_for("window")
    os.chmod(base, 0o777)
    reason = "may be written by group or others"
    for lang, title, message, button in [
            ("zh_CN.UTF-8", "无法使用数据目录", "存放密码库的数据目录无法使用", "退出"),
            ("en_US.UTF-8", "Cannot use the data directory",
             "The data directory that holds the vault cannot be used", "Quit")]:
        refused("the window, " + lang, base, reason, shot=(ART, "refused-" + lang[:2]),
                window={"title": title, "message": [message, reason], "button": button},
                LANG=lang)


sys.exit(run_cases([
    ("locks left behind", leftover_locks),
    ("data directories of other users", other_users_directories),
    ("the settings file a link", settings_file_a_link),
    ("paths too long for the vault", paths_too_long),
    ("a home under a user private group", private_group_home),
    ("a user namespace", user_namespace),
    ("an APPDATA that is no text", appdata_not_text),
    ("the window of a refused start", refusal_window),
]))
