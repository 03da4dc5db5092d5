#!/usr/bin/env bash
# Installs what building and testing Velmar needs on Debian 12, when it is missing.
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          libcsv-dev nlohmann-json3-dev chromium chromium-driver python3-selenium python3-pil poppler-utils
          fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-noto-core locales xvfb xauth clang libclang-rt-14-dev
          libosmium2-dev libprotozero-dev libexpat1-dev zlib1g-dev libbz2-dev)
missing=()
# The manual pages, the Debian package and the checks of the desktop files.
packages+=(scdoc desktop-file-utils appstream shared-mime-info xdg-utils dpkg-dev man-db)
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A comma-decimal locale, so the tests can show that numbers are read and printed the same in every locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  if [ -f /etc/locale.gen ]; then
    $sudo sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    $sudo locale-gen >/dev/null || echo "setup: could not generate de_DE.UTF-8; the locale test will be skipped"
  fi
fi
