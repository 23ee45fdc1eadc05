#!/usr/bin/env bash
# Installs the Debian packages Tenfold needs to build, test and run. As root it installs what is
# missing; otherwise it prints the exact apt-get line to run and stops.
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++ pkg-config clang-format python3
    libsqlite3-dev nlohmann-json3-dev libtweeny-dev
    libgtest-dev libgmock-dev libbenchmark-dev libmimalloc-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
    fonts-dejavu-core fonts-comfortaa fontconfig
)

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q "${missing[@]}"
