#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and
# builds into build/ (or $TOLVANE_BUILD_DIR): the targets given as arguments, or everything.
# Quiet when everything is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-multimedia-dev qt6-image-formats-plugins
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri libpugixml-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # Sound goes to the sound server through its client library; the tests play to a private
  # PulseAudio server and record it with its tools.
  libpulse-dev pulseaudio pulseaudio-utils
  fonts-dejavu-core fonts-liberation2
  googletest libgtest-dev libbenchmark-dev
  # Speech: the CMake package of Qt's text-to-speech needs the QML development files.
  qt6-speech-dev qt6-speech-flite-plugin qt6-declarative-dev
  xvfb xauth openbox desktop-file-utils shared-mime-info
  # The whole-game test drives the real program from outside (XTest) and photographs its display.
  xdotool imagemagick
  # Where a window stands and what the window manager was told of it (xwininfo, xprop).
  x11-utils
  # The program tells the window manager how its windows stack; the tests send the desktop's
  # close requests to the program's windows themselves; the start-up benchmark reads the screen
  # through X's shared-memory extension.
  libx11-dev libxext-dev
)
# Packages a caller needs besides (scripts/fuzz.sh: clang with its libFuzzer).
# shellcheck disable=SC2206
packages+=(${TOLVANE_EXTRA_PACKAGES:-})

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

build=${TOLVANE_BUILD_DIR:-build}
# ccache reads paths inside the checkout as relative ones, so that a clone in another folder
# reuses what a build of another clone compiled.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
if [ ! -f "$build/build.ninja" ]; then
  # Where ccache is installed, a build folder made afresh reuses what earlier builds compiled.
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${TOLVANE_BUILD_TYPE:-RelWithDebInfo}" \
    "${launcher[@]}" ${TOLVANE_CMAKE_ARGS:-} >/dev/null
fi
# The targets named on the command line (all of them when none is): the progress lines are left
# out, the compiler's messages are not, and a failed build ends this script with its status.
targets=()
for target in "$@"; do targets+=(--target "$target"); done
if ! cmake --build "$build" "${targets[@]}" -- -j"${TOLVANE_JOBS:-$(nproc)}" | { grep -v '^\[' || true; }; then
  echo "The build failed: see the messages above." >&2
  exit 1
fi
