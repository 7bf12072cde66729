#!/usr/bin/env bash
# Sets up, builds the Windows program in its Release configuration and writes the release
# package:
#     dist/Zelmarquintos-<version>-win64.zip   the folder Zelmarquintos-<version>-win64 with
#                                              Zelmarquintos.exe, the command line zelmar.exe
#                                              and the user's guide readme.txt
#     dist/SHA256SUMS                          the sums of the zip and of the exes in it
# The version is the project's (CMakeLists.txt). The same commit gives the same bytes in any
# directory at any time: the zip's entries are sorted and dated at the commit's time, or at
# SOURCE_DATE_EPOCH when set (a copy of the sources without git needs it).
# ZELMAR_BUILD_DIR=<dir> uses another build tree than build/package.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh

if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || {
        echo "package: no commit to date the package from; set SOURCE_DATE_EPOCH" >&2
        exit 1
    }
    if [[ -n $(git status --porcelain --untracked-files=no) ]]; then
        echo "package: note: the working tree differs from its commit" >&2
    fi
fi
export SOURCE_DATE_EPOCH

build=${ZELMAR_BUILD_DIR:-build/package}
# A fresh cache, so that no option of an earlier configuration slips into the release.
cmake --fresh -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZELMAR_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target Zelmarquintos zelmar >/dev/null
# Without their symbol tables and the debug sections of the static run-time libraries: a third of
# the size.
mkdir -p "$build/release"
x86_64-w64-mingw32-strip -o "$build/release/Zelmarquintos.exe" "$build/app/Zelmarquintos.exe"
x86_64-w64-mingw32-strip -o "$build/release/zelmar.exe" "$build/cli/zelmar.exe"

version=$(sed -n 's/^#define ZELMAR_VERSION_TEXT "\(.*\)"$/\1/p' \
    "$build/generated/zelmarquintos_version.h")
if [[ -z $version ]]; then
    echo "package: no version in $build/generated/zelmarquintos_version.h" >&2
    exit 1
fi
name=Zelmarquintos-$version-win64

mkdir -p dist
rm -f "dist/$name.zip" dist/SHA256SUMS
python3 - dist "$name" "$SOURCE_DATE_EPOCH" \
    "Zelmarquintos.exe=$build/release/Zelmarquintos.exe" "zelmar.exe=$build/release/zelmar.exe" \
    "readme.txt=docs/readme.txt" <<'PY'
import hashlib, sys, time, zipfile

dist, folder, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
files = sorted(arg.split("=", 1) for arg in sys.argv[4:])
# Zip times are local times without a zone; the commit's time is given in UTC. The format
# starts in 1980.
stamp = time.gmtime(max(epoch, 315532800))[:6]

def entry(name, attributes):
    info = zipfile.ZipInfo(name, date_time=stamp)
    info.create_system = 0  # MS-DOS attributes, the same on every machine
    info.external_attr = attributes
    info.compress_type = zipfile.ZIP_DEFLATED
    return info

zip_name = folder + ".zip"
sums = {}
with zipfile.ZipFile(dist + "/" + zip_name, "w") as archive:
    archive.writestr(entry(folder + "/", 0x10), b"")  # 0x10: directory
    for name, source in files:
        with open(source, "rb") as f:
            data = f.read()
        archive.writestr(entry(folder + "/" + name, 0), data, compresslevel=9)
        sums[folder + "/" + name] = hashlib.sha256(data).hexdigest()
with open(dist + "/" + zip_name, "rb") as f:
    sums[zip_name] = hashlib.sha256(f.read()).hexdigest()
# The form of sha256sum, which checks the unpacked exes too when run in dist/.
with open(dist + "/SHA256SUMS", "w", newline="\n") as f:
    for name in (zip_name, folder + "/Zelmarquintos.exe", folder + "/zelmar.exe"):
        f.write(sums[name] + "  " + name + "\n")
PY
echo "dist/$name.zip"
cat dist/SHA256SUMS
