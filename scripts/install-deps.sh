#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing:
# the build's, and the headless browser that shows the web games (with the
# MD5 library their pages use and a font for their canvases).
set -euo pipefail
packages=(build-essential cmake pkg-config clang clang-format libclang-rt-14-dev
          libjsoncpp-dev libsimdjson-dev libminizip-dev zlib1g-dev libssl-dev libcurl4-openssl-dev
          python3 openssl
          googletest libgtest-dev libgmock-dev libbenchmark-dev
          libexpat1-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev fonts-dejavu-core
          chromium-headless-shell node-blueimp-md5)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
