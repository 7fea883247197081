#!/bin/sh
# Runs the secret-store tests against a private, unlocked keyring in a
# throw-away D-Bus session, so they do not skip and touch no real keyring.
# Usage: tests/keychain/run-with-keyring.sh <build dir>/tests/test_platform_qt [gtest args]
set -eu
test_binary=$(readlink -f "${1:?path to test_platform_qt}")
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
    dbus-run-session -- sh -c '
        printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null
        exec "$0" --gtest_filter="KeychainSecretStore*" "$@"
    ' "$test_binary" "$@"
