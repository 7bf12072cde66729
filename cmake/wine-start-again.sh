#!/bin/sh
# The tests' way into Wine where the system refuses to start it without address-space
# randomization (see toolchain-mingw64.cmake): a start that ends at once with status 1 and
# prints nothing is Wine failing to map its shared user data, so it is tried again, twice at
# most. A test exe always prints before it can fail (gtest names its filter first). The output
# waits in a file until the exe ends, so such a start can be told apart.
out=$(mktemp) || exit 1
trap 'cat "$out"; rm -f "$out"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
for attempt in 1 2 3; do
    "$@" >"$out" 2>&1
    status=$?
    if [ "$status" -ne 1 ] || [ -s "$out" ]; then
        exit "$status"
    fi
    echo "wine-start-again: start $attempt ended at once with status 1 and no output" >&2
done
exit 1
