#!/usr/bin/env bash
# Sets up, builds and starts the client against a local vntd with demo data.
# Without a display the client runs its offscreen tour and prints the paths
# of the screenshots it wrote (demo/screenshots/).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/bootstrap.sh
cmake --preset debug >/dev/null
cmake --build --preset debug

demo="$root/demo"
client="$demo/client"
windows="$demo/windows"
mkdir -p "$client" "$windows" "$demo/vntd"

# The client directory from the installed template; what is there already stays.
if [ -d "$root/data/client" ]; then
  cp -rn "$root/data/client/." "$client/"
  find "$client" -name .keep -type f -delete
fi

# Ports of the local hosts; the environment may move them off ports in use.
address_port="${VNT_DEMO_ADDRESS_PORT:-17780}"
certification_port="${VNT_DEMO_CERTIFICATION_PORT:-17890}"
data_port="${VNT_DEMO_DATA_PORT:-17900}"


# Only the keys that point the client at the local hosts are set; everything
# else the user changes in the client stays as it is.
ini="$windows/VNT.INI"
set_key() { # section key value
  local section="$1" key="$2" value="$3"
  [ -f "$ini" ] || : >"$ini"
  python3 - "$ini" "$section" "$key" "$value" <<'PY'
import sys
path, section, key, value = sys.argv[1:]
lines = open(path, encoding="latin-1").read().splitlines()
out, current, done, seen = [], None, False, False
for line in lines:
    stripped = line.strip()
    if stripped.startswith("[") and stripped.endswith("]"):
        if current is not None and current.lower() == section.lower() and not done:
            out.append(f"{key}={value}")
            done = True
        current = stripped[1:-1]
        seen = seen or current.lower() == section.lower()
    elif current is not None and current.lower() == section.lower() and "=" in line \
            and line.split("=", 1)[0].strip().lower() == key.lower():
        if not done:
            out.append(f"{key}={value}")
            done = True
        continue
    out.append(line)
if not done:
    if not seen:
        out.append(f"[{section}]")
    out.append(f"{key}={value}")
open(path, "w", encoding="latin-1").write("\n".join(out) + "\n")
PY
}
set_key System TcpipAddr 127.0.0.1
set_key System AddressPort "$address_port"
set_key System CertificationPort "$certification_port"
set_key System UseRAS 1
set_key User Username demo
# The client's own viewers for the formats it shows itself, as an
# installation starts; a user's later choice is kept.
if ! grep -qi '^\[Viewers\]' "$ini"; then
  for format in Gif Tiff Text BMP PCX JPEG; do set_key Viewers "$format" Internal; done
fi

vntd="$root/build/debug/bin/vntd"
vntd_pid=""
stop_vntd() {
  if [ -n "$vntd_pid" ]; then
    kill "$vntd_pid" 2>/dev/null || true
    wait "$vntd_pid" 2>/dev/null || true
    vntd_pid=""
  fi
}
trap stop_vntd EXIT
trap 'exit 130' INT TERM

if [ ! -x "$vntd" ]; then
  echo "run: $vntd is not built" >&2
  exit 1
fi
# The demo subscriber (demo / varneta) is seeded when the store is created.
banner="$demo/vntd/banner.txt"
: >"$banner"
"$vntd" --data "$demo/vntd" --host 127.0.0.1 --announce 127.0.0.1 \
  --address-port "$address_port" --cert-port "$certification_port" --data-port "$data_port" >"$banner" &
vntd_pid=$!
# vntd prints its ports once it listens; give it ten seconds.
for _ in $(seq 100); do
  if grep -q '^vntd: address' "$banner"; then break; fi
  if ! kill -0 "$vntd_pid" 2>/dev/null; then
    wait "$vntd_pid" 2>/dev/null || true
    vntd_pid=""
    echo "run: vntd did not start (ports $address_port, $certification_port, $data_port in use?)" >&2
    exit 1
  fi
  sleep 0.1
done
if ! grep -q '^vntd: address' "$banner"; then
  echo "run: vntd did not report its ports" >&2
  exit 1
fi
cat "$banner"

program=("$root/build/debug/bin/vnt")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  program=("$root/build/debug/bin/vnt-tour" "$demo/screenshots")
  # The tour signs in as the demo subscriber.
  export VNT_TOUR_PASSWORD="${VNT_TOUR_PASSWORD:-varneta}"
fi

cd "$client"
status=0
VNT_WINDOWS_DIR="$windows" "${program[@]}" || status=$?
exit "$status"
