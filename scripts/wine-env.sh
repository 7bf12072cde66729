# Sourced by scripts/test-windows.sh and scripts/run.sh:
#     source scripts/wine-env.sh [<build dir>]      (default build/windows)
# Exports the Wine environment of a Windows build tree (its own prefix in <build>/wineprefix,
# WINEDEBUG=-all, the Japanese locale for code page 932), starts a virtual display when there is
# no DISPLAY, and prepares the prefix for the tests: warmed, crash dialog off, unmanaged windows,
# fonts, the "ＭＳ Ｐゴシック" and "ＭＳ ゴシック" substitutes, .txt opened by the shell recorder, the win98 exe names,
# and the hidden keep-alive window. Idempotent; about a second on a warm prefix.
#
# With ZELMAR_WINE_RUN=1 the prefix is <build>/run-wineprefix for running the program by hand:
# the same fonts and settings, but .txt files open in Wine's notepad and no keep-alive runs.
#
# With ZELMAR_WINE_DEFER=1 only the environment and the display are set up; the caller then runs
# zelmar_wine_prefix (slow on a fresh prefix; may run in the background during a build) and
# zelmar_wine_helpers (needs the built helpers). zelmar_wine_cleanup ends the prefix's processes
# and the display started here.

zelmar_build_dir=${1:-${ZELMAR_BUILD_DIR:-build/windows}}
mkdir -p "$zelmar_build_dir"
zelmar_build_dir=$(cd "$zelmar_build_dir" && pwd)

zelmar_for_tests=1
[[ ${ZELMAR_WINE_RUN:-0} == 1 ]] && zelmar_for_tests=0
if ((zelmar_for_tests)); then
    export WINEPREFIX="$zelmar_build_dir/wineprefix"
else
    export WINEPREFIX="$zelmar_build_dir/run-wineprefix"
fi
export WINEDEBUG=-all
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8
export WINEARCH=win64

# Wine maps its shared user data at a fixed address as a process starts. With address-space
# randomization a start now and then finds that address taken and ends at once with status 1
# and, under WINEDEBUG=-all, no word ("failed to map the shared user data"): about one start in
# 3,000 here. Without randomization every start has the same layout; children inherit it.
# Where the personality call is refused (a seccomp filter), Wine starts as it is.
zelmar_wine=(wine)
if setarch x86_64 -R true 2>/dev/null; then
    zelmar_wine=(setarch x86_64 -R wine)
fi

zelmar_xvfb_pid=${zelmar_xvfb_pid:-}  # kept when sourced again
if [[ -z ${DISPLAY:-} ]]; then
    zelmar_display_file=$(mktemp)
    # -displayfd lets Xvfb pick a free display itself, so parallel runs cannot collide.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$zelmar_display_file" \
        </dev/null >/dev/null 2>&1 &
    zelmar_xvfb_pid=$!
    for _ in $(seq 200); do
        [[ -s $zelmar_display_file ]] && break
        sleep 0.05
    done
    export DISPLAY=":$(tr -d '[:space:]' <"$zelmar_display_file")"
    rm -f "$zelmar_display_file"
    if [[ $DISPLAY == ":" ]]; then
        echo "wine-env: Xvfb did not start" >&2
        return 1
    fi
fi

# Where the prefix keeps the test helpers, so that registered paths do not depend on the build.
zelmar_helper_dir="$WINEPREFIX/drive_c/zelmar-test"

zelmar_registry() {
    cat <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"ＭＳ Ｐゴシック"="IPAPGothic"
"ＭＳ ゴシック"="IPAGothic"
REG
    if ((!zelmar_for_tests)); then
        # A fresh prefix opens nothing for a .txt file: the batch file opens in Wine's notepad,
        # as it would in the editor on Windows.
        cat <<'REG'

[HKEY_CLASSES_ROOT\.txt]
@="txtfile"

[HKEY_CLASSES_ROOT\txtfile\shell\open\command]
@="\"C:\\windows\\system32\\notepad.exe\" \"%1\""
REG
        return 0
    fi
    cat <<'REG'

[HKEY_CLASSES_ROOT\.txt]
@="ZelmarquintosTest.TextFile"

[HKEY_CLASSES_ROOT\ZelmarquintosTest.TextFile\shell\open\command]
@="\"C:\\zelmar-test\\zelmar_shell_recorder.exe\" \"%1\""

[HKEY_CURRENT_USER\Software\Wine\AppDefaults\Zelmarquintos98.exe]
"Version"="win98"

[HKEY_CURRENT_USER\Software\Wine\AppDefaults\ZelmarFixture98.exe]
"Version"="win98"

[HKEY_CURRENT_USER\Software\Wine\AppDefaults\ZelmarquintosTestSource98.exe]
"Version"="win98"
REG
}

# Creates or warms the prefix and applies the settings above (once per change of them).
zelmar_wine_prefix() {
    (
        mkdir -p "$WINEPREFIX"
        wineserver -p
        # No Mono or Gecko installer dialog on a fresh prefix.
        WINEDLLOVERRIDES="mscoree,mshtml=" "${zelmar_wine[@]}" wineboot
        mkdir -p "$WINEPREFIX/drive_c/windows/Fonts" "$zelmar_helper_dir"
        cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" || true
        local stamp="$WINEPREFIX/zelmar-registry.stamp"
        local wanted
        wanted=$(zelmar_registry | sha256sum | cut -d' ' -f1)
        if [[ ! -f $stamp || $(cat "$stamp") != "$wanted" ]]; then
            local file="$zelmar_helper_dir/settings.reg"
            { printf '\xff\xfe'; zelmar_registry | sed 's/$/\r/' | iconv -f UTF-8 -t UTF-16LE; } >"$file"
            "${zelmar_wine[@]}" reg import 'C:\zelmar-test\settings.reg' && echo "$wanted" >"$stamp"
        fi
    ) </dev/null >/dev/null 2>&1
}

# Copies the built helpers into the prefix and starts the keep-alive window (a second copy
# ends at once when one is running).
zelmar_wine_helpers() {
    local built="$zelmar_build_dir/wine-support"
    if [[ ! -d $built ]]; then
        echo "wine-env: $built is missing; build the windows preset first" >&2
        return 1
    fi
    mkdir -p "$zelmar_helper_dir"
    cp -u "$built"/*.exe "$zelmar_helper_dir/"
    ((zelmar_for_tests)) || return 0
    setsid "${zelmar_wine[@]}" 'C:\zelmar-test\zelmar_keepalive.exe' </dev/null >/dev/null 2>&1 &
    # Tests start once it is up: on a fresh prefix its start takes seconds, and dialogs opened
    # meanwhile are slow enough to time out under a full parallel load.
    "${zelmar_wine[@]}" 'C:\zelmar-test\zelmar_keepalive.exe' --wait </dev/null >/dev/null 2>&1 ||
        echo "wine-env: the keep-alive window did not appear; tests may be slow" >&2
}

zelmar_wine_up() {
    zelmar_wine_prefix && zelmar_wine_helpers
}

zelmar_wine_cleanup() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
    if [[ -n $zelmar_xvfb_pid ]]; then
        kill "$zelmar_xvfb_pid" 2>/dev/null || true
        wait "$zelmar_xvfb_pid" 2>/dev/null || true
        zelmar_xvfb_pid=
    fi
}

if [[ ${ZELMAR_WINE_DEFER:-0} != 1 ]]; then
    zelmar_wine_up
fi
