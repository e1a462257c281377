#!/usr/bin/env bash
# Installs every Debian package that building, running and testing `label` needs.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  # tool chain
  build-essential cmake ninja-build pkg-config git
  # format check (scripts/check-format, scripts/format)
  clang-format
  # the sanitizer build and the fuzz targets (scripts/test-sanitizers, scripts/fuzz)
  clang-14 libfuzzer-14-dev libclang-rt-14-dev
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins
  libqt6svg6 libqt6svgwidgets6 libgl-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth
  # scripts/measure-startup: the window poller (Xlib) and xdpyinfo
  libx11-dev x11-utils
  # print tests read back the PDF they write (pdftotext, pdftoppm)
  poppler-utils
  # scripts/mutate-sources (mutants of data-source files for the readers' child process)
  python3
  # data sources
  mdbtools libmdb3 libmdbsql3 mdbtools-dev libgsf-1-dev libzip-dev libsqlite3-dev
  # pictures
  libwmf-dev libgif-dev
  # spelling
  libhunspell-dev hunspell-en-us hunspell-en-gb hunspell-de-de hunspell-fr hunspell-es
  # desktop integration: the tests validate the menu entry and build a MIME database
  desktop-file-utils shared-mime-info
  # secrets
  libsodium-dev
  # zlib: the level of the PDF writer's deflate (src/platform/DeflateLevel.h)
  zlib1g-dev
  # barcodes: zint encodes every symbology but QR codes (the program encodes those itself);
  # the tests compare those with libqrencode's, read them back with ZXing-cpp, and zbarimg
  # reads a printed page's QR codes as a second, independent reader
  libqrencode-dev libzint-dev libzxing-dev zbar-tools
  # label and card products read at run time as extra stock (src/setup/StockLibrary.h)
  glabels-data
  # fonts: without them Qt draws empty boxes
  fonts-liberation fonts-liberation2 fonts-dejavu-core fontconfig
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
