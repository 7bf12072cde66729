#!/usr/bin/env bash
# The release package's stage of scripts/test.sh: builds the package twice, one build after the
# other, from two copies of the sources in directories of different names, with nothing shared
# between them, and fails on any difference of exe, zip or sums. Then checks the zip's file
# list, the guide's form, the sums and that no build path is left in the exes, and runs the
# smoke tests under Wine on the exes unpacked from the zip.
# Works in build/package-check (kept for inspection). Expects the packages of
# scripts/setup-debian.sh; the smoke tests use the windows build tree (ZELMAR_BUILD_DIR as in
# scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
    echo "test-package: $*" >&2
    exit 1
}

work=$(pwd)/build/package-check
rm -rf "$work"
mkdir -p "$work"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
    sources() { git ls-files -z | tar --null -T - --ignore-failed-read -cf -; }
else  # sources without git: everything but the build output
    epoch=${SOURCE_DATE_EPOCH:?test-package: no git; set SOURCE_DATE_EPOCH}
    sources() { tar --exclude=./build --exclude=./dist -cf - .; }
fi

# Each copy holds the tracked files as the working tree has them, and no .git: package.sh then
# dates the package from SOURCE_DATE_EPOCH alone.
# The second build also runs in another time zone and with another umask.
trees=("$work/one" "$work/the-second-source-tree")
zones=(UTC0 JST-9)
masks=(022 077)
for i in 0 1; do
    tree=${trees[i]}
    mkdir -p "$tree"
    sources | tar -xf - -C "$tree"
    echo "Building the package in $tree..." >&2
    (cd "$tree" && umask "${masks[i]}" &&
        TZ=${zones[i]} SOURCE_DATE_EPOCH=$epoch ZELMAR_BUILD_DIR=build/package \
            scripts/package.sh >/dev/null)
done

first=${trees[0]}
second=${trees[1]}
zip=$(cd "$first/dist" && ls Zelmarquintos-*-win64.zip)
name=${zip%.zip}
for file in build/package/release/Zelmarquintos.exe build/package/release/zelmar.exe \
    "dist/$zip" dist/SHA256SUMS; do
    cmp "$first/$file" "$second/$file" || fail "$file differs between the two builds"
done

unpacked=$work/unpacked
python3 - "$first/dist/$zip" "$unpacked" "$name" <<'PY'
import sys, zipfile
zip_path, target, name = sys.argv[1:]
expected = [name + "/", name + "/Zelmarquintos.exe", name + "/readme.txt", name + "/zelmar.exe"]
with zipfile.ZipFile(zip_path) as archive:
    names = archive.namelist()
    if names != expected:
        sys.exit("test-package: the zip holds %s, not %s" % (names, expected))
    archive.extractall(target)
PY
for exe in Zelmarquintos.exe zelmar.exe; do
    cmp "$first/build/package/release/$exe" "$unpacked/$name/$exe" ||
        fail "the zip's $exe is not the one built"
done
cmp docs/readme.txt "$unpacked/$name/readme.txt" || fail "the zip's guide is not docs/readme.txt"
cp "$first/dist/SHA256SUMS" "$first/dist/$zip" "$unpacked/"
(cd "$unpacked" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match"

# Notepad of every Windows reads UTF-8 with a byte-order mark, and breaks lines at CR LF only.
python3 - "$unpacked/$name/readme.txt" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
if not data.startswith(b"\xef\xbb\xbf"):
    sys.exit("test-package: the guide does not start with the UTF-8 byte-order mark")
data[3:].decode("utf-8")
if data.count(b"\n") != data.count(b"\r\n") or data.count(b"\r") != data.count(b"\r\n"):
    sys.exit("test-package: the guide has line ends other than CR LF")
if not data.endswith(b"\r\n"):
    sys.exit("test-package: the guide's last line has no CR LF")
PY

exe=$unpacked/$name/Zelmarquintos.exe
cli_exe=$unpacked/$name/zelmar.exe
for tree in "${trees[@]}"; do
    for file in "$exe" "$cli_exe"; do
        if strings -a "$file" | grep -qF "$tree" || strings -a -el "$file" | grep -qF "$tree"; then
            fail "$(basename "$file") names its build directory $tree"
        fi
    done
done

echo "Package reproducible: $zip ($(stat -c %s "$first/dist/$zip") bytes)" >&2
ZELMAR_PROGRAM="Z:${exe//\//\\}" ZELMAR_CLI_PROGRAM="Z:${cli_exe//\//\\}" \
    scripts/test-windows.sh -R '^Smoke\.' --no-tests=error
