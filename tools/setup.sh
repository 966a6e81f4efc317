#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, then builds.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev libssl-dev
          libboost-dev libmimalloc-dev libpq-dev libsodium-dev libzip-dev nlohmann-json3-dev libcurl4-openssl-dev postgresql-15 clang nodejs chromium
          libgtk-3-dev libwebkit2gtk-4.1-dev libbrotli-dev webkit2gtk-driver xvfb xauth dbus stockfish)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The desktop program compiles the built client into itself, so the client comes first.
(cd client && npm ci --no-audit --no-fund --loglevel=error && npm run build --silent)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
