#!/usr/bin/env bash
# Checks the Debian package the way a user's machine meets it, without
# installing anything here: builds it from BUILD_DIR (by default build),
# runs lintian, validates its menu entries and AppStream metadata, unpacks it into a
# temporary root (dpkg -x), asks both installed programs for their version and
# an unknown option with no display at all, then starts the main program
# through its menu entry's command under Xvfb in an empty data folder and
# opens its help, which must come from the installed document.
#   check_package.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
work="$(mktemp -d)"
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "check_package: $*" >&2
    exit 1
}

version="$(sed -n 's/^project(Ruvex VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")"
deb="$(RUVEX_PACKAGE_DIR="$work" "$here/scripts/package.sh" "$build" | tail -n 1)"
[ "$(basename "$deb")" = "ruvex_${version}_$(dpkg --print-architecture).deb" ] ||
    fail "unexpected package name $deb"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "no Qt dependency worked out"
# Errors and warnings fail; what remains are hints (the .comment section of
# the stripped programs, and hardening flags when the tested build is packaged).
lintian --fail-on error,warning "$deb"

root="$work/root"
dpkg-deb -x "$deb" "$root"
bin="$root/usr/bin"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null ||
    appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
grep -q "<release version=\"$version\"" "$root"/usr/share/metainfo/*.metainfo.xml ||
    fail "metainfo does not name release $version"
[ -f "$root/usr/share/ruvex/RUVEX38.html" ] || fail "help document not installed"

for program in RUVEX38 RUVEXG38; do
    answer="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/$program" --version)"
    [[ "$answer" == "$program "*" $version" ]] || fail "$program --version said: $answer"
    echo "$answer"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/$program" --help | grep -q "^Usage: $program" ||
        fail "$program --help gives no usage"
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/$program" --no-such-option \
        >/dev/null 2>"$work/refused" || status=$?
    [ "$status" = 2 ] && grep -q "^Usage: $program" "$work/refused" ||
        fail "$program did not refuse an unknown option (status $status)"
done

# A display of its own, the first free one from :220 up (another may take one
# between the look and the start, so a failed start tries the next).
display=220
while :; do
    while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
        display=$((display + 1))
    done
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$display" ] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$xvfb" 2>/dev/null && [ -e "/tmp/.X11-unix/X$display" ]; then
        pids+=("$xvfb")
        break
    fi
    display=$((display + 1))
    [ "$display" -lt 260 ] || fail "no free X display"
done
export DISPLAY=":$display"

# The menu entry's command, found on the PATH as an installed one would be,
# with a home and a data folder of its own.
command="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/ruvex.desktop")"
mkdir "$work/home" "$work/data"
(cd "$work/home" && exec env -u QT_QPA_PLATFORM HOME="$work/home" RUVEX_DATA="$work/data" \
    PATH="$bin:$PATH" $command) >"$work/program.log" 2>&1 &
pids+=($!)

find_window() {
    for _ in $(seq 300); do
        if id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)" && [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
# The About window comes up over the main window at the first start.
about="$(find_window '^About This Software$')" || fail "the program's window did not appear"
xdotool windowfocus --sync "$about" key Return
main="$(find_window '^Ruvex')" || fail "no main window"
[ -z "$(xdotool search --onlyvisible --name '^About This Software$' 2>/dev/null)" ] ||
    fail "About did not close"
xdotool windowfocus --sync "$main" key F1
find_window '^Ruvex Help$' >/dev/null || {
    cat "$work/program.log" >&2
    fail "the help window did not open (was the document found?)"
}
echo "package $(basename "$deb"): installed programs answer, the menu entry starts RUVEX38, its help opens"
