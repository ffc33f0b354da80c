# Shared by the screenshot scripts: a virtual X server on a free display, a temporary working
# folder holding the shipped translation table, and a cleanup that ends both.
# Sets: display (exported as DISPLAY), work, xvfb_pid; callers set app_pid for the program.

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb() { # first display number to try
    display=""
    for n in $(seq "$1" "$(($1 + 49))"); do
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
    done
    [ -n "$display" ] || { echo "no free display" >&2; exit 1; }
    export DISPLAY="$display"
    Xvfb "$display" -screen 0 1920x1080x24 -noreset -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X${display#:}" ] && break
        sleep 0.1
    done
    [ -f "$root/resources/traduction.xls" ] && cp "$root/resources/traduction.xls" "$work/"
    return 0
}
