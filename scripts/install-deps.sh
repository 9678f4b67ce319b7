#!/bin/bash
# Installs what building and testing need on Debian: the MinGW-w64 cross
# compiler, CMake and Ninja, GoogleTest's sources, Wine with its own fonts
# (the title bar buttons' glyphs), a virtual display with Japanese fonts, and
# the locales the tests switch code pages with, and FUSE with its library
# for the tests' slow disk where no cgroup controller limits reads.
set -euo pipefail

packages=(
    g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 cmake ninja-build googletest
    wine64 fonts-wine xvfb x11-apps imagemagick fonts-ipafont-gothic xdotool locales
    clang libclang-rt-14-dev python3 zip unzip
    gcc libc6-dev pkg-config fuse3 libfuse3-dev
)
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine takes the ANSI code page from the locale: ja_JP.UTF-8 gives 932
# (Shift-JIS), en_US.UTF-8 gives 1252.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP.utf8$' || ! locale -a 2>/dev/null | grep -qi '^en_US.utf8$'; then
    $sudo sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/; s/^# *\(en_US.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    grep -q '^en_US.UTF-8 UTF-8' /etc/locale.gen || echo 'en_US.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
fi
