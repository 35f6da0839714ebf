#!/usr/bin/env bash
# The built-in player plays the whole story headless, in each language, on both device kinds,
# with right and with wrong answers; the trace must show every line of the script as the text
# files have it, the quiz, the comments, the attacks, the video, the closing texts, the saved
# end and the way back to the menu. A second start then shows the finished menu and the
# rating prompt.
#
# Daddy has to walk for the story to get past its first dialog, so this joins tests/scripts/
# once the staging work (his walk, the lamp) is in.
set -euo pipefail
kamar="$1"
here="$(cd "$(dirname "$0")" && pwd)"
texts="$here/../../assets/text"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

run() {  # lang answers device
  local name="$1-$2-$3"
  if ! "$kamar" --headless --autoplay --lang "$1" --answers "$2" --device "$3" --seed 7 \
       --data-dir "$dir/$name" --trace "$dir/$name.jsonl" --max-seconds 3600 2> "$dir/$name.err"; then
    echo "autoplay $name did not finish:" >&2
    cat "$dir/$name.err" >&2
    exit 1
  fi
  if ! /usr/bin/python3 "$here/story_check.py" "$dir/$name.jsonl" "$texts" "$1" "$2" "$3" > "$dir/$name.out"; then
    echo "autoplay $name:" >&2
    cat "$dir/$name.out" >&2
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
again="$dir/again.jsonl"
"$kamar" --headless --max-seconds 8 --data-dir "$dir/0-CABAA-desktop" --trace "$again" --seed 3
for want in '"ev":"active","obj":"plane_isinya_foto","value":true' \
            '"ev":"active","obj":"boneka_beruang","value":false' \
            '"ev":"active","obj":"Panel_minta_rating","value":true'; do
  if ! grep -qF -- "$want" "$again"; then
    echo "the second start is missing: $want" >&2
    exit 1
  fi
done
echo "autoplay story: ok"
