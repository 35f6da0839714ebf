#!/usr/bin/env bash
# Ends the game with SIGTERM, SIGINT and SIGHUP, headless and in a window: each time it ends in
# order (the trace's last line is `quit`, the store is closed: its log folded back and gone),
# with status 0 for TERM and INT and 129 for a hang-up. Two signals at once end it at once.
# Usage: signals.sh path/to/kamar
source "$(dirname "$0")/lib/common.bash"
# Under the sanitizers: the GL driver's own allocations show up as leaks from a module it has
# unloaded by then, with no name to suppress them by. Leaks are checked on the headless runs.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# stop NAME MODE SIGNALS WANT_STATUS: start the game, wait for the menu, send the signals.
stop() {
  local name=$1 mode=$2 signals=$3 want=$4 d="$work/$1" t="$work/$1.jsonl"
  local args=(--data-dir "$d" --trace "$t")
  [ "$mode" = headless ] && args+=(--headless --fps 60) || args+=(--window 640x360)
  SDL_VIDEODRIVER=offscreen "$kamar" "${args[@]}" 2> "$work/$name.err" &
  local pid=$! status
  for _ in $(seq 1 300); do
    grep -q '"name":"scene_menu_utama"' "$t" 2>/dev/null && break
    sleep 0.05
  done
  grep -q '"name":"scene_menu_utama"' "$t" || fail "$name: the menu never came"
  # shellcheck disable=SC2086
  for sig in $signals; do kill -s "$sig" $pid; done
  set +e
  wait $pid
  status=$?
  set -e
  [[ "$status" =~ ^($want)$ ]] || fail "$name: exited $status, not $want: $(cat "$work/$name.err")"
  if [[ "$signals" != *CONT* ]]; then
    tail -n 1 "$t" | grep -q '"ev":"quit"' || fail "$name: the trace does not end with quit: $(tail -n 1 "$t")"
    [ ! -e "$d/kamar.sqlite-wal" ] || fail "$name: the store was not closed (its log is still there)"
  fi
  echo "$name: $status"
}

for mode in headless window; do
  stop "${mode}_term" $mode TERM 0
  stop "${mode}_int" $mode INT 0
  stop "${mode}_hup" $mode HUP 129
done
# The second signal does not wait for the first to be dealt with. Sent while the game is stopped,
# both arrive before it can end in order (two of one kind would merge into one); whichever
# the game takes second ends it at once, 128 + its number.
stop twice headless "STOP INT TERM CONT" "130|143"
echo "signals: ok"
