#!/usr/bin/env bash
# Installs what is missing, builds, starts the local game server and runs the
# desktop host against it: the whole start-up, from the library's load to the
# first screen after the loading. The host's documents folder lasts from run
# to run (build/host-data), so a second run starts from the caches the first
# one wrote; --fresh forgets them first.
# Usage: ./run.sh [frames] [--fresh] [--log] [--snapshot FRAME FILE]...   (frames: at most this many, default 1800)
set -euo pipefail
cd "$(dirname "$0")"
fresh=0
host_args=()
for argument in "$@"; do
  case "$argument" in
    --fresh) fresh=1 ;;
    *) host_args+=("$argument") ;;
  esac
done
./scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZBR_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target zbr zbr_host

data="build/host-data"
[ "$fresh" -eq 1 ] && rm -rf "$data"
mkdir -p "$data/files"
# The rooms' icon and machine packs the server hands out (drawn by the script).
python3 tools/server/make_room_packs.py "$data/files"

# The server stops when its standard input closes, that is when this script ends.
coproc SERVER { exec python3 tools/server/game_server.py --port 0 --cert-dir "$data/certs" \
                  --files-dir "$data/files" --stop-on-stdin-eof; }
server_pid=$SERVER_PID
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
read -r -t 60 word port _ ca <&"${SERVER[0]}" || { echo "the local game server did not start" >&2; exit 1; }
[ "$word" = "LISTENING" ] || { echo "the local game server did not start" >&2; exit 1; }
echo "local game server on port $port"

./build/release/tools/zbr_host --server "https://127.0.0.1:$port" --ca "$ca" --data "$data" ${host_args[@]+"${host_args[@]}"}
