#!/usr/bin/env bash
# Installs the Debian packages VNT needs to build, test and run. Idempotent:
# quiet and quick when everything is present already.
set -euo pipefail

packages=(
  cmake ninja-build clang-14 libclang-rt-14-dev lld-14 clang-format-14 pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins qt6-translations-l10n
  libgraphicsmagick++1-dev qtkeychain-qt6-dev libsqlite3-dev sqlite3 libssl-dev
  libglib2.0-dev libgtest-dev libgmock-dev libbenchmark-dev
  python3-olefile libgsf-bin libgsf-1-dev
  dbus gnome-keyring
  dpkg-dev file appstream
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "bootstrap: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
