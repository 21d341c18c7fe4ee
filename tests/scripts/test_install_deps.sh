#!/bin/sh
# What scripts/install-deps decides, with fake dpkg-query, apt-get and sudo
# alone on PATH, so that nothing is installed: with nothing missing it calls
# nothing; as root it calls apt-get itself; as another user (a real one:
# another uid through setpriv when this runs as root) it goes through sudo,
# and without sudo, or when sudo fails, it stops with status 1 and the one
# apt-get line to run as root.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# Where another user can read and run the script and the fakes.
work=$(mktemp -d "$(dirname "$KEYLOFT_TEST_ROOT")/keyloft-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$here/../../scripts/install-deps" "$work/install-deps"
mkdir "$work/bin" "$work/sudo"
for tool in grep id env; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
# Installed unless named in FAKE_MISSING.
cat > "$work/bin/dpkg-query" <<'EOF'
#!/bin/sh
for p in $FAKE_MISSING; do [ "$p" = "$3" ] && exit 1; done
printf 'install ok installed'
EOF
cat > "$work/bin/apt-get" <<'EOF'
#!/bin/sh
echo "uid $(id -u): apt-get $*" >> "$FAKE_LOG"
EOF
# Says what it was asked and runs nothing; FAKE_SUDO_FAILS: refuses.
cat > "$work/sudo/sudo" <<'EOF'
#!/bin/sh
echo "sudo $*" >> "$FAKE_LOG"
[ -z "${FAKE_SUDO_FAILS:-}" ]
EOF
chmod 755 "$work/bin/dpkg-query" "$work/bin/apt-get" "$work/sudo/sudo"

# Another user: a uid without an entry when root, else this user.
as_other=""
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv > /dev/null || { echo "SKIP: no setpriv"; exit 77; }
    uid=4242
    while getent passwd "$uid" > /dev/null; do uid=$((uid + 1)); done
    as_other="$(command -v setpriv) --reuid=$uid --regid=$uid --clear-groups --"
fi

passed=0
failed=0
skipped=0
LINE="    apt-get install --no-install-recommends qrencode zint"
UPDATE="env DEBIAN_FRONTEND=noninteractive apt-get update -q"
INSTALL="env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends qrencode zint"

# case NAME USER(root|other) PATH-DIRS MISSING SUDO-FAILS STATUS LOG-LINES STDERR-LINE
# LOG-LINES: the calls expected, "|" between them; STDERR-LINE: a line
# standard error must hold, or "".
case_() {
    name=$1 who=$2 dirs=$3 missing=$4 sudo_fails=$5 want_rc=$6 want_log=$7 want_err=$8
    echo "--- $name"
    if [ "$who" = root ] && [ "$(id -u)" -ne 0 ]; then
        echo "SKIP: $name: needs root"; skipped=$((skipped + 1)); return
    fi
    run=""
    [ "$who" = other ] && run=$as_other
    log="$work/log"
    : > "$log"
    chmod 666 "$log"
    path=""
    for d in $dirs; do path="$path${path:+:}$work/$d"; done
    # shellcheck disable=SC2086
    env -i PATH="$path" FAKE_LOG="$log" FAKE_MISSING="$missing" FAKE_SUDO_FAILS="$sudo_fails" \
        $run /bin/sh "$work/install-deps" > "$work/out" 2> "$work/err"
    rc=$?
    got_log=$(sed 's/^uid [0-9]*: //' "$log" | paste -sd'|' -)
    ok=1
    [ "$rc" -eq "$want_rc" ] || { echo "status $rc, wanted $want_rc"; ok=0; }
    [ "$got_log" = "$want_log" ] || { echo "calls: '$got_log'"; echo "wanted: '$want_log'"; ok=0; }
    if [ -n "$want_err" ] && ! grep -qxF -- "$want_err" "$work/err"; then
        echo "standard error lacks '$want_err'"; ok=0
    fi
    if [ "$who" = root ] && grep -qv '^uid 0: ' "$log"; then
        echo "apt-get ran as another user"; ok=0
    fi
    if [ $ok = 1 ]; then
        echo "PASS: $name"; passed=$((passed + 1))
    else
        echo "FAIL: $name"; echo "stdout:"; cat "$work/out"; echo "stderr:"; cat "$work/err"
        failed=$((failed + 1))
    fi
}

case_ "nothing missing: nothing called" other "sudo bin" "" "" 0 "" ""
case_ "root: apt-get itself" root "sudo bin" "qrencode zint" "" 0 "apt-get update -q|apt-get install -y -q --no-install-recommends qrencode zint" ""
case_ "another user with sudo: through sudo" other "sudo bin" "qrencode zint" "" 0 "sudo $UPDATE|sudo $INSTALL" ""
case_ "another user without sudo: the line to run" other "bin" "qrencode zint" "" 1 "" "$LINE"
case_ "another user whom sudo refuses: the line to run" other "sudo bin" "qrencode zint" 1 1 "sudo $UPDATE" "$LINE"

echo "$passed passed, $failed failed, $skipped skipped"
[ $failed -eq 0 ]
