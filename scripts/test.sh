#!/usr/bin/env bash
# Sets everything up and runs every test: the debug build, then the same
# suites under AddressSanitizer and UndefinedBehaviorSanitizer.
# Usage: scripts/test.sh [debug|asan]...   (default: debug asan)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh

presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(debug asan)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for preset in "${presets[@]}"; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  # The secret-store tests against a throw-away keyring (they skip under ctest
  # when the desktop offers none).
  if command -v dbus-run-session >/dev/null && command -v gnome-keyring-daemon >/dev/null; then
    tests/keychain/run-with-keyring.sh "build/$preset/tests/test_platform_qt" --gtest_brief=1
  fi
  ctest --preset "$preset"
done
