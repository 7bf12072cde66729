#!/usr/bin/env bash
# Builds generate-fuzzer with the fuzz preset (clang; engine instrumented for coverage, ASan and
# UBSan) and fuzzes for the given number of seconds (default 60). Extra arguments go to libFuzzer,
# for example -jobs=8.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
build=build/fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null

mkdir -p "$build/corpus"
cd "$build"
# Absolute paths: each fuzzing process moves to a scratch directory of its own.
mkdir -p artifacts
exec "$PWD/tools/fuzz/generate-fuzzer" -max_total_time="$seconds" -max_len=4096 \
    -artifact_prefix="$PWD/artifacts/" "$@" "$PWD/corpus"
