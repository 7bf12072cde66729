#!/usr/bin/env bash
# Shows that engine-transcript takes time linear in its document: runs documents of 10,000 and
# 100,000 commands through the Release build (bench preset) and through the sanitize preset's
# build, and compares the larger's time with ten times the smaller's. Exits 1 when the ratio is
# above 1.5 in either build.
#   TRANSCRIPT_REPETITIONS (default 3) sets the runs of the Release build (the figures are
#   medians); the sanitized build runs each document once.
set -euo pipefail
cd "$(dirname "$0")/.."

repetitions=${TRANSCRIPT_REPETITIONS:-3}
tool=tools/engine-transcript/engine-transcript

for preset in bench sanitize; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$(nproc)" --target engine-transcript >/dev/null
done

python3 - "build/bench/$tool" "build/sanitize/$tool" "$repetitions" <<'PY'
import json, os, statistics, subprocess, sys, tempfile, time

release, sanitized = map(os.path.abspath, sys.argv[1:3])
repetitions = int(sys.argv[3])
SMALL, LARGE = 10_000, 100_000

# Commands of the kinds a session gives, with nested arrays and objects, no batch (the file
# would only add its own time); all different, so that no run is a repetition of one request.
def command(i):
    keys = ["HalNum", "HalEngSma", "HalEngBig", "AllKana", "AllHira"]
    c = {"checked": keys[: 1 + i % len(keys)], "lengthTexts": [str(4 + i % 8), str(8 + i % 24)]}
    if i % 3 == 0:
        c["frequencies"] = {keys[i % len(keys)]: i % 7, "Free": 1}
        c["freeText"] = "abc%d" % i
    if i % 4 == 1:
        c["method"] = "rearrange"
        c["classCharacters"] = {"HalNum": "0123456789"[: 1 + i % 10]}
    if i % 5 == 2:
        c.update(formEnabled=True, formPattern="ab**" + "*" * (i % 6))
    return c

def document(n):
    return json.dumps({"seed": 2024, "commands": [command(i) for i in range(n)]}).encode()

def seconds(tool, data, runs):
    times = []
    with tempfile.TemporaryDirectory() as work:
        for _ in range(runs):
            start = time.perf_counter()
            done = subprocess.run([tool], input=data, cwd=work, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE)
            times.append(time.perf_counter() - start)
            if done.returncode != 0:
                sys.exit("bench-transcript: %s failed: %s" % (tool, done.stderr.decode()))
    return statistics.median(times)

documents = {n: document(n) for n in (SMALL, LARGE)}
ok = True
print("engine-transcript, documents of %s and %s commands" % ("{:,}".format(SMALL),
                                                             "{:,}".format(LARGE)))
for name, tool, runs in (("Release", release, repetitions), ("sanitized", sanitized, 1)):
    small = seconds(tool, documents[SMALL], runs)
    large = seconds(tool, documents[LARGE], runs)
    ratio = large / (10 * small)
    good = ratio <= 1.5
    ok = ok and good
    print("  %-9s %8.2f s  %8.2f s   large / (10 x small) %5.2f  (target <= 1.5)  %s" % (
        name, small, large, ratio, "ok" if good else "MISSED"))
sys.exit(0 if ok else 1)
PY
