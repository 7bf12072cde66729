#!/bin/sh
# full_disk.sh mount|unmount <dir>: a file system of 512 KiB at <dir> for the full-disk batch
# test, as a fixture of ctest. Where mounting is not allowed (not root, no tmpfs) nothing is
# mounted and the test skips itself; either way this succeeds.
set -u
dir=$2
case $1 in
    mount)
        mkdir -p "$dir"
        if ! mountpoint -q "$dir"; then
            mount -t tmpfs -o size=512k,mode=0777 zelmar-full-disk "$dir" 2>/dev/null ||
                echo "full_disk: cannot mount a small file system at $dir; the test will skip"
        fi
        ;;
    unmount)
        if mountpoint -q "$dir"; then
            umount -l "$dir" || echo "full_disk: cannot unmount $dir"
        fi
        ;;
esac
exit 0
