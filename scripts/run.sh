#!/usr/bin/env bash
# Sets up, builds and starts Zelmarquintos under Wine with the program's folder <build>/app as
# its current directory (its Zelmarquintos.ini and Zelmarquintos.txt go there); in its prefix a
# .txt file opens in Wine's notepad. Without a display it runs on a virtual one and saves a
# screenshot of the main window. A key press (or the end of standard input, so at once without a
# terminal) closes the program, which saves its settings as its close box would.
# ZELMAR_BUILD_DIR=<dir> uses another build tree than the windows preset's build/windows.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh
build=${ZELMAR_BUILD_DIR:-build/windows}
if [[ -n ${ZELMAR_BUILD_DIR:-} ]]; then
    cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
        -DCMAKE_BUILD_TYPE=Release -DZELMAR_WERROR=ON >/dev/null
else
    cmake --preset windows >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target Zelmarquintos zelmar_window_rect

had_display=${DISPLAY:-}
ZELMAR_WINE_RUN=1 ZELMAR_WINE_DEFER=1 source scripts/wine-env.sh "$build"
trap zelmar_wine_cleanup EXIT
zelmar_wine_prefix
zelmar_wine_helpers

run_dir=$build/app
(cd "$run_dir" && exec "${zelmar_wine[@]}" Zelmarquintos.exe </dev/null >/dev/null 2>&1) &
program=$!

helper='C:\zelmar-test\zelmar_window_rect.exe'
# The rectangle comes once the window has finished painting, so the screenshot shows all of it.
geometry=$("${zelmar_wine[@]}" "$helper" Zelmarquintos 2>/dev/null | tr -d '\r')
if [[ -z $geometry ]]; then
    echo "run: the main window did not appear" >&2
    exit 1
fi
echo "Zelmarquintos is running in $run_dir (display $DISPLAY)."
if [[ -z $had_display ]]; then
    screenshot=$build/screenshots/main-window.png
    mkdir -p "$(dirname "$screenshot")"
    import -window root -crop "$geometry" +repage "$screenshot"
    echo "No display: running on a virtual one; screenshot of the main window: $screenshot"
fi

if [[ -t 0 ]]; then
    echo "Press a key to end it."
else
    echo "No terminal: closing it."
fi
while kill -0 "$program" 2>/dev/null; do
    if read -rsn1 -t 1 || (($? < 128)); then
        break
    fi
done
if kill -0 "$program" 2>/dev/null; then
    "${zelmar_wine[@]}" "$helper" --close Zelmarquintos >/dev/null 2>&1 || true
fi
wait "$program" 2>/dev/null || true
