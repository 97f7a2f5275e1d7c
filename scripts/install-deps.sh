#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, test and run.
# Idempotent: only what is missing is installed, and apt-get runs only then.
# --bench adds what only the benchmarks run: GNOME Mahjongg, the peer of the start-up benchmark.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config mold
  libsdl2-dev libfreetype-dev libfontconfig-dev fontconfig fonts-dejavu-core
  libpng-dev libjpeg-dev zlib1g-dev libtinyxml-dev
  libvorbis-dev libogg-dev libopenjp2-7-dev
  googletest libgtest-dev libbenchmark-dev libpixman-1-dev
  xvfb xauth xfonts-base libx11-dev libxtst-dev libxdamage-dev vorbis-tools
  librsvg2-bin sox fonts-arphic-ukai procps
)
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(gnome-mahjongg)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run: sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
