#!/usr/bin/env bash
# Starts the game with one asset broken at a time (a copy of the program with its own assets/
# folder beside it, which it reads before the shipped one). Each time: one line on stderr that
# names the file, and the game goes on wherever it can: a text file that is wrong stops it at
# start, before the splash; a picture shows a checkerboard; a broken font stops it at start; a
# broken ending video leaves the story to go on to the closing messages.
# Usage: broken_assets.sh path/to/kamar
source "$(dirname "$0")/lib/common.bash"
export SDL_VIDEODRIVER=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
src=$(cd "$(dirname "$0")/../../assets" && pwd)

# setup NAME: a copy of the program (and its video module) in $work/NAME/, assets beside it;
# the shipped ones where an installed game has them, one folder up in share/kamar/assets.
setup() {
  local b="$work/$1"
  mkdir -p "$b/assets/text" "$b/assets/textures" "$b/assets/fonts" "$b/assets/video" "$work/share/kamar"
  ln -sfn "$src" "$work/share/kamar/assets"
  cp "$kamar" "$b/kamar"
  cp "$(dirname "$kamar")"/libkamar_video.so "$b/" 2>/dev/null || true
}

# run NAME WANT_STATUS ARGS...: runs the copy; its status must be WANT_STATUS.
run() {
  local name=$1 want=$2 b="$work/$1" status
  shift 2
  set +e
  "$b/kamar" --data-dir "$b/d" --trace "$b/t.jsonl" "$@" > /dev/null 2> "$b/err"
  status=$?
  set -e
  grep -v "no sound card" "$b/err" > "$b/lines" || true
  [ "$status" = "$want" ] || fail "$name: exited $status, not $want: $(cat "$b/err")"
}

# one_line NAME TEXT...: stderr said exactly one line, holding every TEXT.
one_line() {
  local name=$1
  shift
  [ "$(wc -l < "$work/$name/lines")" -eq 1 ] || fail "$name: not one line: $(cat "$work/$name/err")"
  expect_in "$work/$name/lines" "$@"
  echo "$name: $(cat "$work/$name/lines")"
}

# --- text files: checked at start, before the splash, with the file and the line ---
text_case() {  # NAME FILE CONTENT-COMMAND WANT-TEXT...
  local name=$1 file=$2 make=$3
  shift 3
  setup "$name"
  f="$work/$name/assets/text/$file" bash -c "$make"
  run "$name" 3 --headless --max-seconds 1
  one_line "$name" "assets/text/$file" "$@"
  [ ! -e "$work/$name/d" ] || fail "$name: the game started before the texts were checked"
  [ ! -s "$work/$name/t.jsonl" ] || fail "$name: the trace has events: the splash started"
}
text_case empty_dialog dialog.txt ': > "$f"' "[dialog 0 row 0] is missing"
text_case empty_menu main_menu.txt ': > "$f"' "has no [Text_tombol_new_game]"
text_case empty_comments comments.txt ': > "$f"' "there is no section [comment boneka_beruang]"
text_case interface_without_pause interface.txt "sed '/^\\[Text_pause\\]/,/^\$/d' '$src/text/interface.txt' > \"\$f\"" \
  "there is no section [Text_pause]"
text_case nan_timing dialog.txt "sed '0,/^timing:.*/s//timing: nan \\/ 0.5/' '$src/text/dialog.txt' > \"\$f\"" \
  "dialog.txt:" 'timing is written'
text_case huge_timing dialog.txt "sed '0,/^timing:.*/s//timing: 0.035 \\/ 1e30/' '$src/text/dialog.txt' > \"\$f\"" \
  'timing is written'
text_case store_notice_no_reason store.txt "grep -v '{reason}' '$src/text/store.txt' > \"\$f\"" \
  "[store_notice]"
# A byte-order mark at the start of each file, as Windows Notepad writes it: the game plays.
setup bom
for t in "$src"/text/*.txt; do printf '\xEF\xBB\xBF' | cat - "$t" > "$work/bom/assets/text/$(basename "$t")"; done
run bom 0 --headless --autoplay
[ ! -s "$work/bom/lines" ] || fail "bom: $(cat "$work/bom/err")"
grep -q '"key":"sudah_tamat","value":1' "$work/bom/t.jsonl" || fail "bom: the story was not played to its end"
echo "bom: the story played to its end"

# --- a broken picture: a warning naming it, once, and a checkerboard on screen ---
setup picture
echo "not a picture" > "$work/picture/assets/textures/boneka_beruang.png"
head -c 300 "$src/textures/boneka_kelinci.png" > "$work/picture/assets/textures/boneka_kelinci.png"
run picture 0 --fixed-step --flash-warning off --max-seconds 7 --screenshot "6.5:$work/picture/menu.png"
[ "$(wc -l < "$work/picture/lines")" -eq 2 ] || fail "picture: not one line each: $(cat "$work/picture/err")"
expect_in "$work/picture/lines" "picture assets/textures/boneka_beruang.png:" \
  "picture assets/textures/boneka_kelinci.png:" "showing a checkerboard in its place"
$py - "$work/picture/menu.png" <<'PY' || fail "picture: no checkerboard on the menu"
import sys
import numpy as np
from PIL import Image
px = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
magenta = (px[..., 0] > 110) & (px[..., 1] < 50) & (px[..., 2] > 50) & (px[..., 0] - px[..., 1] > 80)
assert magenta.sum() > 200, f"{magenta.sum()} magenta pixels"
print(f"picture: {magenta.sum()} checkerboard pixels on the menu")
PY

# --- a broken font: a clear stop at start ---
setup font
echo "not a font" > "$work/font/assets/fonts/DejaVuSans.ttf"
run font 1 --max-seconds 2
one_line font "assets/fonts/DejaVuSans.ttf"

# --- a broken ending video: the story goes on to the closing messages (a whole story in a
# small window: about 40 s here, left out of the sanitizer suite) ---
if [ "${KAMAR_LONG_WINDOW_RUNS:-}" != skip ]; then
  setup video
  head -c 5000 "$src/video/videoPlayer.webm" > "$work/video/assets/video/videoPlayer.webm"
  run video 0 --autoplay --fixed-step --window 320x180
  one_line video "video/videoPlayer.webm"
  grep -q '"key":"sudah_tamat","value":1' "$work/video/t.jsonl" || fail "video: the story did not reach its end"
  grep -q '"obj":"text_quote"' "$work/video/t.jsonl" || fail "video: no closing messages"
  echo "video: the story went on to the closing messages"
fi
echo "broken assets: ok"
