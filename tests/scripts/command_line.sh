#!/usr/bin/env bash
# Every write the user asks for on the command line that fails is an error: one line naming the
# file and a status that is not 0. What can be checked at start is checked before anything runs
# (no data folder made, no window opened); an empty value is refused like any bad one.
# Usage: command_line.sh path/to/kamar
source "$(dirname "$0")/lib/common.bash"
export SDL_VIDEODRIVER=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# case NAME WANT_STATUS WANT_TEXT AT_START ARGS...: the run's status, its one line, and (AT_START
# yes) that it stopped before making the data folder.
case_() {
  local name=$1 want=$2 text=$3 at_start=$4 d="$work/$1" status
  shift 4
  set +e
  "$kamar" --data-dir "$d" --max-seconds 1 "$@" > /dev/null 2> "$work/$name.err"
  status=$?
  set -e
  if [ "$want" = nonzero ]; then [ "$status" -ne 0 ] || fail "$name: exited 0"
  else [ "$status" = "$want" ] || fail "$name: exited $status, not $want"; fi
  grep -v "no sound card" "$work/$name.err" > "$work/$name.lines" || true
  [ "$(wc -l < "$work/$name.lines")" -eq 1 ] || fail "$name: not one line: $(cat "$work/$name.err")"
  expect_in "$work/$name.lines" "$text"
  if [ "$at_start" = yes ]; then [ ! -e "$d" ] || fail "$name: it started before refusing"; fi
  echo "$name: $status, $(cat "$work/$name.lines")"
}

case_ screenshot_no_folder 2 "$work/none/x.png: the folder $work/none does not exist" yes \
  --screenshot "0.5:$work/none/x.png"
case_ screenshot_full_disk nonzero "cannot write the screenshot /dev/full: No space left on device" no \
  --screenshot 0.5:/dev/full
case_ trace_no_folder 2 "cannot write the trace file $work/none/t.jsonl" yes --headless --trace "$work/none/t.jsonl"
case_ trace_full_disk nonzero "cannot write the trace file /dev/full: No space left on device" no \
  --headless --trace /dev/full
case_ mix_no_folder 2 "cannot write the mix $work/none/m.wav: the folder $work/none does not exist" yes \
  --headless --mix "$work/none/m.wav"
case_ empty_scene 2 "--scene wants a value, not an empty one" yes --headless --scene ""
case_ empty_trace 2 "--trace wants a value, not an empty one" yes --headless --trace ""
case_ empty_data_dir 2 "--data-dir wants a value, not an empty one" yes --headless --data-dir ""
case_ unknown_scene 2 'there is no scene "nowhere"' yes --headless --scene nowhere
echo "command line: ok"
