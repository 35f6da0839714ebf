#!/usr/bin/env bash
# The video decoder is a module loaded when the ending's video first plays. The program starts
# without FFmpeg's libraries, and a copy of the game that cannot find the module says so once,
# naming it, and plays the story on to its end with a black screen for the video's length.
source "$(dirname "$0")/lib/common.bash"

if ldd "$kamar" | grep -q -E 'libav(codec|format)'; then
  ldd "$kamar" | grep -q "$(dirname "$kamar")/libkamar_video.so" && fail "the decoder module is linked in"
  # A build made without the module links FFmpeg itself; nothing to check then.
  [ -e "$(dirname "$kamar")/libkamar_video.so" ] && fail "kamar links FFmpeg although the decoder is a module"
  echo "video module: built without it, skipped"
  exit 0
fi

mkdir "$work/alone"
cp "$kamar" "$work/alone/kamar"
# The assets beside the copy, as in the build folder (the program has no path of the tree in it).
ln -s "$(cd "$(dirname "$kamar")" && pwd)/assets" "$work/alone/assets"
# A run that decodes the video: one writing the mix (a plain headless run reads only the video's
# length, from the file's head, and needs no decoder).
"$work/alone/kamar" --headless --autoplay --seed 1 --data-dir "$work/data" --trace "$work/t.jsonl" \
  --mix "$work/mix.wav" 2> "$work/err" ||
  fail "the story did not play to its end without the video decoder: $(tail -3 "$work/err")"
n=$(grep -c 'cannot load the video decoder libkamar_video.so' "$work/err" || true)
[ "$n" -eq 1 ] || fail "the missing decoder should be told once, not $n times: $(cat "$work/err")"
expect_in "$work/t.jsonl" '"ev":"store","key":"sudah_tamat","value":1' '"ev":"scene","name":"scene_menu_utama"'
# Headless, the copy without the module plays on without a word about it: it needs none.
"$work/alone/kamar" --headless --autoplay --seed 1 --data-dir "$work/data2" 2> "$work/err2" ||
  fail "the headless story did not play to its end: $(tail -3 "$work/err2")"
grep -q 'video decoder' "$work/err2" && fail "headless asked for the decoder: $(cat "$work/err2")"
echo "video module: ok"
