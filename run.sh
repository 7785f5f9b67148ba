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
# Two runs never share the data folder: a run holds build/host-data.lock
# (beside the folder, so --fresh does not remove it) from before the build to
# its end, and a second run says who holds it and stops (exit 75). A mistake in
# the options is told before anything is installed or built (exit 64).
# Usage (./run.sh --help says what each option does):
#   ./run.sh [frames] [--fresh] [--daily-bonus] [--tutorial] [--kill-at-tutorial-reward] [--no-play]
#            [--log] [--show-demo] [--page=browser|stand-in] [--snapshot FRAME FILE]... [--gallery DIR]
#            [--faults FILE] [--settle SECONDS] [--kill-at FRAME]
# frames: the start-up's limit, at most this many until the first screen is up
# and the trip to the background after it is done (default 1800); the play
# after it runs frames of its own, so a whole run draws more.
set -euo pipefail
cd "$(dirname "$0")"
data="build/host-data"

usage() {
  cat <<'TEXT'
usage: ./run.sh [frames] [--fresh] [--daily-bonus] [--tutorial] [--kill-at-tutorial-reward] [--no-play]
                [--log] [--show-demo] [--page=browser|stand-in] [--snapshot FRAME FILE]... [--gallery DIR]
                [--faults FILE] [--settle SECONDS] [--kill-at FRAME]
       ./run.sh --help
TEXT
}

help_text() {
  usage
  cat <<'TEXT'
Installs what is missing, builds, starts the local game server and runs the
desktop host against it; the data folder build/host-data lasts from run to run.
Files and folders are taken from the repository's folder.
  frames                     the start-up's limit: at most this many frames until the first
                             screen is up and the trip to the background after it is done
                             (default 1800); the play after it runs frames of its own
  --fresh                    forget the data folder first (caches, documents, the server's record)
  --daily-bonus              a player whose daily bonus is due: a first start makes the player,
                             the second shows the daily bonus, plays it and collects
  --tutorial                 after the play, run tutorial 0 and tutorial 2 to their rewards
  --kill-at-tutorial-reward  end the host abruptly right after tutorial 2's reward (implies --tutorial)
  --no-play                  no scripted play after the start-up (a restart that only settles)
  --log                      print the whole log at the end
  --show-demo                at the end, show a screen and a popup built from the test fixtures
  --page=browser|stand-in    who shows the web games: the headless browser with the server's
                             pages (the default) or the C++ stand-in page
  --snapshot FRAME FILE      write the window at FRAME to FILE, a ".png" in a folder that
                             exists; may be given more than once
  --gallery DIR              write one PNG of the window into DIR for each screen the run passes
  --faults FILE              script the local server with FILE's rules (a JSON list), and
                             settle 30 seconds unless --settle says otherwise
  --settle SECONDS           after the play, go on at most this long for the saves still out,
                             then print the server's ledger
  --kill-at FRAME            end the host abruptly at FRAME; the next run without --fresh goes on
  -h, --help                 this text
Exit status: the host's (0 when the run played through), 64 for a mistake in
the options, 75 when another run is using the data folder.
TEXT
}

# One line naming the mistake, then the usage: before anything is installed or built.
mistake() {
  echo "./run.sh: $1" >&2
  usage >&2
  echo "(./run.sh --help says what each option does)" >&2
  exit 64
}

# A frame number or count as the host reads it: digits only, within its long.
is_count() { [[ $1 =~ ^[0-9]+$ ]] && [ ${#1} -le 18 ]; }

# The gallery's folder as the host opens it: there, or one it can make.
gallery_folder_ok() {
  local folder=$1
  while [ ! -e "$folder" ] && [ ! -L "$folder" ]; do folder=$(dirname -- "$folder"); done
  [ -d "$folder" ] && { [ "$folder" = "$1" ] || [ -w "$folder" ]; }
}

# The scripting rules the local server takes: a JSON list (or one rule).
faults_readable() {
  python3 -c 'import json, sys; rules = json.load(open(sys.argv[1])); sys.exit(0 if isinstance(rules, (list, dict)) else 1)' \
    "$1" 2>/dev/null
}

fresh=0
daily_bonus=0
tutorial=0
faults=""
faults_given=""
settle=""
frames=""
host_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) help_text; exit 0 ;;
    --fresh) fresh=1 ;;
    --daily-bonus) daily_bonus=1 ;;
    --tutorial) tutorial=1 ;;
    --kill-at-tutorial-reward | --no-play | --log | --show-demo | --page=browser | --page=stand-in)
      host_args+=("$1") ;;
    --page) mistake "--page needs its value with \"=\": --page=browser or --page=stand-in" ;;
    --page=*) mistake "--page: no page \"${1#--page=}\" (browser or stand-in)" ;;
    --snapshot)
      [ $# -ge 2 ] || mistake "--snapshot needs a frame number and a file"
      is_count "$2" || mistake "--snapshot needs a frame number, not \"$2\""
      [ $# -ge 3 ] || mistake "--snapshot needs a file after its frame number"
      [[ $3 == ?*.png ]] || mistake "--snapshot: the snapshot's file name must end in \".png\": $3"
      if [[ $3 == */* ]]; then
        [ -d "${3%/*}/" ] || mistake "--snapshot: no folder ${3%/*} for the snapshot $3"
      fi
      host_args+=(--snapshot "$2" "$3")
      shift 2 ;;
    --gallery)
      [ $# -ge 2 ] && [ -n "$2" ] && [[ $2 != -* ]] || mistake "--gallery needs a folder"
      gallery_folder_ok "$2" || mistake "--gallery: the gallery's folder $2 cannot be made"
      host_args+=(--gallery "$2")
      shift ;;
    --faults)
      [ $# -ge 2 ] && [ -n "$2" ] && [[ $2 != -* ]] || mistake "--faults needs a file of scripting rules"
      faults="$(realpath -e -- "$2" 2>/dev/null)" && [ -f "$faults" ] || mistake "--faults: no file \"$2\""
      faults_given="$2"
      shift ;;
    --settle)
      [ $# -ge 2 ] || mistake "--settle needs a number of seconds"
      [[ $2 =~ ^([0-9]+([.][0-9]*)?|[.][0-9]+)$ ]] || mistake "--settle needs a number of seconds, not \"$2\""
      settle="$2"
      shift ;;
    --kill-at)
      [ $# -ge 2 ] || mistake "--kill-at needs a frame number"
      is_count "$2" || mistake "--kill-at needs a frame number, not \"$2\""
      host_args+=(--kill-at "$2")
      shift ;;
    -*) mistake "unknown option \"$1\"" ;;
    *)
      is_count "$1" || mistake "the frames must be a number, not \"$1\""
      [ -z "$frames" ] || mistake "the frames given twice: \"$frames\" and \"$1\""
      frames="$1"
      host_args+=("$1") ;;
  esac
  shift
done
# Without python3 (a fresh machine) this check waits for the installation below.
if [ -n "$faults" ] && command -v python3 >/dev/null; then
  faults_readable "$faults" || mistake "--faults: $faults_given is not a JSON list of scripting rules"
fi
if [ -n "$faults" ] && [ -z "$settle" ]; then settle=30; fi
[ -n "$settle" ] && host_args+=(--settle "$settle")

# The data folder is this run's alone. The lock is the kernel's (it ends with
# the process however it ends); the pid in the file is only for the message.
# The host holds the folder's own host.lock as well, so a host started by
# hand on it counts too. Children do not inherit the lock: one that outlived
# the run (a service the installation started) would hold it for good.
busy() {
  local pid
  pid="$(tr -cd 0-9 <"$1" 2>/dev/null || true)"
  echo "./run.sh: another run (process ${pid:-unknown}) is using the data folder $data; wait for it to end" >&2
  exit 75
}
host_free() { [ ! -e "$data/host.lock" ] || flock -n "$data/host.lock" true; }
mkdir -p "$(dirname "$data")"
exec {run_lock}>>"$data.lock"
flock -n "$run_lock" || busy "$data.lock"
echo "$$" >"$data.lock"
host_free || busy "$data/host.lock"

./scripts/install-deps.sh {run_lock}>&-
if [ -n "$faults" ]; then
  faults_readable "$faults" || mistake "--faults: $faults_given is not a JSON list of scripting rules"
fi
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZBR_TESTS=OFF {run_lock}>&- >/dev/null
cmake --build build/release -j"$(nproc)" --target zbr zbr_host {run_lock}>&-

# A host started by hand on the folder during the build.
host_free || busy "$data/host.lock"
[ "$fresh" -eq 1 ] && rm -rf "$data"
mkdir -p "$data/files"
# The rooms' icon and machine packs the server hands out (drawn by the script).
python3 tools/server/make_room_packs.py "$data/files"

# The server stops when its standard input closes, that is when this script ends.
server_args=(--state-file "$data/server-state.json")
[ -n "$faults" ] && server_args+=(--script "$faults")
coproc SERVER { exec {run_lock}>&-; exec python3 tools/server/game_server.py --port 0 --cert-dir "$data/certs" \
                  --files-dir "$data/files" --stop-on-stdin-eof "${server_args[@]}"; }
server_pid=$SERVER_PID
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
read -r -t 60 word port _ ca <&"${SERVER[0]}" || { echo "the local game server did not start" >&2; exit 1; }
[ "$word" = "LISTENING" ] || { echo "the local game server did not start" >&2; exit 1; }
echo "local game server on port $port"

if [ "$daily_bonus" -eq 1 ]; then
  echo "first start: the player is made (log in $data/first-start.log)"
  ./build/release/tools/zbr_host --server "https://127.0.0.1:$port" --ca "$ca" --data "$data" \
    >"$data/first-start.log" 2>&1 {run_lock}>&- || true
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
./build/release/tools/zbr_host --server "https://127.0.0.1:$port" --ca "$ca" --data "$data" \
  ${host_args[@]+"${host_args[@]}"} {run_lock}>&- || status=$?
# 128 + SIGKILL: the end --kill-at or --kill-at-tutorial-reward asked for.
[ "$status" -eq 137 ] && echo "the host was killed as asked; ./run.sh again without --fresh goes on from $data"
exit "$status"
