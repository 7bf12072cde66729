#!/usr/bin/env bash
# Builds everything and runs every test: native (also as Release with g++ and with clang++),
# sanitized, the Windows program under Wine, and the release package.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh

jobs=$(nproc)
# The developers' build, the sanitized one, and a Release build with each compiler, whose
# optimizers warn about different things.
for preset in native sanitize release-gcc release-clang; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset"
done

if [[ -x scripts/test-windows.sh ]]; then
    scripts/test-windows.sh
    # The release package: reproducible, complete, and its exe passes the smoke tests.
    scripts/test-package.sh
fi
