#!/usr/bin/env bash
# Puts the Debian packages that the build, the tests and the program need on this
# machine. Safe to run again: it installs only what is missing, and only through apt-get.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-image-formats-plugins libgl-dev libx11-dev fonts-dejavu-core
  libfluidsynth-dev timgm6mb-soundfont
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format xvfb xauth x11-utils desktop-file-utils
  clang libclang-rt-14-dev llvm
  qt6-wayland sway grim wtype xdotool dbus libxext-dev libxcb1-dev libxcb-sync-dev libsystemd-dev libwayland-dev wayland-protocols plasma-wayland-protocols
  dpkg-dev file lintian python3-markdown tzdata imagemagick
  # A real GNOME session for the run's tests: gnome-shell headless as the Wayland compositor
  # (141 packages, 362 MB with what it pulls in).
  gnome-shell
  # The Windows build: the MinGW-w64 cross compiler with POSIX threads (std::thread and
  # std::mutex need them), GoogleTest's sources to build with it, 64-bit Wine to run what it
  # makes (Xvfb and xdotool above serve its window tests too), NSIS for the installer.
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine wine64 nsis ccache
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
