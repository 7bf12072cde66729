#!/usr/bin/env bash
# Builds the bench preset and reports, side by side: the engine's batch of 1,000,000 passwords
# from MT19937 and from the system's generator (getrandom, in blocks of several sizes) against the
# floor loop and against pwgen, the same batch run as the window runs it (on a worker thread whose
# count is read five times a second), 10,000 single-password commands from the system's
# generator, the engine's peak memory at two batch sizes, and zelmar -n 1000000 against pwgen -s,
# both to /dev/null, in turns. Where the cross compiler and Wine are
# installed, it also times the same batch from the program's window under Wine, from the shipped
# program and from the test build's MT19937.
# Exits 1 when a target is missed (engine/floor <= 1.3, system/MT19937 <= 3, pwgen/engine >= 10,
# the watched worker's instructions <= 1.02 of the calling thread's, no memory growth, the
# window's batch under 5 s).
#   BENCH_REPETITIONS (default 9), PWGEN_REPETITIONS (default 3) and WINE_REPETITIONS (default 3)
#   set the number of runs; BENCH_WINE=0 leaves Wine out.
# With valgrind installed it also counts the instructions of one batch each (callgrind), a ratio
# that the load of a shared machine does not move.
set -euo pipefail
cd "$(dirname "$0")/.."

repetitions=${BENCH_REPETITIONS:-9}
pwgen_repetitions=${PWGEN_REPETITIONS:-3}
wine_repetitions=${WINE_REPETITIONS:-3}

cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" --target engine-batch-bench engine-batch-memory zelmar \
    >/dev/null
bin=build/bench/tools/bench
zelmar=build/bench/cli/zelmar

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "Running the batch benchmark ($repetitions repetitions, interleaved)..." >&2
"$bin/engine-batch-bench" --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_out="$work/bench.json" --benchmark_out_format=json >"$work/bench.log" 2>&1 ||
    { cat "$work/bench.log" >&2; exit 1; }

echo "Timing pwgen ($pwgen_repetitions runs)..." >&2
for _ in $(seq "$pwgen_repetitions"); do
    start=$(date +%s%N)
    pwgen -s -c -n -1 16 1000000 >"$work/pwgen.txt"
    echo $(( ($(date +%s%N) - start) / 1000 )) >>"$work/pwgen.us"
done

# The same alphabet of 62 as pwgen's -c -n: HalEngSma, HalEngBig, HalNum.
echo "Timing zelmar and pwgen -s to /dev/null ($pwgen_repetitions runs each, in turns)..." >&2
microseconds() {  # the run time of a command, in microseconds, its output thrown away
    local start
    start=$(date +%s%N)
    "$@" >/dev/null
    echo $((($(date +%s%N) - start) / 1000))
}
for _ in $(seq "$pwgen_repetitions"); do
    microseconds "$zelmar" -c HalEngSma,HalEngBig,HalNum -l 16 -n 1000000 >>"$work/zelmar.us"
    microseconds pwgen -s -c -n -1 16 1000000 >>"$work/pwgen-null.us"
done

echo "Measuring peak memory..." >&2
for n in 100000 1000000; do
    for _ in 1 2 3; do
        "$bin/engine-batch-memory" "$n" >>"$work/memory.txt"
    done
done

if command -v valgrind >/dev/null; then
    echo "Counting instructions with callgrind..." >&2
    count() {  # $1: benchmark filter, $2: the benchmark function to count inside
        valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect="$2" \
            "$bin/engine-batch-bench" --benchmark_filter="$1" --benchmark_min_time=0 2>&1 >/dev/null |
            sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
    }
    # Every thread's instructions of a process that runs one benchmark: the watched batch's
    # passes run on a thread of their own.
    total() {  # $1: benchmark filter
        valgrind --tool=callgrind --callgrind-out-file=/dev/null \
            "$bin/engine-batch-bench" --benchmark_filter="$1" --benchmark_min_time=0 2>&1 >/dev/null |
            sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
    }
    count '^EngineBatch/wide/real_time$' '*mt19937Batch<char16_t>*' >"$work/instructions.engine" &
    count 'FloorBatch' '*floorBatch(*' >"$work/instructions.floor" &
    total '^EngineBatch/wide/real_time$' >"$work/instructions.caller" &
    total '^EngineBatch/wide/watched/real_time$' >"$work/instructions.watched" &
    wait
fi

touch "$work/window.txt"
if [[ ${BENCH_WINE:-1} == 1 ]] && command -v x86_64-w64-mingw32-g++-posix >/dev/null &&
    command -v wine >/dev/null; then
    echo "Timing the window's batch under Wine ($wine_repetitions runs each)..." >&2
    cmake --preset windows >/dev/null
    cmake --build --preset windows -j "$(nproc)" --target zelmar_window_batch_bench >/dev/null
    (
        ZELMAR_WINE_DEFER=1 source scripts/wine-env.sh build/windows
        trap zelmar_wine_cleanup EXIT
        zelmar_wine_up
        "${zelmar_wine[@]}" build/windows/tests/wine/bench/zelmar_window_batch_bench.exe \
            --gtest_repeat="$wine_repetitions" >"$work/window.log" 2>&1 ||
            { cat "$work/window.log" >&2; exit 1; }
    )
    grep '^window-batch ' "$work/window.log" >"$work/window.txt"
fi

python3 - "$work" "$repetitions" "$pwgen_repetitions" <<'PY'
import json, statistics, sys
work, reps, pwgen_reps = sys.argv[1], sys.argv[2], sys.argv[3]
with open(work + "/bench.json") as f:
    runs = json.load(f)["benchmarks"]
median = {r["run_name"].removesuffix("/real_time"): r["real_time"] for r in runs
          if r.get("aggregate_name") == "median"}  # milliseconds
fastest = {}
for r in runs:
    if r.get("run_type") == "iteration":
        name = r["run_name"].removesuffix("/real_time")
        fastest[name] = min(fastest.get(name, r["real_time"]), r["real_time"])
def median_ms(name):
    with open(work + "/" + name) as f:
        return statistics.median(int(line) for line in f) / 1000
pwgen = median_ms("pwgen.us")
zelmar, pwgen_null = median_ms("zelmar.us"), median_ms("pwgen-null.us")
peaks = {}
with open(work + "/memory.txt") as f:
    for line in f:
        n, kib = map(int, line.split())
        peaks.setdefault(n, []).append(kib)
memory = [(n, statistics.median(kibs)) for n, kibs in sorted(peaks.items())]

window = {}
with open(work + "/window.txt") as f:
    for line in f:
        _, source, ms = line.split()
        window.setdefault(source, []).append(int(ms))

wide, byte, floor = median["EngineBatch/wide"], median["EngineBatch/byte"], median["FloorBatch"]
system_wide, system_byte = median["SystemBatch/wide"], median["SystemBatch/byte"]
ok = True
def verdict(good):
    global ok
    ok = ok and good
    return "ok" if good else "MISSED"

print("Batch of 1,000,000 random-method passwords of 16 characters (HalEngSma, HalEngBig, HalNum,")
print("frequencies 3) written to Zelmarquintos.txt; medians of %s runs (pwgen: %s runs)" % (reps, pwgen_reps))
print("  %-34s %10.1f ms" % ("engine, wide-text path", wide))
print("  %-34s %10.1f ms" % ("engine, byte-text path", byte))
print("  %-34s %10.1f ms" % ("engine, system source, wide", system_wide))
print("  %-34s %10.1f ms" % ("engine, system source, byte", system_byte))
print("  %-34s %10.1f ms" % ("floor loop (same draws, one write)", floor))
print("  %-34s %10.1f ms" % ("pwgen -s -c -n -1 16 1000000", pwgen))
print("  %-34s %10.2f    (target <= 1.3)  %s" % ("engine/floor (wide)", wide / floor, verdict(wide / floor <= 1.3)))
print("  %-34s %10.2f    (target <= 1.3)  %s" % ("engine/floor (byte)", byte / floor, verdict(byte / floor <= 1.3)))
print("  %-34s %10.2f    (fastest runs; less sensitive to machine load)" % (
    "engine/floor (wide), fastest", fastest["EngineBatch/wide"] / fastest["FloorBatch"]))
import os
if os.path.exists(work + "/instructions.engine"):
    with open(work + "/instructions.engine") as f, open(work + "/instructions.floor") as g:
        engine_ir, floor_ir = int(f.read()), int(g.read())
    print("  %-34s %10.2f    (instructions: %.2f G / %.2f G; user space only)" % (
        "engine/floor (wide), instructions", engine_ir / floor_ir, engine_ir / 1e9, floor_ir / 1e9))
print("  %-34s %10.1f    (target >= 10)   %s" % ("pwgen/engine (wide)", pwgen / wide, verdict(pwgen / wide >= 10)))
watched = median["EngineBatch/wide/watched"]
print("The wide-text batch as the window runs it: on a worker thread, its count read 5 times a second")
print("  %-34s %10.1f ms" % ("engine, watched worker", watched))
print("  %-34s %10.2f    (medians; fastest runs %.2f)" % (
    "watched worker/calling thread", watched / wide,
    fastest["EngineBatch/wide/watched"] / fastest["EngineBatch/wide"]))
if os.path.exists(work + "/instructions.watched"):
    with open(work + "/instructions.caller") as f, open(work + "/instructions.watched") as g:
        caller_ir, watched_ir = int(f.read()), int(g.read())
    print("  %-34s %10.4f  (target <= 1.02)  %s" % (
        "the same, instructions", watched_ir / caller_ir, verdict(watched_ir / caller_ir <= 1.02)))
print("  %-34s %10.2f    (target <= 3)    %s" % ("system/MT19937 (wide)", system_wide / wide, verdict(system_wide / wide <= 3)))
print("  %-34s %10.2f    (target <= 3)    %s" % ("system/MT19937 (byte)", system_byte / byte, verdict(system_byte / byte <= 3)))
print("  %-34s %10.2f    (fastest runs)" % (
    "system/MT19937 (wide), fastest", fastest["SystemBatch/wide"] / fastest["EngineBatch/wide"]))
single = median["SystemCommands/single"]
print("The window's commands: 10,000 of one password each from one system source, which drops the")
print("draws a command leaves, so that every command fills a block of its own")
print("  %-34s %10.1f ms   (%.1f us a command)" % ("10,000 single commands", single, single / 10))
print("The system source's block size (wide-text path; the program reads 16 KiB blocks)")
for size in ("1KiB", "4KiB", "16KiB", "64KiB"):
    print("  %-34s %10.1f ms" % ("block of " + size, median["SystemBlock/" + size]))
if window:
    print("The same batch from the window under Wine (the title's milliseconds; median of %d runs)" % len(window["system"]))
    shipped, fixed = statistics.median(window["system"]), statistics.median(window["mt19937"])
    print("  %-34s %10.0f ms   (target < 5000)  %s" % ("shipped program (BCryptGenRandom)", shipped, verdict(shipped < 5000)))
    print("  %-34s %10.0f ms" % ("test build, MT19937", fixed))
print("zelmar and pwgen -s, 1,000,000 passwords of 16 characters to /dev/null; medians of %s runs"
      % pwgen_reps)
print("  %-34s %10.1f ms" % ("zelmar -n 1000000", zelmar))
print("  %-34s %10.1f ms" % ("pwgen -s -c -n -1 16 1000000", pwgen_null))
print("  %-34s %10.1f" % ("pwgen/zelmar", pwgen_null / zelmar))
print("Peak resident memory of one engine batch (getrusage ru_maxrss; median of 3 processes each)")
for n, kib in memory:
    print("  %-34s %10d KiB" % ("N = {:,}".format(n), kib))
growth = memory[-1][1] - memory[0][1]
# ru_maxrss varies by about 150 KiB from run to run whatever N; holding the file in memory would
# add about 16 MiB from N = 100,000 to N = 1,000,000.
print("  %-34s %10d KiB   (target: < 1 MiB, noise)  %s" % ("growth", growth, verdict(growth < 1024)))
sys.exit(0 if ok else 1)
PY
