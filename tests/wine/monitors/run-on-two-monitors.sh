#!/usr/bin/env bash
# Runs a Wine test exe on two monitors side by side: the primary, 1280x1024 at the origin, and a
# second of 1024x768 to its right. Xvfb has one monitor only (its Xinerama heads all lie at the
# origin), so Xephyr draws two heads into the suite's display, with Xinerama on and RandR off:
# Wine asks RandR first, which would report a single output.
# The display has a Wine prefix of its own, <build>/wineprefix-two-monitors: a prefix keeps the
# monitors that its processes last found, so the suite's prefix, on one monitor, cannot share it.
#     run-on-two-monitors.sh <build dir> <test exe> [arguments...]
set -euo pipefail
build=$1
exe=$2
shift 2

export WINEPREFIX=$build/wineprefix-two-monitors
export WINEDEBUG=-all WINEARCH=win64 LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 ZELMAR_EXPECTED_ACP=932
wine=(wine)
if setarch x86_64 -R true 2>/dev/null; then
    wine=(setarch x86_64 -R wine)  # as scripts/wine-env.sh starts it
fi

display_file=$(mktemp)
Xephyr -displayfd 3 -screen 1280x1024 -screen 1024x768 +xinerama -extension RANDR \
    -nolisten tcp 3>"$display_file" </dev/null >/dev/null 2>&1 &
xephyr=$!
cleanup() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
    kill "$xephyr" 2>/dev/null || true
    wait "$xephyr" 2>/dev/null || true
    rm -f "$display_file"
}
trap cleanup EXIT
for _ in $(seq 200); do
    [[ -s $display_file ]] && break
    sleep 0.05
done
export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
if [[ $DISPLAY == ":" ]]; then
    echo "run-on-two-monitors: Xephyr did not start on ${DISPLAY:-no display}" >&2
    exit 1
fi

# A fresh prefix takes 15 to 25 s; a warm one about a second.
(
    mkdir -p "$WINEPREFIX"
    wineserver -p
    WINEDLLOVERRIDES="mscoree,mshtml=" "${wine[@]}" wineboot
    if [[ ! -f $WINEPREFIX/zelmar-two-monitors.stamp ]]; then
        "${wine[@]}" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
        "${wine[@]}" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
        touch "$WINEPREFIX/zelmar-two-monitors.stamp"
    fi
    # Dialogs open in a fraction of the time while one window of the prefix lives on.
    setsid "${wine[@]}" "$build/wine-support/zelmar_keepalive.exe" &
    "${wine[@]}" "$build/wine-support/zelmar_keepalive.exe" --wait
) </dev/null >/dev/null 2>&1

"${wine[@]}" "$exe" "$@"
