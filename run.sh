#!/usr/bin/env bash
# Installs what is missing, builds, starts the local game server and runs the
# desktop host against it: the whole start-up, from the library's load to the
# first screen after the loading. The host's documents folder lasts from run
# to run (build/host-data), so a second run starts from the caches the first
# one wrote; --fresh forgets them first.
# With --daily-bonus the player is one whose daily bonus is due: a first
# start against the same server makes the player, then the server's record
# says the player joined three days ago and is migrated, the game data gets
# the daily bonus sheets, and the second start shows the daily bonus screen
# first; the host plays it to its payout, collects and goes on in the lobby.
# With --tutorial the host, after its rounds and the gift, runs tutorial 0
# from its start popup through its pages to its completion event and
# tutorial 2 to its end popup and reward, tapping through the engine's touch
# entry points; each step prints one line, and waits for the record's regular
# save to take the tutorial's reward to the server. --kill-at-tutorial-reward
# (implies --tutorial) ends the host abruptly right after that reward.
# With --gallery DIR the host writes one PNG of the window into DIR for each
# screen the run passes (loading, lobby, daily bonus when due, slot, bingo
# room, gift center, a popup, the sub-lobby, the map), then of the popups the
# run does not reach (level-up, free coins, the reward popups, the inbox).
# The web games' pages are the local game server's own, shown by the headless
# browser (chromium-headless-shell); --page=stand-in shows the C++ stand-in
# page instead.
# The server keeps the player's record, its request keys and its ledger in
# build/host-data/server-state.json, so that a second run plays on with the
# record the first one left (--fresh forgets it with the rest).
# With --faults FILE the local server gets FILE's scripting rules (a JSON list,
# as the tests script it: tools/server/README.md "Faults") before the run, and
# the host goes on for --settle seconds (default 30) after its play for the
# saves still out, then prints the server's ledger beside the balances.
# With --kill-at FRAME the host ends abruptly at that frame, with no clean
# shutdown; the next ./run.sh without --fresh goes on from the same documents
# folder and the same server record.
# Every run ends with the shown balances beside the server's record.
# Usage: ./run.sh [frames] [--fresh] [--daily-bonus] [--tutorial] [--log] [--page=stand-in] [--snapshot FRAME FILE]...
#                 [--gallery DIR] [--faults FILE] [--settle SECONDS] [--kill-at FRAME]   (frames: at most this many, default 1800)
set -euo pipefail
cd "$(dirname "$0")"
fresh=0
daily_bonus=0
tutorial=0
faults=""
settle=""
host_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --fresh) fresh=1 ;;
    --daily-bonus) daily_bonus=1 ;;
    --tutorial) tutorial=1 ;;
    --faults)
      [ $# -ge 2 ] || { echo "--faults needs a file of scripting rules" >&2; exit 64; }
      faults="$(realpath -e -- "$2")" || { echo "--faults: no file \"$2\"" >&2; exit 64; }
      python3 -c 'import json, sys; rules = json.load(open(sys.argv[1])); sys.exit(0 if isinstance(rules, (list, dict)) else 1)' \
        "$faults" || { echo "--faults: $2 is not a JSON list of scripting rules" >&2; exit 64; }
      shift ;;
    --settle)
      [ $# -ge 2 ] || { echo "--settle needs a number of seconds" >&2; exit 64; }
      settle="$2"; shift ;;
    *) host_args+=("$1") ;;
  esac
  shift
done
if [ -n "$faults" ] && [ -z "$settle" ]; then settle=30; fi
[ -n "$settle" ] && host_args+=(--settle "$settle")
./scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZBR_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target zbr zbr_host

data="build/host-data"
[ "$fresh" -eq 1 ] && rm -rf "$data"
mkdir -p "$data/files"
# The rooms' icon and machine packs the server hands out (drawn by the script).
python3 tools/server/make_room_packs.py "$data/files"

# The server stops when its standard input closes, that is when this script ends.
server_args=(--state-file "$data/server-state.json")
[ -n "$faults" ] && server_args+=(--script "$faults")
coproc SERVER { exec python3 tools/server/game_server.py --port 0 --cert-dir "$data/certs" \
                  --files-dir "$data/files" --stop-on-stdin-eof "${server_args[@]}"; }
server_pid=$SERVER_PID
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
read -r -t 60 word port _ ca <&"${SERVER[0]}" || { echo "the local game server did not start" >&2; exit 1; }
[ "$word" = "LISTENING" ] || { echo "the local game server did not start" >&2; exit 1; }
echo "local game server on port $port"

if [ "$daily_bonus" -eq 1 ]; then
  echo "first start: the player is made (log in $data/first-start.log)"
  ./build/release/tools/zbr_host --server "https://127.0.0.1:$port" --ca "$ca" --data "$data" >"$data/first-start.log" 2>&1 || true
  # The player joined three days ago and is migrated; the game data, fetched
  # again, carries the daily bonus sheets.
  python3 - "$(date +%s)" "$port" "$ca" <<'PY'
import json, ssl, sys, urllib.request
now, port, ca = int(sys.argv[1]), sys.argv[2], sys.argv[3]
with open("tools/server/fixtures/daily_bonus_sheets.json") as handle:
    sheets = json.load(handle)
script = json.dumps([
    {"match": {"kvcall": "User.getData"}, "times": -1,
     "action": {"player_record": {"joiningDate": now - 3 * 86400 - 60, "ismigrated": 1}}},
    {"match": {"kvcall": "GameData.getGameData"}, "times": -1, "action": {"answer_merge": sheets}},
]).encode()
request = urllib.request.Request(f"https://127.0.0.1:{port}/control/script", data=script, method="POST")
urllib.request.urlopen(request, context=ssl.create_default_context(cafile=ca)).read()
PY
  rm -f "$data/documents/game_data_json_file.json"
  echo "second start: the daily bonus is due"
fi
[ "$tutorial" -eq 1 ] && host_args+=(--tutorial)
status=0
./build/release/tools/zbr_host --server "https://127.0.0.1:$port" --ca "$ca" --data "$data" ${host_args[@]+"${host_args[@]}"} || status=$?
# 128 + SIGKILL: the end --kill-at or --kill-at-tutorial-reward asked for.
[ "$status" -eq 137 ] && echo "the host was killed as asked; ./run.sh again without --fresh goes on from $data"
exit "$status"
