#!/usr/bin/env bash
# Installs the Debian 12 packages that Velumo needs, when they are missing. Each name is a real
# package (not a name another package only provides), so once they are installed a run
# installs nothing and asks for nothing. With --check it installs nothing: it lists what is
# missing and fails when anything is (the CI's proof that a second run would install nothing).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev
    qt6-serialport-dev qt6-translations-l10n
    # The SVG image and icon plugins that draw the tool-bar pictures.
    libqt6svg6
    qt6-qpa-plugins libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    sqlite3 poppler-utils fonts-liberation xvfb xauth socat
    # What Qt's X11 platform plugin loads, for the journeys on the private X display (Xvfb).
    libx11-xcb1 libxkbcommon-x11-0 libxcb-icccm4 libxcb-image0 libxcb-keysyms1 libxcb-randr0
    libxcb-render-util0 libxcb-shape0 libxcb-xkb1
    # The black-box journeys: a window manager on the private display, real key presses (xdotool),
    # window geometry (x11-utils), pictures of the screen (imagemagick) and an OCR tool that reads
    # the texts in them.
    openbox xdotool x11-utils imagemagick tesseract-ocr tesseract-ocr-eng
    # The test build: clang with its sanitizer and fuzzer runtimes, linked by lld.
    clang libclang-rt-14-dev lld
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
if [ "${1:-}" = "--check" ]; then
    echo "Not installed: ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
