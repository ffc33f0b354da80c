#!/usr/bin/env bash
# Takes a screenshot of the window on a virtual X server: scripts/screenshot.sh [program] [out.png]
# Starts in a temporary working folder (with resources/traduction.xls when it exists) and never
# waits longer than a few seconds for anything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath -m "${1:-$root/build/window/src/app/Brimholt_install}")"
out="$(realpath -m "${2:-$root/shots/window.png}")"
mkdir -p "$(dirname "$out")"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

work="$(mktemp -d)"
display=""
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A free display number: the first without a lock file.
for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display" >&2; exit 1; }

Xvfb "$display" -screen 0 1920x1080x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done

[ -f "$root/resources/traduction.xls" ] && cp "$root/resources/traduction.xls" "$work/"
(cd "$work" && DISPLAY="$display" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 exec "$program") >"$work/program.log" 2>&1 &
app_pid=$!

DISPLAY="$display" timeout 15 xdotool search --sync --name "Brimholt Install assistant" >/dev/null
# The error box, when the start-up shows one, comes up above the window: wait for it to paint.
sleep 1.5
DISPLAY="$display" timeout 10 import -window root "$out"
echo "$out"
