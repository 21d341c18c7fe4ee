"""`cmake --install` of the build: the program, its translation, and what
puts it in a desktop's application menu.

Installs the build into a prefix with a blank in its path, and into one with
the characters the quoting escapes: the desktop entry must pass
desktop-file-validate (which must be there), name the program in English and
Chinese, and its Exec must be the installed program (quoted as the desktop
entry rules ask); the icon must be there in the hicolor theme at each size it
claims.
The installed program, started from another directory in English, must find
its translation under the prefix and bring up its frame. A staged install
(DESTDIR) must name the final prefix, not the staging directory.

Called with the build directory as first argument (through run-isolated.sh,
which provides HOME, APPDATA and the rest).
"""
import os
import shutil
import struct
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "pylib"))
from keyloftrun import fail, run_cases, wait_for, wait_limit  # noqa: E402

BUILD = os.path.abspath(sys.argv[1])
ROOT = os.environ["KEYLOFT_TEST_ROOT"]
ENTRY = "share/applications/keyloft.desktop"
ICON_SIZES = (16, 32, 48, 64, 128, 256)


def install(prefix, destdir=None):
    env = dict(os.environ)
    if destdir:
        env["DESTDIR"] = destdir
    out = subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], env=env,
                         capture_output=True, text=True)
    if out.returncode != 0:
        fail("cmake --install: status %d\n%s%s" % (out.returncode, out.stdout, out.stderr))


def entry_keys(path):
    """The keys of the [Desktop Entry] group, values unescaped (\\s \\n \\t
    \\r \\\\)."""
    keys = {}
    group = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                out, i = "", 0
                while i < len(value):
                    if value[i] == "\\" and i + 1 < len(value):
                        out += {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(value[i + 1],
                                                                               value[i + 1])
                        i += 2
                    else:
                        out += value[i]
                        i += 1
                keys[key.strip()] = out
    return keys


def exec_program(exec_value):
    """The program an Exec value starts: its first argument, unquoted as the
    desktop entry rules have it. Inside the quotes " ` $ and \\ stand only
    after a backslash, and a backslash only before them; "%%" is a percent
    sign, and no other field code may stand in the program's path."""
    if not exec_value.startswith('"'):
        out = exec_value.split(" ")[0]
    else:
        out, i = "", 1
        while i < len(exec_value) and exec_value[i] != '"':
            c = exec_value[i]
            if c == "\\":
                i += 1
                c = exec_value[i:i + 1]
                if c not in ('"', "`", "$", "\\"):
                    fail("Exec=%s: a backslash before %r" % (exec_value, c))
            elif c in ("`", "$"):
                fail("Exec=%s: %s not escaped" % (exec_value, c))
            out += c
            i += 1
        if i >= len(exec_value):
            fail("unterminated quote in Exec=%s" % exec_value)
    parts = out.split("%%")
    if any("%" in part for part in parts):
        fail("Exec=%s: a field code in the program's path" % exec_value)
    return "%".join(parts)


def check_entry(path, program):
    if not os.path.isfile(path):
        fail("no desktop entry " + path)
    # scripts/install-deps installs it (desktop-file-utils).
    if not shutil.which("desktop-file-validate"):
        fail("no desktop-file-validate: the entry's syntax cannot be checked")
    out = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
    said = out.stdout + out.stderr
    if out.returncode != 0 or "error:" in said or "warning:" in said:
        fail("desktop-file-validate %s:\n%s" % (path, said))
    keys = entry_keys(path)
    want = {"Type": "Application", "Name": "Keyloft", "Name[zh_CN]": "岚匣密管",
            "Icon": "keyloft"}
    for key, value in want.items():
        if keys.get(key) != value:
            fail("%s: %s=%r, wanted %r" % (path, key, keys.get(key), value))
    started = exec_program(keys.get("Exec", ""))
    if started != program:
        fail("%s: Exec starts %r, not the installed program %r" % (path, started, program))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        fail("%s is no PNG" % path)
    return struct.unpack(">II", head[16:24])


def check_icons(prefix):
    for size in ICON_SIZES:
        path = os.path.join(prefix, "share/icons/hicolor/%dx%d/apps/keyloft.png" % (size, size))
        if not os.path.isfile(path):
            fail("no icon " + path)
        if png_size(path) != (size, size):
            fail("%s is %dx%d" % ((path,) + png_size(path)))
    svg = os.path.join(prefix, "share/icons/hicolor/scalable/apps/keyloft.svg")
    with open(svg, encoding="utf-8") as f:
        if "<svg" not in f.read():
            fail(svg + " is no SVG")


def start_installed(program, log_path):
    """Starts the installed program offscreen in English, from the root
    directory; waits for its frame and ends it. Its log."""
    env = dict(os.environ, QT_MESSAGE_PATTERN="%{message}", LANG="en_US.UTF-8",
               QT_QPA_PLATFORM="offscreen")
    with open(log_path, "w") as log:
        proc = subprocess.Popen([program], env=env, cwd="/", stdout=log, stderr=subprocess.STDOUT)

    def text():
        with open(log_path, encoding="utf-8", errors="replace") as f:
            return f.read()
    try:
        wait_for(lambda: "dummy QtAppDelegateInitialize." in text() or proc.poll() is not None,
                 "the installed program's frame")
        if proc.poll() is not None:
            fail("the installed program ended (status %d):\n%s" % (proc.returncode, text()))
    finally:
        if proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(wait_limit(10))
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
    return text()


def installed(prefix):
    """Installs into prefix and checks the program and its desktop entry
    there; the program."""
    install(prefix)
    program = os.path.join(prefix, "bin", "keyloft")
    if not os.access(program, os.X_OK):
        fail("no program " + program)
    check_entry(os.path.join(prefix, ENTRY), program)
    return program


def test_prefix():
    prefix = os.path.join(ROOT, "the prefix")
    program = installed(prefix)
    check_icons(prefix)
    log = start_installed(program, os.path.join(ROOT, "installed.log"))
    qm = os.path.join(prefix, "share", "keyloft", "en_US.qm")
    if ("Load: " + qm) not in log:
        fail("the installed program did not load %s:\n%s" % (qm, log))


def test_quoted_prefix():
    """A prefix holding every character the Exec quoting escapes (a
    backslash aside, which cmake --install refuses in a prefix): the entry
    still validates and its Exec, unquoted, is the installed program."""
    installed(os.path.join(ROOT, 'odd 100% $HOME `id` "q"'))


def test_staged():
    stage = os.path.join(ROOT, "stage")
    install("/opt/keyloft", destdir=stage)
    check_entry(os.path.join(stage, "opt/keyloft", ENTRY), "/opt/keyloft/bin/keyloft")
    check_icons(os.path.join(stage, "opt/keyloft"))


began = time.monotonic()
status = run_cases([("installed into a prefix with a blank", test_prefix),
                    ("installed into a prefix with % $ ` and \"", test_quoted_prefix),
                    ("staged with DESTDIR", test_staged)])
print("took %.1f s" % (time.monotonic() - began))
sys.exit(status)
