#!/usr/bin/env bash
# Installs what building and testing need on Debian, only what is missing. Runs apt-get as root.
set -euo pipefail

packages=(cmake g++ make libgtest-dev nlohmann-json3-dev libbenchmark-dev pwgen clang python3
          libclang-rt-dev
          g++-mingw-w64-x86-64 wine64 wine xvfb fonts-ipafont-gothic fonts-wine locales
          imagemagick x11-utils xserver-xephyr git gdb man-db groff-base)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo_cmd=()
    [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Code page 932 for Wine's ANSI functions comes from the Japanese locale.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
    sudo_cmd=()
    [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    "${sudo_cmd[@]}" locale-gen >/dev/null
fi
