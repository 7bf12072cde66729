#!/usr/bin/env bash
# Cross-builds the Windows program and its tests with mingw-w64 and runs them under Wine, in
# parallel, in the build tree's own prefix. Extra arguments go to ctest (e.g. -R Settings).
# ZELMAR_BUILD_DIR=<dir> uses another build tree than the windows preset's build/windows.
# Expects the packages of scripts/setup-debian.sh (scripts/test.sh runs it first).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
build=${ZELMAR_BUILD_DIR:-build/windows}

ZELMAR_WINE_DEFER=1 source scripts/wine-env.sh "$build"
trap zelmar_wine_cleanup EXIT

# A fresh prefix takes a while to create: do it while the compiler runs.
zelmar_wine_prefix &
prefix_job=$!

if [[ -n ${ZELMAR_BUILD_DIR:-} ]]; then
    cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
        -DCMAKE_BUILD_TYPE=Release -DZELMAR_WERROR=ON >/dev/null
    cmake --build "$build" -j "$jobs"
else
    cmake --preset windows >/dev/null
    cmake --build --preset windows -j "$jobs"
fi

if ! wait "$prefix_job"; then
    echo "test-windows: preparing the Wine prefix $WINEPREFIX failed" >&2
    exit 1
fi
zelmar_wine_helpers
if [[ -n ${ZELMAR_BUILD_DIR:-} ]]; then
    ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
else
    ctest --preset windows -j "$jobs" "$@"
fi
