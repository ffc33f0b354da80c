#!/usr/bin/env bash
# Screenshots of the window in each language on a virtual X server, with one instrument so the
# settings panel shows every translated label: scripts/screenshot-languages.sh [program] [out dir]
# (default program: the one ./run.sh builds). Writes window-en.png, window-fr.png and window-nl.png; never waits long for anything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath -m "${1:-$root/build/run/src/app/Brimholt_install}")"
out="$(realpath -m "${2:-$root/shots}")"
mkdir -p "$out"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

# shellcheck source=lib/xvfb.sh
. "$root/scripts/lib/xvfb.sh"
start_xvfb 141

# Places inside the window (menu bar included) of the three language items and the count combo.
menu=21
item_x=18
item_y=(76 90 104)
combo_x=504
combo_y=$((94 + 10 + menu))

shoot() { # language item, name
    (cd "$work" && QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 exec "$program") >"$work/program.log" 2>&1 &
    app_pid=$!
    local window
    window="$(timeout 15 xdotool search --sync --name "Brimholt Install assistant" | head -n 1)"
    sleep 1
    xdotool mousemove --window "$window" "$item_x" "$((item_y[$1] + menu))" click 1
    sleep 0.5
    xdotool mousemove --window "$window" "$combo_x" "$combo_y" click 1
    xdotool key --window "$window" ctrl+a
    xdotool type --window "$window" 1
    # The settings panel comes after the grid preparation's 500 ms pause.
    sleep 1.5
    xdotool mousemove 1900 1070
    timeout 10 import -window root "$out/window-$2.png"
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    echo "$out/window-$2.png"
}

shoot 0 en
shoot 1 fr
shoot 2 nl
