#!/usr/bin/env bash
# The built-in player chooses the language in the menu and starts a new game through the
# menu's buttons; a run that ends before the story is over ends with a status not 0 and says
# where the player was.
set -euo pipefail
kamar="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

status=0
"$kamar" --headless --autoplay --lang 2 --max-seconds 20 --data-dir "$dir/data" --trace "$dir/t.jsonl" \
  2> "$dir/err" || status=$?
if [ "$status" -eq 0 ]; then
  echo "a run cut short by --max-seconds should not end with status 0" >&2
  exit 1
fi
if ! grep -q 'autoplay: the story did not get back to the menu, in scene "scene_game_utama"' "$dir/err"; then
  echo "no reason given for the unfinished run:" >&2
  cat "$dir/err" >&2
  exit 1
fi
t="$dir/t.jsonl"
for want in '"ev":"store","key":"id_bahasa","value":2' \
            '"ev":"scene","name":"scene_game_utama"' \
            '"obj":"Text_tombol_new_game","value":"Novo Jogo"'; do
  if ! grep -qF -- "$want" "$t"; then
    echo "missing from the trace: $want" >&2
    exit 1
  fi
done
echo "autoplay limits: ok"
