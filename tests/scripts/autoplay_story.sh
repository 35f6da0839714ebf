#!/usr/bin/env bash
# The built-in player plays the whole story headless, in each language, on both device kinds,
# with right and with wrong answers; the trace must show every line of the script as the text
# files have it, the quiz, the comments, the attacks, the video, the closing texts, the saved
# end and the way back to the menu. A second start then shows the finished menu and the
# rating prompt.
#
# Daddy has to walk for the story to get past its first dialog, so this joins tests/scripts/
# once the staging work (his walk, the lamp) is in.
source "$(dirname "$0")/lib/common.bash"
here="$(cd "$(dirname "$0")" && pwd)"
texts="$here/../../assets/text"

run() {  # lang answers device
  local name="$1-$2-$3"
  if ! "$kamar" --headless --autoplay --lang "$1" --answers "$2" --device "$3" --seed 7 \
       --data-dir "$work/$name" --trace "$work/$name.jsonl" --max-seconds 3600 2> "$work/$name.err"; then
    echo "autoplay $name did not finish:" >&2
    cat "$work/$name.err" >&2
    exit 1
  fi
  if ! /usr/bin/python3 "$here/story_check.py" "$work/$name.jsonl" "$texts" "$1" "$2" "$3" > "$work/$name.out"; then
    echo "autoplay $name:" >&2
    cat "$work/$name.out" >&2
    exit 1
  fi
}

run 0 CABAA desktop
run 1 CABAA handheld
run 2 CABAA desktop
run 0 ABCBC handheld
run 1 BCACB desktop
run 2 ABCAA handheld

# The second start of a finished game: the photo plane, no toys, and the rating prompt.
again="$work/again.jsonl"
"$kamar" --headless --max-seconds 8 --data-dir "$work/0-CABAA-desktop" --trace "$again" --seed 3
expect_in "$again" '"ev":"active","obj":"plane_isinya_foto","value":true' \
  '"ev":"active","obj":"boneka_beruang","value":false' \
  '"ev":"active","obj":"Panel_minta_rating","value":true'
echo "autoplay story: ok"
