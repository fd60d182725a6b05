# Shared by scripts/run and scripts/test: installs what the build needs from
# Debian's packages, then configures and builds into ./build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${QUILLON_BUILD_DIR:-$ROOT/build}"

need_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then return 0; fi
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "These Debian packages are missing. Install them, then run this command again:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

# Catalogues: lupdate and lrelease with their CMake package, and Qt's own
# catalogues, loaded beside the program's.
# Speak: Qt's speech module (its CMake package needs qt6-declarative-dev's
# QmlIntegration header) and an engine; flite has English voices.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libsqlite3-dev libuchardet-dev libgl-dev fonts-dejavu-core
                qt6-speech-dev qt6-declarative-dev qt6-speech-flite-plugin
                qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)
# The tests also build the Debian package (cpack needs dpkg-shlibdeps and file)
# and check the desktop files and the package (lintian); tst_wm runs windows
# under a real window manager (Xvfb, openbox).
TEST_PACKAGES=(dpkg-dev file appstream desktop-file-utils shared-mime-info lintian xvfb openbox)

configure_and_build() {
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD" --parallel "$(nproc)"
}
