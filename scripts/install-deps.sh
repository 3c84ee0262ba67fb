#!/usr/bin/env bash
# Puts the Debian packages one purpose needs on this machine. Safe to run again: it installs
# only what is missing, and only through apt-get.
#
#   ./scripts/install-deps.sh           what building and running Canvasfall on Linux needs
#                                       (scripts/run-demo.sh)
#   ./scripts/install-deps.sh package   that, and what building the Debian package needs
#   ./scripts/install-deps.sh test      all of that, and what the whole test suite needs: the
#                                       test libraries, the sanitizers, the compositors, the
#                                       Windows build and Wine (scripts/test.sh)
#   ./scripts/install-deps.sh --list [PURPOSE]   print the packages instead of installing them
#
# Each package is named once, in the first purpose that needs it; a later purpose takes in the
# lists before it.
set -euo pipefail

# Building the programs and running them on X11 and Wayland.
run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-image-formats-plugins qt6-wayland libgl-dev
  libx11-dev fonts-dejavu-core
  libfluidsynth-dev timgm6mb-soundfont
  # lrelease compiles the translations the build installs.
  qt6-l10n-tools
  # HEIC, HEIF and AVIF pictures: libheif decodes HEVC (libde265) and AV1 (dav1d) itself.
  libheif-dev
  # The sound server's simple client library: its header (the player loads the library itself).
  libpulse-dev
  # The idle watcher: the X server's idle counter, the Wayland idle protocols, the session bus.
  libxcb1-dev libxcb-sync-dev libsystemd-dev libwayland-dev wayland-protocols plasma-wayland-protocols
)

# The Debian package: dpkg-shlibdeps and file find the libraries it depends on, markdown_py
# makes the user's guide.
package_packages=(
  dpkg-dev file python3-markdown
  # canvasfall-render --video: FFmpeg's libraries; libavcodec59 brings the VP9 and H.264
  # encoders (libvpx, libx264). A build without them (the demo's) has no --video.
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev
)

# The test suite, the format check, the sanitizer and fuzz builds, the real compositors the tests
# start, and the judges of the package.
test_packages=(
  git ccache clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev llvm
  xvfb xauth x11-utils xdotool libxext-dev dbus tzdata imagemagick
  # The encoders that make the HEIC and AVIF pictures the loader's tests read.
  libheif-examples libavif-bin
  # ffprobe and ffmpeg decode the videos of canvasfall-render again.
  ffmpeg
  sway grim wtype xscreensaver weston
  # A real sound server with a null sink for the music's tests and measurements: PipeWire with
  # its PulseAudio service and session manager, and PulseAudio's clients (pactl, parec).
  pipewire pipewire-pulse wireplumber pulseaudio-utils
  desktop-file-utils lintian appstream
  # The settings dialog's accessibility tree as a screen reader reads it.
  at-spi2-core python3-pyatspi
  # Qt's own texts in German and French, which the translation tests look for in the dialogs.
  qt6-translations-l10n
  # A real GNOME session for the run's tests: gnome-shell headless as the Wayland compositor
  # (141 packages, 362 MB with what it pulls in).
  gnome-shell
  # The Windows build: the MinGW-w64 cross compiler with POSIX threads (std::thread and
  # std::mutex need them), GoogleTest's sources to build with it, 64-bit Wine to run what it
  # makes (Xvfb and xdotool above serve its window tests too), NSIS for the installer.
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine wine64 nsis
)

list_only=0
if [ "${1:-}" = --list ]; then
  list_only=1
  shift
fi
purpose=${1:-run}
case "$purpose" in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "install-deps: unknown purpose \"$purpose\" (run, package or test)" >&2
    exit 2
    ;;
esac

if [ "$list_only" = 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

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
