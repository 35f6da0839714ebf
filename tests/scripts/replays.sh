#!/usr/bin/env bash
# Recorded input: short replays of paths off the autoplay's way (tests/replays/*.jsonl, each
# checked by tests/scripts/replay_check.py), and whole stories played through the real input
# paths, whose replays give the same trace every time.
# Usage: replays.sh path/to/kamar
source "$(dirname "$0")/lib/common.bash"
here=$(cd "$(dirname "$0")" && pwd)
replays=$here/../replays

# --- each short replay, headless, on a player's store: the defaults of a first start ---
for file in "$replays"/*.jsonl; do
  name=$(basename "$file" .jsonl)
  [[ $name == story_* ]] && continue
  "$kamar" --headless --data-dir "$work/$name" --max-seconds 6 || fail "the first start for $name exited $?"
  "$kamar" --headless --replay "$file" --data-dir "$work/$name" --trace "$work/$name.trace" ||
    fail "the replay $name exited $?"
  $py "$here/replay_check.py" "$name" "$work/$name.trace" || fail "replay $name"
done
# The overlay from the start, with no key pressed.
"$kamar" --headless --replay "$replays/pause_desktop.jsonl" --fps-overlay --data-dir "$work/flag" \
  --trace "$work/flag.trace" || fail "the --fps-overlay replay exited $?"
$py "$here/replay_check.py" fps_overlay_flag "$work/flag.trace" || fail "--fps-overlay"

# --- whole stories: the same trace twice in a row, under --headless (the sanitizer suite, where
# a story takes a minute, plays the desktop one and leaves the rest to the plain suite) ---
stories=(${KAMAR_REPLAY_STORIES:-story_desktop story_handheld})
for name in "${stories[@]}"; do
  for run in 1 2; do
    "$kamar" --headless --replay "$replays/$name.jsonl" --data-dir "$work/$name$run" --trace "$work/$name$run.trace" ||
      fail "the replay $name exited $?"
  done
  cmp -s "$work/${name}1.trace" "$work/${name}2.trace" || fail "two replays of $name gave different traces"
  # It is the whole story: the game, the ending's headline and the menu again.
  expect_in "$work/${name}1.trace" '"name":"scene_game_utama"' '"obj":"Text_game_over"' '"ev":"pose"'
  [[ $(grep -c '"name":"scene_menu_utama"' "$work/${name}1.trace") -ge 2 ]] || fail "$name did not get back to the menu"
done

# (Left to the plain suite when the stories are cut down.)
if [[ -z "${KAMAR_REPLAY_STORIES:-}" ]]; then
  # --- a recording is the run that was recorded: the autoplay through the real input paths,
  # then its replay, give the same trace but for the autoplay's own lines ---
  "$kamar" --headless --autoplay --device handheld --record "$work/rec.jsonl" --data-dir "$work/rec" --seed 5 \
    --trace "$work/rec.trace" || fail "the recorded autoplay exited $?"
  "$kamar" --headless --replay "$work/rec.jsonl" --data-dir "$work/rep" --trace "$work/rep.trace" ||
    fail "its replay exited $?"
  grep -v -e '"value":"autoplay: ' -e '"ev":"quit"' "$work/rec.trace" > "$work/rec.clean"
  cmp -s "$work/rec.clean" "$work/rep.trace" || fail "the replay of a recorded run differs from the run"

  # --- the options turned in the menu (through the first start's warning by its keys, through
  # the settings panel by the mouse), then the desktop story on from the menu as recorded: the
  # story with reduced flashes (and no shake) ---
  for name in flash_warning settings_flashes; do
    { grep -v '"end":true' "$replays/${name}_desktop.jsonl"; tail -n +2 "$replays/story_desktop.jsonl"; } > "$work/$name.story"
    "$kamar" --headless --replay "$work/$name.story" --data-dir "$work/$name-story" --trace "$work/$name-story.trace" ||
      fail "the story after $name exited $?"
    expect_in "$work/$name-story.trace" '"obj":"Text_game_over"'
    $py "$here/replay_check.py" "${name}_story" "$work/$name-story.trace" || fail "the story after $name"
  done
fi

# --- a recording that cannot be read is named with its line ---
printf '%s\n%s\n' '{"kamar_input":1,"device":"desktop"}' '{"t":1.0,"key":"W"}' > "$work/bad.jsonl"
if "$kamar" --headless --replay "$work/bad.jsonl" --data-dir "$work/bad" 2> "$work/bad.err"; then
  fail "a broken recording was replayed"
fi
expect_in "$work/bad.err" "bad.jsonl, line 2"

# --- with --fixed-step in a window too, a replay gives the same trace every time ---
# (The GL driver's own allocations look like leaks to the sanitizer once it has unloaded.)
for run in 1 2; do
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=offscreen \
    "$kamar" --fixed-step --replay "$replays/slider_desktop.jsonl" --data-dir "$work/w$run" --trace "$work/w$run.trace" ||
    fail "the window replay exited $?"
  # All but the wall-clock figure of the start-up log line.
  grep -v '"value":"first frame shown ' "$work/w$run.trace" > "$work/w$run.clean"
done
cmp -s "$work/w1.clean" "$work/w2.clean" || fail "two window replays gave different traces"
$py "$here/replay_check.py" slider_desktop "$work/w1.trace" || fail "the window replay"
echo ok
