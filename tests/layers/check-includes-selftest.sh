#!/usr/bin/env bash
# The include check must fail on a tree where a floor reaches upward, a plain
# library includes Qt, or vntd includes the client's network layer.
set -euo pipefail
check="$(dirname "$0")/check-includes.py"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/net" "$tree/src/wire" "$tree/src/app" "$tree/src/forms/model/ui" "$tree/server/core"
touch "$tree/src/net/OFrameUser.h" "$tree/src/app/Shell.h" "$tree/src/wire/OFrame.h"
echo '#include "wire/OFrame.h"' >"$tree/src/net/Good.cpp"
python3 "$check" "$tree" >/dev/null || { echo "a clean tree was refused"; exit 1; }
for case in 'src/net/Up.cpp:#include "app/Shell.h"' 'src/wire/Qt.cpp:#include <QString>' \
            'server/core/Net.cpp:#include "net/OFrameUser.h"'; do
  file="${case%%:*}"
  echo "${case#*:}" >"$tree/$file"
  if python3 "$check" "$tree" >/dev/null; then
    echo "not caught: $case"
    exit 1
  fi
  rm "$tree/$file"
done
echo "the include check catches every planted fault"
