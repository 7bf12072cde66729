#!/usr/bin/env bash
# Builds everything and runs every test: native, sanitized, the Windows program under Wine, and
# the release package.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh

jobs=$(nproc)
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize

if [[ -x scripts/test-windows.sh ]]; then
    scripts/test-windows.sh
    # The release package: reproducible, complete, and its exe passes the smoke tests.
    scripts/test-package.sh
fi
