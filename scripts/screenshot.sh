#!/usr/bin/env bash
# Takes a screenshot of the window on a virtual X server: scripts/screenshot.sh [program] [out.png]
# Starts in a temporary working folder (with resources/traduction.xls when it exists) and never
# waits longer than a few seconds for anything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath -m "${1:-$root/build/run/src/app/Brimholt_install}")"
out="$(realpath -m "${2:-$root/shots/window.png}")"
mkdir -p "$(dirname "$out")"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

# shellcheck source=lib/xvfb.sh
. "$root/scripts/lib/xvfb.sh"
start_xvfb 91

(cd "$work" && QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 exec "$program") >"$work/program.log" 2>&1 &
app_pid=$!

timeout 15 xdotool search --sync --name "Brimholt Install assistant" >/dev/null
# The error box, when the start-up shows one, comes up above the window: wait for it to paint.
sleep 1.5
timeout 10 import -window root "$out"
echo "$out"
